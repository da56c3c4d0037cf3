// The note-skin editor's screen and preview: how it is entered, what it
// shows where, the three modes, the reference and live rows, the notes
// under them, the splashes, the beat shuffle and the selection text.

#include "tempra/states/editors/NoteSkinEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/addons/ui/FlxUITabMenu.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/text/FlxText.h"
#include "runtime/Json.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tempra/ContentFiles.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/shader/HSLColorSwap.h"
#include "tempra/states/editors/NoteSkinEditorContent.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::NoteSkinHelper;
using tempra::objects::Note;
using tempra::states::editors::MODE;
using tempra::states::editors::NoteSkinEditor;

// Most tests open the editor through the inherited fixture, some on a skin file written just
// before, and then read its public members or call its methods directly. The skin name, the
// current mode, Note::handler, the arrow skin list and the arrow colours are class-wide, so
// several tests check what survives a screen or put a value there before one opens. Where a place
// depends on a texture's size, sprites are compared with one another instead of with fixed pixels.
// A test that edits the skin or the row count in place calls a rebuild or refresh method before it
// reads the result.
class NoteSkinEditorTest : public game_test::NoteSkinEditorContent {};

TEST_F(NoteSkinEditorTest, WithNoArgumentsItEditsTheDefaultSkinShownInTheNameField) {
  NoteSkinEditor* e = open(std::nullopt);
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("default"));
  ASSERT_TRUE(e->handler);
  EXPECT_EQ(e->handler->name, "assets/shared/noteskins/default.json");
  EXPECT_EQ(e->nameInput->text, "default");
  EXPECT_EQ(Note::handler, e->handler) << "the edited skin is the one the sprites draw";
  EXPECT_EQ(e->keys, 4);
}

TEST_F(NoteSkinEditorTest, FromGameplayTheLoadedSkinIsEditedWithoutReadingAFile) {
  Ref<NoteSkinHelper> loaded =
      NoteSkinHelper::fromData(runtime::json::parse(skinOfLanes(4)), "from the song");
  // Counted only after the skin has been built from memory, so the comparison below covers the
  // editor's constructor alone.
  const uint64_t before = tempra::ContentFiles::probes();
  // The name has no file behind it and the skin is handed over as an object. A lookup by name
  // would move the probe count, and a fallback would put a different handler in place.
  auto made = runtime::make<NoteSkinEditor>(std::optional<std::string>("nosuchskin"), loaded.get());
  EXPECT_EQ(tempra::ContentFiles::probes(), before);
  EXPECT_EQ(made->handler, loaded);
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("nosuchskin"));
}

TEST_F(NoteSkinEditorTest, ANameWithoutAFileLoadsTheBundledDefaultSilently) {
  NoteSkinEditor* e = open(std::string("nosuchskin"));
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->handler->name, "assets/shared/noteskins/default.json");
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("nosuchskin"));
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(NoteSkinEditorTest, ASkinOfFiveLanesGivesFiveReceptorsPerFieldAndFiveSplashPoints) {
  write("content/noteskins/five.json", skinOfLanes(5));
  NoteSkinEditor* e = open(std::string("five"));
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->keys, 5);
  EXPECT_EQ(field(e->playFields.get(), 0)->members.size(), 5u);
  EXPECT_EQ(field(e->ghostFields.get(), 0)->members.size(), 5u);
  // This has to stop the test on a mismatch, because the next lines index the fourth point
  // directly.
  ASSERT_EQ(e->script_SPLASHOffsets.size(), 5u);
  EXPECT_EQ(e->script_SPLASHOffsets[3]->x, 3);
  EXPECT_EQ(e->script_SPLASHOffsets[3]->y, 2);
  EXPECT_EQ(e->noteSplashes->members.size(), 5u);
}

TEST_F(NoteSkinEditorTest, ASkinOfVeryManyLanesIsPreviewedUpToEighteenAndKeptWhole) {
  write("content/noteskins/wide.json", skinOfLanes(40));
  NoteSkinEditor* e = open(std::string("wide"));
  ASSERT_NE(e, nullptr) << shownReport();
  EXPECT_EQ(e->keys, NoteSkinEditor::kMostLanes);
  EXPECT_EQ(field(e->playFields.get(), 0)->members.size(), size_t(NoteSkinEditor::kMostLanes));
  // Only the preview is cut: keys and the receptor row stop at the limit, while all 40 entries
  // stay in the skin's data.
  EXPECT_EQ(at({"noteAnimations"}).asArray()->get_length(), 40) << "the skin itself is left whole";
  EXPECT_FALSE(warnings.empty());
}

TEST_F(NoteSkinEditorTest, EveryVisitStartsInStrumsAndTheNameOutlivesTheScreen) {
  // A mode other than STRUMS is left behind first, so the check after opening proves a reset and
  // not just an initial value.
  NoteSkinEditor::currentMode = MODE::NOTES;
  write("content/noteskins/kept.json", skinOfLanes(4));
  NoteSkinEditor* e = open(std::string("kept"));
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(NoteSkinEditor::currentMode, MODE::STRUMS);
  e->setMode(MODE::SPLASHES);
  // From here to the next open only class-wide values are read, because the screen that e pointed
  // to has ended.
  endGame();
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("kept"));
  EXPECT_EQ(NoteSkinEditor::currentMode, MODE::SPLASHES);
  // Looks the class up by its registered name and reads the field by reflection, which must give
  // the same value as the C++ static.
  const Dynamic byName = runtime::Reflect::getProperty(
      Dynamic(runtime::Type::resolveClass("tempra.states.editors.NoteSkinEditor")), runtime::Symbol("name"));
  EXPECT_EQ(byName, Dynamic("kept")) << "read from the class";
  NoteSkinEditor::currentMode = MODE::SPLASHES;
  // The second visit shows that the mode is reset on a later opening too, and not only the first
  // time the class is used.
  e = open(std::string("kept"));
  EXPECT_EQ(NoteSkinEditor::currentMode, MODE::STRUMS);
}

TEST_F(NoteSkinEditorTest, TheScreenIsLaidOutAndTheTrackLoopsAt128Bpm) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr) << shownReport();
  // One pixel short of the middle of a 1280 x 720 screen on both axes: 1280 / 2 - 1 = 639 and 720
  // / 2 - 1 = 359.
  EXPECT_EQ(e->camFollow->x, 639);
  EXPECT_EQ(e->camFollow->y, 359);
  EXPECT_EQ(e->ghostFields->zIndex, 0);
  EXPECT_EQ(e->playFields->zIndex, 1);
  EXPECT_EQ(e->noteSplashes->zIndex, 2);
  ASSERT_EQ(e->notes.size(), 4u);
  for (const auto& triple : e->notes)
    for (const auto& note : triple) EXPECT_EQ(note->zIndex, 3);
  // The text is held by its right edge, 40 px from the screen's, so its x has to be worked out
  // from its current width.
  EXPECT_DOUBLE_EQ(e->infoText->x, 1280 - e->infoText->get_width() - 40);
  // Twenty below the panel, whose tabs stand on top of its 250 px body.
  EXPECT_DOUBLE_EQ(e->UI_box->get_height(), 270);
  EXPECT_DOUBLE_EQ(e->infoText->y, 25 + 270 + 20);
  EXPECT_EQ(e->UI_box->x, 830);
  EXPECT_EQ(e->UI_box->y, 25);
  const char* tabs[] = {"Pixel Settings", "Textures & Settings", "Animations"};
  // Selecting by index and reading back the id checks the order of the tabs as well as their
  // names.
  for (int i = 0; i < 3; ++i) {
    e->UI_box->set_selected_tab(i);
    EXPECT_EQ(e->UI_box->get_selected_tab_id(), tabs[i]) << i;
  }
  EXPECT_DOUBLE_EQ(tempra::data::Conductor::get_bpm(), 128);
  ASSERT_TRUE(flixel::FlxG::sound->music);
  EXPECT_EQ(flixel::FlxG::sound->music->data(), tempra::Paths::music("offsetSong")->data);
  EXPECT_TRUE(flixel::FlxG::sound->music->looped);
  EXPECT_EQ(flixel::FlxG::camera, e->camEditor.get());
}

TEST_F(NoteSkinEditorTest, EachModeShowsOnlyItsGroupBesideTheReferenceRows) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  struct Case {
    MODE mode;
    bool live, splashes, notes;
  };
  // All three modes run on one editor, so each switch must also hide the group that the mode
  // before it had shown.
  for (const Case& c : {Case{MODE::STRUMS, true, false, false}, Case{MODE::NOTES, false, false, true},
                        Case{MODE::SPLASHES, false, true, false}}) {
    // The view is moved away before every switch. Without this the zoom and position checks would
    // pass even if setMode left the camera alone.
    e->camEditor->set_zoom(2);
    e->camFollow->setPosition(10, 10);
    e->setMode(c.mode);
    const std::string mode = tempra::states::editors::modeToString(c.mode);
    EXPECT_EQ(field(e->playFields.get(), 0)->visible, c.live) << mode;
    EXPECT_TRUE(field(e->ghostFields.get(), 0)->visible) << mode;
    EXPECT_EQ(splash(1)->visible, c.splashes) << mode;
    EXPECT_EQ(e->notes[1][2]->visible, c.notes) << mode;
    EXPECT_EQ(e->camEditor->zoom, 1) << mode;
    EXPECT_EQ(e->camFollow->x, 639) << mode;
    EXPECT_EQ(e->camFollow->y, 359) << mode;
    // rfind with position 0 can match only at the start, so this is a prefix test and whatever
    // follows in the text is left open.
    EXPECT_EQ(e->infoText->text.rfind("MODE: " + mode + "\n\nSelect a note / object", 0), 0u)
        << e->infoText->text;
  }
}

TEST_F(NoteSkinEditorTest, ThreeLaneGroupsStandSideBySideOverTheirReferenceRows) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // Setting the count changes nothing on screen by itself; the rows are made anew by
  // regenPlayfields.
  e->lanes = 3;
  e->regenPlayfields();
  // The groups are 520 px apart, so the third starts beyond the right edge of a 1280 px screen.
  const double xs[] = {320, 840, 1360};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(field(e->playFields.get(), row)->baseX, xs[row]) << row;
    EXPECT_EQ(field(e->ghostFields.get(), row)->baseX, xs[row]) << row;
    EXPECT_EQ(live(row, 0)->x, ghost(row, 0)->x) << row;
    EXPECT_DOUBLE_EQ(field(e->ghostFields.get(), row)->baseAlpha, 0.4) << row;
    EXPECT_DOUBLE_EQ(field(e->playFields.get(), row)->baseAlpha, 1) << row;
    EXPECT_EQ(live(row, 0)->scrollFactor->x, 1);
  }
  // One list per row, each with a zero for each of the four lanes.
  ASSERT_EQ(e->lol.size(), 3u);
  EXPECT_EQ(e->lol[2], std::vector<int32_t>(4, 0));
}

TEST_F(NoteSkinEditorTest, RowTexturesFollowThePlayerOpponentAndGlobalNames) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  struct Case {
    const char *global, *player, *opponent, *extra;
    std::vector<std::string> rows;
  };
  // When player and opponent share a name that differs from the global one, the global skin takes
  // all the rows, the extra one included. If the shared name equals the global one, or the two
  // names differ, each row keeps its own.
  const Case cases[] = {
      {"G", "P", "P", "X", {"G", "G", "G"}},
      {"P", "P", "P", "X", {"P", "P", "X"}},
      {"G", "P", "O", "X", {"P", "O", "X"}},
  };
  e->lanes = 3;
  for (const Case& c : cases) {
    // The names are written into the handler's own data, so the rebuild sees them without the skin
    // being loaded again.
    runtime::Anon* data = e->handler->data.asAnon();
    data->set(runtime::Symbol("globalSkin"), Dynamic(c.global));
    data->set(runtime::Symbol("playerSkin"), Dynamic(c.player));
    data->set(runtime::Symbol("opponentSkin"), Dynamic(c.opponent));
    data->set(runtime::Symbol("extraSkin"), Dynamic(c.extra));
    e->regenPlayfields();
    std::vector<std::string> rows;
    for (const Dynamic& t : NoteSkinHelper::arrowSkins->items) rows.push_back(t.toString());
    EXPECT_EQ(rows, c.rows) << c.global << c.player << c.opponent;
  }
  e->lanes = 1;
  e->setupHelper(std::string("default"), e->handler.get());
  // The loop left three entries here, so a count of two also shows that the list is replaced and
  // not appended to.
  EXPECT_EQ(NoteSkinHelper::arrowSkins->items.size(), 2u) << "one row gives player and opponent";
}

TEST_F(NoteSkinEditorTest, EachReferenceReceptorHasATapHoldAndEndMovedByTheirOwnOffsets) {
  write("content/noteskins/moved.json", skinOfLanes(4));
  // The second lane's hold end is moved 5 right and 3 up.
  std::string text = readAll(root + "/content/noteskins/moved.json");
  const std::string end = R"("anim":"purpleholdend","xmlName":"pruple end hold","offsets":[0,0])";
  // The same text occurs once per lane, so the search restarts one character past the first match.
  // It must match the generated JSON exactly: if it were not found, replace would throw on the
  // npos position.
  const size_t second = text.find(end, text.find(end) + 1);
  text.replace(second, end.size(), R"("anim":"purpleholdend","xmlName":"pruple end hold","offsets":[5,-3])");
  write("content/noteskins/moved.json", text);
  // Opened only after the file has been rewritten, so that the editor loads the moved offsets.
  NoteSkinEditor* e = open(std::string("moved"));
  ASSERT_NE(e, nullptr) << shownReport();
  ASSERT_EQ(e->notes.size(), 4u);
  for (size_t lane = 0; lane < 4; ++lane) {
    ASSERT_EQ(e->notes[lane].size(), 3u);
    tempra::objects::StrumNote* r = ghost(0, int(lane));
    for (int k = 0; k < 3; ++k) {
      Note* n = e->notes[lane][size_t(k)].get();
      EXPECT_EQ(n->ID, k);
      EXPECT_EQ(n->noteData, int32_t(lane));
      EXPECT_TRUE(n->inEditor && n->skipScale);
      // Only lane 1's third sprite, the hold end, is expected to move; the other eleven stand at
      // their plain places.
      const double dx = lane == 1 && k == 2 ? 5 : 0, dy = lane == 1 && k == 2 ? -3 : 0;
      // Each sprite is centred across its receptor and then shifted. With a receptor 160 wide and
      // a note 100 wide, it would start 30 px right of the receptor's x, or 35 with the offset of
      // 5.
      EXPECT_DOUBLE_EQ(n->x, r->x + (r->width - n->width) * 0.5 + dx) << lane << k;
      EXPECT_DOUBLE_EQ(n->y, r->y + e->noteSeparationShit[size_t(k)] + dy) << lane << k;
    }
    EXPECT_TRUE(e->notes[lane][1]->isSustainNote);
  }
  Note* first = e->notes[0][0].get();
  const double x = first->x;
  // The same object at the same x means that a rebuild neither recreates the sprites nor adds to
  // their position again.
  e->regenNotes();
  EXPECT_EQ(e->notes.size(), 4u);
  EXPECT_EQ(e->notes[0][0].get(), first) << "a rebuild only reloads the textures";
  EXPECT_EQ(first->x, x);
}

TEST_F(NoteSkinEditorTest, SelectingAReceptorResetsTheRowAndEvenBeatsStepTheOthers) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  // Puts the receptor in another pose first, so that its return to "static" is really a change.
  live(0, 1)->playAnim("confirm", true);
  e->strumNoteSelectShit(live(0, 1));
  for (int lane = 0; lane < 4; ++lane) EXPECT_EQ(playing(live(0, lane)), "static") << lane;
  const char* steps[] = {"pressed", "confirm", "static"};
  for (int beat = 0; beat < 3; ++beat) {
    // Beats 1, 3 and 5 must leave the pose alone, and beats 2, 4 and 6 bring pressed, confirm and
    // static in turn. On an odd beat the expected pose is therefore the one from the round before.
    e->curBeat = 2 * beat + 1;
    e->beatHit();
    EXPECT_EQ(playing(live(0, 0)), beat == 0 ? "static" : steps[beat - 1]) << "odd beats do nothing";
    e->curBeat = 2 * beat + 2;
    e->beatHit();
    EXPECT_EQ(playing(live(0, 0)), steps[beat]) << beat;
    EXPECT_NEAR(live(0, 0)->resetAnim, 9999, 0.1);
    EXPECT_EQ(playing(live(0, 1)), "static") << "the selected one keeps its pose";
  }
  e->setMode(MODE::NOTES);
  // Beat 10 is even, so it would step the receptors in STRUMS; only the mode holds them still
  // here.
  e->curBeat = 10;
  e->beatHit();
  EXPECT_EQ(playing(live(0, 0)), "static") << "only in STRUMS";
}

TEST_F(NoteSkinEditorTest, ChangeAnimWrapsAndTheTextShowsTheThreeOffsets) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->strumNoteSelectShit(live(0, 0));
  e->curSelected = 0;
  // With three animations, one step back from 0 lands on 2, and the step forward further down goes
  // from 2 back to 0.
  e->changeAnim(-1, e->receptorAnimArray[0]);
  EXPECT_EQ(e->curSelected, 2);
  EXPECT_EQ(playing(live(0, 0)), "confirm");
  e->changeAnim(1, e->receptorAnimArray[0]);
  EXPECT_EQ(e->curSelected, 0);

  Dynamic pressed = at({"receptorAnimations", 0, 1});
  // An empty offsets array must show as two nulls in the text and not fail on the missing numbers.
  // The change is made in the skin's data, so updateText has to run before it can be seen.
  runtime::Reflect::setField(pressed, runtime::Symbol("offsets"), Dynamic(runtime::makeArray()));
  e->updateText("static");
  EXPECT_EQ(e->infoText->text,
            "MODE: STRUMS\n\nCurrent Animation: static\r\n                static: [0, 0]\r\n"
            "                pressed: [null, null]\r\n                confirm: [0, 0]");
  // The text is longer now, so its x must have been worked out again to keep the right margin.
  EXPECT_DOUBLE_EQ(e->infoText->x, 1280 - e->infoText->get_width() - 40);
}

TEST_F(NoteSkinEditorTest, OneSplashPerLaneTintedFromTheLaneColourAtTheReceptorPlusItsOffset) {
  write("content/noteskins/splashy.json", skinOfLanes(4));
  auto hsv = tempra::data::ClientPrefs::arrowHSV;
  // Hue is given in degrees and saturation in percent, while the shader takes fractions: 36 / 360
  // = 0.1, 72 / 360 = 0.2 and 50 / 100 = 0.5. The list must be in place before the editor opens
  // and makes its splashes.
  tempra::data::ClientPrefs::arrowHSV =
      runtime::makeArray({Dynamic(runtime::makeArray({Dynamic(36), Dynamic(50), Dynamic(-20)})),
                          Dynamic(runtime::makeArray({Dynamic(72), Dynamic(0), Dynamic(0)})),
                          Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0), Dynamic(0)})),
                          Dynamic(runtime::makeArray({Dynamic(0), Dynamic(0), Dynamic(0)}))});
  NoteSkinEditor* e = open(std::string("splashy"));
  ASSERT_NE(e, nullptr) << shownReport();
  ASSERT_EQ(e->noteSplashes->members.size(), 4u);
  for (int lane = 0; lane < 2; ++lane) {
    tempra::objects::NoteSplash* s = splash(lane);
    EXPECT_EQ(s->data, lane);
    ASSERT_TRUE(s->colorSwap);
    EXPECT_NEAR(s->colorSwap->hue, lane == 0 ? 0.1 : 0.2, 1e-9);
    EXPECT_NEAR(s->colorSwap->saturation, lane == 0 ? 0.5 : 0, 1e-9);
  }
  tempra::data::ClientPrefs::arrowHSV = hsv;
  // Splash 3 stands where gameplay puts a splash for receptor 3 moved by
  // its offsets (3, 2).
  tempra::objects::StrumNote* r = live(0, 3);
  auto reference = runtime::make<tempra::objects::NoteSplash>();
  // The expected place comes from the same setup call that gameplay uses, so any shift it applies
  // itself is present on both sides of the comparison.
  reference->setupNoteSplash(r->x + 3, r->y + 2, 3, std::string("noteSplashes"), 0, 0, 0, nullptr);
  EXPECT_DOUBLE_EQ(splash(3)->x, reference->x);
  EXPECT_DOUBLE_EQ(splash(3)->y, reference->y);
}

TEST_F(NoteSkinEditorTest, WithoutASelectionTheSelectionStepsDoNothing) {
  NoteSkinEditor* e = open();
  ASSERT_NE(e, nullptr);
  e->curSelectedNote = nullptr;
  e->updateText("x");
  // With nothing selected only the mode heading is left, and the name passed in is ignored.
  EXPECT_EQ(e->infoText->text, "MODE: STRUMS\n\n");
  e->changeAnim(1, {});
  e->strumPlayAnim("static", nullptr);
  // Lanes run from 0 to 3, so 99 and -1 try both sides of the range.
  e->playSplashAnim(99);
  e->playSplashAnim(-1);
  e->shuffleThroughAnimations(nullptr, nullptr);
  // The index is put out of range before each round of key presses, first below zero and then past
  // the end, so the key handling has to cope with both.
  e->curSelected = -5;
  e->setMode(MODE::SPLASHES);
  press({32, 37, 39});
  e->curSelected = 77;
  press({32, 38, 40});
  // The same editor must still be the running state, so none of the steps above may have ended or
  // replaced it.
  EXPECT_EQ(editor(), e);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
