/*
 * Checks that the quarter and half turns of a matrix give exact results, both by coming back to
 * the start and by matching the trigonometric rotation, and that points go through the matrix
 * correctly.
 */
#include "flixel/math/FlxMatrix.h"

#include <gtest/gtest.h>

#include "flixel/math/FlxPoint.h"

namespace flixel::math {
namespace {

using Base = platform::geom::Matrix;

TEST(FlxMatrix, QuarterTurnsAreExact) {
  auto m = runtime::make<FlxMatrix>(0.3, -1.7, 2.9, 0.11, 13.5, -7.25);
  // The turns change the matrix in place, so the start is kept as a copy of the base part.
  Base start = *m;
  // Exact equality holds only if a turn just swaps and negates entries. A cosine of 90 degrees
  // computed in doubles is about 6e-17, and would leave traces in every entry.
  for (int i = 0; i < 4; ++i) m->rotateByPositive90();
  EXPECT_EQ(static_cast<Base&>(*m), start);
  for (int i = 0; i < 4; ++i) m->rotateByNegative90();
  EXPECT_EQ(static_cast<Base&>(*m), start);
  m->rotateBy180()->rotateBy180();
  EXPECT_EQ(static_cast<Base&>(*m), start);
}

TEST(FlxMatrix, QuarterTurnsMatchTheTrigonometricRotation) {
  struct Case {
    const char* name;
    FlxMatrix* (FlxMatrix::*turn)();
    double cos, sin;
  };
  const Case cases[] = {{"+90", &FlxMatrix::rotateByPositive90, 0, 1},
                        {"-90", &FlxMatrix::rotateByNegative90, 0, -1},
                        {"180", &FlxMatrix::rotateBy180, -1, 0}};
  for (const Case& c : cases) {
    auto exact = runtime::make<FlxMatrix>(1, 2, 3, 4, 5, 6);
    auto trig = runtime::make<FlxMatrix>(1, 2, 3, 4, 5, 6);
    ((*exact).*c.turn)();
    // Whole-number cosines and sines add no rounding, so the results can be compared exactly.
    trig->rotateWithTrig(c.cos, c.sin);
    EXPECT_EQ(static_cast<Base&>(*exact), static_cast<Base&>(*trig)) << c.name;
  }
}

TEST(FlxMatrix, TransformsPoints) {
  auto identity = runtime::make<FlxMatrix>();
  EXPECT_EQ(identity->transformX(3, 4), 3);
  EXPECT_EQ(identity->transformY(3, 4), 4);
  // Scale first, then shift: 2 * 3 + 1 = 7 and 3 * 4 - 1 = 11.
  auto m = runtime::make<FlxMatrix>(2, 0, 0, 3, 1, -1);
  EXPECT_EQ(m->transformX(3, 4), 7);
  EXPECT_EQ(m->transformY(3, 4), 11);
  FlxPoint p = FlxPoint::get(3, 4);
  p->transform(*m);
  EXPECT_EQ(p->x, 7);
  EXPECT_EQ(p->y, 11);
  p->put();
}

}  // namespace
}  // namespace flixel::math
