/*
 * Turns a position about an origin by three angles: the modifier's own value for x and two
 * submodifiers for y and z. A single position goes from getPos through the inline turn in the
 * header, while a batch enters through placeEach. The angles are kept per player and read again
 * when that record no longer holds.
 */
#include "tempra/modchart/modifiers/RotateModifier.h"

#include "flixel/FlxG.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/SubModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

RotateModifier::RotateModifier() = default;
RotateModifier::~RotateModifier() = default;

void RotateModifier::construct(ModManager* manager, const std::string& namePrefix, ::math::Vector3* origin,
                               Modifier* owner) {
  // The submodifier names come from the prefix, so it is set first.
  prefix = namePrefix;
  daOrigin = origin;
  name_ = prefix + "rotateX";
  out_ = runtime::make<::math::Vector3>();
  NoteModifier::construct(manager, owner);
  // These two names have to match the ones getSubmods builds from the same prefix. With "center"
  // the three angles are centerrotateX, centerrotateY and centerrotateZ.
  y_ = SubSlot(prefix + "rotateY");
  z_ = SubSlot(prefix + "rotateZ");
}

std::vector<std::string> RotateModifier::getSubmods() const { return {prefix + "rotateY", prefix + "rotateZ"}; }

::math::Vector3* RotateModifier::getPos(double, double, double, double, ::math::Vector3* pos, int32_t data,
                                        int32_t player, flixel::FlxSprite*) {
  // The result is the modifier's own out_, which the next call overwrites, and pos keeps its
  // values.
  return turn(*pos, data, player);
}

runtime::Ref<::math::Vector3> RotateModifier::rotateV3(::math::Vector3* vec, double xAngle, double yAngle,
                                                       double zAngle) const {
  return rotatedCopy(vec, xAngle, yAngle, zAngle);
}

RUNTIME_REGISTER() {
  using R = RotateModifier;
  const runtime::Dynamic none, empty("");
  runtime::ClassBuilder<R>("tempra.modchart.modifiers.RotateModifier", "tempra.modchart.NoteModifier")
      .constructor<ModManager*, std::string, ::math::Vector3*, Modifier*>({none, empty, none, none})
      .field("prefix", &R::prefix)
      .field("daOrigin", &R::daOrigin)
      .method("lerp", &R::lerp)
      .method("rotateV3", &R::rotateV3);
}

void RotateModifier::placeEach(const Batch& batch) { placeEachAs(*this, batch); }

}  // namespace tempra::modchart::modifiers
