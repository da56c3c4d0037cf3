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

::math::Vector3* OpponentModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                          int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v == 0) return pos;
  const ModManager* manager = modMgr.get();
  const int32_t other = 1 - player;
  pos->x += v * (baseX(manager, data, other) - baseX(manager, data, player));
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<OpponentModifier>("tempra.modchart.modifiers.OpponentModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void OpponentModifier::placeEach(const Batch& batch) { placeEachAs(*this, batch); }

}  // namespace tempra::modchart::modifiers
