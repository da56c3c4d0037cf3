#pragma once
// The engine's 2D point object: two coordinates plus the flags of its pool.
// Points come from one shared pool (`get`, `weak`) and go back with `put`; a
// weak point goes back by itself when the first operation that consumes it
// as an argument is done with it, and must not be used afterwards. Every
// coordinate write goes through `set`, `set_x` or `set_y`, so subclasses see
// each change. The vector operations are here too, since scripts call them
// on this class; C++ code reaches them through the `FlxPoint` handle.

#include <optional>
#include <string>

#include "flixel/util/FlxPool.h"
#include "flixel/util/IFlxPooled.h"
#include "runtime/ExactCast.h"
#include "runtime/Object.h"
#include "runtime/Slab.h"

namespace platform::geom {
struct Point;
struct Matrix;
}  // namespace platform::geom

namespace flixel::math {

class FlxPoint;
class FlxRect;

class FlxBasePoint : public runtime::Object, public util::IFlxPooled {
  RUNTIME_OBJECT(FlxBasePoint)
 public:
  RUNTIME_SLAB_ALLOCATION
  using FlashPoint = platform::geom::Point;
  using FlashMatrix = platform::geom::Matrix;

  static util::FlxPool<FlxBasePoint>& pool();
  static FlxPoint get(double x = 0, double y = 0);
  static FlxPoint weak(double x = 0, double y = 0);
  // A point of exactly this class: its setters only store, so code that
  // owns it may write its fields directly, and nobody sees a value written
  // and overwritten within one step.
  static bool isPlain(const FlxBasePoint* point) {
    return point && runtime::typeRecordOf(*point) == &typeid(FlxBasePoint);
  }

  void construct(double x = 0, double y = 0);

  virtual FlxBasePoint* set(double x = 0, double y = 0);
  virtual double set_x(double value);
  virtual double set_y(double value);
  void put() override;
  void putWeak();
  void destroy() override {}
  std::string toString() const override;
  // Both coordinates within 1e-7; a weak argument goes back to the pool.
  bool equals(const FlxPoint& point) const;

  // Properties.
  double get_length() const;
  double set_length(double value);
  double get_lengthSquared() const { return x * x + y * y; }
  double get_radians() const;
  double set_radians(double value);
  double get_degrees() const;
  double set_degrees(double value);
  double get_dx() const;
  double get_dy() const;
  double get_rx() const { return -y; }
  double get_ry() const { return x; }
  double get_lx() const { return y; }
  double get_ly() const { return -x; }

  // In place; each returns this point.
  FlxBasePoint* zero() { return set(0, 0); }
  FlxBasePoint* add(double dx = 0, double dy = 0) { return set(x + dx, y + dy); }
  FlxBasePoint* subtract(double dx = 0, double dy = 0) { return set(x - dx, y - dy); }
  // A missing ky scales both coordinates by kx.
  FlxBasePoint* scale(double kx, std::optional<double> ky = std::nullopt);
  FlxBasePoint* addPoint(const FlxPoint& point);
  FlxBasePoint* subtractPoint(const FlxPoint& point);
  FlxBasePoint* scalePoint(const FlxPoint& point);
  FlxBasePoint* copyFrom(const FlxPoint& point);
  FlxBasePoint* copyFromFlash(const FlashPoint& point);
  FlxBasePoint* floor();
  FlxBasePoint* ceil();
  FlxBasePoint* round();
  FlxBasePoint* negate() { return set(x * -1, y * -1); }
  FlxBasePoint* normalize();
  FlxBasePoint* truncate(double max);
  FlxBasePoint* rotateByRadians(double radians);
  FlxBasePoint* rotateByDegrees(double degrees);
  FlxBasePoint* rotateWithTrig(double sin, double cos);
  FlxBasePoint* setPolarRadians(double length, double radians);
  FlxBasePoint* setPolarDegrees(double length, double degrees);
  FlxBasePoint* pivotRadians(const FlxPoint& pivot, double radians);
  FlxBasePoint* pivotDegrees(const FlxPoint& pivot, double degrees);
  FlxBasePoint* rotate(const FlxPoint& pivot, double degrees) { return pivotDegrees(pivot, degrees); }
  FlxBasePoint* transform(const FlashMatrix& matrix);
  FlxBasePoint* bounce(const FlxPoint& normal, double bounceCoeff = 1);
  FlxBasePoint* bounceWithFriction(const FlxPoint& normal, double bounceCoeff = 1, double friction = 0);
  FlxBasePoint* plusEqualOp(const FlxPoint& point) { return addPoint(point); }
  FlxBasePoint* minusEqualOp(const FlxPoint& point) { return subtractPoint(point); }
  FlxBasePoint* scaleEqualOp(double k) { return set(k * x, k * y); }
  FlxBasePoint* plusEqualFlashOp(const FlashPoint& point);
  FlxBasePoint* minusEqualFlashOp(const FlashPoint& point);

  // Results in another point: `result` when given, else a new pooled one.
  FlxPoint clone(const FlxPoint& result) const;
  FlxPoint addNew(const FlxPoint& point) const;
  FlxPoint subtractNew(const FlxPoint& point) const;
  FlxPoint scaleNew(double k) const;
  FlxPoint negateNew(const FlxPoint& result) const;
  FlxPoint rightNormal(const FlxPoint& result) const;
  FlxPoint leftNormal(const FlxPoint& result) const;
  // A zero vector gives NaN coordinates.
  FlxPoint projectTo(const FlxPoint& vector, const FlxPoint& result) const;
  FlxPoint projectToNormalized(const FlxPoint& vector, const FlxPoint& result) const;
  FlxPoint projectToNormalizedWeak(const FlxPoint& vector, const FlxPoint& result) const;
  FlashPoint copyToFlash() const;
  FlashPoint& copyToFlash(FlashPoint& point) const;
  FlashPoint& addToFlash(FlashPoint& point) const;
  FlashPoint& subtractFromFlash(FlashPoint& point) const;

  // Queries. The `...Weak` forms leave a weak argument in use.
  double dotProduct(const FlxPoint& point) const;
  double dot(const FlxPoint& point) const { return dotProduct(point); }
  double dotProductWeak(const FlxPoint& point) const;
  double dotProductXY(double px, double py) const { return x * px + y * py; }
  double dotProdWithNormalizing(const FlxPoint& point) const;
  double crossProductLength(const FlxPoint& point) const;
  double crossProductLengthWeak(const FlxPoint& point) const;
  double perpProduct(const FlxPoint& point) const;
  double perpProductWeak(const FlxPoint& point) const;
  double perpProductXY(double px, double py) const { return y * px - x * py; }
  bool isParallel(const FlxPoint& point) const;
  bool isParallelWeak(const FlxPoint& point) const;
  bool isPerpendicular(const FlxPoint& point) const;
  // Strictly below twice EPSILON_SQUARED in squared length.
  bool isZero() const;
  bool isNormalized() const;
  bool isValid() const;
  bool inCoords(double rx, double ry, double width, double height) const;
  bool inRect(const FlxRect* rect) const;
  double radiansTo(const FlxPoint& point) const;
  double degreesTo(const FlxPoint& point) const;
  double radiansFrom(const FlxPoint& point) const;
  double degreesFrom(const FlxPoint& point) const;
  double radiansBetween(const FlxPoint& point) const;
  double degreesBetween(const FlxPoint& point) const;
  // The side of the line from a to b this point lies on: 1, -1, or 0 (also
  // for a NaN cross product).
  int32_t sign(const FlxPoint& a, const FlxPoint& b) const;
  // This point is the direction of a line through a; the other line passes
  // through b with direction v. NaN for degenerate pairs.
  double ratio(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v) const;
  double ratioWeak(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v) const;
  FlxPoint findIntersection(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v, const FlxPoint& result) const;
  FlxPoint findIntersectionInBounds(const FlxPoint& a, const FlxPoint& b, const FlxPoint& v,
                                    const FlxPoint& result) const;

  double x = 0;
  double y = 0;
  bool _weak = false;
  bool _inPool = false;

 private:
  double lineRatio(const FlxBasePoint& a, const FlxBasePoint& b, const FlxBasePoint& v) const;
};

}  // namespace flixel::math
