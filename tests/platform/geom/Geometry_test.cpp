/*
 * Checks rectangles, matrices and colour transforms against fixed expected numbers. Results that
 * are exact in floating point are compared exactly, while those that pass through a rotation or a
 * division get a small tolerance. NaN inputs appear too, for a rectangle's width and for a colour
 * offset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform::geom {
namespace {

TEST(Rectangle, IntersectionAndUnion) {
  struct Case {
    Rectangle a, b, intersection, united;
  };
  const Case cases[] = {
      {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}, {0, 0, 15, 15}},
      {{0, 0, 10, 10}, {10, 0, 5, 5}, {}, {0, 0, 15, 10}},  // touching edges do not meet
      {{0, 0, 10, 10}, {2, 2, 0, 5}, {}, {0, 0, 10, 10}},   // an empty side is ignored
      {{0, 0, NAN, 4}, {1, 1, 2, 2}, {}, {1, 1, 2, 2}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a.intersection(c.b), c.intersection);
    EXPECT_EQ(c.a.unionWith(c.b), c.united);
  }
  Rectangle r(1, 2, 3, 4);
  r.inflate(1, 1);
  EXPECT_EQ(r, Rectangle(0, 1, 5, 6));
  EXPECT_TRUE(r.contains(0, 1));
  EXPECT_FALSE(r.contains(5, 1));  // right edge is outside
}

// The point (1, 1) scales to (2, 3) and then moves to (12, 3); in the other order the move would
// be scaled too and x would be 22. The quarter turn sends (x, y) to (-y, x), hence (-3, 12).
TEST(Matrix, ConcatAppliesThisFirstThenTheOther) {
  Matrix m;
  m.scale(2, 3);
  m.translate(10, 0);
  Point p = m.transformPoint({1, 1});
  EXPECT_DOUBLE_EQ(p.x, 12);
  EXPECT_DOUBLE_EQ(p.y, 3);
  m.rotate(std::numbers::pi / 2);
  p = m.transformPoint({1, 1});
  EXPECT_NEAR(p.x, -3, 1e-12);
  EXPECT_NEAR(p.y, 12, 1e-12);
  // A delta ignores the translation: (1, 0) scales to (2, 0) and turns to (0, 2).
  Point d = m.deltaTransformPoint({1, 0});
  EXPECT_NEAR(d.x, 0, 1e-12);
  EXPECT_NEAR(d.y, 2, 1e-12);
}

TEST(Matrix, InvertUndoesAndSingularStaysFinite) {
  Matrix m(2, 1, -1, 3, 5, -7);
  Matrix inv = m;
  inv.invert();
  Point p = inv.transformPoint(m.transformPoint({3, 4}));
  EXPECT_NEAR(p.x, 3, 1e-12);
  EXPECT_NEAR(p.y, 4, 1e-12);
  // The determinant is 1*4 - 2*2 = 0, so there is no inverse; the linear part becomes zero and the
  // translation is negated.
  Matrix singular(1, 2, 2, 4, 3, 4);
  singular.invert();
  EXPECT_EQ(singular, Matrix(0, 0, 0, 0, -3, -4));
}

// The gradient square runs from -819.2 to 819.2 on both axes, so its centre lands on the box's
// centre, (110, 70).
TEST(Matrix, GradientBoxMapsTheGradientSquareOntoTheBox) {
  Matrix m;
  m.createGradientBox(200, 100, 0, 10, 20);
  Point left = m.transformPoint({-819.2, -819.2});
  Point right = m.transformPoint({819.2, 819.2});
  EXPECT_NEAR(left.x, 10, 1e-9);
  EXPECT_NEAR(left.y, 20, 1e-9);
  EXPECT_NEAR(right.x, 210, 1e-9);
  EXPECT_NEAR(right.y, 120, 1e-9);
}

TEST(ColorTransform, ApplyClampsAndConcatChains) {
  ColorTransform half(0.5, 1, 1, 1, 0, 0, 300, -20);
  // Alpha 255 - 20 gives 0xEB, red 0x80 halves to 0x40, and blue 0x20 + 300 clamps to 0xFF.
  EXPECT_EQ(half.apply(0xFF804020), 0xEB4040FFu);
  ColorTransform a(2, 1, 1, 1, 10), b(0.5, 1, 1, 1, 4);
  a.concat(b);
  EXPECT_DOUBLE_EQ(a.redMultiplier, 1);
  // The second transform also scales the first one's offset: 10 * 0.5 + 4 = 9.
  EXPECT_DOUBLE_EQ(a.redOffset, 9);
  EXPECT_EQ(ColorTransform(1, 1, 1, 1, NAN).apply(0xFFFFFFFF), 0xFF00FFFFu);
}

}  // namespace
}  // namespace platform::geom
