/*
 * Finds which registered objects lie under the mouse or a touch and calls their callbacks. Each
 * update() walks _list from the front, gathers the hits, and compares them with the previous
 * step's _overList to tell entering from leaving. Presses, clicks, moves and the wheel are then
 * sent to the objects that were hit. _downList and _clickList carry a click and a possible double
 * click from one step to the next. List order decides who is hit first, and callbacks may change
 * the registry while update() runs, so it works on local copies.
 */
#include "flixel/input/mouse/FlxMouseEventManager.h"

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/GameLink.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/input/touch/FlxTouchManager.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::input::mouse {

using math::FlxPoint;

namespace {

// The arguments may be a reference to an event's own slot and an object held by that event. A
// callback that removes its object clears both, so references are kept here until the call
// returns.
void call(const FlxMouseEvent::Callback& callback, FlxObject* object) {
  if (!callback) return;
  runtime::Ref<runtime::Function> keep = callback;
  runtime::Ref<FlxObject> keepObject = object;
  runtime::Dynamic arg = runtime::toDynamic(object);
  keep->call(runtime::Args(&arg, 1));
}

// Also false for an event emptied by destroy(), whose object is null. update() tests this before
// its calls because an earlier callback may have hidden or removed the object.
bool shown(const FlxMouseEvent* e) { return e->object && e->object->exists && e->object->visible; }

bool buttonIn(int32_t id, int32_t state) {
  FlxMouseButton* button = FlxMouseButton::getByID(id);
  return button && button->current == state;
}

// The bounds are exclusive. With a width of 640 and a viewMarginX of 20, x must be above 20 and
// below 620; exactly 20 is outside.
bool cameraContains(const FlxCamera& camera, const FlxPoint& p) {
  return camera.viewMarginX < p->x && p->x < camera.width - camera.viewMarginX && camera.viewMarginY < p->y &&
         p->y < camera.height - camera.viewMarginY;
}

}  // namespace

void FlxMouseEventManager::construct() {
  if (!_list.empty()) clearRegistry();
  // One scratch point serves all hit tests, so its value does not outlast a checkOverlap() call.
  _point = FlxPoint::get();
  if (FlxG::signals) {
    // Registrations are dropped before a state switch, so they do not hold on to the old state's
    // objects. The function is kept for removal in destroy().
    removeAllListener_ = runtime::bindMethod(this, &FlxMouseEventManager::removeAll);
    FlxG::signals->preStateSwitch.add(removeAllListener_);
  }
}

void FlxMouseEventManager::clearRegistry() {
  _overList.clear();
  _downList.clear();
  _clickList.clear();
  EventList old;
  // The list is emptied before its events are destroyed, so _list never shows half-cleared
  // entries.
  old.swap(_list);
  for (auto& e : old) e->destroy();
}

void FlxMouseEventManager::destroy() {
  clearRegistry();
  if (_point) _point->put();
  _point = nullptr;
  if (removeAllListener_ && FlxG::signals) FlxG::signals->preStateSwitch.remove(removeAllListener_);
  removeAllListener_ = nullptr;
  FlxBasic::destroy();
}

FlxObject* FlxMouseEventManager::add(FlxObject* object, Callback onDown, Callback onUp, Callback onOver,
                                     Callback onOut, bool mouseChildren, bool mouseEnabled, bool pixelPerfect,
                                     std::vector<int32_t> mouseButtons) {
  addEvent(runtime::make<FlxMouseEvent>(object, onDown, onUp, onOver, onOut, mouseChildren, mouseEnabled,
                                        pixelPerfect, std::move(mouseButtons)));
  return object;
}

// Order matters because update() stops at the first hit without mouseChildren. An event with
// mouseChildren goes before the first one like it; others go to the end. Adding C with the flag to
// A (without) and B (with) gives A, C, B.
FlxMouseEvent* FlxMouseEventManager::addEvent(const EventRef& event) {
  auto at = _list.end();
  if (event->mouseChildren)
    at = std::find_if(_list.begin(), _list.end(), [](const EventRef& e) { return e->mouseChildren; });
  _list.insert(at, event);
  return event.get();
}

// Removes every registration of the object, should it have several. The other lists may still
// refer to the emptied events, which have no callbacks left, so no onMouseOut follows.
FlxObject* FlxMouseEventManager::remove(FlxObject* object) {
  EventList kept;
  for (auto& e : _list) {
    if (e->object.get() == object)
      e->destroy();
    else
      kept.push_back(e);
  }
  _list.swap(kept);
  return object;
}

void FlxMouseEventManager::removeAll() {
  for (auto& e : _list) e->destroy();
  _list.clear();
  _overList = {};
  _downList = {};
  _clickList = {};
}

void FlxMouseEventManager::traverseFlxGroup(group::FlxTypedGroup* group, EventList& orderedList) {
  // Members are collected in group order, the contents of a nested group before the group's own
  // registration. Null slots are skipped, as are objects with no registration.
  for (const auto& member : group->members) {
    if (!member) continue;
    if (group::FlxTypedGroup* inner = group::FlxTypedGroup::resolveGroup(member.get()))
      traverseFlxGroup(inner, orderedList);
    if (auto* object = dynamic_cast<FlxObject*>(member.get()))
      if (FlxMouseEvent* e = getRegister(object)) orderedList.push_back(e);
  }
}

// The list is rebuilt from the current state's tree, so a registration whose object is not in that
// tree leaves it, and without a state it becomes empty.
void FlxMouseEventManager::reorder() {
  EventList ordered;
  if (FlxState* state = FlxG::get_state())
    if (group::FlxTypedGroup* g = group::FlxTypedGroup::resolveGroup(state)) traverseFlxGroup(g, ordered);
  // Later members are drawn over earlier ones, so reversing puts the topmost first. The stable
  // sort then moves those with mouseChildren to the back and keeps the order within each half: A,
  // B, C becomes C, B, A and, if B has the flag, C, A, B.
  std::reverse(ordered.begin(), ordered.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const EventRef& a, const EventRef& b) { return sortByMouseChildren(a, b) < 0; });
  _list = std::move(ordered);
}

int FlxMouseEventManager::sortByMouseChildren(const EventRef& a, const EventRef& b) {
  if (a->mouseChildren == b->mouseChildren) return 0;
  return a->mouseChildren ? 1 : -1;
}

// Searches _list unless another list is given. The match is by object, not by event, and the first
// one wins, so the setters below reach only the first registration of an object.
FlxMouseEvent* FlxMouseEventManager::getRegister(FlxObject* object, const EventList* list) const {
  const EventList& in = list ? *list : _list;
  for (const auto& e : in)
    if (e->object.get() == object) return e.get();
  return nullptr;
}

// The member pointer selects which callback to replace. An object that is not registered is
// ignored.
void FlxMouseEventManager::setCallback(FlxObject* object, Callback FlxMouseEvent::*slot, Callback callback) {
  if (FlxMouseEvent* e = getRegister(object)) e->*slot = std::move(callback);
}

void FlxMouseEventManager::setMouseDownCallback(FlxObject* o, Callback c) { setCallback(o, &FlxMouseEvent::onMouseDown, c); }
void FlxMouseEventManager::setMouseUpCallback(FlxObject* o, Callback c) { setCallback(o, &FlxMouseEvent::onMouseUp, c); }
void FlxMouseEventManager::setMouseClickCallback(FlxObject* o, Callback c) {
  setCallback(o, &FlxMouseEvent::onMouseClick, c);
}
void FlxMouseEventManager::setMouseDoubleClickCallback(FlxObject* o, Callback c) {
  setCallback(o, &FlxMouseEvent::onMouseDoubleClick, c);
}
void FlxMouseEventManager::setMouseOverCallback(FlxObject* o, Callback c) { setCallback(o, &FlxMouseEvent::onMouseOver, c); }
void FlxMouseEventManager::setMouseOutCallback(FlxObject* o, Callback c) { setCallback(o, &FlxMouseEvent::onMouseOut, c); }
void FlxMouseEventManager::setMouseMoveCallback(FlxObject* o, Callback c) { setCallback(o, &FlxMouseEvent::onMouseMove, c); }
void FlxMouseEventManager::setMouseWheelCallback(FlxObject* o, Callback c) {
  setCallback(o, &FlxMouseEvent::onMouseWheel, c);
}

// Governs onMouseDown and onMouseUp alone; an empty list silences both. Clicks follow the left
// button whatever is set here.
void FlxMouseEventManager::setObjectMouseButtons(FlxObject* object, std::vector<int32_t> buttons) {
  if (FlxMouseEvent* e = getRegister(object)) e->mouseButtons = std::move(buttons);
}

void FlxMouseEventManager::setObjectMouseEnabled(FlxObject* object, bool value) {
  if (FlxMouseEvent* e = getRegister(object)) e->mouseEnabled = value;
}

void FlxMouseEventManager::setObjectMouseChildren(FlxObject* object, bool value) {
  auto it = std::find_if(_list.begin(), _list.end(), [object](const EventRef& e) { return e->object.get() == object; });
  if (it == _list.end()) return;
  // This reference keeps the event alive through erase(), and addEvent() then finds its place for
  // the new flag.
  EventRef e = *it;
  e->mouseChildren = value;
  _list.erase(it);
  addEvent(e);
}

bool FlxMouseEventManager::isObjectMouseEnabled(FlxObject* object) const {
  const FlxMouseEvent* e = getRegister(object);
  return e && e->mouseEnabled;
}

bool FlxMouseEventManager::isObjectMouseChildren(FlxObject* object) const {
  const FlxMouseEvent* e = getRegister(object);
  // Unlike isObjectMouseEnabled(), which answers false, this throws for an unregistered object.
  if (!e) throw runtime::Error("FlxMouseEventManager , isObjectMouseChildren() : object not found");
  return e->mouseChildren;
}

// True as soon as the mouse or one touch hits the object through one of its cameras.
bool FlxMouseEventManager::checkOverlap(FlxMouseEvent* event) {
  if (!event->object) return false;
  const CameraList* cameras = event->object->getCameras();
  if (!cameras) return false;
  for (const auto& camera : *cameras) {
    if (!camera) continue;
    if (FlxMouse* mouse = FlxG::mouse.get()) {
      // The view position decides whether the pointer is inside this camera at all. The same point
      // is then overwritten with the world position for the test against the object.
      mouse->getViewPosition(camera.get(), _point);
      if (cameraContains(*camera, _point)) {
        mouse->getWorldPosition(camera.get(), _point);
        if (checkOverlapWithPoint(event, _point, camera.get())) return true;
      }
    }
    if (!FlxG::touches) continue;
    for (const auto& touch : FlxG::touches->list) {
      touch->getViewPosition(camera.get(), _point);
      if (!cameraContains(*camera, _point)) continue;
      touch->getWorldPosition(camera.get(), _point);
      if (checkOverlapWithPoint(event, _point, camera.get())) return true;
    }
  }
  return false;
}

bool FlxMouseEventManager::checkOverlapWithPoint(FlxMouseEvent* event, const FlxPoint& point, FlxCamera* camera) {
  if (event->pixelPerfect && event->sprite) {
    // A pixel counts once its alpha, faded by the sprite's, reaches one step.
    const std::optional<uint32_t> pixel = event->sprite->getPixelAt(point, camera);
    // The top byte is the pixel's alpha. With a sprite alpha of 0.5, a pixel alpha of 200 gives
    // 100 and counts, while 1 gives 0.5 and does not. A point outside the sprite has no pixel and
    // misses.
    return pixel && static_cast<double>(*pixel >> 24) * event->sprite->alpha >= 1;
  }
  return event->object && event->object->overlapsPoint(point, true, camera);
}

void FlxMouseEventManager::update(double elapsed) {
  FlxBasic::update(elapsed);
  currentOver_.clear();
  for (size_t i = 0; i < _list.size(); ++i) {
    EventRef e = _list[i];
    FlxObject* o = e->object.get();
    if (!o || !o->alive || !o->exists || !o->visible || !e->mouseEnabled) continue;
    if (!checkOverlap(e.get())) continue;
    currentOver_.push_back(e);
    // An event without mouseChildren blocks those behind it, so at most one such event is hit per
    // step and it ends the search.
    if (!e->mouseChildren) break;
  }
  EventList previous;
  // From here on the hits live in local lists, so a callback that calls removeAll() cannot
  // invalidate the loops.
  previous.swap(_overList);
  EventList over;
  over.swap(currentOver_);

  // Leaving covers an object that is no longer hit and one that has been hidden or has stopped
  // existing.
  for (const auto& e : previous)
    if (e->onMouseOut && (!shown(e.get()) || !getRegister(e->object.get(), &over))) call(e->onMouseOut, e->object.get());
  // Compared by object, so one that was registered anew while under the pointer does not count as
  // entered again.
  for (const auto& e : over)
    if (e->onMouseOver && shown(e.get()) && !getRegister(e->object.get(), &previous))
      call(e->onMouseOver, e->object.get());

  FlxMouse* mouse = FlxG::mouse.get();
  // With the mouse missing or disabled, over and out have still been sent above; everything below
  // is skipped.
  if (mouse && mouse->enabled) {
    using namespace FlxInputState;
    if (mouse->get_justMoved())
      for (const auto& e : over)
        if (shown(e.get())) call(e->onMouseMove, e->object.get());
    // The loop condition is tested again for each button, because the callback may clear itself or
    // hide the object.
    for (const auto& e : over)
      for (size_t b = 0; b < e->mouseButtons.size() && e->onMouseDown && shown(e.get()); ++b)
        if (buttonIn(e->mouseButtons[b], JUST_PRESSED)) call(e->onMouseDown, e->object.get());
    // Remembers where the left press landed. A click needs the release to find the same object
    // still under the pointer.
    if (mouse->get_justPressed())
      for (const auto& e : over)
        if ((e->onMouseClick || e->onMouseDoubleClick) && shown(e.get())) _downList.push_back(e);
    for (const auto& e : over)
      for (size_t b = 0; b < e->mouseButtons.size() && e->onMouseUp && shown(e.get()); ++b)
        if (buttonIn(e->mouseButtons[b], JUST_RELEASED)) call(e->onMouseUp, e->object.get());
    // Must run before mouseClickedTime is renewed below. With a maxDoubleClickDelay of 500, a
    // release 501 ticks after the last one finds the list empty, while one at exactly 500 can
    // still complete a double click.
    if (!_clickList.empty() && gameTicks() - mouseClickedTime > maxDoubleClickDelay) _clickList = {};
    if (mouse->get_justReleased()) {
      mouseClickedTime = gameTicks();
      // The old clicks are set aside and the list starts empty, so an event that completes a
      // double click is not listed again. Of three quick clicks the second is the double, and the
      // third starts a new pair.
      EventList previousClicks = _clickList;
      if (!_clickList.empty()) _clickList = {};
      // A copy, since a click callback may empty _downList through removeAll().
      const EventList downs = _downList;
      for (const auto& e : downs) {
        if (!shown(e.get()) || !getRegister(e->object.get(), &over)) continue;
        call(e->onMouseClick, e->object.get());
        if (!e->onMouseDoubleClick) continue;
        if (getRegister(e->object.get(), &previousClicks))
          call(e->onMouseDoubleClick, e->object.get());
        else
          _clickList.push_back(e);
      }
    }
    // Once the left button is up, presses that ended elsewhere are forgotten and cannot become
    // clicks later.
    if (!_downList.empty() && !mouse->get_pressed()) _downList = {};
    if (mouse->wheel != 0)
      for (const auto& e : over)
        if (shown(e.get())) call(e->onMouseWheel, e->object.get());
  }
  // This step's hits become the next step's comparison. The old list's storage is handed to
  // currentOver_ for reuse, and clearing it releases the events.
  _overList.swap(over);
  currentOver_.swap(previous);
  currentOver_.clear();
}

RUNTIME_REGISTER() {
  using M = FlxMouseEventManager;
  // The defaults for `add` follow the same order as in the static entry point, so that both can be
  // called by name with only an object.
  runtime::ClassBuilder<M>("flixel.input.mouse.FlxMouseEventManager", "flixel.FlxBasic")
      .constructor<>()
      .field("mouseClickedTime", &M::mouseClickedTime)
      .field("maxDoubleClickDelay", &M::maxDoubleClickDelay)
      .method("add", &M::add, {nullptr, nullptr, nullptr, nullptr, false, true, true, nullptr})
      .method("remove", &M::remove)
      .method("removeAll", &M::removeAll)
      .method("reorder", &M::reorder)
      .method("setMouseDownCallback", &M::setMouseDownCallback)
      .method("setMouseUpCallback", &M::setMouseUpCallback)
      .method("setMouseClickCallback", &M::setMouseClickCallback)
      .method("setMouseDoubleClickCallback", &M::setMouseDoubleClickCallback)
      .method("setMouseOverCallback", &M::setMouseOverCallback)
      .method("setMouseOutCallback", &M::setMouseOutCallback)
      .method("setMouseMoveCallback", &M::setMouseMoveCallback)
      .method("setMouseWheelCallback", &M::setMouseWheelCallback)
      .method("setObjectMouseButtons", &M::setObjectMouseButtons)
      .method("setObjectMouseChildren", &M::setObjectMouseChildren)
      .method("setObjectMouseEnabled", &M::setObjectMouseEnabled)
      .method("isObjectMouseEnabled", &M::isObjectMouseEnabled)
      .method("isObjectMouseChildren", &M::isObjectMouseChildren)
      .method("update", &M::update)
      .method("destroy", &M::destroy);
}

}  // namespace flixel::input::mouse
