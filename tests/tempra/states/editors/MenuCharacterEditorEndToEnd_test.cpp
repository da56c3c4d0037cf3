// The menu character editor used as a player would, in a real window on the
// X display with the real pointer and keyboard: a character moved with the
// arrow keys, mirrored and scaled with the pointer, saved with the editor's
// button through the in-game browser into a mod's menu character folder
// (reached by clicking through the folders, the name typed), is then what
// the story menu's sprite shows for that name. The browser over the editor
// is kept as a screenshot. Needs an X display (xvfb-run -s
// "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/ui/FlxButton.h"
#include "platform/files/FileReference.h"
#include "platform/image/PngCodec.h"
#include "tempra/Paths.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/states/editors/EditorFiles.h"
#include "tempra/states/editors/MenuCharacterEditorContent.h"
#include "tempra/states/editors/MenuCharacterEditorState.h"

// Last: it brings the X headers.
#include "EditorWindow.h"

#ifdef ZINDLE_HAVE_XTEST

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileBrowser;
using platform::files::FileReference;
using tempra::Paths;
using tempra::objects::MenuCharacter;
using tempra::states::editors::MenuCharacterEditorState;

using editors_test::EditorWindow;

class MenuCharacterEditorEndToEnd : public game_test::MenuCharacterEditorContent {
 protected:
  void SetUp() override {
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    ScreenGameTest::SetUp();
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window.step = [this] { frame(); };
    addEditorContent();
    mkdir("content/testmod/images/menucharacters");
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    // The last folder the player used in this run: the game's own.
    FileReference::lastFolder = root;
    notices_ = flixel::system::debug::log::LogStyle::NOTICE()->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { notices.push_back(data.toString()); });
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::of<MenuCharacterEditorState>());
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
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    Paths::currentModDirectory.clear();
    ScreenGameTest::TearDown();
    window.step = nullptr;
    window.TearDown();
  }

  MenuCharacterEditorState* editor() const { return dynamic_cast<MenuCharacterEditorState*>(state()); }
  void openFolderRow(const std::string& name) {
    window.openFolderRow([this] { return browser(); }, name);
  }
  FileBrowser* browser() const {
    return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr;
  }

  // A key held for one frame and let go in the next, as the editor's
  // per-frame key checks need it.
  void press(KeySym sym) {
    ASSERT_TRUE(window.key(sym, true));
    ASSERT_TRUE(window.key(sym, false));
  }
  // The editor's push button with this caption.
  flixel::ui::FlxButton* button(const std::string& caption) const {
    for (const auto& m : editor()->members)
      if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) return b;
    return nullptr;
  }
  static std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  EditorWindow window{"menu character editor end-to-end"};
  std::vector<std::string> notices;
  runtime::Ref<runtime::Function> notices_;
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
};

TEST_F(MenuCharacterEditorEndToEnd, ACharacterSavedThroughTheBrowserIntoAModShowsInTheStoryMenu) {
  MenuCharacterEditorState* e = editor();
  press(XK_Left);
  press(XK_Left);
  press(XK_Up);
  window.clickMiddle(*e->flipXCheckbox->box);
  window.clickMiddle(*e->scaleStepper->button_plus);
  ASSERT_EQ(e->txtOffsets->text, "[2,1]");
  ASSERT_TRUE(e->flipXCheckbox->checked);
  ASSERT_DOUBLE_EQ(e->scaleStepper->value, 1.05);

  Paths::currentModDirectory = "testmod";
  flixel::ui::FlxButton* save = button("Save Character");
  ASSERT_NE(save, nullptr);
  window.clickMiddle(*save);
  for (int i = 0; i < 10 && !browser(); ++i) frame();
  ASSERT_NE(browser(), nullptr) << "the save button opened no browser";
  EXPECT_TRUE(browser()->saving);
  EXPECT_EQ(browser()->nameField->text, "dad.json");
  const fs::path target = fs::weakly_canonical(fs::path(root) / "content/testmod/images/menucharacters");
  EXPECT_EQ(fs::path(browser()->folder), target);

  flixel::addons::ui::FlxUIInputText& name = *browser()->nameField;
  // At the far end of the field, past its text: the caret goes to the end.
  window.click(int(name.x + name.width - 8), int(name.y + name.height / 2));
  ASSERT_TRUE(name.get_hasFocus());
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(window.tap(XK_BackSpace));
  EXPECT_EQ(name.text, "");
  window.typeText("mine.json");
  EXPECT_EQ(name.text, "mine.json");
  frame();
  window.shot("menu_character_editor_browser_window");

  ASSERT_TRUE(window.key(XK_Return, true));
  ASSERT_TRUE(window.key(XK_Return, false));
  frame();
  EXPECT_EQ(browser(), nullptr);
  EXPECT_EQ(editor(), e) << "the editor stays on screen";
  EXPECT_EQ(e->_file, nullptr);
  EXPECT_EQ(notices, std::vector<std::string>{"Successfully saved file."});

  const std::string written = readAll(target / "mine.json");
  EXPECT_EQ(written,
            "{\n\t\"image\": \"Menu_Dad\",\n\t\"scale\": 1.05,\n\t\"position\": [\n\t\t2,\n\t\t1\n\t],\n"
            "\t\"idle_anim\": \"M Dad Idle\",\n\t\"confirm_anim\": \"M Dad Idle\",\n\t\"flipX\": true\n}");
  EXPECT_EQ(written, tempra::states::editors::EditorFiles::print(e->characterFile));

  Paths::currentModDirectory = "testmod";
  auto sprite = runtime::make<MenuCharacter>(0, std::string("bf"));
  sprite->changeCharacter(std::string("mine"));
  EXPECT_EQ(sprite->character, std::optional<std::string>("mine"));
  EXPECT_TRUE(sprite->visible);
  ASSERT_TRUE(sprite->frame && sprite->frame->name);
  EXPECT_EQ(sprite->frame->name->rfind("M Dad Idle", 0), 0u) << *sprite->frame->name;
  EXPECT_TRUE(sprite->flipX);
  EXPECT_DOUBLE_EQ(sprite->scale->x, 1.05);
  EXPECT_EQ(sprite->offset->x, 2);
  EXPECT_EQ(sprite->offset->y, 1);
  EXPECT_FALSE(sprite->hasConfirmAnimation) << "its confirm is its idle";
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
