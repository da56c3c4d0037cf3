#include "tempra/states/editors/WeekEditorState.h"

#include "runtime/Bind.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace tempra::states::editors {

std::string WeekEditorState::weekFileName = "week1";

void WeekEditorState::construct(const runtime::Dynamic& week) {
  MusicBeatState::construct();
  weekFile = data::WeekData::createWeekFile();
  if (week.isNull()) {
    weekFileName = "week1";
    return;
  }
  weekFile = week;
}

void WeekEditorState::update(double elapsed) {
  MasterEditorMenu::leaveOnEscape();
  MusicBeatState::update(elapsed);
}

RUNTIME_REGISTER() {
  using E = WeekEditorState;
  runtime::ClassBuilder<E>("tempra.states.editors.WeekEditorState", "tempra.backend.MusicBeatState")
      .constructor<runtime::Dynamic>({runtime::Dynamic()})
      .staticField("weekFileName", &E::weekFileName)
      .field("weekFile", &E::weekFile)
      .method("update", &E::update);
}

}  // namespace tempra::states::editors
