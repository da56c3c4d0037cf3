#pragma once
// The notice that the engine is older than its newest release. Confirming
// opens the releases page, going back does not; either way the message
// fades and the title screen follows. Only scripts open it, by name.

#include <string>

#include "flixel/text/FlxText.h"
#include "tempra/backend/MusicBeatState.h"

namespace tempra::states {

class OutdatedState : public backend::MusicBeatState {
  RUNTIME_OBJECT(OutdatedState)
 public:
  void create() override;
  void update(double elapsed) override;

  // The message for an engine `version` when `newest` is out.
  static std::string message(const std::string& version, const std::string& newest);

  runtime::Ref<flixel::text::FlxText> warnText;

  // Set once the player has left a notice; nothing sets it back, so a later
  // notice of the same run takes no input.
  static bool leftState;
  // The page that lists the engine's releases.
  static std::string releasesPage;
};

}  // namespace tempra::states
