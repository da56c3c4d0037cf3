// The game program as a user runs it, on an X display, in botplay over the
// demo song, with the Lua fixture mod (tests/fixtures/lua-mod/) enabled: its
// scripts read and write the game through property paths, call each other,
// start a fourth script and drop one, and print what they got. Skipped
// without a display, XTest or the built program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameSession.h"
#include "platform/image/PngCodec.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

namespace fs = std::filesystem;
using e2e::kBuild;

const fs::path kMod = fs::path(ZINDLE_FIXTURES) / "lua-mod";

class LuaModRun : public ::testing::Test, protected e2e::GameSession {
 protected:
  void SetUp() override {
    if (const auto why = open()) GTEST_SKIP() << *why;
  }
  void TearDown() override { close(kBuild / "test-tmp" / "lua-mod-run.log", HasFailure()); }

  // The mod's files over the working folder's content, each a new file
  // (the content is linked to the build's: nothing is written through).
  void installMod() {
    const fs::path from = kMod / "content";
    for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
      const fs::path target = workFolder() / "content" / fs::relative(it->path(), from);
      if (it->is_directory()) {
        fs::create_directories(target);
        continue;
      }
      fs::remove(target);
      fs::copy_file(it->path(), target);
    }
    // The mod's font: one of the built fonts under a name of the mod's own.
    fs::create_directories(workFolder() / "content/luatest/fonts");
    fs::copy_file(kBuild / "assets/fonts/bahn.ttf", workFolder() / "content/luatest/fonts/luafont.ttf",
                  fs::copy_options::overwrite_existing);
    fs::remove(workFolder() / "modsList.txt");
    std::ofstream(workFolder() / "modsList.txt") << "luatest|1\n";
  }

  bool logged(const std::string& text) const {
    for (const e2e::Line& l : lines())
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(LuaModRun, TheModsScriptsReachTheGameAndEachOther) {
  ASSERT_TRUE(writeSave(true)) << "the save did not open";
  installMod();
  ASSERT_TRUE(startGame()) << "the game did not start";
  const auto failed = bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  waitFor("LUAMOD b done", 30);
  stopGame();

  const char* expected[] = {
      "LUAMOD a created ",
      "LUAMOD a boyfriend moved 10",
      "LUAMOD a zoom 1.5",
      "LUAMOD a variable hello",
      "LUAMOD a member alpha 0.5",
      "LUAMOD b fromA 7",
      "LUAMOD b ping from a",
      "LUAMOD c ping from a, told no",
      "LUAMOD a b answered 42",
      "LUAMOD a b globals 42",
      "LUAMOD c told yes",
      "LUAMOD d created, a running true",
      "LUAMOD a d running true",
      "LUAMOD a c running false",
      // The character groups stand in the stage, not on the screen itself.
      "LUAMOD b orders true -1 -1",
      "LUAMOD b splashes before covers true",
      "LUAMOD b width 1280",
      "LUAMOD b group alpha 1",
      "LUAMOD b done",
  };
  for (const char* line : expected) EXPECT_TRUE(logged(line)) << line << "\n" << wholeLog();
  EXPECT_FALSE(logged("LUAMOD a ping")) << "callOnLuas skips its caller";
  EXPECT_FALSE(logged("ERROR: ")) << wholeLog();
  EXPECT_FALSE(logged("CALLBACK ERROR! ")) << wholeLog();
  EXPECT_FALSE(logged("Error on lua script! ")) << wholeLog();
}

// The mod's sprites and texts (scripts/show.lua): made from its sheet (a
// PNG with its Sparrow XML and packer text) and its font, shown on the
// display and game cameras, animated, tweened and timed mid-song.
TEST_F(LuaModRun, TheModsSpritesAndTextsShowMidSong) {
  ASSERT_TRUE(writeSave(true)) << "the save did not open";
  installMod();
  ASSERT_TRUE(startGame()) << "the game did not start";
  const auto failed = bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  ASSERT_TRUE(waitFor("LUAMOD show shown", 40)) << wholeLog();
  waitFor("LUAMOD show forever stopped", 5);
  pause(0.5);
  const platform::image::Image shot = screenshot();
  stopGame();
  fs::create_directories(kBuild / "test-tmp");
  platform::image::PngCodec::save(shot, (kBuild / "test-tmp/lua-mod-sprites-mid-song.png").string());

  const char* expected[] = {
      "LUAMOD show board pixel -1",  // opaque white as a signed number
      "LUAMOD show old 120 0.75",
      "LUAMOD show midpoints 190 290 190 290 40 200",
      "LUAMOD show overlap true false",
      "LUAMOD show note child false",
      "LUAMOD show caption LUA SPRITES 40 ",
      "content/luatest/fonts/luafont.ttf 640",  // the mod's font file, wherever the content root is
      "LUAMOD show gone -1 0 nil",
      "LUAMOD show tween luaMove",
      "LUAMOD show tween luaDrop",
      "LUAMOD show tween luaTurn",
      "LUAMOD show tween luaFade",
      "LUAMOD show tween luaZoom",
      "LUAMOD show tween luaTint",
      "LUAMOD show tween luaNoteTurn",
      "LUAMOD show tween luaNoteFade",
      "LUAMOD show tween luaNoteWay",
      "LUAMOD show tween luaNoteX",
      "LUAMOD show tween luaNoteY",
      "LUAMOD show timer luaTick 3 2",
      "LUAMOD show timer luaTick 3 1",
      "LUAMOD show timer luaTick 3 0",
      "LUAMOD show timer luaForever 0 -4",
      "LUAMOD show forever stopped",
      "LUAMOD show shown",
  };
  for (const char* line : expected) EXPECT_TRUE(logged(line)) << line << "\n" << wholeLog();
  EXPECT_FALSE(logged("LUAMOD show tween luaCancelled")) << "a cancelled tween reports nothing";
  EXPECT_FALSE(logged("LUAMOD show timer luaForever 0 -5")) << "cancelled in its own completion";
  EXPECT_FALSE(logged("ERROR: ")) << wholeLog();
  EXPECT_FALSE(logged("CALLBACK ERROR! ")) << wholeLog();
  EXPECT_FALSE(logged("Error on lua script! ")) << wholeLog();

  // The white board, tinted to 40A0E0, where nothing else of the mod covers
  // it; the caption's yellow across the top of the screen.
  ASSERT_EQ(shot.width, 1280);
  ASSERT_EQ(shot.height, 720);
  auto near = [](uint32_t pixel, uint32_t rgb) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > 12) return false;
    return true;
  };
  // Most of a patch of it: the debug lines of the session's probe may
  // cross it.
  int tinted = 0;
  for (int y = 350; y < 370; ++y)
    for (int x = 300; x < 320; ++x) tinted += near(shot.pixels[size_t(y) * shot.width + x], 0x40A0E0);
  EXPECT_GT(tinted, 200) << "the tinted board";
  int yellow = 0;
  for (int y = 100; y < 180; ++y)
    for (int x = 300; x < 980; ++x) yellow += near(shot.pixels[size_t(y) * shot.width + x], 0xFFE060);
  EXPECT_GT(yellow, 300) << "the caption's letters";
  // The magenta screen shown behind the characters lies over the stage's
  // backdrop, not under it.
  int magenta = 0;
  for (uint32_t pixel : shot.pixels) magenta += near(pixel, 0xC040C0);
  EXPECT_GT(magenta, int(shot.pixels.size() / 5)) << "the sprite behind the characters";
}

#else

TEST(LuaModRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
