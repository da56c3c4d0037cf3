/*
 * Exposes the front end's signals to scripts as read-through fields. Each field's getter goes
 * through one instantiation of `signalOf`, which asks the C++ signal member for its underlying
 * signal object.
 */
#include "flixel/system/frontEnds/SignalFrontEnd.h"

#include "flixel/FlxState.h"
#include "runtime/Bind.h"

namespace flixel::system::frontEnds {

namespace {

// The member pointer is a template argument, so members of different signal types all yield a
// plain function of one type, which `add` can take.
template <auto Member>
runtime::Ref<util::FlxBaseSignal> signalOf(SignalFrontEnd* self) {
  return (self->*Member).signal();
}

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<SignalFrontEnd> builder("flixel.system.frontEnds.SignalFrontEnd");
  builder.constructor<>();
  auto add = [&builder](const char* name, runtime::Ref<util::FlxBaseSignal> (*get)(SignalFrontEnd*)) {
    // Captures the function pointer by value, because the getter outlives this registration.
    // `builder` is captured by reference only in `add`, which is not used after it.
    builder.info()->ownField(runtime::Symbol(name)).getter = [get](runtime::Object* o) {
      return runtime::Dynamic(get(static_cast<SignalFrontEnd*>(o)));
    };
  };
  // The name and the member are paired by hand, so a new signal in the class needs its own line
  // here before scripts can see it.
  add("preStateSwitch", &signalOf<&SignalFrontEnd::preStateSwitch>);
  add("postStateSwitch", &signalOf<&SignalFrontEnd::postStateSwitch>);
  add("preStateCreate", &signalOf<&SignalFrontEnd::preStateCreate>);
  add("gameResized", &signalOf<&SignalFrontEnd::gameResized>);
  add("preGameReset", &signalOf<&SignalFrontEnd::preGameReset>);
  add("postGameReset", &signalOf<&SignalFrontEnd::postGameReset>);
  add("preGameStart", &signalOf<&SignalFrontEnd::preGameStart>);
  add("postGameStart", &signalOf<&SignalFrontEnd::postGameStart>);
  add("preUpdate", &signalOf<&SignalFrontEnd::preUpdate>);
  add("postUpdate", &signalOf<&SignalFrontEnd::postUpdate>);
  add("preDraw", &signalOf<&SignalFrontEnd::preDraw>);
  add("postDraw", &signalOf<&SignalFrontEnd::postDraw>);
  add("focusGained", &signalOf<&SignalFrontEnd::focusGained>);
  add("focusLost", &signalOf<&SignalFrontEnd::focusLost>);
}

}  // namespace flixel::system::frontEnds
