/*
 * Moves even lanes right and odd lanes left by the player's value in note widths. getPos handles a
 * single note and placeEach a batch, with the same arithmetic in invert.
 */
#include "tempra/modchart/modifiers/InvertModifier.h"

#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

const std::string& InvertModifier::getName() const {
  static const std::string name = "invert";
  return name;
}

namespace {

// At v = 1 lanes 0, 1, 2, 3 land on 1, 0, 3, 2; at 0.5 the two lanes of a pair meet halfway
// between their places.
void invert(double v, int32_t data, ::math::Vector3& pos) {
  pos.x += v * objects::Note::swagWidth * (data % 2 == 0 ? 1 : -1);
}

}  // namespace

::math::Vector3* InvertModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                        int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v != 0) invert(v, data, *pos);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<InvertModifier>("tempra.modchart.modifiers.InvertModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void InvertModifier::placeEach(const Batch& batch) {
  const double v = getValue(batch.player);
  if (v == 0) return;
  forEachActive(batch, [&](Placing& p) { invert(v, p.data, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
