/*
 * Sways notes with up to four waves: tipsy along y, drunk along x, and tipZ and bumpy along z.
 * wavesFor turns a player's raw values into ready rates, lane steps and periods, and place adds
 * each wave that is on to the position. getPos uses place for one note; placeEach uses it for a
 * batch with depth waves, and otherwise takes a shorter path that shares the per-lane work. The
 * two paths repeat the same formulas and must be changed together.
 */
#include "tempra/modchart/modifiers/DrunkModifier.h"

#include <bit>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/data/Conductor.h"
#include "tempra/modchart/BatchPlacing.h"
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
  // The mask keeps any lane number, negative ones too, inside eight entries. Lanes 0 and 8 share
  // an entry, which costs a recalculation but gives no wrong value, since an entry is used just
  // for the exact angle it was worked out at.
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

// Returns a reference into the one kept set, which a call for another player can refill.
const DrunkModifier::Waves& DrunkModifier::wavesFor(int32_t player) const {
  if (waves_.holds(player)) return waves_.value;
  Waves& w = waves_.renew(player);
  w.tipsy = valueOf(tipsy_, player);
  // Offsets like this make a script value of 0 mean the normal rate: speed 0 gives 1.2, speed 1
  // gives 2.4 and speed -1 stops the wave in time.
  w.tipsyRate = 1.2 * valueOf(tipsySpeed_, player) + 1.2;
  w.tipsyLane = 1.8 * valueOf(tipsyOffset_, player) + 1.8;
  w.drunk = getValue(player);
  w.drunkLane = 0.2 * valueOf(drunkOffset_, player) + 0.2;
  w.drunkRate = valueOf(drunkSpeed_, player) + 1;
  // The base of 10 is divided by the screen height in place: at height 720 a distance of 72
  // advances the wave by one radian.
  w.drunkPeriod = 10 * valueOf(drunkPeriod_, player) + 10;
  w.tipZ = valueOf(tipZ_, player);
  w.tipZRate = 1.2 * valueOf(tipZSpeed_, player) + 1.2;
  w.tipZLane = 1.8 * valueOf(tipZOffset_, player) + 3.2;
  w.bumpy = valueOf(bumpy_, player);
  w.bumpyOffset = 100 * valueOf(bumpyOffset_, player);
  // A script value of -1 makes this divisor 0, a case that add guards against.
  w.bumpyPeriod = 16 * valueOf(bumpyPeriod_, player) + 16;
  w.bumpyHeight = 40 * w.bumpy;
  return w;
}

inline void DrunkModifier::place(const Waves& v, double t, double visualDiff, ::math::Vector3& pos, int32_t data) {
  const double w = objects::Note::swagWidth, h = flixel::FlxG::height;
  const double d = data;
  // At value 1 the sway reaches about 0.4 of a note's width. The angle has no distance in it,
  // which is why the lane cache can serve it.
  if (v.tipsy != 0) add(pos.y, tipsyWave_.cos(t * v.tipsyRate + d * v.tipsyLane, data) * w * 0.4 * v.tipsy);
  // Distance is part of this angle, so notes of one lane differ and the cosine is taken for each.
  // The reach at value 1 is about half a note's width.
  if (v.drunk != 0)
    add(pos.x, FlxMath::fastCos(d * v.drunkLane + t * v.drunkRate + visualDiff * v.drunkPeriod / h) * w * 0.5 * v.drunk);
  if (v.tipZ != 0) add(pos.z, tipZWave_.cos(t * v.tipZRate + d * v.tipZLane, data) * 0.15 * v.tipZ);
  // At bumpy 1 the depth swings by about 40 / 250 = 0.16, close to the 0.15 of tipZ.
  if (v.bumpy != 0)
    add(pos.z, FlxMath::fastSin((v.bumpyOffset + visualDiff) / v.bumpyPeriod) * v.bumpyHeight / 250);
}

::math::Vector3* DrunkModifier::getPos(double, double visualDiff, double, double, ::math::Vector3* pos,
                                       int32_t data, int32_t player, flixel::FlxSprite*) {
  place(wavesFor(player), data::Conductor::songPosition / 1000, visualDiff, *pos, data);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<DrunkModifier>("tempra.modchart.modifiers.DrunkModifier",
                                       "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void DrunkModifier::placeEach(const Batch& batch) {
  // Copied, so the whole batch is placed from one fixed set of waves.
  const Waves v = wavesFor(batch.player);
  const double t = data::Conductor::songPosition / 1000;
  // The shorter path below leaves z alone, so either depth wave being on sends the batch through
  // place.
  if (v.tipZ != 0 || v.bumpy != 0) {
    forEachActive(batch, [&](Placing& p) { place(v, t, p.visualDiff, *p.pos, p.data); });
    return;
  }
  // Without depth waves, the sway of a lane and the start of its drunk wave
  // are the same for all its notes: worked out once each.
  const double w = objects::Note::swagWidth, h = flixel::FlxG::height;
  struct Lane {
    double tipsy, drunk;
  };
  PerLane<Lane> lanes;
  forEachActive(batch, [&](Placing& p) {
    // Lane and time are summed first and the distance added after, the same order of additions as
    // in place, so the split does not alter the angle.
    const Lane& lane = lanes.of(p.data, [&](int32_t data) {
      const double d = data;
      return Lane{v.tipsy != 0 ? tipsyWave_.cos(t * v.tipsyRate + d * v.tipsyLane, data) * w * 0.4 * v.tipsy : 0,
                  d * v.drunkLane + t * v.drunkRate};
    });
    if (v.tipsy != 0) add(p.pos->y, lane.tipsy);
    if (v.drunk != 0)
      add(p.pos->x, FlxMath::fastCos(lane.drunk + p.visualDiff * v.drunkPeriod / h) * w * 0.5 * v.drunk);
  });
}

}  // namespace tempra::modchart::modifiers
