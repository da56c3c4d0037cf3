/*
 * Plays the character's death over a running song and checks the overlay along the way: its
 * building, pictures, camera, looped music, retry and the way back to the menu. SetUp starts a
 * song and puts two recording hosts into its script arrays; both write to one shared log, which
 * tests clear just before the step they watch. Opening the overlay and stepping frames of 0.02 s
 * drives it, and results are read from its fields, the camera and the sounds. The overlay's
 * settings are static, so SetUp resets them before each test.
 */
#include "tempra/states/substates/GameOverSubstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "SongOverlayFixture.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "runtime/ClassInfo.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/BGSprite.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

using flixel::FlxG;
using overlay_test::kEnter;
using overlay_test::kEscape;
using playstate_test::RecordingHost;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::states::PlayState;
using tempra::states::substates::GameOverSubstate;

class GameOverTest : public overlay_test::SongOverlayTest {
 protected:
  void SetUp() override {
    SongOverlayTest::SetUp();
    GameOverSubstate::resetVariables();
    startSong();
    hs = runtime::make<RecordingHost>("hs", "hscript", &log);
    lua = runtime::make<RecordingHost>("lua", "lua", &log);
    // The song must exist before its arrays can be filled, hence after startSong. Both hosts sit
    // in the shared list and each also in the list of its own kind, which lets the tests tell
    // hooks for all scripts from hooks for one kind.
    song()->funkyScripts->items = {Dynamic(hs), Dynamic(lua)};
    song()->hscriptArray->items = {Dynamic(hs)};
    song()->luaArray->items = {Dynamic(lua)};
  }
  GameOverSubstate* die(double x = 100, double y = 50) {
    return open(runtime::make<GameOverSubstate>(x, y, 0.0, 0.0));
  }
  // Null when the song has no substate or one of another type. The helpers below use the result
  // unchecked, so call them only while the overlay is open.
  GameOverSubstate* overlay() { return dynamic_cast<GameOverSubstate*>(song()->subState.get()); }
  std::string animName() {
    auto* current = overlay()->boyfriend->animation->get_curAnim();
    return current && current->name ? *current->name : std::string();
  }
  // Frames until the death loop has begun, at most ten seconds.
  void untilLoop() {
    // 500 frames of 0.02 s make the ten seconds. Running out is silent, so a test that needs the
    // loop asserts startedDeath afterwards.
    for (int i = 0; i < 500 && !overlay()->startedDeath; ++i) frame();
  }
  // The hosts hold this vector's address. Declared before them, it is destroyed after them.
  std::vector<std::string> log;
  Ref<RecordingHost> hs, lua;
};

TEST_F(GameOverTest, ResetVariablesPutsBackEveryDefault) {
  GameOverSubstate::characterName = "x";
  GameOverSubstate::deathSoundName = GameOverSubstate::loopSoundName = GameOverSubstate::endSoundName =
      "empty";
  // Holds on to the previous array and changes it in place. A reset that kept the array would fail
  // the identity check and print [5,6] instead of [0,0].
  auto old = GameOverSubstate::camOffset;
  old->items = {Dynamic(5), Dynamic(6)};
  GameOverSubstate::resetVariables();
  EXPECT_EQ(GameOverSubstate::characterName, "bf-dead");
  EXPECT_EQ(GameOverSubstate::deathSoundName, "dov_loss_sfx");
  EXPECT_EQ(GameOverSubstate::loopSoundName, "gameOver");
  EXPECT_EQ(GameOverSubstate::endSoundName, "gameOverEnd");
  EXPECT_NE(GameOverSubstate::camOffset.get(), old.get()) << "a new array";
  EXPECT_EQ(Dynamic(GameOverSubstate::camOffset).toString(), "[0,0]");
  EXPECT_NE(runtime::Type::resolveClass("tempra.states.substates.GameOverSubstate")
                ->staticMember(runtime::Symbol("resetVariables")),
            nullptr);
}

TEST_F(GameOverTest, BuildingStopsTheSongClockAndPlacesTheCameraGoalByTheOffset) {
  struct Case {
    const char* name;
    std::vector<Dynamic> offset;
    double dx, dy;
  };
  const Case cases[] = {
      {"none", {Dynamic(0), Dynamic(0)}, 0, 0},
      {"right and up", {Dynamic(100), Dynamic(-50)}, 100, -50},
      {"one element", {Dynamic(7)}, 7, 0},
  };
  // The last case shows that a missing second element counts as 0: {7} moves the goal by 7 across
  // and 0 down.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameOverSubstate::camOffset = runtime::makeArray(c.offset);
    // Clock, scroll and follow target get values other than the expected ones, so the zeros and
    // the null below must come from the constructor.
    Conductor::songPosition = 5000;
    FlxG::camera->scroll->set(300, 200);
    auto target = runtime::make<flixel::FlxObject>();
    FlxG::camera->follow(target.get());
    log.clear();
    // Built without being opened, so no update runs and the constructor's work is seen alone. No
    // state owns it, which is why the loop destroys it by hand.
    auto over = runtime::make<GameOverSubstate>(100.0, 50.0, 9.0, 9.0);
    EXPECT_EQ(log, std::vector<std::string>({"hs set inGameOver", "lua set inGameOver"}));
    EXPECT_EQ(Conductor::songPosition, 0);
    EXPECT_EQ(Conductor::get_bpm(), 100);
    EXPECT_EQ(FlxG::camera->scroll->x, 0);
    EXPECT_EQ(FlxG::camera->scroll->y, 0);
    EXPECT_EQ(FlxG::camera->target, nullptr);
    tempra::objects::Character* bf = over->boyfriend.get();
    EXPECT_EQ(bf->x, 100);
    EXPECT_EQ(bf->y, 50 + 350) << "plus the file's position";
    // The goal is the character's midpoint plus the offset. For "right and up" that is 100 + width
    // / 2 + 100 across and 400 + height / 2 - 50 down.
    EXPECT_EQ(over->camFollow->x, bf->x + bf->width / 2 + c.dx);
    EXPECT_EQ(over->camFollow->y, bf->y + bf->height / 2 + c.dy);
    EXPECT_EQ(over->camFollowPos->x, FlxG::camera->width / 2.0);
    EXPECT_EQ(over->camFollowPos->width, 1);
    ASSERT_TRUE(bf->animation->get_curAnim());
    EXPECT_EQ(*bf->animation->get_curAnim()->name, "firstDeath");
    over->destroy();
  }
}

TEST_F(GameOverTest, EmptySoundNamesPlayNothingAtTheirStep) {
  GameOverSubstate::deathSoundName = "empty";
  GameOverSubstate::loopSoundName = "empty";
  GameOverSubstate::endSoundName = "empty";
  die();
  EXPECT_EQ(playing(sound("dov_loss_sfx")), 0);
  untilLoop();
  ASSERT_TRUE(overlay()->startedDeath);
  EXPECT_FALSE(FlxG::sound->music && FlxG::sound->music->get_playing());
  overlay()->endBullshit();
  EXPECT_EQ(playing(music("gameOverEnd")), 0);

  // The counterpart with default names: the same count now gives 1, which shows that the zero
  // above was not a sound the check could not see. The names must be reset before die, as the
  // overlay reads them from then on.
  GameOverSubstate::resetVariables();
  startSong();
  die();
  EXPECT_EQ(playing(sound("dov_loss_sfx")), 1);
}

TEST_F(GameOverTest, TheDeathPicturesAndColourDrainRunTheirTweens) {
  GameOverSubstate* over = die();
  ASSERT_NE(over->defeat, nullptr);
  ASSERT_NE(over->gameOver, nullptr);
  const auto& list = over->members;
  // Position in the draw order, where a lower index is drawn first. A member that is absent yields
  // the list's size, so the check for the last place fails for it too.
  const auto at = [&](flixel::FlxBasic* b) {
    return std::find_if(list.begin(), list.end(), [&](auto& m) { return m.get() == b; }) - list.begin();
  };
  EXPECT_LT(at(over->defeat.get()), at(over->boyfriend.get())) << "drawn behind the character";
  EXPECT_GT(at(over->gameOver.get()), at(over->boyfriend.get()));
  EXPECT_EQ(at(over->ct.get()), long(list.size()) - 1);
  EXPECT_EQ(over->boyfriend->shader.get(), over->colorSwap->shader.get());
  EXPECT_NEAR(over->defeat->scale->x, 0.044, 0.01);
  frames(75);  // 1.5 s
  EXPECT_NEAR(over->defeat->alpha, 1, 1e-6);
  // Taken at 1.5 s and compared at 3 s: the second picture must come to rest 50 above this height.
  const double defeatY = over->defeat->y;
  frames(75);  // 3 s
  EXPECT_NEAR(over->defeat->scale->x, 4.74, 1e-6);
  EXPECT_NEAR(over->colorSwap->saturation, -1, 1e-6);
  EXPECT_NEAR(over->colorSwap->brightness, -0.5, 1e-6);
  EXPECT_NEAR(over->gameOver->alpha, 1, 1e-6);
  EXPECT_NEAR(over->gameOver->y, defeatY - 50, 1e-6);
  EXPECT_DOUBLE_EQ(over->defeat->y + over->defeat->height / 2,
                   over->boyfriend->y + over->boyfriend->height / 2);
}

TEST_F(GameOverTest, ANameWithWobboGetsNeitherPictureNorShader) {
  namespace fs = std::filesystem;
  // The copy has the same content as the default character's file, so the name alone can cause the
  // difference.
  fs::copy_file(fs::path(root) / "assets/shared/characters/bf-dead.json",
                fs::path(root) / "assets/shared/characters/wobbo-dead.json");
  GameOverSubstate::characterName = "wobbo-dead";
  GameOverSubstate* over = die();
  EXPECT_EQ(over->defeat, nullptr);
  EXPECT_EQ(over->gameOver, nullptr);
  EXPECT_EQ(over->boyfriend->shader, nullptr);
  ASSERT_NE(over->colorSwap, nullptr);
  // Updates must also cope with both pictures being null.
  frames(5);
}

TEST_F(GameOverTest, TheCameraFollowsFromFrameTwelveAndTheLoopStartsAFrameAfterTheZoom) {
  GameOverSubstate* over = die();
  // Following must stay off for as long as the animation is before frame 12. One more update is
  // run after the loop before it is expected to be on.
  while (over->boyfriend->animation->get_curAnim()->get_curFrame() < 12) {
    EXPECT_FALSE(over->isFollowingAlready);
    frame();
  }
  frame();
  EXPECT_TRUE(over->isFollowingAlready);
  EXPECT_TRUE(over->updateCamera);
  EXPECT_EQ(FlxG::camera->target.get(), over->camFollowPos.get());
  EXPECT_EQ(FlxG::camera->followLerp, 1);
  // Eased by elapsed x 0.6 toward the goal each frame.
  const double before = over->camFollowPos->x;
  frame();
  // One frame covers 0.02 x 0.6 = 0.012 of the remaining way, so a gap of 100 shrinks by 1.2.
  EXPECT_NEAR(over->camFollowPos->x, before + (over->camFollow->x - before) * 0.02 * 0.6, 1e-9);

  untilLoop();
  ASSERT_TRUE(over->startedDeath);
  EXPECT_EQ(animName(), "firstDeath") << "the loop waits a frame";
  EXPECT_TRUE(musicIs("gameOver"));
  EXPECT_TRUE(FlxG::sound->music->looped);
  frame();
  EXPECT_EQ(animName(), "deathLoop");
  frames(200);  // 4 s
  EXPECT_NEAR(FlxG::camera->zoom, 0.75, 1e-6);
  // The hint keeps its screen size at the bottom left of the view (with
  // the camera at rest, since it moves after the overlay's update).
  over->updateCamera = false;
  frames(2);
  ASSERT_NE(over->ct, nullptr);
  // At zoom 0.75 a scale of 1 / 0.75 = 4/3 keeps the size on screen. Distances from the edge grow
  // alike: 42.15 on screen is 56.2 in the world. The view margins account for the zoomed-out view
  // reaching beyond the camera's own width and height.
  EXPECT_NEAR(over->ct->scale->x, 4.0 / 3, 1e-9);
  EXPECT_NEAR(over->ct->x, FlxG::camera->scroll->x + FlxG::camera->viewMarginX + 42.15 * 4 / 3, 1e-6);
  EXPECT_NEAR(over->ct->y + over->ct->height,
              FlxG::camera->scroll->y + FlxG::camera->height - FlxG::camera->viewMarginY - 10 * 4.0 / 3,
              1e-6);
}

TEST_F(GameOverTest, HooksReachTheirReceiversInOrderEachFrame) {
  die();
  log.clear();
  frame();
  // onUpdate reaches both hosts, update only the hscript one, and onUpdatePost both, with a second
  // call for Lua.
  const std::vector<std::string> expected = {"hs call onUpdate",      "lua call onUpdate",
                                             "hs call update",        "hs call onUpdatePost",
                                             "lua call onUpdatePost", "lua call onUpdatePost"};
  EXPECT_EQ(log, expected);
}

TEST_F(GameOverTest, ConfirmTwiceRetriesOnceAfterTheFade) {
  GameOverSubstate* over = die();
  PlayState* first = song();
  // Started by hand, because the death loop has not begun yet and Confirm needs playing music to
  // stop.
  FlxG::sound->playMusic(Dynamic(music("gameOver")));
  log.clear();
  keyDown(kEnter);
  frame();
  keyUp(kEnter);
  EXPECT_TRUE(over->isEnding);
  EXPECT_EQ(animName(), "deathConfirm");
  EXPECT_FALSE(FlxG::sound->music->get_playing());
  EXPECT_EQ(playing(music("gameOverEnd")), 1);
  EXPECT_NE(std::find(log.begin(), log.end(), "lua call onGameOverConfirm"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "hs call onGameOverConfirm"), log.end())
      << "only Lua hears the retry";
  tap(kEnter);
  EXPECT_EQ(playing(music("gameOverEnd")), 1) << "the second Confirm does nothing";
  // 0.7 s is 35 frames, so 40 are enough to pass the wait, yet the old song must still be there
  // while the fade runs.
  frames(40);  // past 0.7 s: the fade runs
  EXPECT_EQ(song(), first);
  frames(200);
  ASSERT_NE(song(), nullptr);
  EXPECT_NE(song(), first) << "the song was rebuilt";
}

TEST_F(GameOverTest, BackLeavesForTheMenuAndCancelsAPendingRetry) {
  struct Case {
    const char* name;
    bool confirmFirst, sameFrame;
  };
  const Case cases[] = {
      {"back", false, false}, {"confirm then back", true, false}, {"both at once", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    startSong();
    // startSong has built a new song with its own arrays, so the hosts are put in again for each
    // case.
    song()->funkyScripts->items = {Dynamic(hs), Dynamic(lua)};
    song()->luaArray->items = {Dynamic(lua)};
    PlayState::deathCounter = 4;
    PlayState::seenCutscene = true;
    PlayState::isStoryMode = false;
    die();
    if (c.confirmFirst) {
      tap(kEnter);
      // 0.8 s after Confirm the retry is under way but the song not yet replaced, which is when
      // Back has to cancel it.
      frames(40);
    }
    // Drops the call made by an earlier Confirm, so that "confirm then back" counts just the calls
    // made by Back.
    log.clear();
    if (c.sameFrame) keyDown(kEnter);
    keyDown(kEscape);
    frame();
    keyUp(kEscape);
    if (c.sameFrame) keyUp(kEnter);
    std::vector<std::string> confirms;
    for (const std::string& line : log)
      if (line.find("onGameOverConfirm") != std::string::npos) confirms.push_back(line);
    std::vector<std::string> expected = {"hs call onGameOverConfirm", "lua call onGameOverConfirm"};
    // Quitting calls both hosts, a retry only Lua. With both keys in one frame the log reads lua,
    // hs, lua.
    if (c.sameFrame) expected.insert(expected.begin(), "lua call onGameOverConfirm");
    EXPECT_EQ(confirms, expected) << "the retry steps first, then the quit steps";
    EXPECT_EQ(PlayState::deathCounter, 0);
    EXPECT_FALSE(PlayState::seenCutscene);
    EXPECT_TRUE(musicIs("menuTheme"));
    // Five seconds, longer than a retry took in the test above, so one that was not cancelled
    // would show as a different state here.
    frames(250);
    EXPECT_EQ(stateName(), "tempra.states.FreeplayState");
    // The fixture holds no pictures of the freeplay menu, whose look-ups
    // fail once it opens; nothing else may.
    for (const std::string& e : errors) EXPECT_NE(e.find("image asset with ID 'null'"), std::string::npos) << e;
  }
}

}  // namespace
