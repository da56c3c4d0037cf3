#pragma once
// Kicks notes sideways on every beat, from 0.3 beats before it to 0.4
// beats after, in a shape that follows the note's distance; the kick
// changes side every beat.

#include <string>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class BeatModifier : public NoteModifier {
  RUNTIME_OBJECT(BeatModifier)
 public:
  uint8_t hooks() const override { return hooksOf<BeatModifier>(); }
  const std::string& getName() const override;
  // Keyed to the gameplay state's beat; without a gameplay state, to the
  // beat the manager passes.
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;
};

}  // namespace tempra::modchart::modifiers
