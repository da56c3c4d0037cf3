// What a built character does: suffixed poses, the beat dance, holding and
// releasing a sing pose, special and follow-up poses, ghosts and the
// camera nudge.
#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/math/FlxPoint.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/CharacterFixture.h"

namespace {

using characters_test::CharacterTest;
using characters_test::entry;
using runtime::Ref;
using tempra::objects::Character;

// Two builders write a character file and then construct from it: `make` gives a character with a
// single idle pose, `swayer` one that dances to two sides. Calling a builder again with the same
// name overwrites the earlier file.
class CharacterPoses : public CharacterTest {
 protected:
  // Every pose of the figure atlas, under the names the game plays.
  Ref<Character> make(const std::string& name = "singer", bool isPlayer = false,
                      const std::string& keys = "") {
    // The tests rely on the gaps in this list. holdDOWNStart has no holdDOWN while holdLEFTStart
    // has its holdLEFT, and singUP is the one pose with a loop. Additional root keys are appended
    // after the sing duration.
    figure(
        name,
        {entry("idle", "pose idle"), entry("idle-alt", "pose alt idle"), entry("singLEFT", "pose left"),
         entry("singLEFT-alt", "pose alt left"), entry("singDOWN", "pose down"),
         entry("singDOWN-alt", "pose down"), entry("singUP", "pose up"), entry("singRIGHT", "pose right"),
         entry("singRIGHT-alt", "pose right"), entry("singLEFTmiss", "pose miss left", "\"offsets\": [4, 5]"),
         entry("IDLE", "pose idle"), entry("hey", "pose hey"), entry("singUP-loop", "pose loop up"),
         entry("holdDOWNStart", "pose start hold"), entry("holdLEFTStart", "pose start hold"),
         entry("holdLEFT", "pose hold")},
        "\"sing_duration\": 4" + (keys.empty() ? "" : ", " + keys));
    return runtime::make<Character>(0, 0, name, isPlayer);
  }
  // The name matters here: a character called "gf-test" lets her sing poses choose the next dance
  // side, while one called "dancer" simply alternates. Without a key for it, the sing duration is
  // 0.
  Ref<Character> swayer(const std::string& name = "gf-test", const std::string& keys = "") {
    figure(name,
           {entry("danceLeft", "pose dance L"), entry("danceRight", "pose dance R"),
            entry("singLEFT", "pose left"), entry("singRIGHT", "pose right"), entry("singUP", "pose up"),
            entry("singDOWN", "pose down")},
           keys);
    return runtime::make<Character>(0, 0, name);
  }
  // A pose must be playing, as the current animation is used without a null check.
  static int lastFrame(const Character& c) { return c.animation->get_curAnim()->get_numFrames() - 1; }
};

TEST_F(CharacterPoses, TheSuffixIsAddedUnlessTheNameIsExcluded) {
  auto c = make();
  c->animSuffix = "-alt";
  const std::pair<const char*, const char*> cases[] = {{"singLEFT", "singLEFT-alt"},
                                                       {"singLEFTmiss", "singLEFTmiss"},
                                                       {"IDLE", "IDLE"},
                                                       {"singDOWN", "singDOWN-alt"}};
  for (const auto& [asked, played] : cases) {
    c->playAnim(asked);
    EXPECT_EQ(playing(*c), played) << asked;
  }
  c->animSuffix.clear();
  c->playAnim("singLEFTmiss");
  // The pair stored with the pose becomes the sprite's offset. The next pose has none and must
  // return to 0, or it would be drawn shifted by the miss pose's numbers.
  EXPECT_DOUBLE_EQ(c->offset->x, 4);
  EXPECT_DOUBLE_EQ(c->offset->y, 5);
  c->playAnim("singLEFT");
  EXPECT_DOUBLE_EQ(c->offset->x, 0) << "no stored pair reads (0, 0)";
  // Playing a pose clears the flag, so code that wants a special pose has to set it after
  // playAnim, as the later tests do.
  c->specialAnim = true;
  c->playAnim("hey");
  EXPECT_FALSE(c->specialAnim) << "every pose clears it";
}

TEST_F(CharacterPoses, TwoSidedDancersAlternateStartingOnTheRight) {
  auto c = swayer("dancer");
  // Construction has already danced once, which is why the right side shows before the first call.
  EXPECT_EQ(playing(*c), "danceRight");
  c->dance();
  EXPECT_EQ(playing(*c), "danceLeft");
  c->dance();
  EXPECT_EQ(playing(*c), "danceRight");
}

TEST_F(CharacterPoses, AGirlfriendsSingPosesChooseHerNextDanceSide) {
  auto c = swayer();
  // dance flips `danced` and plays the right side when it becomes true. singLEFT sets it to true,
  // so the next dance turns it to false and goes left.
  c->playAnim("singLEFT");
  EXPECT_TRUE(c->danced);
  c->dance();
  EXPECT_FALSE(c->danced);
  EXPECT_EQ(playing(*c), "danceLeft");
  c->playAnim("singRIGHT");
  c->dance();
  EXPECT_EQ(playing(*c), "danceRight");
  // danceRight left `danced` true. singUP turns it to false, and the dance turns it back to true,
  // so the right side comes again.
  c->playAnim("singUP");
  c->dance();
  EXPECT_EQ(playing(*c), "danceRight") << "after singUP she repeats the side she danced last";

  auto other = swayer("dancer");
  other->playAnim("singLEFT");
  other->dance();
  EXPECT_EQ(playing(*other), "danceLeft") << "others just alternate: right, then left";
  other->playAnim("singLEFT");
  other->dance();
  EXPECT_EQ(playing(*other), "danceRight");
}

TEST_F(CharacterPoses, ChangingTheIdleSuffixRecountsTheBeatsBetweenDances) {
  auto c = swayer("dancer");
  ASSERT_EQ(c->danceEveryNumBeats, 1);
  c->idleSuffix = "-alt";
  // The file has no dance poses ending in "-alt", so the character stops counting as a two-sided
  // dancer and its beats double from 1 to 2. Clearing the suffix halves them again.
  c->recalculateDanceIdle();
  EXPECT_FALSE(c->danceIdle);
  EXPECT_EQ(c->danceEveryNumBeats, 2);
  c->idleSuffix.clear();
  c->recalculateDanceIdle();
  EXPECT_TRUE(c->danceIdle);
  EXPECT_EQ(c->danceEveryNumBeats, 1);

  struct Case {
    int before;
    int after;
  };
  for (const Case& k : {Case{1, 1}, Case{3, 2}, Case{4, 2}}) {
    c->idleSuffix = "-alt";
    c->recalculateDanceIdle();
    // The count is set while the character is of the single-idle kind, so the next recalculation
    // halves exactly this number: 1 gives 0.5 and is held at 1, 3 gives 1.5 and rounds to 2, and 4
    // gives 2.
    c->danceEveryNumBeats = k.before;
    c->idleSuffix.clear();
    c->recalculateDanceIdle();
    EXPECT_EQ(c->danceEveryNumBeats, k.after) << "halving " << k.before << ", never below 1";
  }
  c->recalculateDanceIdle();
  EXPECT_EQ(c->danceEveryNumBeats, 2) << "no change of kind, no change of beats";
}

TEST_F(CharacterPoses, AnOpponentLetsGoOfASingPoseAfterItsSingDuration) {
  auto c = make();
  c->singDuration = 4;  // 4 x 1.1 steps of 150 ms: 0.66 s
  c->playAnim("singLEFT");
  // 0.65 s is just under the limit of 0.66 s, and the further 0.02 s brings the count to 0.67 s.
  // Letting go also resets the count.
  c->update(0.65);
  EXPECT_EQ(playing(*c), "singLEFT");
  EXPECT_NEAR(c->holdTimer, 0.65, 1e-9);
  c->update(0.02);
  EXPECT_EQ(playing(*c), "idle");
  EXPECT_DOUBLE_EQ(c->holdTimer, 0);

  auto player = make("player", true);
  player->singDuration = 4;
  player->playAnim("singLEFT");
  // Two seconds are well past the 0.66 s at which an opponent would have let go.
  player->update(2);
  EXPECT_EQ(playing(*player), "singLEFT") << "the gameplay releases the player";
  player->playAnim("idle", true);
  player->update(0.01);
  EXPECT_DOUBLE_EQ(player->holdTimer, 0) << "a player that stops singing starts its count again";
}

TEST_F(CharacterPoses, ASingDurationOfZeroDancesEveryFrame) {
  auto c = swayer("dancer", "\"sing_duration\": 0");
  c->playAnim("singLEFT");
  std::vector<std::string> shown;
  for (int i = 0; i < 3; ++i) {
    // With a limit of 0 the condition holds at each update, even after the sing pose has gone. The
    // dancer began on the right, so the sides run left, right, left.
    c->update(1.0 / 60);
    shown.push_back(playing(*c));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"danceLeft", "danceRight", "danceLeft"}));
}

TEST_F(CharacterPoses, AFinishedMissShowsTheDancePoseOnItsLastFrame) {
  auto c = make();
  c->playAnim("singLEFTmiss");
  c->animation->finish();
  // No time passes, so it is the finished miss that ends the pose and not the hold count. The idle
  // appears on its last frame, already at rest, instead of playing through.
  c->update(0);
  EXPECT_EQ(playing(*c), "idle");
  EXPECT_EQ(c->animation->get_curAnim()->get_curFrame(), lastFrame(*c));
}

TEST_F(CharacterPoses, SpecialPosesEndWhenTheyFinishOrTheirTimerRunsOut) {
  auto c = make();
  c->playAnim("hey");
  c->specialAnim = true;
  c->dance();
  EXPECT_EQ(playing(*c), "hey") << "a special pose blocks the dance";
  c->animation->finish();
  c->update(0);
  EXPECT_EQ(playing(*c), "idle");
  EXPECT_FALSE(c->specialAnim);
  EXPECT_NE(std::find(traces.begin(), traces.end(), "special done"), traces.end());

  // The earlier trace is cleared so that the emptiness check below speaks only of the timer's
  // path.
  traces.clear();
  c->playAnim("hey", true);
  c->specialAnim = true;
  c->heyTimer = 0.6;
  // This leaves 0.1 s on the timer. The 0.2 s that follow overshoot it, and the timer is held at 0
  // instead of going negative.
  c->update(0.5);
  EXPECT_EQ(playing(*c), "hey");
  c->animation->finish();
  c->update(0.2);
  EXPECT_EQ(playing(*c), "idle");
  EXPECT_DOUBLE_EQ(c->heyTimer, 0);
  EXPECT_TRUE(traces.empty()) << "the timer, not the finish, ended it";

  // While animTimer is above 0 it keeps dance from replacing the pose. Once 0.6 s have used up the
  // 0.5, the update itself returns to the idle.
  c->animTimer = 0.5;
  c->playAnim("singUP");
  c->dance();
  EXPECT_EQ(playing(*c), "singUP") << "blocked while animTimer runs";
  c->update(0.6);
  EXPECT_DOUBLE_EQ(c->animTimer, 0);
  EXPECT_EQ(playing(*c), "idle");
}

TEST_F(CharacterPoses, FinishedPosesContinueIntoTheirLoopsAndHolds) {
  auto c = make();
  // The limit becomes 100 x 1.1 x 0.15 = 16.5 s, so letting go of the sing pose cannot interfere
  // with the follow-ups.
  c->singDuration = 100;
  c->playAnim("singUP");
  c->animation->finish();
  c->update(0);
  EXPECT_EQ(playing(*c), "singUP-loop");

  c->playAnim("holdDOWNStart");
  c->animation->finish();
  c->update(0);
  EXPECT_EQ(playing(*c), "singDOWN") << "no holdDOWN: the sing pose";

  // Dropping "Start" gives holdLEFT, which exists here and so is preferred to singLEFT.
  c->playAnim("holdLEFTStart");
  c->animation->finish();
  c->update(0);
  EXPECT_EQ(playing(*c), "holdLEFT");
}

TEST_F(CharacterPoses, InDebugModeNothingRunsByItself) {
  auto c = make();
  c->debugMode = true;
  c->animTimer = 1;
  c->playAnim("singUP");
  c->animation->finish();
  // Outside debug mode these two seconds would use up animTimer, and the finished pose would move
  // on to its loop.
  c->update(2);
  EXPECT_DOUBLE_EQ(c->animTimer, 1);
  EXPECT_EQ(playing(*c), "singUP");
  // With the timer at 0, debug mode alone is left to block the dance.
  c->animTimer = 0;
  c->dance();
  EXPECT_EQ(playing(*c), "singUP");
  c->playAnim("holdDOWNStart");
  c->animation->finish();
  c->update(0);
  EXPECT_EQ(playing(*c), "holdDOWNStart");
}

TEST_F(CharacterPoses, AGhostFadesOutTowardTheSungDirection) {
  auto c = make("singer", false, "\"healthbar_colors\": [10, 300, -5]");
  c->setPosition(100, 50);
  c->set_alpha(0.5);
  c->playGhostAnim(1, "singRIGHT-alt");
  flixel::FlxSprite& ghost = *c->doubleGhosts[1];
  EXPECT_TRUE(ghost.visible);
  EXPECT_FALSE(c->doubleGhosts[0]->visible);
  EXPECT_EQ(playing(ghost), "singRIGHT-alt") << "no suffix rules on ghosts";
  // 10 becomes 0x0A, 300 is cut to 0xFF and -5 is raised to 0, which gives 0xFF0AFF00.
  EXPECT_EQ(ghost.color, 0xFF0AFF00u) << "the health colour, each channel kept within 0..255";
  EXPECT_DOUBLE_EQ(ghost.alpha, 0.3);
  EXPECT_EQ(ghost.frames.get(), c->frames.get());

  // This is half of the 0.75 s fade: x has gone 22.5 of its 45 pixels and alpha has fallen from
  // 0.3 to 0.15. The tweens move in steps of 1/60 s, so the middle is not hit exactly.
  advanceTweens(0.375);
  EXPECT_NEAR(ghost.x, 122.5, 0.5);
  EXPECT_DOUBLE_EQ(ghost.y, 50);
  EXPECT_NEAR(ghost.alpha, 0.15, 0.01);
  advanceTweens(0.4);
  EXPECT_FALSE(ghost.visible);
  EXPECT_NEAR(ghost.x, 145, 1e-6);
  ASSERT_GE(c->ghostTweenGRP.size(), 2u);
  // The finished fade empties its slot but the list keeps its length, so the other ghosts keep
  // their indices.
  EXPECT_FALSE(c->ghostTweenGRP[1]);
}

TEST_F(CharacterPoses, ASecondGhostPoseRestartsTheFade) {
  auto c = make();
  c->playGhostAnim(2, "singUP");
  advanceTweens(0.5);
  // Holding a reference keeps the first tween alive, so its address cannot be reused and the
  // comparison below means something.
  Ref<flixel::tweens::FlxTween> first = c->ghostTweenGRP[2];
  c->playGhostAnim(2, "singLEFT");
  EXPECT_NE(c->ghostTweenGRP[2].get(), first.get());
  // The first fade would have ended 0.25 s into this stretch and hidden the ghost. The second is
  // two thirds done, about 30 pixels to the left.
  advanceTweens(0.5);
  flixel::FlxSprite& ghost = *c->doubleGhosts[2];
  EXPECT_TRUE(ghost.visible) << "the first fade's end does not hide the second";
  EXPECT_NEAR(ghost.y, 0, 1e-6) << "the cancelled fade toward up moves it no more";
  EXPECT_LT(ghost.x, -20);
  advanceTweens(0.3);
  EXPECT_FALSE(ghost.visible);
}

TEST_F(CharacterPoses, GhostsOutsideTheFourWarnAndDoNothing) {
  auto c = make();
  EXPECT_TRUE(warnings.empty());
  // The indices -1 and 4 lie just outside the valid range 0..3.
  for (int index : {-1, 4}) c->playGhostAnim(index, "singUP");
  EXPECT_EQ(warnings.size(), 2u);
  for (const auto& ghost : c->doubleGhosts) EXPECT_FALSE(ghost->visible);
}

TEST_F(CharacterPoses, DestroyingACharacterStopsItsGhostsFades) {
  auto c = make();
  c->playGhostAnim(0, "singDOWN");
  // destroy empties the character's lists, so the tween and the sprite are held here to be looked
  // at afterwards.
  Ref<flixel::tweens::FlxTween> fade = c->ghostTweenGRP[0];
  Ref<flixel::FlxSprite> ghost = c->doubleGhosts[0];
  c->destroy();
  EXPECT_TRUE(c->doubleGhosts.empty());
  // One second is longer than the whole fade, so a tween still running would have completed and
  // hidden the ghost.
  advanceTweens(1);
  EXPECT_FALSE(fade->active);
  EXPECT_TRUE(ghost->visible) << "the fade never completed";
}

TEST_F(CharacterPoses, TheCameraNudgeFollowsTheSungDirection) {
  auto c = make();
  struct Case {
    const char* pose;
    double x, y;
  };
  // The nudge is 20 pixels toward the sung side, with y growing downward. A suffix does not change
  // it, and a pose that is not sung gives none.
  for (const Case& k : {Case{"singDOWN-alt", 0, 20}, Case{"singLEFT", -20, 0}, Case{"singRIGHT", 20, 0},
                        Case{"singUP", 0, -20}, Case{"idle", 0, 0}}) {
    c->playAnim(k.pose);
    flixel::math::FlxPoint p = c->returnDisplacePoint();
    EXPECT_DOUBLE_EQ(p->x, k.x) << k.pose;
    EXPECT_DOUBLE_EQ(p->y, k.y) << k.pose;
  }
  // The prefix matches no frames, so the idle is not added and nothing is playing.
  figure("bare", {entry("idle", "no such prefix")});
  auto bare = runtime::make<Character>(0, 0, "bare");
  // Warnings from building the character are dropped, so the count covers just the call below.
  warnings.clear();
  flixel::math::FlxPoint p = bare->returnDisplacePoint();
  EXPECT_DOUBLE_EQ(p->x, 0);
  EXPECT_EQ(warnings.size(), 1u) << "no current animation";
}

}  // namespace
