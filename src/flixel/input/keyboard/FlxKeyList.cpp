/*
 * Registers the key list class and generates a getter and a get_ method for each named key from
 * FlxKey::keys(), so a key added there appears here without further work.
 */
#include "flixel/input/keyboard/FlxKeyList.h"

#include <string>

#include "flixel/input/FlxKeyManager.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "runtime/Bind.h"

namespace flixel::input::keyboard {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxKeyList> builder("flixel.input.keyboard.FlxKeyList", "flixel.input.FlxBaseKeyList");
  builder.constructor<int32_t, FlxKeyManager*>();
  runtime::ClassInfo* info = builder.info();
  for (const auto& key : FlxKey::keys()) {
    const int32_t code = key.code;
    // Captures the code by value. The cast is unchecked, so the receiver must be a FlxKeyList.
    auto get = [code](runtime::Object* o) -> runtime::Dynamic {
      return runtime::Dynamic(static_cast<FlxKeyList*>(o)->check(code));
    };
    info->ownField(runtime::Symbol(key.name)).getter = get;
    runtime::MethodInfo& m = info->ownMethod(runtime::Symbol(std::string("get_") + key.name));
    m.arity = 0;
    m.invoke = [get](runtime::Object* o, runtime::Args) { return get(o); };
  }
}

}  // namespace flixel::input::keyboard
