// The script character sprite: the same file as a character, none of its
// logic, and its own lookups and hold flag.
#include "tempra/objects/DOVSprite.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/Error.h"
#include "tempra/Paths.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/CharacterFixture.h"

namespace {

using characters_test::CharacterTest;
using characters_test::entry;
using runtime::Ref;
using tempra::objects::DOVSprite;

// Each test writes character files through the helpers of CharacterTest, loads them into a fresh
// sprite and checks what did and did not reach it.
class ScriptSprite : public CharacterTest {
 protected:
  Ref<DOVSprite> loaded(const std::string& name, bool fromMods = false) {
    auto s = runtime::make<DOVSprite>();
    s->loadFromJson(name, fromMods);
    return s;
  }
};

TEST_F(ScriptSprite, ItLoadsTheLookAndAnimationsAndNothingElse) {
  figure("test",
         {entry("idle", "pose idle", "\"offsets\": [2, 3]"), entry("singUP", "pose up"),
          entry("singLEFT", "pose idle", "\"indices\": [1]")},
         "\"scale\": 2, \"flip_x\": true, \"no_antialiasing\": true, \"position\": [50, 60], "
         "\"healthicon\": \"dad\", \"sing_duration\": 9");
  auto s = loaded("test");
  EXPECT_EQ(s->imageFile, "characters/figure");
  EXPECT_DOUBLE_EQ(s->jsonScale, 2);
  EXPECT_DOUBLE_EQ(s->get_width(), 16);
  EXPECT_TRUE(s->flipX);
  // The file's flip_x reaches flipX alone, so a sprite's flip cannot be read back from
  // originalFlipX after a load.
  EXPECT_FALSE(s->originalFlipX) << "not changed by loading";
  EXPECT_FALSE(s->antialiasing);
  EXPECT_TRUE(s->noAntialiasing);
  EXPECT_EQ(numbers(runtime::Dynamic(s->positionArray)), (std::vector<double>{0, 0}))
      << "position is not read";
  // The name asked for was "test", yet curCharacter keeps its "bf": loading does not record which
  // file was used.
  EXPECT_EQ(s->curCharacter, "bf");
  EXPECT_EQ(s->animationsArray->get_length(), 3);
  EXPECT_TRUE(s->animation->exists("singUP"));
  EXPECT_EQ(s->animation->getByName("singLEFT")->get_numFrames(), 1);
  EXPECT_EQ(playing(*s), "") << "nothing plays after loading";

  s->playAnim("idle");
  EXPECT_DOUBLE_EQ(s->offset->x, 2);
  EXPECT_DOUBLE_EQ(s->offset->y, 3);
  // singUP has no offsets in the file, so playing it has to put the offset back to 0 instead of
  // leaving the 2 set by idle.
  s->playAnim("singUP");
  EXPECT_DOUBLE_EQ(s->offset->x, 0);

  character("bare", "{\"image\": \"characters/figure\"}");
  EXPECT_TRUE(loaded("bare")->animation->getNameList().empty()) << "no animations, no idle of its own";
}

TEST_F(ScriptSprite, ASingPoseMayBeLetGoAfterItsStepsToHold) {
  figure("test", {entry("idle", "pose idle"), entry("singUP", "pose up")});
  auto s = loaded("test");
  s->playAnim("singUP");
  // 0.9 s stays just below the 0.915 s limit, and the next step brings the total up to it, so the
  // pair pins the limit from both sides.
  s->update(0.9);
  EXPECT_FALSE(s->canResetIdle);
  s->update(0.015);  // 0.915 s: 150 ms x 0.001 x 6.1
  EXPECT_TRUE(s->canResetIdle);
  // Playing idle does not clear canResetIdle, and holdTimer stays at 0 because time counts for
  // sing poses, not for idle.
  s->playAnim("idle");
  s->update(0.5);
  EXPECT_DOUBLE_EQ(s->holdTimer, 0);
  EXPECT_TRUE(s->canResetIdle);
}

TEST_F(ScriptSprite, FromModsItFallsBackToTheSharedFileOnDisk) {
  figure("test", {entry("idle", "pose idle")});
  auto s = loaded("test", true);
  EXPECT_TRUE(s->animation->exists("idle"));
  // An ASSERT, since the two lines below index into traces and must not run on a shorter list.
  ASSERT_GE(traces.size(), 2u);
  EXPECT_EQ(traces[0], ":)");
  EXPECT_EQ(traces[1], ":(  content/characters/test.json");

  // Emptied so that the exact comparison below sees the second load alone: a file found at once
  // leaves ":)" and no ":(" line.
  traces.clear();
  write("content/characters/test.json",
        "{\"image\": \"characters/figure\", \"animations\": [" + entry("singUP", "pose up") + "]}");
  auto modded = loaded("test", true);
  EXPECT_TRUE(modded->animation->exists("singUP"));
  EXPECT_EQ(traces, (std::vector<std::string>{":)"}));

  // The file under content/ still exists here and has singUP but no idle, so finding idle proves
  // that it was passed over.
  auto plain = loaded("test");
  EXPECT_TRUE(plain->animation->exists("idle")) << "without from-mods only the shared file counts";
  auto fallback = loaded("nobody");
  EXPECT_TRUE(fallback->animation->exists("idle")) << "the default character's file";
}

TEST_F(ScriptSprite, AFileThatIsNotJsonRaisesAnErrorNamingIt) {
  character("broken", "[1, ");
  try {
    loaded("broken");
    // FAIL() returns from the test and does not throw, so the catch below cannot swallow it.
    FAIL() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("characters/broken.json"), std::string::npos) << e.what();
  }
}

}  // namespace
