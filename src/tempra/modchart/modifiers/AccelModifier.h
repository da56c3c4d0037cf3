#pragma once
// Bends the approach so notes speed up near the receptors ("boost") or
// slow down ("brake"), plus an up-and-down wave; the effect points the same
// way on reversed lanes.

#include <array>
#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class ReverseModifier;

class AccelModifier : public NoteModifier {
  RUNTIME_OBJECT(AccelModifier)
 public:
  uint8_t hooks() const override { return hooksOf<AccelModifier>(); }
  bool placesInBatch() const override { return isExactly<AccelModifier>(); }
  void placeEach(const Batch& batch) override;
  AccelModifier();
  ~AccelModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override { return {"brake", "wave"}; }
  // A manager without the scroll modifier counts every lane as unreversed.
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

 private:
  const ReverseModifier* reverseNow() const;
  const std::array<double, 3>& valuesFor(int32_t player) const;
  // One note moved, `r` its lane's scroll.
  void place(const std::array<double, 3>& values, double r, double visualDiff, ::math::Vector3& pos);

  SubSlot brake_, wave_;
  // wave, brake and boost, read once while nothing changes.
  mutable Kept<std::array<double, 3>> values_;
  mutable const NamedMap* registry_ = nullptr;
  mutable uint64_t stamp_ = 0;
  mutable const ReverseModifier* reverse_ = nullptr;
};

}  // namespace tempra::modchart::modifiers
