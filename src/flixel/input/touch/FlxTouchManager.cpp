/*
 * Turns the stage's touch events into a list of live FlxTouch objects. Event handlers find a touch
 * by its point id and change its position, pressure and input state; update() then steps the
 * touches and retires those already released. `list` and `_inactiveTouches` own the objects, while
 * `_touchesCache` holds raw pointers into `list`, so an entry has to go whenever its touch leaves
 * that list.
 */
#include "flixel/input/touch/FlxTouchManager.h"

#include <algorithm>

#include "flixel/input/FlxPointer.h"
#include "platform/app/Stage.h"
#include "runtime/Bind.h"

namespace flixel::input::touch {

int32_t FlxTouchManager::maxTouchPoints = 0;

// The listeners capture `this`, so they must be gone before the object is. The dispatchers have to
// outlive the manager, as they are kept by plain pointer.
FlxTouchManager::~FlxTouchManager() {
  for (auto& [dispatcher, id] : listeners_) dispatcher->remove(id);
}

void FlxTouchManager::construct() {
  auto& stage = platform::app::Stage::current();
  auto listen = [this](platform::input::EventDispatcher<TouchEvent>& d, void (FlxTouchManager::*handler)(TouchEvent&)) {
    listeners_.emplace_back(&d, d.add([this, handler](TouchEvent& e) { (this->*handler)(e); }));
  };
  listen(stage.touchBegin, &FlxTouchManager::handleTouchBegin);
  listen(stage.touchEnd, &FlxTouchManager::handleTouchEnd);
  listen(stage.touchMove, &FlxTouchManager::handleTouchMove);
}

FlxTouch* FlxTouchManager::getByID(int32_t touchPointID) const {
  auto it = _touchesCache.find(touchPointID);
  return it == _touchesCache.end() ? nullptr : it->second;
}

// The result is returned as a copy even when touchArray is filled. Do not pass the manager's own
// `list`: it would be emptied before the loop reads it.
FlxTouchManager::TouchList FlxTouchManager::withState(TouchList* touchArray, bool (FlxTouch::*state)() const) const {
  TouchList own;
  TouchList& out = touchArray ? *touchArray : own;
  out.clear();
  for (const auto& touch : list)
    if ((touch.get()->*state)()) out.push_back(touch);
  return out;
}

FlxTouchManager::TouchList FlxTouchManager::justStarted(TouchList* touchArray) const {
  return withState(touchArray, &FlxTouch::get_justPressed);
}

FlxTouchManager::TouchList FlxTouchManager::justReleased(TouchList* touchArray) const {
  return withState(touchArray, &FlxTouch::get_justReleased);
}

// A touch without an input is listed but cannot be found by getByID().
FlxTouch* FlxTouchManager::add(const runtime::Ref<FlxTouch>& touch) {
  list.push_back(touch);
  if (touch->input) _touchesCache[touch->input->ID] = touch.get();
  return touch.get();
}

// Takes the most recently retired touch first. Either way the touch joins the end of `list`, which
// keeps the order in which fingers went down.
FlxTouch* FlxTouchManager::recycle(int32_t x, int32_t y, int32_t pointID, double pressure) {
  if (_inactiveTouches.empty()) return add(runtime::make<FlxTouch>(x, y, pointID, pressure));
  runtime::Ref<FlxTouch> touch = std::move(_inactiveTouches.back());
  _inactiveTouches.pop_back();
  touch->recycle(x, y, pointID, pressure);
  return add(touch);
}

void FlxTouchManager::handleTouchBegin(TouchEvent& event) {
  const int32_t x = FlxPointer::truncate(event.stageX);
  const int32_t y = FlxPointer::truncate(event.stageY);
  // An id can still be listed here, for example when a finger lifts and lands again before
  // update() has retired it. Pressing the same object again avoids two touches with one id.
  FlxTouch* touch = getByID(event.touchPointID);
  if (touch) {
    touch->setXY(x, y);
    touch->pressure = event.pressure;
  } else {
    touch = recycle(x, y, event.touchPointID, event.pressure);
  }
  if (touch->input) touch->input->press();
}

void FlxTouchManager::handleTouchMove(TouchEvent& event) {
  FlxTouch* touch = getByID(event.touchPointID);
  // Moves for an unknown id are dropped. After reset(), a finger still on the screen is therefore
  // ignored until its next begin event.
  if (!touch) return;
  touch->setXY(FlxPointer::truncate(event.stageX), FlxPointer::truncate(event.stageY));
  touch->pressure = event.pressure;
}

void FlxTouchManager::handleTouchEnd(TouchEvent& event) {
  FlxTouch* touch = getByID(event.touchPointID);
  // The touch stays listed, so update() can still report the release and record its swipe.
  if (touch && touch->input) touch->input->release();
}

void FlxTouchManager::update() {
  // Runs backwards because erasing shifts later entries down. With three touches, retiring index 1
  // moves the one from index 2, already handled, into its place, and the loop goes on to index 0.
  for (size_t i = list.size(); i-- > 0;) {
    FlxTouch* touch = list[i].get();
    // Tested before touch->update(), so a touch that becomes released during this step stays
    // listed until the next one.
    if (touch->input && touch->input->current == FlxInputState::RELEASED) {
      touch->input->reset();
      // The id is read after input->reset(), which therefore has to leave it unchanged.
      _touchesCache.erase(touch->input->ID);
      _inactiveTouches.push_back(std::move(list[i]));
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      touch->update();
    }
  }
}

// Retires the touches without running their update(), so cutting a press short this way records no
// swipe.
void FlxTouchManager::reset() {
  _touchesCache.clear();
  for (auto& touch : list) {
    if (touch->input) touch->input->reset();
    _inactiveTouches.push_back(std::move(touch));
  }
  list.clear();
}

// Both lists need the call, since a retired touch still holds its pooled press point.
void FlxTouchManager::destroy() {
  _touchesCache.clear();
  for (auto& touch : list) touch->destroy();
  for (auto& touch : _inactiveTouches) touch->destroy();
  list.clear();
  _inactiveTouches.clear();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTouchManager>("flixel.input.touch.FlxTouchManager")
      .constructor<>()
      .field("list", &FlxTouchManager::list)
      .field("_inactiveTouches", &FlxTouchManager::_inactiveTouches)
      .staticField("maxTouchPoints", &FlxTouchManager::maxTouchPoints)
      .method("getByID", &FlxTouchManager::getByID)
      .method("getFirst", &FlxTouchManager::getFirst)
      .rawMethod("justStarted", 1, [](FlxTouchManager* m, runtime::Args) { return runtime::toDynamic(m->justStarted()); })
      .rawMethod("justReleased", 1,
                 [](FlxTouchManager* m, runtime::Args) { return runtime::toDynamic(m->justReleased()); })
      .method("recycle", &FlxTouchManager::recycle)
      .method("update", &FlxTouchManager::update)
      .method("reset", &FlxTouchManager::reset)
      .method("onFocus", &FlxTouchManager::onFocus)
      .method("onFocusLost", &FlxTouchManager::onFocusLost)
      .method("destroy", &FlxTouchManager::destroy);
}

}  // namespace flixel::input::touch
