/*
 * Takes a snapshot of a note's scale, frame size, type offsets, hitbox, origin and offset.
 * `holdsFor` later tells whether a note still has exactly those values. Both it and `of` first
 * pass the note through `fitOnlyWrites`, so a note that does not qualify yields no snapshot and
 * matches none.
 */
#include "tempra/objects/FittedFrame.h"

#include <bit>
#include <cstdint>
#include <typeinfo>

#include "flixel/math/FlxBasePoint.h"
#include "runtime/ExactCast.h"
#include "tempra/objects/Note.h"

namespace tempra::objects {

namespace {

using flixel::math::FlxBasePoint;

// Compares bits instead of values: an unchanged NaN still matches itself, while 0.0 and -0.0 count
// as different.
bool same(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

bool plainPoint(const FlxBasePoint* point) {
  return point && runtime::typeRecordOf(*point) == &typeid(FlxBasePoint);
}

// The note's origin and offsets, when its fit writes nothing but the values
// kept: a note of this class itself, with plain points.
struct Points {
  const FlxBasePoint* origin;
  const FlxBasePoint* offset;
};
std::optional<Points> fitOnlyWrites(const Note& note) {
  // The type must match exactly, since a subclass could override the fit and do more than write
  // these values. Testing the scale here lets both callers dereference it unchecked.
  if (runtime::typeRecordOf(note) != &typeid(Note) || !note.scale.ptr()) return std::nullopt;
  const Points points{note.origin.ptr(), note.offset.ptr()};
  if (!plainPoint(points.origin) || !plainPoint(points.offset)) return std::nullopt;
  return points;
}

}  // namespace

std::optional<FittedFrame> FittedFrame::of(const Note& note) {
  const std::optional<Points> p = fitOnlyWrites(note);
  if (!p) return std::nullopt;
  return FittedFrame{note.scale->x,     note.scale->y, note.frameWidth, note.frameHeight,
                     note.typeOffsetX,  note.typeOffsetY, note.width,   note.height,
                     p->origin->x,      p->origin->y,  p->offset->x,    p->offset->y};
}

bool FittedFrame::holdsFor(const Note& note) const {
  const std::optional<Points> p = fitOnlyWrites(note);
  return p && same(scaleX, note.scale->x) && same(scaleY, note.scale->y) && frameWidth == note.frameWidth &&
         frameHeight == note.frameHeight && same(typeOffsetX, note.typeOffsetX) &&
         same(typeOffsetY, note.typeOffsetY) && same(width, note.width) && same(height, note.height) &&
         same(originX, p->origin->x) && same(originY, p->origin->y) && same(offsetX, p->offset->x) &&
         same(offsetY, p->offset->y);
}

}  // namespace tempra::objects
