// The path modifiers: the bare base with no lanes, the figure of eight's
// records and lengths, and where notes sit on it by their time to the hit.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flixel/math/FlxMath.h"
#include "runtime/Anon.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/InfinitePathModifier.h"
#include "tempra/modchart/modifiers/PathModifier.h"

namespace {

using math::Vector3;
using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using namespace tempra::modchart::modifiers;

struct Point {
  double x = 0, y = 0, z = 0;
};

// The record has to be an anonymous object that holds the field: the cast is used without a check.
double number(const Dynamic& record, const char* name) {
  return record.as<runtime::Anon>()->get(Symbol(name)).asFloat();
}

// The reference points at the vector the record holds, not at a copy, so it is good only while the
// record keeps that vector.
const Vector3& position(const Dynamic& record) {
  return *record.as<runtime::Anon>()->get(Symbol("position")).as<Vector3>();
}

class PathTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    make();
    path = runtime::make<InfinitePathModifier>(manager.get());
    // Registered so that the tests can set its value through the manager by the name "infinite",
    // while the fixture keeps its own Ref for direct calls.
    manager->quickRegister(path.get());
  }
  const runtime::Array& lane(int i) const { return *path->pathData->get(i).asArray(); }
  // Where the manager puts a lane-0 note of player 0 `early` ms before its
  // hit, coming from (100, 200, 0).
  Point placed(double early, int data = 0) {
    // A point well away from the start of the path, so a note left where it came from cannot be
    // mistaken for one placed on it.
    auto pos = runtime::make<Vector3>(100, 200, 0);
    Vector3* out = path->getPos(0, 0, early, 0, pos.get(), data, 0, receptor(0, 0));
    // Copied into a Point because out may be pos itself, which is released when this method
    // returns.
    return {out->x, out->y, out->z};
  }
  // Where the records of lane 0 reach `distance`.
  Point along(double distance) const {
    const runtime::Array& records = lane(0);
    // Stops one record short of the end, as each segment needs the next record's position for its
    // far end.
    for (int i = 0; i + 1 < records.get_length(); ++i) {
      const Dynamic& here = records.get(i);
      // Both comparisons are strict, so a distance exactly on a record's start or end matches
      // nothing and fails the test. Callers ask for distances inside a segment.
      if (distance > number(here, "start") && distance < number(here, "end")) {
        // The share of the segment already covered: in one from 100 to 300, distance 150 gives
        // 0.25, a quarter of the way to the next point.
        const double t = (distance - number(here, "start")) / (number(here, "end") - number(here, "start"));
        const Vector3 &a = position(here), &b = position(records.get(i + 1));
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, 0};
      }
    }
    ADD_FAILURE() << "no segment reaches " << distance;
    return {};
  }

  Ref<InfinitePathModifier> path;
};

// A template so that it takes both Point and Vector3. Depth is expected to be 0 in every case.
template <class P>
void expectAt(const P& got, double x, double y, const char* what) {
  EXPECT_NEAR(got.x, x, 1e-9) << what;
  EXPECT_NEAR(got.y, y, 1e-9) << what;
  EXPECT_NEAR(got.z, 0, 1e-9) << what;
}

TEST_F(PathTest, TheBasePathHasNoLanesAndLeavesNotesWhereTheyCome) {
  auto base = runtime::make<PathModifier>(manager.get());
  EXPECT_EQ(base->getName(), "basePath");
  EXPECT_DOUBLE_EQ(base->moveSpeed, 5000);
  EXPECT_EQ(base->totalDists->get_length(), 0);
  EXPECT_EQ(base->pathData->get_length(), 0);
  EXPECT_TRUE(base->getSubmods().empty());
  // Put in effect on purpose: with no lanes to follow, even value 1 must hand back the same
  // vector, which the address comparison checks.
  base->setValue(1, 0);
  auto pos = runtime::make<Vector3>(1, 2, 0);
  EXPECT_EQ(base->getPos(0, 0, 100, 0, pos.get(), 0, 0, receptor(0, 0)), pos.get());
  expectAt(*pos, 1, 2, "untouched");
}

TEST_F(PathTest, TheFigureOfEightIsFourLanesOfTheSameMovedPoints) {
  EXPECT_DOUBLE_EQ(path->moveSpeed, 1850);
  ASSERT_EQ(path->pathData->get_length(), 4);
  ASSERT_EQ(path->totalDists->get_length(), 4);
  using flixel::math::FlxMath;
  double total = 0;
  // 24 points 15 degrees apart, the last at 345. Point 0 is (640, 360) and is stored as (584, 304)
  // once moved by 56 each way.
  for (int k = 0; k < 24; ++k) {
    // The expected points use Flixel's fast sine and cosine, which are approximations, as the
    // standard functions could differ by more than the tolerance.
    const double r = std::numbers::pi * (15 * k) / 180;
    const Point point{640 + 600 * FlxMath::fastSin(r), 360 + 600 * FlxMath::fastSin(r) * FlxMath::fastCos(r),
                      0};
    if (k > 0) {
      // From the unmoved point to the previous moved one.
      const Vector3& last = position(lane(0).get(k - 1));
      // For the first step dx is about 155 + 56 and dy about 150 + 56, so the length comes to
      // about 295.
      const double dx = point.x - last.x, dy = point.y - last.y, dz = point.z - last.z;
      total += std::sqrt(dx * dx + dy * dy + dz * dz);
    }
    for (int c = 0; c < 4; ++c) {
      const Dynamic& record = lane(c).get(k);
      expectAt(position(record), point.x - 56, point.y - 56, "moved by half a lane");
      EXPECT_DOUBLE_EQ(number(record, "start"), total) << "record " << k;
      // A record's end is known only once the next point is reached, so each pass checks the
      // record before it. Its dist is start minus end: a segment from 0 to 295 carries -295.
      if (k > 0) {
        const Dynamic& previous = lane(c).get(k - 1);
        EXPECT_DOUBLE_EQ(number(previous, "end"), total);
        EXPECT_DOUBLE_EQ(number(previous, "dist"), number(previous, "start") - total);
      }
    }
  }
  EXPECT_EQ(lane(0).get_length(), 24) << "open: no segment back to the first point";
  // No point follows the last one, so its end and dist keep 0.
  EXPECT_EQ(number(lane(0).get(23), "end"), 0);
  EXPECT_EQ(number(lane(0).get(23), "dist"), 0);
  for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(path->totalDists->get(c).asFloat(), total);
  const char* order[] = {"start", "position", "end", "dist"};
  const auto& fields = lane(0).get(3).as<runtime::Anon>()->fieldNames();
  EXPECT_EQ(fields, std::vector<std::string>(std::begin(order), std::end(order)));
}

TEST_F(PathTest, NotesTravelThePathByTheirTimeToTheHit) {
  auto pos = runtime::make<Vector3>(100, 200, 0);
  EXPECT_EQ(path->getPos(0, 0, 500, 0, pos.get(), 0, 0, receptor(0, 0)), pos.get()) << "value 0: pos itself";

  manager->setValue("infinite", 1, 0);
  // At time 0 each of the four lanes sits on the first point of the path, (584, 304). This goes
  // through the manager, where the checks below call the modifier directly.
  for (int data = 0; data < 4; ++data) expectAt(at(data, 0), 584, 304, "receptor");
  expectAt(placed(0), 584, 304, "on time");
  // A negative time stays at the start of the path and does not run backwards from it.
  expectAt(placed(-300), 584, 304, "late");
  const double total = path->totalDists->get(0).asFloat();
  const Point half = along(total / 2);
  // 925 of 1850 ms is half the time, so the note sits at half the total length.
  expectAt(placed(925), half.x, half.y, "925 ms early: half the path");
  expectAt(placed(1850), 100, 200, "a whole path early: incoming");
  expectAt(placed(4000), 100, 200, "further: incoming");
  // The lane comes from data, not from the receptor passed along, and there are only lanes 0 to 3.
  expectAt(placed(925, 4), 100, 200, "a lane without a path");

  manager->setValue("infinite", 0.5, 0);
  expectAt(placed(925), (100 + half.x) / 2, (200 + half.y) / 2, "value 0.5: halfway");
  // The value blends the incoming point with the path's: halfway from (100, 200) to (584, 304) is
  // (342, 252).
  expectAt(placed(0), (100 + 584) / 2.0, (200 + 304) / 2.0, "value 0.5 on time");
}

TEST_F(PathTest, PlacementUsesWhatScriptsPutInTheFields) {
  manager->setValue("infinite", 1, 0);
  const double total = path->totalDists->get(0).asFloat();
  path->moveSpeed = 925;
  const Point half = along(total / 2);
  // moveSpeed is the time for the whole path, so a smaller number is faster: 462.5 of 925 ms is
  // again half.
  expectAt(placed(462.5), half.x, half.y, "a faster path");
  path->moveSpeed = 0;
  // With a moveSpeed of 0 the share of the path would be a division by zero, 0 / 0 for a note on
  // time. Only finite coordinates are asked for, not a certain place.
  for (double early : {0.0, 100.0, -100.0}) {
    const Point out = placed(early);
    EXPECT_TRUE(std::isfinite(out.x) && std::isfinite(out.y)) << early;
  }
  // Set back first, so that what follows depends on the emptied lists alone.
  path->moveSpeed = 1850;
  path->pathData->set(0, Dynamic(runtime::makeArray()));
  expectAt(placed(925), 100, 200, "an emptied lane");
  path->pathData = runtime::makeArray();
  expectAt(placed(925, 1), 100, 200, "no lanes at all");
}

// Everywhere along the path, as its records lay it out; and where a script
// has moved the records' starts out of order, still the segment the records
// give.
TEST_F(PathTest, EveryPointOfThePathIsTheSegmentItsRecordsGive) {
  manager->setValue("infinite", 1, 0);
  const double total = path->totalDists->get(0).asFloat();
  // Steps 0 and 200 are left out, since along finds no segment at the very ends. Step 50 compares
  // 462.5 ms with a quarter of the length.
  for (int step = 1; step < 200; ++step) {
    const double early = 1850.0 * step / 200;
    const Point want = along(total * step / 200);
    expectAt(placed(early), want.x, want.y, ("in order, " + std::to_string(early) + " ms early").c_str());
  }
  // The first half of the records start past the end: they hold no point.
  for (int i = 0; i < 12; ++i) lane(0).get(i).as<runtime::Anon>()->set(Symbol("start"), Dynamic(1e9));
  // The starts were written inside the records and no list was touched, so the manager is told
  // before notes are placed again.
  manager->listsMayHaveChanged();
  // Begins at 0.6 of the length, where the untouched records still reach. A distance in the first
  // twelve would find no segment in along and fail there.
  for (int step = 120; step < 200; ++step) {
    const double early = 1850.0 * step / 200;
    const Point want = along(total * step / 200);
    expectAt(placed(early), want.x, want.y, ("out of order, " + std::to_string(early) + " ms early").c_str());
  }
}

}  // namespace
