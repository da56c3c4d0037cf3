#pragma once
// The window, pointer and keyboard of a desktop game, driving the game a
// screen fixture starts instead of a probe game of its own: each input the
// window hears is followed by `step`, one frame of that game. Include it
// last: it brings the X headers.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "support/DesktopGame.h"

#ifdef ZINDLE_HAVE_XTEST

namespace editors_test {

class EditorWindow : public testsupport::DesktopGame {
 public:
  explicit EditorWindow(const std::string& title) : DesktopGame(title) {}
  void TestBody() override {}
  void SetUp() override {
    DesktopGame::SetUp();
    game_.reset();
  }
  void TearDown() override { DesktopGame::TearDown(); }
  using DesktopGame::app_;
  using DesktopGame::click;
  using DesktopGame::key;
  using DesktopGame::tap;

  std::function<void()> step;

  void clickMiddle(const flixel::FlxObject& o) { click(int(o.x + o.width / 2), int(o.y + o.height / 2)); }
  void typeText(const std::string& text) {
    for (char c : text) ASSERT_TRUE(tap(KeySym(c))) << c;  // the Latin-1 key symbols are the characters
  }
  // Clicks the row of the open browser listing the folder `name`, which
  // opens it.
  void openFolderRow(const std::function<flixel::addons::ui::FileBrowser*()>& browser,
                     const std::string& name) {
    using flixel::addons::ui::FileBrowser;
    FileBrowser& b = *browser();
    const std::string before = b.folder;
    for (size_t i = 0; i < b.entries.size(); ++i) {
      if (b.entries[i].name != name || b.entries[i].kind != FileBrowser::Entry::Kind::Folder) continue;
      ASSERT_GE(i, size_t(b.firstShown));
      ASSERT_LT(i, size_t(b.firstShown) + b.rows.size()) << name << " is listed below the rows shown";
      clickMiddle(*b.rows[i - size_t(b.firstShown)]);
      ASSERT_EQ(std::filesystem::path(browser()->folder), std::filesystem::path(before) / name);
      return;
    }
    FAIL() << name << " is not listed in " << before;
  }
  // The window's frame as a PNG in the test folder.
  void shot(const std::string& name) {
    const char* tmp = std::getenv("ZINDLE_TEST_TMP");
    const std::string out = tmp && *tmp ? tmp : std::filesystem::temp_directory_path().string();
    std::filesystem::create_directories(out);
    app_.device().setTarget(nullptr);
    platform::image::PngCodec::save(app_.device().readPixels(), out + "/" + name + ".png");
  }

 protected:
  void afterInput() override {
    if (step) step();
  }
};

}  // namespace editors_test

#endif  // ZINDLE_HAVE_XTEST
