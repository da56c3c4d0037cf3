/*
 * Resolves a stage name to its data at construction and, on a separate buildStage call, to a
 * script that fills the group. The script found is kept in curStageScript, and its type decides
 * which entry function runs.
 */
#include "tempra/objects/Stage.h"

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Trace.h"
#include "tempra/data/StageData.h"
#include "tempra/data/scripts/ScriptLookup.h"
#include "tempra/data/scripts/TempraScript.h"

namespace tempra::objects {

using data::scripts::FoundScript;
using data::scripts::ScriptLookup;
using runtime::Dynamic;

Stage::Stage() = default;
Stage::~Stage() = default;

void Stage::construct(const std::string& stage) {
  // The default data stands in until a stage file is found, and stays when there is none.
  stageData = data::StageData::generateDefault();
  curStage = "stage";
  FlxTypedGroup::construct(0);
  curStage = stage;
  if (Dynamic file = data::StageData::getStageFile(curStage); !file.isNull()) stageData = file;
}

void Stage::buildStage() {
  const FoundScript found = ScriptLookup::find("stages/" + curStage, true);
  if (found.kind == FoundScript::Kind::HScriptFile) RUNTIME_TRACE(Dynamic(found.path));
  if (runtime::Ref<TempraScript> script = ScriptLookup::open(found)) setupScript(script.get());
}

// The script is stored before its type is checked: null clears the current one, and a script of
// another type is kept without being called.
void Stage::setupScript(TempraScript* script) {
  curStageScript = runtime::Ref<TempraScript>(script);
  if (!script) return;
  if (script->scriptType == "hscript") {
    // Both names must be set before onLoad runs, since that is where the script can first use them
    // to add sprites.
    script->set("add", Dynamic(runtime::bindMethod(this, &Stage::add)));
    script->set("stage", Dynamic(runtime::Ref<Stage>(this)));
    script->call("onLoad");
  } else if (script->scriptType == "lua") {
    auto none = runtime::makeArray();
    script->call("onCreate", none.get());
  }
}

RUNTIME_REGISTER() {
  using S = Stage;
  runtime::ClassBuilder<S>("tempra.objects.Stage", "flixel.group.FlxTypedGroup")
      .constructor<std::string>({Dynamic("stage")})
      .field("curStageScript", &S::curStageScript)
      .field("curStage", &S::curStage)
      .field("stageData", &S::stageData)
      .method("buildStage", &S::buildStage)
      .method("setupScript", &S::setupScript);
}

}  // namespace tempra::objects
