/*
 * Runs the start-up steps in a fixed order when the state is created, and registers the state and
 * its key lists with the runtime by name. The lists are static, so the registration and other
 * screens can use them without an Init object.
 */
#include "tempra/Init.h"

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "flixel/util/FlxSave.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "runtime/Bind.h"
#include "tempra/backend/PlayerSettings.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra {

using flixel::FlxG;
using flixel::util::FlxSave;
using flixel::util::_FlxSave::FlxSharedObject;

std::vector<int32_t> Init::muteKeys = {48};
std::vector<int32_t> Init::volumeDownKeys = {109, 189};
std::vector<int32_t> Init::volumeUpKeys = {107, 187};

void Init::create() {
  FlxState::create();
  if (FlxG::sound) {
    FlxG::sound->muteKeys = muteKeys;
    FlxG::sound->volumeDownKeys = volumeDownKeys;
    FlxG::sound->volumeUpKeys = volumeUpKeys;
  }
  // The players exist before the preferences load, whose key bindings are
  // applied to player 1.
  backend::PlayerSettings::init();
  // A save object that is already there is kept and only bound again; one is made when none
  // exists, because the bind below needs an object.
  if (!FlxG::save) FlxG::save = runtime::make<FlxSave>();
  FlxG::save->bind("tempra", runtime::Dynamic(FlxSharedObject::applicationCompany + "/" +
                                              FlxSave::validate(FlxSharedObject::applicationFile)));
  // Last, so that the players exist and the slot is bound by then.
  data::ClientPrefs::loadPrefs();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Init>("tempra.Init", "flixel.FlxState")
      .constructor<>()
      .staticField("muteKeys", &Init::muteKeys)
      .staticField("volumeDownKeys", &Init::volumeDownKeys)
      .staticField("volumeUpKeys", &Init::volumeUpKeys);
}

}  // namespace tempra
