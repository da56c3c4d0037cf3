/*
 * Adds a sideways pulse to note positions around each beat. kickNow picks the beat and kickAt
 * turns it into a signed strength, kept in `kick_` for the notes that follow at the same beat;
 * kick then scales it by the modifier's value and the note's distance. getPos and placeEach share
 * this path and leave early when the value is 0 or no kick is under way.
 */
#include "tempra/modchart/modifiers/BeatModifier.h"

#include <bit>
#include <cmath>
#include <numbers>

#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/states/PlayState.h"

namespace tempra::modchart::modifiers {

const std::string& BeatModifier::getName() const {
  static const std::string name = "beat";
  return name;
}

const BeatModifier::Kick& BeatModifier::kickAt(double b) {
  const uint64_t bits = std::bit_cast<uint64_t>(b);
  // Comparing bits rather than doubles lets a NaN beat match itself, so it is not worked out again
  // for each note.
  if (kick_.known && kick_.at == bits) return kick_;
  // Stored as "no kick" first, so the early returns below leave a valid answer for this beat.
  kick_ = {true, bits, false, 0};
  const bool negate = std::fmod(b, 2) != 0;
  if (b < 0) return kick_;
  // `f` is the fraction of the shifted beat. Beat 3.85 arrives as 4.15, giving 0.15 and a size of
  // 0.25; beat 4 gives 0.3 and the peak of 1; beat 4.2 gives 0.5 and 0.75.
  double f = b - std::floor(b) + 1;
  f -= std::floor(f);
  if (f >= 0.7) return kick_;
  double amount;
  if (f < 0.3) {
    amount = (f / 0.3) * (f / 0.3);
  } else {
    const double rise = (f - 0.3) / (0.7 - 0.3);
    amount = 1 - rise * rise;
  }
  kick_.kicks = true;
  kick_.amount = negate ? -amount : amount;
  return kick_;
}

namespace {

void kick(double v, double amount, double visualDiff, ::math::Vector3& pos) {
  // At value 1, full strength and distance 0 the shift is about 40.
  pos.x += v * flixel::math::FlxMath::fastSin(std::numbers::pi / 2 + visualDiff / 30) * amount * 40;
}

}  // namespace

const BeatModifier::Kick& BeatModifier::kickNow(double beat) {
  const states::PlayState* play = states::PlayState::instance.get();
  return kickAt((play ? play->curDecBeat : beat) + 0.3);
}

::math::Vector3* BeatModifier::getPos(double, double visualDiff, double, double beat, ::math::Vector3* pos,
                                      int32_t, int32_t player, flixel::FlxSprite*) {
  const double v = getValue(player);
  if (v == 0) return pos;
  const Kick& now = kickNow(beat);
  if (now.kicks) kick(v, now.amount, visualDiff, *pos);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<BeatModifier>("tempra.modchart.modifiers.BeatModifier",
                                      "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void BeatModifier::placeEach(const Batch& batch) {
  const double v = getValue(batch.player);
  if (v == 0) return;
  const Kick now = kickNow(batch.beat);
  if (!now.kicks) return;
  forEachActive(batch, [&](Placing& p) { kick(v, now.amount, p.visualDiff, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
