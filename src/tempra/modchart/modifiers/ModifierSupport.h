#pragma once
// What the concrete modifiers share: the chart's lane count for their
// per-lane names, the receptor count of a field, and the plane rotations of
// the rotation modifiers.

#include <bit>
#include <cstdint>

#include <typeinfo>

#include "flixel/FlxG.h"
#include "flixel/math/FlxBasePoint.h"
#include "math/Vector3.h"
#include "runtime/Anon.h"
#include "runtime/Dynamic.h"
#include "runtime/ExactCast.h"
#include "runtime/Object.h"
#include "runtime/Symbol.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart {
class ModManager;
}

namespace tempra::modchart::modifiers {

// Per-lane names stop here, whatever a chart or a script claims.
inline constexpr int32_t kLaneNameLimit = 1024;

// The loaded chart's `keys` (a float truncated, a Bool 0 or 1); 0 when no
// chart is loaded or it names none.
int32_t chartKeyCount();

// The receptors of a player's field; 0 when there is no list.
int32_t receptorCount(const ModManager* manager, int32_t player);

// The x of a lane in the standard layout, which no field moves. Asked for
// several times for every note placed, so written where callers inline it.
inline double standardLaneX(int32_t direction, int32_t player) {
  const double w = flixel::FlxG::width;
  const double sw = objects::Note::swagWidth;
  double x = w * 0.5 - sw - 54 + direction * sw;
  const double shift = w * 0.5 - 2 * sw - 100;
  if (player == 0) x += shift;
  if (player == 1) x -= shift;
  return x - 56;
}

// The lane's x before any modifier, through the manager when there is one:
// only middle scroll lays a lane out by its field.
double fieldBaseX(const ModManager* manager, int32_t direction, int32_t player);
inline double baseX(const ModManager* manager, int32_t direction, int32_t player) {
  if (!data::ClientPrefs::middleScroll) return standardLaneX(direction, player);
  return fieldBaseX(manager, direction, player);
}

// `point.set(x, y)`, stored straight into a point of the engine's own class,
// whose setter does nothing else: a sprite's scale is set for every note.
inline void setPoint(flixel::math::FlxBasePoint& point, double x, double y) {
  if (!flixel::math::FlxBasePoint::isPlain(&point)) {
    point.set(x, y);
    return;
  }
  point.x = x;
  point.y = y;
}

// (x, y, z) turned by zAngle in the x-y plane, then xAngle in the z-y
// plane, then yAngle in the x-z plane (radians), through points taken from
// the pool and given back.
void rotateInto(double x, double y, double z, double xAngle, double yAngle, double zAngle, ::math::Vector3& out);

// `pos` turned about an origin, depth counted in screen heights while it
// turns; `out` may be `pos`.
void rotateAbout(const ::math::Vector3& pos, double ox, double oy, double oz, double xAngle, double yAngle,
                 double zAngle, ::math::Vector3& out);

// A rotation's three angles, in the order `Turner::rotateAbout` takes them.
struct Angles {
  double x = 0, y = 0, z = 0;
};

// The same turns for a modifier that turns every note of a field by the
// same angles: the sine and cosine of each angle are worked out when the
// angle changes, not for every note, with the very same results.
// Written here, where the modifiers' placing inlines it: it runs for every
// note of every turning modifier.
class Turner {
 public:
  // As `rotateInto` and `CoolUtil.rotate`: x·cos − y·sin, x·sin + y·cos for
  // each plane in turn.
  void rotateAbout(const ::math::Vector3& pos, double ox, double oy, double oz, double xAngle, double yAngle,
                   double zAngle, ::math::Vector3& out) {
    aim({xAngle, yAngle, zAngle});
    rotateAimed(pos, ox, oy, oz, flixel::FlxG::height, out);
  }
  // The angles the turns after it take, for a batch that turns all its
  // notes by the same ones.
  void aim(const Angles& a) {
    z_.of(a.z);
    x_.of(a.x);
    y_.of(a.y);
  }
  // `rotateAbout` by the angles aimed at, `h` the screen height.
  void rotateAimed(const ::math::Vector3& pos, double ox, double oy, double oz, double h, ::math::Vector3& out) const {
    const double x = pos.x - ox, y = pos.y - oy, z = (pos.z - oz) * h;
    const double x1 = x * z_.cos - y * z_.sin, y1 = x * z_.sin + y * z_.cos;
    const double z2 = z * x_.cos - y1 * x_.sin, y2 = z * x_.sin + y1 * x_.cos;
    const double x3 = x1 * y_.cos - z2 * y_.sin, z3 = x1 * y_.sin + z2 * y_.cos;
    out.setTo(x3 + ox, y2 + oy, z3 / h + oz);
  }

 private:
  struct Trig {
    uint64_t angle = 0;  // the bits of +0
    double sin = 0, cos = 1;
    void of(double a) {
      if (std::bit_cast<uint64_t>(a) != angle) turn(a);
    }
    void turn(double a);
  };
  Trig x_, y_, z_;
};

// A field of a record: an anonymous object's own without the general
// look-up, anything else through reflection.
runtime::Dynamic fieldOf(const runtime::Dynamic& record, runtime::Symbol name);
// The number a field holds; 0 when it holds none.
double numberIn(const runtime::Dynamic& record, runtime::Symbol name);

// An anonymous object of the runtime's own class, which reflection reads
// field by field, or null for any other value.
inline const runtime::Anon* plainRecord(const runtime::Dynamic& record) {
  const runtime::Object* o = record.asObject();
  return o && runtime::typeRecordOf(*o) == &typeid(runtime::Anon) ? static_cast<const runtime::Anon*>(o) : nullptr;
}
// What reflection reads of such a record's field as a number.
inline double numberIn(const runtime::Anon& record, runtime::Symbol name) {
  for (const runtime::Anon::Field& field : record.fields())
    if (field.first == name) return field.second.isNumber() ? field.second.asFloat() : 0;
  return 0;
}

// The rotations' script form: a new vector; a null one is a script error.
runtime::Ref<::math::Vector3> rotatedCopy(const ::math::Vector3* vec, double xAngle, double yAngle, double zAngle);

}  // namespace tempra::modchart::modifiers
