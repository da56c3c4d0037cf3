/*
 * Turns pointer events into hover dimming, toggling and a call to upHandler. construct registers
 * four listeners that capture this button, and destroy has to take them off again. A press sets
 * _mouseDown, and the release that follows flips toggled and then calls the handler. Hover and
 * toggle state share the sprite's alpha, which they change through setAlpha.
 */
#include "flixel/system/ui/FlxSystemButton.h"

#include <algorithm>

#include "flixel/system/debug/DebuggerUtil.h"
#include "runtime/Bind.h"

namespace flixel::system::ui {

using platform::display::Event;

void FlxSystemButton::construct(runtime::Ref<platform::display::BitmapData> icon,
                                runtime::Ref<runtime::Function> handler, bool toggle) {
  if (icon) changeIcon(std::move(icon));
  upHandler = std::move(handler);
  toggleMode = toggle;
  listeners_[0] = addEventListener("mouseUp", [this](Event& e) { onMouseUp(e); });
  listeners_[1] = addEventListener("mouseDown", [this](Event& e) { onMouseDown(e); });
  listeners_[2] = addEventListener("mouseOut", [this](Event& e) { onMouseOut(e); });
  listeners_[3] = addEventListener("mouseOver", [this](Event& e) { onMouseOver(e); });
}

void FlxSystemButton::changeIcon(runtime::Ref<platform::display::BitmapData> icon) {
  // The old picture is removed only while it is still this button's child, as it may have been
  // moved to another parent.
  if (_icon && _icon->parent() == this) removeChild(_icon.get());
  _icon = runtime::make<platform::display::Bitmap>(debug::DebuggerUtil::fixSize(std::move(icon)));
  addChild(_icon.get());
}

bool FlxSystemButton::set_toggled(bool value) {
  // Outside toggle mode the flag still flips on each click, but the look stays as it is.
  if (toggleMode) setAlpha(value ? kToggledAlpha : 1.0);
  toggled = value;
  return value;
}

void FlxSystemButton::destroy() {
  for (uint64_t& id : listeners_) {
    if (id) removeEventListener(id);
    // A cleared id makes a second destroy skip the removal.
    id = 0;
  }
  _icon = nullptr;
  upHandler = nullptr;
}

void FlxSystemButton::onMouseDown(Event&) { _mouseDown = true; }

void FlxSystemButton::onMouseUp(Event&) {
  // A release without a press on this button is ignored. While disabled, the press mark is left as
  // it was.
  if (!enabled || !_mouseDown) return;
  set_toggled(!toggled);
  _mouseDown = false;
  // Runs last, so the handler already sees the new toggled value and a cleared press mark.
  if (upHandler) upHandler->call({});
}

void FlxSystemButton::onMouseOver(Event&) {
  // Relative to the current alpha: 1.0 becomes 0.8 on entry and 1.0 again on leaving, and a
  // toggled 0.3 goes to 0.1 and back.
  if (enabled) setAlpha(alpha - kHoverStep);
}

void FlxSystemButton::onMouseOut(Event&) {
  if (enabled) setAlpha(alpha + kHoverStep);
}

void FlxSystemButton::setAlpha(double value) { alpha = std::clamp(value, 0.0, 1.0); }

RUNTIME_REGISTER() {
  using B = FlxSystemButton;
  using runtime::Dynamic;
  // Wraps a pointer handler for calls by name. The handlers take an Event by reference, so one is
  // built from the first argument's string form, or from an empty string when there is no
  // argument.
  auto handler = [](void (B::*m)(Event&)) {
    return [m](B* self, runtime::Args args) {
      Event event(args.size() > 0 ? args[0].toString() : std::string());
      (self->*m)(event);
      return Dynamic();
    };
  };
  runtime::ClassBuilder<B>("flixel.system.ui.FlxSystemButton", "openfl.display.Sprite")
      .constructor<runtime::Ref<platform::display::BitmapData>, runtime::Ref<runtime::Function>, bool>(
          {Dynamic(), Dynamic(), Dynamic(false)})
      .field("upHandler", &B::upHandler)
      .field("enabled", &B::enabled)
      .field("toggleMode", &B::toggleMode)
      .field("toggled", &B::toggled)
      .setter("toggled", &B::set_toggled)
      .field("_icon", &B::_icon)
      .field("_mouseDown", &B::_mouseDown)
      .method("changeIcon", &B::changeIcon)
      .method("set_toggled", &B::set_toggled)
      .method("destroy", &B::destroy)
      .rawMethod("onMouseDown", 1, handler(&B::onMouseDown))
      .rawMethod("onMouseUp", 1, handler(&B::onMouseUp))
      .rawMethod("onMouseOver", 1, handler(&B::onMouseOver))
      .rawMethod("onMouseOut", 1, handler(&B::onMouseOut));
}

}  // namespace flixel::system::ui
