/*
 * Watches two keys from a plug-in, which outlives the screens it rebuilds. Both keys end in the
 * same reset; F6 first queues a one-time clearing of the caches for the moment the new screen is
 * about to be created.
 */
#include "tempra/plugins/HotReloadPlugin.h"

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"

namespace tempra::plugins {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;

namespace {

constexpr int32_t kF5 = 116, kF6 = 117;

// False while there is no keyboard. Only the frame in which the key goes down counts, so holding
// it does not reset again and again.
bool justPressed(int32_t key) {
  return FlxG::keys && FlxG::keys->checkStatus(key, flixel::input::FlxInputState::JUST_PRESSED);
}

// Both flags are set ahead of the reset, so that neither leaving the old screen nor entering the
// new one plays a transition.
void rebuildWithoutTransitions() {
  FlxTransitionableState::skipNextTransIn = true;
  FlxTransitionableState::skipNextTransOut = true;
  FlxG::resetState();
}

}  // namespace

void HotReloadPlugin::init() { FlxG::plugins->addPlugin(runtime::make<HotReloadPlugin>().get()); }

void HotReloadPlugin::update(double) {
  if (justPressed(kF5)) rebuildWithoutTransitions();
  // The callback must be registered before the reset is requested. Being added once, it removes
  // itself after that screen, and later screen changes keep their caches.
  if (justPressed(kF6)) {
    // The next screen only, after it is built and before it loads anything.
    FlxG::signals->preStateCreate.addOnce([](flixel::FlxState*) {
      Paths::clearStoredMemory();
      Paths::clearUnusedMemory();
    });
    rebuildWithoutTransitions();
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<HotReloadPlugin>("tempra.plugins.HotReloadPlugin", "flixel.FlxBasic")
      .constructor<>()
      .staticMethod("init", &HotReloadPlugin::init);
}

}  // namespace tempra::plugins
