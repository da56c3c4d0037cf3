// Names of sounds, texts, images and saves that Lua scripts give are kept to
// the game's folders: a name with a ".." segment or an absolute one reads
// and writes nothing, even where it would lead to a real file, and such a
// save reads nil.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundTestFixture.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSaveTestFolder.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/LuaGameFixture.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using runtime::Dynamic;

// Gives script functions names that would lead out of their folders and checks that nothing was
// reached. Real files are laid out first, so a refusal can't be mistaken for a missing file. Each
// case is a chunk of Lua that gets the name as its argument, along with a check that looks for
// traces: something playing, a tracked image, a text returned or a save written. At the end,
// ordinary names go through two of the same functions and must succeed.
class LuaContentNamesTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    const std::vector<uint8_t> bytes = sound_test::tone(2);
    // Both folders get a sound, so that "../music/song" from the sounds folder and
    // "../sounds/long" from the music folder each point at a real file.
    for (const char* name : {"assets/shared/sounds/long.ogg", "assets/shared/music/song.ogg"})
      write(name, std::string(bytes.begin(), bytes.end()));
    write("assets/shared/data/x.txt", "secret");
    writePng("assets/shared/images/pic.png");
  }
  void TearDown() override {
    // The shared save objects are static and outlive a test, so they are emptied to keep one
    // test's saves out of the next. The pointer may be null when no save was opened.
    if (flixel::util::_FlxSave::FlxSharedObject::all)
      flixel::util::_FlxSave::FlxSharedObject::all->entries.clear();
    LuaGameTest::TearDown();
  }
  // Hides the fixture's run of the same name. The name under test is passed as an argument, not
  // pasted into the Lua text, so it needs no quoting; the counter gives each chunk a script file
  // of its own.
  Dynamic run(const std::string& chunk) {
    auto host =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk(n)\n" + chunk + "\nend");
    return host->call("chunk", runtime::makeArray({Dynamic(name)}).get());
  }
  // Music is held apart from the list of sounds, so both are looked at. The cast skips members
  // that are no sounds, null ones included.
  static bool anythingPlays() {
    for (const auto& member : FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get()); s && s->get_playing()) return true;
    return FlxG::sound->music && FlxG::sound->music->get_playing();
  }
  static bool trackedPicture() {
    for (const auto& [file, graphic] : tempra::Paths::currentTrackedAssets->entries)
      if (file.find("pic.png") != std::string::npos) return true;
    return false;
  }
  // A folder that doesn't exist sets the error code and counts as 0 files instead of throwing.
  size_t filesUnder(const std::string& folder) const {
    size_t n = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      n += it->is_regular_file();
    return n;
  }

  SaveTestFolder data;
  // Read by run at the moment of the call, so it must be set before each one.
  std::string name;

 private:
  int chunks_ = 0;
};

TEST_F(LuaContentNamesTest, DottedAndAbsoluteNamesReachNoFile) {
  struct Case {
    const char* what;
    std::string escaping, absolute;
    const char* chunk;
    // Gets the chunk's result and returns true when the name got through, so every case expects
    // false.
    std::function<bool(const Dynamic&)> touched;
  };
  const std::string shared = root + "/assets/shared/";
  // The text case "data/../data/x.txt" leads back to the very file it names, yet must be refused:
  // the rule goes by the \"..\" segment, not by where the path ends up.
  const Case cases[] = {
      {"sound", "../music/song", shared + "sounds/long", "playSound(n, 1, 'bad')",
       [this](const Dynamic&) { return anythingPlays() || play->modchartSounds->exists(Dynamic("bad")); }},
      {"music", "../sounds/long", shared + "music/song", "playMusic(n)",
       [](const Dynamic&) { return bool(FlxG::sound->music); }},
      {"text", "data/../data/x.txt", shared + "data/x.txt", "return getTextFromFile(n) ~= nil",
       [](const Dynamic& result) { return result.isTrue(); }},
      {"text of the base", "../shared/data/x.txt", shared + "data/x.txt",
       "return getTextFromFile(n, true) ~= nil", [](const Dynamic& result) { return result.isTrue(); }},
      {"image", "x/../pic", shared + "images/pic", "precacheImage(n)",
       [this](const Dynamic&) { return trackedPicture(); }},
      {"save name", "../escaped", "/tmp/escaped",
       "initSaveData(n); setDataFromSave(n, 'k', 1); flushSaveData(n)\n"
       "return getDataFromSave(n, 'k') ~= nil",
       [this](const Dynamic& result) { return result.isTrue() || filesUnder(data.root()); }},
      {"save folder", "../../up", "",
       "initSaveData('s', n); setDataFromSave('s', 'k', 1); flushSaveData('s')\n"
       "return getDataFromSave('s', 'k') ~= nil",
       [this](const Dynamic& result) { return result.isTrue() || filesUnder(data.root()); }},
  };
  for (const Case& c : cases) {
    // A case with no absolute name of its own gets one below the test's save folder, where a
    // written save would be found by the checks.
    const std::string absolute = c.absolute.empty() ? data.root() + "/absolute" : c.absolute;
    // Two forms for each of the seven cases make 14 runs. Nothing is reset between them, so a name
    // that gets through may also fail the runs after it.
    for (const std::string& form : {c.escaping, absolute}) {
      name = form;
      const Dynamic result = run(c.chunk);
      EXPECT_FALSE(c.touched(result)) << c.what << ": " << form;
      EXPECT_FALSE(fs::exists(data.root() + "/absolute")) << c.what;
    }
  }
  // The same functions with names inside reach their files.
  name = "long";
  run("playSound(n, 1, 'good')");
  EXPECT_TRUE(play->modchartSounds->exists(Dynamic("good")));
  name = "data/x.txt";
  // The same file that was refused as "data/../data/x.txt" is read here by its plain name.
  EXPECT_EQ(run("return getTextFromFile(n)").toString(), "secret");
}

}  // namespace
