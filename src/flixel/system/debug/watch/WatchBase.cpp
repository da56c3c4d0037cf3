/*
 * Registers the three watch window classes so that scripts can create them by name. One template
 * does the work for all of them, since they share the window's `construct` and differ in type,
 * name and superclass.
 */
#include "flixel/system/debug/watch/Tracker.h"
#include "flixel/system/debug/watch/Watch.h"
#include "flixel/system/debug/watch/WatchBase.h"

#include <optional>
#include <string>

#include "flixel/system/ui/FlxSystemButton.h"
#include "runtime/Bind.h"

namespace flixel::system::debug::watch {

namespace {

using runtime::Dynamic;
using runtime::Ref;

// Made by name with the window's arguments in the window's order. As for a
// window, scripts hold no rectangles, so no bounds are given.
template <class T>
void registerWindowClass(const char* name, const char* superName) {
  // Sets two ways to make a `T`: one that runs `construct` with script arguments, and one that
  // leaves the object unconstructed.
  runtime::ClassBuilder<T> builder(name, superName);
  builder.info()->setConstructor([](runtime::Args args) -> Ref<runtime::Object> {
    auto at = [&args](size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    // Null or missing flags take the fallback, so an explicit false stays distinct from an omitted
    // argument.
    auto flag = [&at](size_t i, bool fallback) { return at(i).isNull() ? fallback : at(i).isTrue(); };
    Ref<T> window(new T());
    // Argument 5 is never read: its place is the bounds, passed as `std::nullopt`, so the last two
    // flags keep positions 6 and 7.
    window->construct(at(0).isNull() ? std::string() : at(0).toString(),
                      runtime::fromDynamic<Ref<platform::display::BitmapData>>(at(1)),
                      at(2).isNull() ? 0.0 : at(2).asFloat(), at(3).isNull() ? 0.0 : at(3).asFloat(), flag(4, true),
                      std::nullopt, flag(6, false), flag(7, true));
    return window;
  });
  builder.info()->setEmptyFactory([]() -> Ref<runtime::Object> { return Ref<runtime::Object>(new T()); });
}

}  // namespace

RUNTIME_REGISTER() {
  registerWindowClass<WatchBase>("flixel.system.debug.watch.WatchBase", "flixel.system.debug.Window");
  registerWindowClass<Watch>("flixel.system.debug.watch.Watch", "flixel.system.debug.watch.WatchBase");
  registerWindowClass<Tracker>("flixel.system.debug.watch.Tracker", "flixel.system.debug.watch.Watch");
}

}  // namespace flixel::system::debug::watch
