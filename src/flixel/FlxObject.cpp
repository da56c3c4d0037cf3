/*
 * Implements the engine's box-shaped object: position and motion, its place on screen, overlap
 * tests and the separation of colliding pairs. Collision works on movement, the difference between
 * the position and `last`. computeOverlapX and computeOverlapY turn it into a signed overlap and
 * set the touching flags; the separate helpers use that overlap to push a pair apart and trade
 * velocity, while the updateTouchingFlags functions stop at the flags. For collisions,
 * processCheckTilemap replaces a tilemap by its tiles before a pair is judged. _point and _rect
 * are scratch values that the screen-space methods share and overwrite.
 */
#include "flixel/FlxObject.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "flixel/CollisionDragRule.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/math/FlxVelocity.h"
#include "flixel/path/FlxPath.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"
#include "runtime/ExactCast.h"
#include "runtime/Reflect.h"

namespace flixel {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;
using util::FlxDirectionFlags;

// Defined here because typeid needs the complete FlxSprite, which this file includes.
const std::type_info* const FlxObject::spriteType = &typeid(FlxSprite);
// Copied into an object by initVars, so a change affects objects set up afterwards and not
// existing ones. defaultMoves works the same way through construct.
bool FlxObject::defaultPixelPerfectPosition = false;
bool FlxObject::defaultMoves = true;
// Slack added to both movements when an overlap is judged: objects that moved 3 and 1 may overlap
// by up to 3 + 1 + 4 = 8 and still be separated.
double FlxObject::SEPARATE_BIAS = 4.0;

namespace {

// The flixelType that marks a tilemap, which has to be tested by its tiles and not by its outer
// box. initVars gives a plain object 1.
constexpr int32_t kTilemapType = 3;

// The scroll a camera applies; no camera at all scrolls nothing.
double scrollX(const FlxCamera* camera) { return camera ? camera->scroll->x : 0; }
double scrollY(const FlxCamera* camera) { return camera ? camera->scroll->y : 0; }

// The comparisons are strict, so boxes that only share an edge do not overlap: one spanning 0 to
// 10 and one starting at 10 give false.
bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
  return bx + bw > ax && bx < ax + aw && by + bh > ay && by < ay + ah;
}

}  // namespace

// initVars comes last because it copies x and y into `last`; run earlier, it would make the
// starting position look like a movement in the first collision test. The vectors such as velocity
// do not exist until it has run.
void FlxObject::construct(double x, double y, double width, double height) {
  moves = defaultMoves;
  _point = FlxPoint::get();
  _rect = FlxRect::get();
  set_x(x);
  set_y(y);
  set_width(width);
  set_height(height);
  initVars();
}

// The points come from the pool and go back to it in destroy. A scrollFactor of 1 moves the object
// fully with the camera's scroll.
void FlxObject::initVars() {
  flixelType = 1;
  last = FlxPoint::get(x, y);
  scrollFactor = FlxPoint::get(1, 1);
  pixelPerfectPosition = defaultPixelPerfectPosition;
  velocity = FlxPoint::get();
  acceleration = FlxPoint::get();
  drag = FlxPoint::get();
  maxVelocity = FlxPoint::get(10000, 10000);
}

// The points and the rectangle go back to the pool, and each field takes put's result so that it
// no longer holds a pooled value. Methods that read velocity or scrollFactor must not be called
// after this.
void FlxObject::destroy() {
  FlxBasic::destroy();
  for (FlxPoint* point : {&velocity, &acceleration, &drag, &maxVelocity, &scrollFactor, &last, &_point})
    *point = util::FlxDestroyUtil::put(point->ref());
  _rect = util::FlxDestroyUtil::put(_rect);
}

::flixel::path::FlxPath* FlxObject::set_path(::flixel::path::FlxPath* value) {
  // Setting the same path again must change nothing; going on would detach it and attach it anew.
  if (value == path.get()) return value;
  // The old path is released before the new one is linked, so two paths do not both drive this
  // object.
  if (path) path->set_object(nullptr);
  if (value) value->set_object(this);
  path = value;
  return value;
}

// Adds half of the velocity change before the move and half after it, so the distance uses the
// average velocity of the step. With velocity 100, acceleration 200, no drag and 0.1 s, the new
// velocity would be 120: delta is 10, the object moves 110 * 0.1 = 11, and the velocity ends at
// 120. Changes go through the setters and not straight to the fields.
void FlxObject::moveThroughSetters(double elapsed) {
  using math::FlxVelocity;
  double delta = 0.5 * (FlxVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x, elapsed) -
                        velocity->x);
  velocity->set_x(velocity->x + delta);
  // Has to stand between the two half changes; taken after both, it would move the object by the
  // final velocity.
  double step = velocity->x * elapsed;
  velocity->set_x(velocity->x + delta);
  set_x(x + step);

  // The same calculation for the vertical axis, reusing delta and step.
  delta = 0.5 * (FlxVelocity::computeVelocity(velocity->y, acceleration->y, drag->y, maxVelocity->y, elapsed) -
                 velocity->y);
  velocity->set_y(velocity->y + delta);
  step = velocity->y * elapsed;
  velocity->set_y(velocity->y + delta);
  set_y(y + step);
}

std::string FlxObject::toString() const {
  using util::LabelValuePair;
  return util::FlxStringUtil::getDebugString({
      LabelValuePair::weak("x", x),
      LabelValuePair::weak("y", y),
      LabelValuePair::weak("w", get_width()),
      LabelValuePair::weak("h", get_height()),
      LabelValuePair::weak("visible", visible),
      LabelValuePair::weak("velocity", runtime::toDynamic(velocity)),
  });
}

// Overwrites all sides at once: an object that collided only from above becomes solid on every
// side with true, and setting false then true does not bring its former sides back.
bool FlxObject::set_solid(bool value) {
  allowCollisions = value ? FlxDirectionFlags::ANY : FlxDirectionFlags::NONE;
  return value;
}

// An empty value means that the camera decides, as isPixelPerfectRender shows. The false returned
// for it is only the setter's result, not the effective setting.
bool FlxObject::set_pixelPerfectRender(std::optional<bool> value) {
  pixelPerfectRender = value;
  return value.value_or(false);
}

void FlxObject::setPosition(double x, double y) {
  set_x(x);
  set_y(y);
}

void FlxObject::setSize(double width, double height) {
  set_width(width);
  set_height(height);
}

// `last` is moved along with the position so that the jump does not count as movement. Otherwise a
// reset from 0 to 500 would sweep a box 500 wide through the next collision test. Acceleration,
// drag and health keep their values.
void FlxObject::reset(double x, double y) {
  touching = FlxDirectionFlags::NONE;
  wasTouching = FlxDirectionFlags::NONE;
  setPosition(x, y);
  last->set(x, y);
  velocity->set(0, 0);
  revive();
}

// Reaching exactly 0 kills: health 1 with damage 1 calls kill. Negative damage heals, without an
// upper limit.
void FlxObject::hurt(double damage) {
  health -= damage;
  if (health <= 0) kill();
}

// Centers within the game's size and takes no account of camera scroll: a width of 100 in a game
// 640 wide gives x = 270. Returns the object so that calls can be chained.
FlxObject* FlxObject::screenCenter(util::FlxAxes axes) {
  if (axes.get_x()) set_x((FlxG::width - get_width()) * 0.5);
  if (axes.get_y()) set_y((FlxG::height - get_height()) * 0.5);
  return this;
}

// A point passed in is filled and returned; without one, a point is taken from the pool and
// becomes the caller's to put back. getMidpoint, getHitbox, getRotatedBounds and getScreenPosition
// treat their result in the same way.
FlxPoint FlxObject::getPosition(FlxPoint result) const {
  if (!result) result = FlxPoint::get();
  result->set(x, y);
  return result;
}

FlxPoint FlxObject::getMidpoint(FlxPoint result) const {
  if (!result) result = FlxPoint::get();
  result->set(x + get_width() * 0.5, y + get_height() * 0.5);
  return result;
}

Ref<FlxRect> FlxObject::getHitbox(Ref<FlxRect> rect) const {
  if (!rect) rect = FlxRect::get();
  rect->set(x, y, get_width(), get_height());
  return rect;
}

// The rectangle first holds the unrotated box and then serves as both source and target of the
// rotation, so no second one is needed.
Ref<FlxRect> FlxObject::getRotatedBounds(Ref<FlxRect> rect) {
  if (!rect) rect = FlxRect::get();
  rect->set(x, y, get_width(), get_height());
  rect->getRotatedBounds(angle, FlxPoint(), rect.get());
  return rect;
}

// Floors the world position before the scroll is taken off, so a fractional scroll still shows in
// the result: x 10.7 with scroll 5.5 and factor 1 gives 10 - 5.5 = 4.5. A scrollFactor of 0 fixes
// the object to the screen. Without any camera the scroll counts as 0.
FlxPoint FlxObject::getScreenPosition(FlxPoint result, FlxCamera* camera) {
  if (!result) result = FlxPoint::get();
  if (!camera) camera = getDefaultCamera();
  result->set(x, y);
  if (pixelPerfectPosition) result->set(std::floor(result->x), std::floor(result->y));
  result->set(result->x - scrollX(camera) * scrollFactor->x, result->y - scrollY(camera) * scrollFactor->y);
  return result;
}

// Returns this object's own _rect, which the next call overwrites: copy it to keep it, and do not
// put it back in the pool. Flooring comes after the camera's transform, so it is the final box
// that lands on whole numbers.
FlxRect* FlxObject::getBoundingBox(FlxCamera* camera) {
  if (!camera) camera = getDefaultCamera();
  getScreenPosition(_point, camera);
  _rect->set(_point->x, _point->y, get_width(), get_height());
  if (camera) camera->transformRect(_rect.get());
  if (isPixelPerfectRender(camera)) _rect->floor();
  return _rect.get();
}

// The object's own setting wins when it has one; otherwise the camera's is used, and without a
// camera the answer is false.
bool FlxObject::isPixelPerfectRender(FlxCamera* camera) const {
  if (pixelPerfectRender) return *pixelPerfectRender;
  if (!camera) camera = getDefaultCamera();
  return camera && camera->pixelPerfectRender;
}

// The view is narrowed by the margins on both sides: a camera 640 wide with viewMarginX 20 shows
// 20 to 620, so an object at -30 that is 40 wide ends at 10 and is off screen. Overwrites _point.
bool FlxObject::isOnScreen(FlxCamera* camera) {
  if (!camera) camera = getDefaultCamera();
  if (!camera) return false;
  getScreenPosition(_point, camera);
  return camera->viewMarginX < _point->x + get_width() && _point->x < camera->width - camera->viewMarginX &&
         camera->viewMarginY < _point->y + get_height() && _point->y < camera->height - camera->viewMarginY;
}

// An object that only touches the bounds from outside is not inside them, while one that is partly
// inside is. Without bounds the answer is false.
bool FlxObject::inWorldBounds() const {
  const FlxRect* bounds = FlxG::worldBounds.get();
  if (!bounds) return false;
  return bounds->x < x + get_width() && x < bounds->x + bounds->width && bounds->y < y + get_height() &&
         y < bounds->y + bounds->height;
}

bool FlxObject::overlapsObject(FlxObject* other, double atX, double atY, bool inScreenSpace, FlxCamera* camera) {
  if (!inScreenSpace)
    return boxesOverlap(atX, atY, get_width(), get_height(), other->x, other->y, other->get_width(),
                        other->get_height());
  if (!camera) camera = getDefaultCamera();
  // The other object's position needs a point of its own from the pool, because _point holds this
  // object's; it is put back before returning.
  FlxPoint p = other->getScreenPosition(FlxPoint::get(), camera);
  getScreenPosition(_point, camera);
  const bool hit = boxesOverlap(_point->x, _point->y, get_width(), get_height(), p->x, p->y, other->get_width(),
                                other->get_height());
  p->put();
  return hit;
}

// Groups are opened recursively, nested ones too, and one overlapping member is enough. Something
// that is neither a group nor an FlxObject does not overlap.
bool FlxObject::overlaps(FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup))
    return group->any([&](FlxBasic* m) { return overlaps(m, inScreenSpace, camera); });
  auto* other = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!other) return false;
  // The roles are swapped so that the tilemap's own overlaps can look at its tiles.
  if (other->flixelType == kTilemapType) return other->overlaps(this, inScreenSpace, camera);
  return overlapsObject(other, x, y, inScreenSpace, camera);
}

bool FlxObject::overlapsAt(double atX, double atY, FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup))
    return group->any([&](FlxBasic* m) { return overlapsAt(atX, atY, m, inScreenSpace, camera); });
  auto* other = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!other) return false;
  // The tilemap is asked about this object at its real position, so the tilemap is shifted the
  // opposite way instead. To test an object at 100 as if it were at 110, a tilemap at 0 is tested
  // at -10.
  if (other->flixelType == kTilemapType)
    return other->overlapsAt(other->x - (atX - x), other->y - (atY - y), this, inScreenSpace, camera);
  return overlapsObject(other, atX, atY, inScreenSpace, camera);
}

// Left and top edges count as inside, right and bottom edges do not: a box from 0 to 10 contains 0
// but not 10, so of two adjoining boxes just one claims a point on their border.
bool FlxObject::overlapsPoint(const FlxPoint& point, bool inScreenSpace, FlxCamera* camera) {
  FlxPoint keep = point;
  // The coordinates are copied out first because putWeak may hand the point back to the pool,
  // where its values can change.
  const double pointX = point->x;
  const double pointY = point->y;
  if (!inScreenSpace) {
    point->putWeak();
    return pointX >= x && pointX < x + get_width() && pointY >= y && pointY < y + get_height();
  }
  if (!camera) camera = getDefaultCamera();
  // The point loses the full scroll, while getScreenPosition weighs the scroll by the object's
  // scrollFactor. An object with another factor is therefore tested where it appears on screen.
  const double px = pointX - scrollX(camera);
  const double py = pointY - scrollY(camera);
  getScreenPosition(_point, camera);
  point->putWeak();
  return px >= _point->x && px < _point->x + get_width() && py >= _point->y && py < _point->y + get_height();
}

// The two unnamed numbers are ignored. This and overlapsAtCallback only rearrange arguments,
// taking the object first.
bool FlxObject::overlapsCallback(FlxBasic* objectOrGroup, double, double, bool inScreenSpace, FlxCamera* camera) {
  return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsAtCallback(FlxBasic* objectOrGroup, double x, double y, bool inScreenSpace,
                                   FlxCamera* camera) {
  return overlapsAt(x, y, objectOrGroup, inScreenSpace, camera);
}

// ---- Collision and separation ----

namespace {

// An object that never updated (or lost its `last` point) has not moved.
double lastX(const FlxObject* o) { return o->last ? o->last->x : o->x; }
double lastY(const FlxObject* o) { return o->last ? o->last->y : o->y; }

void addTouching(FlxObject* o, FlxDirectionFlags side) { o->touching = o->touching | side; }

// Overlap along one axis of two objects whose positions on that axis are
// p1, p2, sizes s1, s2 and movements d1, d2; `before` is the side object1
// meets when it comes from lower coordinates (RIGHT or DOWN), `after` the
// opposite one. The swept boxes were tested already.
double axisOverlap(FlxObject* o1, FlxObject* o2, double p1, double p2, double s1, double s2, double d1, double d2,
                   bool checkMaxOverlap, FlxDirectionFlags before, FlxDirectionFlags after) {
  // The largest overlap that this step's movement can explain, plus the bias. With
  // checkMaxOverlap, anything deeper is not treated as a contact, so objects already far inside
  // each other are not thrown apart.
  const double maxOverlap = std::abs(d1) + std::abs(d2) + FlxObject::SEPARATE_BIAS;
  if (d1 > d2) {
    // object1 gains on object2 from lower coordinates, so the overlap is positive: object1 at 0
    // with size 10 and object2 at 8 give 2. Subtracting it from object1 moves it back.
    const double overlap = p1 + s1 - p2;
    // Both facing sides must allow the contact, or neither object gets a touching flag.
    if ((checkMaxOverlap && overlap > maxOverlap) || !o1->allowCollisions.hasAny(before) ||
        !o2->allowCollisions.hasAny(after))
      return 0;
    addTouching(o1, before);
    addTouching(o2, after);
    return overlap;
  }
  // Here object1 comes from higher coordinates and the overlap is negative: object1 at 8 against
  // object2 at 0 with size 10 gives -2. Callers can subtract it from object1 in both cases, here
  // moving it up to 10. The depth test has to negate it first.
  const double overlap = p1 - s2 - p2;
  if ((checkMaxOverlap && -overlap > maxOverlap) || !o1->allowCollisions.hasAny(after) ||
      !o2->allowCollisions.hasAny(before))
    return 0;
  addTouching(o1, after);
  addTouching(o2, before);
  return overlap;
}

// The velocity pair after a movable-movable contact; unchanged when the
// masses cannot weigh the exchange (their sum is not positive).
void exchangeVelocities(FlxObject* o1, FlxObject* o2, double v1, double v2, double& out1, double& out2) {
  const double m1 = o1->mass;
  const double m2 = o2->mass;
  out1 = v1;
  out2 = v2;
  // Written as a negation so that a sum that is not a number also leaves the velocities unchanged.
  if (!(m1 + m2 > 0)) return;
  // With equal masses of 1 and velocities 100 and 0, elasticity 0 gives both objects 50, their
  // shared velocity. Elasticity 1 on both gives 0 and 100, a full exchange. Each object's result
  // uses its own elasticity.
  const double momentum = m1 * v1 + m2 * v2;
  out1 = (momentum + m2 * o1->elasticity * (v2 - v1)) / (m1 + m2);
  out2 = (momentum + m1 * o2->elasticity * (v1 - v2)) / (m1 + m2);
}

// Asks a tilemap for the tiles that `other` overlaps, through the tile
// search a concrete tilemap provides; `perTile` judges each tile.
bool tilemapOverlaps(FlxObject* tilemap, FlxObject* other, const std::function<bool(FlxObject*)>& perTile,
                     const FlxPoint& position) {
  // Captures perTile by reference, so the callback is valid only during the call below and must
  // not be kept by the tilemap.
  runtime::Ref<runtime::Function> callback = runtime::makeFunction([&perTile](runtime::Args a) {
    FlxObject* tile = a.empty() ? nullptr : a[0].as<FlxObject>();
    return runtime::Dynamic(tile != nullptr && perTile(tile));
  });
  // The third argument asks for the callback's parameters unflipped, which puts the tile first,
  // where the callback reads it.
  const runtime::Dynamic args[] = {runtime::Dynamic(other), runtime::Dynamic(callback), runtime::Dynamic(false),
                                   runtime::toDynamic(position)};
  // Called by name through reflection, so this code needs no concrete tilemap type. A result other
  // than true counts as no overlap.
  return runtime::Reflect::call(runtime::Dynamic(tilemap), runtime::Symbol("overlapsWithCallback"), args).isTrue();
}

}  // namespace

// Returns 0 for no contact, and sets the touching flags as a side effect when there is one. The
// box covers the whole horizontal path of the step: moving from 0 to 10 with width 16 sweeps 0 to
// 26, so a fast object does not skip a thin one. The vertical position is the one before the step,
// so falling onto a floor does not count as running into its side.
double FlxObject::computeOverlapX(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap) {
  const double d1 = object1->x - lastX(object1);
  const double d2 = object2->x - lastX(object2);
  // Equal movement means no approach along this axis: two still objects get no contact even if
  // they overlap.
  if (d1 == d2) return 0;
  const double w1 = object1->get_width();
  const double w2 = object2->get_width();
  const double h1 = object1->get_height();
  const double h2 = object2->get_height();
  if (!boxesOverlap(object1->x - std::max(d1, 0.0), lastY(object1), w1 + std::abs(d1), h1,
                    object2->x - std::max(d2, 0.0), lastY(object2), w2 + std::abs(d2), h2))
    return 0;
  return axisOverlap(object1, object2, object1->x, object2->x, w1, w2, d1, d2, checkMaxOverlap,
                     FlxDirectionFlags::RIGHT, FlxDirectionFlags::LEFT);
}

// The vertical counterpart of computeOverlapX, with the same sign rule: positive when object1
// moves down relative to object2, which marks DOWN on object1 and UP on object2.
double FlxObject::computeOverlapY(FlxObject* object1, FlxObject* object2, bool checkMaxOverlap) {
  const double d1 = object1->y - lastY(object1);
  const double d2 = object2->y - lastY(object2);
  if (d1 == d2) return 0;
  const double w1 = object1->get_width();
  const double w2 = object2->get_width();
  const double h1 = object1->get_height();
  const double h2 = object2->get_height();
  if (!boxesOverlap(lastX(object1), object1->y - std::max(d1, 0.0), w1, h1 + std::abs(d1), lastX(object2),
                    object2->y - std::max(d2, 0.0), w2, h2 + std::abs(d2)))
    return 0;
  return axisOverlap(object1, object2, object1->y, object2->y, h1, h2, d1, d2, checkMaxOverlap,
                     FlxDirectionFlags::DOWN, FlxDirectionFlags::UP);
}

// Tells whether object1 may be carried by object2, so the order of the arguments matters. A
// carrier must be active and moving by itself. Under DRAG_IF_HEAVIER equal masses do not drag, but
// an immovable carrier does whatever its mass.
bool FlxObject::allowCollisionDrag(int32_t rule, FlxObject* object1, FlxObject* object2) {
  if (!object2->active || !object2->moves) return false;
  switch (rule) {
    case CollisionDragRule::ALWAYS_DRAG:
      return true;
    case CollisionDragRule::DRAG_IF_IMMOVABLE:
      return object2->immovable;
    case CollisionDragRule::DRAG_IF_HEAVIER:
      return object2->immovable || object2->mass > object1->mass;
    default:
      return false;
  }
}

// Positions are corrected first and velocities after. The result says whether there was contact,
// not whether anything moved: called directly with two immovable objects it can return true and
// leave their positions to the drag rules alone.
bool FlxObject::separateXHelper(FlxObject* object1, FlxObject* object2) {
  const double overlap = computeOverlapX(object1, object2, true);
  if (overlap == 0) return false;
  const double d1 = object1->x - lastX(object1);
  const double d2 = object2->x - lastX(object2);
  // Both velocities are read before either is written, since each new value depends on both old
  // ones.
  const double vx1 = object1->velocity->x;
  const double vx2 = object2->velocity->x;
  // Two movable objects share the correction: an overlap of 4 moves object1 by -2 and object2 by
  // 2.
  if (!object1->immovable && !object2->immovable) {
    object1->set_x(object1->x - overlap * 0.5);
    object2->set_x(object2->x + overlap * 0.5);
    double v1 = 0, v2 = 0;
    exchangeVelocities(object1, object2, vx1, vx2, v1, v2);
    object1->velocity->set_x(v1);
    object2->velocity->set_x(v2);
  } else if (!object1->immovable) {
    // The movable object takes the whole correction. At velocity 100 against a still wall,
    // elasticity 0.5 bounces it back at -50; with elasticity 0 it takes on the other object's
    // velocity.
    object1->set_x(object1->x - overlap);
    object1->velocity->set_x(vx2 - vx1 * object1->elasticity);
  } else if (!object2->immovable) {
    object2->set_x(object2->x + overlap);
    object2->velocity->set_x(vx1 - vx2 * object2->elasticity);
  }
  // A sideways contact can also carry an object vertically: if object2 moved up by 3 in this step,
  // object1 is moved up by 3 too. Only the object with the greater movement along X can be
  // carried.
  if (allowCollisionDrag(object1->collisionYDrag, object1, object2) && d1 > d2)
    object1->set_y(object1->y + object2->y - lastY(object2));
  else if (allowCollisionDrag(object2->collisionYDrag, object2, object1) && d2 > d1)
    object2->set_y(object2->y + object1->y - lastY(object1));
  return true;
}

// Works as separateXHelper does, on the vertical axis. Of the two objects, the one with the
// greater downward movement may be carried sideways: one that falls by 5 onto a level platform
// rides on it, while one that hits the platform from below does not.
bool FlxObject::separateYHelper(FlxObject* object1, FlxObject* object2) {
  const double overlap = computeOverlapY(object1, object2, true);
  if (overlap == 0) return false;
  const double d1 = object1->y - lastY(object1);
  const double d2 = object2->y - lastY(object2);
  const double vy1 = object1->velocity->y;
  const double vy2 = object2->velocity->y;
  if (!object1->immovable && !object2->immovable) {
    object1->set_y(object1->y - overlap * 0.5);
    object2->set_y(object2->y + overlap * 0.5);
    double v1 = 0, v2 = 0;
    exchangeVelocities(object1, object2, vy1, vy2, v1, v2);
    object1->velocity->set_y(v1);
    object2->velocity->set_y(v2);
  } else if (!object1->immovable) {
    object1->set_y(object1->y - overlap);
    object1->velocity->set_y(vy2 - vy1 * object1->elasticity);
  } else if (!object2->immovable) {
    object2->set_y(object2->y + overlap);
    object2->velocity->set_y(vy1 - vy2 * object2->elasticity);
  }
  // An object standing on a moving carrier rides along with it.
  if (allowCollisionDrag(object1->collisionXDrag, object1, object2) && d1 > d2)
    object1->set_x(object1->x + object2->x - lastX(object2));
  else if (allowCollisionDrag(object2->collisionXDrag, object2, object1) && d2 > d1)
    object2->set_x(object2->x + object1->x - lastX(object1));
  return true;
}

// Brings a pair down to plain objects before `function` judges it. A tile takes the place of its
// tilemap in the same argument position, so the order of the pair is kept, and the recursion
// repeats the checks for each tile. Two immovable objects are refused only for collisions; touch
// tests still accept them. A missing object gives false.
bool FlxObject::processCheckTilemap(FlxObject* object1, FlxObject* object2, const PairTest& function,
                                    const FlxPoint& position, bool isCollision) {
  if (!object1 || !object2) return false;
  if (isCollision && object1->immovable && object2->immovable) return false;
  if (object1->flixelType == kTilemapType)
    return tilemapOverlaps(
        object1, object2,
        [&](FlxObject* tile) { return processCheckTilemap(tile, object2, function, position, isCollision); },
        position);
  if (object2->flixelType == kTilemapType)
    return tilemapOverlaps(
        object2, object1,
        [&](FlxObject* tile) { return processCheckTilemap(object1, tile, function, position, isCollision); },
        position);
  return function(object1, object2);
}

bool FlxObject::separateX(FlxObject* object1, FlxObject* object2) {
  return processCheckTilemap(object1, object2, &FlxObject::separateXHelper);
}

bool FlxObject::separateY(FlxObject* object1, FlxObject* object2) {
  return processCheckTilemap(object1, object2, &FlxObject::separateYHelper);
}

// Both axes run even when the first finds a contact; joining the two calls with || directly would
// skip the vertical one. X goes first, so Y works on positions that X may have corrected.
bool FlxObject::separate(FlxObject* object1, FlxObject* object2) {
  const bool separatedX = separateX(object1, object2);
  const bool separatedY = separateY(object1, object2);
  return separatedX || separatedY;
}

// The flags are set inside computeOverlapX; nothing is moved. Passing false turns off the depth
// limit, so a deep overlap counts as touching although separateX would ignore it.
bool FlxObject::updateTouchingFlagsXHelper(FlxObject* object1, FlxObject* object2) {
  return computeOverlapX(object1, object2, false) != 0;
}

bool FlxObject::updateTouchingFlagsYHelper(FlxObject* object1, FlxObject* object2) {
  return computeOverlapY(object1, object2, false) != 0;
}

// Passing false for isCollision lets pairs of immovable objects get their flags as well.
bool FlxObject::updateTouchingFlagsX(FlxObject* object1, FlxObject* object2) {
  return processCheckTilemap(object1, object2, &FlxObject::updateTouchingFlagsXHelper, nullptr, false);
}

bool FlxObject::updateTouchingFlagsY(FlxObject* object1, FlxObject* object2) {
  return processCheckTilemap(object1, object2, &FlxObject::updateTouchingFlagsYHelper, nullptr, false);
}

// Tests both axes for each pair, so a tilemap's tiles are searched once and not once per axis. The
// two results are stored before they are joined, because a short circuit would leave the vertical
// flags unset. The test is static and built only on the first call.
bool FlxObject::updateTouchingFlags(FlxObject* object1, FlxObject* object2) {
  static const PairTest bothAxes = [](FlxObject* a, FlxObject* b) {
    const bool touchX = updateTouchingFlagsXHelper(a, b);
    const bool touchY = updateTouchingFlagsYHelper(a, b);
    return touchX || touchY;
  };
  return processCheckTilemap(object1, object2, bothAxes, nullptr, false);
}

namespace {

// Zero counts as negative, which does not matter here because the root it multiplies is then 0 as
// well.
double signOf(double s) { return s > 0 ? 1 : -1; }

// The legacy exchange of the velocities v1, v2 along one axis.
void legacyExchange(FlxObject* o1, FlxObject* o2, double v1, double v2, double& out1, double& out2) {
  const double m1 = o1->mass;
  const double m2 = o2->mass;
  // Trades the velocities weighed by mass, then pulls both toward their average according to
  // elasticity. With equal masses and velocities 100 and 0 the trade gives 0 and 100: elasticity 1
  // keeps that, elasticity 0 gives both the average of 50. Each mass divides the other, so both
  // need to be positive.
  const double new1 = signOf(v2) * std::sqrt(v2 * v2 * m2 / m1);
  const double new2 = signOf(v1) * std::sqrt(v1 * v1 * m1 / m2);
  const double average = (new1 + new2) * 0.5;
  out1 = (new1 - average) * o1->elasticity + average;
  out2 = (new2 - average) * o2->elasticity + average;
}

}  // namespace

// Takes the overlap from the caller, signed as computeOverlapX returns it, and moves both objects
// by half of it. It does not look at immovable, so the caller has to exclude such objects.
void FlxObject::legacySeparateX(FlxObject* object1, FlxObject* object2, double overlap) {
  object1->set_x(object1->x - overlap * 0.5);
  object2->set_x(object2->x + overlap * 0.5);
  double v1 = 0, v2 = 0;
  legacyExchange(object1, object2, object1->velocity->x, object2->velocity->x, v1, v2);
  object1->velocity->set_x(v1);
  object2->velocity->set_x(v2);
}

void FlxObject::legacySeparateY(FlxObject* object1, FlxObject* object2, double overlap) {
  object1->set_y(object1->y - overlap * 0.5);
  object2->set_y(object2->y + overlap * 0.5);
  double v1 = 0, v2 = 0;
  legacyExchange(object1, object2, object1->velocity->y, object2->velocity->y, v1, v2);
  object1->velocity->set_y(v1);
  object2->velocity->set_y(v2);
}

namespace {

// Scripts see direction flags as plain integers, converted on each read and write. The member
// pointer is captured by value because the accessors outlive this call.
template <class Builder>
void flagsField(Builder& b, const char* name, FlxDirectionFlags FlxObject::*member) {
  runtime::FieldInfo& f = b.info()->ownField(runtime::Symbol(name));
  f.get = [member](runtime::Object* o) { return runtime::Dynamic((static_cast<FlxObject*>(o)->*member).toInt()); };
  f.set = [member](runtime::Object* o, const runtime::Dynamic& v) {
    static_cast<FlxObject*>(o)->*member = FlxDirectionFlags(v.asInt());
  };
}

}  // namespace

// Makes the class known to scripts under its engine name. A field with a setter is read directly
// but written through the C++ setter, so that script writes have the same effects as native ones.
// The lists of Dynamic values are defaults for trailing arguments that a script leaves out.
RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<FlxObject> b("flixel.FlxObject", "flixel.FlxBasic");
  b.constructor<double, double, double, double>({Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0)})
      .staticField("defaultPixelPerfectPosition", &FlxObject::defaultPixelPerfectPosition)
      .staticField("defaultMoves", &FlxObject::defaultMoves)
      .staticField("SEPARATE_BIAS", &FlxObject::SEPARATE_BIAS)
      .field("x", &FlxObject::x)
      .setter("x", &FlxObject::set_x)
      .field("y", &FlxObject::y)
      .setter("y", &FlxObject::set_y)
      .property("width", &FlxObject::get_width, &FlxObject::set_width)
      .property("height", &FlxObject::get_height, &FlxObject::set_height)
      .field("pixelPerfectRender", &FlxObject::pixelPerfectRender)
      .setter("pixelPerfectRender", &FlxObject::set_pixelPerfectRender)
      .field("pixelPerfectPosition", &FlxObject::pixelPerfectPosition)
      .field("angle", &FlxObject::angle)
      .setter("angle", &FlxObject::set_angle)
      .field("moves", &FlxObject::moves)
      .setter("moves", &FlxObject::set_moves)
      .field("immovable", &FlxObject::immovable)
      .setter("immovable", &FlxObject::set_immovable)
      .field("path", &FlxObject::path)
      .setter("path", &FlxObject::set_path)
      .property("solid", &FlxObject::get_solid, &FlxObject::set_solid)
      .field("scrollFactor", &FlxObject::scrollFactor)
      .field("velocity", &FlxObject::velocity)
      .field("acceleration", &FlxObject::acceleration)
      .field("drag", &FlxObject::drag)
      .field("maxVelocity", &FlxObject::maxVelocity)
      .field("last", &FlxObject::last)
      .field("mass", &FlxObject::mass)
      .field("elasticity", &FlxObject::elasticity)
      .field("angularVelocity", &FlxObject::angularVelocity)
      .field("angularAcceleration", &FlxObject::angularAcceleration)
      .field("angularDrag", &FlxObject::angularDrag)
      .field("maxAngular", &FlxObject::maxAngular)
      .field("health", &FlxObject::health)
      .field("collisionXDrag", &FlxObject::collisionXDrag)
      .field("collisionYDrag", &FlxObject::collisionYDrag)
      .method("initVars", &FlxObject::initVars)
      .method("overlaps", &FlxObject::overlaps, {Dynamic(false), Dynamic()})
      .method("overlapsAt", &FlxObject::overlapsAt, {Dynamic(false), Dynamic()})
      .method("overlapsPoint", &FlxObject::overlapsPoint, {Dynamic(false), Dynamic()})
      .method("overlapsCallback", &FlxObject::overlapsCallback)
      .method("overlapsAtCallback", &FlxObject::overlapsAtCallback)
      .method("getScreenPosition", &FlxObject::getScreenPosition, {Dynamic(), Dynamic()})
      .method("reset", &FlxObject::reset)
      .method("isOnScreen", &FlxObject::isOnScreen, {Dynamic()})
      .method("setPosition", &FlxObject::setPosition, {Dynamic(0), Dynamic(0)})
      .method("setSize", &FlxObject::setSize)
      .method("getRotatedBounds", &FlxObject::getRotatedBounds, {Dynamic()})
      .method("updateMotion", &FlxObject::updateMotion)
      .method("hurt", &FlxObject::hurt)
      .method("getPosition", &FlxObject::getPosition, {Dynamic()})
      .method("getMidpoint", &FlxObject::getMidpoint, {Dynamic()})
      .method("getHitbox", &FlxObject::getHitbox, {Dynamic()})
      .method("getBoundingBox", &FlxObject::getBoundingBox, {Dynamic()})
      .method("isPixelPerfectRender", &FlxObject::isPixelPerfectRender, {Dynamic()})
      .method("inWorldBounds", &FlxObject::inWorldBounds)
      .method("set_x", &FlxObject::set_x)
      .method("set_y", &FlxObject::set_y)
      .method("set_width", &FlxObject::set_width)
      .method("set_height", &FlxObject::set_height)
      .method("get_width", &FlxObject::get_width)
      .method("get_height", &FlxObject::get_height)
      .method("set_angle", &FlxObject::set_angle)
      .staticMethod("separate", &FlxObject::separate)
      .staticMethod("separateX", &FlxObject::separateX)
      .staticMethod("separateY", &FlxObject::separateY)
      .staticMethod("separateXHelper", &FlxObject::separateXHelper)
      .staticMethod("separateYHelper", &FlxObject::separateYHelper)
      .staticMethod("computeOverlapX", &FlxObject::computeOverlapX, {Dynamic(true)})
      .staticMethod("computeOverlapY", &FlxObject::computeOverlapY, {Dynamic(true)})
      .staticMethod("allowCollisionDrag", &FlxObject::allowCollisionDrag)
      .staticMethod("updateTouchingFlags", &FlxObject::updateTouchingFlags)
      .staticMethod("updateTouchingFlagsX", &FlxObject::updateTouchingFlagsX)
      .staticMethod("updateTouchingFlagsY", &FlxObject::updateTouchingFlagsY)
      .staticMethod("updateTouchingFlagsXHelper", &FlxObject::updateTouchingFlagsXHelper)
      .staticMethod("updateTouchingFlagsYHelper", &FlxObject::updateTouchingFlagsYHelper)
      .staticMethod("legacySeparateX", &FlxObject::legacySeparateX)
      .staticMethod("legacySeparateY", &FlxObject::legacySeparateY)
      .rawStaticMethod("processCheckTilemap", 5, [](runtime::Args a) {
        // Arguments left out by the script read as null, so the checks below need not look at the
        // count.
        auto arg = [&a](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
        const Dynamic function = arg(2);
        // Wraps the script's function as a native pair test. It refers to a local and is used only
        // within this call; a result other than true counts as no contact.
        const FlxObject::PairTest test = [&function](FlxObject* o1, FlxObject* o2) {
          const Dynamic pair[] = {Dynamic(o1), Dynamic(o2)};
          return runtime::Reflect::callMethod(Dynamic(), function, pair).isTrue();
        };
        // Left out or null means a collision, so pairs of immovable objects are refused unless the
        // script passes false.
        const bool isCollision = arg(4).isNull() || arg(4).asBool();
        return Dynamic(FlxObject::processCheckTilemap(arg(0).as<FlxObject>(), arg(1).as<FlxObject>(), test,
                                                      runtime::fromDynamic<FlxPoint>(arg(3)), isCollision));
      });
  // These three go through flagsField because their type is a set of flags that scripts handle as
  // an integer.
  flagsField(b, "touching", &FlxObject::touching);
  flagsField(b, "wasTouching", &FlxObject::wasTouching);
  flagsField(b, "allowCollisions", &FlxObject::allowCollisions);
  // Bound by hand so that axes can arrive as an integer; left out or null, it centers on both
  // axes. The object is returned, as in the native call.
  b.rawMethod("screenCenter", 1, [](FlxObject* o, runtime::Args a) {
    const int32_t axes = a.size() && !a[0].isNull() ? a[0].asInt() : util::FlxAxes::XY.toInt();
    return runtime::toDynamic(o->screenCenter(util::FlxAxes(axes)));
  });
  b.rawMethod("isTouching", 1,
              [](FlxObject* o, runtime::Args a) { return Dynamic(o->isTouching(FlxDirectionFlags(a[0].asInt()))); });
  b.rawMethod("justTouched", 1,
              [](FlxObject* o, runtime::Args a) { return Dynamic(o->justTouched(FlxDirectionFlags(a[0].asInt()))); });
}

}  // namespace flixel
