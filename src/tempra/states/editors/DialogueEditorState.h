#pragma once
// The dialogue editor. Escape leads back to the editor hub.

#include <string>

#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::editors {

class DialogueEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(DialogueEditorState)
 public:
  void construct();
  void update(double elapsed) override;
};

}  // namespace tempra::states::editors
