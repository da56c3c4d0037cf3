#pragma once
// The week editor, on a week given or a new one from the template; the file
// name outlives the screen. Escape leads back to the editor hub.

#include <string>

#include "runtime/Dynamic.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states::editors {

class WeekEditorState : public backend::MusicBeatState {
  RUNTIME_OBJECT(WeekEditorState)
 public:
  void construct(const runtime::Dynamic& week = {});
  void update(double elapsed) override;

  // The week being edited, read and written by member name.
  runtime::Dynamic weekFile;
  static std::string weekFileName;
};

}  // namespace tempra::states::editors
