/*
 * Drives the four-button pause overlay over a bare running song: its layout, its rising music, the
 * selection, and what each button does. Opening it runs one frame, in which it takes its camera,
 * starts its music and selects the first button. Tests then move the selection with keys or
 * changeSel and confirm with Enter. Restart, options and exit replace the running state, so those
 * tests first check the immediate effects, then run sixty frames and look at the state that
 * follows.
 */
#include "tempra/states/substates/ZindlePause.h"
#include "tempra/data/options/OptionsState.h"

#include <gtest/gtest.h>

#include "SongOverlayFixture.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "runtime/Reflect.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/states/substates/_ZindlePause/Button.h"
#include "tempra/utils/CameraUtil.h"

namespace {

using flixel::FlxG;
using overlay_test::kDown;
using overlay_test::kEnter;
using overlay_test::kUp;
using runtime::Dynamic;
using runtime::Ref;
using tempra::states::PlayState;
using tempra::states::substates::ZindlePause;
using tempra::states::substates::_ZindlePause::Button;

class ZindlePauseTest : public overlay_test::SongOverlayTest {
 protected:
  // The song is started here, so each test can open the overlay at once.
  void SetUp() override {
    SongOverlayTest::SetUp();
    startSong();
  }
  // Gives null when no overlay is open or when the open one is of another kind.
  ZindlePause* pause() { return dynamic_cast<ZindlePause*>(song()->subState.get()); }
  ZindlePause* openPause() { return open(runtime::make<ZindlePause>()); }
  // Looks the button up through the open overlay, so it must not be called after the overlay has
  // closed.
  Button* button(int i) { return dynamic_cast<Button*>(pause()->buttons->members.at(size_t(i)).get()); }
  // Collects the flags of all four buttons, so that one comparison shows both that the right one
  // is on and that the others are off.
  std::vector<bool> enabled() {
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(button(i)->isEnabled);
    return out;
  }
};

TEST_F(ZindlePauseTest, OpensOnTheTopCameraWithResumeSelectedAndTheScrollSoundOnce) {
  // Made before the overlay opens, which makes it the topmost camera; the overlay must pick this
  // one and not the game's first.
  auto extra = tempra::utils::CameraUtil::quickCreateCam();
  ZindlePause* overlay = openPause();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(overlay->get_cameras());
  EXPECT_EQ(overlay->get_cameras()->size(), 1u);
  EXPECT_EQ(overlay->get_cameras()->front().get(), extra.get());
  EXPECT_EQ(overlay->curSel, 0);
  EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false}));
  // Selecting the first button on opening goes through the same move as a key press, and it must
  // sound once, not once for each button.
  EXPECT_EQ(playing(sound("scrollMenu")), 1);

  // Backdrop, box, title, then the buttons' group.
  ASSERT_EQ(overlay->members.size(), 4u);
  auto* bg = dynamic_cast<flixel::FlxSprite*>(overlay->members[0].get());
  auto* box = dynamic_cast<flixel::FlxSprite*>(overlay->members[1].get());
  auto* title = dynamic_cast<flixel::FlxSprite*>(overlay->members[2].get());
  EXPECT_EQ(bg->alpha, 0.4);
  EXPECT_EQ(bg->width, FlxG::width);
  EXPECT_EQ(bg->height, FlxG::height);
  EXPECT_EQ(overlay->members[3].get(), overlay->buttons.get());
  // The cast is needed because a braced list in a loop must have a single element type, and
  // button() returns the derived one.
  for (flixel::FlxSprite* picture : {box, title, static_cast<flixel::FlxSprite*>(button(0))})
    EXPECT_DOUBLE_EQ(picture->scale->x, ZindlePause::defScale);
  EXPECT_DOUBLE_EQ(box->x, (FlxG::width - box->width) * 0.5);
  EXPECT_DOUBLE_EQ(box->y, (FlxG::height - box->height) * 0.5);
  EXPECT_DOUBLE_EQ(title->y, 100);
  EXPECT_DOUBLE_EQ(title->x + title->width / 2, box->x + box->width / 2);

  // One column with no gaps from 20 px under the title, centred on the box.
  EXPECT_DOUBLE_EQ(button(0)->y, title->y + title->height + 20);
  EXPECT_DOUBLE_EQ(button(0)->x + button(0)->width / 2, box->x + box->width / 2);
  for (int i = 1; i < 4; ++i) {
    // Equal x values are enough to centre the whole column, since the first button has just been
    // checked against the box.
    EXPECT_EQ(button(i)->x, button(0)->x);
    EXPECT_DOUBLE_EQ(button(i)->y, button(i - 1)->y + button(i - 1)->height);
  }
}

TEST_F(ZindlePauseTest, ThePauseMusicLoopsFromTheFirstHalfAndRisesWhileBelowHalfVolume) {
  ZindlePause* overlay = openPause();
  flixel::sound::FlxSound* music = overlay->pauseMusic.get();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->data());
  EXPECT_TRUE(music->looped);
  EXPECT_TRUE(music->get_playing());
  EXPECT_FALSE(music->autoDestroy);
  // The music starts somewhere in its first half; the extra 100 ms allow for what has played since
  // it began.
  EXPECT_LE(music->get_time(), music->get_length() / 2 + 100);
  const double before = music->get_volume();
  // The volume climbs by 0.01 a second, so a frame of 0.02 s adds 0.0002, and ten more bring it to
  // 0.0022.
  EXPECT_NEAR(before, 0.01 * 0.02, 1e-9) << "silent, then one frame of rise";
  frames(10);
  EXPECT_NEAR(music->get_volume(), before + 10 * 0.01 * 0.02, 1e-9);
  // The rise stops at the first frame that reaches half volume.
  music->set_volume(0.4999);
  frame();
  const double reached = music->get_volume();
  EXPECT_GE(reached, 0.4999);
  frame();
  // From 0.4999 one frame gives about 0.5001, which is past the limit, so the next frame must
  // leave it alone. The other branch covers a volume that is still below half.
  EXPECT_EQ(music->get_volume(), reached < 0.5 ? reached + 0.01 * 0.02 : reached);
}

// Unlike two moves that cancel out, up and down pressed together count as down alone: from 0 the
// selection goes to 1.
TEST_F(ZindlePauseTest, UpAndDownWrapAndBothInOneFrameMoveDown) {
  struct Case {
    const char* name;
    std::vector<int> keys;  // pressed together in one frame
    int32_t start, expected;
  };
  const Case cases[] = {
      {"up on resume", {kUp}, 0, 3},
      {"down on exit", {kDown}, 3, 0},
      {"down", {kDown}, 1, 2},
      {"both", {kUp, kDown}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZindlePause* overlay = openPause();
    // A new overlay stands on button 0, so this puts the selection on the case's starting button.
    overlay->changeSel(c.start);
    for (int key : c.keys) keyDown(key);
    frame();
    for (int key : c.keys) keyUp(key);
    frame();
    EXPECT_EQ(overlay->curSel, c.expected);
    std::vector<bool> expected(4, false);
    expected[size_t(c.expected)] = true;
    EXPECT_EQ(enabled(), expected);
    // The overlay is closed within the loop, so that the next case starts from a new one with the
    // first button selected.
    overlay->close();
    frame();
  }
}

TEST_F(ZindlePauseTest, LabelsStayCentredOnTheirFramesAfterAMove) {
  openPause();
  Button* resume = button(0);
  // Moves only the frame; the label has to follow in the next update, which is why a frame runs
  // before the centres are compared.
  resume->setPosition(17, 33);
  frame();
  EXPECT_DOUBLE_EQ(resume->text->x + resume->text->width / 2, resume->x + resume->width / 2);
  EXPECT_DOUBLE_EQ(resume->text->y + resume->text->height / 2, resume->y + resume->height / 2);
  EXPECT_EQ(resume->animation->get_name().value_or(""), "button select");
  EXPECT_EQ(button(1)->animation->get_name().value_or(""), "button blank");
}

TEST_F(ZindlePauseTest, ResumeClosesTheOverlayAndDestroysThePauseMusic) {
  // Held: the closed overlay goes with its last reference.
  Ref<ZindlePause> overlay(openPause());
  // Held separately, because closing clears the overlay's own reference and the sound could not be
  // asked afterwards whether it had stopped.
  Ref<flixel::sound::FlxSound> music = overlay->pauseMusic;
  tap(kEnter);
  EXPECT_EQ(song()->subState, nullptr);
  EXPECT_FALSE(music->get_playing());
  EXPECT_EQ(overlay->pauseMusic, nullptr);
}

TEST_F(ZindlePauseTest, RestartSilencesTheSongAndRebuildsItKeepingEveryStatic) {
  // Values unlike those of a fresh run, so that a restart that reset any of them would show.
  PlayState::deathCounter = 3;
  PlayState::seenCutscene = true;
  PlayState::chartingMode = true;
  PlayState::isStoryMode = true;
  FlxG::sound->playMusic(Dynamic(music("menuTheme")));
  PlayState* first = song();
  openPause()->changeSel(1);
  tap(kEnter);
  // The song is paused and its music silenced at the key press, before the new state is built.
  EXPECT_TRUE(first->paused);
  EXPECT_EQ(FlxG::sound->music->get_volume(), 0);
  frames(60);
  ASSERT_NE(song(), nullptr);
  EXPECT_NE(song(), first) << "a new gameplay state";
  EXPECT_EQ(PlayState::deathCounter, 3);
  EXPECT_TRUE(PlayState::seenCutscene);
  EXPECT_TRUE(PlayState::chartingMode);
  EXPECT_TRUE(PlayState::isStoryMode);
}

TEST_F(ZindlePauseTest, ExitResetsTheRunAndChoosesTheMenuByTheModeWhenItIsBuilt) {
  struct Case {
    bool story;
    const char* menu;
  };
  for (const Case& c :
       {Case{false, "tempra.states.FreeplayState"}, Case{true, "tempra.states.StoryMenuState"}}) {
    SCOPED_TRACE(c.menu);
    // Each case needs a song of its own, because the one before ended in a menu.
    startSong();
    PlayState::deathCounter = 3;
    PlayState::seenCutscene = PlayState::changedDifficulty = PlayState::chartingMode = true;
    // The mode is set wrong for the key press and put right only afterwards. The expected menu can
    // then appear only if the mode is read when the menu is built, not when the button is
    // confirmed.
    PlayState::isStoryMode = !c.story;
    openPause()->changeSel(3);
    tap(kEnter);
    PlayState::isStoryMode = c.story;
    EXPECT_EQ(PlayState::deathCounter, 0);
    EXPECT_FALSE(PlayState::seenCutscene);
    EXPECT_FALSE(PlayState::changedDifficulty);
    EXPECT_FALSE(PlayState::chartingMode);
    // The menu music starts at once and at full volume, ahead of the menu itself.
    EXPECT_TRUE(musicIs("menuTheme"));
    EXPECT_EQ(FlxG::sound->music->get_volume(), 1);
    frames(60);
    EXPECT_EQ(stateName(), c.menu);
  }
}

TEST_F(ZindlePauseTest, OptionsLeadsToTheOptionsScreenThatReturnsIntoTheSong) {
  using tempra::data::options::OptionsState;
  // Cleared first, so that the true value below can only come from choosing the options button.
  OptionsState::onPlayState = false;
  ZindlePause* overlay = openPause();
  overlay->changeSel(2);
  tap(kEnter);
  EXPECT_TRUE(OptionsState::onPlayState);
  frames(60);
  EXPECT_TRUE(dynamic_cast<OptionsState*>(state()));
  // Put back by hand, since the statics that the overlay fixture saves do not include this one.
  OptionsState::onPlayState = false;
}

TEST_F(ZindlePauseTest, IsRegisteredWithItsMembersAndItsButtonByName) {
  const Dynamic overlay =
      runtime::Type::createInstance(runtime::Type::resolveClass("tempra.states.substates.ZindlePause"), {});
  ASSERT_NE(overlay.as<ZindlePause>(), nullptr);
  // Scripts reach these members by name. A member passes if it is a field or if reading it as a
  // property gives something, so methods and variables go through the same check.
  for (const char* member :
       {"curSel", "buttons", "pauseMusic", "changeSel", "restartSong", "openOptions", "exitSong"})
    EXPECT_TRUE(runtime::Reflect::hasField(overlay, runtime::Symbol(member)) ||
                !runtime::Reflect::getProperty(overlay, runtime::Symbol(member)).isNull())
        << member;
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.states.substates.ZindlePause");
  // Stops here if the static is missing, since the next line reads through the pointer.
  ASSERT_TRUE(cls->staticMember(runtime::Symbol("defScale")));
  EXPECT_EQ(cls->staticMember(runtime::Symbol("defScale"))->get().asFloat(), 0.6);
  EXPECT_NE(runtime::Type::resolveClass("tempra.states.substates._ZindlePause.Button"), nullptr);
}

}  // namespace
