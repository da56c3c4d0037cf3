/*
 * Sends an object along straight and curved paths and checks how time is shared out between the
 * segments. The manager builds a path from a list of points, measures it, and then update turns
 * elapsed time into a share of the total length and so into a position. Lengths are round numbers,
 * which lets the expected points be worked out by hand. Refused point lists, repeated points and
 * changing a path after its set-up are covered too.
 */
#include "flixel/tweens/motion/LinearPath.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/tweens/motion/QuadPath.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"

namespace {

using flixel::tweens::FlxTween;
using flixel::tweens::FlxTweenManager;
using flixel::tweens::motion::LinearPath;
using flixel::tweens::motion::QuadPath;
using runtime::Dynamic;
using runtime::Ref;

struct PathTest : testing::Test {
  Ref<runtime::Anon> object = runtime::makeAnon({{"x", Dynamic(0)}, {"y", Dynamic(0)}, {"immovable", Dynamic(false)}});
  Dynamic o{object};
  Ref<FlxTweenManager> manager = runtime::make<FlxTweenManager>();

  void SetUp() override {
    // The function is stored in the object it moves, so a plain pointer stays valid for as long as
    // the function can be reached through that object.
    runtime::Anon* target = object.get();
    object->set("setPosition", Dynamic(runtime::makeFunction([target](runtime::Args args) {
                  target->set("x", args[0]);
                  target->set("y", args[1]);
                  return Dynamic();
                })));
  }
  static Dynamic points(std::initializer_list<std::pair<double, double>> xy) {
    auto array = runtime::makeArray();
    for (auto [x, y] : xy) array->push(Dynamic(runtime::makeAnon({{"x", Dynamic(x)}, {"y", Dynamic(y)}})));
    return Dynamic(array);
  }
  static Dynamic typed(int type) { return Dynamic(runtime::makeAnon({{"type", Dynamic(type)}})); }
  static std::string errorOf(const std::function<void()>& f) {
    try {
      f();
    } catch (const runtime::Error& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(PathTest, LinearPathSplitsByLengthInBothDirections) {
  for (int type : {FlxTween::ONESHOT, FlxTween::ONESHOT | FlxTween::BACKWARD}) {
    auto tween = manager->linearPath(o, points({{0, 0}, {100, 0}, {100, 100}}), 4, true, typed(type));
    auto* path = static_cast<LinearPath*>(tween.get());
    EXPECT_EQ(path->distance, 200);
    EXPECT_EQ(path->_pointT, (std::vector<double>{0, 0.5, 1}));
    // Forward, 3 of 4 s is 0.75; backward, 1 of 4 s leaves 1 - 0.25 = 0.75. That is 150 of 200
    // units: the whole first leg and 50 along the second, so (100, 50).
    manager->update(type == FlxTween::ONESHOT ? 3 : 1);  // scale 0.75 either way
    EXPECT_DOUBLE_EQ(path->x, 100) << type;
    EXPECT_DOUBLE_EQ(path->y, 50) << type;
    EXPECT_EQ(object->get("y").asFloat(), 50);  // moved on the same update
    manager->clear();
  }
}

TEST_F(PathTest, SpeedFormAndDegeneratePaths) {
  // With the last argument false the number is a speed, so the duration is 200 / 50 = 4 s.
  auto bySpeed = manager->linearPath(o, points({{0, 0}, {100, 0}, {100, 100}}), 50, false);
  EXPECT_EQ(bySpeed->duration, 4);

  // The first leg has no length and so takes no share of the time; half of the remaining 10 units
  // is 5.
  auto repeated = manager->linearPath(o, points({{0, 0}, {0, 0}, {10, 0}}), 1);
  manager->update(0.5);
  EXPECT_DOUBLE_EQ(static_cast<LinearPath*>(repeated.get())->x, 5);

  // Here the total length is zero as well, and the position must stay a real number instead of
  // coming from 0 / 0.
  auto still = manager->linearPath(o, points({{3, 3}, {3, 3}}), 1);
  manager->update(0.5);
  EXPECT_EQ(static_cast<LinearPath*>(still.get())->x, 3);
}

TEST_F(PathTest, ErrorTextsAndPointLookup) {
  EXPECT_EQ(errorOf([&] { manager->linearPath(o, points({{0, 0}})); }),
            "A LinearPath must have at least 2 points to operate.");
  // Neighbouring curves share an end point, so n curves need 2n + 1 points and four can't be split
  // up.
  EXPECT_EQ(errorOf([&] { manager->quadPath(o, points({{0, 0}, {1, 1}, {2, 2}, {3, 3}})); }),
            "A QuadPath must have at least 3 points to operate and number of points must be a odd.");
  EXPECT_TRUE(manager->tweens().empty());

  auto path = runtime::make<LinearPath>(Dynamic(), manager.get());
  EXPECT_EQ(errorOf([&] { path->getPoint(0); }), "No points have been added to the path yet.");
  path->addPoint(1, 1)->addPoint(2, 2)->addPoint(3, 3);
  // An index past the end gives the last point, while a negative one gives null.
  EXPECT_EQ(path->getPoint(5)->x, 3);
  EXPECT_FALSE(path->getPoint(-1));

  // No points at all: the path is built empty and its set-up refuses it.
  EXPECT_EQ(errorOf([&] { manager->linearPath(o, Dynamic()); }), "A LinearPath must have at least 2 points to operate.");
}

TEST_F(PathTest, QuadPathSegmentsAndRecompute) {
  // Five points make two curves of 100 units each. At 0.75 the second curve is half done, which
  // puts x at 100 + 50 = 150.
  auto tween = manager->quadPath(o, points({{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}}), 1);
  auto* path = static_cast<QuadPath*>(tween.get());
  EXPECT_EQ(path->_numSegs, 2);
  EXPECT_NEAR(path->_distance, 200, 1e-9);
  EXPECT_EQ(path->_curveT, (std::vector<double>{0, 0.5, 1}));
  manager->update(0.75);
  EXPECT_NEAR(path->x, 150, 1e-9);

  path->addPoint(250, 0)->addPoint(300, 0);
  // Setting the motion again measures the path with the added points: seven points give (7 - 1) /
  // 2 = 3 curves and 300 units.
  path->setMotion(1);
  EXPECT_EQ(path->_numSegs, 3);
  EXPECT_NEAR(path->_distance, 300, 1e-9);
}

}  // namespace
