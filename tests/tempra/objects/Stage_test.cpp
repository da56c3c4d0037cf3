/*
 * Checks how a stage gets its data and its script. Constructing a Stage reads its JSON file or
 * falls back to defaults; buildStage() then looks for a script and hands the host it makes to
 * setupScript(), which starts it. The tests split that path in two: LookupStage stops at the
 * hand-over to show which script was found, while RecordingScript is passed straight to
 * setupScript() to log what the start does. Scripts and stages refer to each other, so tests stop
 * a host when they are done with it.
 */
#include "tempra/objects/Stage.h"

#include <gtest/gtest.h>

#include <map>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/ScriptLookup.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraScript.h"
#include "tempra/support/ContentRoot.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::scripts::FoundScript;
using tempra::data::scripts::ScriptLookup;
using tempra::data::scripts::TempraScript;
using tempra::objects::Stage;
using Kind = FoundScript::Kind;

// A host that records what its owner does with it; `onCall` runs inside
// a call, as the script's function would.
class RecordingScript : public TempraScript {
  // Calls are answered without running any script, so the log shows just what the stage asked for,
  // in order.
  RUNTIME_OBJECT(RecordingScript)
 public:
  void construct(const std::string& type) { scriptType = type; }
  void set(const std::string& name, Dynamic value) override {
    log.push_back("set " + name);
    variables[name] = value;
  }
  // Asking for an unknown name adds a null entry to the map, so a test that expects variables to
  // be empty must not call get() first.
  Dynamic get(const std::string& name) override { return variables[name]; }
  // As a real host's stop, it lets go of what it was given (the stage).
  void stop() override { variables.clear(); }
  // The number of arguments is logged only when an array was passed: "call onLoad" means none at
  // all, "call onCreate(0)" an empty one. The entry is written before onCall runs, so whatever the
  // hook triggers comes after it in the log.
  Dynamic call(const std::string& name, runtime::Array* args) override {
    log.push_back("call " + name + (args ? "(" + std::to_string(args->get_length()) + ")" : ""));
    if (onCall) onCall(name);
    return Dynamic(0);
  }
  std::vector<std::string> log;
  std::map<std::string, Dynamic> variables;
  std::function<void(const std::string&)> onCall;
};

// A stage that keeps the host its lookup made instead of starting it: the
// start call is tested on its own with recording hosts.
class LookupStage : public Stage {
  RUNTIME_OBJECT(LookupStage)
 public:
  // The count shows whether the lookup found anything, and the reference keeps the new host alive
  // for the test to inspect.
  void setupScript(TempraScript* script) override {
    ++setups;
    curStageScript = Ref<TempraScript>(script);
  }
  int setups = 0;
};

class StageTest : public game_test::ContentRootTest {
 protected:
  // FlxG::assets is shared by all tests, so the hooks that libraryHolds() replaced must go back
  // before the next test. They are empty, and skipped, in tests that never called it.
  void TearDown() override {
    if (savedExists_) flixel::FlxG::assets->exists = savedExists_;
    if (savedGet_) flixel::FlxG::assets->getAssetUnsafe = savedGet_;
    ContentRootTest::TearDown();
  }
  // An asset library that holds `id` with `text` and nothing on disk.
  void libraryHolds(const std::string& id, const std::string& text) {
    auto& assets = *flixel::FlxG::assets;
    // The originals are saved before they are replaced. Call this once per test: a second call
    // would save the first call's wrappers as the originals.
    savedExists_ = assets.exists;
    savedGet_ = assets.getAssetUnsafe;
    // Other IDs still go to the previous hook, so the rest of the assets stay reachable.
    assets.exists = [id, old = savedExists_](const std::string& asked, auto type) {
      return asked == id || old(asked, type);
    };
    assets.getAssetUnsafe = [id, text, old = savedGet_](const std::string& asked, auto type, bool cache) {
      return asked == id ? Dynamic(text) : old(asked, type, cache);
    };
  }
  // The script lookup happens in buildStage(), not in the constructor, so both steps are needed
  // before setups means anything.
  Ref<LookupStage> built(const std::string& name) {
    auto stage = runtime::make<LookupStage>(name);
    stage->buildStage();
    return stage;
  }

 private:
  decltype(flixel::system::frontEnds::AssetFrontEnd::exists) savedExists_;
  decltype(flixel::system::frontEnds::AssetFrontEnd::getAssetUnsafe) savedGet_;
};

TEST_F(StageTest, ScriptLookupOnRealFiles) {
  struct Case {
    const char* name;
    std::vector<const char*> files;
    Kind kind;
    const char* path;
  };
  // The language counts before the folder: an HScript in the mod root wins over a Lua script in
  // the active mod. Within Lua the order is active mod, mod root, shared assets. In rows with two
  // files, the path tells which one won.
  const Case cases[] = {
      {"HScript in the active mod",
       {"content/Mod/stages/s.hx"},
       Kind::HScriptFile,
       "content/Mod/stages/s.hx"},
      {"HScript in the shared assets",
       {"assets/shared/stages/s.hscript"},
       Kind::HScriptFile,
       "assets/shared/stages/s.hscript"},
      {"HScript beats Lua",
       {"content/stages/s.hx", "content/Mod/stages/s.lua"},
       Kind::HScriptFile,
       "content/stages/s.hx"},
      {"Lua in the active mod first",
       {"content/Mod/stages/s.lua", "content/stages/s.lua"},
       Kind::LuaFile,
       "content/Mod/stages/s.lua"},
      {"Lua in the mod root",
       {"content/stages/s.lua", "assets/shared/stages/s.lua"},
       Kind::LuaFile,
       "content/stages/s.lua"},
      {"Lua in the shared assets",
       {"assets/shared/stages/s.lua"},
       Kind::LuaFile,
       "assets/shared/stages/s.lua"},
      {"nothing", {}, Kind::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each row an empty content root. The framework has already called SetUp() once and will
    // call TearDown() at the end, so this order keeps the calls paired.
    TearDown();
    SetUp();
    tempra::Paths::currentModDirectory = "Mod";
    // A comment in either language.
    for (const char* file : c.files) write(file, std::string(file).ends_with(".lua") ? "-- script" : "// script");
    // The lookup is first asked directly, then through a stage, and both must lead to the same
    // file.
    FoundScript found = ScriptLookup::find("stages/s", true);
    EXPECT_EQ(found.kind, c.kind);
    EXPECT_EQ(found.path, c.path);

    // Clears whatever came before, so that the comparison below covers only what building the
    // stage reports.
    traces.clear();
    Ref<LookupStage> stage = built("s");
    if (c.kind == Kind::None) {
      EXPECT_EQ(stage->setups, 0);
      EXPECT_FALSE(stage->curStageScript);
      continue;
    }
    // An assertion and not an expectation, as the lines after it read through the host.
    ASSERT_EQ(stage->setups, 1);
    ASSERT_TRUE(stage->curStageScript);
    EXPECT_EQ(stage->curStageScript->scriptType, c.kind == Kind::LuaFile ? "lua" : "hscript");
    EXPECT_EQ(stage->curStageScript->scriptName, c.path);
    // Only a script file found on disk is announced.
    std::vector<std::string> expected;
    if (c.kind == Kind::HScriptFile) expected = {c.path};
    if (c.kind == Kind::LuaFile) expected = {std::string("lua file loaded succesfully:") + c.path};
    EXPECT_EQ(traces, expected);
    // The play screen stops a stage's script; left running, it stays in its
    // own cycles.
    stage->curStageScript->stop();
  }
}

TEST_F(StageTest, HScriptTextOnlyInAnAssetLibrary) {
  // Under the ID the asset libraries give the file.
  libraryHolds(tempra::Paths::getPath("stages/lib.hxs"), "trace('from the library');");
  FoundScript found = ScriptLookup::find("stages/lib", true);
  // There is no file behind this script, so the result carries the text itself.
  EXPECT_EQ(found.kind, Kind::HScriptText);
  EXPECT_EQ(found.text, "trace('from the library');");
  // A character does not take library text: it goes on to Lua.
  EXPECT_EQ(ScriptLookup::find("stages/lib", false).kind, Kind::None);

  Ref<LookupStage> stage = built("lib");
  ASSERT_TRUE(stage->curStageScript);
  EXPECT_EQ(stage->curStageScript->scriptType, "hscript");
  // Library text has no path to be named after, so the host falls back to a fixed name, and
  // nothing is announced.
  EXPECT_EQ(stage->curStageScript->scriptName, "Script");
  EXPECT_TRUE(traces.empty());
  stage->curStageScript->stop();
}

// Uses the real Stage, so this covers buildStage() itself when the lookup comes back empty: no
// host, no members, no message, and the default data still in place.
TEST_F(StageTest, WithoutScriptTheStageStaysEmptyAndSilent) {
  auto stage = runtime::make<Stage>("nowhere");
  stage->buildStage();
  EXPECT_FALSE(stage->curStageScript);
  EXPECT_EQ(stage->length, 0);
  EXPECT_TRUE(traces.empty());
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(stage->curStage, "nowhere");
  EXPECT_EQ(runtime::Reflect::field(stage->stageData, Symbol("defaultZoom")).asFloat(), 0.8);
}

TEST_F(StageTest, StageFileReplacesTheDefaults) {
  write("content/stages/zoomed.json", R"({"defaultZoom": 1.1, "isPixelStage": true})");
  auto stage = runtime::make<Stage>("zoomed");
  // buildStage() is not called: the stage file is read by the constructor.
  EXPECT_EQ(runtime::Reflect::field(stage->stageData, Symbol("defaultZoom")).asFloat(), 1.1);
  EXPECT_TRUE(runtime::Reflect::field(stage->stageData, Symbol("isPixelStage")).asBool());
  // Without a name the stage calls itself "stage".
  EXPECT_EQ(runtime::make<Stage>()->curStage, "stage");
}

TEST_F(StageTest, NamesBreakingThePathRuleAreNeverLookedUp) {
  // The files lie where the first name would lead: content/stages/../../secret is the root these
  // are written to. A lookup that followed the name would find a script and a zoom of 3, so the
  // zoom of 0.8 shows that the JSON was not read either.
  write("secret.hx", "x");
  write("secret.lua", "x");
  write("secret.json", R"({"defaultZoom": 3})");
  for (const char* name : {"../../secret", "/etc/passwd"}) {
    SCOPED_TRACE(name);
    Ref<LookupStage> stage = built(name);
    EXPECT_EQ(stage->setups, 0);
    EXPECT_EQ(runtime::Reflect::field(stage->stageData, Symbol("defaultZoom")).asFloat(), 0.8);
  }
  EXPECT_FALSE(warnings.empty());
}

TEST_F(StageTest, HScriptStartGetsAddAndStageThenOnLoadOnce) {
  auto stage = runtime::make<Stage>("start");
  auto script = runtime::make<RecordingScript>("hscript");
  stage->setupScript(script.get());
  EXPECT_EQ(stage->curStageScript.get(), script.get());
  // The whole log is compared, so this proves the order and also that onLoad runs once. add and
  // stage have to be set first, because the script may use them inside onLoad.
  EXPECT_EQ(script->log, (std::vector<std::string>{"set add", "set stage", "call onLoad"}));
  EXPECT_EQ(script->variables["stage"].as<Stage>(), stage.get());

  auto sprite = runtime::make<flixel::FlxSprite>();
  const Dynamic arg(sprite);
  // Calls add as a script would, through the function value it was given. The arguments are passed
  // as a pointer and a count, so arg is a local that outlives the call.
  script->variables["add"].asFunction()->call(runtime::Args(&arg, 1));
  ASSERT_EQ(stage->length, 1);
  EXPECT_EQ(stage->members[0].get(), sprite.get());
  stage->destroy();
  // The script's variables hold the stage while the stage holds the script. Clearing them breaks
  // that circle.
  script->stop();
}

TEST_F(StageTest, LuaStartIsAnotherOnCreateWithNoArguments) {
  auto stage = runtime::make<Stage>("start");
  auto script = runtime::make<RecordingScript>("lua");
  stage->setupScript(script.get());
  // Lua gets an empty argument array where HScript gets none, and no variables are set on it.
  EXPECT_EQ(script->log, (std::vector<std::string>{"call onCreate(0)"}));
  EXPECT_TRUE(script->variables.empty());
}

// What the script adds while it loads sits behind the character groups the
// gameplay adds next; what it adds afterwards is in front of them.
TEST_F(StageTest, SceneryOrderAroundTheCharacters) {
  auto stage = runtime::make<Stage>("order");
  auto script = runtime::make<RecordingScript>("hscript");
  auto back = runtime::make<flixel::FlxSprite>();
  // Runs while setupScript() is still inside its call to onLoad, by which time add has been set.
  // Other calls are let through without adding anything.
  script->onCall = [&](const std::string& name) {
    if (name != "onLoad") return;
    const Dynamic arg(back);
    script->variables["add"].asFunction()->call(runtime::Args(&arg, 1));
  };
  stage->setupScript(script.get());
  // The list keeps its own references, so the groups can be compared by address at the end.
  std::vector<Ref<flixel::group::FlxTypedGroup>> characters;
  for (int i = 0; i < 3; ++i) {
    characters.push_back(runtime::make<flixel::group::FlxTypedGroup>());
    stage->add(characters.back().get());
  }
  auto front = runtime::make<flixel::FlxSprite>();
  const Dynamic arg(front);
  script->variables["add"].asFunction()->call(runtime::Args(&arg, 1));
  const std::vector<flixel::FlxBasic*> expected = {back.get(), characters[0].get(), characters[1].get(),
                                                   characters[2].get(), front.get()};
  std::vector<flixel::FlxBasic*> order;
  // Members are compared by identity and in order, since their order is what puts one in front of
  // another.
  for (const auto& member : stage->members) order.push_back(member.get());
  EXPECT_EQ(order, expected);
  stage->destroy();
  script->stop();
}

TEST_F(StageTest, ScriptsReachTheStageByName) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.objects.Stage");
  ASSERT_NE(cls, nullptr);
  const Dynamic name("byname");
  Dynamic stage = runtime::Type::createInstance(cls, runtime::Args(&name, 1));
  EXPECT_EQ(runtime::Reflect::field(stage, Symbol("curStage")).toString(), "byname");
  // The field has to exist and be null until a script is set up.
  EXPECT_TRUE(runtime::Reflect::field(stage, Symbol("curStageScript")).isNull());
  EXPECT_FALSE(runtime::Reflect::field(stage, Symbol("stageData")).isNull());
  // No file bears this stage's name, so the call only shows that the method can be reached by
  // reflection.
  runtime::Reflect::callMethod(stage, runtime::Reflect::field(stage, Symbol("buildStage")), {});
  auto script = runtime::make<RecordingScript>("lua");
  const Dynamic arg(script);
  runtime::Reflect::callMethod(stage, runtime::Reflect::field(stage, Symbol("setupScript")),
                               runtime::Args(&arg, 1));
  EXPECT_EQ(runtime::Reflect::field(stage, Symbol("curStageScript")).as<TempraScript>(), script.get());
  // Classes are compared by address: there is one ClassInfo for each class, and a script can walk
  // from the stage to its group base.
  EXPECT_EQ(runtime::Type::getSuperClass(cls), runtime::Type::resolveClass("flixel.group.FlxTypedGroup"));
}

TEST_F(StageTest, HostsNameThemselvesAfterWhatTheyRun) {
  using tempra::data::scripts::TempraIris;
  using tempra::data::scripts::TempraLua;
  // Only the Lua file is written; the HScript hosts get their names without a file behind the
  // path.
  write("stages/a.lua", "-- a stage");
  const std::vector<std::tuple<Ref<TempraScript>, const char*, const char*>> table = {
      {TempraIris::fromFile("stages/a.hx"), "hscript", "stages/a.hx"},
      {TempraIris::fromFile("stages/a.hx", std::string("named")), "hscript", "named"},
      {TempraIris::fromString("var x = 1;"), "hscript", "Script"},
      {runtime::make<TempraLua>("stages/a.lua"), "lua", "stages/a.lua"},
      {runtime::make<TempraLua>("stages/a.lua", std::string("named")), "lua", "named"},
  };
  // A name given explicitly wins over the path, and text without a name becomes "Script".
  for (const auto& [host, type, name] : table) {
    EXPECT_EQ(host->scriptType, type) << name;
    EXPECT_EQ(host->scriptName, name);
    host->stop();
  }
}

}  // namespace
