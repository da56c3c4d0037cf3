/*
 * Installs a plug-in that polls the keyboard in each update and jumps to the debug screen on a
 * fresh F8 press.
 */
#include "tempra/plugins/StateSwitchPlugin.h"

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/FlxInputState.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/system/frontEnds/PluginFrontEnd.h"
#include "runtime/Bind.h"
#include "tempra/plugins/DebugState.h"

namespace tempra::plugins {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;

void StateSwitchPlugin::init() { FlxG::plugins->addPlugin(runtime::make<StateSwitchPlugin>().get()); }

void StateSwitchPlugin::update(double) {
  constexpr int32_t kF8 = 119;
  // The key list may be null, so it is tested first. JUST_PRESSED keeps a held key from asking for
  // a switch again and again.
  if (!FlxG::keys || !FlxG::keys->checkStatus(kF8, flixel::input::FlxInputState::JUST_PRESSED)) return;
  // Set before the switch is requested, so that neither the old nor the new screen plays its
  // transition.
  FlxTransitionableState::skipNextTransIn = true;
  FlxTransitionableState::skipNextTransOut = true;
  FlxG::switchState(flixel::util::typeLimit::NextState::of<DebugState>());
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<StateSwitchPlugin>("tempra.plugins.StateSwitchPlugin", "flixel.FlxBasic")
      .constructor<>()
      .staticMethod("init", &StateSwitchPlugin::init);
}

}  // namespace tempra::plugins
