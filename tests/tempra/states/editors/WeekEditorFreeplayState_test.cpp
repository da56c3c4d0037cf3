/*
 * Runs the week editor's freeplay tab inside a game without a real window and checks what it shows
 * against what it writes. A test opens the tab on a week given as JSON, or on the template when
 * none is given, then acts through key taps, direct calls of the button handlers and a scripted
 * file dialog. Results are read back from the week object, the steppers, the rows and the
 * background colour, which have to agree after each change. The editor's static week, file name
 * and file reference are shared between screens, so the fixture sets or clears them around each
 * test.
 */
#include "tempra/states/editors/WeekEditorFreeplayState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/addons/ui/FlxUICheckBox.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUINumericStepper.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/ui/FlxButton.h"
#include "platform/files/ScriptedPresenter.h"
#include "platform/system/Clipboard.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/Paths.h"
#include "tempra/backend/Init.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/editors/MasterEditorMenu.h"
#include "tempra/states/editors/WeekEditorContent.h"
#include "tempra/states/editors/WeekEditorState.h"

namespace {

using flixel::FlxG;
using flixel::addons::ui::FlxUIInputText;
using platform::system::Clipboard;
using runtime::Dynamic;
using tempra::Paths;
using tempra::objects::Alphabet;
using tempra::objects::HealthIcon;
using tempra::states::editors::WeekEditorFreeplayState;
using tempra::states::editors::WeekEditorState;

constexpr int kUp = 38, kDown = 40, kEnter = 13, kEscape = 27;

// Comparing as JSON text checks names, colours, spaces and missing keys in one go.
std::string compact(const Dynamic& value) { return runtime::json::stringify(value); }

class WeekEditorFreeplayTest : public game_test::WeekEditorContent {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    mkdir("picked");
    // A recognisable name, so a test can tell whether a change of screen left the file name alone
    // or a load replaced it.
    WeekEditorState::weekFileName = "kept";
    WeekEditorState::loadedWeek = Dynamic();
  }
  void TearDown() override {
    // Open dialogs are cancelled while the game still exists, and one frame follows so that it can
    // react before the static references are cleared.
    dialogs->cancelAll();
    if (game) frame();
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();
    WeekEditorState::loadedWeek = Dynamic();
    WeekEditorState::_file = nullptr;
    ScreenGameTest::TearDown();
  }
  // A null week makes the tab show the template with its three songs. The maker captures the week
  // by value because it is called after this statement has set it up, and the copy still refers to
  // the same object.
  void open(const Dynamic& week = Dynamic()) {
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    start(flixel::FlxGame::InitialState::fromMaker(
        [week] { return runtime::Ref<flixel::FlxState>(runtime::make<WeekEditorFreeplayState>(week)); }));
    frame();
    ASSERT_NE(tab(), nullptr);
  }
  WeekEditorFreeplayState* tab() const { return dynamic_cast<WeekEditorFreeplayState*>(state()); }
  // `at` throws for an index past the last row, and the cast gives nullptr for a member that is no
  // Alphabet.
  Alphabet* row(int i) const { return dynamic_cast<Alphabet*>(tab()->grpSongs->members.at(size_t(i)).get()); }
  Dynamic songs() const { return runtime::Reflect::field(tab()->weekFile, runtime::Symbol("songs")); }
  std::vector<double> steppers() const {
    return {tab()->bgColorStepperR->value, tab()->bgColorStepperG->value, tab()->bgColorStepperB->value};
  }
  // Looks through the screen's own members first, then through the groups of the tab box, where
  // panel buttons such as Copy Color sit. Returns nullptr when no caption matches.
  flixel::ui::FlxButton* button(const std::string& caption) const {
    for (const auto& m : tab()->members)
      if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) return b;
    for (const auto& g : tab()->UI_box->groups)
      for (const auto& m : g->get_members())
        if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get()); b && b->get_text() == caption) return b;
    return nullptr;
  }
  // Counts the sounds now playing that share the asset's data and have exactly this volume. The
  // same sound at another volume is left out, and a sound that cannot be loaded counts as 0.
  int playing(const std::string& sound, double volume) const {
    runtime::Ref<flixel::sound::SoundAsset> asset = Paths::sound(sound);
    int count = 0;
    for (const auto& member : FlxG::sound->list->members) {
      auto* played = dynamic_cast<flixel::sound::FlxSound*>(member.get());
      if (played && played->get_playing() && asset && played->data() == asset->data &&
          played->get_volume() == volume)
        ++count;
    }
    return count;
  }
  // Setting the text does not stand in for typing here, so the change callback is called by hand
  // with the input action, as one edit for the whole text.
  void type(FlxUIInputText* field, const std::string& text) {
    field->set_text(text);
    field->onChange(FlxUIInputText::INPUT_ACTION);
  }

  testsupport::ScriptedDialogs dialogs;
};

TEST_F(WeekEditorFreeplayTest, RowsAreMadeAtTheirPlacesWithTheirIconsBeforeTheyMove) {
  // Opened first so that a running game is there for the second tab, which is created by hand and
  // gets no update.
  open();
  // Built but never updated.
  auto fresh = runtime::make<WeekEditorFreeplayState>(Dynamic());
  fresh->create();
  ASSERT_EQ(fresh->grpSongs->get_length(), 3);
  ASSERT_EQ(fresh->iconArray.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    auto* text = dynamic_cast<Alphabet*>(fresh->grpSongs->members[size_t(i)].get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->x, 0) << i;
    // Rows start 70 apart from 30 down: 30, 100 and 170. An update would begin moving them towards
    // their menu places.
    EXPECT_EQ(text->y, 70 * i + 30) << i;
    EXPECT_TRUE(text->isMenuItem);
    EXPECT_EQ(fresh->iconArray[size_t(i)]->get_sprTracker(), text);
    EXPECT_EQ(fresh->iconArray[size_t(i)]->getCharacter(), "dad");
  }
  // No game owns this state, so the test has to destroy it itself.
  fresh->destroy();
}

TEST_F(WeekEditorFreeplayTest, TheTemplateWeekOpensOnItsFirstSong) {
  open();
  WeekEditorFreeplayState* t = tab();
  EXPECT_EQ(t->curSelected, 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_DOUBLE_EQ(row(i)->alpha, i == 0 ? 1 : 0.6) << i;
    EXPECT_DOUBLE_EQ(t->iconArray[size_t(i)]->alpha, i == 0 ? 1 : 0.6) << i;
    EXPECT_EQ(row(i)->targetY, i);
  }
  EXPECT_EQ(steppers(), (std::vector<double>{146, 113, 253}));
  // The steppers' values in hex behind a full alpha: 146 is 92, 113 is 71 and 253 is FD.
  EXPECT_EQ(t->bg->color, 0xFF9271FDu);
  EXPECT_EQ(t->bg->graphic, Paths::image("menuDesat"));
  EXPECT_EQ(t->iconInputText->text, "dad");
  EXPECT_FALSE(t->hideFreeplayCheckbox->checked);
  Clipboard::setText("");
  button("Copy Color")->onUpHandler();
  EXPECT_EQ(Clipboard::text(), "146,113,253");
  EXPECT_EQ(playing("scrollMenu", 0.4), 1);

  EXPECT_EQ(t->UI_box->x, 930);
  EXPECT_EQ(t->UI_box->y, 460);
  EXPECT_EQ(t->UI_box->get_selected_tab_id(), "Freeplay");
  bool bar = false;
  // The bar has no field of its own, so it is recognised by its top at 670 and its height of 50.
  // The flag makes the test fail when no member fits.
  for (const auto& m : t->members)
    if (auto* s = dynamic_cast<flixel::FlxSprite*>(m.get()); s && s->y == 670 && s->get_height() == 50) {
      bar = true;
      EXPECT_DOUBLE_EQ(s->alpha, 0.6);
      EXPECT_EQ(s->get_width(), FlxG::width);
    }
  EXPECT_TRUE(bar);
  const char* captions[] = {"Load Week", "Story Mode", "Save Week"};
  const double shifts[] = {-120, 0, 120};
  for (int i = 0; i < 3; ++i) {
    flixel::ui::FlxButton* b = button(captions[i]);
    ASSERT_NE(b, nullptr) << captions[i];
    EXPECT_EQ(b->y, 685);
    // Each button is centred by its own width and then shifted, so the outer two lie 120 to either
    // side of the middle one.
    EXPECT_EQ(b->x, (FlxG::width - b->get_width()) / 2 + shifts[i]) << captions[i];
  }
}

TEST_F(WeekEditorFreeplayTest, TheSelectionWrapsAndThePanelFollowsIt) {
  open(runtime::json::parse(
      R"({"weekCharacters": [], "weekName": "w", "songs": [)"
      R"(["a", "bf", [10.5, 20.4, 30]], ["b", "gf", [1, 2]], ["c", "dad", [255, 0, 128]]]})"));
  WeekEditorFreeplayState* t = tab();
  // 10.5 becomes 11 and 20.4 becomes 20.
  EXPECT_EQ(steppers(), (std::vector<double>{11, 20, 30})) << "rounded half up";
  tap(kUp);
  // Up from row 0 wraps to the last of three rows, and the Down after it wraps from 2 back to 0.
  EXPECT_EQ(t->curSelected, 2);
  EXPECT_EQ(steppers(), (std::vector<double>{255, 0, 128}));
  EXPECT_EQ(t->iconInputText->text, "dad");
  EXPECT_EQ(traces.back(), "[c,dad,[255,0,128]]") << "the selected row is traced";
  EXPECT_GE(playing("scrollMenu", 0.4), 1);
  tap(kDown);
  EXPECT_EQ(t->curSelected, 0);
  tap(kDown);
  EXPECT_EQ(t->curSelected, 1);
  // The row's colour is [1, 2], so blue has no entry to read.
  EXPECT_EQ(steppers(), (std::vector<double>{1, 2, 0})) << "a missing entry is 0";
  EXPECT_EQ(t->iconInputText->text, "gf");
  for (int i = 0; i < 3; ++i) {
    // A row's target is its distance from the selection: with row 1 selected, the three rows get
    // -1, 0 and 1.
    EXPECT_EQ(row(i)->targetY, i - 1);
    EXPECT_DOUBLE_EQ(row(i)->alpha, i == 1 ? 1 : 0.6);
    EXPECT_DOUBLE_EQ(t->iconArray[size_t(i)]->alpha, i == 1 ? 1 : 0.6);
  }
  EXPECT_EQ(t->bg->color, 0xFF010200u);
}

TEST_F(WeekEditorFreeplayTest, PastingAColourSetsTheSteppersOnlyFromThreeParts) {
  struct Case {
    const char* clipboard;
    std::vector<double> steppers;
  };
  const std::vector<double> unchanged{146, 113, 253};
  // Parts are read loosely. A minus sign is dropped and the result capped at 255, so -300 gives
  // 255 and -20 gives 20. "7x" reads as 7, while a word or an empty part gives 0. A fourth part is
  // ignored, and fewer than three parts change nothing.
  const Case cases[] = {
      {"300,-20,word", {255, 20, 0}}, {" 10,20,30 ", {10, 20, 30}}, {"10,20", unchanged}, {"", unchanged},
      {"1,2,3,4", {1, 2, 3}},         {"-300, 7x ,", {255, 7, 0}},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clipboard);
    // Each case starts from the same colour in both the steppers and the row, which is why
    // updateBG is called by hand. Otherwise "10,20" would be compared with what the case before it
    // had pasted.
    tab()->bgColorStepperR->set_value(146);
    tab()->bgColorStepperG->set_value(113);
    tab()->bgColorStepperB->set_value(253);
    tab()->updateBG();
    Clipboard::setText(c.clipboard);
    button("Paste Color")->onUpHandler();
    EXPECT_EQ(steppers(), c.steppers);
    const runtime::Array* colour = songs().asArray()->get(0).asArray()->get(2).asArray();
    EXPECT_EQ(colour->get(0).asFloat(), c.steppers[0]) << "the row follows";
    EXPECT_EQ(colour->get(2).asFloat(), c.steppers[2]);
  }
}

TEST_F(WeekEditorFreeplayTest, StepperIconAndHideBoxWriteTheWeekAtOnce) {
  open(runtime::json::parse(
      R"({"weekCharacters": [], "weekName": "w", "songs": [["a", "bf", [255, 0, 0]]]})"));
  WeekEditorFreeplayState* t = tab();
  t->bgColorStepperR->step(-1);
  // One step down is 20, so 255 becomes 235, which is EB in the background colour below.
  EXPECT_EQ(t->bgColorStepperR->value, 235);
  EXPECT_EQ(compact(songs()), R"([["a","bf",[235,0,0]]])");
  EXPECT_EQ(t->bg->color, 0xFFEB0000u);

  type(t->iconInputText.get(), "gf ");
  EXPECT_EQ(compact(songs()), R"([["a","gf ",[235,0,0]]])") << "the space is kept";
  EXPECT_EQ(t->iconArray[0]->getCharacter(), "gf ");

  EXPECT_FALSE(t->hideFreeplayCheckbox->checked) << "a missing key reads false";
  // The first click adds the key that the week did not have, and the second sets it to false.
  t->hideFreeplayCheckbox->click();
  EXPECT_TRUE(runtime::Reflect::field(t->weekFile, runtime::Symbol("hideFreeplay")).asBool());
  t->hideFreeplayCheckbox->click();
  EXPECT_FALSE(runtime::Reflect::field(t->weekFile, runtime::Symbol("hideFreeplay")).asBool());
}

TEST_F(WeekEditorFreeplayTest, TheFocusedIconFieldTakesEscapeAndTheArrows) {
  open();
  WeekEditorFreeplayState* t = tab();
  // A known list, so that its emptying while the field has the keyboard and its return afterwards
  // can both be seen.
  tempra::backend::Init::volumeUpKeys = {107};
  t->iconInputText->set_hasFocus(true);
  tap(kDown);
  tap(kUp);
  tap(kEscape);
  EXPECT_EQ(tab(), t);
  // Neither arrow moved the selection and Escape did not leave the screen, because the focused
  // field keeps these keys from the tab.
  EXPECT_EQ(t->curSelected, 0);
  EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
  tap(kEnter);
  EXPECT_FALSE(t->iconInputText->get_hasFocus());
  // A frame with the focus gone, in which the tab can give the volume keys back.
  frame();
  EXPECT_EQ(FlxG::sound->volumeUpKeys, std::vector<int32_t>{107});
  tap(kDown);
  EXPECT_EQ(t->curSelected, 1);
  tap(kEscape);
  // Leaving takes some frames, so the wait ends when the tab is gone or after 200 frames.
  for (int i = 0; i < 200 && tab(); ++i) frame();
  EXPECT_NE(dynamic_cast<tempra::states::editors::MasterEditorMenu*>(state()), nullptr);
  ASSERT_TRUE(FlxG::sound->music);
  EXPECT_EQ(FlxG::sound->music->data(), Paths::music("menuTheme")->data);
}

TEST_F(WeekEditorFreeplayTest, StoryModeGoesBackWithTheSameWeekObject) {
  open();
  // Holds the week object itself, so the pointer comparisons below can show that both screens work
  // on one object and not on equal copies.
  const Dynamic week = tab()->weekFile;
  // Green goes from 113 to 93. This value is looked for again after the round trip.
  tab()->bgColorStepperG->step(-1);
  button("Story Mode")->onUpHandler();
  for (int i = 0; i < 200 && tab(); ++i) frame();
  auto* editor = dynamic_cast<WeekEditorState*>(state());
  ASSERT_NE(editor, nullptr);
  // Typing reaches the editor once its way in has played.
  for (int i = 0; i < 200 && editor->subState; ++i) frame();
  EXPECT_EQ(editor->weekFile.asAnon(), week.asAnon()) << "the same object";
  EXPECT_EQ(WeekEditorState::weekFileName, "kept");
  EXPECT_EQ(editor->weekFileInputText->text, "kept");
  // And forth again: the tab shows the week as the editor left it.
  editor->songsInputText->set_text("x, y");
  // Two names replace the template's three songs, so the tab must come back with two rows.
  editor->songsInputText->onChange(FlxUIInputText::INPUT_ACTION);
  for (const auto& m : editor->members)
    if (auto* b = dynamic_cast<flixel::ui::FlxButton*>(m.get());
        b && b->get_text() == std::string("Freeplay"))
      b->onUpHandler();
  for (int i = 0; i < 200 && !tab(); ++i) frame();
  ASSERT_NE(tab(), nullptr);
  EXPECT_EQ(tab()->weekFile.asAnon(), week.asAnon());
  EXPECT_EQ(tab()->grpSongs->get_length(), 2);
  // Renaming the first song kept its colour, including the 93 set before the tab was left.
  EXPECT_EQ(steppers(), (std::vector<double>{146, 93, 253}));
}

TEST_F(WeekEditorFreeplayTest, ALoadedWeekGivesANewTabWithoutTransition) {
  open();
  WeekEditorFreeplayState* before = tab();
  write(
      "picked/other.json",
      R"({"weekCharacters": [], "weekName": "w", "songs": [["p", "bf", [1, 2, 3]], ["q", "gf", [4, 5, 6]]]})");
  button("Load Week")->onUpHandler();
  // Both flags are cleared just before the file is chosen, so a missing transition has to come
  // from the loading itself and not from what `open` had set.
  flixel::addons::transition::FlxTransitionableState::skipNextTransIn = false;
  flixel::addons::transition::FlxTransitionableState::skipNextTransOut = false;
  dialogs->choose(root + "/picked", "other.json");
  frame();
  EXPECT_EQ(WeekEditorState::weekFileName, "other");
  // No outro: the new tab is there at the next frame, with no intro over it.
  for (int i = 0; i < 2 && tab() == before; ++i) frame();
  ASSERT_NE(tab(), nullptr);
  EXPECT_NE(tab(), before);
  EXPECT_EQ(tab()->subState, nullptr);
  // The loaded week has been taken over by the new tab and is cleared, so a later screen does not
  // pick it up again.
  EXPECT_TRUE(WeekEditorState::loadedWeek.isNull());
  EXPECT_EQ(tab()->grpSongs->get_length(), 2);
  EXPECT_EQ(steppers(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(WeekEditorState::weekFileName, "other");
}

// A week without rows has nothing to select: the panel does nothing there
// and the selection never wraps through a count of 0.
TEST_F(WeekEditorFreeplayTest, AWeekWithoutSongsLeavesThePanelIdle) {
  // Two ways to have no rows: an empty list and no "songs" key at all.
  for (const char* text : {R"({"weekCharacters": [], "weekName": "w", "songs": []})",
                           R"({"weekCharacters": [], "weekName": "w"})"}) {
    SCOPED_TRACE(text);
    open(runtime::json::parse(text));
    WeekEditorFreeplayState* t = tab();
    EXPECT_EQ(t->grpSongs->get_length(), 0);
    EXPECT_TRUE(t->iconArray.empty());
    tap(kUp);
    tap(kDown);
    // A step larger than one, to show that the selection stays at 0 for any distance when there is
    // nothing to wrap through.
    t->changeSelection(-5);
    EXPECT_EQ(t->curSelected, 0);
    t->bgColorStepperR->step(-1);
    type(t->iconInputText.get(), "bf");
    // A marker text: if Copy Color wrote anything, it would be replaced.
    Clipboard::setText("keep");
    button("Copy Color")->onUpHandler();
    EXPECT_EQ(Clipboard::text(), "keep");
    Clipboard::setText("1,2,3");
    button("Paste Color")->onUpHandler();
    // Green is checked because the step above already moved red. A paste that took effect would
    // have set green to 2.
    EXPECT_EQ(t->bgColorStepperG->value, 255);
    // Compared as a whole, so a "songs" key added to the week that lacked one would show up too.
    EXPECT_EQ(compact(t->weekFile), compact(runtime::json::parse(text)));
    EXPECT_EQ(t->bg->color, 0xFFFFFFFFu);
    // The game is ended here so that the next round can start its own with `open`.
    endGame();
  }
}

// Rows that are no lists show an empty name and are never written.
TEST_F(WeekEditorFreeplayTest, RowsThatAreNoListsShowEmptyAndStayAsTheyAre) {
  const char* text =
      R"({"weekCharacters": [], "weekName": "w", "songs": ["a", 5, ["b", "../x", [1, 2, 3]]]})";
  open(runtime::json::parse(text));
  WeekEditorFreeplayState* t = tab();
  ASSERT_EQ(t->grpSongs->get_length(), 3);
  EXPECT_EQ(row(0)->text, "");
  EXPECT_EQ(row(1)->text, "");
  EXPECT_EQ(t->iconInputText->text, "");
  // Row 0, a plain string, is selected, so neither the step nor the icon text has a list to go
  // into and both must leave the week unchanged.
  t->bgColorStepperR->step(-1);
  type(t->iconInputText.get(), "bf");
  EXPECT_EQ(compact(t->weekFile), compact(runtime::json::parse(text)));
  tap(kUp);
  // Up wraps from row 0 to row 2, the one real list, so odd rows do not get in the way of the
  // selection.
  EXPECT_EQ(t->curSelected, 2);
  EXPECT_EQ(t->iconArray[2]->graphic, Paths::image("icons/icon-face"))
      << "a name leading outside shows the default icon";
}

}  // namespace
