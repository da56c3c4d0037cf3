// The week editor used as a player would, in a real window on the X display
// with the real pointer and keyboard: songs typed into the week, their
// icons and a colour set on the freeplay tab, the week saved with the
// tab's button through the in-game browser into a mod's week folder; the
// story menu and freeplay then list it with its songs. Both screens are
// kept as screenshots. Needs an X display (xvfb-run -s "-screen 0
// 1920x1080x24"); skipped without one.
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
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/ui/FlxButton.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/files/FileReference.h"
#include "platform/image/PngCodec.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "support/LinkTree.h"
#include "tempra/Paths.h"
#include "tempra/data/WeekData.h"
#include "tempra/states/FreeplayState.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/states/editors/WeekEditorFreeplayState.h"
#include "tempra/states/editors/WeekEditorState.h"
#include "tempra/support/ScreenGame.h"

// Last: it brings the X headers.
#include "EditorWindow.h"

#ifdef ZINDLE_HAVE_XTEST

namespace {

namespace fs = std::filesystem;
using flixel::FlxG;
using flixel::addons::ui::FileBrowser;
using platform::files::FileReference;
using tempra::Paths;
using tempra::states::editors::WeekEditorFreeplayState;
using tempra::states::editors::WeekEditorState;

using editors_test::EditorWindow;

// Joins two things: the screen fixture, which runs the game under a temporary content root, and an
// EditorWindow, which supplies the real pointer and keyboard. The accessors cast the current state
// afresh at each call, so they give nullptr as soon as another screen is up.
class WeekEditorEndToEnd : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    // Kept before anything can skip or fail, because googletest runs TearDown in those cases too
    // and TearDown restores both without asking.
    savedPresenter = FileReference::presenter;
    savedFolder = FileReference::lastFolder;
    ScreenGameTest::SetUp();
    window.SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Gives the window a way to run game frames. The helpers below check focus and text right
    // after a click or key, with no frame of their own in between.
    window.step = [this] { frame(); };
    // The whole built content, so the story menu and freeplay can open too.
    testsupport::linkTree(fs::path(ZINDLE_BUILD_DIR) / "assets", root + "/assets");
    // The save browser is expected to open in this folder later on, so it has to exist beforehand.
    mkdir("content/testmod/weeks");
    FlxG::save = runtime::make<flixel::util::FlxSave>();
    FlxG::save->bind("tempra", runtime::Dynamic("KorvoTeam/Vs.-Zindle"));
    FileReference::presenter = std::make_shared<flixel::addons::ui::FileBrowserPresenter>();
    FileReference::lastFolder = root;
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromType(
        runtime::Registry::findClass("tempra.states.editors.WeekEditorState")));
    // With auto pause on, flixel stops updating when its window loses the focus, which would stall
    // the waits in this test.
    FlxG::autoPause = false;
    frames(3);
    ASSERT_NE(editor(), nullptr);
  }
  void TearDown() override {
    // A browser still open after a failed check is cancelled first, and the frame after it lets
    // the game act on that. `game` is empty when SetUp stopped early.
    if (FileBrowser* b = browser()) b->cancel();
    if (game) frame();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    FileReference::presenter = savedPresenter;
    FileReference::lastFolder = savedFolder;
    // The mod directory and the week lists are static. Left filled, they would carry the saved
    // week into the next test.
    Paths::currentModDirectory.clear();
    tempra::data::WeekData::weeksList.clear();
    tempra::data::WeekData::weeksLoaded->clear();
    ScreenGameTest::TearDown();
    // The step function captures this fixture and runs game frames, so it is dropped once the game
    // is gone and before the window closes.
    window.step = nullptr;
    window.TearDown();
  }

  WeekEditorState* editor() const { return dynamic_cast<WeekEditorState*>(state()); }
  WeekEditorFreeplayState* tab() const { return dynamic_cast<WeekEditorFreeplayState*>(state()); }
  void openFolderRow(const std::string& name) {
    window.openFolderRow([this] { return browser(); }, name);
  }
  // The browser is the sub-state of the current screen, so nullptr means that none is open.
  FileBrowser* browser() const {
    return state() ? dynamic_cast<FileBrowser*>(state()->subState.get()) : nullptr;
  }
  void press(KeySym sym) {
    ASSERT_TRUE(window.key(sym, true));
    ASSERT_TRUE(window.key(sym, false));
  }
  // Clicks into a field past its text and takes all of it away.
  void clearField(flixel::addons::ui::FlxUIInputText& field) {
    // Four pixels inside the right edge, at half height: a field at x 10 with width 100 is clicked
    // at x 106. The caret then lands behind a short text, where backspace can reach every
    // character.
    window.click(int(field.x + field.width - 4), int(field.y + field.height / 2));
    ASSERT_TRUE(field.get_hasFocus());
    // The count is taken once up front because the text shrinks with each key. Compared against
    // the live size, four characters would end the loop after two.
    for (size_t i = 0, n = field.text.size(); i < n; ++i) ASSERT_TRUE(window.tap(XK_BackSpace));
    ASSERT_EQ(field.text, "");
  }
  // Searches the screen's direct members and gives the first button with this caption, or nullptr.
  // Buttons inside a tab box are not found here.
  flixel::ui::FlxButton* button(const std::string& caption) const {
    for (const auto& m : state()->members)
      if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) return b;
    return nullptr;
  }
  // Skips both transitions, then waits at most 20 frames for a state of type T. It reports nothing
  // on a timeout, so callers check the cast themselves.
  template <class T>
  void switchTo() {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    FlxG::switchState(flixel::util::typeLimit::NextState::of<T>());
    for (int i = 0; i < 20 && !dynamic_cast<T*>(state()); ++i) frame();
    frames(2);
  }

  EditorWindow window{"week editor end-to-end"};
  // As members, the snapshots are made before SetUp and destroyed after TearDown, so they span the
  // whole test.
  tempra_test::StaticsSnapshot story_{"tempra.states.StoryMenuState"};
  tempra_test::StaticsSnapshot freeplay_{"tempra.states.FreeplayState"};
  std::shared_ptr<platform::files::FilePresenter> savedPresenter;
  std::string savedFolder;
};

TEST_F(WeekEditorEndToEnd, AWeekSavedThroughTheBrowserIntoAModIsListedByTheSongMenus) {
  WeekEditorState* e = editor();
  clearField(*e->songsInputText);
  // An ASSERT inside a helper returns from that helper alone, so the test has to ask for the
  // failure and stop by itself.
  if (HasFatalFailure()) return;
  window.typeText("alpha song, beta song");
  // The typed text is split at the comma, and each song becomes one upper-case line with its own
  // line break.
  EXPECT_EQ(e->txtTracklist->text, "ALPHA SONG\nBETA SONG\n");
  clearField(*e->displayNameInputText);
  if (HasFatalFailure()) return;
  window.typeText("mod night");
  press(XK_Return);
  EXPECT_FALSE(e->displayNameInputText->get_hasFocus());
  EXPECT_EQ(e->txtWeekTitle->text, "MOD NIGHT");
  frames(30);
  window.shot("week_editor_window");

  window.clickMiddle(*button("Freeplay"));
  // The switch runs through a transition, so the tab appears some frames after the click. The
  // second wait below lets the intro, a sub-state of the tab, finish before anything is typed.
  for (int i = 0; i < 200 && !tab(); ++i) frame();
  ASSERT_NE(tab(), nullptr) << "the Freeplay button opened no tab";
  WeekEditorFreeplayState* t = tab();
  for (int i = 0; i < 200 && t->subState; ++i) frame();
  ASSERT_EQ(t->grpSongs->get_length(), 2);

  // The game's freeplay shows each row's second entry as a portrait.
  clearField(*t->iconInputText);
  if (HasFatalFailure()) return;
  window.typeText("red");
  press(XK_Return);
  window.clickMiddle(*t->bgColorStepperR->button_minus);
  // One press takes 20 from the template's red value: 146 becomes 126.
  EXPECT_EQ(t->bgColorStepperR->value, 126);
  // The Return above took the focus from the icon field. With the field still focused, the arrow
  // would not move the selection.
  press(XK_Down);
  EXPECT_EQ(t->curSelected, 1);
  clearField(*t->iconInputText);
  if (HasFatalFailure()) return;
  window.typeText("green");
  press(XK_Return);
  frames(30);
  window.shot("week_editor_freeplay_window");
  // Only the first row carries 126. The second keeps 146, which shows that the colour change went
  // to the row selected at that time.
  EXPECT_EQ(runtime::json::stringify(runtime::Reflect::field(t->weekFile, runtime::Symbol("songs"))),
            R"([["alpha song","red",[126,113,253],""],["beta song","green",[146,113,253],""]])");

  Paths::currentModDirectory = "testmod";
  window.clickMiddle(*button("Save Week"));
  for (int i = 0; i < 10 && !browser(); ++i) frame();
  ASSERT_NE(browser(), nullptr) << "the save button opened no browser";
  EXPECT_EQ(browser()->nameField->text, "week1.json");
  // The expected path is made canonical as well, so links or dots in the temporary root cannot
  // make equal folders compare unequal.
  EXPECT_EQ(fs::path(browser()->folder), fs::weakly_canonical(fs::path(root) / "content/testmod/weeks"));
  clearField(*browser()->nameField);
  if (HasFatalFailure()) return;
  window.typeText("modweek.json");
  press(XK_Return);
  frame();
  EXPECT_EQ(browser(), nullptr);
  EXPECT_EQ(tab(), t) << "the tab stays on screen";
  // An empty reference shows that the save has ended and was let go.
  EXPECT_EQ(WeekEditorState::_file, nullptr);
  const fs::path written = fs::path(root) / "content/testmod/weeks/modweek.json";
  ASSERT_TRUE(fs::exists(written));

  switchTo<tempra::states::StoryMenuState>();
  auto* story = dynamic_cast<tempra::states::StoryMenuState*>(state());
  ASSERT_NE(story, nullptr);
  // Without this flag, a menu that lacks the week would pass, since the checks inside the loop
  // would simply not run.
  bool listed = false;
  for (const auto& week : story->loadedWeeks)
    if (week->fileName == "modweek") {
      listed = true;
      EXPECT_EQ(week->storyName, std::optional<std::string>("mod night"));
      EXPECT_EQ(runtime::json::stringify(week->songs),
                R"([["alpha song","red",[126,113,253],""],["beta song","green",[146,113,253],""]])");
    }
  EXPECT_TRUE(listed) << "the story menu lists the saved week";

  switchTo<tempra::states::FreeplayState>();
  auto* freeplay = dynamic_cast<tempra::states::FreeplayState*>(state());
  ASSERT_NE(freeplay, nullptr);
  // Freeplay lists one week at a time; the mod's comes after the bundled one.
  for (int i = 0; i < 4 && freeplay->weekText->get_text() != "mod night"; ++i) {
    // Steps at most four times and stops at the week's name, so the test does not depend on how
    // many weeks come before it.
    freeplay->changeWeek(1);
    frames(2);
  }
  std::vector<std::string> names;
  for (const auto& m : freeplay->opsn->members)
    names.push_back(static_cast<flixel::text::FlxText*>(m.get())->get_text());
  // Added to the failure messages, to show which week and rows were really on screen.
  const std::string all = ::testing::PrintToString(names) + " in " + freeplay->weekText->get_text();
  EXPECT_NE(std::find(names.begin(), names.end(), "alpha song"), names.end()) << all;
  EXPECT_NE(std::find(names.begin(), names.end(), "beta song"), names.end()) << all;
  // The week had no composer lines: each row's second line is empty.
  std::vector<std::string> lines;
  for (const auto& m : freeplay->opsc->members)
    lines.push_back(static_cast<flixel::text::FlxText*>(m.get())->get_text());
  // Comparing whole vectors also checks that there are as many second lines as song names.
  EXPECT_EQ(lines, std::vector<std::string>(names.size(), "")) << all;
  window.shot("week_editor_freeplay_menu_window");
}

}  // namespace

#endif  // ZINDLE_HAVE_XTEST
