#pragma once
// Questions sprites and cameras ask of a colour transform before drawing
// (does its colour or alpha part do anything?), and putting it back to
// identity. A NaN field counts as changed.

#include "platform/geom/ColorTransform.h"
#include "runtime/Object.h"

namespace flixel::util {

class FlxColorTransformUtil : public runtime::Object {
  RUNTIME_OBJECT(FlxColorTransformUtil)
 public:
  using ColorTransform = platform::geom::ColorTransform;

  static ColorTransform& reset(ColorTransform& transform);
  static bool hasRGBMultipliers(const ColorTransform& transform);
  static bool hasRGBAMultipliers(const ColorTransform& transform);
  static bool hasRGBOffsets(const ColorTransform& transform);
  static bool hasRGBAOffsets(const ColorTransform& transform);
};

}  // namespace flixel::util
