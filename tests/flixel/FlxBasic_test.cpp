#include "flixel/FlxBasic.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using flixel::FlxBasic;

// Records the order in which the flag setters run.
class Traced : public FlxBasic {
 public:
  bool set_alive(bool v) override {
    order += "alive ";
    return FlxBasic::set_alive(v);
  }
  bool set_exists(bool v) override {
    order += "exists ";
    return FlxBasic::set_exists(v);
  }
  std::string order;
};

TEST(FlxBasic, ConsecutiveIds) {
  auto a = runtime::make<FlxBasic>();
  auto b = runtime::make<FlxBasic>();
  EXPECT_EQ(b->ID, a->ID + 1);
  EXPECT_EQ(FlxBasic::idEnumerator, b->ID + 1);
}

TEST(FlxBasic, KillReviveDestroyGoThroughSetters) {
  auto t = runtime::make<Traced>();
  t->kill();
  EXPECT_EQ(t->order, "alive exists ");
  EXPECT_FALSE(t->alive || t->exists);
  t->order.clear();
  t->revive();
  EXPECT_EQ(t->order, "alive exists ");
  EXPECT_TRUE(t->alive && t->exists);
  t->order.clear();
  t->destroy();
  EXPECT_EQ(t->order, "exists ");
  EXPECT_FALSE(t->exists);
}

TEST(FlxBasic, DebugText) {
  auto b = runtime::make<FlxBasic>();
  EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: true | exists: true)");
  b->set_visible(false);
  EXPECT_EQ(b->toString(), "(active: true | visible: false | alive: true | exists: true)");
  EXPECT_EQ(b->flixelType, 0);
  EXPECT_EQ(b->zIndex, 0);
}

}  // namespace
