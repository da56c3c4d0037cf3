// The kit tried as a user would, in a real window on the X display with the
// real pointer, keyboard and clipboard: a copy pasted into another field,
// and a file saved and opened again through the in-game browser, whose look
// is kept as a screenshot.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "extensions/FlxUIInputTextEx.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/files/FileFilter.h"
#include "platform/files/FileReference.h"
#include "platform/image/PngCodec.h"
#include "platform/system/Clipboard.h"
#include "support/TempFolder.h"
#include "support/DesktopGame.h"

#ifdef ZINDLE_HAVE_XTEST

namespace {

namespace fs = std::filesystem;
using extensions::FlxUIInputTextEx;
using flixel::addons::ui::FileBrowser;
using platform::files::FileReference;
using runtime::Dynamic;
using runtime::Ref;

// Puts the game's own file browser behind FileReference for the length of a test and points both
// the start folder and the content root at a temporary folder. These are static settings shared by
// the whole process, so the old values are kept in the saved fields and written back in TearDown.
class KitEndToEnd : public testsupport::DesktopGame {
 protected:
  KitEndToEnd() : DesktopGame("kit end-to-end") {}
  void SetUp() override {
    DesktopGame::SetUp();
    // A skip in the base SetUp returns from that function alone, so it is checked here before
    // game_ is used by step().
    if (IsSkipped()) return;
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = folder.path();
    // The dialog writes only inside the content root: the test's folder.
    savedRoot = flixel::system::frontEnds::AssetFrontEnd::contentRoot();
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(folder.path() + "/");
    step();
  }
  void TearDown() override {
    // A test that stops at a failed assertion can leave the browser open; it is cancelled and
    // given a frame while its presenter and folder are still in place.
    if (FileBrowser* b = browser()) b->cancel();
    if (game_) step();
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    // Empty when SetUp returned early, in which case the root was not changed.
    if (savedRoot) flixel::system::frontEnds::AssetFrontEnd::setContentRoot(*savedRoot);
    DesktopGame::TearDown();
  }
  // The tests check focus right after a click without stepping themselves, so they count on this
  // hook to run a frame after input.
  void afterInput() override { step(); }
  void step() { game_->frame(17); }
  // Looks the browser up afresh on each call, as the current substate. Null means there is no game
  // or state, or that another substate or none is open.
  FileBrowser* browser() {
    return game_ && game_->state() ? dynamic_cast<FileBrowser*>(game_->state()->subState.get()) : nullptr;
  }
  // The frame run here takes the field through the game loop before a test clicks it.
  Ref<FlxUIInputTextEx> field(double x, double y, const std::string& text) {
    auto f = runtime::make<FlxUIInputTextEx>(x, y, 300, text, 16);
    game_->state()->add(f.get());
    step();
    return f;
  }
  void ctrl(KeySym sym) {
    ASSERT_TRUE(key(XK_Control_L, true));
    ASSERT_TRUE(tap(sym));
    ASSERT_TRUE(key(XK_Control_L, false));
  }
  // Saves to ZINDLE_TEST_TMP when it is set and not empty, otherwise to the system's temporary
  // folder.
  void shot(const std::string& name) {
    const char* tmp = std::getenv("ZINDLE_TEST_TMP");
    const std::string out = tmp && *tmp ? tmp : fs::temp_directory_path().string();
    fs::create_directories(out);
    app_.device().setTarget(nullptr);
    platform::image::PngCodec::save(app_.device().readPixels(), out + "/" + name + ".png");
  }
  // Needs an open browser and an entry scrolled into view. Rows cover just the visible part of the
  // list: with firstShown at 2, entry 5 is clicked on row 3.
  void clickEntry(const std::string& name) {
    FileBrowser& b = *browser();
    for (size_t i = 0; i < b.entries.size(); ++i)
      if (b.entries[i].name == name) {
        const auto& row = *b.rows[i - size_t(b.firstShown)];
        click(int(row.x) + 30, int(row.y) + 10);
        return;
      }
    FAIL() << name << " is not listed";
  }

  testsupport::TempFolder folder{"zindle-kit-e2e-"};
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
  std::optional<std::string> savedRoot;
};

TEST_F(KitEndToEnd, ACopyIsPastedIntoAnotherFieldThroughTheSystemClipboard) {
  auto from = field(100, 100, "copy me");
  auto to = field(100, 200, "");
  click(150, 110);
  ASSERT_TRUE(from->hasFocus);
  // No text is selected by hand first, so the whole text is expected on the clipboard.
  ctrl(XK_c);
  EXPECT_EQ(platform::system::Clipboard::text(), "copy me");
  click(150, 210);
  ASSERT_TRUE(to->hasFocus);
  EXPECT_FALSE(from->hasFocus);
  ctrl(XK_v);
  EXPECT_EQ(to->text, "copy me");
  EXPECT_EQ(from->text, "copy me");
}

TEST_F(KitEndToEnd, AFileIsSavedAndOpenedThroughTheBrowser) {
  std::string heard;
  // Opened as the editors open it: in a folder of theirs, Enter confirms.
  auto saver = runtime::make<FileReference>();
  saver->place = {folder.path(), true};
  // Each listener overwrites heard with its own type, so the last event wins: "complete" at the
  // end means that nothing came after it.
  for (const char* type : {"complete", "cancel", "ioError", "select"})
    saver->addEventListener(type, runtime::makeFunction([&heard, type](runtime::Args) {
      heard = type;
      return Dynamic();
    }));
  ASSERT_TRUE(saver->save(Dynamic("{\n\t\"idle_anim\": \"M Dad Idle\"\n}"), std::string("dad.json")));
  step();
  ASSERT_NE(browser(), nullptr);
  shot("kit_browser_save_window");
  // Deleting the last letter and typing it again gives "dad.json" back, which shows that real key
  // presses reach the name box.
  ASSERT_TRUE(tap(XK_BackSpace));  // "dad.jso"
  ASSERT_TRUE(tap(XK_n));
  ASSERT_TRUE(key(XK_Return, true));
  ASSERT_TRUE(key(XK_Return, false));
  step();
  EXPECT_EQ(heard, "complete");
  EXPECT_EQ(browser(), nullptr);
  std::ifstream written(fs::path(folder.path()) / "dad.json");
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(text.str(), "{\n\t\"idle_anim\": \"M Dad Idle\"\n}");

  auto opener = runtime::make<FileReference>();
  opener->place = {folder.path(), true};
  // heard still holds "complete" from the save, so "select" has to come from a new event.
  opener->addEventListener("select", runtime::makeFunction([&heard](runtime::Args) {
    heard = "select";
    return Dynamic();
  }));
  auto filters = runtime::make<runtime::Array>();
  filters->items.emplace_back(runtime::make<platform::files::FileFilter>("JSON", "json"));
  ASSERT_TRUE(opener->browse(filters));
  step();
  ASSERT_NE(browser(), nullptr);
  // The first click must leave the browser open, since the screenshot and the second click need
  // it; the second click on the same row opens the file.
  clickEntry("dad.json");
  shot("kit_browser_open_window");
  clickEntry("dad.json");
  step();
  EXPECT_EQ(heard, "select");
  EXPECT_EQ(opener->name, "dad.json");
  // The temporary folder may be reached through a symbolic link, so the expected path is resolved
  // first.
  EXPECT_EQ(opener->path, (fs::weakly_canonical(folder.path()) / "dad.json").string());
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
