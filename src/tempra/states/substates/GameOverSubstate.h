#pragma once
// The overlay shown when the player's health runs out: the dead character
// in the player's place, the death sound, the camera drifting to the
// character and zooming out, then the game-over music. Confirm restarts the
// song after a short fade to black, Back leaves for the menu the run came
// from. The song's scripts hear a fixed set of hooks and may change the
// static settings, but cannot stop a step.

#include <string>

#include "flixel/math/FlxPoint.h"
#include "runtime/Array.h"
#include "tempra/backend/MusicBeatSubstate.h"

namespace flixel {
class FlxObject;
class FlxSprite;
}  // namespace flixel
namespace flixel::util {
class FlxTimer;
}
namespace tempra::objects {
class BGSprite;
class Character;
}  // namespace tempra::objects
namespace tempra::objects::shader {
class ColorSwap;
}

namespace tempra::states::substates {

class GameOverSubstate : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(GameOverSubstate)
 public:
  GameOverSubstate();
  ~GameOverSubstate() override;
  // The camera position is accepted and not used.
  void construct(double x, double y, double camX, double camY);
  void create() override;
  void update(double elapsed) override;
  void beatHit() override;
  void destroy() override;

  // The death loop: zoom out and the game-over music at `volume`.
  void coolStartDeath(double volume = 1);
  // The retry; only the first call does anything.
  void endBullshit();

  static void resetVariables();

  static std::string characterName;
  static std::string deathSoundName;
  static std::string loopSoundName;
  static std::string endSoundName;
  static runtime::Ref<runtime::Array> camOffset;
  static runtime::Ref<GameOverSubstate> instance;

  runtime::Ref<objects::Character> boyfriend;
  flixel::math::FlxPoint camFollow;
  runtime::Ref<flixel::FlxObject> camFollowPos;
  runtime::Ref<objects::BGSprite> defeat;
  runtime::Ref<objects::BGSprite> gameOver;
  runtime::Ref<flixel::FlxSprite> ct;
  runtime::Ref<objects::shader::ColorSwap> colorSwap;
  bool updateCamera = false;
  bool playingDeathSound = false;
  std::string stageSuffix;
  bool startedDeath = false;
  bool isFollowingAlready = false;
  bool isEnding = false;

 private:
  void quit();
  bool isSpecial() const;
  // The retry's wait; cancelled when the player quits instead.
  runtime::Ref<flixel::util::FlxTimer> retryTimer_;
  bool left_ = false;
};

}  // namespace tempra::states::substates
