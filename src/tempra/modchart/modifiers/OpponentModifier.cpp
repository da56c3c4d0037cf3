/*
 * Shifts a note by the gap between its lane's base x in its own field and in the field of player 1
 * - player, scaled by the value. getPos and placeEach share swap, and both skip it when the value
 * is 0.
 */
#include "tempra/modchart/modifiers/OpponentModifier.h"

#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"

namespace tempra::modchart::modifiers {

const std::string& OpponentModifier::getName() const {
  static const std::string name = "opponentSwap";
  return name;
}

namespace {

void swap(double v, const ModManager* manager, int32_t data, int32_t player, ::math::Vector3& pos) {
  // Player 0 pairs with 1 and 1 with 0. In the standard layout at width 1280 and swagWidth 112, v
  // = 1 moves player 0 by -632 in every lane; player 2 pairs with -1, neither is shifted, and the
  // gap is 0.
  const int32_t other = 1 - player;
  pos.x += v * (baseX(manager, data, other) - baseX(manager, data, player));
}

}  // namespace

::math::Vector3* OpponentModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                          int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v != 0) swap(v, modMgr.get(), data, player, *pos);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<OpponentModifier>("tempra.modchart.modifiers.OpponentModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void OpponentModifier::placeEach(const Batch& batch) {
  const double v = getValue(batch.player);
  if (v == 0) return;
  const ModManager* manager = modMgr.get();
  forEachActive(batch, [&](Placing& p) { swap(v, manager, p.data, batch.player, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
