#pragma once
// Slides each lane toward the same lane of the other player's field; a third field is measured against the unshifted layout.

#include <string>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class OpponentModifier : public NoteModifier {
  RUNTIME_OBJECT(OpponentModifier)
 public:
  uint8_t hooks() const override { return hooksOf<OpponentModifier>(); }
  bool placesInBatch() const override { return isExactly<OpponentModifier>(); }
  void placeEach(const Batch& batch) override;
  const std::string& getName() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;
};

}  // namespace tempra::modchart::modifiers
