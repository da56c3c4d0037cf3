#include "flixel/FlxObject.h"

#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/math/FlxVelocity.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"

namespace flixel {

using math::FlxPoint;
using math::FlxRect;
using runtime::Ref;
using util::FlxDirectionFlags;

bool FlxObject::defaultPixelPerfectPosition = false;
bool FlxObject::defaultMoves = true;
double FlxObject::SEPARATE_BIAS = 4.0;

namespace {

constexpr int32_t kTilemapType = 3;

// The scroll a camera applies; no camera at all scrolls nothing.
double scrollX(const FlxCamera* camera) { return camera ? camera->scroll->x : 0; }
double scrollY(const FlxCamera* camera) { return camera ? camera->scroll->y : 0; }

bool boxesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
  return bx + bw > ax && bx < ax + aw && by + bh > ay && by < ay + ah;
}

}  // namespace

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

void FlxObject::destroy() {
  FlxBasic::destroy();
  for (FlxPoint* point : {&velocity, &acceleration, &drag, &maxVelocity, &scrollFactor, &last, &_point})
    *point = util::FlxDestroyUtil::put(point->ref());
  _rect = util::FlxDestroyUtil::put(_rect);
}

void FlxObject::update(double elapsed) {
  last->set(x, y);
  if (moves) updateMotion(elapsed);
  wasTouching = touching;
  touching = FlxDirectionFlags::NONE;
}

void FlxObject::updateMotion(double elapsed) {
  using math::FlxVelocity;
  double delta =
      0.5 * (FlxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
             angularVelocity);
  angularVelocity += delta;
  set_angle(angle + angularVelocity * elapsed);
  angularVelocity += delta;

  delta = 0.5 * (FlxVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x, elapsed) -
                 velocity->x);
  velocity->set_x(velocity->x + delta);
  double step = velocity->x * elapsed;
  velocity->set_x(velocity->x + delta);
  set_x(x + step);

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

bool FlxObject::set_solid(bool value) {
  allowCollisions = value ? FlxDirectionFlags::ANY : FlxDirectionFlags::NONE;
  return value;
}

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

void FlxObject::reset(double x, double y) {
  touching = FlxDirectionFlags::NONE;
  wasTouching = FlxDirectionFlags::NONE;
  setPosition(x, y);
  last->set(x, y);
  velocity->set(0, 0);
  revive();
}

void FlxObject::hurt(double damage) {
  health -= damage;
  if (health <= 0) kill();
}

FlxObject* FlxObject::screenCenter(util::FlxAxes axes) {
  if (axes.get_x()) set_x((FlxG::width - get_width()) * 0.5);
  if (axes.get_y()) set_y((FlxG::height - get_height()) * 0.5);
  return this;
}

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

Ref<FlxRect> FlxObject::getRotatedBounds(Ref<FlxRect> rect) {
  if (!rect) rect = FlxRect::get();
  rect->set(x, y, get_width(), get_height());
  rect->getRotatedBounds(angle, FlxPoint(), rect.get());
  return rect;
}

FlxPoint FlxObject::getScreenPosition(FlxPoint result, FlxCamera* camera) {
  if (!result) result = FlxPoint::get();
  if (!camera) camera = getDefaultCamera();
  result->set(x, y);
  if (pixelPerfectPosition) result->set(std::floor(result->x), std::floor(result->y));
  result->set(result->x - scrollX(camera) * scrollFactor->x, result->y - scrollY(camera) * scrollFactor->y);
  return result;
}

FlxRect* FlxObject::getBoundingBox(FlxCamera* camera) {
  if (!camera) camera = getDefaultCamera();
  getScreenPosition(_point, camera);
  _rect->set(_point->x, _point->y, get_width(), get_height());
  if (camera) camera->transformRect(_rect.get());
  if (isPixelPerfectRender(camera)) _rect->floor();
  return _rect.get();
}

bool FlxObject::isPixelPerfectRender(FlxCamera* camera) const {
  if (pixelPerfectRender) return *pixelPerfectRender;
  if (!camera) camera = getDefaultCamera();
  return camera && camera->pixelPerfectRender;
}

bool FlxObject::isOnScreen(FlxCamera* camera) {
  if (!camera) camera = getDefaultCamera();
  if (!camera) return false;
  getScreenPosition(_point, camera);
  return camera->viewMarginX < _point->x + get_width() && _point->x < camera->width - camera->viewMarginX &&
         camera->viewMarginY < _point->y + get_height() && _point->y < camera->height - camera->viewMarginY;
}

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
  FlxPoint p = other->getScreenPosition(FlxPoint::get(), camera);
  getScreenPosition(_point, camera);
  const bool hit = boxesOverlap(_point->x, _point->y, get_width(), get_height(), p->x, p->y, other->get_width(),
                                other->get_height());
  p->put();
  return hit;
}

bool FlxObject::overlaps(FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup))
    return group->any([&](FlxBasic* m) { return overlaps(m, inScreenSpace, camera); });
  auto* other = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!other) return false;
  if (other->flixelType == kTilemapType) return other->overlaps(this, inScreenSpace, camera);
  return overlapsObject(other, x, y, inScreenSpace, camera);
}

bool FlxObject::overlapsAt(double atX, double atY, FlxBasic* objectOrGroup, bool inScreenSpace, FlxCamera* camera) {
  if (group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup))
    return group->any([&](FlxBasic* m) { return overlapsAt(atX, atY, m, inScreenSpace, camera); });
  auto* other = dynamic_cast<FlxObject*>(objectOrGroup);
  if (!other) return false;
  if (other->flixelType == kTilemapType)
    return other->overlapsAt(other->x - (atX - x), other->y - (atY - y), this, inScreenSpace, camera);
  return overlapsObject(other, atX, atY, inScreenSpace, camera);
}

bool FlxObject::overlapsPoint(const FlxPoint& point, bool inScreenSpace, FlxCamera* camera) {
  FlxPoint keep = point;
  const double pointX = point->x;
  const double pointY = point->y;
  if (!inScreenSpace) {
    point->putWeak();
    return pointX >= x && pointX < x + get_width() && pointY >= y && pointY < y + get_height();
  }
  if (!camera) camera = getDefaultCamera();
  const double px = pointX - scrollX(camera);
  const double py = pointY - scrollY(camera);
  getScreenPosition(_point, camera);
  point->putWeak();
  return px >= _point->x && px < _point->x + get_width() && py >= _point->y && py < _point->y + get_height();
}

bool FlxObject::overlapsCallback(FlxBasic* objectOrGroup, double, double, bool inScreenSpace, FlxCamera* camera) {
  return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool FlxObject::overlapsAtCallback(FlxBasic* objectOrGroup, double x, double y, bool inScreenSpace,
                                   FlxCamera* camera) {
  return overlapsAt(x, y, objectOrGroup, inScreenSpace, camera);
}

namespace {

template <class Builder>
void flagsField(Builder& b, const char* name, FlxDirectionFlags FlxObject::*member) {
  runtime::FieldInfo& f = b.info()->ownField(runtime::Symbol(name));
  f.get = [member](runtime::Object* o) { return runtime::Dynamic((static_cast<FlxObject*>(o)->*member).toInt()); };
  f.set = [member](runtime::Object* o, const runtime::Dynamic& v) {
    static_cast<FlxObject*>(o)->*member = FlxDirectionFlags(v.asInt());
  };
}

}  // namespace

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
      .method("set_angle", &FlxObject::set_angle);
  flagsField(b, "touching", &FlxObject::touching);
  flagsField(b, "wasTouching", &FlxObject::wasTouching);
  flagsField(b, "allowCollisions", &FlxObject::allowCollisions);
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
