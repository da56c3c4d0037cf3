#include "tempra/states/editors/MenuCharacterEditorState.h"

#include "runtime/Bind.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace tempra::states::editors {

void MenuCharacterEditorState::construct() { MusicBeatState::construct(); }

void MenuCharacterEditorState::update(double elapsed) {
  MasterEditorMenu::leaveOnEscape();
  MusicBeatState::update(elapsed);
}

RUNTIME_REGISTER() {
  using E = MenuCharacterEditorState;
  runtime::ClassBuilder<E>("tempra.states.editors.MenuCharacterEditorState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .method("update", &E::update);
}

}  // namespace tempra::states::editors
