#pragma once
// The players of the running game and their controls. Player 1 always plays
// on the keyboard and on gamepad 0 when one is connected; a second gamepad
// makes a player 2, who has no keys and plays on gamepad 1.

#include <cstdint>

#include "flixel/util/FlxSignal.h"
#include "tempra/data/Controls.h"

namespace tempra::backend {

class PlayerSettings : public runtime::Object {
  RUNTIME_OBJECT(PlayerSettings)
 public:
  void construct(int32_t id, const data::KeyboardScheme& scheme);
  // Drops the keys and binds those of `scheme`.
  void setKeyboardScheme(const data::KeyboardScheme& scheme);

  // Creates the missing players and attaches gamepads 0 and 1 again. An
  // empty gamepad slot is logged and that player goes on without the pad.
  static void init();
  static void reset();

  int32_t id = 0;
  runtime::Ref<data::Controls> controls;

  static int32_t numPlayers;
  static int32_t numAvatars;
  static runtime::Ref<PlayerSettings> player1;
  static runtime::Ref<PlayerSettings> player2;
  static runtime::Ref<flixel::util::FlxSignal1> onAvatarAdd;
  static runtime::Ref<flixel::util::FlxSignal1> onAvatarRemove;
};

}  // namespace tempra::backend
