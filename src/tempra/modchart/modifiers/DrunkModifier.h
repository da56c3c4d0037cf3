#pragma once
// Sways notes with waves over the song time, the lane and the distance to
// the receptor: sideways ("drunk"), up and down ("tipsy") and in depth
// ("tipZ", "bumpy"). The "drunkZ" values are kept for scripts; no wave
// reads them.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class DrunkModifier : public NoteModifier {
  RUNTIME_OBJECT(DrunkModifier)
 public:
  uint8_t hooks() const override { return hooksOf<DrunkModifier>(); }
  bool placesInBatch() const override { return isExactly<DrunkModifier>(); }
  void placeEach(const Batch& batch) override;
  DrunkModifier();
  ~DrunkModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

 private:
  struct LaneWaves {
    struct Wave {
      bool known = false;
      uint64_t at = 0;
      double value = 0;
    };
    double cos(double at, int32_t lane);
    std::array<Wave, 8> waves;
  };

  // The values and the factors worked out of them that every note's waves
  // take, the same for all of a player's notes until a value changes.
  struct Waves {
    double tipsy, tipsyRate, tipsyLane;
    double drunk, drunkLane, drunkRate, drunkPeriod;
    double tipZ, tipZRate, tipZLane;
    double bumpy, bumpyOffset, bumpyPeriod, bumpyHeight;
  };
  const Waves& wavesFor(int32_t player) const;
  // One note's waves at song time `t` (seconds).
  void place(const Waves& v, double t, double visualDiff, ::math::Vector3& pos, int32_t data);
  mutable Kept<Waves> waves_;

  LaneWaves tipsyWave_, tipZWave_;
  SubSlot tipsy_, bumpy_, drunkSpeed_, drunkOffset_, drunkPeriod_, tipsySpeed_,
      tipsyOffset_, bumpyOffset_, bumpyPeriod_, tipZ_, tipZSpeed_, tipZOffset_;
};

}  // namespace tempra::modchart::modifiers
