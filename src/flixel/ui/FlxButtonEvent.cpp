/*
 * Pairs a script callback with a sound and exposes both to the runtime.
 */
#include "flixel/ui/FlxButtonEvent.h"

#include "runtime/Bind.h"

namespace flixel::ui {

void FlxButtonEvent::construct(runtime::Ref<runtime::Function> c, runtime::Ref<sound::FlxSound> s) {
  callback = std::move(c);
  sound = std::move(s);
}

void FlxButtonEvent::fire() {
  if (callback) callback->call();
  // Tested after the callback has run, so a callback that clears or swaps the sound decides what
  // plays.
  if (sound) sound->play(true);
}

void FlxButtonEvent::destroy() {
  callback.reset();
  // Destroys the sound itself, not just this reference, so another holder of it is left with a
  // destroyed sound.
  if (sound) sound->destroy();
  sound.reset();
}

RUNTIME_REGISTER() {
  using T = FlxButtonEvent;
  const runtime::Dynamic none;
  runtime::ClassBuilder<T>("flixel.ui.FlxButtonEvent")
      .constructor<runtime::Ref<runtime::Function>, runtime::Ref<sound::FlxSound>>({none, none})
      .field("callback", &T::callback)
      .field("sound", &T::sound)
      .method("fire", &T::fire)
      .method("destroy", &T::destroy);
}

}  // namespace flixel::ui
