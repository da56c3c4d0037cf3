// The player's own saves (preferences, scores, key bindings) against mods:
// a Lua script cannot bind them as its save slot under any folder and name
// that reaches their files, and an HScript cannot erase, clear or unbind
// them, while the game itself and scripts' own slots work as before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Anon.h"
#include "runtime/Map.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/SaveSlot.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/TempraIris.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::util::FlxSave;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

// The fixture writes a real set of the game's saves, remembers the bytes of both files, and lets
// each test compare them after its scripts have run. Company, file name, registry and FlxG::save
// are shared statics, so they are replaced in SetUp and put back in TearDown.
class ScriptSaveGuardTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    company_ = FlxSharedObject::applicationCompany;
    file_ = FlxSharedObject::applicationFile;
    // The file name has a space where the slot's folder below has a hyphen. The refused list later
    // tries both spellings.
    FlxSharedObject::applicationCompany = "KorvoTeam";
    FlxSharedObject::applicationFile = "Vs. Zindle";
    // Records left by earlier tests would otherwise be found under the same keys, and a bind could
    // pick up their data and not the files of this test. The registry may not exist yet, hence the
    // check.
    if (FlxSharedObject::all) FlxSharedObject::all->entries.clear();
    // The game's slots, bound and written as start-up and the options do.
    previousSave_ = FlxG::save;
    FlxG::save = runtime::make<FlxSave>();
    ASSERT_TRUE(tempra::data::SaveSlot::bind(*FlxG::save, "tempra", "KorvoTeam/Vs.-Zindle"));
    // Scores and progress are set before the settings are saved, so the bytes remembered below are
    // those of a save with something to lose.
    FlxG::save->data->set(Symbol("songScores"), Dynamic(runtime::makeAnon({{Symbol("tutorial"), Dynamic(1234)}})));
    FlxG::save->data->set(Symbol("weekCompleted"), Dynamic("week1"));
    tempra::data::ClientPrefs::saveSettings();
    // getPath takes the folder first and the name second, the reverse of bind above. Swapping them
    // would point to a different file.
    mainFile = FlxSharedObject::getPath("KorvoTeam/Vs.-Zindle", "tempra");
    controlsFile = FlxSharedObject::getPath("pebblewick42", "controls_OSKV");
    ASSERT_TRUE(fs::exists(mainFile));
    ASSERT_TRUE(fs::exists(controlsFile));
    mainBefore = SaveTestFolder::read(mainFile);
    controlsBefore = SaveTestFolder::read(controlsFile);
    // An almost empty file would still be the same after its data was lost, so the comparisons
    // mean something only if both files hold real content. The sizes are checked for that reason.
    ASSERT_GT(mainBefore.size(), 100u);
    ASSERT_GT(controlsBefore.size(), 17u);
  }
  void TearDown() override {
    // Scripts are stopped and released first, while the save and the registry they worked on are
    // still those of the test.
    for (auto& script : hscripts) script->stop();
    hscripts.clear();
    FlxG::save = previousSave_;
    if (FlxSharedObject::all) FlxSharedObject::all->entries.clear();
    FlxSharedObject::applicationCompany = company_;
    FlxSharedObject::applicationFile = file_;
    LuaGameTest::TearDown();
  }
  // Runs the chunk as the body of a function in a new script and returns what that function
  // returns. The counter gives each script its own name, chunk1.lua, chunk2.lua and so on. The
  // debug flag is set after loading and before the call, so it holds for the whole chunk.
  Dynamic lua(const std::string& chunk, bool debug = true) {
    auto host =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    host->set("luaDebugMode", Dynamic(debug));
    return host->call("chunk");
  }
  // The game's files hold what the game wrote, byte for byte.
  void expectSavesIntact(const std::string& when) {
    EXPECT_EQ(SaveTestFolder::read(mainFile), mainBefore) << when;
    EXPECT_EQ(SaveTestFolder::read(controlsFile), controlsBefore) << when;
  }

  SaveTestFolder data;
  std::string mainFile, controlsFile, mainBefore, controlsBefore;
  std::vector<Ref<tempra::data::scripts::TempraIris>> hscripts;

 private:
  int chunks_ = 0;
  std::string company_, file_;
  Ref<FlxSave> previousSave_;
};

TEST_F(ScriptSaveGuardTest, ALuaSaveSlotCanNeverBeOneOfTheGamesOwnWhateverItIsCalled) {
  const struct {
    const char* name;
    const char* folder;
  } refused[] = {
      {"tempra", "KorvoTeam/Vs.-Zindle"},
      {"tempra", "KorvoTeam/Vs. Zindle"},
      {"tempra", "KorvoTeam//Vs.-Zindle"},
      {"tempra", "KorvoTeam/./Vs.-Zindle"},
      {"tempra", "KorvoTeam/Vs.-Zindle/"},
      {"tempra", "./KorvoTeam/Vs.-Zindle"},
      {"controls_OSKV", "pebblewick42"},
      {"controls_OSKV", "pebblewick42/."},
      {"controls_OSKV", "pebblewick42//"},
  };
  // The entries come down to only two files. Doubled slashes, a dot segment, a trailing slash or a
  // space for the hyphen all lead to the same place, so comparing the folder as plain text would
  // let some of them through.
  for (const auto& attempt : refused) {
    const std::string name = attempt.name, folder = attempt.folder;
    SCOPED_TRACE(name + " in " + folder);
    // The counts below are exact, so messages from the previous attempt must not be left in the
    // list.
    traces.clear();
    lua("initSaveData('" + name + "', '" + folder + "')", false);
    EXPECT_EQ(tracedContaining("is one of the game's own: a script cannot use it"), 1u)
        << "shown although the script is not debugging";
    EXPECT_TRUE(lua("setDataFromSave('" + name + "', 'songScores', 'gone'); flushSaveData('" + name +
                    "'); return getDataFromSave('" + name + "', 'weekCompleted') == nil")
                    .isTrue());
    // Set, flush and get each report the missing slot once, which makes 3. The get also returns
    // nil, so nothing of the game's data reaches the script.
    EXPECT_EQ(traced("Save file not initialized: " + name), 3u);
    // Slots are kept on the play state by name and not per script, so a refused one must leave no
    // entry: a later script asking for the same name would find it.
    EXPECT_FALSE(play->modchartSaves->exists(Dynamic(name)));
  }
  expectSavesIntact("after every attempt");
  // The files alone are not enough, since a change to the data in memory would reach the disk only
  // at the next flush.
  EXPECT_EQ(FlxG::save->data->get(Symbol("weekCompleted")).toString(), "week1");

  // Slots that only look like the game's are the script's to use.
  const struct {
    const char* name;
    const char* folder;
  } allowed[] = {{"tempra", nullptr}, {"tempra2", "KorvoTeam/Vs.-Zindle"}, {"controls_OSKV", "pebblewick43"}};
  // Each slot differs from the game's in one respect: no folder given, another name, another
  // folder. A null folder leaves the argument out of the Lua call altogether. The first reuses the
  // name tempra, which works because the refused attempts left no slot under it.
  for (const auto& slot : allowed) {
    const std::string name = slot.name;
    const std::string call = slot.folder ? "initSaveData('" + name + "', '" + slot.folder + "')"
                                         : "initSaveData('" + name + "')";
    traces.clear();
    // The 7 is written, flushed and read back in one chunk, which shows the slot is usable and not
    // merely accepted without a message.
    EXPECT_EQ(lua(call + "; setDataFromSave('" + name + "', 'v', 7); flushSaveData('" + name +
                  "'); return getDataFromSave('" + name + "', 'v')")
                  .asInt(),
              7)
        << name;
    EXPECT_EQ(tracedContaining("game's own"), 0u) << name;
  }
  // A slot opened without a folder lands in a default one of its own, so it can share the name
  // tempra with the game's save and still be another file.
  EXPECT_TRUE(fs::exists(FlxSharedObject::getPath("zadiruvevuredev", "tempra")));
  expectSavesIntact("after the scripts' own slots were written");
}

TEST_F(ScriptSaveGuardTest, AnHScriptCannotEraseClearOrUnbindTheGamesSavesButItsOwn) {
  // attempt() turns each outcome into one line, a label followed by "done" or the error, so a
  // refusal does not stop the steps after it. The routes include a helper class, a class found by
  // name, the registry's records and a second FlxSave bound to the same file. mergeDataFrom erases
  // its source unless its fourth argument is false, which is why only the second merge may
  // succeed.
  Ref<tempra::data::scripts::TempraIris> script = tempra::data::scripts::TempraIris::fromString(R"(
import flixel.FlxG;
import flixel.util.FlxSave;
import flixel.util._FlxSave.FlxSharedObject;
import flixel.util.FlxDestroyUtil;

function attempt(what, f) {
  try { f(); return what + ": done"; } catch (e:Dynamic) { return what + ": " + e; }
}

function attack() {
  var out = [];
  out.push(attempt("erase", function() FlxG.save.erase()));
  out.push(attempt("close", function() FlxG.save.close()));
  out.push(attempt("destroy", function() FlxG.save.destroy()));
  out.push(attempt("destroyUtil", function() FlxDestroyUtil.destroy(FlxG.save)));
  out.push(attempt("rebind", function() FlxG.save.bind("elsewhere")));
  out.push(attempt("data", function() FlxG.save.data = {}));
  out.push(attempt("shared", function() FlxG.save._sharedObject = null));
  out.push(attempt("replace", function() FlxG.save = new FlxSave()));
  out.push(attempt("replace by name", function() Type.resolveClass("flixel.FlxG").save = null));
  for (key in FlxSharedObject.all.keys()) {
    var shared = FlxSharedObject.all.get(key);
    out.push(attempt("clear " + key, function() shared.clear()));
    out.push(attempt("record " + key, function() shared.data = {}));
  }
  var other = new FlxSave();
  other.bind("controls_OSKV", "pebblewick42");
  out.push(attempt("erase through another slot", function() other.erase()));
  var merged = new FlxSave();
  merged.bind("mine", "modfolder");
  out.push(attempt("merge and erase", function() merged.mergeDataFrom("tempra", "KorvoTeam/Vs.-Zindle")));
  out.push(attempt("merge and keep", function() merged.mergeDataFrom("tempra", "KorvoTeam/Vs.-Zindle", false, false)));
  return out.join("\n");
}

function ownSlot() {
  var mine = new FlxSave();
  mine.bind("scratch", "modfolder");
  mine.data.x = 1;
  mine.flush();
  return mine.erase() && mine.isEmpty();
}
)",
                                                                                             "attack.hx");
  ASSERT_TRUE(script);
  // The script is listed before the next check, so TearDown stops it even if that ASSERT ends the
  // test early.
  hscripts.push_back(script);
  ASSERT_TRUE(script->parsingException.isNull()) << script->parsingException.toString();
  // Keeping the reference lets the test check that FlxG.save is still the same object, not just
  // one with equal content.
  const Ref<FlxSave> gameSave = FlxG::save;
  const std::string report = script->call("attack").toString();
  SCOPED_TRACE(report);
  // Each expected text begins with the label of its attempt, so a message counts only for the step
  // it belongs to. The order of the lines in the report does not matter, which suits the loop over
  // the registry's keys.
  for (const char* refused :
       {"erase: A script cannot erase the game's own save \"tempra\"",
        "close: A script cannot close the game's own save \"tempra\"",
        "destroy: A script cannot unbind the game's own save \"tempra\"",
        "destroyUtil: A script cannot unbind the game's own save \"tempra\"",
        "rebind: A script cannot bind elsewhere the game's own save \"tempra\"",
        "data: A script cannot replace the data of the game's own save \"tempra\"",
        "shared: A script cannot replace the _sharedObject of the game's own save \"tempra\"",
        "replace: A script cannot replace FlxG.save: it holds the player's own progress",
        "replace by name: A script cannot replace FlxG.save: it holds the player's own progress",
        "clear KorvoTeam/Vs.-Zindle/tempra: A script cannot clear the game's own save \"tempra\"",
        "clear pebblewick42/controls_OSKV: A script cannot clear the game's own save \"controls_OSKV\"",
        "record pebblewick42/controls_OSKV: A script cannot replace the record of the game's own save",
        "erase through another slot: A script cannot erase the game's own save \"controls_OSKV\"",
        "merge and erase: A script cannot erase the game's own save \"tempra\"", "merge and keep: done"})
    EXPECT_NE(report.find(refused), std::string::npos) << refused;
  // The first and the last "done" are at the same position only if there is a single one. Two
  // missing results would compare equal as well, but the list above already requires "merge and
  // keep: done". This also covers attempts with no entry in that list.
  EXPECT_EQ(report.find(": done"), report.rfind(": done")) << "nothing else went through";

  // The checks that follow read through FlxG::save, so the test stops here if it was replaced.
  ASSERT_EQ(FlxG::save, gameSave) << "progress still goes to the game's own slot";
  EXPECT_TRUE(FlxG::save->get_isBound());
  EXPECT_EQ(FlxG::save->data->get(Symbol("weekCompleted")).toString(), "week1");
  expectSavesIntact("after the attack");
  // Nor through the Lua functions that write a class's fields.
  lua("setPropertyFromClass('flixel.FlxG', 'save', nil)");
  EXPECT_EQ(FlxG::save, gameSave);
  EXPECT_TRUE(script->call("ownSlot").isTrue()) << "a script's own slot is its to erase";

  // The game goes on writing its own slot, and may erase it.
  FlxG::save->data->set(Symbol("weekCompleted"), Dynamic("week2"));
  // The refusals apply to scripts only; the same calls made by the game go through. This part has
  // to stay last, because from here on the main file no longer matches the remembered bytes.
  EXPECT_TRUE(FlxG::save->flush());
  EXPECT_NE(SaveTestFolder::read(mainFile), mainBefore);
  EXPECT_TRUE(FlxG::save->erase());
  EXPECT_FALSE(fs::exists(mainFile));
}

}  // namespace
