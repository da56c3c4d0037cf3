// The vector operations of points: what the `FlxPoint` handle offers beyond
// pooling. Every argument point marked as consumed goes back to the pool
// after its last read when it is weak.

#include "flixel/math/FlxPoint.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxRect.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace flixel::math {

namespace num = runtime::num;

namespace {

constexpr double kToDegrees = 180 / std::numbers::pi;
constexpr double kToRadians = std::numbers::pi / 180;
// Stands for "no answer" in the line intersection methods, which test for it with isnan because
// NaN compares unequal to itself.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A given result handle is returned as it is, so the write that follows lands in the caller's own
// point; the pool is asked only when there is none.
FlxPoint resultOrNew(const FlxPoint& result) { return result ? result : FlxPoint::get(); }

}  // namespace

// Turns a null handle into a runtime error before any coordinate is read. The operators and
// methods here call it first on the points they need, so a null operand throws before anything is
// changed or released.
FlxBasePoint& FlxPoint::required() const {
  if (!p_) throw runtime::Error("Null point argument");
  return *p_;
}

FlxPoint FlxPoint::plusOp(const FlxPoint& a, const FlxPoint& b) {
  FlxBasePoint& pa = a.required();
  FlxBasePoint& pb = b.required();
  // The sum is taken before either operand is released, because a parked point may be handed out
  // again with other coordinates. Fetching the result first also keeps the pool from giving back
  // an operand as the result.
  FlxPoint result = get(pa.x + pb.x, pa.y + pb.y);
  pa.putWeak();
  pb.putWeak();
  return result;
}

FlxPoint FlxPoint::minusOp(const FlxPoint& a, const FlxPoint& b) {
  FlxBasePoint& pa = a.required();
  FlxBasePoint& pb = b.required();
  FlxPoint result = get(pa.x - pb.x, pa.y - pb.y);
  pa.putWeak();
  pb.putWeak();
  return result;
}

FlxPoint FlxPoint::scaleOp(const FlxPoint& a, double k) {
  FlxBasePoint& pa = a.required();
  FlxPoint result = get(k * pa.x, k * pa.y);
  pa.putWeak();
  return result;
}

FlxPoint FlxPoint::divideOp(const FlxPoint& a, double k) {
  FlxBasePoint& pa = a.required();
  FlxPoint result = get(pa.x / k, pa.y / k);
  pa.putWeak();
  return result;
}

FlxPoint FlxPoint::plusFlashOp(const FlxPoint& a, const FlxBasePoint::FlashPoint& f) {
  FlxBasePoint& pa = a.required();
  FlxPoint result = get(pa.x + f.x, pa.y + f.y);
  pa.putWeak();
  return result;
}

FlxPoint FlxPoint::minusFlashOp(const FlxPoint& a, const FlxBasePoint::FlashPoint& f) {
  FlxBasePoint& pa = a.required();
  FlxPoint result = get(pa.x - f.x, pa.y - f.y);
  pa.putWeak();
  return result;
}

// The operand order matters: this is the flash point minus the pooled one, the negative of
// minusFlashOp.
FlxPoint FlxPoint::minusFlashOp2(const FlxBasePoint::FlashPoint& f, const FlxPoint& a) {
  FlxBasePoint& pa = a.required();
  FlxPoint result = get(f.x - pa.x, f.y - pa.y);
  pa.putWeak();
  return result;
}

double FlxBasePoint::get_length() const { return std::sqrt(x * x + y * y); }

// Keeps the direction and changes the length: (3, 4) set to 10 becomes about (6, 8). A point that
// counts as zero has no direction and stays as it is, yet the requested value is still returned,
// as an assignment would give.
double FlxBasePoint::set_length(double value) {
  if (!isZero()) {
    // The angle must be read before set overwrites the coordinates it comes from.
    double a = get_radians();
    set(std::cos(a) * value, std::sin(a) * value);
  }
  return value;
}

double FlxBasePoint::get_radians() const { return std::atan2(y, x); }

double FlxBasePoint::set_radians(double value) {
  // Taken before set, since the length is derived from the coordinates about to be replaced. Only
  // the direction changes: (0, 2) turned to angle 0 becomes (2, 0).
  double len = get_length();
  set(std::cos(value) * len, std::sin(value) * len);
  return value;
}

double FlxBasePoint::get_degrees() const { return get_radians() * kToDegrees; }

double FlxBasePoint::set_degrees(double value) {
  set_radians(value * kToRadians);
  return value;
}

// The x part of the unit vector, which is the cosine of the angle. The zero test avoids dividing
// by a vanishing length and gives 0 instead.
double FlxBasePoint::get_dx() const { return isZero() ? 0 : x / get_length(); }
double FlxBasePoint::get_dy() const { return isZero() ? 0 : y / get_length(); }

FlxBasePoint* FlxBasePoint::scale(double kx, std::optional<double> ky) {
  // Without ky both axes use kx, so the scaling is uniform.
  return set(x * kx, y * ky.value_or(kx));
}

FlxBasePoint* FlxBasePoint::addPoint(const FlxPoint& point) {
  // The reference may be this very point: both sums are computed before set writes, so adding a
  // point to itself doubles it.
  FlxBasePoint& q = point.required();
  set(x + q.x, y + q.y);
  q.putWeak();
  return this;
}

FlxBasePoint* FlxBasePoint::subtractPoint(const FlxPoint& point) {
  FlxBasePoint& q = point.required();
  set(x - q.x, y - q.y);
  q.putWeak();
  return this;
}

FlxBasePoint* FlxBasePoint::scalePoint(const FlxPoint& point) {
  FlxBasePoint& q = point.required();
  set(x * q.x, y * q.y);
  q.putWeak();
  return this;
}

FlxBasePoint* FlxBasePoint::copyFrom(const FlxPoint& point) {
  FlxBasePoint& q = point.required();
  set(q.x, q.y);
  q.putWeak();
  return this;
}

FlxBasePoint* FlxBasePoint::copyFromFlash(const FlashPoint& point) { return set(point.x, point.y); }

FlxBasePoint* FlxBasePoint::floor() {
  // Rounds toward negative infinity, so -1.5 becomes -2, where ceil gives -1. The values pass
  // through an integer on the way back to the coordinates.
  return set(num::floatToInt(std::floor(x)), num::floatToInt(std::floor(y)));
}

FlxBasePoint* FlxBasePoint::ceil() { return set(num::floatToInt(std::ceil(x)), num::floatToInt(std::ceil(y))); }

FlxBasePoint* FlxBasePoint::round() { return set(num::roundToInt(x), num::roundToInt(y)); }

FlxBasePoint* FlxBasePoint::normalize() {
  // A point without a usable direction is left unchanged rather than scaled by a huge or infinite
  // factor, so callers cannot count on length 1 afterwards.
  if (isZero()) return this;
  double k = 1 / get_length();
  return set(x * k, y * k);
}

FlxBasePoint* FlxBasePoint::truncate(double max) {
  double len = get_length();
  // std::min(len, NaN) would return len and hide the bad limit, so NaN is passed on explicitly.
  // Otherwise the shorter length wins: (6, 8) with max 5 becomes about (3, 4), while a point
  // already shorter keeps its length.
  double m = std::isnan(max) ? kNaN : std::min(len, max);
  if (isZero()) return this;
  double a = get_radians();
  return set(std::cos(a) * m, std::sin(a) * m);
}

FlxBasePoint* FlxBasePoint::rotateByRadians(double radians) {
  return rotateWithTrig(std::sin(radians), std::cos(radians));
}

FlxBasePoint* FlxBasePoint::rotateByDegrees(double degrees) { return rotateByRadians(degrees * kToRadians); }

// The sine comes first here, while FlxMatrix::rotateWithTrig takes the cosine first; swapped
// arguments would compile without complaint. With sin 1 and cos 0, (1, 0) becomes (0, 1).
FlxBasePoint* FlxBasePoint::rotateWithTrig(double sin, double cos) {
  return set(x * cos - y * sin, x * sin + y * cos);
}

FlxBasePoint* FlxBasePoint::setPolarRadians(double length, double radians) {
  return set(std::cos(radians) * length, std::sin(radians) * length);
}

FlxBasePoint* FlxBasePoint::setPolarDegrees(double length, double degrees) {
  return setPolarRadians(length, degrees * kToRadians);
}

// Turns the offset from the pivot in polar form and adds the pivot back. Point (3, 1) around (1,
// 1) by a quarter turn: the offset (2, 0) has length 2 and angle 0, and the result is about (1,
// 3).
FlxBasePoint* FlxBasePoint::pivotRadians(const FlxPoint& pivot, double radians) {
  FlxBasePoint& q = pivot.required();
  double vx = x - q.x, vy = y - q.y;
  double a = std::atan2(vy, vx) + radians;
  double len = std::sqrt(vx * vx + vy * vy);
  // Copied because the pivot may be parked before the final sum needs its coordinates.
  double qx = q.x, qy = q.y;
  // A weak pivot that is this very point must not park it.
  if (&q != this) q.putWeak();
  return set(qx + std::cos(a) * len, qy + std::sin(a) * len);
}

FlxBasePoint* FlxBasePoint::pivotDegrees(const FlxPoint& pivot, double degrees) {
  return pivotRadians(pivot, degrees * kToRadians);
}

FlxBasePoint* FlxBasePoint::transform(const FlashMatrix& m) {
  // The same sums as FlxMatrix::transformX and transformY, translation included, so this suits
  // positions; a pure direction would be shifted by tx and ty.
  return set(x * m.a + y * m.c + m.tx, x * m.b + y * m.d + m.ty);
}

// Removes the part along the normal and adds it back reversed, scaled by the coefficient. The
// normal must have unit length. For (3, -4) and normal (0, 1), a coefficient of 1 gives k = -8 and
// (3, 4); a coefficient of 0 gives k = -4 and (3, 0), a slide along the surface.
FlxBasePoint* FlxBasePoint::bounce(const FlxPoint& normal, double bounceCoeff) {
  FlxBasePoint& n = normal.required();
  double k = (x * n.x + y * n.y) * (1 + bounceCoeff);
  double nx = n.x, ny = n.y;
  n.putWeak();
  return set(x - k * nx, y - k * ny);
}

FlxBasePoint* FlxBasePoint::bounceWithFriction(const FlxPoint& normal, double bounceCoeff, double friction) {
  FlxBasePoint& n = normal.required();
  double nx = n.x, ny = n.y;
  n.putWeak();
  // The normal turned by a quarter, used as the surface axis. The velocity is split along both
  // axes and rebuilt, each part with its own factor. For (3, -4), normal (0, 1), coefficient 1 and
  // friction 0.5, tangent is -3 and along is -4, giving (1.5, 4). A friction of 1 therefore keeps
  // the full sliding speed.
  double tx = -ny, ty = nx;
  double tangent = nx * y - ny * x;
  double along = x * nx + y * ny;
  return set(friction * tangent * tx - bounceCoeff * along * nx, friction * tangent * ty - bounceCoeff * along * ny);
}

FlxBasePoint* FlxBasePoint::plusEqualFlashOp(const FlashPoint& point) { return set(x + point.x, y + point.y); }
FlxBasePoint* FlxBasePoint::minusEqualFlashOp(const FlashPoint& point) { return set(x - point.x, y - point.y); }

FlxPoint FlxBasePoint::clone(const FlxPoint& result) const {
  FlxPoint r = resultOrNew(result);
  r->set(x, y);
  return r;
}

FlxPoint FlxBasePoint::addNew(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  FlxPoint r = FlxPoint::get(x + q.x, y + q.y);
  q.putWeak();
  return r;
}

FlxPoint FlxBasePoint::subtractNew(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  FlxPoint r = FlxPoint::get(x - q.x, y - q.y);
  q.putWeak();
  return r;
}

FlxPoint FlxBasePoint::scaleNew(double k) const { return FlxPoint::get(k * x, k * y); }

FlxPoint FlxBasePoint::negateNew(const FlxPoint& result) const {
  FlxPoint r = resultOrNew(result);
  r->set(-x, -y);
  return r;
}

FlxPoint FlxBasePoint::rightNormal(const FlxPoint& result) const {
  FlxPoint r = resultOrNew(result);
  // Turns (1, 0) into (0, 1), which lies to the right when y grows downward; leftNormal gives the
  // opposite vector. The length is kept, so the normal is a unit vector only if this point is.
  r->set(-y, x);
  return r;
}

FlxPoint FlxBasePoint::leftNormal(const FlxPoint& result) const {
  FlxPoint r = resultOrNew(result);
  r->set(y, -x);
  return r;
}

// Dividing by the squared length s lets the vector have any nonzero length: (2, 3) onto (4, 0) has
// d = 8 and s = 16, giving (2, 0). A zero vector leads to 0 / 0 and NaN coordinates.
FlxPoint FlxBasePoint::projectTo(const FlxPoint& vector, const FlxPoint& result) const {
  FlxBasePoint& v = vector.required();
  double d = x * v.x + y * v.y;
  double s = v.x * v.x + v.y * v.y;
  double px = d * v.x / s, py = d * v.y / s;
  // Released only once px and py are known, because resultOrNew may take this same point from the
  // pool and overwrite it.
  v.putWeak();
  FlxPoint r = resultOrNew(result);
  r->set(px, py);
  return r;
}

FlxPoint FlxBasePoint::projectToNormalized(const FlxPoint& vector, const FlxPoint& result) const {
  FlxPoint r = projectToNormalizedWeak(vector, result);
  // The arrow needs no null test of its own: the weak variant has already thrown for a null
  // vector.
  vector->putWeak();
  return r;
}

// Does without the division of projectTo, so the vector must have unit length. "Weak" in these
// names means that a weak argument is not released, which lets the caller go on using it.
FlxPoint FlxBasePoint::projectToNormalizedWeak(const FlxPoint& vector, const FlxPoint& result) const {
  FlxBasePoint& v = vector.required();
  double d = x * v.x + y * v.y;
  FlxPoint r = resultOrNew(result);
  r->set(d * v.x, d * v.y);
  return r;
}

FlxBasePoint::FlashPoint FlxBasePoint::copyToFlash() const { return FlashPoint(x, y); }

FlxBasePoint::FlashPoint& FlxBasePoint::copyToFlash(FlashPoint& point) const {
  point.x = x;
  point.y = y;
  return point;
}

FlxBasePoint::FlashPoint& FlxBasePoint::addToFlash(FlashPoint& point) const {
  // The sum goes into the argument; this point stays unchanged.
  point.x = x + point.x;
  point.y = y + point.y;
  return point;
}

FlxBasePoint::FlashPoint& FlxBasePoint::subtractFromFlash(FlashPoint& point) const {
  // The argument is the minuend: (5, 5) less a point (2, 1) becomes (3, 4).
  point.x = point.x - x;
  point.y = point.y - y;
  return point;
}

double FlxBasePoint::dotProduct(const FlxPoint& point) const {
  double r = dotProductWeak(point);
  point->putWeak();
  return r;
}

double FlxBasePoint::dotProductWeak(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  return x * q.x + y * q.y;
}

// Normalizes the argument only, so the result is the signed length of this vector along it: (3, 4)
// with (0, 2) gives 4. An argument shorter than EPSILON_LENGTH has no usable direction and gives
// 0.
double FlxBasePoint::dotProdWithNormalizing(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  double len = q.get_length();
  double r = len < FlxPoint::EPSILON_LENGTH ? 0 : x * (q.x / len) + y * (q.y / len);
  q.putWeak();
  return r;
}

double FlxBasePoint::crossProductLength(const FlxPoint& point) const {
  double r = crossProductLengthWeak(point);
  point->putWeak();
  return r;
}

double FlxBasePoint::crossProductLengthWeak(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  // Signed: (1, 0) with (0, 1) gives 1 and the reverse order gives -1. perpProductWeak is the same
  // value negated.
  return x * q.y - y * q.x;
}

double FlxBasePoint::perpProduct(const FlxPoint& point) const {
  double r = perpProductWeak(point);
  point->putWeak();
  return r;
}

double FlxBasePoint::perpProductWeak(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  return y * q.x - x * q.y;
}

bool FlxBasePoint::isParallel(const FlxPoint& point) const {
  bool r = isParallelWeak(point);
  point->putWeak();
  return r;
}

// Compares the raw cross product with a fixed tolerance, so the test grows stricter as the vectors
// get longer. Opposite directions count as parallel, and so does a zero vector with any finite
// one.
bool FlxBasePoint::isParallelWeak(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  return std::abs(x * q.y - y * q.x) < FlxPoint::EPSILON_SQUARED;
}

bool FlxBasePoint::isPerpendicular(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  bool r = std::abs(x * q.x + y * q.y) < FlxPoint::EPSILON_SQUARED;
  q.putWeak();
  return r;
}

// Works on the squared length to avoid a root. The limit of about 2e-14 matches a length of about
// 1.414e-7, the value of EPSILON_LENGTH.
bool FlxBasePoint::isZero() const { return x * x + y * y < 2 * FlxPoint::EPSILON_SQUARED; }

bool FlxBasePoint::isNormalized() const { return std::abs(x * x + y * y - 1) < FlxPoint::EPSILON_SQUARED; }

bool FlxBasePoint::isValid() const { return std::isfinite(x) && std::isfinite(y); }

bool FlxBasePoint::inCoords(double rx, double ry, double width, double height) const {
  return FlxMath::pointInCoordinates(x, y, rx, ry, width, height);
}

bool FlxBasePoint::inRect(const FlxRect* rect) const { return FlxMath::pointInFlxRect(x, y, rect); }

// The angle of the line from this point to the argument, which is only read and not released.
// radiansFrom looks along the same line the other way, half a turn apart.
double FlxBasePoint::radiansTo(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  return std::atan2(q.y - y, q.x - x);
}

double FlxBasePoint::degreesTo(const FlxPoint& point) const { return radiansTo(point) * kToDegrees; }

double FlxBasePoint::radiansFrom(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  return std::atan2(y - q.y, x - q.x);
}

double FlxBasePoint::degreesFrom(const FlxPoint& point) const { return radiansFrom(point) * kToDegrees; }

// The unsigned angle between the two directions, from 0 to pi, so the order of the vectors does
// not matter. A vector of length zero makes the quotient NaN, and the result with it.
double FlxBasePoint::radiansBetween(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  double r = std::acos((x * q.x + y * q.y) / (get_length() * q.get_length()));
  q.putWeak();
  return r;
}

double FlxBasePoint::degreesBetween(const FlxPoint& point) const { return radiansBetween(point) * kToDegrees; }

int32_t FlxBasePoint::sign(const FlxPoint& a, const FlxPoint& b) const {
  FlxBasePoint& pa = a.required();
  FlxBasePoint& pb = b.required();
  // Cross product of the vectors from this point to a and to b. From (0, 0) with a = (1, 0) and b
  // = (0, 1) it is 1; swapping a and b gives -1, and three points on one line give 0.
  double c = (pa.x - x) * (pb.y - y) - (pa.y - y) * (pb.x - x);
  pa.putWeak();
  pb.putWeak();
  if (c > 0) return 1;
  if (c < 0) return -1;
  return 0;
}

// Treats this vector as the direction of a line through a, and v as that of a line through b, and
// returns t so that a + t * this is their crossing. With this = (4, 0), a = (0, 0), b = (1, -1)
// and v = (0, 2), t is -2 / -8 = 0.25, the point (1, 0). Nothing is released here; that is left to
// the callers.
double FlxBasePoint::lineRatio(const FlxBasePoint& a, const FlxBasePoint& b, const FlxBasePoint& v) const {
  double eps = FlxPoint::EPSILON_SQUARED;
  // Parallel lines and directions near zero have no single crossing. Turning them away here also
  // keeps the divisor below away from zero.
  if (std::abs(x * v.y - y * v.x) < eps || x * x + y * y < eps || v.x * v.x + v.y * v.y < eps) return kNaN;
  double dx = b.x - a.x, dy = b.y - a.y;
  return (v.x * dy - v.y * dx) / (v.x * y - v.y * x);
}

double FlxBasePoint::ratio(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v) const {
  double t = ratioWeak(a, b, v);
  a->putWeak();
  b->putWeak();
  v->putWeak();
  return t;
}

double FlxBasePoint::ratioWeak(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v) const {
  return lineRatio(a.required(), b.required(), v.required());
}

FlxPoint FlxBasePoint::findIntersection(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v,
                                        const FlxPoint& result) const {
  FlxBasePoint& pa = a.required();
  double t = lineRatio(pa, b.required(), v.required());
  FlxPoint r = resultOrNew(result);
  if (std::isnan(t)) {
    r->set(kNaN, kNaN);
  } else {
    r->set(t * x + pa.x, t * y + pa.y);
  }
  // Released last, since the crossing is still computed from the start point a, and so that a new
  // result cannot be one of the arguments.
  a->putWeak();
  b->putWeak();
  v->putWeak();
  return r;
}

FlxPoint FlxBasePoint::findIntersectionInBounds(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v,
                                                const FlxPoint& result) const {
  FlxBasePoint& pa = a.required();
  FlxBasePoint& pb = b.required();
  FlxBasePoint& pv = v.required();
  double t = lineRatio(pa, pb, pv);
  double u = kNaN;
  if (!std::isnan(t)) {
    double ex = pa.x - pb.x, ey = pa.y - pb.y;
    // The position along v, as t is along this vector. In the example at lineRatio, e is (-1, 1)
    // and u is 4 / 8 = 0.5, which is again (1, 0). The divisor is nonzero because lineRatio has
    // already ruled out parallel lines.
    u = (x * ey - y * ex) / (x * pv.y - y * pv.x);
  }
  FlxPoint r = resultOrNew(result);
  // The crossing must lie on both segments. The ranges leave out the start and include the end, so
  // segments that meet exactly at a start point report NaN. A NaN t leaves u at NaN and fails here
  // too.
  if (!std::isnan(u) && t > 0 && t <= 1 && u > 0 && u <= 1) {
    r->set(t * x + pa.x, t * y + pa.y);
  } else {
    r->set(kNaN, kNaN);
  }
  pa.putWeak();
  pb.putWeak();
  pv.putWeak();
  return r;
}

}  // namespace flixel::math

namespace runtime {
// Hands over the point object itself, not a copy of its coordinates, so both sides work on one
// shared point.
Dynamic Convert<flixel::math::FlxPoint, void>::to(const flixel::math::FlxPoint& v) {
  return Dynamic(static_cast<Object*>(v.ptr()));
}
flixel::math::FlxPoint Convert<flixel::math::FlxPoint, void>::from(const Dynamic& v) {
  return flixel::math::FlxPoint(v.as<flixel::math::FlxBasePoint>());
}
}  // namespace runtime
