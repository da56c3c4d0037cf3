/*
 * Declares a note modifier with one value per player and no submodifiers of its own, applied
 * either to a single note by getPos or to a whole batch by placeEach, with equal results.
 */
#pragma once
// Swaps neighbouring lanes pairwise.

#include <string>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class InvertModifier : public NoteModifier {
  RUNTIME_OBJECT(InvertModifier)
 public:
  uint8_t hooks() const override { return hooksOf<InvertModifier>(); }
  bool placesInBatch() const override { return isExactly<InvertModifier>(); }
  void placeEach(const Batch& batch) override;
  const std::string& getName() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;
};

}  // namespace tempra::modchart::modifiers
