#pragma once
// Moves an object along a list of points at a constant speed: every frame
// it points the object's velocity at the node ahead, so the object's own
// motion carries it there, and places the object exactly on a node once it
// is close enough. Positions are compared through an anchor of the object
// (`centerMode`). The object drives its path from its own update.

#include <cstdint>
#include <optional>

#include "flixel/path/FlxTypedBasePath.h"
#include "flixel/util/FlxAxes.h"
#include "runtime/Enum.h"
#include "runtime/Function.h"

namespace flixel {
class FlxObject;
}

namespace flixel::path {

class FlxPath : public FlxTypedBasePath {
  RUNTIME_OBJECT(FlxPath)
 public:
  static constexpr int32_t MODE_FORWARD = 0x0000;
  static constexpr int32_t MODE_BACKWARD = 0x0001;
  static constexpr int32_t MODE_WRAP_FORWARD = 0x0010;
  static constexpr int32_t MODE_WRAP_BACKWARD = 0x0100;
  static constexpr int32_t MODE_BOUNCE = 0x1000;

  // Scratch space for the anchor of the frame, shared by every path.
  static math::FlxPoint _point;

  void construct(Nodes nodes = {});

  // A given list replaces the node list (the points are shared); a list
  // with at least one node restarts the path.
  FlxPath* start(std::optional<Nodes> nodes = std::nullopt, double speed = 100, int32_t mode = MODE_FORWARD,
                 bool autoRotate = false, bool useGivenList = false);
  FlxPath* setProperties(double speed = 100, int32_t mode = MODE_FORWARD, bool autoRotate = false);
  FlxPath* restart() override;
  FlxPath* reset();
  FlxPath* setNode(int32_t index);
  math::FlxPoint advancePath(bool snap = true);
  // Stops following and gives the object back its own `immovable`; the
  // object halts.
  FlxPath* cancel();
  void onEnd();

  math::FlxPoint computeCenter(math::FlxPoint point) const;
  void calculateVelocity(const math::FlxPoint& node, bool onlyX, bool onlyY);

  FlxPath* add(double x, double y);
  FlxPath* addAt(double x, double y, int32_t index);
  FlxPath* addPoint(const math::FlxPoint& point, bool useGivenPoint = false);
  FlxPath* addPointAt(const math::FlxPoint& point, int32_t index, bool useGivenPoint = false);
  // Only that very point object is removed.
  math::FlxPoint remove(const math::FlxPoint& point);
  math::FlxPoint removeAt(int32_t index);
  math::FlxPoint head() const;
  math::FlxPoint tail() const;

  void advance() override;
  bool isTargetAtNext(double elapsed) override;
  void updateTarget(double elapsed) override;

  FlxObject* get_object() const;
  FlxObject* set_object(FlxObject* object);
  bool get_autoCenter() const;
  bool set_autoCenter(bool value);
  int32_t get_nodeIndex() const { return nextIndex; }
  bool set_immovable(bool value);
  int32_t get__inc() const { return FlxPathDirection::toInt(direction); }
  int32_t set__inc(int32_t value);
  int32_t get__mode() const;
  // A code outside the five modes changes nothing.
  int32_t set__mode(int32_t code);

  double speed = 0;
  bool immovable = false;
  double angle = 0;
  runtime::Ref<runtime::EnumValue> centerMode;
  bool autoRotate = false;
  double angleOffset = 0;
  runtime::Ref<runtime::Function> onComplete;
  util::FlxAxes axes = util::FlxAxes::XY;
  std::optional<bool> _wasObjectImmovable;

 private:
  void restoreObjectImmovable();
  // Places one axis of the object on the node through the anchor.
  void snap(bool horizontal, const math::FlxBasePoint& node);
};

// Where an anchor lies on an object: as an offset from its top-left corner,
// or in the world.
class AnchorTools : public runtime::Object {
  RUNTIME_OBJECT(AnchorTools)
 public:
  static math::FlxPoint computeAnchorOffset(const runtime::EnumValue* anchor, const FlxObject& object,
                                            math::FlxPoint result = nullptr);
  static math::FlxPoint computeAnchor(const runtime::EnumValue* anchor, const FlxObject& object,
                                      math::FlxPoint result = nullptr);
};

}  // namespace flixel::path
