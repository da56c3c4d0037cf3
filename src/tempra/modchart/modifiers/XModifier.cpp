/*
 * Sets the speed multiplier of notes to the player's value times the value of the note's lane.
 * updateNote does this for one note and updateEach for the active notes of a batch, and both take
 * the lane's factor from laneValue, so they agree.
 */
#include "tempra/modchart/modifiers/XModifier.h"

#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

XModifier::XModifier() = default;
XModifier::~XModifier() = default;

void XModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  // The index in lanes_ is the lane number, so the slots must be added in order from 0. The count
  // comes from the chart loaded at this moment.
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) lanes_.push_back(SubSlot("xmod" + std::to_string(i)));
}

const std::string& XModifier::getName() const {
  static const std::string name = "xmod";
  return name;
}

std::vector<std::string> XModifier::getSubmods() const {
  std::vector<std::string> names;
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) names.push_back("xmod" + std::to_string(i));
  return names;
}

// A lane without its own value multiplies by 0, as a missing name reads.
double XModifier::laneValue(int32_t lane, int32_t player) const {
  const bool known = lane >= 0 && size_t(lane) < lanes_.size();
  return known ? valueOf(lanes_[size_t(lane)], player) : 0;
}

void XModifier::updateNote(double, objects::Note* note, ::math::Vector3*, int32_t player) {
  // The product replaces the note's multiplier and doesn't build on the last one. A value of 2
  // with a lane value of 0.5 gives 1, and either of them at 0 gives 0.
  note->set_multSpeed(getValue(player) * laneValue(note->noteData, player));
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<XModifier>("tempra.modchart.modifiers.XModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void XModifier::updateEach(const Batch& batch) {
  // Each lane's speed is worked out once for the batch.
  const double v = getValue(batch.player);
  // Lives for this one batch, so a value changed later is picked up by the next batch.
  PerLane<double> speeds;
  forEachActive(batch, [&](Placing& p) {
    p.note->set_multSpeed(
        speeds.of(p.note->noteData, [&](int32_t lane) { return v * laneValue(lane, batch.player); }));
  });
}

}  // namespace tempra::modchart::modifiers
