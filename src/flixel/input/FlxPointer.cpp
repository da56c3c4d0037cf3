/*
 * Derives integer game, view and world coordinates from one raw position. The raw position is
 * divided by the scale mode's factors and stored, then updatePositions fills the cached fields for
 * the main camera. Queries for another camera start again from gameX and gameY, so those must be
 * current first. A single scratch point, shared by all pointers, carries results between the
 * steps.
 */
#include "flixel/input/FlxPointer.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"

namespace flixel::input {

using math::FlxPoint;

namespace {

// The camera geometry a query reads; a plain view where there is no camera.
struct View {
  double x = 0, y = 0, zoom = 1, initialZoom = 1, marginX = 0, marginY = 0, width = 0, height = 0;
};

FlxCamera* cameraOrMain(FlxCamera* camera) { return camera ? camera : FlxG::camera.get(); }

View viewOf(FlxCamera* camera) {
  View v;
  // The default view has zoom 1 and zero offsets, which keeps the divisions below defined and
  // makes the view equal to the game position when there is no camera.
  if (!(camera = cameraOrMain(camera))) return v;
  v.x = camera->x;
  v.y = camera->y;
  v.zoom = camera->zoom;
  v.initialZoom = camera->initialZoom;
  v.marginX = camera->viewMarginX;
  v.marginY = camera->viewMarginY;
  v.width = camera->width;
  v.height = camera->height;
  return v;
}

double scaleX() {
  auto& mode = FlxG::scaleMode;
  return mode && mode->scale ? mode->scale->x : 1.0;
}
double scaleY() {
  auto& mode = FlxG::scaleMode;
  return mode && mode->scale ? mode->scale->y : 1.0;
}

// An empty handle is replaced by a pooled point; a filled one is written in place.
FlxPoint orNew(FlxPoint result) { return result ? result : FlxPoint::get(); }

}  // namespace

int32_t FlxPointer::truncate(double value) { return runtime::num::checkedInt(value); }

FlxPoint& FlxPointer::_cachedPoint() {
  static FlxPoint point = FlxPoint::get();
  return point;
}

void FlxPointer::setRawPositionUnsafe(double x_, double y_) {
  // A position of 400 with a scale of 2 is stored as 200. The fraction is kept here and dropped
  // only when gameX is derived.
  _rawX = x_ / scaleX();
  _rawY = y_ / scaleY();
  updatePositions();
}

// The order matters: gameX and gameY must be set before the view and world queries, which read
// them and not the raw values. Each query writes through the handle it is given, so p holds the
// result after the call and is overwritten by the next one.
void FlxPointer::updatePositions() {
  FlxPoint& p = _cachedPoint();
  getGamePosition(p);
  gameX = truncate(p->x);
  gameY = truncate(p->y);
  getViewPosition(FlxG::camera.get(), p);
  viewX = screenX = truncate(p->x);
  viewY = screenY = truncate(p->y);
  getWorldPosition(FlxG::camera.get(), p);
  x = truncate(p->x);
  y = truncate(p->y);
}

FlxPoint FlxPointer::getGamePosition(FlxPoint result) const {
  result = orNew(std::move(result));
  result->set(truncate(_rawX), truncate(_rawY));
  return result;
}

FlxPoint FlxPointer::getViewPosition(FlxCamera* camera, FlxPoint result) const {
  result = orNew(std::move(result));
  const View v = viewOf(camera);
  // With gameX 111, camera x 10, zoom 2 and margin 5 this gives 101 / 2 + 5 = 55.5, truncated to
  // 55.
  result->set_x(truncate((gameX - v.x) / v.zoom + v.marginX));
  result->set_y(truncate((gameY - v.y) / v.zoom + v.marginY));
  return result;
}

FlxPoint FlxPointer::getWorldPosition(FlxCamera* camera, FlxPoint result) const {
  result = getViewPosition(camera, std::move(result));
  // Scroll is added after the view position was truncated, so a fractional scroll leaves a
  // fractional world position. A view x of 55 and a scroll of 0.5 give 55.5, which updatePositions
  // then stores as 55.
  if (FlxCamera* c = cameraOrMain(camera); c && c->scroll) result->addPoint(c->scroll);
  return result;
}

FlxPoint FlxPointer::getPositionInCameraView(FlxCamera* camera, FlxPoint result) const {
  result = orNew(std::move(result));
  const View v = viewOf(camera);
  // The same formula as getViewPosition but without truncation, so the example there yields 55.5.
  return result->set((gameX - v.x) / v.zoom + v.marginX, (gameY - v.y) / v.zoom + v.marginY);
}

FlxPoint FlxPointer::getScreenPosition(FlxCamera* camera, FlxPoint result) const {
  result = orNew(std::move(result));
  const View v = viewOf(camera);
  // The difference is zero at the initial zoom, leaving a plain offset and division. With gameX
  // 100, camera x 0, width 320, zoom 2 and initial zoom 1 the result is (100 + 160) / 2 = 130.
  // View margins play no part.
  const double dz = v.zoom - v.initialZoom;
  return result->set(((gameX - v.x) + 0.5 * v.width * dz) / v.zoom, ((gameY - v.y) + 0.5 * v.height * dz) / v.zoom);
}

FlxPoint FlxPointer::getPosition(FlxPoint result) const {
  result = orNew(std::move(result));
  // Returns the stored world position as of the last update, so it does not follow a camera that
  // has moved since; getWorldPosition does.
  return result->set(x, y);
}

bool FlxPointer::overlaps(FlxBasic* objectOrGroup, FlxCamera* camera) const {
  if (!objectOrGroup) return false;
  if (group::FlxTypedGroup* g = group::FlxTypedGroup::resolveGroup(objectOrGroup)) {
    // Stops at the first overlapping member and skips empty slots. An empty group answers false.
    for (const auto& member : g->members)
      if (member && overlaps(member.get(), camera)) return true;
    return false;
  }
  auto* object = dynamic_cast<FlxObject*>(objectOrGroup);
  // Something that is neither a group nor an object is an error, unlike null, which just answers
  // false.
  if (!object) throw runtime::Error("Cast error: not a flixel.FlxObject");
  FlxPoint& p = _cachedPoint();
  // The scratch point is filled right before its use, because the recursion and other pointers
  // write to the same one.
  getWorldPosition(camera, p);
  return object->overlapsPoint(p, true, camera);
}

int32_t FlxPointer::set__globalScreenX(int32_t value) {
  _rawX = value * scaleX();
  return value;
}

int32_t FlxPointer::set__globalScreenY(int32_t value) {
  _rawY = value * scaleY();
  return value;
}

std::string FlxPointer::toString() const {
  using util::LabelValuePair;
  return util::FlxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

RUNTIME_REGISTER() {
  // The coordinate fields are bound directly, so a script's write to x lasts only until the next
  // updatePositions.
  runtime::ClassBuilder<FlxPointer>("flixel.input.FlxPointer")
      .constructor<>()
      .field("x", &FlxPointer::x)
      .field("y", &FlxPointer::y)
      .field("screenX", &FlxPointer::screenX)
      .field("screenY", &FlxPointer::screenY)
      .field("viewX", &FlxPointer::viewX)
      .field("viewY", &FlxPointer::viewY)
      .field("gameX", &FlxPointer::gameX)
      .field("gameY", &FlxPointer::gameY)
      .field("_rawX", &FlxPointer::_rawX)
      .field("_rawY", &FlxPointer::_rawY)
      .property("_globalScreenX", &FlxPointer::get__globalScreenX, &FlxPointer::set__globalScreenX)
      .property("_globalScreenY", &FlxPointer::get__globalScreenY, &FlxPointer::set__globalScreenY)
      .method("get__globalScreenX", &FlxPointer::get__globalScreenX)
      .method("set__globalScreenX", &FlxPointer::set__globalScreenX)
      .method("get__globalScreenY", &FlxPointer::get__globalScreenY)
      .method("set__globalScreenY", &FlxPointer::set__globalScreenY)
      .method("setRawPositionUnsafe", &FlxPointer::setRawPositionUnsafe)
      .method("setGlobalScreenPositionUnsafe", &FlxPointer::setGlobalScreenPositionUnsafe)
      .method("updatePositions", &FlxPointer::updatePositions)
      .method("getGamePosition", &FlxPointer::getGamePosition)
      .method("getViewPosition", &FlxPointer::getViewPosition)
      .method("getWorldPosition", &FlxPointer::getWorldPosition)
      .method("getPositionInCameraView", &FlxPointer::getPositionInCameraView)
      .method("getScreenPosition", &FlxPointer::getScreenPosition)
      .method("getPosition", &FlxPointer::getPosition)
      .method("overlaps", &FlxPointer::overlaps)
      .method("toString", &FlxPointer::toString);
}

}  // namespace flixel::input
