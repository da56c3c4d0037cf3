// Dialogue portraits: which file a name loads, how expressions become
// talking and idle animations with their offsets, and the fallbacks of an
// expression the file lacks.

#include "tempra/objects/DialogueCharacter.h"

#include <gtest/gtest.h>

#include <set>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Map.h"
#include "tempra/objects/DialogueFixture.h"

namespace objects_test {
namespace {

using runtime::make;
using tempra::objects::DialogueCharacter;

// Gives the name of the animation in play. A portrait that has played nothing has no current
// animation, and that null is turned into a blank name here so the tests can compare strings
// directly.
std::string current(const DialogueCharacter& c) {
  auto* anim = c.animation->get_curAnim();
  return anim ? anim->name.value_or("") : "";
}

class DialogueCharacterTest : public DialogueTest {};

TEST_F(DialogueCharacterTest, ANameLoadsItsFileAndKeepsTheNameEvenOnTheDefaultFile) {
  struct Case {
    std::optional<std::string> asked;
    const char* answers;
    const char* side;
  };
  // The asked name is kept even when the default file is loaded. "nobody" has no file, so its side
  // is "right", taken from the shared "bf" file, while curCharacter stays "nobody". Only a null
  // name becomes "bf" itself.
  const Case cases[] = {
      {std::nullopt, "bf", "right"}, {"left", "left", "left"}, {"nobody", "nobody", "right"}};
  for (const Case& c : cases) {
    auto portrait = make<DialogueCharacter>(0, 0, c.asked);
    EXPECT_EQ(portrait->curCharacter, c.answers);
    EXPECT_EQ(sideOf(*portrait), c.side) << c.answers;
    EXPECT_EQ(portrait->get_width(), 100) << "the atlas size until the box resizes it";
    EXPECT_EQ(current(*portrait), "") << "nothing plays before playAnim";
    EXPECT_FALSE(portrait->animationIsLoop());
  }
}

TEST_F(DialogueCharacterTest, TalkingAndIdleAnimationsPlayWithTheirOwnOffsets) {
  // "talk" uses the default offsets of talkEntry, [1,2] for talking and [3,4] for idle. "calm"
  // names no talking animation, and "same" names one picture sequence for both, so these two have
  // nothing separate to talk with.
  portrait("p", R"({"image":"face","dialogue_pos":"left","animations":[)" + talkEntry("talk") + "," +
                    talkEntry("calm", "", "rest", "[9,9]", "[5,6]") + "," +
                    talkEntry("same", "idle", "idle", "[9,9]", "[7,8]") + "]}");
  auto p = make<DialogueCharacter>(0, 0, std::string("p"));
  struct Case {
    const char* name;
    bool idle;
    const char* plays;
    double ox, oy;
    bool loop;
  };
  // Asking "calm" or "same" to talk ends in the idle animation with the idle offsets. The [9,9]
  // talking offsets are there to show up if the wrong pair were applied: "calm" must give 5, 6 and
  // "same" 7, 8.
  const Case cases[] = {
      {"talk", false, "talk", 1, 2, true},
      {"talk", true, "talk-IDLE", 3, 4, false},
      {"calm", false, "calm-IDLE", 5, 6, false},
      {"same", false, "same-IDLE", 7, 8, false},
  };
  for (const Case& c : cases) {
    p->playAnim(std::string(c.name), c.idle);
    EXPECT_EQ(current(*p), c.plays) << c.name;
    EXPECT_EQ(p->offset->x, c.ox) << c.name;
    EXPECT_EQ(p->offset->y, c.oy) << c.name;
    EXPECT_EQ(p->animationIsLoop(), c.loop) << c.name;
  }
}

TEST_F(DialogueCharacterTest, ARunningAnimationIsNotRestartedButAFinishedOneIs) {
  auto p = make<DialogueCharacter>(0, 0, std::string("left"));
  p->playAnim(std::string("talk"));
  // Slightly more than one frame at 24 frames a second, so the animation stands on frame 1 of 0 to
  // 2. Repeating the same name must then leave it there.
  p->update(1.0 / 24 + 0.001);
  EXPECT_EQ(p->animation->get_curAnim()->curFrame, 1);
  p->playAnim(std::string("talk"));
  EXPECT_EQ(p->animation->get_curAnim()->curFrame, 1) << "still running";
  // 0.2 s is nearly five frames at that rate, which carries the three-frame animation past its
  // end. Only once it is finished does the same request start it from frame 0.
  p->update(0.2);
  ASSERT_TRUE(p->animation->get_curAnim()->finished) << "talking does not loop";
  p->playAnim(std::string("talk"));
  EXPECT_EQ(p->animation->get_curAnim()->curFrame, 0) << "played again from the start";
}

TEST_F(DialogueCharacterTest, GhostPortraitsLoopTheirTalking) {
  auto p = make<DialogueCharacter>(0, 0, std::string("left"));
  EXPECT_FALSE(p->animation->getByName("talk")->looped);
  EXPECT_TRUE(p->animation->getByName("talk-IDLE")->looped);
  // The constructor has already built "talk" without looping, so the flag is followed by
  // reloadAnimations, which adds the animations again with the new setting.
  p->isGhost = true;
  p->reloadAnimations();
  EXPECT_TRUE(p->animation->getByName("talk")->looped);
}

TEST_F(DialogueCharacterTest, AnUnknownExpressionPlaysOneOfTheFilesWithItsOffsets) {
  portrait("two", R"({"image":"face","dialogue_pos":"left","animations":[)" + talkEntry("a", "talk", "idle") +
                      "," + talkEntry("b", "shout", "rest", "[10,20]", "[30,40]") + "]}");
  auto p = make<DialogueCharacter>(0, 0, std::string("two"));
  std::set<std::string> seen;
  flixel::FlxG::random->set_initialSeed(1);
  // The fixed seed makes the twenty picks the same on each run. With two expressions that many
  // draws are ample for both to turn up in the set.
  for (int i = 0; i < 20; ++i) {
    p->playAnim(std::string("missing"), true);
    const std::string played = current(*p);
    seen.insert(played);
    ASSERT_TRUE(played == "a-IDLE" || played == "b-IDLE") << played;
    // The offset has to belong to the expression that was picked: 3 comes from the default idle
    // offsets of "a", 30 from the [30,40] given to "b".
    EXPECT_EQ(p->offset->x, played == "a-IDLE" ? 3 : 30);
  }
  EXPECT_EQ(seen.size(), 2u) << "both can be picked";
  // The same seed picks the same expression, as the file orders them.
  flixel::FlxG::random->set_initialSeed(7);
  p->playAnim(std::nullopt);
  const std::string first = current(*p);
  // A null name without the idle flag plays a talking animation, so "a-IDLE" can't be the expected
  // answer. Forcing it in between proves that the second playAnim really chose again.
  p->animation->play(std::string("a-IDLE"), true);
  flixel::FlxG::random->set_initialSeed(7);
  p->playAnim(std::nullopt);
  EXPECT_EQ(current(*p), first);
}

TEST_F(DialogueCharacterTest, WithoutExpressionsTheOffsetIsZeroAndATraceSaysSo) {
  portrait("none", R"({"image":"face","dialogue_pos":"left","animations":[]})");
  auto p = make<DialogueCharacter>(0, 0, std::string("none"));
  // Starts from a non-zero offset, so the zeros below show that playAnim cleared it and did not
  // merely leave it alone.
  p->offset->set(5, 5);
  p->playAnim(std::string("talk"), true);
  EXPECT_EQ(p->offset->x, 0);
  EXPECT_EQ(p->offset->y, 0);
  ASSERT_FALSE(traces.empty());
  EXPECT_NE(
      traces.back().find("Offsets not found! Dialogue character is badly formatted, anim: talk, idle anim"),
      std::string::npos)
      << traces.back();
  p->playAnim(std::nullopt);
  EXPECT_NE(traces.back().find("anim: null, loop anim"), std::string::npos) << traces.back();
}

TEST_F(DialogueCharacterTest, TheFileCanBeReadAgainWithoutTouchingTheAnimations) {
  auto p = make<DialogueCharacter>(0, 0, std::string("left"));
  // Replaces the file after the portrait was built from it: the side changes to "right" and the
  // expression list becomes empty.
  portrait("left", R"({"image":"face","dialogue_pos":"right","animations":[]})");
  p->reloadCharacterJson(std::string("left"));
  EXPECT_EQ(sideOf(*p), "right");
  // Reading the file again changes jsonFile only. The expression table still holds "talk" until
  // reloadAnimations rebuilds it from the new data.
  EXPECT_TRUE(p->dialogueAnimations->exists(runtime::Dynamic("talk")));
  p->reloadAnimations();
  EXPECT_FALSE(p->dialogueAnimations->exists(runtime::Dynamic("talk")));
  EXPECT_TRUE(p->animation->exists("talk")) << "the controller keeps what it had";
}

}  // namespace
}  // namespace objects_test
