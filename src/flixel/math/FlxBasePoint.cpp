/*
 * Hands out and takes back pooled points, stores their coordinates, and binds the point class to
 * the script runtime. `get` takes a point from the shared pool and clears its `_inPool` flag;
 * `put` sets the flag and parks the point again. `weak` marks a point so that an operation which
 * takes it as an argument, as `equals` does here, can give it back through `putWeak`. Whoever took
 * a strong point has to call `put` on it, and neither kind may be used once it is parked.
 */
#include "flixel/math/FlxBasePoint.h"

#include <cmath>
#include <vector>

#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/math/FlxRect.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel::math {

using util::LabelValuePair;

// Built on the first call, so code that runs during static initialisation can already ask for
// points.
util::FlxPool<FlxBasePoint>& FlxBasePoint::pool() {
  static util::FlxPool<FlxBasePoint> points(util::PoolFactory<FlxBasePoint>::fromFunction(
      [] { return runtime::make<FlxBasePoint>(); }));
  return points;
}

FlxPoint FlxBasePoint::get(double x, double y) {
  runtime::Ref<FlxBasePoint> point = pool().get();
  // `put` does not reset the coordinates, so both are written on each request.
  point->set(x, y);
  // `put` returns early while this flag is set, so a point handed out with it still true could not
  // be parked again.
  point->_inPool = false;
  return point;
}

FlxPoint FlxBasePoint::weak(double x, double y) {
  FlxPoint point = get(x, y);
  // `get` does not set this flag and `put` clears it, so the mark has to be made anew on each
  // request.
  point->_weak = true;
  return point;
}

void FlxBasePoint::construct(double x_, double y_) { set(x_, y_); }

// Runs the virtual setters one after the other: while an overridden `set_x` runs, `y` still has
// its old value. A subclass that must see both new values at once has to override `set` as well.
FlxBasePoint* FlxBasePoint::set(double x_, double y_) {
  set_x(x_);
  set_y(y_);
  return this;
}

double FlxBasePoint::set_x(double value) { return x = value; }
double FlxBasePoint::set_y(double value) { return y = value; }

void FlxBasePoint::put() {
  // The flag keeps a point from being parked twice, so the pool need not
  // search for duplicates.
  if (_inPool) return;
  // Cleared before parking, so that the next `get` of this point hands out a strong one.
  _weak = false;
  _inPool = true;
  pool().putUnsafe(this);
}

// Does nothing for a strong point. A second call on a weak point that is still parked has no
// effect either, because `put` has cleared the mark.
void FlxBasePoint::putWeak() {
  if (_weak) put();
}

std::string FlxBasePoint::toString() const {
  return util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

bool FlxBasePoint::equals(const FlxPoint& point) const {
  FlxBasePoint& q = point.required();
  // The test is per axis, not by distance, and it is false for a NaN coordinate or for the same
  // infinity on both sides. It must run before `putWeak`, since a parked point may be handed out
  // again with new coordinates.
  bool result = std::abs(x - q.x) <= FlxPoint::EPSILON && std::abs(y - q.y) <= FlxPoint::EPSILON;
  q.putWeak();
  return result;
}

RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  using P = FlxBasePoint;
  using Pt = FlxPoint;
  // A missing trailing argument becomes an empty handle instead of an out-of-range read.
  auto pointAt = [](Args a, size_t i) { return i < a.size() ? runtime::fromDynamic<Pt>(a[i]) : Pt(); };
  // Script writes to `x` and `y` are bound to the setters, so a subclass that overrides them
  // learns of these writes too.
  runtime::ClassBuilder<P>("flixel.math.FlxBasePoint")
      .constructor<double, double>({Dynamic(0), Dynamic(0)})
      .field("x", &P::x)
      .setter("x", &P::set_x)
      .field("y", &P::y)
      .setter("y", &P::set_y)
      .field("_weak", &P::_weak)
      .field("_inPool", &P::_inPool)
      .staticField("EPSILON", &Pt::EPSILON)
      .staticField("EPSILON_SQUARED", &Pt::EPSILON_SQUARED)
      .staticField("EPSILON_LENGTH", &Pt::EPSILON_LENGTH)
      .staticMethod("get", +[](double x, double y) { return P::get(x, y); }, {Dynamic(0), Dynamic(0)})
      .staticMethod("weak", +[](double x, double y) { return P::weak(x, y); }, {Dynamic(0), Dynamic(0)})
      .staticMethod("plusOp", &Pt::plusOp)
      .staticMethod("minusOp", &Pt::minusOp)
      .staticMethod("scaleOp", &Pt::scaleOp)
      .staticMethod("divideOp", &Pt::divideOp)
      .method("set", &P::set, {Dynamic(0), Dynamic(0)})
      .method("set_x", &P::set_x)
      .method("set_y", &P::set_y)
      .method("put", &P::put)
      .method("putWeak", &P::putWeak)
      .method("equals", &P::equals)
      .method("destroy", &P::destroy)
      .method("toString", &P::toString)
      .property("length", &P::get_length, &P::set_length)
      .getter("lengthSquared", &P::get_lengthSquared)
      .property("radians", &P::get_radians, &P::set_radians)
      .property("degrees", &P::get_degrees, &P::set_degrees)
      .getter("dx", &P::get_dx)
      .getter("dy", &P::get_dy)
      .getter("rx", &P::get_rx)
      .getter("ry", &P::get_ry)
      .getter("lx", &P::get_lx)
      .getter("ly", &P::get_ly)
      .method("zero", &P::zero)
      .method("add", &P::add, {Dynamic(0), Dynamic(0)})
      .method("subtract", &P::subtract, {Dynamic(0), Dynamic(0)})
      .rawMethod("scale", 2,
                 [](P* p, Args a) {
                   double kx = a.empty() || a[0].isNull() ? 1.0 : a[0].asFloat();
                   std::optional<double> ky;
                   // A missing or null second factor stays empty rather than becoming 1:
                   // `scale(2)` turns (3, 4) into (6, 8), while `scale(2, 1)` gives (6, 4).
                   if (a.size() > 1 && !a[1].isNull()) ky = a[1].asFloat();
                   return Dynamic(p->scale(kx, ky));
                 })
      .method("addPoint", &P::addPoint)
      .method("subtractPoint", &P::subtractPoint)
      .method("scalePoint", &P::scalePoint)
      .method("copyFrom", &P::copyFrom)
      .method("floor", &P::floor)
      .method("ceil", &P::ceil)
      .method("round", &P::round)
      .method("negate", &P::negate)
      .method("normalize", &P::normalize)
      .method("truncate", &P::truncate)
      .method("rotateByRadians", &P::rotateByRadians)
      .method("rotateByDegrees", &P::rotateByDegrees)
      .method("rotateWithTrig", &P::rotateWithTrig)
      .method("setPolarRadians", &P::setPolarRadians)
      .method("setPolarDegrees", &P::setPolarDegrees)
      .method("pivotRadians", &P::pivotRadians)
      .method("pivotDegrees", &P::pivotDegrees)
      .method("rotate", &P::rotate)
      .rawMethod("transform", 1,
                 [](P* p, Args a) {
                   // Without a matrix the point is returned unchanged, so a chained script call
                   // can go on.
                   FlxMatrix* m = a.empty() ? nullptr : a[0].as<FlxMatrix>();
                   return m ? Dynamic(p->transform(*m)) : Dynamic(p);
                 })
      .method("bounce", &P::bounce, {Dynamic(1)})
      .method("bounceWithFriction", &P::bounceWithFriction, {Dynamic(1), Dynamic(0)})
      .method("plusEqualOp", &P::plusEqualOp)
      .method("minusEqualOp", &P::minusEqualOp)
      .method("scaleEqualOp", &P::scaleEqualOp)
      .method("clone", &P::clone)
      .method("addNew", &P::addNew)
      .method("subtractNew", &P::subtractNew)
      .method("scaleNew", &P::scaleNew)
      .method("negateNew", &P::negateNew)
      .method("rightNormal", &P::rightNormal)
      .method("leftNormal", &P::leftNormal)
      .method("projectTo", &P::projectTo)
      .method("projectToNormalized", &P::projectToNormalized)
      .method("projectToNormalizedWeak", &P::projectToNormalizedWeak)
      .method("dotProduct", &P::dotProduct)
      .method("dot", &P::dot)
      .method("dotProductWeak", &P::dotProductWeak)
      .method("dotProductXY", &P::dotProductXY)
      .method("dotProdWithNormalizing", &P::dotProdWithNormalizing)
      .method("crossProductLength", &P::crossProductLength)
      .method("crossProductLengthWeak", &P::crossProductLengthWeak)
      .method("perpProduct", &P::perpProduct)
      .method("perpProductWeak", &P::perpProductWeak)
      .method("perpProductXY", &P::perpProductXY)
      .method("isParallel", &P::isParallel)
      .method("isParallelWeak", &P::isParallelWeak)
      .method("isPerpendicular", &P::isPerpendicular)
      .method("isZero", &P::isZero)
      .method("isNormalized", &P::isNormalized)
      .method("isValid", &P::isValid)
      .method("inCoords", &P::inCoords)
      .method("inRect", &P::inRect)
      .method("radiansTo", &P::radiansTo)
      .method("degreesTo", &P::degreesTo)
      .method("radiansFrom", &P::radiansFrom)
      .method("degreesFrom", &P::degreesFrom)
      .method("radiansBetween", &P::radiansBetween)
      .method("degreesBetween", &P::degreesBetween)
      .method("sign", &P::sign)
      .method("ratio", &P::ratio)
      .method("ratioWeak", &P::ratioWeak)
      .rawMethod("findIntersection", 4,
                 [pointAt](P* p, Args a) {
                   // The fourth argument is the result point; when a script leaves it out, the
                   // empty handle asks for a new pooled point.
                   return runtime::toDynamic(
                       p->findIntersection(pointAt(a, 0), pointAt(a, 1), pointAt(a, 2), pointAt(a, 3)));
                 })
      .rawMethod("findIntersectionInBounds", 4, [pointAt](P* p, Args a) {
        return runtime::toDynamic(
            p->findIntersectionInBounds(pointAt(a, 0), pointAt(a, 1), pointAt(a, 2), pointAt(a, 3)));
      });
  // The point's value type has no class of its own at run time.
  runtime::Registry::alias("flixel.math.FlxPoint", "flixel.math.FlxBasePoint");
}

}  // namespace flixel::math
