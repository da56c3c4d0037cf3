// Script sprites shown behind the characters when the character groups
// stand in the stage, as the song builds them, rather than on the screen
// itself: the sprite goes into the stage before the first group by the
// one-comparison rule (over the backdrop, behind the characters), and
// leaves the stage again when it is removed or replaced.
#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Map.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/objects/Stage.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::ModchartSprite;

class LuaSpritesInStageTest : public lua_test::LuaGameTest {
 protected:
  Dynamic run(const std::string& chunk) {
    auto host =
        start("scripts/stage" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    return host->call("chunk");
  }
  ModchartSprite* sprite(const std::string& tag) {
    return play->modchartSprites->get(Dynamic(tag)).as<ModchartSprite>();
  }
  static int32_t indexIn(const flixel::group::FlxTypedGroup& group, const flixel::FlxBasic* object) {
    for (size_t i = 0; i < group.members.size(); ++i)
      if (group.members[i].get() == object) return int32_t(i);
    return -1;
  }
  // The screen holds one sprite and then the stage; the stage holds a
  // backdrop and then the three groups at those places after it.
  void stageWith(int gf, int bf, int dad) {
    play->clear();
    play->add(runtime::make<flixel::FlxSprite>().get());
    play->stage = runtime::make<tempra::objects::Stage>("nowhere");
    play->add(play->stage.get());
    play->gfGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
    play->boyfriendGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
    play->dadGroup = runtime::make<flixel::group::FlxTypedSpriteGroup>();
    play->stage->add(runtime::make<flixel::FlxSprite>().get());
    for (int i = 0; i < 3; ++i)
      play->stage->add(i == gf   ? static_cast<flixel::FlxBasic*>(play->gfGroup.get())
                       : i == bf ? static_cast<flixel::FlxBasic*>(play->boyfriendGroup.get())
                                 : static_cast<flixel::FlxBasic*>(play->dadGroup.get()));
  }

 private:
  int chunks_ = 0;
};

TEST_F(LuaSpritesInStageTest, ASpriteGoesIntoTheStageBehindTheFirstCharacterGroup) {
  const struct {
    int gf, bf, dad;
    int expected;  // the sprite's place in the stage; the backdrop is 0
  } cases[] = {
      {0, 1, 2, 1},  // the girlfriend comes first
      {1, 0, 2, 1},  // the player's group comes first
      {2, 1, 0, 2},  // the player's group is below the girlfriend: the opponent is never compared
      {1, 2, 0, 1},  // the player's group is not below: the opponent is
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gf) + std::to_string(c.bf) + std::to_string(c.dad));
    play->modchartSprites->clear();
    stageWith(c.gf, c.bf, c.dad);
    run("makeLuaSprite('s', '', 0, 0); addLuaSprite('s'); addLuaSprite('s')");
    EXPECT_EQ(indexIn(*play->stage, sprite("s")), c.expected);
    EXPECT_EQ(play->stage->members.size(), 5u) << "added once";
    EXPECT_EQ(indexIn(*play, sprite("s")), -1) << "not on the screen itself, behind the stage";
  }
}

TEST_F(LuaSpritesInStageTest, ASpriteInTheStageLeavesItWhenRemovedOrReplaced) {
  stageWith(0, 1, 2);
  run("makeLuaSprite('s', '', 0, 0); addLuaSprite('s')");
  const Ref<ModchartSprite> first(sprite("s"));
  ASSERT_EQ(indexIn(*play->stage, first.get()), 1);

  run("removeLuaSprite('s', false)");
  EXPECT_EQ(indexIn(*play->stage, first.get()), -1);
  EXPECT_EQ(play->stage->members.size(), 4u) << "taken out, not left as an empty slot";
  run("addLuaSprite('s')");
  EXPECT_EQ(indexIn(*play->stage, first.get()), 1) << "the same sprite back behind the characters";

  run("makeLuaSprite('s', '', 0, 0)");
  EXPECT_EQ(indexIn(*play->stage, first.get()), -1) << "the replaced sprite left the stage";
  EXPECT_EQ(first->animation, nullptr) << "and was destroyed";
  EXPECT_EQ(play->stage->members.size(), 4u);

  run("addLuaSprite('s'); removeLuaSprite('s')");
  EXPECT_EQ(play->stage->members.size(), 4u);
  EXPECT_TRUE(play->modchartSprites->get(Dynamic("s")).isNull());
}

}  // namespace
