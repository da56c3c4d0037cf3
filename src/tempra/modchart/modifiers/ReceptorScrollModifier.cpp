#include "tempra/modchart/modifiers/ReceptorScrollModifier.h"

#include <cmath>

#include "flixel/FlxG.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "runtime/Numbers.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

using data::Conductor;

void ReceptorScrollModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  moveSpeed = Conductor::crotchet * 3;
}

namespace {

// `fmod(x, 1)` and `fmod(whole, 2) != 0` to the bit, without the calls for
// the numbers a song reaches: x less its whole part is exact, with the sign
// of x as fmod gives it.
double fraction(double x) {
  if (!(std::abs(x) < 4503599627370496.0)) return std::fmod(x, 1);
  return std::copysign(x - std::trunc(x), x);
}

bool odd(double whole) {
  if (!(std::abs(whole) < 4503599627370496.0)) return std::fmod(whole, 2) != 0;
  return (static_cast<int64_t>(whole) & 1) != 0;
}

}  // namespace

const std::string& ReceptorScrollModifier::getName() const {
  static const std::string name = "receptorScroll";
  return name;
}

inline void ReceptorScrollModifier::run(double v, double timeDiff, ::math::Vector3& pos) const {
  const double laps = (timeDiff + Conductor::songPosition) / moveSpeed;
  const double within = fraction(laps);
  const double f = odd(std::floor(laps)) ? within : 1 - within;
  const double target = (flixel::FlxG::height - 150 - objects::Note::swagWidth * 0.5) * f + 50;
  pos.y += (target - pos.y) * v;
}

// Without a lap length (no tempo yet) there is nothing to run along.
::math::Vector3* ReceptorScrollModifier::getPos(double, double, double timeDiff, double, ::math::Vector3* pos,
                                                int32_t, int32_t player, flixel::FlxSprite*) {
  if (moveSpeed > 0) run(getValue(player), timeDiff, *pos);
  return pos;
}

// Without a lap length there are no laps to tell apart, but a hit note is
// still given up.
inline void ReceptorScrollModifier::giveUp(double songLap, objects::Note& note) const {
  if (moveSpeed > 0) {
    const double noteLap = std::floor(note.strumTime / moveSpeed);
    if (std::isfinite(songLap) && std::isfinite(noteLap)) {
      using runtime::num::floatToInt;
      // Whole numbers of the 32-bit range are their own integers; past it
      // they compare as the wrapped integers they have always compared as.
      const bool near = std::abs(songLap) < 2147483648.0 && std::abs(noteLap) < 2147483648.0;
      if (near ? songLap != noteLap : floatToInt(songLap) != floatToInt(noteLap)) note.alphaMod *= 0.5;
    }
  }
  if (note.wasGoodHit) note.garbage = true;
}

double ReceptorScrollModifier::songLap() const { return std::floor(Conductor::songPosition / moveSpeed); }

void ReceptorScrollModifier::updateNote(double, objects::Note* note, ::math::Vector3*, int32_t player) {
  if (getValue(player) != 0) giveUp(songLap(), *note);
}

RUNTIME_REGISTER() {
  using R = ReceptorScrollModifier;
  const runtime::Dynamic none;
  runtime::ClassBuilder<R>("tempra.modchart.modifiers.ReceptorScrollModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none})
      .field("moveSpeed", &R::moveSpeed);
}

void ReceptorScrollModifier::placeEach(const Batch& batch) {
  if (!(moveSpeed > 0)) return;
  const double v = getValue(batch.player);
  forEachActive(batch, [&](Placing& p) { run(v, p.timeDiff, *p.pos); });
}

void ReceptorScrollModifier::updateEach(const Batch& batch) {
  if (getValue(batch.player) == 0) return;
  const double lap = songLap();
  forEachActive(batch, [&](Placing& p) { giveUp(lap, *p.note); });
}

}  // namespace tempra::modchart::modifiers
