#include "tempra/support/ContentRoot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using testsupport::TempFolder;

// Sets ZINDLE_TEST_TMP for a scope and puts the old value back.
class TestTmp {
 public:
  explicit TestTmp(const std::string& value) {
    if (const char* old = std::getenv("ZINDLE_TEST_TMP")) old_ = old;
    setenv("ZINDLE_TEST_TMP", value.c_str(), 1);
  }
  ~TestTmp() {
    if (old_) setenv("ZINDLE_TEST_TMP", old_->c_str(), 1);
    else unsetenv("ZINDLE_TEST_TMP");
  }

 private:
  std::optional<std::string> old_;
};

bool isEmptyFolder(const fs::path& path) { return fs::is_directory(path) && fs::is_empty(path); }

class ContentRootFolderTest : public game_test::ContentRootTest {};

TEST_F(ContentRootFolderTest, EachSetUpMakesAFolderThatTheNextOneOrTheTearDownRemoves) {
  const std::string first = root;
  write("data/a.txt");
  ASSERT_TRUE(fs::exists(first + "/data/a.txt"));
  EXPECT_EQ(flixel::system::frontEnds::AssetFrontEnd::contentRoot(), first);
  // Set up again inside the test, as table-driven tests do between cases.
  SetUp();
  EXPECT_NE(root, first);
  EXPECT_FALSE(fs::exists(first)) << "the first folder was left behind";
  const std::string second = root;
  TearDown();
  EXPECT_FALSE(fs::exists(second));
  SetUp();  // for the tear-down that follows the test
}

TEST_F(ContentRootFolderTest, AFolderThatCannotBeMadeFailsTheSetUpWithItsReason) {
  TempFolder scratch("content-root-test-");
  const fs::path notAFolder = fs::path(scratch.path()) / "file";
  std::ofstream(notAFolder) << "x";
  TearDown();
  {
    TestTmp tmp(notAFolder.string());
    // Thrown, so that the set-ups built on this one stop too instead of
    // writing their files into the working folder.
    try {
      SetUp();
      ADD_FAILURE() << "the set-up went on without its folder";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(notAFolder.string()), std::string::npos) << e.what();
    }
    // Nothing was set up, so nothing is put back.
    TearDown();
  }
  SetUp();
}

// How many threads this process runs.
size_t threadCount() {
  std::error_code ec;
  size_t count = 0;
  for (auto it = fs::directory_iterator("/proc/self/task", ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    ++count;
  return count;
}

// A death test's child, in the given style, runs the fixture's set-up and
// ends through exit() without its tear-down; its folders go with it, and a
// forked child leaves its parent's folders alone.
void expectAChildTakesOnlyItsOwnFoldersAlong(const char* style) {
  const std::string savedStyle = GTEST_FLAG_GET(death_test_style);
  GTEST_FLAG_SET(death_test_style, style);
  TempFolder base("temp-folder-test-");
  TestTmp tmp(base.path());
  EXPECT_EXIT(
      {
        TempFolder mine("child-");
        std::ofstream(mine.path() + "/file") << "x";
        std::exit(3);
      },
      ::testing::ExitedWithCode(3), "");
  EXPECT_TRUE(isEmptyFolder(base.path())) << "the child's folder was left behind";
  GTEST_FLAG_SET(death_test_style, savedStyle);
}

TEST(TempFolderTest, AForkedChildEndingThroughExitTakesOnlyItsOwnFoldersAlong) {
  // A plain fork copies only the forking thread: once earlier tests in this
  // process have started others (the audio feeder), the child's exit
  // handlers would wait on threads it does not have.
  if (threadCount() > 1) GTEST_SKIP() << "other threads run in this process; the test needs it alone";
  expectAChildTakesOnlyItsOwnFoldersAlong("fast");
}

TEST(TempFolderTest, AChildStartedAfreshEndingThroughExitTakesOnlyItsOwnFoldersAlong) {
  expectAChildTakesOnlyItsOwnFoldersAlong("threadsafe");
}

}  // namespace
