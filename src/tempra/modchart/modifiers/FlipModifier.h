#pragma once
// Mirrors the lane order of a field; the mirror is exact for four lanes.

#include <string>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class FlipModifier : public NoteModifier {
  RUNTIME_OBJECT(FlipModifier)
 public:
  uint8_t hooks() const override { return hooksOf<FlipModifier>(); }
  bool placesInBatch() const override { return isExactly<FlipModifier>(); }
  void placeEach(const Batch& batch) override;
  const std::string& getName() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;
};

}  // namespace tempra::modchart::modifiers
