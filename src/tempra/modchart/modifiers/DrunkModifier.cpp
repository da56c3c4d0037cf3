#include "tempra/modchart/modifiers/DrunkModifier.h"

#include <bit>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

using flixel::math::FlxMath;

namespace {

// A wave a script's values put out of reach (a period making its divisor
// 0) leaves its axis as it was rather than making it not a number.
void add(double& axis, double term) {
  if (std::isfinite(term)) axis += term;
}

}  // namespace

// The waves that follow only the song time and the lane are the same for
// every note of a lane in a frame: worked out once for each.
double DrunkModifier::LaneWaves::cos(double at, int32_t lane) {
  Wave& wave = waves[size_t(lane) & 7];
  const uint64_t bits = std::bit_cast<uint64_t>(at);
  if (!wave.known || wave.at != bits) {
    wave = {true, bits, FlxMath::fastCos(at)};
  }
  return wave.value;
}

DrunkModifier::DrunkModifier() = default;
DrunkModifier::~DrunkModifier() = default;

void DrunkModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  tipsy_ = SubSlot("tipsy");
  bumpy_ = SubSlot("bumpy");
  drunkSpeed_ = SubSlot("drunkSpeed");
  drunkOffset_ = SubSlot("drunkOffset");
  drunkPeriod_ = SubSlot("drunkPeriod");
  tipsySpeed_ = SubSlot("tipsySpeed");
  tipsyOffset_ = SubSlot("tipsyOffset");
  bumpyOffset_ = SubSlot("bumpyOffset");
  bumpyPeriod_ = SubSlot("bumpyPeriod");
  tipZ_ = SubSlot("tipZ");
  tipZSpeed_ = SubSlot("tipZSpeed");
  tipZOffset_ = SubSlot("tipZOffset");
}

const std::string& DrunkModifier::getName() const {
  static const std::string name = "drunk";
  return name;
}

std::vector<std::string> DrunkModifier::getSubmods() const {
  return {"tipsy",       "bumpy",       "drunkSpeed",   "drunkOffset", "drunkPeriod", "tipsySpeed",
          "tipsyOffset", "bumpyOffset", "bumpyPeriod",  "tipZ",        "tipZSpeed",   "tipZOffset",
          "drunkZ",      "drunkZSpeed", "drunkZOffset", "drunkZPeriod"};
}

::math::Vector3* DrunkModifier::getPos(double, double visualDiff, double, double, ::math::Vector3* pos,
                                       int32_t data, int32_t player, flixel::FlxSprite*) {
  const double w = objects::Note::swagWidth, h = flixel::FlxG::height;
  const double t = data::Conductor::songPosition / 1000;
  const double d = data;
  if (const double tipsy = valueOf(tipsy_, player); tipsy != 0) {
    const double speed = valueOf(tipsySpeed_, player), offset = valueOf(tipsyOffset_, player);
    add(pos->y, tipsyWave_.cos(t * (1.2 * speed + 1.2) + d * (1.8 * offset + 1.8), data) * w * 0.4 * tipsy);
  }
  if (const double drunk = getValue(player); drunk != 0) {
    const double speed = valueOf(drunkSpeed_, player), offset = valueOf(drunkOffset_, player);
    const double period = valueOf(drunkPeriod_, player);
    add(pos->x,
        FlxMath::fastCos(d * (0.2 * offset + 0.2) + t * (speed + 1) + visualDiff * (10 * period + 10) / h) *
            w * 0.5 * drunk);
  }
  if (const double tipZ = valueOf(tipZ_, player); tipZ != 0) {
    const double speed = valueOf(tipZSpeed_, player), offset = valueOf(tipZOffset_, player);
    add(pos->z, tipZWave_.cos(t * (1.2 * speed + 1.2) + d * (1.8 * offset + 3.2), data) * 0.15 * tipZ);
  }
  if (const double bumpy = valueOf(bumpy_, player); bumpy != 0) {
    const double offset = valueOf(bumpyOffset_, player), period = valueOf(bumpyPeriod_, player);
    add(pos->z, FlxMath::fastSin((100 * offset + visualDiff) / (16 * period + 16)) * (40 * bumpy) / 250);
  }
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<DrunkModifier>("tempra.modchart.modifiers.DrunkModifier",
                                       "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

}  // namespace tempra::modchart::modifiers
