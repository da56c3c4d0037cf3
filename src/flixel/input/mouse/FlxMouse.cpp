/*
 * Turns the stage's mouse events into button states, a wheel value and a cursor that follows the
 * pointer. Button and wheel listeners write state as events arrive; update() then samples the
 * position, moves the cursor container and advances the buttons. Two cursors share the work, the
 * bitmap in cursorContainer and the platform's own, and `visible` and `useSystemCursor` choose
 * between them. record() and playback() trade the same state with a replay, sharing
 * _lastLeftButtonState. construct() must run before events are expected, and destroy() detaches
 * the listeners before it drops the buttons.
 */
#include "flixel/input/mouse/FlxMouse.h"

#include "flixel/FlxG.h"
#include "flixel/input/GameLink.h"
#include "flixel/input/mouse/GraphicCursor.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "runtime/Bind.h"

namespace flixel::input::mouse {

using platform::app::Stage;
using platform::display::Bitmap;
using platform::display::BitmapData;

namespace {

// With no current application the request is dropped.
void setPlatformCursorVisible(bool visible) {
  if (auto* app = platform::app::Application::current()) app->setCursorVisible(visible);
}

}  // namespace

// The listeners capture a raw `this`, so none may stay in a dispatcher once the mouse is gone.
// After destroy() the list is already empty and this does nothing.
FlxMouse::~FlxMouse() { removeListeners(); }

void FlxMouse::listen(platform::input::EventDispatcher<MouseEvent>& dispatcher,
                      void (FlxMouse::*handler)(MouseEvent&)) {
  // The id returned by add() is kept with its dispatcher, since removal needs both. The dispatcher
  // is held by plain pointer and must live until removeListeners().
  listeners_.emplace_back(&dispatcher, dispatcher.add([this, handler](MouseEvent& e) { (this->*handler)(e); }));
}

void FlxMouse::listenButton(platform::input::EventDispatcher<MouseEvent>& dispatcher, FlxMouseButton* button,
                            bool down) {
  // The button is owned by this mouse and outlives the listener.
  listeners_.emplace_back(&dispatcher, dispatcher.add([this, button, down](MouseEvent& e) {
    // Read at each event rather than at registration, so a change of `enabled` takes effect at the
    // next event with no listener added or removed.
    if (!enabled) return;
    if (down)
      button->onDown(e);
    else
      button->onUp(e);
  }));
}

void FlxMouse::construct(platform::display::Sprite* container) {
  cursorContainer = container;
  Stage& stage = Stage::current();
  // Each button has to exist before its listenButton() calls, because the closure captures the raw
  // pointer.
  _leftButton = runtime::make<FlxMouseButton>(FlxMouseButton::LEFT);
  listenButton(stage.mouseDown, _leftButton.get(), true);
  listenButton(stage.mouseUp, _leftButton.get(), false);
  _middleButton = runtime::make<FlxMouseButton>(FlxMouseButton::MIDDLE);
  _rightButton = runtime::make<FlxMouseButton>(FlxMouseButton::RIGHT);
  listenButton(stage.middleMouseDown, _middleButton.get(), true);
  listenButton(stage.middleMouseUp, _middleButton.get(), false);
  listenButton(stage.rightMouseDown, _rightButton.get(), true);
  listenButton(stage.rightMouseUp, _rightButton.get(), false);
  listen(stage.mouseLeave, &FlxMouse::onMouseLeave);
  listen(stage.mouseWheel, &FlxMouse::onMouseWheel);
  if (FlxG::signals) {
    // The bound function is kept in a member so that destroy() can hand the same one to remove().
    onGameStartListener_ = runtime::bindMethod(this, &FlxMouse::onGameStart);
    FlxG::signals->postGameStart.add(onGameStartListener_);
  }
  // No cursor bitmap is loaded yet. onGameStart() applies `visible` later and loads the default
  // one through showCursor() if it is needed.
  setPlatformCursorVisible(false);
}

void FlxMouse::update() {
  // Saved before the new position is taken, since the delta getters and get_justMoved() subtract
  // these from the current values: x going from 100 to 104 gives a deltaX of 4.
  _prevX = x;
  _prevY = y;
  _prevViewX = viewX;
  _prevViewY = viewY;
  setRawPositionUnsafe(gameMouseX(), gameMouseY());
  if (visible && cursorContainer) {
    cursorContainer->x = gameMouseX();
    cursorContainer->y = gameMouseY();
  }
  // Buttons come after the position, because a button that was just pressed copies viewX and viewY
  // from the global mouse.
  for (FlxMouseButton* button : {_leftButton.get(), _middleButton.get(), _rightButton.get()})
    if (button) button->update();
  // A wheel value lasts through one update. With a delta of 3, the first update() finds _wheelUsed
  // set, keeps 3 and clears the flag; the next one, with no new event, sets wheel to 0.
  if (!_wheelUsed) wheel = 0;
  _wheelUsed = false;
}

void FlxMouse::reset() {
  for (FlxMouseButton* button : {_leftButton.get(), _middleButton.get(), _rightButton.get()})
    if (button) button->reset();
}

// Buttons are reset first, so a press held when focus went away does not carry over. set_visible()
// has to come last: set_useSystemCursor(true) shows the platform cursor whatever `visible` says,
// and hiding it again for an invisible mouse is left to set_visible(false).
void FlxMouse::onFocus() {
  reset();
  set_useSystemCursor(useSystemCursor);
  set_visible(_visibleWhenFocusLost);
}

void FlxMouse::onFocusLost() {
  // Saved before set_visible(false) overwrites it; onFocus() restores from here.
  _visibleWhenFocusLost = visible;
  if (visible) set_visible(false);
  // After set_visible(), because hideCursor() also hides the platform cursor.
  setPlatformCursorVisible(true);
}

// Assigning the value it already has is deliberate work: the setter does not skip equal values, so
// this puts the current setting on screen.
void FlxMouse::onGameStart() { set_visible(visible); }

void FlxMouse::onMouseWheel(MouseEvent& event) {
  if (!enabled) return;
  _wheelUsed = true;
  // Deltas are not summed: of several wheel events between two updates, the last one counts.
  wheel = event.delta;
}

// Releases the right and middle buttons; the left one keeps its state when the pointer leaves the
// stage.
void FlxMouse::onMouseLeave(MouseEvent& event) {
  if (!enabled) return;
  if (_rightButton) _rightButton->onUp(event);
  if (_middleButton) _middleButton->onUp(event);
}

runtime::Ref<system::replay::MouseRecord> FlxMouse::record() {
  const int32_t button = _leftButton ? _leftButton->current : FlxInputState::RELEASED;
  // The four values are compared with the last record made or, for the button, the last one played
  // back. Moving from gameX 10 to 12 gives a record, and a second call with nothing changed gives
  // null.
  if (gameX == _lastX && gameY == _lastY && button == _lastLeftButtonState && wheel == _lastWheel) return nullptr;
  _lastX = gameX;
  _lastY = gameY;
  _lastLeftButtonState = button;
  _lastWheel = wheel;
  return runtime::make<system::replay::MouseRecord>(gameX, gameY, button, wheel);
}

void FlxMouse::playback(system::replay::MouseRecord* record) {
  if (!record) return;
  using namespace FlxInputState;
  // A replay file may hold anything: a state outside the four reads as up.
  const int32_t state = record->button >= JUST_RELEASED && record->button <= JUST_PRESSED ? record->button : RELEASED;
  // Only the change from held to up sends the event. PRESSED followed by JUST_RELEASED sends one;
  // a RELEASED record after that sends none, as _lastLeftButtonState is then already up.
  if (_lastLeftButtonState >= PRESSED && state <= RELEASED) {
    MouseEvent up;
    up.stageX = record->x;
    up.stageY = record->y;
    up.button = platform::input::MouseButton::Left;
    Stage::current().mouseUp.dispatch(up);
  }
  // Written after the dispatch, which also reaches this mouse's own left button listener, so the
  // recorded state has the last word.
  if (_leftButton) _leftButton->current = state;
  _lastLeftButtonState = state;
  // _wheelUsed is left alone, so the next update() clears this value unless a wheel event comes
  // first.
  wheel = record->wheel;
  _rawX = record->x;
  _rawY = record->y;
  // Needs both raw coordinates in place, since the other positions are derived from them.
  updatePositions();
}

// With the system cursor the container is not touched; showSystemCursor() is what hides it.
// Otherwise a default bitmap is loaded the first time one is needed.
void FlxMouse::showCursor() {
  if (useSystemCursor) {
    setPlatformCursorVisible(true);
    return;
  }
  if (!cursor) load();
  if (cursorContainer) cursorContainer->visible = true;
  setPlatformCursorVisible(false);
}

void FlxMouse::hideCursor() {
  if (cursorContainer) cursorContainer->visible = false;
  setPlatformCursorVisible(false);
}

// The show or hide step runs even when the value is unchanged, which onGameStart() and onFocus()
// rely on.
bool FlxMouse::set_visible(bool value) {
  if (value)
    showCursor();
  else
    hideCursor();
  return visible = value;
}

// Changes what is on screen but neither `visible` nor `useSystemCursor`; the setters record those.
void FlxMouse::showSystemCursor() {
  if (cursorContainer) cursorContainer->visible = false;
  setPlatformCursorVisible(true);
}

void FlxMouse::hideSystemCursor() {
  setPlatformCursorVisible(false);
  // A mouse that is set invisible stays so when the platform cursor is given up.
  if (visible && cursorContainer) cursorContainer->visible = true;
}

bool FlxMouse::set_useSystemCursor(bool value) {
  if (value)
    showSystemCursor();
  else
    hideSystemCursor();
  return useSystemCursor = value;
}

void FlxMouse::removeCursor() {
  // The parent is checked because the bitmap may have been moved elsewhere or never added.
  if (cursor && cursorContainer && cursor->parent() == cursorContainer.get()) cursorContainer->removeChild(cursor.get());
}

// The previous cursor leaves the container first, so at most the new one is shown. A bitmap passed
// in is used itself, not copied, and its position and scale are overwritten below.
void FlxMouse::load(const runtime::Dynamic& graphic, double scale, int32_t xOffset, int32_t yOffset) {
  removeCursor();
  runtime::Ref<Bitmap> bitmap;
  if (auto* asBitmap = dynamic_cast<Bitmap*>(graphic.asObject())) {
    bitmap = asBitmap;
  } else if (auto* data = dynamic_cast<BitmapData*>(graphic.asObject())) {
    bitmap = runtime::make<Bitmap>(runtime::Ref<BitmapData>(data));
  } else if (graphic.isString()) {
    // Without an asset front end the bitmap is still made, with null data.
    runtime::Ref<BitmapData> data = FlxG::assets ? FlxG::assets->getBitmapData(graphic.toString(), false) : nullptr;
    bitmap = runtime::make<Bitmap>(data);
  } else {
    bitmap = runtime::make<Bitmap>(runtime::Ref<BitmapData>(runtime::make<GraphicCursor>()));
  }
  // The offset is relative to the container, which update() places at the pointer: with the
  // container at x 100, an xOffset of -8 puts the bitmap's origin at 92.
  bitmap->x = xOffset;
  bitmap->y = yOffset;
  bitmap->scaleX = bitmap->scaleY = scale;
  cursor = bitmap;
  if (cursorContainer) cursorContainer->addChild(cursor.get());
}

void FlxMouse::unload() {
  if (!cursor) return;
  // While the container is showing, the default cursor replaces the old one so the pointer does
  // not vanish. When it is hidden the bitmap is simply dropped, and showCursor() loads a default
  // later.
  if (cursorContainer && cursorContainer->visible) {
    load();
    return;
  }
  removeCursor();
  cursor = nullptr;
}

void FlxMouse::removeListeners() {
  for (auto& [dispatcher, id] : listeners_) dispatcher->remove(id);
  listeners_.clear();
}

void FlxMouse::destroy() {
  // Comes before the buttons are dropped, as the listeners hold raw pointers to them.
  removeListeners();
  cursorContainer = nullptr;
  cursor = nullptr;
  // Iterates over the addresses of the members so that each one can be set to null; later calls
  // such as update() and reset() test for that.
  for (auto* button : {&_leftButton, &_middleButton, &_rightButton}) {
    if (*button) (*button)->destroy();
    *button = nullptr;
  }
  if (onGameStartListener_ && FlxG::signals) FlxG::signals->postGameStart.remove(onGameStartListener_);
  onGameStartListener_ = nullptr;
}

RUNTIME_REGISTER() {
  // `visible` and `useSystemCursor` are properties, so a write by name runs the setter and changes
  // the screen. `_cursor` is a second name for `cursor`, and the deltaScreen names read the same
  // getters as deltaView.
  runtime::ClassBuilder<FlxMouse>("flixel.input.mouse.FlxMouse", "flixel.input.FlxPointer")
      .field("enabled", &FlxMouse::enabled)
      .field("wheel", &FlxMouse::wheel)
      .field("cursorContainer", &FlxMouse::cursorContainer)
      .field("cursor", &FlxMouse::cursor)
      .field("_cursor", &FlxMouse::cursor)
      .property("visible", &FlxMouse::get_visible, &FlxMouse::set_visible)
      .property("useSystemCursor", &FlxMouse::get_useSystemCursor, &FlxMouse::set_useSystemCursor)
      .field("_leftButton", &FlxMouse::_leftButton)
      .field("_middleButton", &FlxMouse::_middleButton)
      .field("_rightButton", &FlxMouse::_rightButton)
      .field("_wheelUsed", &FlxMouse::_wheelUsed)
      .field("_visibleWhenFocusLost", &FlxMouse::_visibleWhenFocusLost)
      .field("_lastX", &FlxMouse::_lastX)
      .field("_lastY", &FlxMouse::_lastY)
      .field("_lastWheel", &FlxMouse::_lastWheel)
      .field("_lastLeftButtonState", &FlxMouse::_lastLeftButtonState)
      .field("_prevX", &FlxMouse::_prevX)
      .field("_prevY", &FlxMouse::_prevY)
      .field("_prevViewX", &FlxMouse::_prevViewX)
      .field("_prevViewY", &FlxMouse::_prevViewY)
      .getter("deltaX", &FlxMouse::get_deltaX)
      .getter("deltaY", &FlxMouse::get_deltaY)
      .getter("deltaViewX", &FlxMouse::get_deltaViewX)
      .getter("deltaViewY", &FlxMouse::get_deltaViewY)
      .getter("deltaScreenX", &FlxMouse::get_deltaViewX)
      .getter("deltaScreenY", &FlxMouse::get_deltaViewY)
      .getter("justMoved", &FlxMouse::get_justMoved)
      .getter("pressed", &FlxMouse::get_pressed)
      .getter("justPressed", &FlxMouse::get_justPressed)
      .getter("released", &FlxMouse::get_released)
      .getter("justReleased", &FlxMouse::get_justReleased)
      .getter("pressedRight", &FlxMouse::get_pressedRight)
      .getter("justPressedRight", &FlxMouse::get_justPressedRight)
      .getter("releasedRight", &FlxMouse::get_releasedRight)
      .getter("justReleasedRight", &FlxMouse::get_justReleasedRight)
      .getter("pressedMiddle", &FlxMouse::get_pressedMiddle)
      .getter("justPressedMiddle", &FlxMouse::get_justPressedMiddle)
      .getter("releasedMiddle", &FlxMouse::get_releasedMiddle)
      .getter("justReleasedMiddle", &FlxMouse::get_justReleasedMiddle)
      .method("update", &FlxMouse::update)
      .method("reset", &FlxMouse::reset)
      .method("onFocus", &FlxMouse::onFocus)
      .method("onFocusLost", &FlxMouse::onFocusLost)
      .method("onGameStart", &FlxMouse::onGameStart)
      .method("load", &FlxMouse::load, {runtime::Dynamic(), 1.0, 0, 0})
      .method("unload", &FlxMouse::unload)
      .method("set_visible", &FlxMouse::set_visible)
      .method("set_useSystemCursor", &FlxMouse::set_useSystemCursor)
      .method("showCursor", &FlxMouse::showCursor)
      .method("hideCursor", &FlxMouse::hideCursor)
      .method("showSystemCursor", &FlxMouse::showSystemCursor)
      .method("hideSystemCursor", &FlxMouse::hideSystemCursor)
      .method("record", &FlxMouse::record)
      .method("playback", &FlxMouse::playback)
      .method("destroy", &FlxMouse::destroy);
}

}  // namespace flixel::input::mouse
