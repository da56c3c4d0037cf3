#pragma once
// An object with a place in the world: an axis-aligned box, an angle,
// simple physics (velocity, acceleration, drag, speed limits, angular
// motion), health and a camera scroll factor. Every write of x, y, width,
// height and angle goes through the virtual setter, so subclasses (sprite
// groups moving their children, for instance) see each change.

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <typeinfo>

#include "flixel/FlxBasic.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/math/FlxRect.h"
#include "flixel/math/FlxVelocity.h"
#include "flixel/path/FlxPath.h"
#include "flixel/util/FlxAxes.h"
#include "flixel/util/FlxDirectionFlags.h"

namespace flixel {

class FlxObject : public FlxBasic {
  RUNTIME_OBJECT(FlxObject)
 public:
  // The sprite class's type record, for the motion step below: its setters
  // of x, y and velocity only store.
  static const std::type_info* const spriteType;
  static bool defaultPixelPerfectPosition;
  static bool defaultMoves;
  static double SEPARATE_BIAS;

  void construct(double x = 0, double y = 0, double width = 0, double height = 0);
  void destroy() override;
  void update(double elapsed) override;
  std::string toString() const override;

  virtual void initVars();
  // Another object, or a group searched member by member (null slots
  // skipped, nested groups descended).
  virtual bool overlaps(FlxBasic* objectOrGroup, bool inScreenSpace = false, FlxCamera* camera = nullptr);
  // As if this object stood at (x, y); in screen space x and y are unused.
  virtual bool overlapsAt(double x, double y, FlxBasic* objectOrGroup, bool inScreenSpace = false,
                          FlxCamera* camera = nullptr);
  // Left and top edges inclusive, right and bottom exclusive.
  virtual bool overlapsPoint(const math::FlxPoint& point, bool inScreenSpace = false, FlxCamera* camera = nullptr);
  // Into the given point, or a new pooled one the caller owns.
  virtual math::FlxPoint getScreenPosition(math::FlxPoint result = nullptr, FlxCamera* camera = nullptr);
  virtual void reset(double x, double y);
  virtual bool isOnScreen(FlxCamera* camera = nullptr);
  virtual void setPosition(double x = 0, double y = 0);
  virtual void setSize(double width, double height);
  virtual runtime::Ref<math::FlxRect> getRotatedBounds(runtime::Ref<math::FlxRect> rect = nullptr);
  virtual double set_x(double value) { return x = value; }
  virtual double set_y(double value) { return y = value; }
  virtual double set_width(double value) { return width = value; }
  virtual double set_height(double value) { return height = value; }
  virtual double get_width() const { return width; }
  virtual double get_height() const { return height; }
  virtual bool set_solid(bool value);
  virtual double set_angle(double value) { return angle = value; }
  virtual bool set_moves(bool value) { return moves = value; }
  virtual bool set_immovable(bool value) { return immovable = value; }
  // Binds the new path to this object and unbinds the old one.
  ::flixel::path::FlxPath* set_path(::flixel::path::FlxPath* value);
  // Null follows the camera; the result reads null as false.
  virtual bool set_pixelPerfectRender(std::optional<bool> value);

  bool get_solid() const { return allowCollisions.toInt() != 0; }
  util::FlxDirectionFlags set_allowCollisions(util::FlxDirectionFlags value) { return allowCollisions = value; }
  bool overlapsCallback(FlxBasic* objectOrGroup, double x, double y, bool inScreenSpace, FlxCamera* camera);
  bool overlapsAtCallback(FlxBasic* objectOrGroup, double x, double y, bool inScreenSpace, FlxCamera* camera);

  // ---- Collision and separation ----
  // A contact is judged from the movement since `last`: objects that moved
  // alike (or not at all) never collide, and an overlap deeper than both
  // movements plus SEPARATE_BIAS is no contact, so fast objects pass thin
  // ones. `touching` only gains bits here; `update` clears it.
  using PairTest = std::function<bool(FlxObject*, FlxObject*)>;

  static bool separate(FlxObject* object1, FlxObject* object2);
  static bool separateX(FlxObject* object1, FlxObject* object2);
  static bool separateY(FlxObject* object1, FlxObject* object2);
  static bool separateXHelper(FlxObject* object1, FlxObject* object2);
  static bool separateYHelper(FlxObject* object1, FlxObject* object2);
  // Signed overlap (positive when object1 came from the left or above);
  // sets the touching flags of an accepted contact.
  static double computeOverlapX(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap = true);
  static double computeOverlapY(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap = true);
  // Whether object1, under the rule, rides along with carrier object2.
  static bool allowCollisionDrag(int32_t rule, FlxObject* object1, FlxObject* object2);
  // The test for two plain objects, or for each tile a tilemap finds.
  static bool processCheckTilemap(FlxObject* object1, FlxObject* object2, const PairTest& function,
                                  const math::FlxPoint& position = nullptr, bool isCollision = true);
  static bool updateTouchingFlags(FlxObject* object1, FlxObject* object2);
  static bool updateTouchingFlagsX(FlxObject* object1, FlxObject* object2);
  static bool updateTouchingFlagsY(FlxObject* object1, FlxObject* object2);
  static bool updateTouchingFlagsXHelper(FlxObject* object1, FlxObject* object2);
  static bool updateTouchingFlagsYHelper(FlxObject* object1, FlxObject* object2);
  // An older velocity exchange kept for callers that want it; ignores
  // immovability and the flags.
  static void legacySeparateX(FlxObject* object1, FlxObject* object2, double overlap);
  static void legacySeparateY(FlxObject* object1, FlxObject* object2, double overlap);

  void updateMotion(double elapsed);
  void hurt(double damage);
  FlxObject* screenCenter(util::FlxAxes axes = util::FlxAxes::XY);

  math::FlxPoint getPosition(math::FlxPoint result = nullptr) const;
  math::FlxPoint getMidpoint(math::FlxPoint result = nullptr) const;
  runtime::Ref<math::FlxRect> getHitbox(runtime::Ref<math::FlxRect> rect = nullptr) const;
  // The object's own scratch rectangle, overwritten by the next call.
  math::FlxRect* getBoundingBox(FlxCamera* camera = nullptr);
  bool isPixelPerfectRender(FlxCamera* camera = nullptr) const;
  bool inWorldBounds() const;
  bool isTouching(util::FlxDirectionFlags direction) const { return (touching & direction).toInt() > 0; }
  bool justTouched(util::FlxDirectionFlags direction) const {
    return (touching & direction).toInt() > 0 && (wasTouching & direction).toInt() <= 0;
  }

  double width = 0;
  double height = 0;
  std::optional<bool> pixelPerfectRender;
  bool pixelPerfectPosition = true;
  bool immovable = false;
  math::FlxPoint scrollFactor;
  double mass = 1;
  double elasticity = 0;
  double health = 1;
  util::FlxDirectionFlags allowCollisions = util::FlxDirectionFlags::ANY;
  // 2 carries the object when its carrier is immovable; 0 never.
  int32_t collisionXDrag = 2;
  int32_t collisionYDrag = 0;
  math::FlxPoint _point;
  runtime::Ref<math::FlxRect> _rect;
  // What every update reads and writes comes last, from the start of a cache
  // line, beside the fields of a sprite's that follow it, so that an update
  // touches few cache lines.
  alignas(64) double x = 0;
  double y = 0;
  double angle = 0;
  math::FlxPoint velocity;
  math::FlxPoint acceleration;
  math::FlxPoint drag;
  math::FlxPoint maxVelocity;
  math::FlxPoint last;
  double angularVelocity = 0;
  double angularAcceleration = 0;
  double angularDrag = 0;
  double maxAngular = 10000;
  // Updated before the motion while active.
  runtime::Ref<::flixel::path::FlxPath> path;
  util::FlxDirectionFlags touching = util::FlxDirectionFlags::NONE;
  util::FlxDirectionFlags wasTouching = util::FlxDirectionFlags::NONE;
  bool moves = true;

 private:
  bool overlapsObject(FlxObject* other, double atX, double atY, bool inScreenSpace, FlxCamera* camera);
  static bool velocitiesKept(double ax, double ay, double dragX, double dragY);
  static double nextVelocity(double v, double a, double drag, double max, double elapsed, bool kept);
  void moveUnseen(math::FlxBasePoint& v, double elapsed);
  // The velocity step through every setter, for any class.
  void moveThroughSetters(double elapsed);
};

// Inline, with the motion step below, so that a sprite's update, which
// starts with this one, takes both without a call.
inline void FlxObject::update(double elapsed) {
  // The common cases laid out in line, here and in the motion step: a plain
  // point, a moving object, the engine's own setters.
  if (math::FlxBasePoint::isPlain(last.ptr())) [[likely]] {
    last->x = x;
    last->y = y;
  } else {
    last->set(x, y);
  }
  if (path && path->active) [[unlikely]] path->update(elapsed);
  if (moves) [[likely]] updateMotion(elapsed);
  wasTouching = touching;
  touching = util::FlxDirectionFlags::NONE;
}

// True where `computeVelocity` returns velocities as they are: no
// acceleration and no drag on either axis (zeros of either sign, tested on
// their bits at once) and each velocity within its limit. Most moving
// objects only ever take this case.
inline bool FlxObject::velocitiesKept(double ax, double ay, double dragX, double dragY) {
  return ((std::bit_cast<uint64_t>(ax) | std::bit_cast<uint64_t>(ay) | std::bit_cast<uint64_t>(dragX) |
           std::bit_cast<uint64_t>(dragY))
          << 1) == 0;
}

// One axis's new velocity, as `computeVelocity` gives it.
inline double FlxObject::nextVelocity(double v, double a, double drag, double max, double elapsed, bool kept) {
  return kept ? v : math::FlxVelocity::computeVelocity(v, a, drag, max, elapsed);
}

// The step of `moveThroughSetters` with each field written once, for an
// object whose x and y setters and velocity setters only store: nobody can
// see the half-way values, and the arithmetic is the same, so the results
// are too.
inline void FlxObject::moveUnseen(math::FlxBasePoint& v, double elapsed) {
  const double vx = v.x;
  const double vy = v.y;
  const math::FlxBasePoint& a = *acceleration;
  const math::FlxBasePoint& d = *drag;
  const math::FlxBasePoint& max = *maxVelocity;
  const bool kept = velocitiesKept(a.x, a.y, d.x, d.y) && std::fabs(vx) <= max.x && std::fabs(vy) <= max.y;
  const double dx = 0.5 * (nextVelocity(vx, a.x, d.x, max.x, elapsed, kept) - vx);
  const double dy = 0.5 * (nextVelocity(vy, a.y, d.y, max.y, elapsed, kept) - vy);
  x += (vx + dx) * elapsed;
  y += (vy + dy) * elapsed;
  v.x = vx + dx + dx;
  v.y = vy + dy + dy;
}

inline void FlxObject::updateMotion(double elapsed) {
  // The engine's own classes only store x, y and angle; a sprite also
  // refreshes its animation when the angle changes. Any other class may
  // override them and sees every write.
  const std::type_info* type = runtime::typeRecordOf(*this);
  const bool plainObject = type == &typeid(FlxObject);
  const bool ownSetters = plainObject || type == spriteType;
  const bool turnKept =
      velocitiesKept(angularAcceleration, angularDrag, 0, 0) && std::fabs(angularVelocity) <= maxAngular;
  const double delta =
      0.5 * (nextVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed, turnKept) -
             angularVelocity);
  angularVelocity += delta;
  const double turned = angle + angularVelocity * elapsed;
  if (plainObject || (ownSetters && turned == angle)) [[likely]] {
    angle = turned;
  } else {
    set_angle(turned);
  }
  angularVelocity += delta;
  // Checked after the angle: a sprite's animation may have replaced the point.
  if (ownSetters && math::FlxBasePoint::isPlain(velocity.ptr())) [[likely]] {
    return moveUnseen(*velocity, elapsed);
  }
  moveThroughSetters(elapsed);
}

}  // namespace flixel
