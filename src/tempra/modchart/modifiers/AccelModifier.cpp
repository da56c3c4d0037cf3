/*
 * Shifts notes along y by an amount worked out from their distance. Both entry points, getPos for
 * one note and placeEach for a batch, fetch the player's three values and the current reverse
 * modifier, then hand them to place, which holds all the arithmetic. The values and the reverse
 * lookup are kept between calls, so these const getters write to mutable members.
 */
#include "tempra/modchart/modifiers/AccelModifier.h"

#include <algorithm>
#include <cmath>

#include "flixel/math/FlxMath.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "runtime/ExactCast.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ReverseModifier.h"

namespace tempra::modchart::modifiers {

AccelModifier::AccelModifier() = default;
AccelModifier::~AccelModifier() = default;

void AccelModifier::construct(ModManager* manager, Modifier* owner) {
  NoteModifier::construct(manager, owner);
  brake_ = SubSlot("brake");
  wave_ = SubSlot("wave");
}

const std::string& AccelModifier::getName() const {
  static const std::string name = "boost";
  return name;
}

// The one registered as "reverse" now, looked up again only once the
// register has changed.
const ReverseModifier* AccelModifier::reverseNow() const {
  static const std::string kReverse = "reverse";
  const ModManager* manager = modMgr.get();
  const NamedMap* registry = manager ? manager->get_register() : nullptr;
  if (!registry) return nullptr;
  // The register's address is compared as well as its stamp, because a stamp says nothing about a
  // different register. A missing entry or one of another type is kept as null, which callers read
  // as scroll 0.
  if (registry != registry_ || registry->stamp() != stamp_) {
    const runtime::Dynamic* entry = registry->find(kReverse);
    reverse_ = entry ? runtime::exactOrDynamicCast<ReverseModifier>(entry->asObject()) : nullptr;
    registry_ = registry;
    stamp_ = registry->stamp();
  }
  return reverse_;
}

const std::array<double, 3>& AccelModifier::valuesFor(int32_t player) const {
  // The order wave, brake, boost is the one place unpacks by position; change both together.
  if (!values_.holds(player)) values_.renew(player) = {valueOf(wave_, player), valueOf(brake_, player), getValue(player)};
  return values_.value;
}

inline void AccelModifier::place(const std::array<double, 3>& values, double r, double visualDiff,
                                 ::math::Vector3& pos) {
  const auto [wave, brake, boost] = values;
  const double diff = visualDiff;
  double e = 0;
  // At brake 1 a distance of 250 gives 250 / 500 * 250 - 250 = -125, 500 gives 0, and 1000 would
  // give 1000 but is held at 400.
  if (brake != 0) e += std::clamp((diff / 500 * diff - diff) * brake, -400.0, 400.0);
  // At boost 1 a distance of 250 gives 375 / 1.3333 - 250 = 31.25. The term is 0 at about 333.3
  // and negative beyond it.
  if (boost != 0)
    e += std::clamp((diff * 1.5 / ((diff + 416.6666666666667) / 500) - diff) * boost, -400.0, 400.0);
  // Without a wave its term is a zero, which adds nothing to `e` (never
  // −0): the sine of a distance within reach is a finite number. Beyond
  // reach, or no number, it may be none, and the term is worked out.
  const double waved = wave != 0 || !(std::abs(diff) < 1e9)
                           ? flixel::math::FlxMath::fastSin(diff / 38) * wave * 20 + e
                           : e;
  // The factor is 1 at scroll 0 and -1 at scroll 1, which mirrors the shift; at 0.5 the shift
  // cancels out.
  pos.y += waved * (1 - 2 * r);
}

::math::Vector3* AccelModifier::getPos(double, double visualDiff, double, double, ::math::Vector3* pos,
                                       int32_t data, int32_t player, flixel::FlxSprite*) {
  const std::array<double, 3>& values = valuesFor(player);
  const ReverseModifier* reverse = reverseNow();
  place(values, reverse ? reverse->getReverseValue(data, player) : 0, visualDiff, *pos);
  return pos;
}

RUNTIME_REGISTER() {
  const runtime::Dynamic none;
  runtime::ClassBuilder<AccelModifier>("tempra.modchart.modifiers.AccelModifier",
                                       "tempra.modchart.NoteModifier")
      .constructor<ModManager*, Modifier*>({none, none});
}

void AccelModifier::placeEach(const Batch& batch) {
  const std::array<double, 3> values = valuesFor(batch.player);
  const ReverseModifier* reverse = reverseNow();
  ReverseModifier::Lanes scroll(reverse, batch.player);
  forEachActive(batch, [&](Placing& p) { place(values, scroll.of(p.data), p.visualDiff, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
