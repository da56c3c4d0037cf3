#pragma once
// A position in three components, shared by reference: notes and receptors
// keep one to be placed through without allocating each frame. `add`,
// `subtract` and `crossProduct` write into a given result vector (which may
// be either operand) and allocate only when none is given.

#include <string>

#include "runtime/Object.h"
#include "runtime/Slab.h"

namespace math {

class Vector3 : public runtime::Object {
  RUNTIME_OBJECT(Vector3)
 public:
  RUNTIME_SLAB_ALLOCATION
  void construct(double x = 0, double y = 0, double z = 0) { setTo(x, y, z); }

  runtime::Ref<Vector3> add(const Vector3& a, Vector3* result = nullptr) const;
  runtime::Ref<Vector3> clone() const;
  runtime::Ref<Vector3> lerp(const Vector3& b, double t) const;
  void copyFrom(const Vector3& v) { setTo(v.x, v.y, v.z); }
  runtime::Ref<Vector3> crossProduct(const Vector3& a, Vector3* result = nullptr) const;
  void decrementBy(const Vector3& a) { setTo(x - a.x, y - a.y, z - a.z); }
  double dotProduct(const Vector3& a) const { return x * a.x + y * a.y + z * a.z; }
  bool equals(const Vector3& v) const { return x == v.x && y == v.y && z == v.z; }
  void incrementBy(const Vector3& a) { setTo(x + a.x, y + a.y, z + a.z); }
  bool nearEquals(const Vector3& v, double tolerance) const;
  void negate() { setTo(-x, -y, -z); }
  // The length before dividing; a zero vector stays as it is.
  double normalize();
  void scaleBy(double s) { setTo(x * s, y * s, z * s); }
  void setTo(double nx, double ny, double nz) {
    x = nx;
    y = ny;
    z = nz;
  }
  runtime::Ref<Vector3> subtract(const Vector3& a, Vector3* result = nullptr) const;
  std::string toString() const override;
  double get_length() const;
  double get_lengthSquared() const { return x * x + y * y + z * z; }

  static double angleBetween(const Vector3& a, const Vector3& b);
  static double distance(const Vector3& a, const Vector3& b);
  static double distanceSquared(const Vector3& a, const Vector3& b);
  static runtime::Ref<Vector3> get_X_AXIS();
  static runtime::Ref<Vector3> get_Y_AXIS();
  static runtime::Ref<Vector3> get_Z_AXIS();

  double x = 0;
  double y = 0;
  double z = 0;
};

}  // namespace math
