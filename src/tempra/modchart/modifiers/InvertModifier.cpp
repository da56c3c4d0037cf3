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

::math::Vector3* InvertModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                        int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v == 0) return pos;
  pos->x += v * objects::Note::swagWidth * (data % 2 == 0 ? 1 : -1);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<InvertModifier>("tempra.modchart.modifiers.InvertModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void InvertModifier::placeEach(const Batch& batch) { placeEachAs(*this, batch); }

}  // namespace tempra::modchart::modifiers
