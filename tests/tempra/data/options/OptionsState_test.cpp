/*
 * Runs the options hub in a game driven by simulated key presses and reads the live screen back:
 * its members, cursor, sounds, overlays and the state it leads to. Most tests go through openHub,
 * which starts the game late so that a test can first set preferences and statics the screen
 * depends on. Keys then move the cursor or open an entry, and extra frames let the state switches
 * and overlays take effect before they are checked. The flags and cursors involved are statics
 * that outlive a screen, so the fixture and the tests set them explicitly.
 */
#include "tempra/data/options/OptionsState.h"

#include <gtest/gtest.h>

#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/sound/FlxSound.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Song.h"
#include "tempra/data/options/ControlsSubState.h"
#include "tempra/data/options/GraphicsSettingsSubState.h"
#include "tempra/data/options/NoteOffsetState.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/TitleState.h"

namespace {

using namespace options_test;
using flixel::FlxG;
using flixel::FlxSprite;
using runtime::Dynamic;
using tempra::data::ClientPrefs;
using tempra::data::options::ControlsSubState;
using tempra::data::options::NoteOffsetState;
using tempra::data::options::OptionsState;

class OptionsStateTest : public OptionsTest {
 protected:
  // The base fixture would otherwise start the game in SetUp. Leaving that to openHub lets a test
  // set values first, as the framerate test does, whose file is written on opening.
  OptionsStateTest() { startInSetUp = false; }
  void SetUp() override {
    OptionsTest::SetUp();
    // The controls overlay keeps its cursor in statics. They are reset before and after each test,
    // so that no test inherits a position or leaves one behind.
    ControlsSubState::curSelected = -1;
    ControlsSubState::curAlt = false;
  }
  void TearDown() override {
    ControlsSubState::curSelected = -1;
    ControlsSubState::curAlt = false;
    OptionsTest::TearDown();
  }
  // Without the transitions: the screen takes keys from its first frame and
  // leaves at once.
  OptionsState* openHub() {
    // Both flags concern just the next transition, so they are set again for every opening; the
    // Back test opens the hub three times.
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    start(flixel::FlxGame::InitialState::of<OptionsState>());
    frame();
    return hub();
  }
  // Null when the running state is some other screen, which is why tests assert on the result
  // before using it.
  OptionsState* hub() const { return dynamic_cast<OptionsState*>(state()); }
  static int frameOf(FlxSprite* button) { return button->animation->get_curAnim()->get_curFrame(); }
  // An index past the end throws from at(), while a member that is not a sprite gives null.
  static FlxSprite* sprite(flixel::FlxState* s, size_t i) {
    return dynamic_cast<FlxSprite*>(s->members.at(i).get());
  }
  // The scroll sounds playing and the volume of the last one.
  double scrollVolume() const {
    // -1 means that nothing is playing. It has to differ from 0, because a sound that runs muted
    // is a valid result here.
    double volume = -1;
    for (const auto& member : FlxG::sound->list->members)
      if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get()); s && s->get_playing())
        volume = s->get_volume();
    return volume;
  }
  // Back may reach the title, which keeps its progress in statics.
  tempra_test::StaticsSnapshot title_{"tempra.states.TitleState"};

  // The right half consists of three separate objects, which must be shown and hidden together.
  void rightHalfAlpha(OptionsState* h, double alpha) const {
    EXPECT_DOUBLE_EQ(h->boiText->alpha, alpha);
    EXPECT_DOUBLE_EQ(h->boiImage->alpha, alpha);
    EXPECT_DOUBLE_EQ(h->boiText2->alpha, alpha);
  }
};

// Member indices are the draw order: later members are drawn over earlier ones, so a moved add
// call changes what covers what.
TEST_F(OptionsStateTest, TheScreenIsLaidOutAsAPhoneInItsDrawOrder) {
  OptionsState* h = openHub();
  ASSERT_TRUE(h);
  EXPECT_EQ(presences->details.back(), "In the Options");
  ASSERT_GE(h->members.size(), 13u);
  FlxSprite* bg = sprite(h, 0);
  EXPECT_EQ(bg->graphic->bitmap->getPixel32(0, 0), 0x0006080Cu);
  EXPECT_DOUBLE_EQ(sprite(h, 1)->scale->x, 0.5);
  EXPECT_DOUBLE_EQ(sprite(h, 2)->scale->x, 2);
  EXPECT_DOUBLE_EQ(sprite(h, 3)->x, 42.15);
  EXPECT_DOUBLE_EQ(sprite(h, 3)->y, 668.3);
  EXPECT_DOUBLE_EQ(sprite(h, 4)->x, 79);
  EXPECT_EQ(sprite(h, 5), h->boiText.get());
  // y is the top edge, so half the height is added to check that the text is centred on 110
  // whatever height its font gives it.
  EXPECT_NEAR(h->boiText->y + h->boiText->get_height() / 2, 110, 1e-9);
  EXPECT_EQ(sprite(h, 6), h->boiImage.get());
  EXPECT_EQ(sprite(h, 7), h->boiText2.get());
  EXPECT_EQ(h->members.at(8).get(), h->opts.get());
  ASSERT_EQ(h->opts->members.size(), 5u);
  const std::vector<std::string> labels = {"Set Song Offset", "Controls", "Gameplay", "Graphics", "Misc"};
  for (size_t i = 0; i < labels.size(); ++i) {
    auto* button = dynamic_cast<FlxSprite*>(h->opts->members[i].get());
    EXPECT_DOUBLE_EQ(button->x, 116) << i;
    // Rows are 75 apart: 106, 181, 256, 331 and 406.
    EXPECT_DOUBLE_EQ(button->y, 106 + 75 * double(i)) << i;
    // The labels are members of the screen itself, not of the button group. They follow the group
    // at index 8, so label i is member 9 + i.
    auto* label = dynamic_cast<flixel::text::FlxText*>(h->members.at(9 + i).get());
    ASSERT_TRUE(label) << i;
    EXPECT_EQ(label->get_text(), labels[i]);
    EXPECT_NEAR(label->x, 116 + 9.4, 1e-9);
    EXPECT_EQ(label->ID, int(i));
  }
}

TEST_F(OptionsStateTest, OpeningIsSilentAndEachMovePlaysTheScrollSound) {
  OptionsState* h = openHub();
  // 0 rather than -1: opening does start the scroll sound, but muted.
  EXPECT_DOUBLE_EQ(scrollVolume(), 0);
  // Ends the muted sound, so that the next reading comes from the key press.
  stopSounds();
  press(kUp);
  EXPECT_EQ(h->curSel, 4) << "up on the first entry gives Misc";
  EXPECT_DOUBLE_EQ(scrollVolume(), 1);
  press(kDown);
  // Down on the last entry wraps round, from 4 back to 0.
  EXPECT_EQ(h->curSel, 0);
  press(kDown);
  // The second Down put the cursor on 1, so button 1 shows frame 1 and the other four have gone
  // back to frame 0.
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(frameOf(dynamic_cast<FlxSprite*>(h->opts->members[i].get())), i == 1 ? 1 : 0) << i;
}

TEST_F(OptionsStateTest, SetSongOffsetSwitchesWithTheRightHalfShown) {
  OptionsState* h = openHub();
  press(kEnter);
  // Read before the frames that follow, after which another screen is the state and the hub's
  // objects are no longer the ones on show.
  rightHalfAlpha(h, 1);
  frames(3);
  EXPECT_TRUE(dynamic_cast<NoteOffsetState*>(state()));
}

TEST_F(OptionsStateTest, AnOverlayHidesTheRightHalfUntilItClosesAndTheHubWaitsUnderIt) {
  OptionsState* h = openHub();
  press(kDown);
  press(kEnter);
  // Flixel puts a requested substate in place on a later update, so subState is read one frame
  // after the key.
  frame();
  ASSERT_TRUE(dynamic_cast<ControlsSubState*>(h->subState.get()));
  rightHalfAlpha(h, 0);
  press(kDown);
  EXPECT_EQ(h->curSel, 1) << "the hub takes no keys under an overlay";
  press(kEscape);
  frames(2);
  EXPECT_EQ(h->subState, nullptr);
  rightHalfAlpha(h, 1);
}

TEST_F(OptionsStateTest, AFramerateChangedInGraphicsIsInTheFileWhenTheCategoryCloses) {
  // Must come before openHub, since opening writes the current preferences to the file.
  ClientPrefs::framerate = 60;
  OptionsState* h = openHub();
  EXPECT_EQ(savedField("framerate"), Dynamic(60)) << "saved on opening";
  // Three steps from entry 0 reach entry 3, "Graphics".
  for (int i = 0; i < 3; ++i) press(kDown);
  press(kEnter);
  frames(7);
  auto* graphics = dynamic_cast<tempra::data::options::GraphicsSettingsSubState*>(h->subState.get());
  ASSERT_TRUE(graphics);
  while (graphics->curOption->variable != "framerate") press(kDown);
  press(kRight);
  ASSERT_EQ(ClientPrefs::framerate, 61);
  // While the overlay is open the change lives in ClientPrefs alone; the file still has the 60
  // from opening.
  EXPECT_EQ(savedField("framerate"), Dynamic(60));
  press(kEscape);
  EXPECT_EQ(savedField("framerate"), Dynamic(61));
}

TEST_F(OptionsStateTest, BackLeadsToTheTitleOrIntoTheSong) {
  // The first two flags are the input and toSong is the expected result. It is true just where
  // both inputs are: the flag without a song must lead to the title, as there would be nothing to
  // play.
  struct Case {
    const char* name;
    bool onPlayState;
    bool song;
    bool toSong;
  };
  const Case cases[] = {
      {"from the title", false, false, false},
      {"from a pause menu", true, true, true},
      {"flag set with no song", true, false, false},
  };
  const std::string chart =
      R"({"song": {"song": "Tiny", "bpm": 120, "speed": 1, "needsVoices": false, "player1": "bf", "player2": "bf", "notes": []}})";
  for (const Case& c : cases) {
    OptionsState::onPlayState = c.onPlayState;
    tempra::states::PlayState::SONG = c.song ? tempra::data::Song::parseJSONshit(chart) : Dynamic();
    OptionsState* h = openHub();
    ASSERT_TRUE(h) << c.name;
    // Music starts at full volume, so that a volume of 0 after Escape can only come from leaving
    // for the song.
    FlxG::sound->playMusic(Dynamic(tempra::Paths::music("menuTheme")), 1);
    errors.clear();
    stopSounds();
    press(kEscape);
    EXPECT_EQ(playing("cancelMenu"), 1) << c.name;
    // The song case looks at the pending state and runs no frame into it, so the one-line chart
    // never has to be played. The title case does run on, until the title is the current state.
    flixel::FlxState* next = game->_nextState.state();
    if (c.toSong) {
      EXPECT_TRUE(dynamic_cast<tempra::states::PlayState*>(next)) << c.name;
      EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0) << c.name;
    } else {
      frames(2);
      EXPECT_TRUE(dynamic_cast<tempra::states::TitleState*>(state())) << c.name;
    }
    // Lets go of this game before the next case changes the statics and starts another one.
    game = nullptr;
  }
}

TEST_F(OptionsStateTest, IsRegisteredWithItsMembersAndAWritableFlag) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.data.options.OptionsState");
  ASSERT_NE(cls, nullptr);
  // Made by class name with no arguments and no game screen around it, the way reflection would
  // create it.
  const Dynamic made = runtime::Type::createInstance(cls, {});
  ASSERT_NE(made.as<OptionsState>(), nullptr);
  EXPECT_EQ(made.as<OptionsState>()->ext, "menu/options/");
  for (const char* member : {"ext", "opts", "boundaries", "curSel", "boiText", "boiText2", "boiImage",
                             "buttons", "changeSel", "doItBruh", "closeSubState", "create", "update"})
    EXPECT_TRUE(runtime::Reflect::hasField(made, runtime::Symbol(member))) << member;
  const runtime::StaticInfo* flag = cls->staticMember(runtime::Symbol("onPlayState"));
  ASSERT_TRUE(flag && flag->set);
  // The write goes through the reflected setter and must land in the C++ static itself, not in a
  // copy.
  flag->set(Dynamic(true));
  EXPECT_TRUE(OptionsState::onPlayState);
}

}  // namespace
