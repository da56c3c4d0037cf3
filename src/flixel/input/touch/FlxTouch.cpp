/*
 * Follows one finger from press to release and turns the release into a swipe. FlxTouchManager
 * feeds positions through setXY() and presses or releases `input` as events arrive; update() then
 * advances that input and reacts to the state it finds. The press point and time noted in one
 * update() are what a later one hands to FlxSwipe.
 */
#include "flixel/input/touch/FlxTouch.h"

#include "flixel/FlxG.h"
#include "flixel/input/FlxSwipe.h"
#include "flixel/input/GameLink.h"
#include "runtime/Bind.h"

namespace flixel::input::touch {

using math::FlxPoint;

void FlxTouch::construct(int32_t x_, int32_t y_, int32_t pointID, double pressure_) {
  justPressedTimeInTicks = -1;
  justPressedPosition = FlxPoint::get();
  input = runtime::make<FlxInput>(pointID);
  setXY(x_, y_);
  pressure = pressure_;
}

// Leaves justPressedPosition alone, so moving the finger does not shift the start of a coming
// swipe.
void FlxTouch::setXY(int32_t x_, int32_t y_) {
  flashPoint = stageToGame(x_, y_);
  setRawPositionUnsafe(flashPoint.x, flashPoint.y);
}

// The press position and time keep their old values here; update() overwrites them once it sees
// the new press.
void FlxTouch::recycle(int32_t x_, int32_t y_, int32_t pointID, double pressure_) {
  setXY(x_, y_);
  if (input) {
    input->ID = pointID;
    input->reset();
  }
  pressure = pressure_;
}

void FlxTouch::update() {
  if (!input) return;
  input->update();
  if (input->get_justPressed()) {
    if (justPressedPosition) justPressedPosition->set(viewX, viewY);
    justPressedTimeInTicks = gameTicks();
  } else if (input->get_justReleased()) {
    // The swipe gets a point of its own, because justPressedPosition is overwritten by the next
    // press and returns to the pool in destroy().
    FlxPoint start = FlxPoint::get();
    if (justPressedPosition) start->copyFrom(justPressedPosition);
    FlxG::swipes.push_back(runtime::make<FlxSwipe>(input->ID, start, getViewPosition(), justPressedTimeInTicks));
  }
}

// Afterwards the touch reads as released and update() returns at once, since both check for a null
// input.
void FlxTouch::destroy() {
  input = nullptr;
  if (justPressedPosition) justPressedPosition->put();
  justPressedPosition = nullptr;
  flashPoint = {};
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTouch>("flixel.input.touch.FlxTouch", "flixel.input.FlxPointer")
      .constructor<int32_t, int32_t, int32_t, double>({0, 0, 0, 0.0})
      .field("pressure", &FlxTouch::pressure)
      .field("input", &FlxTouch::input)
      .field("justPressedPosition", &FlxTouch::justPressedPosition)
      .field("justPressedTimeInTicks", &FlxTouch::justPressedTimeInTicks)
      .getter("touchPointID", &FlxTouch::get_touchPointID)
      .getter("pressed", &FlxTouch::get_pressed)
      .getter("justPressed", &FlxTouch::get_justPressed)
      .getter("released", &FlxTouch::get_released)
      .getter("justReleased", &FlxTouch::get_justReleased)
      .method("get_touchPointID", &FlxTouch::get_touchPointID)
      .method("get_pressed", &FlxTouch::get_pressed)
      .method("get_justPressed", &FlxTouch::get_justPressed)
      .method("get_released", &FlxTouch::get_released)
      .method("get_justReleased", &FlxTouch::get_justReleased)
      .method("setXY", &FlxTouch::setXY)
      .method("recycle", &FlxTouch::recycle)
      .method("update", &FlxTouch::update)
      .method("destroy", &FlxTouch::destroy);
}

}  // namespace flixel::input::touch
