// The game program as a user runs it, on an X display, in botplay over the
// demo song, with the Lua fixture mod (tests/fixtures/lua-mod/) enabled: its
// scripts read and write the game through property paths, call each other,
// start a fourth script and drop one, and print what they got. Skipped
// without a display, XTest or the built program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameSession.h"
#include "platform/image/PngCodec.h"

namespace {

#ifdef ZINDLE_HAVE_XTEST

namespace fs = std::filesystem;
using e2e::kBuild;

const fs::path kMod = fs::path(ZINDLE_FIXTURES) / "lua-mod";

// The mod's files over a session's working folder's content, each a new
// file (the content is linked to the build's: nothing is written through).
void installModInto(const fs::path& work) {
  const fs::path from = kMod / "content";
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = work / "content" / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
      continue;
    }
    fs::remove(target);
    fs::copy_file(entry.path(), target);
  }
  // The mod's font: one of the built fonts under a name of the mod's own.
  fs::create_directories(work / "content/luatest/fonts");
  fs::copy_file(kBuild / "assets/fonts/bahn.ttf", work / "content/luatest/fonts/luafont.ttf",
                fs::copy_options::overwrite_existing);
  fs::remove(work / "modsList.txt");
  std::ofstream(work / "modsList.txt") << "luatest|1\n";
}

class LuaModRun : public ::testing::Test, protected e2e::GameSession {
 protected:
  void SetUp() override {
    if (const auto why = open()) GTEST_SKIP() << *why;
  }
  void TearDown() override { close(kBuild / "test-tmp" / "lua-mod-run.log", HasFailure()); }

  void installMod() { installModInto(workFolder()); }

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
  waitFor("LUAMOD b done", shownWithin);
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
  ASSERT_TRUE(waitFor("LUAMOD show shown", shownWithin)) << wholeLog();
  waitFor("LUAMOD show forever stopped", shownWithin);
  // Drawn by a few frames since.
  untilFramesRan(0.5, 10);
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

// The files of the whole-API run, over a session's content: its script
// among the mod's song scripts, its helper beside them.
void installWholeApi(const fs::path& work) {
  const fs::path from = kMod / "whole-api", mod = work / "content" / "luatest";
  // The mod's own sprite script would cover the run's picture on the display
  // camera, which draws over the script camera.
  fs::remove(mod / "scripts" / "show.lua");
  fs::copy_file(from / "api.lua", mod / "scripts" / "zz-api.lua", fs::copy_options::overwrite_existing);
  fs::copy_file(from / "api-helper.lua", mod / "api-helper.lua", fs::copy_options::overwrite_existing);
}

// The names after "LUAMOD api <what> " in every line saying so.
std::set<std::string> reported(const std::vector<e2e::Line>& lines, const std::string& what) {
  std::set<std::string> names;
  const std::string marker = "LUAMOD api " + what + " ";
  for (const e2e::Line& l : lines) {
    const size_t at = l.text.find(marker);
    if (at == std::string::npos) continue;
    std::istringstream words(l.text.substr(at + marker.size()));
    for (std::string name; words >> name;) names.insert(name);
  }
  return names;
}

bool reddish(uint32_t pixel) {
  const int r = int(pixel >> 16 & 0xFF), g = int(pixel >> 8 & 0xFF), b = int(pixel & 0xFF);
  return r > 150 && r > g + 60 && r > b + 60;
}

size_t countWhere(const platform::image::Image& image, int x0, int y0, int x1, int y1,
                  const std::function<bool(uint32_t)>& test) {
  size_t n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      n += test(image.pixels[size_t(y) * size_t(image.width) + size_t(x)]) ? 1 : 0;
  return n;
}

// Two runs of the game with the mod and the whole-API script, meeting
// through the script's save slot: the first plays the song to its end, the
// second restarts it, loads it again and leaves it. Between them every
// function the scripts are offered is called.
TEST_F(LuaModRun, EveryOfferedFunctionIsCalledOverTwoRuns) {
  ASSERT_TRUE(writeSave(true)) << "the save did not open";
  installMod();
  installWholeApi(workFolder());
  ASSERT_TRUE(startGame()) << "the game did not start";
  auto failed = bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  ASSERT_TRUE(waitFor("LUAMOD api countdown started", shownWithin)) << wholeLog();
  ASSERT_TRUE(waitFor("LUAMOD api shown", shownWithin)) << wholeLog();
  // At once: the flash fades with the game's time; a moment lets the frame show.
  pause(0.2);
  const platform::image::Image shot = screenshot();
  platform::image::PngCodec::save(shot, (kBuild / "test-tmp" / "lua-mod-api-mid-song.png").string());
  const auto ended = waitFor("LUAMOD api ended true", 180);
  ASSERT_TRUE(ended) << wholeLog();
  EXPECT_TRUE(waitFor("FreeplayState", shownWithin, *ended)) << "the song did not return to freeplay";
  stopGame();
  std::vector<e2e::Line> all = lines();

  // The sprite on the script camera, the text on the display camera, and the
  // game camera flashed red around them.
  const int w = shot.width, h = shot.height;
  ASSERT_GE(w, 1280);
  ASSERT_GE(h, 720);
  EXPECT_GT(countWhere(shot, 60, 220, 220, 300, [](uint32_t p) { return (p & 0xFFFFFF) == 0xFF00FF; }),
            10000u)
      << "no magenta sprite";
  EXPECT_GT(countWhere(shot, 440, 290, 840, 360,
                       [](uint32_t p) {
                         return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) < 80;
                       }),
            200u)
      << "no yellow text";
  EXPECT_GT(countWhere(shot, 0, 400, w, h, reddish), size_t(w) * 100) << "no red flash over the game";

  // The second run, a session of its own, reads the slot the first flushed;
  // one session holds the display at a time.
  const fs::path slot = kBuild / "test-tmp" / "lua-mod-api-home";
  fs::remove_all(slot);
  fs::copy(homeFolder(), slot, fs::copy_options::recursive);
  close(kBuild / "test-tmp" / "lua-mod-api-1.log", HasFailure());
  e2e::GameSession second;
  const auto why = second.open();
  ASSERT_FALSE(why) << *why;
  fs::copy(slot, second.homeFolder(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  fs::remove_all(slot);
  installModInto(second.workFolder());
  installWholeApi(second.workFolder());
  ASSERT_TRUE(second.startGame()) << "the game did not start again";
  failed = second.bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  const auto restart = second.waitFor("LUAMOD api restart true", 150);
  ASSERT_TRUE(restart) << second.wholeLog();
  const auto load = second.waitFor("LUAMOD api load", 150, *restart);
  ASSERT_TRUE(load) << second.wholeLog();
  const auto exit = second.waitFor("LUAMOD api exit true", 150, *load);
  ASSERT_TRUE(exit) << second.wholeLog();
  EXPECT_TRUE(second.waitFor("FreeplayState", shownWithin, *exit)) << "leaving the song did not end in freeplay";
  second.stopGame();
  all.insert(all.end(), second.lines().begin(), second.lines().end());
  second.close(kBuild / "test-tmp" / "lua-mod-api-2.log", HasFailure());

  for (const char* stage :
       {"LUAMOD api stage 0", "LUAMOD api stage 1", "LUAMOD api stage 2", "LUAMOD api stage 3"})
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const e2e::Line& l) {
      return l.text.find(stage) != std::string::npos;
    })) << stage;
  const std::set<std::string> offered = reported(all, "offered"), called = reported(all, "called");
  EXPECT_FALSE(offered.empty());
  std::vector<std::string> uncalled;
  for (const std::string& name : offered)
    if (!called.count(name)) uncalled.push_back(name);
  EXPECT_TRUE(uncalled.empty()) << "offered but never called: " << ::testing::PrintToString(uncalled);
  const std::set<std::string> absent = reported(all, "absent");
  if (!absent.empty()) std::cout << "not offered by this build: " << ::testing::PrintToString(absent) << "\n";
  for (const e2e::Line& l : all)
    for (const char* bad : {"ERROR: ", "CALLBACK ERROR! ", "Error on lua script! "})
      EXPECT_EQ(l.text.find(bad), std::string::npos) << l.text;
}

#else

TEST(LuaModRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
