// The note-skin editor's frame: the typing guard, the pointer over and on
// receptors, the mode cycle, the zoom, the control chords, leaving, and
// the receptor and splash nudges.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/text/FlxText.h"
#include "runtime/Map.h"
#include "tempra/backend/Init.h"
#include "tempra/states/TitleState.h"
#include "tempra/states/editors/NoteSkinEditorContent.h"

namespace {

using runtime::Dynamic;
using tempra::states::editors::MODE;
using tempra::states::editors::NoteSkinEditor;

// Drives an open editor frame by frame with simulated keys and pointer moves, then checks the
// editor's own fields, the receptors and splashes on the stage, and the skin data read through
// at(). The fixture opens the editor before each test, so a body starts in strums mode on the
// default skin. Nudges act on a selection, so those tests select a receptor or splash first. Loops
// that wait for a change of screen are bounded, so a transition that never comes fails a check
// instead of hanging the run.
constexpr int kTab = 9, kShift = 16, kControl = 17, kEscape = 27, kSpace = 32, kLeft = 37, kUp = 38,
              kRight = 39, kDown = 40, kE = 69, kQ = 81, kR = 82, kS = 83, kW = 87;

class NoteSkinEditorKeysTest : public game_test::NoteSkinEditorContent {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests may use editor() without
  // checking it for null.
  void SetUp() override {
    NoteSkinEditorContent::SetUp();
    ASSERT_NE(open(), nullptr) << shownReport();
  }
  // Runs one frame more than asked: the last comes after the release, so the editor sees the key
  // up before the next input. hold(kE, 50) is 50 frames of E and one without.
  void hold(int key, int frames) {
    keyDown(key);
    for (int i = 0; i < frames; ++i) frame();
    keyUp(key);
    frame();
  }
  // Reads the receptor's own offset table, not the skin data, so a test can tell whether a nudge
  // reached the stage as well.
  std::string offsetOf(tempra::objects::StrumNote* r, const std::string& anim) {
    return r->animOffsets->get(Dynamic(anim)).toString();
  }
};

TEST_F(NoteSkinEditorKeysTest, TabCyclesStrumsSplashesNotes) {
  const MODE expected[] = {MODE::SPLASHES, MODE::NOTES, MODE::STRUMS};
  for (MODE m : expected) {
    press({kTab});
    EXPECT_EQ(NoteSkinEditor::currentMode, m);
  }
  // The third Tab must bring the live receptors back into view, not only restore the mode value.
  EXPECT_TRUE(field(editor()->playFields.get(), 0)->visible);
}

TEST_F(NoteSkinEditorKeysTest, HoveringDimsAndAClickSelectsAReceptorAtItsFirstAnimation) {
  NoteSkinEditor* e = editor();
  tempra::objects::StrumNote* r = live(0, 2);
  pointAt(r->x + r->width / 2, r->y + r->height / 2);
  EXPECT_DOUBLE_EQ(r->targetAlpha, 0.9);
  EXPECT_DOUBLE_EQ(live(0, 0)->targetAlpha, 0.6);
  // Starting from 1 makes the click's reset to 0 visible. It also explains the text checked below:
  // index 1 is "pressed", and the text is written while that index still holds.
  e->curSelected = 1;
  clickOn(*r);
  EXPECT_EQ(e->curSelectedNote.get(), r);
  EXPECT_EQ(e->curSelected, 0);
  EXPECT_NE(e->infoText->text.find("Current Animation: pressed"), std::string::npos)
      << "written before the reset";
  pointAt(10, 700);
  EXPECT_DOUBLE_EQ(r->targetAlpha, 0.9) << "the selected one stays bright";
  EXPECT_DOUBLE_EQ(live(0, 1)->targetAlpha, 0.6);
}

TEST_F(NoteSkinEditorKeysTest, ATextureFieldStopsTheHotkeysAndVolumeKeysButNotTheHover) {
  NoteSkinEditor* e = editor();
  // With a receptor selected, Right would have something to nudge, so the unchanged offsets below
  // mean the key was really ignored.
  e->strumNoteSelectShit(live(0, 0));
  // A known list makes both halves checkable: emptied while a field has focus, and the same list
  // again afterwards.
  tempra::backend::Init::volumeUpKeys = {107};
  for (auto* input : {e->globalInput.get(), e->nameInput.get(), e->sustainInput.get()}) {
    input->set_hasFocus(true);
    press({kTab});
    press({kW});
    press({kRight});
    press({kEscape});
    EXPECT_EQ(NoteSkinEditor::currentMode, MODE::STRUMS);
    EXPECT_EQ(e->curSelected, 0);
    EXPECT_EQ(at({"receptorAnimations", 0, 0, "offsets"}).toString(), "[0,0]");
    EXPECT_TRUE(flixel::FlxG::sound->volumeUpKeys.empty());
    EXPECT_EQ(editor(), e);
    pointAt(live(0, 3)->x + 5, live(0, 3)->y + 5);
    EXPECT_DOUBLE_EQ(live(0, 3)->targetAlpha, 0.9);
    input->set_hasFocus(false);
    // The volume keys come back in the frame after focus is lost, so the check needs this frame
    // first.
    frame();
    EXPECT_EQ(flixel::FlxG::sound->volumeUpKeys, std::vector<int32_t>{107});
  }
  // The animation fields leave the hotkeys on.
  e->animationInputText->set_hasFocus(true);
  press({kS});
  EXPECT_EQ(e->curSelected, 1);
  e->animationInputText->set_hasFocus(false);
}

TEST_F(NoteSkinEditorKeysTest, EZoomsInToThreeAndQOutToATenth) {
  NoteSkinEditor* e = editor();
  // One second at the fixture's 50 steps.
  hold(kE, 50);
  // Each frame multiplies the zoom by 1.02, and 1.02 to the 50th is about 2.69. One frame more
  // would give about 2.75, outside the tolerance, so the number of growing frames matters.
  EXPECT_NEAR(e->camEditor->zoom, 2.7, 0.03);
  // Six more frames would already pass 3; the other 54 show that the zoom stays at the limit.
  hold(kE, 60);
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, 3);
  press({kR});
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, 1);
  hold(kQ, 200);
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, 0.1);
}

TEST_F(NoteSkinEditorKeysTest, ControlChordsFirstDoTheirLetter) {
  NoteSkinEditor* e = editor();
  e->strumNoteSelectShit(live(0, 0));
  e->curSelected = 0;
  press({kControl, kS});
  EXPECT_EQ(e->curSelected, 1) << "S stepped the animation";
  ASSERT_EQ(dialogs->requests.size(), 1u) << "then the save dialog opened";
  EXPECT_EQ(dialogs->requests[0].defaultName, "default.json");
  // Closes the pending save dialog before the next chord is sent.
  dialogs->cancelAll();
  frame();

  e->camEditor->set_zoom(2);
  // The keys are pressed by hand so the zoom can be read after a single frame, while e is still
  // the current editor. After that e is only compared, not used, because a new editor takes its
  // place.
  keyDown(kControl);
  keyDown(kR);
  frame();
  EXPECT_DOUBLE_EQ(e->camEditor->zoom, 1);
  keyUp(kR);
  keyUp(kControl);
  for (int i = 0; i < 50 && editor() == e; ++i) frame();
  ASSERT_NE(editor(), nullptr) << "a fresh editor";
  EXPECT_NE(editor(), e);
}

TEST_F(NoteSkinEditorKeysTest, EscapeLeavesForTheTitleAndClearsTheChartingFlag) {
  // Set beforehand so that its clearing on the way out can be seen.
  tempra::states::PlayState::chartingMode = true;
  press({kEscape});
  for (int i = 0; i < 200 && editor(); ++i) frame();
  EXPECT_EQ(editor(), nullptr);
  EXPECT_NE(dynamic_cast<tempra::states::TitleState*>(state()), nullptr) << shownReport();
  EXPECT_FALSE(tempra::states::PlayState::chartingMode);
  // The name is static and outlives the editor; leaving does not reset it.
  EXPECT_EQ(NoteSkinEditor::name, std::optional<std::string>("default"));
}

TEST_F(NoteSkinEditorKeysTest, ShiftRightMovesTheSelectedAnimationTenOnEveryLiveReceptorOfTheLane) {
  NoteSkinEditor* e = editor();
  e->lanes = 2;
  // Rebuilds the rows for the new lane count; receptors are picked only afterwards, since a
  // rebuild replaces them.
  e->regenPlayfields();
  e->strumNoteSelectShit(live(1, 2));
  e->curSelected = 0;
  press({kShift, kRight});
  // Flixel subtracts a sprite's offset when drawing, so moving a receptor right lowers x: Shift
  // and Right give -10, and a plain Up then adds 1 to y.
  EXPECT_EQ(at({"receptorAnimations", 2, 0, "offsets"}).toString(), "[-10,0]");
  EXPECT_EQ(offsetOf(live(0, 2), "static"), "[-10,0]");
  EXPECT_EQ(offsetOf(live(1, 2), "static"), "[-10,0]");
  EXPECT_TRUE(live(1, 1)->animOffsets->get(Dynamic("static")).isNull() ||
              offsetOf(live(1, 1), "static") == "[0,0]");
  EXPECT_NE(e->infoText->text.find("static: [-10, 0]"), std::string::npos) << e->infoText->text;
  press({kUp});
  EXPECT_EQ(at({"receptorAnimations", 2, 0, "offsets"}).toString(), "[-10,1]");
  EXPECT_EQ(playing(live(1, 2)), "static");
  EXPECT_NEAR(live(1, 2)->resetAnim, 9999, 0.1);
}

TEST_F(NoteSkinEditorKeysTest, RightOnASelectedSplashMovesItOnePixelRight) {
  NoteSkinEditor* e = editor();
  press({kTab});
  ASSERT_EQ(NoteSkinEditor::currentMode, MODE::SPLASHES);
  clickOn(*live(0, 1));
  EXPECT_EQ(e->curSelected, 1);
  EXPECT_NE(e->infoText->text.find("Current Splash: 1"), std::string::npos);
  // With every old splash dead, a living one of lane 1 found below must come from the nudge.
  for (const auto& m : e->noteSplashes->members) m->kill();
  const double x = e->script_SPLASHOffsets[1]->x;
  press({kRight});
  EXPECT_EQ(at({"noteSplashAnimations", 1, "offsets"}).toString(), "[1,0]");
  // Unlike a receptor's offset, a splash's grows to the right, and the skin data and this point
  // move by the same pixel.
  EXPECT_EQ(e->script_SPLASHOffsets[1]->x, x + 1);
  // The one splash now alive stands one pixel right of one set up without
  // the nudge.
  auto reference = runtime::make<tempra::objects::NoteSplash>();
  reference->setupNoteSplash(live(0, 1)->x, live(0, 1)->y, 1, std::string("noteSplashes"), 0, 0, 0, nullptr);
  tempra::objects::NoteSplash* newest = nullptr;
  for (const auto& m : e->noteSplashes->members)
    if (auto* s = dynamic_cast<tempra::objects::NoteSplash*>(m.get()); s && s->alive && s->data == 1)
      newest = s;
  ASSERT_NE(newest, nullptr);
  EXPECT_DOUBLE_EQ(newest->x, reference->x + 1);
  press({kSpace});
  EXPECT_NE(e->infoText->text.find("Current Splash: 1"), std::string::npos);
}

}  // namespace
