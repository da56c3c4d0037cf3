#pragma once
// One event of a button: a callback and a sound, fired together.

#include "flixel/sound/FlxSound.h"
#include "runtime/Function.h"

namespace flixel::ui {

class FlxButtonEvent : public runtime::Object {
  RUNTIME_OBJECT(FlxButtonEvent)
 public:
  void construct(runtime::Ref<runtime::Function> callback = nullptr, runtime::Ref<sound::FlxSound> sound = nullptr);
  // The callback, then the sound from its beginning.
  void fire();
  void destroy();

  runtime::Ref<runtime::Function> callback;
  runtime::Ref<sound::FlxSound> sound;
};

}  // namespace flixel::ui
