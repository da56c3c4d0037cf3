/*
 * Holds the callbacks and options of one registered object, and offers static calls that pass to
 * one shared manager. A registration is filled by construct(), read by the manager on every update
 * and emptied by destroy(). The static calls keep no state of their own beyond globalManager, so
 * the registrations themselves live in the manager's lists.
 */
#include "flixel/input/mouse/FlxMouseEvent.h"

#include "flixel/input/mouse/FlxMouseButton.h"
#include "flixel/input/mouse/FlxMouseEventManager.h"
#include "runtime/Bind.h"

namespace flixel::input::mouse {

// Null until the manager is assigned, and each static call tests it for that reason.
runtime::Ref<FlxMouseEventManager> FlxMouseEvent::globalManager;

// Only four callbacks are given here. Click, double click, move and wheel start null and are
// filled through the setters.
void FlxMouseEvent::construct(FlxObject* object_, Callback onDown, Callback onUp, Callback onOver, Callback onOut,
                              bool mouseChildren_, bool mouseEnabled_, bool pixelPerfect_,
                              std::vector<int32_t> buttons) {
  object = object_;
  onMouseDown = std::move(onDown);
  onMouseUp = std::move(onUp);
  onMouseOver = std::move(onOver);
  onMouseOut = std::move(onOut);
  mouseChildren = mouseChildren_;
  mouseEnabled = mouseEnabled_;
  pixelPerfect = pixelPerfect_;
  // Null when the object is not a sprite; the manager then tests the object's bounds even if
  // pixelPerfect is set.
  sprite = dynamic_cast<FlxSprite*>(object_);
  // The default keeps the manager's loops over buttons from being empty, which would leave
  // onMouseDown and onMouseUp silent.
  mouseButtons = buttons.empty() ? std::vector<int32_t>{FlxMouseButton::LEFT} : std::move(buttons);
}

// The manager may still hold this event in a list it is walking when a callback removes the
// object. A null object and null callbacks make it skip the event, so emptying it is enough and
// the lists need no repair.
void FlxMouseEvent::destroy() {
  object = nullptr;
  sprite = nullptr;
  // Dropping the references also lets go of whatever the callbacks captured.
  for (Callback* c : {&onMouseDown, &onMouseUp, &onMouseClick, &onMouseDoubleClick, &onMouseOver, &onMouseOut,
                      &onMouseMove, &onMouseWheel})
    *c = nullptr;
  mouseButtons.clear();
}

// Before the global manager exists the forwards do nothing and the queries
// answer as for an unregistered object.
#define FORWARD(call) \
  if (globalManager) return globalManager->call

FlxObject* FlxMouseEvent::add(FlxObject* object, Callback d, Callback u, Callback ov, Callback ou, bool children,
                              bool enabled, bool pixelPerfect, std::vector<int32_t> buttons) {
  // The macro returns from this function when a manager exists, so the line below is reached only
  // without one. `buttons` is moved from only in the forwarded case. The object comes back either
  // way, so a caller can register it in the middle of an expression.
  FORWARD(add(object, d, u, ov, ou, children, enabled, pixelPerfect, std::move(buttons)));
  return object;
}
// Returns its argument whether or not it was registered.
FlxObject* FlxMouseEvent::remove(FlxObject* object) {
  FORWARD(remove(object));
  return object;
}
// The macro expands to `return` with a void expression, which C++ permits in a void function; the
// same holds for the setters below.
void FlxMouseEvent::removeAll() { FORWARD(removeAll()); }
void FlxMouseEvent::reorder() { FORWARD(reorder()); }
// Each setter replaces a single callback of an object that is already registered, and a null
// callback turns that one off. For an unknown object the manager does nothing.
void FlxMouseEvent::setMouseDownCallback(FlxObject* o, Callback c) { FORWARD(setMouseDownCallback(o, c)); }
void FlxMouseEvent::setMouseUpCallback(FlxObject* o, Callback c) { FORWARD(setMouseUpCallback(o, c)); }
// This setter and those for double click, move and wheel are the way to supply callbacks that
// add() has no parameter for.
void FlxMouseEvent::setMouseClickCallback(FlxObject* o, Callback c) { FORWARD(setMouseClickCallback(o, c)); }
void FlxMouseEvent::setMouseDoubleClickCallback(FlxObject* o, Callback c) { FORWARD(setMouseDoubleClickCallback(o, c)); }
void FlxMouseEvent::setMouseOverCallback(FlxObject* o, Callback c) { FORWARD(setMouseOverCallback(o, c)); }
void FlxMouseEvent::setMouseOutCallback(FlxObject* o, Callback c) { FORWARD(setMouseOutCallback(o, c)); }
void FlxMouseEvent::setMouseMoveCallback(FlxObject* o, Callback c) { FORWARD(setMouseMoveCallback(o, c)); }
void FlxMouseEvent::setMouseWheelCallback(FlxObject* o, Callback c) { FORWARD(setMouseWheelCallback(o, c)); }
void FlxMouseEvent::setObjectMouseButtons(FlxObject* o, std::vector<int32_t> b) { FORWARD(setObjectMouseButtons(o, b)); }
// More than a flag change: the manager also takes the registration out and inserts it again, since
// its place in the list depends on this value.
void FlxMouseEvent::setObjectMouseChildren(FlxObject* o, bool v) { FORWARD(setObjectMouseChildren(o, v)); }
void FlxMouseEvent::setObjectMouseEnabled(FlxObject* o, bool v) { FORWARD(setObjectMouseEnabled(o, v)); }
bool FlxMouseEvent::isObjectMouseChildren(FlxObject* o) {
  FORWARD(isObjectMouseChildren(o));
  return false;
}
// False can mean either that the object is disabled or that it is not registered.
bool FlxMouseEvent::isObjectMouseEnabled(FlxObject* o) {
  FORWARD(isObjectMouseEnabled(o));
  return false;
}
#undef FORWARD

RUNTIME_REGISTER() {
  using E = FlxMouseEvent;
  // The defaults given for `add` stand for the eight parameters after the object, in order, and
  // have to be kept in step with the C++ defaults in the class.
  runtime::ClassBuilder<E>("flixel.input.mouse.FlxMouseEvent")
      .constructor<FlxObject*, E::Callback, E::Callback, E::Callback, E::Callback, bool, bool, bool,
                   std::vector<int32_t>>()
      .field("object", &E::object)
      .field("onMouseDown", &E::onMouseDown)
      .field("onMouseUp", &E::onMouseUp)
      .field("onMouseClick", &E::onMouseClick)
      .field("onMouseDoubleClick", &E::onMouseDoubleClick)
      .field("onMouseOver", &E::onMouseOver)
      .field("onMouseOut", &E::onMouseOut)
      .field("onMouseMove", &E::onMouseMove)
      .field("onMouseWheel", &E::onMouseWheel)
      .field("mouseChildren", &E::mouseChildren)
      .field("mouseEnabled", &E::mouseEnabled)
      .field("pixelPerfect", &E::pixelPerfect)
      .field("sprite", &E::sprite)
      .field("mouseButtons", &E::mouseButtons)
      .staticField("globalManager", &E::globalManager)
      .staticMethod("add", &E::add, {nullptr, nullptr, nullptr, nullptr, false, true, true, nullptr})
      .staticMethod("remove", &E::remove)
      .staticMethod("removeAll", &E::removeAll)
      .staticMethod("reorder", &E::reorder)
      .staticMethod("setMouseDownCallback", &E::setMouseDownCallback)
      .staticMethod("setMouseUpCallback", &E::setMouseUpCallback)
      .staticMethod("setMouseClickCallback", &E::setMouseClickCallback)
      .staticMethod("setMouseDoubleClickCallback", &E::setMouseDoubleClickCallback)
      .staticMethod("setMouseOverCallback", &E::setMouseOverCallback)
      .staticMethod("setMouseOutCallback", &E::setMouseOutCallback)
      .staticMethod("setMouseMoveCallback", &E::setMouseMoveCallback)
      .staticMethod("setMouseWheelCallback", &E::setMouseWheelCallback)
      .staticMethod("setObjectMouseButtons", &E::setObjectMouseButtons)
      .staticMethod("setObjectMouseChildren", &E::setObjectMouseChildren)
      .staticMethod("setObjectMouseEnabled", &E::setObjectMouseEnabled)
      .staticMethod("isObjectMouseChildren", &E::isObjectMouseChildren)
      .staticMethod("isObjectMouseEnabled", &E::isObjectMouseEnabled);
}

}  // namespace flixel::input::mouse
