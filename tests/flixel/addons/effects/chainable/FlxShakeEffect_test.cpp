/*
 * Follows the shake effect through idle, running and finished states. start or reset fills the
 * remaining time, each update lowers it and draws a new offset, and the update that uses it up
 * zeroes the offset and calls the callback. The effect moves only its offset; the idle test shows
 * apply handing back its input.
 */
#include "flixel/addons/effects/chainable/FlxShakeEffect.h"

#include <gtest/gtest.h>

#include "flixel/addons/effects/EffectsFixture.h"
#include "runtime/Function.h"

namespace effectstest {
namespace {

using flixel::addons::effects::chainable::FlxShakeEffect;
using flixel::util::FlxAxes;

// Counts its calls.
class Counter : public runtime::Function {
 public:
  Dynamic call(runtime::Args) override {
    ++calls;
    return {};
  }
  int calls = 0;
};

class FlxShakeEffectTest : public EffectsTest {
 protected:
  void TearDown() override {
    // Destroys the shakes made through shake() before the base fixture goes down.
    for (auto& s : shakes) s->destroy();
    EffectsTest::TearDown();
  }
  Ref<FlxShakeEffect> shake(double intensity, double duration, Ref<runtime::Function> done = nullptr,
                            std::optional<FlxAxes> axes = std::nullopt) {
    auto s = make<FlxShakeEffect>(intensity, duration, std::move(done), axes);
    shakes.push_back(s);
    return s;
  }
  std::vector<Ref<FlxShakeEffect>> shakes;
};

TEST_F(FlxShakeEffectTest, ItIsIdleUntilStarted) {
  auto s = shake(5, 0.5);
  // With no axes given, the constructor leaves NONE, which jitters both coordinates once started.
  EXPECT_EQ(s->axes, FlxAxes::NONE);
  s->update(0.1);
  EXPECT_DOUBLE_EQ(s->offset->x, 0);
  EXPECT_DOUBLE_EQ(s->offset->y, 0);
  auto input = make<BitmapData>(2, 2);
  EXPECT_EQ(s->apply(input), input);
  EXPECT_FALSE(input->disposed());
}

TEST_F(FlxShakeEffectTest, TheAxesChooseWhichCoordinatesJitter) {
  struct Case {
    const char* name;
    std::optional<FlxAxes> axes;
    bool x, y;
  };
  const Case cases[] = {{"none given: both, as XY", std::nullopt, true, true},
                        {"NONE: both", FlxAxes::NONE, true, true},
                        {"XY", FlxAxes::XY, true, true},
                        {"X", FlxAxes::X, true, false},
                        {"Y", FlxAxes::Y, false, true}};
  for (const Case& c : cases) {
    seed(9);
    auto s = shake(4, 10, nullptr, c.axes);
    // These values mark an untouched coordinate: an axis that is not chosen must still hold its
    // own after 20 updates. The shake lasts 10, so 20 x 0.01 does not end it and zero the offset.
    s->offset->set(0.25, 0.75);
    s->start();
    bool movedX = false, movedY = false;
    for (int i = 0; i < 20; ++i) {
      s->update(0.01);
      EXPECT_LE(std::abs(s->offset->x), 4) << c.name;
      EXPECT_LE(std::abs(s->offset->y), 4) << c.name;
      movedX = movedX || s->offset->x != 0.25;
      movedY = movedY || s->offset->y != 0.75;
    }
    EXPECT_EQ(movedX, c.x) << c.name;
    EXPECT_EQ(movedY, c.y) << c.name;
  }
}

TEST_F(FlxShakeEffectTest, TheCallbackRunsOnceWhenTheTimeRunsOut) {
  auto done = make<Counter>();
  auto s = shake(3, 0.3, done, FlxAxes::XY);
  s->start();
  s->update(0.1);
  s->update(0.1);
  EXPECT_EQ(done->calls, 0);
  EXPECT_NE(s->offset->x, 0);
  // About 0.1 is left of 0.3, so 0.15 overshoots and ends the shake within this update.
  s->update(0.15);
  EXPECT_EQ(done->calls, 1);
  EXPECT_DOUBLE_EQ(s->offset->x, 0);
  EXPECT_DOUBLE_EQ(s->offset->y, 0);
  // Once idle, further updates must not reach the callback again.
  for (int i = 0; i < 3; ++i) s->update(0.1);
  EXPECT_EQ(done->calls, 1);
}

TEST_F(FlxShakeEffectTest, StartRestartsOnlyWhenIdleOrForced) {
  auto s = shake(3, 0.5);
  s->start();
  s->update(0.2);
  // Without force the remaining 0.5 - 0.2 = 0.3 stays; a restart would have put it back to 0.5.
  s->start(false);
  EXPECT_DOUBLE_EQ(s->_time, 0.3) << "a running shake is left alone";
  s->start(true);
  EXPECT_DOUBLE_EQ(s->_time, 0.5);
  s->update(0.6);
  s->start();
  EXPECT_DOUBLE_EQ(s->_time, 0.5) << "an idle one restarts";
}

TEST_F(FlxShakeEffectTest, ResetTakesNewSettingsAndStarts) {
  auto done = make<Counter>();
  auto s = shake(3, 0.5, nullptr, FlxAxes::Y);
  // No axes are passed, so the earlier Y gives way to XY. The remaining time is already full
  // afterwards, without a call to start.
  s->reset(7, 0.2, done);
  EXPECT_DOUBLE_EQ(s->intensity, 7);
  EXPECT_DOUBLE_EQ(s->_duration, 0.2);
  EXPECT_DOUBLE_EQ(s->_time, 0.2);
  EXPECT_EQ(s->axes, FlxAxes::XY);
  s->update(0.3);
  EXPECT_EQ(done->calls, 1);
}

}  // namespace
}  // namespace effectstest
