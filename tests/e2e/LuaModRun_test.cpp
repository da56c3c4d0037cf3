// The game program as a user runs it, on an X display, in botplay over the
// demo song, with the Lua fixture mod (tests/fixtures/lua-mod/) enabled: its
// scripts read and write the game through property paths, call each other,
// start a fourth script and drop one, and print what they got. Skipped
// without a display, XTest or the built program.
#include <gtest/gtest.h>

#include <algorithm>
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

// The mod over another session's content, as the fixture installs it.
void copyMod(const fs::path& work) {
  const fs::path from = kMod / "content";
  for (const auto& entry : fs::recursive_directory_iterator(from)) {
    const fs::path target = work / "content" / fs::relative(entry.path(), from);
    if (entry.is_directory()) {
      fs::create_directories(target);
    } else {
      fs::remove(target);
      fs::copy_file(entry.path(), target);
    }
  }
  fs::remove(work / "modsList.txt");
  std::ofstream(work / "modsList.txt") << "luatest|1\n";
}

// The files of the whole-API run, over a session's content: its script
// among the mod's song scripts, its helper beside them.
void installWholeApi(const fs::path& work) {
  const fs::path from = kMod / "whole-api", mod = work / "content" / "luatest";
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
  ASSERT_TRUE(waitFor("LUAMOD api countdown started", 30)) << wholeLog();
  ASSERT_TRUE(waitFor("LUAMOD api shown", 30)) << wholeLog();
  pause(0.2);
  const platform::image::Image shot = screenshot();
  platform::image::PngCodec::save(shot, (kBuild / "test-tmp" / "lua-mod-api-mid-song.png").string());
  const auto ended = waitFor("LUAMOD api ended true", 180);
  ASSERT_TRUE(ended) << wholeLog();
  EXPECT_TRUE(waitFor("FreeplayState", 30, *ended)) << "the song did not return to freeplay";
  stopGame();
  std::vector<e2e::Line> all = lines();

  // The sprite on the top camera, the text on the display camera, and the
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
  copyMod(second.workFolder());
  installWholeApi(second.workFolder());
  ASSERT_TRUE(second.startGame()) << "the game did not start again";
  failed = second.bootIntoTheSong();
  ASSERT_FALSE(failed) << *failed;
  const auto restart = second.waitFor("LUAMOD api restart true", 60);
  ASSERT_TRUE(restart) << second.wholeLog();
  const auto load = second.waitFor("LUAMOD api load", 60, *restart);
  ASSERT_TRUE(load) << second.wholeLog();
  const auto exit = second.waitFor("LUAMOD api exit true", 60, *load);
  ASSERT_TRUE(exit) << second.wholeLog();
  EXPECT_TRUE(second.waitFor("FreeplayState", 30, *exit)) << "leaving the song did not end in freeplay";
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
