// The character editor's keys on the bundled "dad": zoom, camera point,
// stepping through the animations, moving offsets, the text fields' and
// the open list's hold on the keyboard, and Escape to either caller.
#include "tempra/states/editors/CharacterEditorState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "extensions/FlxUIDropDownMenuEx.h"
#include "flixel/FlxBasic.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/addons/ui/FlxUIInputText.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/typeLimit/NextState.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "tempra/backend/Init.h"
#include "tempra/objects/Character.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/editors/CharacterEditorContent.h"
#include "tempra/states/editors/MasterEditorMenu.h"

namespace {

using flixel::FlxG;
using runtime::Dynamic;
using tempra::states::PlayState;
using tempra::states::editors::CharacterEditorState;
using tempra::states::editors::MasterEditorMenu;

// Key codes as keyDown() takes them; a letter has the code of its ASCII capital, so E is 69.
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kShift = 16, kSpace = 32, kEnter = 13,
              kEscape = 27, kE = 69, kQ = 81, kR = 82, kI = 73, kJ = 74, kK = 75, kL = 76, kW = 87, kS = 83,
              kT = 84;

Dynamic member(const Dynamic& entry, const char* name) { return entry.asAnon()->get(runtime::Symbol(name)); }

// Counts the frames in which the screen's members were updated.
class UpdateProbe : public flixel::FlxBasic {
  RUNTIME_OBJECT(UpdateProbe)
 public:
  // Runs when the state updates its members, so a count that stands still over a frame shows that
  // the state skipped them.
  void update(double) override { ++updates; }
  int updates = 0;
};

class CharacterEditorKeysTest : public game_test::CharacterEditorContent {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    addEditorContent();
    // PlayState::SONG is static and the Escape test overwrites it, so it is put back in TearDown.
    song_ = PlayState::SONG;
  }
  void TearDown() override {
    PlayState::SONG = song_;
    CharacterEditorContent::TearDown();
  }
  void openDad() {
    open("dad", true);
    ASSERT_NE(editor(), nullptr);
  }
  // `key` held through `count` frames of 1/60 s.
  void hold(std::initializer_list<int> keys, int count) {
    for (int key : keys) keyDown(key);
    // Lets the game register the keys as down. The updates after it are called directly with a
    // fixed step, so the time that passes does not depend on the frame's own length.
    frame();
    for (int i = 0; i < count; ++i) editor()->update(1.0 / 60);
    for (int key : keys) keyUp(key);
    frame();
  }
  std::string offsets() const {
    const runtime::Array& entries = *editor()->char_->animationsArray;
    return member(entries.items[size_t(editor()->curAnim)], "offsets").toString();
  }
  // The name is taken from the edited character's list even when `c` is the ghost. offsets() reads
  // the list entry and this reads the map beside it; a move has to change both.
  std::string stored(const tempra::objects::Character& c) const {
    const runtime::Array& entries = *editor()->char_->animationsArray;
    return c.animOffsets->get(member(entries.items[size_t(editor()->curAnim)], "anim")).toString();
  }
  std::string currentName() const {
    auto* current = editor()->char_->animation->get_curAnim();
    return current ? current->name.value_or("") : "";
  }

  Dynamic song_;
};

TEST_F(CharacterEditorKeysTest, EQAndRZoomWithinTheirBounds) {
  openDad();
  flixel::FlxCamera& camera = *FlxG::camera;
  struct Case {
    int key, frames;
    double from, to;
  };
  // Each update multiplies or divides by no fixed amount but scales the zoom by 1 plus or minus
  // the elapsed time, so it compounds: 60 steps of E give about 2.70. 120 would give about 7.27
  // and are held at 3; 300 of Q would fall below 0.01 and are held at 0.1.
  const Case cases[] = {{kE, 60, 1, std::pow(1 + 1.0 / 60, 60)},
                        {kE, 120, 1, 3},
                        {kQ, 60, 1, std::pow(1 - 1.0 / 60, 60)},
                        {kQ, 300, 1, 0.1}};
  for (const Case& c : cases) {
    camera.set_zoom(c.from);
    keyDown(c.key);
    frame();
    // Set again because the frame that registered the key has already zoomed one step.
    camera.set_zoom(c.from);
    for (int i = 0; i < c.frames; ++i) editor()->update(1.0 / 60);
    keyUp(c.key);
    EXPECT_NEAR(camera.zoom, c.to, 1e-9) << c.key << " for " << c.frames;
    frame();
  }
  // Checks the expected values themselves against plain figures, so the table above can be read
  // without working out the powers.
  EXPECT_NEAR(std::pow(1 + 1.0 / 60, 60), 2.70, 0.01);
  EXPECT_NEAR(std::pow(1 - 1.0 / 60, 60), 0.36, 0.01);
  press({kR});
  EXPECT_EQ(camera.zoom, 1);
}

TEST_F(CharacterEditorKeysTest, TheCameraPointMovesFiveHundredPixelsASecond) {
  openDad();
  flixel::FlxObject& point = *editor()->camFollow;
  struct Case {
    std::initializer_list<int> keys;
    double dx, dy;
  };
  const Case cases[] = {{{kJ}, -500, 0},         {{kL}, 500, 0},          {{kI}, 0, -500},
                        {{kK}, 0, 500},          {{kJ, kL}, -500, 0},     {{kI, kK}, 0, -500},
                        {{kShift, kL}, 2000, 0}, {{kShift, kI}, 0, -2000}};
  for (const Case& c : cases) {
    const double x = point.x, y = point.y;
    for (int key : c.keys) keyDown(key);
    frame();
    // Taken after the first frame, which already moves the point. The 60 updates of 1/60 s that
    // follow make one second, so the distance equals the speed.
    const double startX = point.x, startY = point.y;
    for (int i = 0; i < 60; ++i) editor()->update(1.0 / 60);
    EXPECT_NEAR(point.x - startX, c.dx, 1e-6);
    EXPECT_NEAR(point.y - startY, c.dy, 1e-6);
    for (int key : c.keys) keyUp(key);
    frame();
    // Back to where the round began, so the distances do not add up over the cases.
    point.setPosition(x, y);
  }
}

TEST_F(CharacterEditorKeysTest, WAndSWrapAroundTheList) {
  openDad();
  CharacterEditorState* e = editor();
  const int32_t last = e->char_->animationsArray->get_length() - 1;
  ASSERT_EQ(e->curAnim, 0);
  press({kW});
  EXPECT_EQ(e->curAnim, last);
  EXPECT_EQ(currentName(), member(e->char_->animationsArray->items[size_t(last)], "anim").toString());
  press({kS});
  EXPECT_EQ(e->curAnim, 0);
  EXPECT_EQ(currentName(), "idle");
  EXPECT_EQ(e->textAnim->text, "idle");
  // Changes what plays but not curAnim, so Space has something to bring back: the selected entry,
  // still number 0.
  e->char_->playAnim("singUP", true);
  press({kSpace});
  EXPECT_EQ(currentName(), "idle");
}

TEST_F(CharacterEditorKeysTest, ArrowsAndTMoveAndResetTheSelectedOffsets) {
  openDad();
  CharacterEditorState* e = editor();
  struct Case {
    std::initializer_list<int> keys;
    const char* offsets;
  };
  // The cases build on one another: Left adds 1 to x, Shift with Down takes 10 from y, T clears
  // both, then Up and Right start from zero. Left and Right together leave x at -1.
  const Case cases[] = {{{kLeft}, "[1,0]"}, {{kShift, kDown}, "[1,-10]"}, {{kT}, "[0,0]"},
                        {{kUp}, "[0,1]"},   {{kRight}, "[-1,1]"},         {{kLeft, kRight}, "[-1,1]"}};
  for (const Case& c : cases) {
    press(c.keys);
    EXPECT_EQ(offsets(), c.offsets);
    EXPECT_EQ(stored(*e->char_), c.offsets);
    EXPECT_EQ(stored(*e->ghostChar), c.offsets);
  }
  EXPECT_EQ(currentName(), "idle");
}

TEST_F(CharacterEditorKeysTest, AnEntryWithoutAPairOfOffsetsStartsFromZero) {
  openDad();
  CharacterEditorState* e = editor();
  member(e->char_->animationsArray->items[0], "offsets");
  // A list of one number is not a pair, so it is dropped as a whole: Left gives [1,0], not [5,0].
  // The missing key further down is treated the same way.
  e->char_->animationsArray->items[0].asAnon()->set(runtime::Symbol("offsets"),
                                                    Dynamic(runtime::makeArray({Dynamic(4)})));
  press({kLeft});
  EXPECT_EQ(offsets(), "[1,0]");
  e->char_->animationsArray->items[0].asAnon()->remove(runtime::Symbol("offsets"));
  press({kDown});
  EXPECT_EQ(offsets(), "[0,-1]");
}

TEST_F(CharacterEditorKeysTest, AFocusedFieldTakesTheKeysUntilEnter) {
  openDad();
  CharacterEditorState* e = editor();
  e->animationInputText->set_hasFocus(true);
  const double zoom = FlxG::camera->zoom;
  press({kW});
  press({kLeft});
  hold({kE}, 10);
  EXPECT_EQ(e->curAnim, 0);
  EXPECT_EQ(offsets(), "[0,0]");
  EXPECT_EQ(FlxG::camera->zoom, zoom);
  // The volume and mute keys are emptied while a field has the focus, so typing does not change
  // the sound. Enter gives up the focus and the keys come back from Init, as the last check shows.
  EXPECT_TRUE(FlxG::sound->volumeUpKeys.empty());
  EXPECT_TRUE(FlxG::sound->muteKeys.empty());
  press({kEscape});
  EXPECT_EQ(state(), e);
  press({kEnter});
  EXPECT_FALSE(e->animationInputText->hasFocus);
  press({kS});
  EXPECT_EQ(e->curAnim, 1);
  EXPECT_EQ(FlxG::sound->volumeUpKeys, tempra::backend::Init::volumeUpKeys);
}

TEST_F(CharacterEditorKeysTest, AnOpenListHoldsEscapeAndTheHotkeys) {
  openDad();
  CharacterEditorState* e = editor();
  e->charDropDown->showList(true);
  press({kEscape});
  // Sent after Escape on purpose: S and Left must still be ignored, and Escape must not have left
  // the editor.
  press({kS});
  press({kLeft});
  EXPECT_EQ(state(), e);
  EXPECT_EQ(e->curAnim, 0);
  EXPECT_EQ(offsets(), "[0,0]");
}

TEST_F(CharacterEditorKeysTest, EscapeReturnsToTheGameplayWithAChartElseToTheHub) {
  struct Case {
    bool fromGameplay, chart;
    bool toGameplay;
  };
  // Both conditions are needed for the gameplay: without a chart there is nothing to return to,
  // and with one the hub is still the target if the editor was not opened from the gameplay.
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.fromGameplay) + std::to_string(c.chart));
    PlayState::SONG =
        c.chart ? runtime::json::parse(R"({"song": "test", "player2": "dad", "notes": []})") : Dynamic();
    open("dad", c.fromGameplay);
    CharacterEditorState* e = editor();
    ASSERT_NE(e, nullptr);
    auto probe = runtime::make<UpdateProbe>();
    e->add(probe.get());
    frame();
    const int before = probe->updates;
    // The request is made at once, not after an outro.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    keyDown(kEscape);
    frame();
    EXPECT_EQ(probe->updates, before) << "no update in the frame Escape was read";
    keyUp(kEscape);
    // Only one frame has run since the key went down, so the request is still waiting and can be
    // examined before the game acts on it.
    ASSERT_TRUE(bool(game->_nextState));
    runtime::Ref<flixel::FlxState> next =
        flixel::util::typeLimit::NextState::createInstance(game->_nextState);
    EXPECT_EQ(dynamic_cast<PlayState*>(next.get()) != nullptr, c.toGameplay);
    EXPECT_EQ(dynamic_cast<MasterEditorMenu*>(next.get()) != nullptr, !c.toGameplay);
    if (!c.toGameplay) {
      ASSERT_NE(FlxG::sound->music, nullptr);
      EXPECT_TRUE(FlxG::sound->music->get_playing());
    }
    // This state was created by the test and never handed to the game, so the test has to destroy
    // it.
    if (next) next->destroy();
    endGame();
  }
}

}  // namespace
