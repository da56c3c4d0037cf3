/*
 * Steers an object from node to node by writing its velocity, and registers the class for scripts.
 * start and restart make the path active when it has nodes. updateTarget then aims the object at
 * the node of nextIndex, isTargetAtNext tells whether the coming step would reach that node, and
 * advance snaps the object onto it before handing over to the base class. AnchorTools decides
 * which point of the object is compared with a node, and snap applies the same offset in reverse.
 * updateTarget leaves the anchor in the shared _point, where calculateVelocity expects it.
 */
#include "flixel/path/FlxPath.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxObject.h"
#include "flixel/FlxSprite.h"
#include "flixel/path/FlxPathAnchorMode.h"
#include "runtime/Bind.h"

namespace flixel::path {

using math::FlxBasePoint;
using math::FlxPoint;

// Taken on first use: the point pool may not exist yet during static set-up.
FlxPoint FlxPath::_point;

namespace {

// Largest distance on each axis at which updateTarget counts the anchor as already on the node.
constexpr double kEpsilon = 0.0000001;

// A null anchor counts as TOP_LEFT, so it adds no offset.
int anchorTag(const runtime::EnumValue* anchor) { return anchor ? anchor->index() : FlxPathAnchorMode::TOP_LEFT; }

// The offset of a CUSTOM anchor; a weak one goes back to its pool once read.
std::pair<double, double> customOffset(const runtime::EnumValue* anchor) {
  // A missing parameter, or one that is not a point, gives a zero offset.
  if (!anchor || anchor->params().empty()) return {0, 0};
  FlxBasePoint* offset = anchor->params()[0].as<FlxBasePoint>();
  if (!offset) return {0, 0};
  std::pair<double, double> xy{offset->x, offset->y};
  offset->putWeak();
  return xy;
}

}  // namespace

// Overwrites and returns the caller's point when one is given, and otherwise takes one from the
// pool. The reset to (0, 0) matters: TOP_LEFT, and ORIGIN on an object that is not a sprite, set
// nothing afterwards and must not inherit old coordinates.
FlxPoint AnchorTools::computeAnchorOffset(const runtime::EnumValue* anchor, const FlxObject& object,
                                          FlxPoint result) {
  if (result)
    result->set(0, 0);
  else
    result = FlxPoint::get(0, 0);
  switch (anchorTag(anchor)) {
    case FlxPathAnchorMode::CENTER:
      result->set(object.get_width() * 0.5, object.get_height() * 0.5);
      break;
    case FlxPathAnchorMode::ORIGIN:
      if (auto* sprite = dynamic_cast<const FlxSprite*>(&object)) result->set(sprite->origin->x, sprite->origin->y);
      break;
    case FlxPathAnchorMode::CUSTOM: {
      auto [x, y] = customOffset(anchor);
      result->set(x, y);
      break;
    }
    default:
      break;
  }
  return result;
}

// The offset plus the object's position. With CENTER, a 20 by 10 object at (100, 50) has the
// offset (10, 5) and so the anchor (110, 55).
FlxPoint AnchorTools::computeAnchor(const runtime::EnumValue* anchor, const FlxObject& object, FlxPoint result) {
  result = computeAnchorOffset(anchor, object, std::move(result));
  result->set(result->x + object.x, result->y + object.y);
  return result;
}

void FlxPath::construct(Nodes nodes_) {
  centerMode = FlxPathAnchorMode::of(FlxPathAnchorMode::CENTER);
  FlxTypedBasePath::construct(std::move(nodes_), nullptr, FlxPathDirection::FORWARD);
  // Given nodes alone do not set the path going; restart activates it.
  active = false;
  // Weak, so that the path's own signal does not keep the path alive.
  runtime::WeakRef<FlxPath> self(this);
  onEndReached.add([self](FlxTypedBasePath*) {
    FlxPath* path = self.get();
    if (path && path->onComplete) {
      // A reference of its own keeps the function alive during the call, even if the callback
      // replaces onComplete.
      runtime::Ref<runtime::Function> callback = path->onComplete;
      runtime::Dynamic arg(static_cast<runtime::Object*>(path));
      callback->call(runtime::Args(&arg, 1));
    }
  });
}

// Without a list the present nodes are kept and walked anew. An empty given list clears the path
// and skips the restart, so the active flag stays as it was.
FlxPath* FlxPath::start(std::optional<Nodes> nodes_, double speed_, int32_t mode, bool autoRotate_, bool) {
  // A C++ caller hands over its own copy or moves its list in, so a given
  // list and a copied one behave alike here.
  if (nodes_) nodes = std::move(*nodes_);
  // Set before the restart, so that the restart already sees the new loop type and direction.
  setProperties(speed_, mode, autoRotate_);
  if (!nodes.empty()) restart();
  return this;
}

FlxPath* FlxPath::setProperties(double speed_, int32_t mode, bool autoRotate_) {
  // Only the magnitude counts: -80 becomes 80. The walking direction comes from the mode instead.
  speed = std::abs(speed_);
  set__mode(mode);
  autoRotate = autoRotate_;
  return this;
}

FlxPath* FlxPath::restart() {
  FlxTypedBasePath::restart();
  // A restart without nodes switches the path off.
  set_active(!nodes.empty());
  return this;
}

// Puts back only the anchor; nodes, speed, mode and progress stay.
FlxPath* FlxPath::reset() {
  centerMode = FlxPathAnchorMode::of(FlxPathAnchorMode::CENTER);
  return this;
}

FlxPath* FlxPath::setNode(int32_t index) {
  startAt(index);
  return this;
}

FlxPoint FlxPath::advancePath(bool) {
  advance();
  return get_current();
}

// _wasObjectImmovable holds a value only while the path has overridden the object's flag. It is
// emptied after use, so a second call, such as cancel after onEnd, does not overwrite a flag set
// in between.
void FlxPath::restoreObjectImmovable() {
  if (!_wasObjectImmovable) return;
  if (FlxObject* object = get_object()) object->set_immovable(*_wasObjectImmovable);
  _wasObjectImmovable.reset();
}

// Leaves the object's velocity alone; cancel is the one that also halts it.
void FlxPath::onEnd() {
  set_active(false);
  restoreObjectImmovable();
}

FlxPath* FlxPath::cancel() {
  onEnd();
  if (FlxObject* object = get_object()) object->velocity->set(0, 0);
  return this;
}

// Without an object the given point comes back unchanged; otherwise it is overwritten with the
// anchor's world position.
FlxPoint FlxPath::computeCenter(FlxPoint point) const {
  FlxObject* object = get_object();
  if (!object) return point;
  return AnchorTools::computeAnchor(centerMode.get(), *object, std::move(point));
}

bool FlxPath::isTargetAtNext(double elapsed) {
  FlxObject* object = get_object();
  FlxBasePoint* node = nodeAt(nextIndex);
  // With a negative index, advance no longer snaps and set_immovable only records its value.
  if (!object || !node) {
    // The list was shortened or replaced under the path: it ends quietly.
    nextIndex = -1;
    return false;
  }
  // A pooled point of its own, returned once the distances are read, so _point is not disturbed.
  FlxPoint anchor = AnchorTools::computeAnchor(centerMode.get(), *object, FlxPoint::get());
  const double dx = node->x - anchor->x, dy = node->y - anchor->y;
  anchor->put();
  const double step = speed * elapsed;
  // On a path bound to one axis, the distance on the other must not count, as the path does not
  // steer along it.
  if (axes == util::FlxAxes::X) return step > std::abs(dx);
  if (axes == util::FlxAxes::Y) return step > std::abs(dy);
  return step > std::sqrt(dx * dx + dy * dy);
}

void FlxPath::updateTarget(double) {
  FlxObject* object = get_object();
  FlxBasePoint* node = nodeAt(nextIndex);
  // At speed 0 the velocity and angle keep their last values.
  if (speed == 0 || !object || !node) return;
  if (!_point) _point = FlxPoint::get();
  // Must come before calculateVelocity, which reads the anchor from _point and does not compute
  // it.
  _point = AnchorTools::computeAnchor(centerMode.get(), *object, _point);
  // Both axes must match. The object then rests, and angle keeps the value of the last movement.
  if (std::abs(_point->x - node->x) <= kEpsilon && std::abs(_point->y - node->y) <= kEpsilon) {
    object->velocity->set(0, 0);
  } else {
    calculateVelocity(FlxPoint(node), axes == util::FlxAxes::X, axes == util::FlxAxes::Y);
  }
  // The object's own spin is cleared so that it does not turn the object away from the angle set
  // here, which is in degrees.
  if (autoRotate) {
    object->angularVelocity = 0;
    object->angularAcceleration = 0;
    object->set_angle(angleOffset + angle);
  }
}

// Sets the velocity towards the node and stores its heading in angle. _point must already hold
// this object's anchor, since all paths share it.
void FlxPath::calculateVelocity(const FlxPoint& nodePoint, bool onlyX, bool onlyY) {
  FlxObject* object = get_object();
  if (!object || !nodePoint) return;
  if (!_point) _point = FlxPoint::get();
  const FlxBasePoint& node = *nodePoint;
  FlxBasePoint& velocity = *object->velocity;
  // Movement along x alone. From (10, 20) to (50, 20) at speed 100 the velocity is (100, 0) and
  // the angle 0. With onlyX the y velocity is left untouched, so other motion of the object on
  // that axis goes on.
  if (onlyX || _point->y == node.y) {
    velocity.set_x(node.x > _point->x ? speed : -speed);
    angle = velocity.x < 0 ? 180 : 0;
    if (!onlyX) velocity.set_y(0);
  } else if (onlyY || _point->x == node.x) {
    // The same for y, which grows downwards on the screen: down is 90 degrees and up is -90.
    velocity.set_y(node.y > _point->y ? speed : -speed);
    angle = velocity.y < 0 ? -90 : 90;
    if (!onlyY) velocity.set_x(0);
  } else {
    // The velocity first serves as storage for the difference, then is scaled to the speed. From
    // (0, 0) to (30, 40) at speed 100 it becomes (60, 80), with an angle of about 53.13 degrees.
    velocity.set(node.x - _point->x, node.y - _point->y);
    // Compares the squared length; a shorter difference is not scaled up and stays as the velocity
    // itself.
    if (velocity.x * velocity.x + velocity.y * velocity.y >= 1.9999999999999997e-14) {
      const double a = std::atan2(velocity.y, velocity.x);
      velocity.set(std::cos(a) * speed, std::sin(a) * speed);
    }
    angle = std::atan2(velocity.y, velocity.x) * 180 / M_PI;
  }
}

// Reverses computeAnchor for one axis by subtracting the offset from the node. With CENTER, a node
// at x 110 and a width of 20 put the object's x at 100. The caller must make sure that there is an
// object, as advance does.
void FlxPath::snap(bool horizontal, const FlxBasePoint& node) {
  FlxObject& object = *get_object();
  double value = horizontal ? node.x : node.y;
  switch (anchorTag(centerMode.get())) {
    case FlxPathAnchorMode::CENTER:
      value -= (horizontal ? object.get_width() : object.get_height()) * 0.5;
      break;
    case FlxPathAnchorMode::ORIGIN:
      if (auto* sprite = dynamic_cast<FlxSprite*>(&object)) value -= horizontal ? sprite->origin->x : sprite->origin->y;
      break;
    case FlxPathAnchorMode::CUSTOM: {
      auto [x, y] = customOffset(centerMode.get());
      value -= horizontal ? x : y;
      break;
    }
    default:
      break;
  }
  if (horizontal)
    object.set_x(value);
  else
    object.set_y(value);
}

// Snaps while nextIndex still names the node just reached, so that the distance left over does not
// carry into the next leg. An axis the path does not follow keeps its position.
void FlxPath::advance() {
  FlxBasePoint* node = nodeAt(nextIndex);
  if (nextIndex >= 0 && node && get_object()) {
    if (axes == util::FlxAxes::X || axes == util::FlxAxes::XY) snap(true, *node);
    if (axes == util::FlxAxes::Y || axes == util::FlxAxes::XY) snap(false, *node);
  }
  FlxTypedBasePath::advance();
}

// Null when there is no target or the target is not a FlxObject, so callers check the result.
FlxObject* FlxPath::get_object() const { return dynamic_cast<FlxObject*>(target.get()); }

FlxObject* FlxPath::set_object(FlxObject* object) {
  target = object;
  return object;
}

bool FlxPath::get_autoCenter() const { return anchorTag(centerMode.get()) == FlxPathAnchorMode::CENTER; }

// Passing false replaces whichever anchor was set, ORIGIN and CUSTOM included, by TOP_LEFT.
bool FlxPath::set_autoCenter(bool value) {
  centerMode = FlxPathAnchorMode::of(value ? FlxPathAnchorMode::CENTER : FlxPathAnchorMode::TOP_LEFT);
  return value;
}

bool FlxPath::set_immovable(bool value) {
  // The object is touched only while a node is ahead. Ignoring an unchanged value keeps a second
  // true from saving the forced flag as the object's own.
  if (nextIndex >= 0 && value != immovable) {
    FlxObject* object = get_object();
    if (value) {
      if (object) {
        _wasObjectImmovable = object->immovable;
        object->set_immovable(true);
      }
    } else {
      restoreObjectImmovable();
    }
  }
  return immovable = value;
}

// Only the sign is kept, and zero counts as forward: after setting 5, get__inc returns 1.
int32_t FlxPath::set__inc(int32_t value) {
  direction = value >= 0 ? FlxPathDirection::FORWARD : FlxPathDirection::BACKWARD;
  return value;
}

// MODE_BOUNCE carries no direction, so a path walking backwards reads the same as one walking
// forwards. An unknown loop type reads as 0, which equals MODE_FORWARD.
int32_t FlxPath::get__mode() const {
  const bool forward = direction == FlxPathDirection::FORWARD;
  switch (loopType) {
    case FlxPathLoop::STOP:
      return forward ? MODE_FORWARD : MODE_BACKWARD;
    case FlxPathLoop::WRAP:
      return forward ? MODE_WRAP_FORWARD : MODE_WRAP_BACKWARD;
    case FlxPathLoop::BOUNCE:
      return MODE_BOUNCE;
    default:
      return 0;
  }
}

int32_t FlxPath::set__mode(int32_t code) {
  switch (code) {
    case MODE_FORWARD:
    case MODE_BACKWARD:
      loopType = FlxPathLoop::STOP;
      // The comparison is itself the direction, because FORWARD is true and BACKWARD is false.
      direction = code == MODE_FORWARD;
      break;
    case MODE_WRAP_FORWARD:
    case MODE_WRAP_BACKWARD:
      loopType = FlxPathLoop::WRAP;
      direction = code == MODE_WRAP_FORWARD;
      break;
    // Keeps the current direction, so a bouncing path may begin backwards.
    case MODE_BOUNCE:
      loopType = FlxPathLoop::BOUNCE;
      break;
    default:
      break;
  }
  return code;
}

namespace {

// A copy from the pool of a caller's point; a weak one goes back once read.
FlxPoint copyOf(const FlxPoint& point) {
  // The point must not be null; both callers check that first.
  FlxPoint copy = FlxPoint::get(point->x, point->y);
  point->putWeak();
  return copy;
}

}  // namespace

FlxPath* FlxPath::add(double x, double y) {
  nodes.push_back(FlxPoint::get(x, y));
  return this;
}

// A negative index is ignored and one past the end appends: with three nodes, index 10 inserts at
// 3. nextIndex is not shifted.
FlxPath* FlxPath::addAt(double x, double y, int32_t index) {
  if (index < 0) return this;
  const size_t at = std::min(static_cast<size_t>(index), nodes.size());
  nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at), FlxPoint::get(x, y));
  return this;
}

// With useGivenPoint the caller's own point becomes the node, so changing it later moves the node.
FlxPath* FlxPath::addPoint(const FlxPoint& point, bool useGivenPoint) {
  if (!point) return this;
  nodes.push_back(useGivenPoint ? point : copyOf(point));
  return this;
}

FlxPath* FlxPath::addPointAt(const FlxPoint& point, int32_t index, bool useGivenPoint) {
  if (!point || index < 0) return this;
  const size_t at = std::min(static_cast<size_t>(index), nodes.size());
  nodes.insert(nodes.begin() + static_cast<std::ptrdiff_t>(at), useGivenPoint ? point : copyOf(point));
  return this;
}

// Compares identity, not coordinates. If the same point is listed twice, only the first entry
// goes; if it is not listed, the result is null.
FlxPoint FlxPath::remove(const FlxPoint& point) {
  for (auto it = nodes.begin(); it != nodes.end(); ++it) {
    if (it->ptr() != point.ptr()) continue;
    // Taken before the erase, which invalidates the iterator.
    FlxPoint removed = *it;
    nodes.erase(it);
    return removed;
  }
  return nullptr;
}

// Negative indices count from the end, and both sides are clamped. With four nodes, 9 and -1 both
// remove index 3, and -10 removes index 0. An empty list gives null.
FlxPoint FlxPath::removeAt(int32_t index) {
  if (nodes.empty()) return nullptr;
  const int32_t length = get_totalNodes();
  if (index >= length - 1) index = length - 1;
  if (index < 0) index = std::max(0, length + index);
  FlxPoint removed = nodes[static_cast<size_t>(index)];
  nodes.erase(nodes.begin() + index);
  return removed;
}

// Both ends return an empty handle when there are no nodes.
FlxPoint FlxPath::head() const { return nodes.empty() ? FlxPoint() : nodes.front(); }
FlxPoint FlxPath::tail() const { return nodes.empty() ? FlxPoint() : nodes.back(); }

namespace {
// Variables whose addresses the registration below can take.
const int32_t kModeForward = FlxPath::MODE_FORWARD;
const int32_t kModeBackward = FlxPath::MODE_BACKWARD;
const int32_t kModeWrapForward = FlxPath::MODE_WRAP_FORWARD;
const int32_t kModeWrapBackward = FlxPath::MODE_WRAP_BACKWARD;
const int32_t kModeBounce = FlxPath::MODE_BOUNCE;
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxPath;
  using runtime::Dynamic;
  runtime::ClassBuilder<T> builder("flixel.path.FlxPath", "flixel.path.FlxTypedBasePath");
  builder.info()->setConstructor([](runtime::Args args) -> runtime::Ref<runtime::Object> {
    return runtime::make<T>(nodesFromDynamic(args.empty() ? Dynamic() : args[0]));
  });
  // Scripts see axes as its integer code, hence the conversion in both accessors.
  builder.info()->ownField(runtime::Symbol("axes")).getter = [](runtime::Object* o) {
    return Dynamic(static_cast<T*>(o)->axes.toInt());
  };
  builder.info()->ownField(runtime::Symbol("axes")).setter = [](runtime::Object* o, const Dynamic& v) {
    static_cast<T*>(o)->axes = util::FlxAxes(v.asInt());
  };
  // Bound by hand so that a null list, which keeps the present nodes, stays distinct from an empty
  // one. Missing or null arguments fall back to speed 100 and mode 0.
  builder.rawMethod("start", 5, [](T* p, runtime::Args a) {
    auto at = [&](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
    std::optional<T::Nodes> nodes;
    if (!at(0).isNull()) nodes = nodesFromDynamic(at(0));
    return Dynamic(static_cast<runtime::Object*>(p->start(std::move(nodes), at(1).isNull() ? 100 : at(1).asFloat(),
                                                          at(2).isNull() ? 0 : at(2).asInt(), at(3).isTrue(),
                                                          at(4).isTrue())));
  });
  // immovable pairs its field with set_immovable, so that an assignment can reach the object's
  // flag too.
  builder.staticField("MODE_FORWARD", &kModeForward)
      .staticField("MODE_BACKWARD", &kModeBackward)
      .staticField("MODE_WRAP_FORWARD", &kModeWrapForward)
      .staticField("MODE_WRAP_BACKWARD", &kModeWrapBackward)
      .staticField("MODE_BOUNCE", &kModeBounce)
      .staticField("_point", &T::_point)
      .field("speed", &T::speed)
      .field("immovable", &T::immovable)
      .setter("immovable", &T::set_immovable)
      .field("angle", &T::angle)
      .field("centerMode", &T::centerMode)
      .field("autoRotate", &T::autoRotate)
      .field("angleOffset", &T::angleOffset)
      .field("onComplete", &T::onComplete)
      .property("object", &T::get_object, &T::set_object)
      .property("autoCenter", &T::get_autoCenter, &T::set_autoCenter)
      .getter("nodeIndex", &T::get_nodeIndex)
      .property("_inc", &T::get__inc, &T::set__inc)
      .property("_mode", &T::get__mode, &T::set__mode)
      .method("setProperties", &T::setProperties, {Dynamic(100), Dynamic(0), Dynamic(false)})
      .method("restart", &T::restart)
      .method("reset", &T::reset)
      .method("setNode", &T::setNode)
      .method("advancePath", &T::advancePath, {Dynamic(true)})
      .method("cancel", &T::cancel)
      .method("onEnd", &T::onEnd)
      .method("computeCenter", &T::computeCenter)
      .method("calculateVelocity", &T::calculateVelocity)
      .method("add", &T::add)
      .method("addAt", &T::addAt)
      .method("addPoint", &T::addPoint, {Dynamic(false)})
      .method("addPointAt", &T::addPointAt, {Dynamic(false)})
      .method("remove", &T::remove)
      .method("removeAt", &T::removeAt)
      .method("head", &T::head)
      .method("tail", &T::tail)
      .method("get_object", &T::get_object)
      .method("set_object", &T::set_object)
      .method("get_autoCenter", &T::get_autoCenter)
      .method("set_autoCenter", &T::set_autoCenter)
      .method("get_nodeIndex", &T::get_nodeIndex)
      .method("set_immovable", &T::set_immovable)
      .method("get__inc", &T::get__inc)
      .method("set__inc", &T::set__inc)
      .method("get__mode", &T::get__mode)
      .method("set__mode", &T::set__mode);

  runtime::ClassBuilder<AnchorTools>("flixel.path._FlxPath.AnchorTools")
      .rawStaticMethod("computeAnchorOffset", 3,
                       [](runtime::Args a) {
                         // The size check also guarantees that a[0] exists. The functions take the
                         // object by reference, so a missing one ends here with null.
                         auto* object = a.size() > 1 ? a[1].as<FlxObject>() : nullptr;
                         if (!object) return Dynamic();
                         return runtime::toDynamic(AnchorTools::computeAnchorOffset(
                             a[0].as<runtime::EnumValue>(), *object,
                             a.size() > 2 ? runtime::fromDynamic<FlxPoint>(a[2]) : FlxPoint()));
                       })
      .rawStaticMethod("computeAnchor", 3, [](runtime::Args a) {
        auto* object = a.size() > 1 ? a[1].as<FlxObject>() : nullptr;
        if (!object) return Dynamic();
        return runtime::toDynamic(AnchorTools::computeAnchor(
            a[0].as<runtime::EnumValue>(), *object, a.size() > 2 ? runtime::fromDynamic<FlxPoint>(a[2]) : FlxPoint()));
      });
}

}  // namespace flixel::path
