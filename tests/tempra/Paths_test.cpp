/*
 * Pins down how `Paths` turns a short file name into a path, and which of several candidate
 * folders wins. Mod folders under `content/` are tried before the base files under `assets/`, and
 * library names such as `week1` add a prefix to the result. Tests that need files write them under
 * the fixture's content root and set the static mod state by hand. The fixture's `warnings` and
 * `traces` show what was reported along the way.
 */
#include "tempra/Paths.h"

#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"
#include "runtime/Symbol.h"
#include "tempra/support/ContentRoot.h"

namespace {

using tempra::Paths;
using Strings = std::vector<std::string>;

// Gives its tests a content root to write into; the cases declared with plain `TEST` touch no
// files.
class PathsTest : public game_test::ContentRootTest {};

// The field after the first bar must be 1. `D|1|x` passes because later fields are ignored, and
// `F|1 ` passes with its trailing space, but the leading space in `E| 1` rules it out, as does a
// missing flag in `C`.
TEST(PathsModList, EnabledLinesHaveAFlagOfExactlyOne) {
  EXPECT_EQ(Paths::enabledMods("A|1\nB|0\nC\nD|1|x\nE| 1\n\nF|1 "), (Strings{"A", "D", "F"}));
  EXPECT_EQ(Paths::enabledMods(""), Strings{});
}

// Only the JSON boolean counts, not the string "true". Broken, empty or non-object text gives
// false instead of an error.
TEST(PathsModList, GlobalOnlyWhenRunsGloballyIsTrue) {
  struct Case {
    const char* pack;
    bool global;
  } cases[] = {
      {R"({"runsGlobally": true})", true}, {R"({"runsGlobally": false})", false},
      {R"({"runsGlobally": "true"})", false}, {R"({"name": "x"})", false},
      {"{not json", false}, {"", false}, {"[1, 2]", false},
  };
  for (const Case& c : cases) EXPECT_EQ(Paths::runsGlobally(c.pack), c.global) << c.pack;
}

// A mod needs both an enabled line and a pack that runs globally, and the result keeps the order
// of the list. Unreadable and absent packs are passed over without a warning.
TEST_F(PathsTest, PushGlobalModsReadsTheListAndEachPack) {
  EXPECT_EQ(Paths::pushGlobalMods(), Strings{}) << "no modsList.txt";
  write("modsList.txt", "A|1\nB|0\nC|1\nD|1\nE|1\n");
  write("content/A/pack.json", R"({"runsGlobally": true})");
  write("content/B/pack.json", R"({"runsGlobally": true})");
  write("content/C/pack.json", "{broken");
  write("content/E/pack.json", R"({"runsGlobally": true})");
  EXPECT_EQ(Paths::pushGlobalMods(), (Strings{"A", "E"})) << "B disabled, C broken, D without pack";
  EXPECT_EQ(Paths::getGlobalMods(), (Strings{"A", "E"}));
  EXPECT_TRUE(warnings.empty());
}

// The current mod comes first, then the global mods in their listed order, then `content/` itself.
// `A` has no `k.png` at first, so `B` wins over `C`.
TEST_F(PathsTest, ModLookupOrder) {
  write("content/A/pack.json", "{}");
  write("content/B/images/k.png");
  write("content/C/images/k.png");
  write("content/C/images/only-c.png");
  Paths::currentModDirectory = "A";
  Paths::globalMods = {"B", "C"};
  EXPECT_EQ(Paths::modFolders("images/k.png"), "content/B/images/k.png");
  EXPECT_EQ(Paths::modFolders("images/only-c.png"), "content/C/images/only-c.png");
  // A miss still returns a path, so callers must check that the file exists.
  EXPECT_EQ(Paths::modFolders("images/none.png"), "content/images/none.png");
  // The same question gets a new answer once the file appears, so an earlier result must not be
  // remembered.
  write("content/A/images/k.png");
  EXPECT_EQ(Paths::modFolders("images/k.png"), "content/A/images/k.png");
}

TEST_F(PathsTest, NonGlobalLookupWalksTheModDirectories) {
  write("content/Z/images/k.png");
  // `images` and `songs` are names of content folders, which must not be listed as mods.
  mkdir("content/images");
  mkdir("content/songs");
  write("content/plain-file");
  EXPECT_EQ(Paths::getModDirectories(), Strings{"Z"}) << "content folders and files are no mods";
  EXPECT_EQ(Paths::modFolders("images/k.png"), "content/images/k.png") << "Z is not global";
  // Passing false widens the search from the global mods to every mod directory.
  EXPECT_EQ(Paths::modFolders("images/k.png", false), "content/Z/images/k.png");
}

TEST_F(PathsTest, TheModRootsContentFoldersAreFoundLast) {
  write("content/images/root.png");
  std::string path = Paths::modFolders("images/root.png");
  EXPECT_EQ(path, "content/images/root.png");
  // The path above would be the same for a missing file, so this is the check that shows it was
  // found.
  EXPECT_TRUE(Paths::fileExists("images/root.png", std::string("IMAGE")));
}

// Without a library, or with `shared`, the path has no prefix; another library puts its name and a
// colon in front. An absent file name gives the bare folder. The test writes none of these files,
// as the path is built whether or not they exist.
TEST_F(PathsTest, GetPathAndItsLibraries) {
  struct Case {
    Paths::Text file, type, library;
    std::string expected;
  } cases[] = {
      {"data/x.txt", {}, {}, "assets/shared/data/x.txt"},
      {"data/x.txt", {}, "shared", "assets/shared/data/x.txt"},
      {"data/x.txt", {}, "week1", "week1:assets/week1/data/x.txt"},
      {{}, {}, {}, "assets/shared/"},
  };
  for (const Case& c : cases) EXPECT_EQ(Paths::getPath(c.file, c.type, c.library), c.expected);
}

TEST_F(PathsTest, CurrentLevelPrefersItsLibraryWhenItHoldsTheFile) {
  write("assets/week1/images/a.png");
  write("assets/shared/images/b.png");
  // The level name is stored in lower case, matching the folder `week1`.
  Paths::setCurrentLevel(std::string("WEEK1"));
  EXPECT_EQ(*Paths::currentLevel, "week1");
  EXPECT_EQ(Paths::getPath("images/a.png", std::string("IMAGE")), "week1:assets/week1/images/a.png");
  // A hit in the shared library carries the `shared:` prefix, while the file found in neither
  // library gets the plain path below.
  EXPECT_EQ(Paths::getPath("images/b.png", std::string("IMAGE")), "shared:assets/shared/images/b.png");
  EXPECT_EQ(Paths::getPath("images/c.png", std::string("IMAGE")), "assets/shared/images/c.png");
}

TEST(PathsNames, StripAndSongPaths) {
  // Only the text up to the first colon is removed; the later one in `a:b` stays.
  EXPECT_EQ(Paths::strip("songs:assets/songs/a:b"), "assets/songs/a:b");
  EXPECT_EQ(Paths::strip("assets/x"), "assets/x");
  // Letters are lowered and the space becomes a dash, but the tab is kept.
  EXPECT_EQ(Paths::formatToSongPath("My Song\tX"), "my-song\tx");
  EXPECT_EQ(Paths::mods(std::nullopt), "content/");
  EXPECT_EQ(Paths::getLibraryPathForce("f", "L"), "L:assets/L/f");
}

// With no mod file present each builder gives the base path. Once `content/fonts/vcr.ttf` is
// written, the same call for the font moves to it.
TEST_F(PathsTest, BuildersFallBackToTheBaseAssets) {
  EXPECT_EQ(Paths::font("vcr.ttf"), "assets/fonts/vcr.ttf");
  EXPECT_EQ(Paths::video("intro"), "assets/videos/intro.mp4");
  EXPECT_EQ(Paths::textureAtlas("atlas/x"), "assets/shared/atlas/x");
  EXPECT_EQ(Paths::json("song/song-hard"), "assets/shared/songs/song/song-hard.json");
  write("content/fonts/vcr.ttf");
  EXPECT_EQ(Paths::font("vcr.ttf"), "content/fonts/vcr.ttf");
}

TEST_F(PathsTest, TextLookup) {
  write("assets/shared/data/t.txt", "base");
  EXPECT_EQ(Paths::getTextFromFile("data/t.txt"), "base");
  write("content/M/data/t.txt", "mod");
  Paths::currentModDirectory = "M";
  EXPECT_EQ(Paths::getTextFromFile("data/t.txt"), "mod");
  // True as the second argument skips the mods, so the base text comes back although `M` is
  // current.
  EXPECT_EQ(Paths::getTextFromFile("data/t.txt", true), "base");
  // `getContent` takes a full path and looks in no mod folder.
  EXPECT_EQ(Paths::getContent("assets/shared/data/t.txt"), "base");
  EXPECT_TRUE(traces.empty());
  EXPECT_EQ(Paths::getContent("assets/none.txt"), std::nullopt);
  // Only the failed read leaves a trace, and it names the path asked for.
  EXPECT_EQ(traces, Strings{"oh no its returning null NOOOO (assets/none.txt)"});
}

TEST_F(PathsTest, UnsafePathsNeverReachTheDiskAndWarnOncePerPath) {
  // The file lies in the root itself, outside `assets/` and `content/`, so a `..` that was
  // followed would find it: `content/M/../../secret.txt` leads right here.
  write("secret.txt", "hidden");
  write("content/M/pack.json", "{}");
  Paths::currentModDirectory = "M";
  EXPECT_EQ(Paths::getContent("../secret.txt"), std::nullopt);
  EXPECT_EQ(Paths::getTextFromFile("../../secret.txt"), std::nullopt);
  EXPECT_FALSE(Paths::fileExists("/etc/passwd", std::nullopt));
  Paths::currentModDirectory = "..";
  // `content/../secret.txt` exists, yet the mod name `..` is skipped and the plain fallback is
  // returned.
  EXPECT_EQ(Paths::modFolders("secret.txt"), "content/secret.txt");
  Paths::currentModDirectory = "/tmp";
  EXPECT_EQ(Paths::modFolders("x"), "content/x");
  Paths::currentModDirectory.clear();
  Paths::globalMods = {"../..", "M"};
  // The bad entry is passed over without ending the search, so `M` after it is still tried. The
  // repeat below checks that it is not reported twice.
  EXPECT_EQ(Paths::modFolders("pack.json"), "content/M/pack.json");
  EXPECT_EQ(Paths::modFolders("pack.json"), "content/M/pack.json");
  size_t mentions = 0;
  // The quotes are part of the search text, so the earlier warning about `../../secret.txt` is not
  // counted.
  for (const std::string& w : warnings) mentions += w.find("\"../..\"") != std::string::npos;
  EXPECT_EQ(mentions, 1u) << "one warning per path";
  EXPECT_GE(warnings.size(), 4u);
}

// Members are looked up by string at run time, so renaming one compiles cleanly and fails only
// here or in its callers.
TEST(PathsRegistry, MembersAreRegisteredByName) {
  const runtime::ClassInfo* info = runtime::Registry::findClass("tempra.Paths");
  ASSERT_NE(info, nullptr);
  for (const char* name : {"currentModDirectory", "modFolders", "getPath", "image", "clearUnusedMemory",
                           "dumpExclusions", "inst", "voices", "getSparrowAtlas"})
    EXPECT_NE(info->staticMember(runtime::Symbol(name)), nullptr) << name;
}

}  // namespace
