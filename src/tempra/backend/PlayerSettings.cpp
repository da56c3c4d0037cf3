/*
 * Keeps the players in static references and ties keyboard schemes and gamepads to their controls.
 * Control enters through init, which creates the players that are missing, counts them and hands
 * the pads to attachPad. It may run again at a later time, since existing players are kept; reset
 * drops them, so that the next init starts afresh.
 */
#include "tempra/backend/PlayerSettings.h"

#include "flixel/FlxG.h"
#include "flixel/input/gamepad/FlxGamepadManager.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"

namespace tempra::backend {

using data::KeyboardScheme;
using flixel::FlxG;

int32_t PlayerSettings::numPlayers = 0;
int32_t PlayerSettings::numAvatars = 0;
runtime::Ref<PlayerSettings> PlayerSettings::player1;
runtime::Ref<PlayerSettings> PlayerSettings::player2;
// Both signals are made with the statics, so listeners can join before there is a player, and
// reset leaves them in place.
runtime::Ref<flixel::util::FlxSignal1> PlayerSettings::onAvatarAdd =
    runtime::make<flixel::util::FlxSignal1>();
runtime::Ref<flixel::util::FlxSignal1> PlayerSettings::onAvatarRemove =
    runtime::make<flixel::util::FlxSignal1>();

namespace {

// A gamepad counted as active whose slot is empty would stop start-up if
// it threw; the player simply goes without it.
void attachPad(PlayerSettings& player, int32_t padID) {
  auto* pads = FlxG::gamepads.get();
  if (!pads || !pads->getByID(padID)) {
    FlxG::log->error(runtime::Dynamic("Unexpected null gamepad. id:" + std::to_string(padID)));
    return;
  }
  player.controls->addDefaultGamepad(padID);
}

}  // namespace

void PlayerSettings::construct(int32_t id_, const KeyboardScheme& scheme) {
  id = id_;
  // The name follows the id, which starts at 0: the player held in `player1` has controls named
  // "player0".
  controls = runtime::make<data::Controls>("player" + std::to_string(id), scheme);
}

void PlayerSettings::setKeyboardScheme(const KeyboardScheme& scheme) {
  controls->setKeyboardScheme(scheme, true);
}

void PlayerSettings::init() {
  // An existing player keeps its controls and the keys bound to them, and numPlayers grows just
  // for a new one, so repeated calls don't count a player twice.
  if (!player1) {
    player1 = runtime::make<PlayerSettings>(0, KeyboardScheme::solo());
    ++numPlayers;
  }
  int32_t active = FlxG::gamepads ? FlxG::gamepads->get_numActiveGamepads() : 0;
  // The count decides how many slots are tried, not which: one active pad means slot 0, two or
  // more mean slots 0 and 1.
  if (active >= 1) attachPad(*player1, 0);
  if (active >= 2) {
    if (!player2) {
      player2 = runtime::make<PlayerSettings>(1, KeyboardScheme::none());
      ++numPlayers;
    }
    attachPad(*player2, 1);
  }
}

void PlayerSettings::reset() {
  player1 = nullptr;
  player2 = nullptr;
  numPlayers = 0;
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PlayerSettings>("tempra.backend.PlayerSettings")
      .constructor<int32_t, KeyboardScheme>()
      .field("id", &PlayerSettings::id)
      .field("controls", &PlayerSettings::controls)
      .method("setKeyboardScheme", &PlayerSettings::setKeyboardScheme)
      .staticField("numPlayers", &PlayerSettings::numPlayers)
      .staticField("numAvatars", &PlayerSettings::numAvatars)
      .staticField("player1", &PlayerSettings::player1)
      .staticField("player2", &PlayerSettings::player2)
      .staticField("onAvatarAdd", &PlayerSettings::onAvatarAdd)
      .staticField("onAvatarRemove", &PlayerSettings::onAvatarRemove)
      .staticMethod("init", &PlayerSettings::init)
      .staticMethod("reset", &PlayerSettings::reset);
}

}  // namespace tempra::backend
