#include "tempra/objects/FittedFrame.h"

#include <cstring>
#include <typeinfo>

#include "flixel/math/FlxBasePoint.h"
#include "runtime/ExactCast.h"
#include "tempra/objects/Note.h"

namespace tempra::objects {

namespace {

bool plainPoint(const flixel::math::FlxBasePoint* point) {
  return point && runtime::typeRecordOf(*point) == &typeid(flixel::math::FlxBasePoint);
}

}  // namespace

std::optional<FittedFrame> FittedFrame::of(const Note& note) {
  if (runtime::typeRecordOf(note) != &typeid(Note) || !note.scale.ptr()) return std::nullopt;
  const flixel::math::FlxBasePoint* origin = note.origin.ptr();
  const flixel::math::FlxBasePoint* offset = note.offset.ptr();
  if (!plainPoint(origin) || !plainPoint(offset)) return std::nullopt;
  return FittedFrame{note.scale->x,  note.scale->y, note.frameWidth, note.frameHeight, note.typeOffsetX,
                     note.typeOffsetY, note.width,   note.height,     origin->x,        origin->y,
                     offset->x,        offset->y};
}

// Every member is eight bytes or one of a pair of four: no padding to compare.
static_assert(sizeof(FittedFrame) == 10 * sizeof(double) + 2 * sizeof(int32_t));

bool FittedFrame::operator==(const FittedFrame& other) const {
  return std::memcmp(this, &other, sizeof *this) == 0;
}

}  // namespace tempra::objects
