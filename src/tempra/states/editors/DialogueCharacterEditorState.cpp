#include "tempra/states/editors/DialogueCharacterEditorState.h"

#include "runtime/Bind.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace tempra::states::editors {

void DialogueCharacterEditorState::construct() { MusicBeatState::construct(); }

void DialogueCharacterEditorState::update(double elapsed) {
  MasterEditorMenu::leaveOnEscape();
  MusicBeatState::update(elapsed);
}

RUNTIME_REGISTER() {
  using E = DialogueCharacterEditorState;
  runtime::ClassBuilder<E>("tempra.states.editors.DialogueCharacterEditorState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .method("update", &E::update);
}

}  // namespace tempra::states::editors
