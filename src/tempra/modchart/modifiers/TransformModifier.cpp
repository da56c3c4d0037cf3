/*
 * Moves positions by offsets summed from script values, first for the whole field and then for the
 * note's lane. shiftFor adds each axis to its "-a" term and keeps the sums per player. getPos
 * applies them to one position and placeEach to the active notes of a batch, both through move, so
 * the two paths give the same result.
 */
#include "tempra/modchart/modifiers/TransformModifier.h"

#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"

namespace tempra::modchart::modifiers {

namespace {

// The order matters: the "-a" term of an axis sits three places after its plain one, and shiftFor
// pairs them by that distance.
const char* const kSuffixes[] = {"X", "Y", "Z", "X-a", "Y-a", "Z-a"};

}  // namespace

TransformModifier::TransformModifier() = default;
TransformModifier::~TransformModifier() = default;

void TransformModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  // Axis 0 is left out because the field's x is the modifier's own value, named transformX. Lanes
  // have no such value and get all six slots, such as transform2X and transform2X-a.
  for (size_t axis = 1; axis < 6; ++axis) field_[axis] = SubSlot(std::string("transform") + kSuffixes[axis]);
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    Axes lane;
    for (size_t axis = 0; axis < 6; ++axis) lane[axis] = SubSlot("transform" + std::to_string(i) + kSuffixes[axis]);
    lanes_.push_back(lane);
  }
}

const std::string& TransformModifier::getName() const {
  static const std::string name = "transformX";
  return name;
}

std::vector<std::string> TransformModifier::getSubmods() const {
  std::vector<std::string> names;
  for (size_t axis = 1; axis < 6; ++axis) names.push_back(std::string("transform") + kSuffixes[axis]);
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i)
    for (const char* suffix : kSuffixes) names.push_back("transform" + std::to_string(i) + suffix);
  return names;
}

const TransformModifier::Shift& TransformModifier::shiftFor(int32_t player) const {
  if (shift_.holds(player)) return shift_.value;
  Shift& shift = shift_.renew(player);
  auto sum = [&](const Axes& axes, size_t axis) { return valueOf(axes[axis], player) + valueOf(axes[axis + 3], player); };
  // The field's x can't go through sum, since its plain term comes from getValue and not from a
  // slot.
  shift.field = {getValue(player) + valueOf(field_[3], player), sum(field_, 1), sum(field_, 2)};
  shift.lanes.resize(lanes_.size());
  for (size_t lane = 0; lane < lanes_.size(); ++lane)
    shift.lanes[lane] = {sum(lanes_[lane], 0), sum(lanes_[lane], 1), sum(lanes_[lane], 2)};
  return shift;
}

namespace {

// A template because Shift is a private type of the class, which a free function can't name but
// can deduce.
template <class Shift>
void move(const Shift& shift, int32_t data, ::math::Vector3& pos) {
  pos.x += shift.field[0];
  pos.y += shift.field[1];
  pos.z += shift.field[2];
  // Lane offsets add to the field's. With transformX at 10, transformX-a at 5 and transform2X at
  // 20, a note in lane 2 moves 35 across and the other lanes 15. A lane outside the table moves
  // with the field alone.
  if (data >= 0 && size_t(data) < shift.lanes.size()) {
    const std::array<double, 3>& lane = shift.lanes[size_t(data)];
    pos.x += lane[0];
    pos.y += lane[1];
    pos.z += lane[2];
  }
}

}  // namespace

::math::Vector3* TransformModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                           int32_t player, flixel::FlxSprite*) {
  // The caller's vector is changed in place and returned, so calling twice on one vector moves it
  // twice.
  move(shiftFor(player), data, *pos);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<TransformModifier>("tempra.modchart.modifiers.TransformModifier",
                                           "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void TransformModifier::placeEach(const Batch& batch) {
  const Shift& shift = shiftFor(batch.player);
  forEachActive(batch, [&](Placing& p) { move(shift, p.data, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
