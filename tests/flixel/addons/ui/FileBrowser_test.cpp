// The in-game file dialog driven as a user drives it: real files in a
// folder of the test's own, the mouse on its rows, Enter and Escape.
#include "flixel/addons/ui/FileBrowser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "platform/files/FileReference.h"
#include "support/TempFolder.h"

namespace kittest {
namespace {

namespace fs = std::filesystem;
using flixel::addons::ui::FileBrowser;
using platform::files::FileFilter;
using platform::files::FileReference;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class FileBrowserTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = dir();
    fs::create_directories(fs::path(dir()) / "charts");
    std::ofstream(fs::path(dir()) / "dad.json") << "{}";
    std::ofstream(fs::path(dir()) / "Bf.JSON") << "{}";
    std::ofstream(fs::path(dir()) / "picture.png") << "png";
  }
  void TearDown() override {
    if (FileBrowser* b = browser()) b->cancel();
    step();
    step();
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    KitTest::TearDown();
  }
  std::string dir() const { return folder.path(); }
  FileBrowser* browser() { return dynamic_cast<FileBrowser*>(screen().subState.get()); }
  Ref<FileReference> reference(std::initializer_list<const char*> types) {
    auto f = runtime::make<FileReference>();
    for (const char* t : types)
      f->addEventListener(t, runtime::makeFunction([this, t](runtime::Args) {
        heard.push_back(t);
        return Dynamic();
      }));
    return f;
  }
  void clickRow(int index) {
    FileBrowser& b = *browser();
    const auto& row = *b.rows[size_t(index)];
    clickAt(row.x + 20, row.y + 10);
  }
  std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const auto& e : browser()->entries) out.push_back(e.name);
    return out;
  }

  testsupport::TempFolder folder{"zindle-browser-"};
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
  std::vector<std::string> heard;
};

TEST_F(FileBrowserTest, SavingWritesTheNamedFileAfterTheDialogCloses) {
  auto f = reference({"complete", "cancel", "ioError"});
  ASSERT_TRUE(f->save(Dynamic("{\"a\": 1}"), std::string("week/2.json")));
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->folder, fs::weakly_canonical(dir()).string());
  EXPECT_EQ(browser()->nameField->text, "week-2.json");  // a name made from content
  EXPECT_TRUE(browser()->nameField->hasFocus);
  EXPECT_EQ(shown(), (std::vector<std::string>{"..", "charts", "Bf.JSON", "dad.json", "picture.png"}));
  tap(13);  // Enter
  EXPECT_EQ(browser(), nullptr);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(fs::path(dir()) / "week-2.json"), "{\"a\": 1}");
  EXPECT_EQ(f->name, "week-2.json");
}

TEST_F(FileBrowserTest, ReplacingAFileAsksFirst) {
  auto f = reference({"complete", "cancel"});
  f->save(Dynamic("new"), std::string("dad.json"));
  step();
  browser()->ok();
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(browser()->replacing, "dad.json");
  EXPECT_EQ(readAll(fs::path(dir()) / "dad.json"), "{}");
  browser()->cancel();  // keeps the file, stays open
  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(browser()->replacing.empty());
  browser()->ok();
  browser()->ok();
  step();
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(readAll(fs::path(dir()) / "dad.json"), "new");
}

TEST_F(FileBrowserTest, TheNameFieldTakesOnlyABareName) {
  auto f = reference({"complete", "cancel"});
  f->save(Dynamic("x"), std::string("x.json"));
  step();
  for (const char* bad : {"", "..", "../up.json", "a/b.json", "a\\b.json", "charts"}) {
    SCOPED_TRACE(bad);
    browser()->nameField->set_text(bad);
    browser()->ok();
    ASSERT_NE(browser(), nullptr);
    EXPECT_FALSE(browser()->messageText->text.empty());
  }
  EXPECT_FALSE(fs::exists(fs::path(dir()).parent_path() / "up.json"));
  tap(27);  // Escape
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"cancel"});
}

TEST_F(FileBrowserTest, OpeningListsAdmittedFilesAndWalksFolders) {
  auto f = reference({"select", "cancel", "ioError"});
  auto filters = runtime::make<runtime::Array>();
  filters->items.emplace_back(runtime::make<FileFilter>("JSON", "json"));
  f->browse(filters);
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_EQ(shown(), (std::vector<std::string>{"..", "charts", "Bf.JSON", "dad.json"}));
  clickRow(1);  // into "charts"
  EXPECT_EQ(shown(), std::vector<std::string>{".."});
  tap(8);  // Backspace: back up
  EXPECT_EQ(shown().size(), 4u);
  clickRow(3);
  EXPECT_EQ(browser()->chosen, 3);
  clickRow(3);  // the chosen one again: OK
  EXPECT_EQ(browser(), nullptr);
  step();
  EXPECT_EQ(heard, std::vector<std::string>{"select"});
  EXPECT_EQ(f->name, "dad.json");
  EXPECT_EQ(f->path, (fs::weakly_canonical(dir()) / "dad.json").string());
  EXPECT_EQ(FileReference::lastFolder, fs::weakly_canonical(dir()).string());
}

TEST_F(FileBrowserTest, TheScreenBeneathIsDrawnButNeitherUpdatedNorTold) {
  auto box = put(runtime::make<flixel::addons::ui::FlxUICheckBox>(20, 20, "beneath"));
  screen().persistentUpdate = true;
  auto f = reference({"cancel"});
  f->browse();
  step();
  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(screen().persistentDraw);
  clickAt(28, 28);
  EXPECT_FALSE(box->checked);
  EXPECT_TRUE(events().empty());
  browser()->cancel();
  step();
  EXPECT_TRUE(screen().persistentUpdate);  // given back
  clickAt(28, 28);
  EXPECT_TRUE(box->checked);
}

TEST_F(FileBrowserTest, ItStartsInTheStorageFolderBeforeAnyFileWasUsed) {
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", dir().c_str(), 1);
  FileReference::lastFolder.clear();
  const std::string start = FileBrowser::startFolder();
  if (before) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(start.rfind(dir(), 0), 0u) << start;
  FileReference::lastFolder = dir();
  EXPECT_EQ(FileBrowser::startFolder(), dir());
}

}  // namespace
}  // namespace kittest
