// The modchart vector: components, in-place and result-vector operations,
// the statics, and scripts that pass null where a vector is needed.

#include "math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using math::Vector3;
using runtime::Dynamic;
using runtime::Ref;

// In a call such as a->add(*v(1, 2, 3)) the temporary Ref keeps the vector alive until the full
// expression ends, so a reference to it holds for the call.
Ref<Vector3> v(double x, double y, double z) { return runtime::make<Vector3>(x, y, z); }

// The tolerance is absolute, and a NaN component fails the check, since no comparison with NaN
// holds.
void expectAt(const Vector3& got, double x, double y, double z, const char* what) {
  EXPECT_NEAR(got.x, x, 1e-12) << what;
  EXPECT_NEAR(got.y, y, 1e-12) << what;
  EXPECT_NEAR(got.z, z, 1e-12) << what;
}

TEST(Vector3, MissingComponentsAreZero) {
  // Goes through the class name, as a script would, so the defaults tested are those of the
  // registered constructor.
  const Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass("math.Vector3"));
  ASSERT_TRUE(made.as<Vector3>());
  expectAt(*made.as<Vector3>(), 0, 0, 0, "no arguments");
  const Dynamic x[] = {Dynamic(5)};
  const Dynamic five = runtime::Type::createInstance(runtime::Type::resolveClass("math.Vector3"), runtime::Args(x, 1));
  expectAt(*five.as<Vector3>(), 5, 0, 0, "x only");
}

TEST(Vector3, ArithmeticAndProducts) {
  auto a = v(1, 2, 3);
  auto b = v(4, -5, 6);
  expectAt(*a->add(*b), 5, -3, 9, "add");
  expectAt(*a->subtract(*b), -3, 7, -3, "subtract");
  expectAt(*Vector3::get_X_AXIS()->crossProduct(*Vector3::get_Y_AXIS()), 0, 0, 1, "x cross y");
  EXPECT_DOUBLE_EQ(a->dotProduct(*b), 4 - 10 + 18);
  expectAt(*v(0, 0, 0)->lerp(*v(2, 4, 6), 0.5), 1, 2, 3, "lerp halfway");
  // The factor is not clamped to 1: 0 + (2 - 0) * 2 = 4.
  expectAt(*v(0, 0, 0)->lerp(*v(2, 4, 6), 2), 4, 8, 12, "lerp extrapolates");
  expectAt(*a, 1, 2, 3, "operands unchanged");

  auto n = v(3, 4, 0);
  // Normalising works in place and returns the length from before: the square root of 9 + 16 is 5,
  // and 3 / 5 = 0.6.
  EXPECT_DOUBLE_EQ(n->normalize(), 5);
  expectAt(*n, 0.6, 0.8, 0, "normalised");
  auto zero = v(0, 0, 0);
  // With length 0 there is nothing to divide by, so the components must stay 0 instead of turning
  // into NaN.
  EXPECT_DOUBLE_EQ(zero->normalize(), 0);
  expectAt(*zero, 0, 0, 0, "a zero vector stays");
  // A zero vector has no direction. The angle is still a number, the same right angle that the
  // perpendicular pair below gives.
  EXPECT_NEAR(Vector3::angleBetween(*zero, *v(1, 0, 0)), std::numbers::pi / 2, 1e-12);
  EXPECT_NEAR(Vector3::angleBetween(*v(2, 0, 0), *v(0, 0, 3)), std::numbers::pi / 2, 1e-12);
  EXPECT_DOUBLE_EQ(Vector3::distance(*v(1, 1, 1), *v(4, 5, 1)), 5);
  EXPECT_DOUBLE_EQ(Vector3::distanceSquared(*v(1, 1, 1), *v(4, 5, 1)), 25);
  EXPECT_DOUBLE_EQ(v(1, 2, 2)->get_length(), 3);
}

TEST(Vector3, AResultVectorIsWrittenAndReturnedEvenWhenItIsAnOperand) {
  auto a = v(1, 2, 3);
  auto b = v(4, 5, 6);
  auto out = v(9, 9, 9);
  EXPECT_EQ(a->add(*b, out.get()).get(), out.get());
  expectAt(*out, 5, 7, 9, "into a third vector");
  // The receiver is also the result here, so from this point on a holds (-3, -3, -3).
  EXPECT_EQ(a->subtract(*b, a.get()).get(), a.get());
  expectAt(*a, -3, -3, -3, "into the receiver");
  auto x = Vector3::get_X_AXIS();
  auto y = Vector3::get_Y_AXIS();
  // The z of the result is 1 * 1 - 0 * 0, which needs the old y of the operand. Had the new y of 0
  // been stored first, z would come out as 0.
  EXPECT_EQ(x->crossProduct(*y, y.get()).get(), y.get());
  expectAt(*y, 0, 0, 1, "cross into its operand reads all inputs first");
  // Without a result vector each call gives a vector of its own.
  auto first = a->add(*b);
  auto second = a->add(*b);
  EXPECT_NE(first.get(), second.get());
  EXPECT_NE(first.get(), a.get());
}

TEST(Vector3, EqualityIsExactAndNearEqualityStrict) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_TRUE(v(1, 2, 3)->equals(*v(1, 2, 3)));
  // NaN differs from itself, so a vector holding one does not even equal a vector built the same
  // way.
  EXPECT_FALSE(v(nan, 0, 0)->equals(*v(nan, 0, 0)));
  // The difference is exactly 0.5, a value doubles hold without rounding, so this tests the limit
  // itself: a difference equal to the tolerance is not near.
  EXPECT_FALSE(v(1.5, 1, 1)->nearEquals(*v(1, 1, 1), 0.5));
  EXPECT_TRUE(v(1.5, 1, 1)->nearEquals(*v(1, 1, 1), 0.75));
}

TEST(Vector3, AxesAreNewOnEveryRead) {
  auto first = Vector3::get_X_AXIS();
  auto second = Vector3::get_X_AXIS();
  EXPECT_NE(first.get(), second.get());
  // Scaling works in place, so a shared axis vector would carry the 7 over to both reads below.
  first->scaleBy(7);
  expectAt(*second, 1, 0, 0, "the other read");
  expectAt(*Vector3::get_X_AXIS(), 1, 0, 0, "a new read");
  const Dynamic cls(runtime::Type::resolveClass("math.Vector3"));
  EXPECT_NE(runtime::Reflect::getProperty(cls, runtime::Symbol("Z_AXIS")).as<Vector3>(), nullptr);
}

TEST(Vector3, TextFormUsesTheStandardFloatText) {
  // Whole numbers get no decimal point, and NaN is spelled as text.
  EXPECT_EQ(v(1, 2.5, std::numeric_limits<double>::quiet_NaN())->toString(), "Vector3(1, 2.5, NaN)");
  EXPECT_EQ(Dynamic(v(-0.25, 1e20, 3)).toString(), "Vector3(-0.25, 1e+20, 3)");
}

TEST(Vector3, AScriptPassingNullGetsAnErrorNotACrash) {
  const Dynamic a(v(1, 2, 3));
  const Dynamic nothing;
  // Each method gets a single null argument. For nearEquals and lerp the number after it is left
  // out too, and the call must still end in runtime::Error.
  for (const char* method : {"add", "subtract", "crossProduct", "copyFrom", "incrementBy", "decrementBy",
                             "dotProduct", "equals", "nearEquals", "lerp"})
    EXPECT_THROW(runtime::Reflect::call(a, runtime::Symbol(method), runtime::Args(&nothing, 1)), runtime::Error)
        << method;
  const Dynamic cls(runtime::Type::resolveClass("math.Vector3"));
  // The first operand is a real vector, so the error has to come from the null in second place.
  const Dynamic pair[] = {a, Dynamic()};
  EXPECT_THROW(runtime::Reflect::call(cls, runtime::Symbol("distance"), runtime::Args(pair, 2)), runtime::Error);
  // A null result vector is no result vector.
  const Dynamic args[] = {a, Dynamic()};
  // Here a is both receiver and operand, which doubles it to (2, 4, 6). The null in the optional
  // place must not raise the error that a null operand does.
  const Dynamic sum = runtime::Reflect::call(a, runtime::Symbol("add"), runtime::Args(args, 2));
  expectAt(*sum.as<Vector3>(), 2, 4, 6, "add with a null result");
}

}  // namespace
