/*
 * Slides notes sideways within their field in proportion to the player's value, reaching the
 * reversed lane order at 1 when there are four receptors. getPos does this for one note and
 * placeEach for a batch, both through flip, so the two routes give the same x. A value of 0 leaves
 * positions untouched.
 */
#include "tempra/modchart/modifiers/FlipModifier.h"

#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

const std::string& FlipModifier::getName() const {
  static const std::string name = "flip";
  return name;
}

namespace {

// With k = 4 and v = 1, lane 0 moves right by 4 * 0.5 * 1.5 = 3 note widths and lane 3 left by 3.
// With no receptors k is 0 and nothing moves.
void flip(double v, double k, int32_t data, ::math::Vector3& pos) {
  pos.x += v * (k * 0.5 * objects::Note::swagWidth * (1.5 - data));
}

}  // namespace

::math::Vector3* FlipModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                      int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v == 0) return pos;
  flip(v, receptorCount(modMgr.get(), player), data, *pos);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<FlipModifier>("tempra.modchart.modifiers.FlipModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void FlipModifier::placeEach(const Batch& batch) {
  const double v = getValue(batch.player);
  if (v == 0) return;
  const double k = receptorCount(modMgr.get(), batch.player);
  forEachActive(batch, [&](Placing& p) { flip(v, k, p.data, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
