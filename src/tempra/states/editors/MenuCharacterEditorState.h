#pragma once
// The menu character editor. Escape leads back to the editor hub.

#include <string>

#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::editors {

class MenuCharacterEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(MenuCharacterEditorState)
 public:
  void construct();
  void update(double elapsed) override;
};

}  // namespace tempra::states::editors
