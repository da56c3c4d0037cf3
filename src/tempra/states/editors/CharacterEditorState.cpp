#include "tempra/states/editors/CharacterEditorState.h"

#include "runtime/Bind.h"

namespace tempra::states::editors {

void CharacterEditorState::construct(const std::string& anim, bool toPlayState) {
  MusicBeatState::construct();
  daAnim = anim;
  goToPlayState = toPlayState;
}

RUNTIME_REGISTER() {
  using C = CharacterEditorState;
  runtime::ClassBuilder<C>("tempra.states.editors.CharacterEditorState", "tempra.backend.MusicBeatState")
      .constructor<std::string, bool>({runtime::Dynamic("ghost"), runtime::Dynamic(true)})
      .field("daAnim", &C::daAnim)
      .field("goToPlayState", &C::goToPlayState);
}

}  // namespace tempra::states::editors
