#pragma once
// The group that holds a song's scenery. It has none of its own: the
// stage's script adds it while the stage is built, and the gameplay adds the
// character groups afterwards, so what the script added first is drawn
// behind the characters and what it adds later in front of them.

#include <string>

#include "flixel/group/FlxTypedGroup.h"
#include "runtime/Dynamic.h"

namespace tempra::data::scripts {
class TempraScript;
}

namespace tempra::objects {

class Stage : public flixel::group::FlxTypedGroup {
  RUNTIME_OBJECT(Stage)
 public:
  using TempraScript = data::scripts::TempraScript;

  Stage();
  ~Stage() override;
  // Reads "stages/" + name + ".json"; the defaults stay without one.
  void construct(const std::string& stage = "stage");

  // Finds "stages/" + `curStage` as HScript (a file, then an asset
  // library's text) or as Lua, and starts it.
  void buildStage();
  // Keeps the script and gives it its start call.
  virtual void setupScript(TempraScript* script);

  runtime::Ref<TempraScript> curStageScript;
  std::string curStage = "stage";
  runtime::Dynamic stageData;
};

}  // namespace tempra::objects
