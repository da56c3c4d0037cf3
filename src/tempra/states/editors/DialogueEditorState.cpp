#include "tempra/states/editors/DialogueEditorState.h"

#include "runtime/Bind.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace tempra::states::editors {

void DialogueEditorState::construct() { MusicBeatState::construct(); }

void DialogueEditorState::update(double elapsed) {
  MasterEditorMenu::leaveOnEscape();
  MusicBeatState::update(elapsed);
}

RUNTIME_REGISTER() {
  using E = DialogueEditorState;
  runtime::ClassBuilder<E>("tempra.states.editors.DialogueEditorState", "tempra.backend.MusicBeatState")
      .constructor<>()
      .method("update", &E::update);
}

}  // namespace tempra::states::editors
