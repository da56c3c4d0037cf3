#include "flixel/FlxSubState.h"

#include "runtime/Bind.h"

namespace flixel {

using runtime::Ref;

// The background sprite that shows `bgColor` under the tile renderer comes
// with the sprite classes; until then the colour is only stored.
void FlxSubState::construct(uint32_t bgColor) {
  _created = false;
  FlxState::construct();
  openCallback.reset();
  closeCallback.reset();
  set_bgColor(bgColor);
}

uint32_t FlxSubState::set_bgColor(uint32_t color) { return _bgColor = color; }

void FlxSubState::close() {
  Ref<FlxState> parent = _parentState.lock();
  if (parent && parent->subState.get() == this) parent->closeSubState();
}

void FlxSubState::destroy() {
  FlxState::destroy();
  closeCallback.reset();
  openCallback.reset();
  _parentState = nullptr;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxSubState> builder("flixel.FlxSubState", "flixel.FlxState");
  builder.info()->ownField(runtime::Symbol("_parentState")).get = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<FlxSubState*>(o)->_parentState.get());
  };
  builder.constructor<uint32_t>({0})
      .field("openCallback", &FlxSubState::openCallback)
      .field("closeCallback", &FlxSubState::closeCallback)
      .field("_bgColor", &FlxSubState::_bgColor)
      .field("_created", &FlxSubState::_created)
      .property("bgColor", &FlxSubState::get_bgColor, &FlxSubState::set_bgColor)
      .method("close", &FlxSubState::close);
}

}  // namespace flixel
