/*
 * Works out the drawing scale of notes and receptors by multiplying a base scale with a chain of
 * factors. Notes arrive singly through updateNote or together through updateEach, receptors
 * through updateReceptor, and all of them end in the templated apply, which picks the base and
 * writes the sprite's scale. The factors come from factorsOf; shapeFor keeps them for each known
 * lane so that notes share one reading. Each pass starts from the base and not from the scale the
 * sprite has now, so repeated frames don't compound.
 */
#include "tempra/modchart/modifiers/ScaleModifier.h"

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/ExactCast.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/StrumNote.h"

namespace tempra::modchart::modifiers {

using flixel::math::FlxPoint;

ScaleModifier::ScaleModifier() = default;
ScaleModifier::~ScaleModifier() = default;

void ScaleModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  squish_ = SubSlot("squish");
  stretch_ = SubSlot("stretch");
  miniX_ = SubSlot("miniX");
  miniY_ = SubSlot("miniY");
  receptorX_ = SubSlot("receptorScaleX");
  receptorY_ = SubSlot("receptorScaleY");
  noteX_ = SubSlot("noteScaleX");
  noteY_ = SubSlot("noteScaleY");
  // The lane slots are counted once, from the chart loaded at this moment. A lane past that count
  // has no slots and takes just the values of the whole field.
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    const std::string lane = std::to_string(i);
    lanes_.push_back(Lane{SubSlot("mini" + lane + "X"), SubSlot("mini" + lane + "Y"), SubSlot("squish" + lane),
                          SubSlot("stretch" + lane)});
  }
}

const std::string& ScaleModifier::getName() const {
  static const std::string name = "mini";
  return name;
}

std::vector<std::string> ScaleModifier::getSubmods() const {
  std::vector<std::string> names = {"squish",         "stretch",        "miniX",      "miniY",
                                    "receptorScaleX", "receptorScaleY", "noteScaleX", "noteScaleY"};
  for (int32_t i = 0, n = chartKeyCount(); i < n; ++i) {
    const std::string lane = std::to_string(i);
    for (std::string name : {"mini" + lane + "X", "mini" + lane + "Y", "squish" + lane, "stretch" + lane,
                             "receptor" + lane + "ScaleX", "receptor" + lane + "ScaleY",
                             "note" + lane + "ScaleX", "note" + lane + "ScaleY"})
      names.push_back(std::move(name));
  }
  return names;
}

// The member pointer picks which of the lane's terms to read. A negative lane or one past the
// table gives 0, which adds nothing to the sums in factorsOf.
double ScaleModifier::laneValue(SubSlot Lane::*term, int32_t data, int32_t player) const {
  if (data < 0 || size_t(data) >= lanes_.size()) return 0;
  return valueOf(lanes_[size_t(data)].*term, player);
}

ScaleModifier::Factors ScaleModifier::factorsOf(int32_t data, int32_t player) const {
  const double v = getValue(player);
  const double s = valueOf(stretch_, player) + laneValue(&Lane::stretch, data, player);
  const double q = valueOf(squish_, player) + laneValue(&Lane::squish, data, player);
  return {1 - v,
          1 - (valueOf(miniX_, player) + laneValue(&Lane::miniX, data, player)),
          1 - (valueOf(miniY_, player) + laneValue(&Lane::miniY, data, player)),
          1 + q,
          1 - s * 0.5,
          1 + s,
          1 - q * 0.5};
}

// The reference leads into shape_, which is filled again in place, so don't hold it across a call
// for another player or a change of values.
const ScaleModifier::Shape& ScaleModifier::shapeFor(int32_t player) const {
  if (shape_.holds(player)) return shape_.value;
  Shape& shape = shape_.renew(player);
  shape.lanes.resize(lanes_.size());
  for (size_t lane = 0; lane < lanes_.size(); ++lane) shape.lanes[lane] = factorsOf(int32_t(lane), player);
  shape.noteX = valueOf(noteX_, player);
  shape.noteY = valueOf(noteY_, player);
  return shape;
}

void ScaleModifier::scaled(const runtime::Object* sprite, double& x, double& y, int32_t data,
                           int32_t player) const {
  scaledBy(data >= 0 && size_t(data) < lanes_.size() ? shapeFor(player).lanes[size_t(data)] : factorsOf(data, player),
           sprite, x, y);
}

inline void ScaleModifier::scaledBy(const Factors& f, const runtime::Object* sprite, double& x, double& y) {
  const double y0 = y;
  x *= f.shrink;
  y *= f.shrink;
  x *= f.miniX;
  y *= f.miniY;
  x *= f.squashX;
  x *= f.stretchX;
  y *= f.stretchY;
  y *= f.squashY;
  const auto* note = runtime::exactOrDynamicCast<objects::Note>(const_cast<runtime::Object*>(sprite));
  // A hold piece gets its incoming height back after the factors, so getScale too changes just its
  // width.
  if (note && note->isSustainNote) y = y0;
}

FlxPoint ScaleModifier::getScale(runtime::Object* sprite, FlxPoint scale, int32_t data,
                                 int32_t player) const {
  // The point is both input and result: its x and y are the base to start from, and the same point
  // is handed back with the scaled values.
  if (!scale) throw runtime::Error("getScale: a point is needed, not null");
  double x = scale->x, y = scale->y;
  scaled(sprite, x, y, data, player);
  scale->set(x, y);
  return scale;
}

template <class Scale>
inline void ScaleModifier::apply(flixel::FlxSprite& sprite, const FlxPoint& defScale, double baseX, double baseY,
                                 bool hold, Scale&& scale) const {
  if (!defScale || !sprite.scale) return;
  // One component above 0 is enough to make the base the sprite's own, and a component of exactly
  // 0 still falls back to the default. With a default of (0.7, 0.7), a base of (0.5, 0) gives
  // (0.5, 0.7), while (0, 0) gives the default unchanged.
  const bool own = baseX > 0 || baseY > 0;
  double x = own && baseX != 0 ? baseX : defScale->x, y = own && baseY != 0 ? baseY : defScale->y;
  scale(x, y);
  // This comes after scaling and also drops a base height set through noteScaleY, so a hold piece
  // keeps the default height whatever the values are.
  if (hold) y = defScale->y;
  setPoint(*sprite.scale, x, y);
}

void ScaleModifier::apply(flixel::FlxSprite& sprite, const FlxPoint& defScale, double baseX, double baseY,
                          int32_t data, int32_t player, bool hold) const {
  apply(sprite, defScale, baseX, baseY, hold, [&](double& x, double& y) { scaled(&sprite, x, y, data, player); });
}

void ScaleModifier::updateNote(double, objects::Note* note, ::math::Vector3*, int32_t player) {
  const Shape& shape = shapeFor(player);
  apply(*note, note->defScale, shape.noteX, shape.noteY, note->noteData, player, note->isSustainNote);
}

void ScaleModifier::updateEach(const Batch& batch) {
  // The player's shape is read once for the batch.
  const Shape& shape = shapeFor(batch.player);
  forEachActive(batch, [&](Placing& p) {
    objects::Note& note = *p.note;
    const int32_t data = note.noteData;
    apply(note, note.defScale, shape.noteX, shape.noteY, note.isSustainNote, [&](double& x, double& y) {
      // Known lanes read the kept factors; a note whose lane is outside the table has its factors
      // worked out here from the field values alone.
      scaledBy(data >= 0 && size_t(data) < lanes_.size() ? shape.lanes[size_t(data)] : factorsOf(data, batch.player),
               &note, x, y);
    });
  });
}

// The receptor base is read straight from its slots, as Shape holds just the notes' base.
// Receptors pass false for hold, so their height follows the values as well.
void ScaleModifier::updateReceptor(double, objects::StrumNote* receptor, ::math::Vector3*, int32_t player) {
  apply(*receptor, receptor->defScale, valueOf(receptorX_, player), valueOf(receptorY_, player),
        receptor->noteData, player, false);
}

RUNTIME_REGISTER() {
  using S = ScaleModifier;
  const runtime::Dynamic none;
  runtime::ClassBuilder<S>("tempra.modchart.modifiers.ScaleModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .method("lerp", &S::lerp)
      .method("getScale", &S::getScale);
}



}  // namespace tempra::modchart::modifiers
