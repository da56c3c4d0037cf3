/*
 * Gives the modifiers their chart and field look-ups, the plane rotations and quick reading of
 * script records. rotateAbout wraps rotateInto with an origin and a depth scale, and Turner
 * repeats the same turns with remembered sines and cosines. The record readers try the plain
 * anonymous object first and fall back to reflection.
 */
#include "tempra/modchart/modifiers/ModifierSupport.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <typeinfo>

#include "flixel/FlxG.h"
#include "flixel/math/FlxPoint.h"
#include "runtime/Error.h"
#include "math/Vector3.h"
#include "runtime/Anon.h"
#include "runtime/ExactCast.h"
#include "runtime/Reflect.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/states/PlayState.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::modchart::modifiers {

int32_t chartKeyCount() {
  static const runtime::Symbol kKeys("keys");
  const runtime::Dynamic keys = runtime::Reflect::field(states::PlayState::SONG, kKeys);
  if (keys.isNull()) return 0;
  const double count = keys.isBool() ? (keys.asBool() ? 1 : 0) : keys.asFloat();
  // Written as a negated test so that NaN gives 0 as well as negative counts.
  if (!(count > 0)) return 0;
  // The limit is applied before the cast, so a huge or infinite count cannot overflow the integer:
  // 4.9 gives 4 and 5000 gives 1024.
  return int32_t(std::min(std::trunc(count), double(kLaneNameLimit)));
}

int32_t receptorCount(const ModManager* manager, int32_t player) {
  const runtime::Array* list = manager ? manager->receptorsOf(player) : nullptr;
  return list ? list->get_length() : 0;
}

double fieldBaseX(const ModManager* manager, int32_t direction, int32_t player) {
  return manager ? manager->getBaseX(direction, player) : ModManager::laneX(direction, player);
}

void rotateInto(double x, double y, double z, double xAngle, double yAngle, double zAngle, ::math::Vector3& out) {
  using utils::CoolUtil;
  // Each turn feeds the next, so the order matters: (1, 0, 0) with z and x angles of a quarter
  // turn goes to (0, 1, 0) and then to (0, 0, -1).
  flixel::math::FlxPoint first = CoolUtil::rotate(x, y, zAngle);
  const double x1 = first->x, y1 = first->y;
  // The coordinates are copied out first, since a point given back to the pool may be handed out
  // again by the next rotate.
  first->putWeak();
  flixel::math::FlxPoint second = CoolUtil::rotate(z, y1, xAngle);
  const double z2 = second->x, y2 = second->y;
  second->putWeak();
  flixel::math::FlxPoint third = CoolUtil::rotate(x1, z2, yAngle);
  const double x3 = third->x, z3 = third->y;
  third->putWeak();
  out.setTo(x3, y2, z3);
}

void rotateAbout(const ::math::Vector3& pos, double ox, double oy, double oz, double xAngle, double yAngle,
                 double zAngle, ::math::Vector3& out) {
  const double h = flixel::FlxG::height;
  rotateInto(pos.x - ox, pos.y - oy, (pos.z - oz) * h, xAngle, yAngle, zAngle, out);
  // Undoes the scaling and the shift in reverse: depth is divided by h before its origin is added
  // back.
  out.setTo(out.x + ox, out.y + oy, out.z / h + oz);
}

void Turner::Trig::turn(double a) {
  // The angle is kept as bits, so a repeated NaN counts as unchanged, while -0 and +0 count as
  // different.
  angle = std::bit_cast<uint64_t>(a);
  sin = std::sin(a);
  cos = std::cos(a);
}

namespace {

const runtime::Dynamic* fieldIn(const runtime::Anon& record, runtime::Symbol name) {
  for (const runtime::Anon::Field& field : record.fields())
    if (field.first == name) return &field.second;
  return nullptr;
}

}  // namespace

runtime::Dynamic fieldOf(const runtime::Dynamic& record, runtime::Symbol name) {
  if (const runtime::Anon* anon = plainRecord(record)) {
    // A field that is absent reads as a null value.
    const runtime::Dynamic* value = fieldIn(*anon, name);
    return value ? *value : runtime::Dynamic();
  }
  return runtime::Reflect::field(record, name);
}

double numberIn(const runtime::Dynamic& record, runtime::Symbol name) {
  if (const runtime::Anon* anon = plainRecord(record)) return numberIn(*anon, name);
  const runtime::Dynamic value = runtime::Reflect::field(record, name);
  return value.isNumber() ? value.asFloat() : 0;
}

runtime::Ref<::math::Vector3> rotatedCopy(const ::math::Vector3* vec, double xAngle, double yAngle, double zAngle) {
  if (!vec) throw runtime::Error("rotateV3: a vector is needed, not null");
  auto out = runtime::make<::math::Vector3>();
  rotateInto(vec->x, vec->y, vec->z, xAngle, yAngle, zAngle, *out);
  return out;
}

}  // namespace tempra::modchart::modifiers
