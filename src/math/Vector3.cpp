/*
 * Computes the vector results and publishes them to scripts. The operations that take an optional
 * result vector end in one helper, which fills the given object or makes a new one; length and
 * distance are square roots of the squared forms. Script calls that take a vector go through
 * argument helpers first: a missing operand becomes a runtime error before a reference to it is
 * formed, a missing number counts as 0, and a missing result vector means a new one.
 */
#include "math/Vector3.h"

#include <cmath>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace math {

using runtime::Ref;

namespace {

// The components arrive by value, already computed, so filling a result that is also an operand
// cannot disturb the sum. With a result given, the returned reference is to that same object, not
// to a copy.
Ref<Vector3> into(Vector3* result, double x, double y, double z) {
  Ref<Vector3> out(result);
  if (!out) out = runtime::make<Vector3>();
  out->setTo(x, y, z);
  return out;
}

}  // namespace

Ref<Vector3> Vector3::add(const Vector3& a, Vector3* result) const { return into(result, x + a.x, y + a.y, z + a.z); }

Ref<Vector3> Vector3::subtract(const Vector3& a, Vector3* result) const {
  return into(result, x - a.x, y - a.y, z - a.z);
}

// The order of the operands matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapping them
// flips the sign.
Ref<Vector3> Vector3::crossProduct(const Vector3& a, Vector3* result) const {
  return into(result, y * a.z - z * a.y, z * a.x - x * a.z, x * a.y - y * a.x);
}

Ref<Vector3> Vector3::clone() const { return runtime::make<Vector3>(x, y, z); }

// `t` is the weight of `b`: from x = 2 towards b.x = 10, t = 0.25 gives 2.5 + 1.5 = 4. It is not
// clamped, so values outside 0 to 1 go past the end points.
Ref<Vector3> Vector3::lerp(const Vector3& b, double t) const {
  return runtime::make<Vector3>(t * b.x + (1 - t) * x, t * b.y + (1 - t) * y, t * b.z + (1 - t) * z);
}

// Each axis is compared on its own and strictly, so a tolerance of 0 gives false even for
// identical vectors.
bool Vector3::nearEquals(const Vector3& v, double tolerance) const {
  return std::abs(x - v.x) < tolerance && std::abs(y - v.y) < tolerance && std::abs(z - v.z) < tolerance;
}

double Vector3::normalize() {
  // Kept in a local because `setTo` changes the components it is computed from. For (3, 0, 4) this
  // is 5 and the vector becomes (0.6, 0, 0.8); dividing a zero vector would fill it with NaN.
  const double length = get_length();
  if (length != 0) setTo(x / length, y / length, z / length);
  return length;
}

std::string Vector3::toString() const {
  using runtime::num::formatFloat;
  return "Vector3(" + formatFloat(x) + ", " + formatFloat(y) + ", " + formatFloat(z) + ")";
}

double Vector3::get_length() const { return std::sqrt(get_lengthSquared()); }

// Normalises local copies, so the arguments keep their lengths; the angle is in radians. A zero
// vector stays zero, which makes the dot product 0 and the angle a quarter turn.
double Vector3::angleBetween(const Vector3& a, const Vector3& b) {
  Vector3 na, nb;
  na.copyFrom(a);
  nb.copyFrom(b);
  na.normalize();
  nb.normalize();
  return std::acos(na.dotProduct(nb));
}

// Enough for comparing distances without a square root: from (0, 0, 0) to (2, 3, 6) it is 49,
// where `distance` gives 7.
double Vector3::distanceSquared(const Vector3& a, const Vector3& b) {
  const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return dx * dx + dy * dy + dz * dz;
}

double Vector3::distance(const Vector3& a, const Vector3& b) { return std::sqrt(distanceSquared(a, b)); }

// The axes are made anew for each call because vectors can be changed in place: a caller that
// scales its axis leaves other callers' axes alone.
Ref<Vector3> Vector3::get_X_AXIS() { return runtime::make<Vector3>(1, 0, 0); }
Ref<Vector3> Vector3::get_Y_AXIS() { return runtime::make<Vector3>(0, 1, 0); }
Ref<Vector3> Vector3::get_Z_AXIS() { return runtime::make<Vector3>(0, 0, 1); }

namespace {

using runtime::Args;
using runtime::Dynamic;

// Scripts may pass null where a vector is needed: a script error, not a crash.
const Vector3& vectorArg(Args args, size_t i, const char* operation) {
  // An index past the end is treated like null, so a script that leaves the argument out gets the
  // same error.
  Vector3* v = i < args.size() ? args[i].as<Vector3>() : nullptr;
  if (!v) throw runtime::Error(std::string("Vector3.") + operation + ": a vector is needed, not null");
  return *v;
}

// Null is a valid answer here, unlike in `vectorArg`: it tells `into` to allocate.
Vector3* resultArg(Args args, size_t i) { return i < args.size() ? args[i].as<Vector3>() : nullptr; }

// With the number left out, `lerp` therefore returns a copy of its receiver and `nearEquals` is
// false.
double numberArg(Args args, size_t i) { return i < args.size() ? args[i].asFloat() : 0; }

}  // namespace

// Methods with vector parameters are bound raw, so that their arguments pass through the helpers
// above; those that take numbers or nothing are bound directly.
RUNTIME_REGISTER() {
  using V = Vector3;
  const Dynamic zero(0);
  runtime::ClassBuilder<V>("math.Vector3")
      .constructor<double, double, double>({zero, zero, zero})
      .field("x", &V::x)
      .field("y", &V::y)
      .field("z", &V::z)
      .rawMethod("add", 2, [](V* v, Args a) { return Dynamic(v->add(vectorArg(a, 0, "add"), resultArg(a, 1))); })
      .method("clone", &V::clone)
      .rawMethod("lerp", 2,
                 [](V* v, Args a) { return Dynamic(v->lerp(vectorArg(a, 0, "lerp"), numberArg(a, 1))); })
      .rawMethod("copyFrom", 1,
                 [](V* v, Args a) {
                   v->copyFrom(vectorArg(a, 0, "copyFrom"));
                   return Dynamic();
                 })
      .rawMethod("crossProduct", 2,
                 [](V* v, Args a) {
                   return Dynamic(v->crossProduct(vectorArg(a, 0, "crossProduct"), resultArg(a, 1)));
                 })
      .rawMethod("decrementBy", 1,
                 [](V* v, Args a) {
                   v->decrementBy(vectorArg(a, 0, "decrementBy"));
                   return Dynamic();
                 })
      .rawMethod("dotProduct", 1,
                 [](V* v, Args a) { return Dynamic::rawFloat(v->dotProduct(vectorArg(a, 0, "dotProduct"))); })
      .rawMethod("equals", 1, [](V* v, Args a) { return Dynamic(v->equals(vectorArg(a, 0, "equals"))); })
      .rawMethod("incrementBy", 1,
                 [](V* v, Args a) {
                   v->incrementBy(vectorArg(a, 0, "incrementBy"));
                   return Dynamic();
                 })
      .rawMethod("nearEquals", 2,
                 [](V* v, Args a) { return Dynamic(v->nearEquals(vectorArg(a, 0, "nearEquals"), numberArg(a, 1))); })
      .method("negate", &V::negate)
      .method("normalize", &V::normalize)
      .method("scaleBy", &V::scaleBy)
      .method("setTo", &V::setTo)
      .rawMethod("subtract", 2,
                 [](V* v, Args a) { return Dynamic(v->subtract(vectorArg(a, 0, "subtract"), resultArg(a, 1))); })
      .method("toString", &V::toString)
      .getter("length", &V::get_length)
      .method("get_length", &V::get_length)
      .getter("lengthSquared", &V::get_lengthSquared)
      .method("get_lengthSquared", &V::get_lengthSquared)
      .rawStaticMethod("angleBetween", 2,
                       [](Args a) {
                         return Dynamic::rawFloat(
                             V::angleBetween(vectorArg(a, 0, "angleBetween"), vectorArg(a, 1, "angleBetween")));
                       })
      .rawStaticMethod("distance", 2,
                       [](Args a) {
                         return Dynamic::rawFloat(V::distance(vectorArg(a, 0, "distance"), vectorArg(a, 1, "distance")));
                       })
      .rawStaticMethod("distanceSquared", 2,
                       [](Args a) {
                         return Dynamic::rawFloat(
                             V::distanceSquared(vectorArg(a, 0, "distanceSquared"), vectorArg(a, 1, "distanceSquared")));
                       })
      .staticProperty("X_AXIS", &V::get_X_AXIS)
      .staticMethod("get_X_AXIS", &V::get_X_AXIS)
      .staticProperty("Y_AXIS", &V::get_Y_AXIS)
      .staticMethod("get_Y_AXIS", &V::get_Y_AXIS)
      .staticProperty("Z_AXIS", &V::get_Z_AXIS)
      .staticMethod("get_Z_AXIS", &V::get_Z_AXIS);
}

}  // namespace math
