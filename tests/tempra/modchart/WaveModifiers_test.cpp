// Waves and speed: the drunk family, the beat kick, boost and brake, and
// the speed multiplier with what it does to hold pieces.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "flixel/math/FlxMath.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/AccelModifier.h"
#include "tempra/modchart/modifiers/BeatModifier.h"
#include "tempra/modchart/modifiers/DrunkModifier.h"
#include "tempra/modchart/modifiers/ReverseModifier.h"
#include "tempra/modchart/modifiers/XModifier.h"

namespace {

using flixel::math::FlxMath;
using modchart_test::ModchartTest;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::objects::Note;
using namespace tempra::modchart::modifiers;

class WaveTest : public ModchartTest {
 protected:
  // The base fixture is set up first and make() runs after it, so each test starts with a ready
  // manager and registers just the modifier it is about.
  void SetUp() override {
    ModchartTest::SetUp();
    make();
  }
};

TEST_F(WaveTest, TheDrunkFamilyMovesEachAxisByItsOwnWave) {
  manager->quickRegister(runtime::make<DrunkModifier>(manager.get()).get());
  struct Case {
    Values values;
    int lane;
    double songMs, visualDiff;
    double dx, dy, dz;
  };
  const double pi = std::numbers::pi;
  // Each row gives the values, the lane, the song time, the distance and the expected shift.
  // Expectations go through the same fastCos and fastSin as the modifier's table values, because
  // an approximated sine would miss the 1e-9 tolerance if compared with the exact one. The "bumpy"
  // rows fit a divisor of 16 + 16 * period: 8 * pi / 16 is pi / 2, the crest, so 0.16; period 1
  // gives 8 * pi / 32 = pi / 4; period -1 gives 0.
  const Case cases[] = {
      {{{"drunk", 1}}, 0, 0, 0, 56, 0, 0},
      {{{"drunk", -2}}, 0, 0, 0, -112, 0, 0},
      // Half a turn of the lane term: lane 1 with an offset of 2.5 * pi - 1.
      {{{"drunk", 1}, {"drunkOffset", pi / 0.2 - 1}}, 1, 0, 0, 56 * FlxMath::fastCos(pi), 0, 0},
      // The distance term over the screen height: 720 px at period 0 is 10.
      {{{"drunk", 1}}, 0, 0, 720, 56 * FlxMath::fastCos(10), 0, 0},
      {{{"drunk", 1}, {"drunkSpeed", 1}}, 0, 500, 0, 56 * FlxMath::fastCos(1), 0, 0},
      {{{"tipsy", 1}}, 0, 0, 0, 0, 44.8, 0},
      {{{"tipsy", 1}, {"tipsySpeed", 1}}, 0, 1000, 0, 0, 44.8 * FlxMath::fastCos(2.4), 0},
      {{{"tipZ", 1}}, 0, 0, 0, 0, 0, 0.15},
      {{{"tipZ", 1}}, 1, 0, 0, 0, 0, 0.15 * FlxMath::fastCos(3.2)},
      {{{"tipZ", 1}, {"tipZOffset", 1}}, 2, 0, 0, 0, 0, 0.15 * FlxMath::fastCos(2 * (1.8 + 3.2))},
      {{{"bumpy", 1}}, 0, 0, 8 * pi, 0, 0, 0.16},
      {{{"bumpy", 1}, {"bumpyPeriod", 1}}, 0, 0, 8 * pi, 0, 0, 0.16 * FlxMath::fastSin(pi / 4)},
      // A period that makes the divisor 0 leaves the depth as it was.
      {{{"bumpy", 1}, {"bumpyPeriod", -1}}, 0, 0, 8 * pi, 0, 0, 0},
      // The "drunkZ" values are set but no wave reads them.
      {{{"drunkZ", 5}, {"drunkZSpeed", 5}, {"drunkZOffset", 5}, {"drunkZPeriod", 5}}, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The song time is set before the baseline is read, so both positions share lane, time and
    // distance and their difference is the modifier's work alone.
    Conductor::songPosition = c.songMs;
    const auto still = at(c.lane, 0, c.visualDiff);
    set(c.values);
    const auto moved = at(c.lane, 0, c.visualDiff);
    const std::string label = std::string(c.values[0].first) + " lane " + std::to_string(c.lane);
    EXPECT_NEAR(moved.x - still.x, c.dx, 1e-9) << label;
    EXPECT_NEAR(moved.y - still.y, c.dy, 1e-9) << label;
    EXPECT_NEAR(moved.z - still.z, c.dz, 1e-9) << label;
    // Without this the next row's baseline would already contain these values.
    clear(c.values);
  }
  EXPECT_TRUE(active(0).empty());
}

TEST_F(WaveTest, TheBeatKicksFromJustBeforeEachBeatToJustAfterIt) {
  manager->quickRegister(runtime::make<BeatModifier>(manager.get()).get());
  auto play = runtime::make<tempra::states::PlayState>();
  tempra::states::PlayState::instance = play;
  manager->setValue("beat", 1, 0);
  struct Case {
    double curDecBeat, visualDiff, dx;
  };
  // The numbers fit a kick of 40 px that grows with the square of the time over the 0.3 beat
  // before the beat and dies away over the 0.4 beat after it. At 1.85 half of the rise is done, so
  // 0.5 * 0.5 * 40 = 10; at -0.2 a third is done, so 40 / 9; at 0.2 half of the fall is done, so
  // (1 - 0.25) * 40 = 30.
  const Case cases[] = {
      {0, 0, -40},
      {4, 0, -40},
      {0.2, 0, -30},
      {1.85, 0, -10},
      {0.4, 0, 0},
      {0.55, 0, 0},
      {0.69, 0, 0},
      {-0.2, 0, -40.0 / 9},
      {-1, 0, 0},
      {1.7, 0, 0},
      // Half a wave away the kick turns over.
      {0, 30 * std::numbers::pi, 40},
  };
  for (const Case& c : cases) {
    play->curDecBeat = c.curDecBeat;
    // The manager's beat argument is not what the kick follows.
    const double x = manager->getPos(0, c.visualDiff, 0, 0.5, 0, 0, receptor(0, 0))->x;
    // 734 is where lane 0 stands with no kick, as the last check of this test shows.
    EXPECT_NEAR(x - 734, c.dx, 1e-6) << "beat " << c.curDecBeat << " distance " << c.visualDiff;
  }
  // The instance is shared by the whole program, so it must not outlast this test. The checks
  // above are EXPECTs, which let the test run on to this reset even when one fails.
  tempra::states::PlayState::instance = nullptr;
  EXPECT_NEAR(manager->getPos(0, 0, 0, 0, 0, 0, receptor(0, 0))->x - 734, -40, 1e-6)
      << "without a gameplay state the manager's beat counts";
  EXPECT_DOUBLE_EQ(manager->getPos(0, 0, 0, 0.5, 0, 0, receptor(0, 0))->x, 734);
}

TEST_F(WaveTest, BoostAndBrakeBendTheApproachTheSameWayOnReversedLanes) {
  manager->quickRegister(runtime::make<AccelModifier>(manager.get()).get());
  struct Case {
    Values values;
    double visualDiff, dy;
  };
  // Here dy is the change of y on an up-scroll lane. Brake scales the distance by distance / 500:
  // 250 becomes 125, so -125, while 1000 would become 2000 and the shift is held to 400. Boost at
  // 500 gives 750 / 1.8333 = 409.09, so about -90.91. At 500 brake's factor is 1, which is why it
  // adds 0 to boost in the last row.
  const Case cases[] = {
      {{{"brake", 1}}, 1000, 400},
      {{{"brake", 1}}, 250, (250.0 / 500 * 250 - 250)},
      {{{"brake", -1}}, 1000, -400},
      {{{"boost", 1}}, 0, 0},
      {{{"boost", 1}}, 500, 500 * 1.5 / ((500 + 416.6666666666667) / 500) - 500},
      {{{"wave", 1}}, 19 * std::numbers::pi, 20},
      {{{"boost", 1}, {"brake", 1}}, 500, 500 * 1.5 / ((500 + 416.6666666666667) / 500) - 500 + 0},
  };
  // The expected shift is scaled by 1 - 2 * reverse: 1 at 0, nothing at 0.5, and -1 at 1. The
  // baseline is read again for each row because the reverse value moves the lane as well.
  auto check = [&](double reverseFactor, const char* label) {
    for (const Case& c : cases) {
      const double still = at(0, 0, c.visualDiff).y;
      set(c.values);
      EXPECT_NEAR(at(0, 0, c.visualDiff).y - still, c.dy * reverseFactor, 1e-9)
          << label << " " << c.values[0].first << " at " << c.visualDiff;
      clear(c.values);
    }
  };
  check(1, "without a scroll modifier");
  manager->quickRegister(runtime::make<ReverseModifier>(manager.get()).get());
  check(1, "up-scroll");
  manager->setValue("reverse", 1, 0);
  check(-1, "reversed");
  manager->setValue("reverse", 0.5, 0);
  check(0, "half reversed");
}

TEST_F(WaveTest, TheSpeedMultiplierIsTheValueTimesTheLanesOwn) {
  manager->quickRegister(runtime::make<XModifier>(manager.get()).get());
  EXPECT_EQ(active(0), (std::vector<std::string>{"xmod", "xmod0"})) << "in effect at 0";
  manager->setValue("xmod", 1);
  // The lane values multiply the shared one, so all of them have to be 1 before the speeds can
  // read 1.
  for (int i = 0; i < 4; ++i) manager->setValue("xmod" + std::to_string(i), 1);
  std::vector<Ref<Note>> notes;
  for (int lane = 0; lane < 4; ++lane) notes.push_back(note(1000, lane));
  auto speeds = [&] {
    std::vector<double> out;
    for (const Ref<Note>& n : notes) {
      // The speed reaches a note through updateObject, so each reading runs a position and an
      // update for the note and then takes multSpeed from it.
      auto pos = manager->getPos(0, 0, 0, 0, n->noteData, 0, n.get());
      manager->updateObject(0, n.get(), pos.get(), 0);
      out.push_back(n->multSpeed);
    }
    return out;
  };
  using S = std::vector<double>;
  EXPECT_EQ(speeds(), (S{1, 1, 1, 1}));
  manager->setValue("xmod", 2, 0);
  EXPECT_EQ(speeds(), (S{2, 2, 2, 2}));
  manager->setValue("xmod1", 0, 0);
  EXPECT_EQ(speeds(), (S{2, 0, 2, 2})) << "lane 1 frozen alone";
  // Lanes 0, 2 and 3 still hold 1 of their own here, so the shared 0 alone stops them.
  manager->setValue("xmod", 0, 0);
  EXPECT_EQ(speeds(), (S{0, 0, 0, 0}));
}

TEST_F(WaveTest, AHoldPieceKeepsItsLengthThroughAFreezeAndItsRelease) {
  auto chain = hold(1000, 0, 2);
  Note& piece = *chain[1];
  ASSERT_TRUE(piece.isSustainNote);
  const double length = piece.scale->y;
  ASSERT_GT(length, 0);
  piece.set_multSpeed(2);
  EXPECT_DOUBLE_EQ(piece.scale->y, length * 2) << "a change of speed still stretches the piece";
  piece.set_multSpeed(1);
  // Stretching by new speed over old speed would make the length 0 on the first frame and 0 / 0 on
  // the next ones, so the freeze is repeated to cover both.
  for (int frame = 0; frame < 3; ++frame) piece.set_multSpeed(0);
  EXPECT_DOUBLE_EQ(piece.scale->y, length);
  piece.set_multSpeed(1);
  EXPECT_DOUBLE_EQ(piece.scale->y, length) << "released, the piece is as long as before";
  // A NaN speed would spoil the scale for good if it were ever multiplied in, since NaN times
  // anything stays NaN.
  piece.set_multSpeed(std::nan(""));
  piece.set_multSpeed(1);
  EXPECT_DOUBLE_EQ(piece.scale->y, length);
}

}  // namespace
