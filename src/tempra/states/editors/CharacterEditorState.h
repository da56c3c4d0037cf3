#pragma once
// The character editor, opened on one character; `goToPlayState` makes it
// return to the gameplay state.

#include <string>

#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::editors {

class CharacterEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(CharacterEditorState)
 public:
  void construct(const std::string& daAnim = "ghost", bool goToPlayState = true);

  std::string daAnim = "ghost";
  bool goToPlayState = true;
};

}  // namespace tempra::states::editors
