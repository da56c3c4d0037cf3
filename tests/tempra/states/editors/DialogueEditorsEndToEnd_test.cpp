// The two dialogue editors used as a player would, in a real window on the
// X display with the real pointer and keyboard: a portrait put on the left
// and shifted with the pointer is saved with the editor's button through
// the in-game browser into a mod's portrait folder; a line naming it,
// typed and made angry, is saved the same way into the mod's data folder;
// the game's dialogue box then plays that line with that portrait. Needs an
// X display (xvfb-run -s "-screen 0 1920x1080x24"); skipped without one.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/files/FileReference.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/states/editors/DialogueCharacterEditorState.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/states/editors/DialogueEditorsContent.h"

// Last: it brings the X headers.
#include "EditorWindow.h"

#ifdef ZINDLE_HAVE_XTEST

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileBrowser;
using platform::files::FileReference;
using tempra::Paths;
using tempra::states::editors::DialogueCharacterEditorState;
using tempra::states::editors::DialogueEditorState;

using editors_test::EditorWindow;

class DialogueEditorsEndToEnd : public game_test::DialogueEditorsContent {
 protected:
  void SetUp() override {
    DialogueEditorsContent::SetUp();
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    window.step = [this] { frame(); };
    mkdir("content/testmod/images/dialogue");
    mkdir("content/testmod/data");
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = root;
    open("tempra.states.editors.DialogueCharacterEditorState");
    // Other programs' windows on the display may take the focus; the steps
    // must go on regardless.
    FlxG::autoPause = false;
    frames(3);
    ASSERT_NE(dynamic_cast<DialogueCharacterEditorState*>(state()), nullptr);
  }
  void TearDown() override {
    if (FileBrowser* b = browser()) b->cancel();
    if (game) frame();
    DialogueEditorsContent::TearDown();
    window.step = nullptr;
    window.TearDown();
  }
  FileBrowser* browser() const {
    return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr;
  }
  // The button with this caption among the members of a tab group.
  static flixel::ui::FlxButton* button(flixel::addons::ui::FlxUI* group, const std::string& caption) {
    for (const auto& m : group->group->members)
      if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) return b;
    return nullptr;
  }
  // Clears a text field with the pointer and the keyboard and types `text`.
  void retype(flixel::addons::ui::FlxUIInputText& field, const std::string& text) {
    window.click(int(field.x + field.width - 4), int(field.y + field.height / 2));
    ASSERT_TRUE(field.get_hasFocus());
    for (size_t i = field.text.size(); i > 0; --i) ASSERT_TRUE(window.tap(XK_BackSpace));
    window.typeText(text);
    ASSERT_EQ(field.text, text);
  }
  // In the open save browser, which must have opened in `startsIn` (under
  // the session's root): the name typed, Enter.
  void saveThroughBrowser(const std::string& startsIn, const std::string& name) {
    for (int i = 0; i < 10 && !browser(); ++i) frame();
    ASSERT_NE(browser(), nullptr) << "the save button opened no browser";
    ASSERT_TRUE(browser()->saving);
    ASSERT_EQ(fs::path(browser()->folder), fs::weakly_canonical(fs::path(root) / startsIn));
    retype(*browser()->nameField, name);
    ASSERT_TRUE(window.key(XK_Return, true));
    ASSERT_TRUE(window.key(XK_Return, false));
    frame();
    ASSERT_EQ(browser(), nullptr);
  }

  EditorWindow window{"dialogue editors end-to-end"};
};

TEST_F(DialogueEditorsEndToEnd, APortraitAndALineSavedThroughTheBrowserPlayInTheDialogueBox) {
  auto* portraits = dynamic_cast<DialogueCharacterEditorState*>(state());
  window.clickMiddle(*portraits->leftCheckbox->box);
  ASSERT_TRUE(portraits->leftCheckbox->checked);
  window.clickMiddle(*portraits->xStepper->button_plus);
  window.clickMiddle(*portraits->xStepper->button_plus);
  ASSERT_EQ(portraits->xStepper->value, 20);
  Paths::currentModDirectory = "testmod";
  flixel::ui::FlxButton* save = button(portraits->UI_mainbox->getTabGroup("Character"), "Save Character");
  ASSERT_NE(save, nullptr);
  window.clickMiddle(*save);
  saveThroughBrowser("content/testmod/images/dialogue", "mine.json");
  if (HasFatalFailure()) return;
  ASSERT_TRUE(fs::exists(root + "/content/testmod/images/dialogue/mine.json"));

  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
  FlxG::switchState(flixel::util::typeLimit::NextState::of<DialogueEditorState>());
  for (int i = 0; i < 200 && !dynamic_cast<DialogueEditorState*>(state()); ++i) frame();
  auto* lines = dynamic_cast<DialogueEditorState*>(state());
  ASSERT_NE(lines, nullptr);
  frames(3);
  retype(*lines->characterInputText, "mine");
  ASSERT_TRUE(window.tap(XK_Return));
  retype(*lines->lineInputText, "hello there");
  window.clickMiddle(*lines->angryCheckbox->box);
  ASSERT_TRUE(lines->angryCheckbox->checked);
  save = button(lines->UI_box->getTabGroup("Dialogue Line"), "Save Dialogue");
  ASSERT_NE(save, nullptr);
  window.clickMiddle(*save);
  // No song played yet: the browser opens in the mod's songs.
  saveThroughBrowser("content/testmod/songs", "talk.json");
  if (HasFatalFailure()) return;

  auto box = runtime::make<tempra::objects::DialogueBoxMarlo>(
      tempra::objects::DialogueBoxMarlo::parseDialogue("content/testmod/songs/talk.json"));
  state()->add(box.get());
  frames(40);
  ASSERT_EQ(box->arrayCharacters.size(), 1u);
  tempra::objects::DialogueCharacter& shown = *box->arrayCharacters[0];
  EXPECT_EQ(shown.curCharacter, "mine");
  EXPECT_EQ(runtime::Reflect::field(shown.jsonFile, runtime::Symbol("dialogue_pos")).toString(), "left");
  EXPECT_EQ(runtime::Reflect::field(shown.jsonFile, runtime::Symbol("position")).toString(), "[20,0]");
  EXPECT_EQ(box->textToType, "hello there");
  EXPECT_EQ(box->lastBoxType, "angry");
  EXPECT_TRUE(box->box->flipX);
  state()->remove(box.get());
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
