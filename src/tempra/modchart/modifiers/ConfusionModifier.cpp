/*
 * Sets the angle of notes and receptors from the modifier's value and per-lane terms. construct
 * makes three slots for each lane of the chart, and laneAngle sums them for either a note or a
 * receptor. updateNote, updateReceptor and updateEach all take their lane angles from it, so a
 * change to the sum belongs there.
 */
#include "tempra/modchart/modifiers/ConfusionModifier.h"

#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::modchart::modifiers {

ConfusionModifier::ConfusionModifier() = default;
ConfusionModifier::~ConfusionModifier() = default;

void ConfusionModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  // Slots are appended in lane order because laneAngle uses the lane number as the index. Their
  // names must match the numbered ones in getSubmods.
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    const std::string lane = std::to_string(i);
    lanes_.push_back(
        Lane{SubSlot("note" + lane + "Angle"), SubSlot("receptor" + lane + "Angle"), SubSlot("confusion" + lane)});
  }
}

const std::string& ConfusionModifier::getName() const {
  static const std::string name = "confusion";
  return name;
}

std::vector<std::string> ConfusionModifier::getSubmods() const {
  std::vector<std::string> names = {"noteAngle", "receptorAngle"};
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    const std::string lane = std::to_string(i);
    names.push_back("note" + lane + "Angle");
    names.push_back("receptor" + lane + "Angle");
    names.push_back("confusion" + lane);
  }
  return names;
}

double ConfusionModifier::laneAngle(int32_t lane, int32_t player, bool forNote) const {
  double angle = getValue(player);
  // A lane without slots still turns by the modifier's own value.
  if (lane < 0 || size_t(lane) >= lanes_.size()) return angle;
  const Lane& terms = lanes_[size_t(lane)];
  // With a value of 10, a lane confusion of 5 and a note angle of 20, the note stands at 35, while
  // the lane's receptor, its own angle at 0, stands at 15.
  return angle + valueOf(terms.confusion, player) + valueOf(forNote ? terms.note : terms.receptor, player);
}

void ConfusionModifier::updateNote(double, objects::Note* note, ::math::Vector3*, int32_t player) {
  // The angle is replaced, not added to, so repeated updates do not accumulate.
  note->set_angle(note->isSustainNote ? note->mAngle : laneAngle(note->noteData, player, true));
}

void ConfusionModifier::updateReceptor(double, objects::StrumNote* receptor, ::math::Vector3*, int32_t player) {
  receptor->set_angle(laneAngle(receptor->noteData, player, false));
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<ConfusionModifier>("tempra.modchart.modifiers.ConfusionModifier",
                                           "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void ConfusionModifier::updateEach(const Batch& batch) {
  // Each lane's angle is worked out once for the batch.
  PerLane<double> angles;
  forEachActive(batch, [&](Placing& p) {
    objects::Note& note = *p.note;
    // The choice must stay the same as in updateNote, or hold pieces would turn differently in a
    // batch. Notes take the angle for the batch's player.
    note.set_angle(note.isSustainNote
                       ? note.mAngle
                       : angles.of(note.noteData, [&](int32_t lane) { return laneAngle(lane, batch.player, true); }));
  });
}

}  // namespace tempra::modchart::modifiers
