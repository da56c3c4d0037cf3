#pragma once
// The dialogue portrait editor. Escape leads back to the editor hub.

#include <string>

#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::editors {

class DialogueCharacterEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(DialogueCharacterEditorState)
 public:
  void construct();
  void update(double elapsed) override;
};

}  // namespace tempra::states::editors
