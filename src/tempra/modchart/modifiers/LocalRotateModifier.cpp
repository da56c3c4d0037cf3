/*
 * Turns notes about the middle of their player's lanes, taking the x angle from the modifier's own
 * value and the y and z angles from two submodifiers. getPos and placeEach both call aimFor first,
 * because rotateAimed uses whatever angles turner_ was last given. getPos answers in the shared
 * out_, while placeEach writes into each note's own position.
 */
#include "tempra/modchart/modifiers/LocalRotateModifier.h"

#include "flixel/FlxG.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

LocalRotateModifier::LocalRotateModifier() = default;
LocalRotateModifier::~LocalRotateModifier() = default;

void LocalRotateModifier::construct(ModManager* manager, const std::string& namePrefix, Modifier* owner) {
  prefix = namePrefix;
  // getName returns name_, so the prefixed name is in place before the base construct runs.
  name_ = prefix + "rotateX";
  out_ = runtime::make<::math::Vector3>();
  NoteModifier::construct(manager, owner);
  y_ = SubSlot(prefix + "rotateY");
  z_ = SubSlot(prefix + "rotateZ");
}

std::vector<std::string> LocalRotateModifier::getSubmods() const { return {prefix + "rotateY", prefix + "rotateZ"}; }

// The middle of a player's lanes: the base x of lane position 1.5.
LocalRotateModifier::Centre LocalRotateModifier::aimFor(int32_t player) {
  const double w = flixel::FlxG::width, h = flixel::FlxG::height, s = objects::Note::swagWidth;
  // For a width of 1280 and a swagWidth of 112, x starts at 642 and shift is 316, so the centre is
  // 902 for player 0, 270 for player 1 and 586 for any other.
  double x = w * 0.5 - s - 54 + s * 1.5;
  const double shift = w * 0.5 - s * 2 - 100;
  if (player == 0) x += shift;
  if (player == 1) x -= shift;
  if (!angles_.holds(player)) angles_.renew(player) = {getValue(player), valueOf(y_, player), valueOf(z_, player)};
  turner_.aim(angles_.value);
  return {x - 56, h * 0.5 - s * 0.5, h};
}

::math::Vector3* LocalRotateModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t,
                                             int32_t player, flixel::FlxSprite*) {
  const Centre c = aimFor(player);
  // The caller's vector stays as it was; the result in out_ lasts until the next call.
  turner_.rotateAimed(*pos, c.x, c.y, 0, c.h, *out_);
  return out_.get();
}

runtime::Ref<::math::Vector3> LocalRotateModifier::rotateV3(::math::Vector3* vec, double xAngle, double yAngle,
                                                            double zAngle) const {
  // A plain turn about the zero point, without the lane centre or the scaling of depth by screen
  // height.
  return rotatedCopy(vec, xAngle, yAngle, zAngle);
}

RUNTIME_REGISTER() {
  using R = LocalRotateModifier;
  const runtime::Dynamic none, empty("");
  runtime::ClassBuilder<R>("tempra.modchart.modifiers.LocalRotateModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, std::string, Modifier*>({none, empty, none})
      .field("prefix", &R::prefix)
      .method("lerp", &R::lerp)
      .method("rotateV3", &R::rotateV3);
}

void LocalRotateModifier::placeEach(const Batch& batch) {
  // The same turn for every note of the player: worked out once.
  const Centre c = aimFor(batch.player);
  forEachActive(batch, [&](Placing& p) { turner_.rotateAimed(*p.pos, c.x, c.y, 0, c.h, *p.pos); });
}

}  // namespace tempra::modchart::modifiers
