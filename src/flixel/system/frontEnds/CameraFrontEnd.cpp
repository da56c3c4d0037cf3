/*
 * Keeps the camera list, its subset of default draw targets and the IDs in step while cameras join
 * and leave, and walks the list for each phase of a frame. Joining and leaving cameras are
 * announced by signal once the lists are up to date, so listeners see the new state. The draw
 * phases branch on the render mode: blit mode only fills and draws effects here, while tile mode
 * also renders batches and replays canvases to the device. FlxCamera holds a static pointer to
 * this object's defaults, which ties construction, reset and destruction together.
 */
#include "flixel/system/frontEnds/CameraFrontEnd.h"

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "platform/gl/GLDevice.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

using runtime::Ref;

namespace {

// Compares by identity and gives -1 when the camera is absent, which callers test before using the
// result as an iterator offset.
ptrdiff_t indexIn(const CameraList& list, const FlxCamera* camera) {
  auto it = std::find_if(list.begin(), list.end(), [camera](const Ref<FlxCamera>& c) { return c.get() == camera; });
  return it == list.end() ? -1 : it - list.begin();
}

}  // namespace

void CameraFrontEnd::construct() {
  _cameraRect = math::FlxRect::get();
  // The pointer refers to the member itself, not a copy, so later edits of defaults are seen
  // through it at once.
  FlxCamera::_defaultCameras = &defaults;
}

CameraFrontEnd::~CameraFrontEnd() {
  // Another front end may have installed its own list since; clearing without this test would take
  // that one away.
  if (FlxCamera::_defaultCameras == &defaults) FlxCamera::_defaultCameras = nullptr;
}

FlxCamera* CameraFrontEnd::add(FlxCamera* camera, bool defaultDrawTarget) {
  if (!camera) {
    FlxG::log->warn(runtime::Dynamic("FlxG.cameras.add(): Cannot add a `null` camera."));
    return nullptr;
  }
  list.emplace_back(camera);
  if (defaultDrawTarget) defaults.emplace_back(camera);
  // The ID is the index just filled: the third camera gets 2. It is set before the signal so that
  // listeners can read it.
  camera->ID = static_cast<int32_t>(list.size()) - 1;
  cameraAdded.dispatch(Ref<FlxCamera>(camera));
  return camera;
}

FlxCamera* CameraFrontEnd::insert(FlxCamera* camera, int32_t position, bool defaultDrawTarget) {
  if (!camera) {
    FlxG::log->warn(runtime::Dynamic("FlxG.cameras.insert(): Cannot insert a `null` camera."));
    return nullptr;
  }
  const auto count = static_cast<int32_t>(list.size());
  // With three cameras, -1 becomes 2, the slot before the last camera, and -5 becomes -2 and is
  // clamped to 0.
  if (position < 0) position = std::max(position + count, 0);
  // An empty list always ends up here, since any negative position has become 0 and count is 0.
  if (position >= count) return add(camera, defaultDrawTarget);
  list.emplace(list.begin() + position, camera);
  // Goes to the end of defaults whatever the position was, so the two lists can differ in order.
  if (defaultDrawTarget) defaults.emplace_back(camera);
  // The cameras behind the new one moved up by one slot, so their IDs are rewritten along with its
  // own.
  renumberFrom(static_cast<size_t>(position));
  cameraAdded.dispatch(Ref<FlxCamera>(camera));
  return camera;
}

void CameraFrontEnd::remove(FlxCamera* camera, bool destroy) {
  const ptrdiff_t index = camera ? indexIn(list, camera) : -1;
  if (index < 0) {
    FlxG::log->warn(
        runtime::Dynamic("FlxG.cameras.remove(): The camera you attempted to remove is not a part of the game."));
    return;
  }
  // The list may hold the last reference; this one keeps the camera alive through the erasures,
  // destroy() and the signal.
  Ref<FlxCamera> keep(camera);
  list.erase(list.begin() + index);
  const ptrdiff_t defaultIndex = indexIn(defaults, camera);
  if (defaultIndex >= 0) defaults.erase(defaults.begin() + defaultIndex);
  if (FlxG::renderTile) renumberFrom(0);
  if (destroy) camera->destroy();
  // Listeners run last and, when destroy is set, receive a camera that has already been destroyed.
  cameraRemoved.dispatch(keep);
}

void CameraFrontEnd::reset(FlxCamera* newCamera) {
  // Takes a reference before the list is emptied, so that a given camera is not freed when its
  // entry goes.
  Ref<FlxCamera> next(newCamera);
  // Cleared first so that cameraRemoved listeners do not find a camera on its way out as the main
  // one.
  FlxG::camera = nullptr;
  while (!list.empty()) remove(list.front().get(), true);
  if (!next) next = runtime::make<FlxCamera>();
  FlxG::camera = add(next.get());
  next->ID = 0;
  FlxCamera::_defaultCameras = &defaults;
}

// Changes only the default targets; the camera stays in the list. Repeating a call has no effect,
// because an entry is added only when absent and erased only when present.
void CameraFrontEnd::setDefaultDrawTarget(FlxCamera* camera, bool value) {
  if (!camera || indexIn(list, camera) < 0) {
    FlxG::log->warn(
        runtime::Dynamic("FlxG.cameras.setDefaultDrawTarget(): The specified camera is not a part of the game."));
    return;
  }
  const ptrdiff_t index = indexIn(defaults, camera);
  if (value && index < 0) defaults.emplace_back(camera);
  if (!value && index >= 0) defaults.erase(defaults.begin() + index);
}

void CameraFrontEnd::update(double elapsed) {
  for (size_t i = 0; i < list.size(); ++i) {
    // The copied reference keeps the camera alive if its own update takes it out of the list; the
    // index loop likewise survives a reallocation that would break iterators.
    Ref<FlxCamera> camera = list[i];
    if (camera && camera->exists && camera->active) camera->update(elapsed);
  }
}

void CameraFrontEnd::resize() {
  for (size_t i = 0; i < list.size(); ++i) list[i]->onResize();
}

namespace {

// The one test of what gets drawn, shared by every draw phase so that they agree on the cameras.
// The active flag plays no part: it stops updates, not drawing.
bool shows(const Ref<FlxCamera>& camera) { return camera && camera->exists && camera->visible; }

}  // namespace

void CameraFrontEnd::lock() {
  for (size_t i = 0; i < list.size(); ++i) {
    FlxCamera* camera = list[i].get();
    if (!shows(list[i])) continue;
    if (FlxG::renderBlit) {
      // Comes before the fill, so that the fill meets a buffer already checked for size.
      camera->checkResize();
      camera->fill(camera->bgColor, camera->useBgAlphaBlending);
      continue;
    }
    camera->clearDrawStack();
    if (camera->canvas) camera->canvas->clear();
    // Tile mode passes colour and opacity apart: 0x80FF0000 is filled as 0xFF0000 with alpha 128 /
    // 255, about 0.5.
    camera->fill(camera->bgColor & 0xFFFFFF, camera->useBgAlphaBlending, double((camera->bgColor >> 24) & 0xFF) / 255);
  }
}

void CameraFrontEnd::render() {
  if (!FlxG::renderTile) return;
  for (size_t i = 0; i < list.size(); ++i)
    if (shows(list[i])) list[i]->render();
}

void CameraFrontEnd::unlock() {
  for (size_t i = 0; i < list.size(); ++i)
    if (shows(list[i])) list[i]->drawFX();
  // Must follow the loop above, or the effects would miss this frame's replay.
  if (FlxG::renderTile) present();
}

void CameraFrontEnd::present() {
  platform::gl::GLDevice* device = graphics::tile::TileCanvas::device();
  if (!device) return;
  // What no camera covers shows the stage's black.
  device->clear(0xFF000000);
  platform::geom::Matrix game;
  if (FlxG::game) game = FlxG::game->localMatrix();
  for (size_t i = 0; i < list.size(); ++i)
    if (shows(list[i])) list[i]->presentCanvas(game);
}

void CameraFrontEnd::flash(uint32_t color, double duration, std::function<void()> onComplete, bool force) {
  // Each camera is handed the callback for itself; nothing here waits for the whole group to
  // finish.
  for (size_t i = 0; i < list.size(); ++i) list[i]->flash(color, duration, onComplete, force);
}

void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, std::function<void()> onComplete,
                          bool force) {
  for (size_t i = 0; i < list.size(); ++i) list[i]->fade(color, duration, fadeIn, onComplete, force);
}

void CameraFrontEnd::shake(double intensity, double duration, std::function<void()> onComplete, bool force,
                           util::FlxAxes axes) {
  for (size_t i = 0; i < list.size(); ++i) list[i]->shake(intensity, duration, onComplete, force, axes);
}

uint32_t CameraFrontEnd::get_bgColor() const { return FlxG::camera ? FlxG::camera->bgColor : 0xFF000000; }

// Writes to every camera, whereas the getter reads the main one alone.
uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
  for (const Ref<FlxCamera>& camera : list) camera->bgColor = color;
  return color;
}

void CameraFrontEnd::renumberFrom(size_t index) {
  for (size_t i = index; i < list.size(); ++i) list[i]->ID = static_cast<int32_t>(i);
}

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<CameraFrontEnd> b("flixel.system.frontEnds.CameraFrontEnd");
  // The values in braces repeat the C++ default arguments, which a call by name cannot see; a
  // changed default in the header has to be changed here too.
  b.constructor<>()
      .field("list", &CameraFrontEnd::list)
      .field("defaults", &CameraFrontEnd::defaults)
      .property("bgColor", &CameraFrontEnd::get_bgColor, &CameraFrontEnd::set_bgColor)
      .field("useBufferLocking", &CameraFrontEnd::useBufferLocking)
      .method("add", &CameraFrontEnd::add, {Dynamic(true)})
      .method("insert", &CameraFrontEnd::insert, {Dynamic(true)})
      .method("remove", &CameraFrontEnd::remove, {Dynamic(true)})
      .method("reset", &CameraFrontEnd::reset, {Dynamic()})
      .method("setDefaultDrawTarget", &CameraFrontEnd::setDefaultDrawTarget)
      .method("update", &CameraFrontEnd::update)
      .method("resize", &CameraFrontEnd::resize)
      .method("lock", &CameraFrontEnd::lock)
      .method("render", &CameraFrontEnd::render)
      .method("unlock", &CameraFrontEnd::unlock)
      .method("get_bgColor", &CameraFrontEnd::get_bgColor)
      .method("set_bgColor", &CameraFrontEnd::set_bgColor);
  for (auto [name, member] : {std::pair{"cameraAdded", &CameraFrontEnd::cameraAdded},
                              std::pair{"cameraRemoved", &CameraFrontEnd::cameraRemoved},
                              std::pair{"cameraResized", &CameraFrontEnd::cameraResized}}) {
    // Only a getter is installed, giving the signal object inside the typed wrapper. The lambda
    // captures the member pointer, so one body serves all three signals.
    b.info()->ownField(runtime::Symbol(name)).get = [member](runtime::Object* o) {
      return runtime::toDynamic((static_cast<CameraFrontEnd*>(o)->*member).signal());
    };
  }
}

}  // namespace flixel::system::frontEnds
