#pragma once
// Runs notes and receptors up and down the screen in laps of three beats
// (at the tempo when it is made); notes on another lap than the song fade.

#include <string>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class ReceptorScrollModifier : public NoteModifier {
  RUNTIME_OBJECT(ReceptorScrollModifier)
 public:
  uint8_t hooks() const override { return hooksOf<ReceptorScrollModifier>(); }
  bool placesInBatch() const override { return isExactly<ReceptorScrollModifier>(); }
  void placeEach(const Batch& batch) override;
  void updateEach(const Batch& batch) override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  const std::string& getName() const override;
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

  // Milliseconds per lap.
  double moveSpeed = 0;

 private:
  // One note run along the lap at value `v`, with a lap length.
  void run(double v, double timeDiff, ::math::Vector3& pos) const;
  // The lap the song is in; what a note of another one gives up.
  double songLap() const;
  void giveUp(double songLap, objects::Note& note) const;
};

}  // namespace tempra::modchart::modifiers
