#pragma once
// Scales each note's scroll speed through its speed multiplier: the
// modifier's value times its lane's own. In effect from registration on,
// so a value of 0 stops the notes of that player.

#include <string>
#include <vector>

#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class XModifier : public NoteModifier {
  RUNTIME_OBJECT(XModifier)
 public:
  uint8_t hooks() const override { return hooksOf<XModifier>(); }
  bool placesInBatch() const override { return isExactly<XModifier>(); }
  void updateEach(const Batch& batch) override;
  XModifier();
  ~XModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  bool shouldExecute(int32_t, double) const override { return true; }
  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;

 private:
  // The lane's own factor; 0 for a lane without one.
  double laneValue(int32_t lane, int32_t player) const;
  std::vector<SubSlot> lanes_;
};

}  // namespace tempra::modchart::modifiers
