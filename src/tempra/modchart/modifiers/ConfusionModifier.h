#pragma once
// Spins notes and receptors about their own centres: their angle is the
// modifier's value plus the lane's own terms; hold pieces take the angle
// their hold travels at. In effect from registration on, so it holds the
// angles at 0 while its values are 0.

#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class ConfusionModifier : public NoteModifier {
  RUNTIME_OBJECT(ConfusionModifier)
 public:
  uint8_t hooks() const override { return hooksOf<ConfusionModifier>(); }
  bool placesInBatch() const override { return isExactly<ConfusionModifier>(); }
  void updateEach(const Batch& batch) override;
  ConfusionModifier();
  ~ConfusionModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  bool shouldExecute(int32_t, double) const override { return true; }
  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  void updateReceptor(double beat, objects::StrumNote* receptor, ::math::Vector3* pos, int32_t player) override;
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;

 private:
  struct Lane {
    SubSlot note, receptor, confusion;
  };
  double laneAngle(int32_t lane, int32_t player, bool forNote) const;

  std::vector<Lane> lanes_;
};

}  // namespace tempra::modchart::modifiers
