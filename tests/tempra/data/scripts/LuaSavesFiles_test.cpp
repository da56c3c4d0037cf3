// Script saves as Lua scripts keep them, written to real files under a
// temporary data home and read back in a later song; and the files, images
// and cache the scripts reach.
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <string>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/LuaGameFixture.h"

namespace {

namespace fs = std::filesystem;
using flixel::util::FlxSave;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;
using runtime::Ref;
using tempra::Paths;

// Each test runs Lua chunks through run() and then checks the outcome on the C++ side: the running
// play state, the asset cache or the files on disk. A save lives both in the shared-object cache
// and on disk, so a test that wants proof from the disk calls nextRun() first, which empties the
// cache and starts a new song. The save cache and the mod directory are static and outlive a test,
// so TearDown clears them before the base fixture goes down.
class LuaSavesFilesTest : public lua_test::LuaGameTest {
 protected:
  void TearDown() override {
    // Cached slots would be written again at exit, after the folder is gone.
    if (FlxSharedObject::all) FlxSharedObject::all->entries.clear();
    // Left at "mod", this would send the lookups of later tests to that mod's folder.
    Paths::currentModDirectory.clear();
    LuaGameTest::TearDown();
  }
  // Loading the script only defines chunk(), so debug mode can be switched on before the body
  // runs. The counter gives each script a file name of its own: chunk1.lua, then chunk2.lua.
  Dynamic run(const std::string& chunk) {
    auto host =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    host->set("luaDebugMode", Dynamic(true));
    return host->call("chunk");
  }
  // A run of the game that starts afresh: nothing of the saves is held in
  // memory, and a new song runs.
  void nextRun() {
    // There is no null check here, unlike in TearDown, so a save must have been bound before this
    // is called.
    FlxSharedObject::all->entries.clear();
    for (auto& host : hosts) host->stop();
    hosts.clear();
    // The new song starts with an empty set of bound saves; the game camera is carried over from
    // the old one.
    play = cast();
    play->camGame = game;
    enter();
  }
  // The cache's key of the picture of that file name, or none.
  static std::string trackedFile(const std::string& name) {
    // Keys are whole paths, so the end is compared. The added slash keeps "kept.png" from matching
    // a file such as "unkept.png".
    for (const auto& [file, graphic] : Paths::currentTrackedAssets->entries)
      if (file.ends_with("/" + name)) return file;
    return {};
  }

  // As a member it is destroyed after TearDown, so the cache is emptied while the folder still
  // exists.
  SaveTestFolder data;

 private:
  int chunks_ = 0;
};

TEST_F(LuaSavesFilesTest, ASaveIsBoundAsTheEnginesSlotAndReadBackFromDiskInALaterSong) {
  run("initSaveData('s'); setDataFromSave('s', 'best', 1234); setDataFromSave('s', 'name', 'me')");
  EXPECT_FALSE(fs::exists(data.root() + "/zadiruvevuredev/s.sol")) << "nothing on disk before the flush";
  run("flushSaveData('s')");
  EXPECT_TRUE(fs::exists(data.root() + "/zadiruvevuredev/s.sol"));

  nextRun();
  auto slot = runtime::make<FlxSave>();
  ASSERT_TRUE(slot->bind("s", Dynamic("zadiruvevuredev")));
  EXPECT_EQ(slot->data->get(runtime::Symbol("best")).asInt(), 1234) << "the engine's slot of that name";

  // The direct bind above put the slot back into the cache. Without this second fresh start the
  // script could be served from memory instead of from the file.
  nextRun();
  EXPECT_TRUE(run("return getDataFromSave('s', 'best') == nil").isTrue()) << "this song has not bound it yet";
  EXPECT_EQ(traced("Save file not initialized: s"), 1u);
  run("initSaveData('s')");
  EXPECT_EQ(run("return getDataFromSave('s', 'best')").asInt(), 1234);
  EXPECT_EQ(run("return getDataFromSave('s', 'name')").toString(), "me");
  EXPECT_TRUE(run("return getDataFromSave('s', 'missing') == nil").isTrue());
}

TEST_F(LuaSavesFilesTest, ASecondInitKeepsTheFirstBindingAndUnknownNamesAreReported) {
  run("initSaveData('s')");
  // Holding a reference keeps the first save alive, so its address cannot be reused by a
  // replacement and fool the pointer comparison below.
  const Ref<FlxSave> first(play->modchartSaves->get(Dynamic("s")).as<FlxSave>());
  ASSERT_TRUE(first);
  run("initSaveData('s', 'other'); setDataFromSave('s', 'k', true); flushSaveData('s')");
  EXPECT_EQ(play->modchartSaves->get(Dynamic("s")).as<FlxSave>(), first.get());
  EXPECT_EQ(traced("Save file already initialized: s"), 1u);
  EXPECT_FALSE(fs::exists(data.root() + "/other")) << "no second binding";
  EXPECT_TRUE(fs::exists(data.root() + "/zadiruvevuredev/s.sol"));

  run("initSaveData('mine', 'myfolder'); setDataFromSave('mine', 'k', 1); flushSaveData('mine')");
  EXPECT_TRUE(fs::exists(data.root() + "/myfolder/mine.sol")) << "a folder of the script's own";

  traces.clear();
  EXPECT_TRUE(run("setDataFromSave('nope', 'k', 1); flushSaveData('nope'); return getDataFromSave('nope', "
                  "'k') == nil")
                  .isTrue());
  // One message from each of the three calls: set, flush and get.
  EXPECT_EQ(traced("Save file not initialized: nope"), 3u);
  EXPECT_FALSE(play->modchartSaves->exists(Dynamic("nope")));

  // Started directly and not through run(), so luaDebugMode is not switched on.
  auto quiet = start("scripts/quiet.lua", "function f() return getDataFromSave('nope', 'k') == nil end");
  traces.clear();
  EXPECT_TRUE(quiet->call("f").isTrue());
  EXPECT_EQ(traced("Save file not initialized"), 0u) << "only in debug mode";
}

TEST_F(LuaSavesFilesTest, TextsComeFromTheModFirstUnlessModFoldersAreIgnored) {
  Paths::currentModDirectory = "mod";
  write("content/mod/data/x.txt", "from the mod");
  write("assets/shared/data/x.txt", "from the game");
  write("assets/shared/data/only.txt", "base only");
  EXPECT_EQ(run("return getTextFromFile('data/x.txt')").toString(), "from the mod");
  EXPECT_EQ(run("return getTextFromFile('data/x.txt', true)").toString(), "from the game");
  // The mod has no such file, so the lookup falls through to the game's own folder.
  EXPECT_EQ(run("return getTextFromFile('data/only.txt')").toString(), "base only");
  EXPECT_TRUE(run("return getTextFromFile('data/none.txt') == nil").isTrue());
}

TEST_F(LuaSavesFilesTest, PrecachedImagesAreKeptOnceAndUnusedOnesAreFreed) {
  writePng("assets/shared/images/kept.png");
  writePng("assets/shared/images/used.png");
  // The cache may already hold other pictures, so only the growth is checked.
  const size_t before = Paths::currentTrackedAssets->entries.size();
  run("for i = 1, 1000 do precacheImage('kept') end");
  ASSERT_EQ(Paths::currentTrackedAssets->entries.size(), before + 1);
  const std::string kept = trackedFile("kept.png");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(std::count(Paths::localTrackedAssets.begin(), Paths::localTrackedAssets.end(), kept), 1)
      << "a loop on one picture costs no memory";
  EXPECT_EQ(static_cast<runtime::Object*>(Paths::returnGraphic("kept").get()),
            Paths::currentTrackedAssets->get(Dynamic(kept)).asObject())
      << "loaded once";

  // A new screen asks only for the second picture.
  Paths::localTrackedAssets.clear();
  // Now "kept" is still cached but no longer on the local list, while "used" is on both; clearing
  // drops only the first.
  run("precacheImage('used')");
  EXPECT_EQ(run("return clearUnusedMemory()").toString(), "true");
  EXPECT_TRUE(trackedFile("kept.png").empty());
  EXPECT_FALSE(trackedFile("used.png").empty());
}

}  // namespace
