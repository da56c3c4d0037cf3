// The character editor used as a player would, in a real window on the X
// display with the real pointer and keyboard: "dad"'s idle offset moved
// with the arrow keys, the character saved with the editor's button
// through the in-game browser into a mod's character folder (reached by
// clicking through the folders, the name typed), is then listed by the
// editor and sings as the game's own character with the saved offsets.
// Needs an X display (xvfb-run -s "-screen 0 1920x1080x24"); skipped
// without one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/ui/FlxButton.h"
#include "platform/files/FileReference.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/objects/Character.h"
#include "tempra/states/editors/CharacterEditorContent.h"
#include "tempra/states/editors/CharacterEditorState.h"

// Last: it brings the X headers.
#include "EditorWindow.h"

#ifdef ZINDLE_HAVE_XTEST

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileBrowser;
using platform::files::FileReference;
using tempra::Paths;
using tempra::objects::Character;
using tempra::states::editors::CharacterEditorState;

using editors_test::EditorWindow;

class CharacterEditorEndToEnd : public game_test::CharacterEditorContent {
 protected:
  void SetUp() override {
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    ScreenGameTest::SetUp();
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window.step = [this] { frame(); };
    addEditorContent();
    mkdir("content/testmod/characters");
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = root;
    notices_ = flixel::system::debug::log::LogStyle::NOTICE()->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { notices.push_back(data.toString()); });
    open("dad", true);
    // Other programs' windows on the display may take the focus; the steps
    // must go on regardless.
    FlxG::autoPause = false;
    frames(3);
    ASSERT_NE(editor(), nullptr);
  }
  void TearDown() override {
    if (FileBrowser* b = browser()) b->cancel();
    if (game) frame();
    if (notices_) flixel::system::debug::log::LogStyle::NOTICE()->onLog.remove(notices_);
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    CharacterEditorContent::TearDown();
    window.step = nullptr;
    window.TearDown();
  }
  FileBrowser* browser() const {
    return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr;
  }
  void press(KeySym sym) {
    ASSERT_TRUE(window.key(sym, true));
    ASSERT_TRUE(window.key(sym, false));
  }

  EditorWindow window{"character editor end-to-end"};
  std::vector<std::string> notices;
  runtime::Ref<runtime::Function> notices_;
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
};

TEST_F(CharacterEditorEndToEnd, ACharacterSavedThroughTheBrowserIntoAModIsListedAndSings) {
  CharacterEditorState* e = editor();
  press(XK_Left);
  press(XK_Left);
  press(XK_Up);
  ASSERT_EQ(e->char_->animOffsets->get(runtime::Dynamic("idle")).toString(), "[2,1]");

  // The editor hub loaded the mod: the browser opens where its characters
  // are read.
  Paths::currentModDirectory = "testmod";
  flixel::ui::FlxButton* save = button("Save Character");
  ASSERT_NE(save, nullptr);
  window.clickMiddle(*save);
  for (int i = 0; i < 10 && !browser(); ++i) frame();
  ASSERT_NE(browser(), nullptr) << "the save button opened no browser";
  EXPECT_TRUE(browser()->saving);
  EXPECT_EQ(browser()->nameField->text, "dad.json");

  EXPECT_EQ(fs::path(browser()->folder), fs::weakly_canonical(fs::path(root) / "content/testmod/characters"));
  flixel::addons::ui::FlxUIInputText& name = *browser()->nameField;
  window.click(int(name.x + name.width - 8), int(name.y + name.height / 2));
  ASSERT_TRUE(name.get_hasFocus());
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(window.tap(XK_BackSpace));
  EXPECT_EQ(name.text, "");
  window.typeText("mine.json");
  frame();
  window.shot("character_editor_browser_window");
  ASSERT_TRUE(window.key(XK_Return, true));
  ASSERT_TRUE(window.key(XK_Return, false));
  frame();
  EXPECT_EQ(browser(), nullptr);
  EXPECT_EQ(editor(), e) << "the editor stays on screen";
  EXPECT_EQ(e->_file, nullptr);
  EXPECT_EQ(notices, std::vector<std::string>{"Successfully saved file."});
  ASSERT_TRUE(fs::exists(fs::path(root) / "content/testmod/characters/mine.json"));

  Paths::currentModDirectory = "testmod";
  e->reloadCharacterDropDown();
  const auto& list = e->characterList;
  EXPECT_NE(std::find(list.begin(), list.end(), "mine"), list.end());

  // The game's own character from the saved file, as a song makes it.
  auto singer = runtime::make<Character>(100, 100, std::string("mine"), false);
  EXPECT_EQ(singer->curCharacter, "mine");
  EXPECT_EQ(singer->animOffsets->get(runtime::Dynamic("idle")).toString(), "[2,1]");
  singer->playAnim("singLEFT", true);
  ASSERT_NE(singer->animation->get_curAnim(), nullptr);
  EXPECT_EQ(singer->animation->get_curAnim()->name, std::optional<std::string>("singLEFT"));
  EXPECT_GT(singer->animation->get_curAnim()->get_numFrames(), 0);
  singer->dance();
  EXPECT_EQ(singer->offset->x, 2);
  EXPECT_EQ(singer->offset->y, 1);
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
