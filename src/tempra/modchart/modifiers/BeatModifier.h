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
  bool placesInBatch() const override { return isExactly<BeatModifier>(); }
  void placeEach(const Batch& batch) override;
  const std::string& getName() const override;
  // Keyed to the gameplay state's beat; without a gameplay state, to the
  // beat the manager passes.
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

 private:
  // The kick at a beat, the same for every note of a frame: worked out once
  // for each beat it is asked at.
  struct Kick {
    bool known = false;
    uint64_t at = 0;
    bool kicks = false;
    double amount = 0;
  };
  const Kick& kickAt(double b);
  // The kick at the gameplay state's beat now, or at `beat` without one.
  const Kick& kickNow(double beat);
  Kick kick_;
};

}  // namespace tempra::modchart::modifiers
