#include "tempra/data/scripts/Globals.h"

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "runtime/Reflect.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Type.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

runtime::Dynamic Globals::Function_Stop = runtime::Dynamic(1);
runtime::Dynamic Globals::Function_Continue = runtime::Dynamic(0);
runtime::Dynamic Globals::Function_Halt = runtime::Dynamic(2);

runtime::Dynamic Globals::getInstance() {
  // Only the gameplay state that runs now: a song that ended leaves its
  // instance behind.
  states::PlayState* game = states::PlayState::get_instance();
  if (!game || static_cast<flixel::FlxState*>(game) != flixel::FlxG::get_state()) return {};
  if (game->isDead) {
    // The overlay is read by name: it belongs to the screens above this one.
    if (const runtime::ClassInfo* over = runtime::Type::resolveClass("tempra.states.substates.GameOverSubstate"))
      return runtime::Reflect::field(runtime::Dynamic(over), runtime::Symbol("instance"));
    return {};
  }
  return runtime::Dynamic(static_cast<runtime::Object*>(game));
}

RUNTIME_REGISTER() {
  runtime::StaticsBuilder("tempra.data.scripts.Globals")
      .staticField("Function_Stop", &Globals::Function_Stop)
      .staticField("Function_Continue", &Globals::Function_Continue)
      .staticField("Function_Halt", &Globals::Function_Halt)
      .staticMethod("getInstance", &Globals::getInstance);
}

}  // namespace tempra::data::scripts
