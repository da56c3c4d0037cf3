#pragma once
// Adds script-set offsets on all three axes, for the whole field and for
// single lanes (pixels across and down, depth units in z); every axis has
// a second "-a" term. Its own value is the field's x.

#include <array>
#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class TransformModifier : public NoteModifier {
  RUNTIME_OBJECT(TransformModifier)
 public:
  uint8_t hooks() const override { return hooksOf<TransformModifier>(); }
  bool placesInBatch() const override { return isExactly<TransformModifier>(); }
  void placeEach(const Batch& batch) override;
  TransformModifier();
  ~TransformModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  int32_t getOrder() const override { return 1000; }
  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

 private:
  // x, y, z, x-a, y-a, z-a.
  using Axes = std::array<SubSlot, 6>;
  Axes field_;
  std::vector<Axes> lanes_;
  // What a note is moved by on each axis, for the field and then for each
  // lane, the same for all of a player's notes until a value changes.
  struct Shift {
    std::array<double, 3> field{};
    std::vector<std::array<double, 3>> lanes;
  };
  const Shift& shiftFor(int32_t player) const;
  mutable Kept<Shift> shift_;
};

}  // namespace tempra::modchart::modifiers
