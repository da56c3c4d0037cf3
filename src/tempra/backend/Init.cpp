/*
 * Runs the start-up steps in one pass of `create` and reports each to `afterStep` if it is set.
 * The order carries dependencies: players come before preferences, the save slot is bound before
 * preferences, full screen and completed weeks are read from it, and the title screen is requested
 * last.
 */
#include "tempra/backend/Init.h"

#include "Main.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/input/keyboard/FlxKey.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "tempra/Paths.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/backend/DebugDisplay.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/backend/TempraRatioScaleMode.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Highscore.h"
#include "tempra/data/SaveSlot.h"
#include "tempra/data/WeekData.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/objects/video/TempraVideoSprite.h"
#include "tempra/plugins/HotReloadPlugin.h"
#include "tempra/plugins/StateSwitchPlugin.h"
#include "tempra/states/StoryMenuState.h"
#include "tempra/states/TitleState.h"

namespace tempra::backend {

using flixel::FlxG;
using flixel::util::FlxSave;
using flixel::util::_FlxSave::FlxSharedObject;
using runtime::Dynamic;

// These codes are what InputFormatter shows as "0" for mute, "#-" and "-" for down, and "#+" and
// "+" for up.
std::vector<int32_t> Init::muteKeys = {48};
std::vector<int32_t> Init::volumeDownKeys = {109, 189};
std::vector<int32_t> Init::volumeUpKeys = {107, 187};
std::function<void(int)> Init::afterStep;

namespace {

void hideMouse() {
  if (FlxG::mouse) FlxG::mouse->set_visible(false);
}

}  // namespace

void Init::create() {
  FlxState::create();
  int step = 0;
  // Counts a step once its work is finished. A new call in the middle shifts the number of every
  // later step that `afterStep` sees.
  const auto done = [&step] {
    ++step;
    if (afterStep) afterStep(step);
  };
  data::scripts::TempraIris::InitLogger();
  done();
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  done();
  Paths::pushGlobalMods();
  done();
  data::WeekData::loadTheFirstEnabledMod();
  done();
  if (FlxG::game) FlxG::game->focusLostFramerate = 60;
  done();
  if (FlxG::sound) {
    FlxG::sound->muteKeys = muteKeys;
    FlxG::sound->volumeDownKeys = volumeDownKeys;
    FlxG::sound->volumeUpKeys = volumeUpKeys;
  }
  done();
  if (FlxG::keys) FlxG::keys->preventDefaultKeys = {flixel::input::keyboard::FlxKey::TAB};
  done();
  hideMouse();
  done();
  // The players exist before the preferences load, whose key bindings are
  // applied to player 1.
  PlayerSettings::init();
  done();
  // An existing save object is kept and only bound to the slot; one is made just where none
  // exists. Everything below that touches `FlxG::save` relies on it.
  if (!FlxG::save) FlxG::save = runtime::make<FlxSave>();
  data::SaveSlot::bind(*FlxG::save, "tempra",
                       FlxSharedObject::applicationCompany + "/" + FlxSave::validate(FlxSharedObject::applicationFile));
  done();
  data::ClientPrefs::loadPrefs();
  // The overlay was made before the preferences were read.
  if (Main::fpsVar) Main::fpsVar->visible = data::ClientPrefs::showFPS;
  data::Highscore::load();
  done();
  objects::video::TempraVideoSprite::init();
  done();
  FlxG::set_scaleMode(runtime::make<TempraRatioScaleMode>());
  done();
  const runtime::Ref<runtime::Anon>& saved = FlxG::save->data;
  // Only a stored boolean true switches to full screen; an empty save, a missing entry or another
  // type leaves the window as it is. MusicBeatState writes this entry on every update.
  if (saved && !FlxG::save->isEmpty() && saved->get("fullscreen").isBool() && saved->get("fullscreen").asBool())
    FlxG::set_fullscreen(true);
  done();
  if (saved) {
    const Dynamic weeks = saved->get("weekCompleted");
    // An entry that is absent or not a string map leaves the current `weekCompleted` in place.
    if (auto* map = weeks.as<runtime::StringMap>()) states::StoryMenuState::weekCompleted = map;
  }
  done();
  hideMouse();
  done();
  plugins::HotReloadPlugin::init();
  plugins::StateSwitchPlugin::init();
  done();
  // The exit handler is added under the same test as the start, so a client that is already
  // running gets no second shutdown handler from here.
  if (!api::DiscordClient::isInitialized) {
    api::DiscordClient::initialize();
    platform::app::Stage::current().exit.add([](platform::app::ExitEvent&) { api::DiscordClient::shutdown(); });
  }
  done();
  // Kept at the end, so that the title screen finds every service above ready. Step 19 reports the
  // request for the switch.
  FlxG::switchState(flixel::util::typeLimit::NextState::of<states::TitleState>());
  done();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Init>("tempra.backend.Init", "flixel.FlxState")
      .constructor<>()
      .staticField("muteKeys", &Init::muteKeys)
      .staticField("volumeDownKeys", &Init::volumeDownKeys)
      .staticField("volumeUpKeys", &Init::volumeUpKeys);
}

}  // namespace tempra::backend
