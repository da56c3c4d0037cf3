// The modifier manager before any modifier exists: lanes at their base x,
// notes placed by their distance, inactive objects left alone.

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "math/Vector3.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"

namespace {

using runtime::Dynamic;
using tempra::modchart::ModManager;

TEST(ModManager, ANewManagerHasTwoLanesAndNoModifierInEffect) {
  auto manager = runtime::make<ModManager>();
  EXPECT_EQ(manager->lanes, 2);
  ASSERT_EQ(manager->activeMods->get_length(), 2);
  EXPECT_EQ(manager->activeMods->get(0).asArray()->get_length(), 0);
  EXPECT_EQ(manager->receptors->get_length(), 0);
  // Resolving by name exercises the runtime's class table, which a script relies on; the direct
  // make above does not touch it.
  const Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("tempra.modchart.ModManager"));
  EXPECT_TRUE(made.as<ModManager>());
}

TEST(ModManager, LanesSitAtTheirBaseX) {
  // Screen width and lane width are statics shared by the whole process. They are pinned for the
  // numbers below and put back at the end, and the checks are EXPECTs so that a failure still
  // reaches the restore.
  const int32_t width = flixel::FlxG::width;
  const double lane = tempra::objects::Note::swagWidth;
  flixel::FlxG::width = 1280;
  tempra::objects::Note::swagWidth = 112;
  struct Case {
    int direction, player;
    double x;
  };
  // Lanes are 112 apart, so lane 3 is 336 right of lane 0: 734 + 336 = 1070. Players from 2 on
  // share the centred field, hence 754 for player 5.
  const Case cases[] = {{0, 0, 734}, {3, 0, 1070}, {0, 1, 102}, {3, 1, 438}, {0, 2, 418}, {3, 5, 754}};
  auto manager = runtime::make<ModManager>();
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(manager->getBaseX(c.direction, c.player), c.x) << c.direction << c.player;
  flixel::FlxG::width = width;
  tempra::objects::Note::swagWidth = lane;
}

TEST(ModManager, PositionsWriteIntoTheGivenVectorUnlessTheObjectIsInactive) {
  auto manager = runtime::make<ModManager>();
  auto sprite = runtime::make<flixel::FlxSprite>();
  auto pos = runtime::make<math::Vector3>(1, 2, 3);
  // The y is the resting 50 plus the distance of 200. The x is compared with getBaseX because the
  // screen width is not pinned in this test.
  auto out = manager->getPos(0, 200, 0, 0, 1, 0, sprite.get(), nullptr, pos.get());
  EXPECT_EQ(out.get(), pos.get());
  EXPECT_DOUBLE_EQ(pos->x, manager->getBaseX(1, 0));
  EXPECT_DOUBLE_EQ(pos->y, 250);
  EXPECT_DOUBLE_EQ(pos->z, 0);

  sprite->active = false;
  // An inactive object leaves the given vector as it was, so a caller that reuses one vector still
  // sees its earlier contents.
  auto kept = runtime::make<math::Vector3>(1, 2, 3);
  manager->getPos(0, 200, 0, 0, 1, 0, sprite.get(), nullptr, kept.get());
  EXPECT_DOUBLE_EQ(kept->x, 1);
  EXPECT_DOUBLE_EQ(kept->y, 2);
  // With no vector given, the result is a new one at zero rather than null.
  auto fresh = manager->getPos(0, 200, 0, 0, 1, 0, sprite.get());
  ASSERT_TRUE(fresh);
  EXPECT_DOUBLE_EQ(fresh->x, 0);
}

TEST(ModManager, TheEditorsAndTheGameOverAreConstructibleByName) {
  struct Case {
    const char* name;
    std::vector<Dynamic> args;
    // Null where constructing the object is the whole check.
    const char* field;
    Dynamic expected;
    // The field is the class's own, not the instance's.
    bool classWide = false;
  };
  const Case cases[] = {
      {"tempra.states.editors.CharacterEditorState", {}, "daAnim", Dynamic("ghost")},
      {"tempra.states.editors.CharacterEditorState", {Dynamic("dad"), Dynamic(false)}, "goToPlayState", Dynamic(false)},
      {"tempra.states.editors.NoteSkinEditor", {Dynamic()}, "name", Dynamic("default"), true},
      {"tempra.states.editors.NoteSkinEditor", {Dynamic("QUANTdefault")}, "name", Dynamic("QUANTdefault"), true},
      {"tempra.states.substates.GameOverSubstate", {Dynamic(1), Dynamic(2), Dynamic(3), Dynamic(4)}, nullptr, {}},
      {"tempra.states.ZindleCredits", {}, nullptr, {}},
      {"tempra.huds.SusHUD", {}, "name", Dynamic("ZINDLE")},
  };
  for (const Case& c : cases) {
    // Args is handed a pointer and a count, so the vector in the case has to stay alive during the
    // call.
    const Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass(c.name),
                                                       runtime::Args(c.args.data(), c.args.size()));
    // A failure ends the whole test, leaving later classes untried, because the property read
    // below needs an object.
    ASSERT_TRUE(made.asObject()) << c.name;
    if (c.field) {
      // A static such as the skin editor's name is looked up on the class itself, other fields on
      // the new instance.
      const Dynamic holder = c.classWide ? Dynamic(runtime::Type::resolveClass(c.name)) : made;
      EXPECT_EQ(runtime::Reflect::getProperty(holder, runtime::Symbol(c.field)), c.expected) << c.name;
    }
  }
}

}  // namespace
