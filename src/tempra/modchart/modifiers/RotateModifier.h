#pragma once
// Turns note and receptor positions in three dimensions about an origin:
// a fixed one when given, else each lane's base x at the vertical middle.
// Its names carry an optional prefix ("center" turns about the screen
// centre), set before the submodifiers are made from them.

#include <string>

#include "tempra/modchart/BatchPlacing.h"
#include "tempra/modchart/NoteModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"
#include "tempra/objects/Note.h"

namespace tempra::modchart::modifiers {

class RotateModifier : public NoteModifier {
  RUNTIME_OBJECT(RotateModifier)
 public:
  uint8_t hooks() const override { return hooksOf<RotateModifier>(); }
  bool placesInBatch() const override { return isExactly<RotateModifier>(); }
  void placeEach(const Batch& batch) override;
  RotateModifier();
  ~RotateModifier() override;
  void construct(ModManager* modMgr = nullptr, const std::string& prefix = {}, ::math::Vector3* origin = nullptr,
                 Modifier* parent = nullptr);

  int32_t getOrder() const override { return 1002; }
  const std::string& getName() const override { return name_; }
  std::vector<std::string> getSubmods() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;
  // What `getPos` does, inline: the manager's walk calls it directly on a
  // modifier of exactly this class, which turns every note several times.
  ::math::Vector3* turn(const ::math::Vector3& pos, int32_t data, int32_t player) {
    turnInto(pos, data, player, *out_);
    return out_.get();
  }
  // The same into `out`, which may be `pos`: a batch turns each note's own
  // vector where it is.
  void turnInto(const ::math::Vector3& pos, int32_t data, int32_t player, ::math::Vector3& out) {
    turner_.aim(anglesFor(player));
    turnAimed(pos, data, player, flixel::FlxG::height, out);
  }
  // Each active note of a batch turned in its own vector: the angles are
  // read once, as nothing changes them between the notes.
  void turnEach(const Batch& batch) {
    turner_.aim(anglesFor(batch.player));
    const double h = flixel::FlxG::height;
    if (daOrigin) {
      const double ox = daOrigin->x, oy = daOrigin->y, oz = daOrigin->z;
      for (size_t i = 0; i < batch.size; ++i) {
        Placing& p = batch.items[i];
        if (p.note->active) turner_.rotateAimed(*p.pos, ox, oy, oz, h, *p.pos);
      }
      return;
    }
    // Each lane's base x, worked out once for the batch.
    const double oy = h * 0.5 - objects::Note::swagWidth * 0.5;
    PerLane<double> lanes;
    for (size_t i = 0; i < batch.size; ++i) {
      Placing& p = batch.items[i];
      if (!p.note->active) continue;
      const double ox = lanes.of(p.data, [&](int32_t lane) { return baseX(modMgr.get(), lane, batch.player); });
      turner_.rotateAimed(*p.pos, ox, oy, 0, h, *p.pos);
    }
  }

  double lerp(double a, double b, double ratio) const { return a + (b - a) * ratio; }
  runtime::Ref<::math::Vector3> rotateV3(::math::Vector3* vec, double xAngle, double yAngle, double zAngle) const;

  std::string prefix;
  runtime::Ref<::math::Vector3> daOrigin;

 private:
  const Angles& anglesFor(int32_t player) const {
    if (!angles_.holds(player)) angles_.renew(player) = {getValue(player), valueOf(y_, player), valueOf(z_, player)};
    return angles_.value;
  }
  // About the origin, or the lane's base x at the vertical middle.
  void turnAimed(const ::math::Vector3& pos, int32_t data, int32_t player, double h, ::math::Vector3& out) {
    if (daOrigin) {
      turner_.rotateAimed(pos, daOrigin->x, daOrigin->y, daOrigin->z, h, out);
      return;
    }
    turner_.rotateAimed(pos, baseX(modMgr.get(), data, player), h * 0.5 - objects::Note::swagWidth * 0.5, 0, h, out);
  }

  std::string name_;
  SubSlot y_, z_;
  runtime::Ref<::math::Vector3> out_;
  Turner turner_;
  // The player's angles, read once while nothing changes.
  mutable Kept<Angles> angles_;
};

}  // namespace tempra::modchart::modifiers
