#include "platform/system/ResolvedPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempFolder.h"

namespace platform::system {
namespace {

namespace fs = std::filesystem;

// A content root and a folder beside it that stands for the rest of the
// machine, with links between them as a mod could ship them.
class ResolvedPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResolvedPath::forget();
    root = base.path() + "/root";
    outside = base.path() + "/outside";
    elsewhere = base.path() + "/installed-content";
    for (const std::string& dir :
         {root + "/assets/images", root + "/content/mod", outside, elsewhere + "/sub"})
      fs::create_directories(dir);
    for (const std::string& file : {root + "/assets/images/a.png", outside + "/secret.txt",
                                    elsewhere + "/sub/x.txt", root + "/top.txt"})
      std::ofstream(file) << "x";
  }
  void TearDown() override { ResolvedPath::forget(); }
  void link(const std::string& target, const std::string& at) { fs::create_symlink(target, root + "/" + at); }

  testsupport::TempFolder base{"resolved-"};
  std::string root, outside, elsewhere;
};

TEST_F(ResolvedPathTest, APathMayLeadAnywhereInTheRootButNotOutOfIt) {
  link(outside + "/secret.txt", "content/mod/absolute.txt");
  link("../../../outside/secret.txt", "content/mod/relative.txt");
  link(outside, "content/mod/folder");
  link("../../assets/images/a.png", "content/mod/sibling.png");
  link("/", "content/mod/everything");
  struct Case {
    const char* path;
    bool inside;
  } cases[] = {
      {"assets/images/a.png", true},
      {"top.txt", true},
      {"content/mod/sibling.png", true},
      {"content/mod/missing.png", true},
      {"content/mod/absolute.txt", false},
      {"content/mod/relative.txt", false},
      {"content/mod/folder", false},
      {"content/mod/folder/secret.txt", false},
      {"content/mod/everything/etc/passwd", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolvedPath::staysInside(root, c.path), c.inside) << c.path;
  // The same verdicts for a root spelled with its slash, as the game keeps it.
  for (const Case& c : cases) EXPECT_EQ(ResolvedPath::staysInside(root + "/", c.path), c.inside) << c.path;
}

TEST_F(ResolvedPathTest, ATopFolderOfTheRootCountsAsInsideWhereverItLeads) {
  fs::remove_all(root + "/content");
  link(elsewhere, "content");
  EXPECT_TRUE(ResolvedPath::staysInside(root, "content/sub/x.txt"));
  // Only the folder the path names: from another one, the same file is out.
  link(elsewhere + "/sub/x.txt", "assets/images/x.txt");
  EXPECT_FALSE(ResolvedPath::staysInside(root, "assets/images/x.txt"));
}

TEST_F(ResolvedPathTest, AKeptVerdictAnswersWithoutTheFileSystem) {
  link(outside + "/secret.txt", "content/mod/out.txt");
  EXPECT_FALSE(ResolvedPath::staysInside(root, "content/mod/out.txt"));
  EXPECT_TRUE(ResolvedPath::staysInside(root, "top.txt"));
  // Gone from the disk, both still answer as they did: the kept verdicts
  // are all a repeated look-up costs.
  fs::remove(root + "/content/mod/out.txt");
  fs::remove(root + "/top.txt");
  EXPECT_FALSE(ResolvedPath::staysInside(root, "content/mod/out.txt"));
  EXPECT_TRUE(ResolvedPath::staysInside(root, "top.txt"));
  ResolvedPath::forget();
  EXPECT_TRUE(ResolvedPath::staysInside(root, "content/mod/out.txt")) << "nothing there to read";
}

}  // namespace
}  // namespace platform::system
