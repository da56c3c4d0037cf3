/*
 * Finds the deepest open sub-state and delivers widget events to it, turning what handlers throw
 * into reports. An event looks up its target afresh, is dropped when that state is no FlxUIState,
 * and otherwise runs `getEvent` inside the same guard that widgets can put around their own
 * callbacks.
 */
#include "flixel/addons/ui/FlxUI.h"

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/FlxSubState.h"
#include "flixel/addons/ui/FlxUIState.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"

namespace flixel::addons::ui {

using runtime::Dynamic;

FlxUI::Reporter FlxUI::reporter = &FlxUI::defaultReporter;

namespace {

// What the report calls the widget: its name, else the event's.
std::string widgetName(const Dynamic& sender, const std::string& fallback) {
  try {
    // A lookup that throws ends in the fallback too, just like a name that is empty or not a
    // string.
    const Dynamic n = runtime::Reflect::field(sender, "name");
    if (n.isString() && !n.toString().empty()) return n.toString();
  } catch (const std::exception&) {
  }
  return fallback;
}

}  // namespace

void FlxUI::construct(const Dynamic&, const Dynamic&) { FlxTypedSpriteGroup::construct(); }

FlxState* FlxUI::topState() {
  FlxState* top = FlxG::get_state();
  while (top && top->subState) top = top->subState.get();
  return top;
}

FlxUIState* FlxUI::eventTarget() { return dynamic_cast<FlxUIState*>(topState()); }

void FlxUI::event(const std::string& name, const Dynamic& sender, const Dynamic& data,
                  runtime::Ref<runtime::Array> params) {
  FlxUIState* target = eventTarget();
  if (!target) return;
  // The handler may close or replace this very state; the extra reference keeps it alive until
  // `getEvent` has returned.
  runtime::Ref<FlxUIState> keep(target);
  guard(widgetName(sender, name), [&] { target->getEvent(name, sender, data, std::move(params)); });
}

void FlxUI::guard(const std::string& widget, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    // Only exceptions derived from std::exception end here, others pass on to the caller. With an
    // empty reporter the error is dropped.
    if (reporter) reporter(widget, e.what());
  }
}

void FlxUI::defaultReporter(const std::string& widget, const std::string& message) {
  if (FlxG::log) FlxG::log->error(Dynamic("Widget \"" + widget + "\" failed: " + message));
}

RUNTIME_REGISTER() {
  using T = FlxUI;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUI", "flixel.group.FlxTypedSpriteGroup")
      .constructor<Dynamic, Dynamic>({Dynamic(), Dynamic()})
      .field("name", &T::name)
      .staticMethod("event", &T::event, {Dynamic()});
}

}  // namespace flixel::addons::ui
