// What the two dialogue editors write is what the game reads: the bundled
// portrait and a mod's dialogue come back unchanged, and a portrait and a
// dialogue saved through the in-game browser into a mod play in the game's
// dialogue box.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/addons/ui/FileBrowser.h"
#include "flixel/addons/ui/FileBrowserPresenter.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "platform/files/FileReference.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueCharacter.h"
#include "tempra/states/editors/DialogueCharacterEditorState.h"
#include "tempra/states/editors/DialogueEditorState.h"
#include "tempra/states/editors/DialogueEditorsContent.h"

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileBrowser;
using runtime::Dynamic;
using tempra::Paths;
using tempra::objects::DialogueBoxMarlo;
using tempra::states::editors::DialogueCharacterEditorState;
using tempra::states::editors::DialogueEditorState;

// Adds two ways to save on top of the shared screen fixture: loadAndSave answers the scripted
// dialog, and saveInBrowser works the in-game browser once a test has installed its presenter.
class DialogueEditorsRoundTripTest : public game_test::DialogueEditorsContent {
 protected:
  // Gives null when the current screen is of another type, so each test asserts the result before
  // using it.
  template <class Editor>
  Editor* editor() const {
    return dynamic_cast<Editor*>(state());
  }
  // Parsing and printing again removes differences of layout only: {"a": 1} and the same object
  // spread over tabbed lines both become {"a":1}, while a changed value still shows.
  std::string canonical(const std::string& text) const {
    return runtime::json::stringify(runtime::json::parse(text));
  }
  // Opens `name` in the scripted dialog and saves it again; the text saved.
  template <class Editor>
  std::string loadAndSave(Editor* e, const std::string& from, void (Editor::*load)(),
                          void (Editor::*save)()) {
    (e->*load)();
    // The dialog takes folder and name apart, so the full path is split here. The frame that
    // follows lets the load finish before the save asks for a dialog of its own.
    dialogs->choose(fs::path(from).parent_path().string(), fs::path(from).filename().string());
    frame();
    (e->*save)();
    // The copy goes to another folder under another name, so the file loaded stays as it was and
    // can be compared afterwards.
    dialogs->choose(root + "/picked", "again.json");
    frame();
    return readAll(root + "/picked/again.json");
  }
  // The browser is a substate of the editor, not a screen of its own. Null means that no browser
  // is open.
  FileBrowser* browser() const {
    return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr;
  }
  // Saves through the in-game browser into `folder` under the name given.
  void saveInBrowser(const std::function<void()>& save, const std::string& folder, const std::string& name) {
    // Starts the save, waits up to ten frames for the browser, then fills in folder and name
    // directly instead of typing them. A failed assertion here leaves only this helper, so callers
    // check HasFatalFailure before they go on.
    save();
    for (int i = 0; i < 10 && !browser(); ++i) frame();
    ASSERT_NE(browser(), nullptr);
    ASSERT_TRUE(browser()->saving);
    browser()->openFolder(root + "/" + folder);
    browser()->nameField->set_text(name);
    browser()->ok();
    frame();
    ASSERT_EQ(browser(), nullptr);
    ASSERT_TRUE(fs::exists(root + "/" + folder + "/" + name)) << folder << "/" << name;
  }
};

// A visit to either editor leaves nothing behind once the hub is back.
TEST_F(DialogueEditorsRoundTripTest, LeavingAnEditorLetsItGo) {
  for (const char* name :
       {"tempra.states.editors.DialogueEditorState", "tempra.states.editors.DialogueCharacterEditorState"}) {
    SCOPED_TRACE(name);
    open(name);
    // Held weakly, since a strong reference in the test would itself keep the editor alive and
    // make the last check fail.
    runtime::WeakRef<flixel::FlxState> shown(state());
    ASSERT_EQ(state()->getClass()->name(), name);
    frames(5);
    tap(27);
    // Ends as soon as another screen is current, or after 200 frames. The lock is a temporary that
    // is gone after each comparison, so the wait does not hold the editor either.
    for (int i = 0; i < 200 && shown.lock().get() == state(); ++i) frame();
    frames(3);
    EXPECT_FALSE(shown.lock()) << "the editor is still held";
    // Each editor gets a game of its own, so the second pass starts from a fresh one.
    endGame();
  }
}

TEST_F(DialogueEditorsRoundTripTest, TheBundledPortraitAndAModsDialogueComeBackUnchanged) {
  open("tempra.states.editors.DialogueCharacterEditorState");
  auto* portraits = editor<DialogueCharacterEditorState>();
  ASSERT_NE(portraits, nullptr);
  const std::string bundled = root + "/assets/shared/images/dialogue/bf.json";
  EXPECT_EQ(canonical(loadAndSave(portraits, bundled, &DialogueCharacterEditorState::loadCharacter,
                                  &DialogueCharacterEditorState::saveCharacter)),
            canonical(readAll(bundled)));

  endGame();
  // The text is raw, so the file holds a backslash, a second backslash and an n: in JSON that is a
  // backslash followed by n, not a line break. The zero speed, the empty sound and the music name
  // are there because a writer that skips empty values or falls back to defaults would lose them.
  const std::string talk =
      R"({"dialogue": [{"portrait": "bf", "expression": "happy", "text": "Hi!", "boxState": "angry", "speed": 0.03,)"
      R"( "sound": "pixelText"}, {"portrait": "bf", "expression": "talk", "text": "Bye\\n", "boxState": "normal",)"
      R"( "speed": 0, "sound": ""}], "music": "tea-time"})";
  write("content/testmod/data/talk.json", talk);
  open("tempra.states.editors.DialogueEditorState");
  auto* lines = editor<DialogueEditorState>();
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(canonical(loadAndSave(lines, root + "/content/testmod/data/talk.json",
                                  &DialogueEditorState::loadDialogue, &DialogueEditorState::saveDialogue)),
            canonical(talk));
}

TEST_F(DialogueEditorsRoundTripTest, FilesSavedThroughTheBrowserIntoAModPlayInTheDialogueBox) {
  // Replaces the scripted dialog for this test, so that saving opens the real in-game browser.
  platform::files::FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
  platform::files::FileReference::lastFolder = root;
  mkdir("content/testmod/images/dialogue");
  mkdir("content/testmod/data");

  open("tempra.states.editors.DialogueCharacterEditorState");
  auto* portraits = editor<DialogueCharacterEditorState>();
  ASSERT_NE(portraits, nullptr);
  portraits->leftCheckbox->click();
  // Two steps bring the horizontal offset to 20 and the vertical one is left alone, which is the
  // [20,0] expected of the portrait at the end.
  portraits->xStepper->step(1);
  portraits->xStepper->step(1);
  saveInBrowser([&] { portraits->saveCharacter(); }, "content/testmod/images/dialogue", "mine.json");
  if (HasFatalFailure()) return;

  endGame();
  platform::files::FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
  open("tempra.states.editors.DialogueEditorState");
  auto* lines = editor<DialogueEditorState>();
  ASSERT_NE(lines, nullptr);
  // The portrait was saved under testmod only, so that mod is made current before the portrait's
  // name is entered.
  Paths::currentModDirectory = "testmod";
  lines->characterInputText->set_text(std::string("mine"));
  // Sends the change event by hand after setting the text, in place of the event that typing would
  // cause, so the editor takes the new name into its line.
  lines->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(lines->characterInputText),
                  Dynamic(), nullptr);
  lines->lineInputText->set_text(std::string("hello there"));
  lines->getEvent(flixel::addons::ui::FlxUIInputText::CHANGE_EVENT, Dynamic(lines->lineInputText), Dynamic(),
                  nullptr);
  lines->angryCheckbox->click();
  saveInBrowser([&] { lines->saveDialogue(); }, "content/testmod/data", "talk.json");
  if (HasFatalFailure()) return;

  auto box =
      runtime::make<DialogueBoxMarlo>(DialogueBoxMarlo::parseDialogue("content/testmod/data/talk.json"));
  state()->add(box.get());
  // Gives the box time to bring up its portrait and start the line before its state is read.
  frames(40);
  ASSERT_EQ(box->arrayCharacters.size(), 1u);
  tempra::objects::DialogueCharacter& shown = *box->arrayCharacters[0];
  EXPECT_EQ(shown.curCharacter, "mine");
  EXPECT_EQ(runtime::Reflect::field(shown.jsonFile, runtime::Symbol("dialogue_pos")).toString(), "left");
  EXPECT_EQ(runtime::Reflect::field(shown.jsonFile, runtime::Symbol("position")).toString(), "[20,0]");
  EXPECT_EQ(box->textToType, "hello there");
  EXPECT_EQ(box->lastBoxType, "angry");
  ASSERT_TRUE(shown.animation->get_curAnim());
  // A search that may only match at position 0 is a test for a prefix: any animation whose name
  // starts with "talk" passes, and a missing name counts as empty and fails.
  EXPECT_EQ(shown.animation->get_curAnim()->name.value_or("").rfind("talk", 0), 0u);
  EXPECT_TRUE(box->box->flipX) << "the bubble points to the left portrait";
  state()->remove(box.get());
}

}  // namespace
