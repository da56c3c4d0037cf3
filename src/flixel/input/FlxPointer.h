#pragma once
// One pointer position (the mouse, or one finger) in four spaces: raw game
// pixels as doubles, game pixels, the view of a camera and the world seen
// through it. The owner pushes a raw position in; the rest is derived at
// that moment and not refreshed when a camera moves later.
//
// Queries fill the given result point, or return a new pooled point that
// the caller owns; a missing camera means `FlxG.camera` (and, before any
// camera exists, a plain unscrolled view at zoom 1).

#include <cstdint>
#include <string>

#include "flixel/math/FlxPoint.h"
#include "runtime/Object.h"

namespace flixel {
class FlxBasic;
class FlxCamera;
}  // namespace flixel

namespace flixel::input {

class FlxPointer : public runtime::Object {
  RUNTIME_OBJECT(FlxPointer)
 public:
  using FlxPoint = math::FlxPoint;

  // Toward zero, saturating at the 32-bit range, NaN as 0: coordinates
  // divided by a zero zoom or scale never reach undefined behaviour.
  static int32_t truncate(double value);
  // The one scratch point of the per-step path; never keep it.
  static FlxPoint& _cachedPoint();

  // In the game display object's own pixels.
  void setRawPositionUnsafe(double x, double y);
  void setGlobalScreenPositionUnsafe(double x, double y) { setRawPositionUnsafe(x, y); }
  void updatePositions();

  FlxPoint getGamePosition(FlxPoint result = {}) const;
  FlxPoint getViewPosition(FlxCamera* camera = nullptr, FlxPoint result = {}) const;
  FlxPoint getWorldPosition(FlxCamera* camera = nullptr, FlxPoint result = {}) const;
  FlxPoint getPositionInCameraView(FlxCamera* camera = nullptr, FlxPoint result = {}) const;
  FlxPoint getScreenPosition(FlxCamera* camera = nullptr, FlxPoint result = {}) const;
  FlxPoint getPosition(FlxPoint result = {}) const;
  // An object, or any member of a group (searched recursively).
  bool overlaps(FlxBasic* objectOrGroup, FlxCamera* camera = nullptr) const;

  std::string toString() const override;

  int32_t get__globalScreenX() const { return gameX; }
  int32_t get__globalScreenY() const { return gameY; }
  // Stores the raw position only; nothing is recomputed until the next update.
  int32_t set__globalScreenX(int32_t value);
  int32_t set__globalScreenY(int32_t value);

  int32_t x = 0;
  int32_t y = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t viewX = 0;
  int32_t viewY = 0;
  int32_t gameX = 0;
  int32_t gameY = 0;
  double _rawX = 0;
  double _rawY = 0;
};

}  // namespace flixel::input
