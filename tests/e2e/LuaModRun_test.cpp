// The game program as a user runs it, on an X display, in botplay over the
// demo song, with the Lua fixture mod (tests/fixtures/lua-mod/) enabled: its
// scripts read and write the game through property paths, call each other,
// start a fourth script and drop one, and print what they got. Skipped
// without a display, XTest or the built program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/GameSession.h"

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

#else

TEST(LuaModRun, NeedsXTest) { GTEST_SKIP() << "built without XTest"; }

#endif

}  // namespace
