#pragma once
// The overlay the gameplay state opens when the player's health runs out,
// for the player character at (x, y) with the camera at (camX, camY). Its
// static settings are read when an overlay is built; every song starts
// from their defaults.

#include <string>

#include "runtime/Array.h"
#include "tempra/backend/MusicBeatSubstate.h"

namespace tempra::states::substates {

class GameOverSubstate : public backend::MusicBeatSubstate {
  RUNTIME_OBJECT(GameOverSubstate)
 public:
  void construct(double x = 0, double y = 0, double camX = 0, double camY = 0);

  static void resetVariables();

  static std::string characterName, deathSoundName, loopSoundName, endSoundName;
  static runtime::Ref<runtime::Array> camOffset;
};

}  // namespace tempra::states::substates
