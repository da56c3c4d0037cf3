#pragma once
// Sets the drawing scale of every note and receptor from shrink, stretch
// and squash values, overall, per axis and per lane, over a base scale a
// modchart may give notes and receptors of their own. In effect from
// registration on, so it holds them at their default scale while its values
// are 0; hold pieces change only in width.

#include <string>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "tempra/modchart/NoteModifier.h"

namespace tempra::modchart::modifiers {

class ScaleModifier : public NoteModifier {
  RUNTIME_OBJECT(ScaleModifier)
 public:
  uint8_t hooks() const override { return hooksOf<ScaleModifier>(); }
  bool placesInBatch() const override { return isExactly<ScaleModifier>(); }
  void updateEach(const Batch& batch) override;
  ScaleModifier();
  ~ScaleModifier() override;
  void construct(ModManager* modMgr = nullptr, Modifier* parent = nullptr);

  bool ignorePos() const override { return true; }
  bool ignoreUpdateReceptor() const override { return false; }
  bool ignoreUpdateNote() const override { return false; }
  bool shouldExecute(int32_t, double) const override { return true; }
  int32_t getOrder() const override { return -3; }
  const std::string& getName() const override;
  std::vector<std::string> getSubmods() const override;
  void updateReceptor(double beat, objects::StrumNote* receptor, ::math::Vector3* pos,
                      int32_t player) override;
  void updateNote(double beat, objects::Note* note, ::math::Vector3* pos, int32_t player) override;

  double lerp(double a, double b, double ratio) const { return a + (b - a) * ratio; }
  // `scale` holds the base scale and is changed in place.
  flixel::math::FlxPoint getScale(runtime::Object* sprite, flixel::math::FlxPoint scale, int32_t data,
                                  int32_t player) const;

 private:
  struct Lane {
    SubSlot miniX, miniY, squish, stretch;
  };
  double laneValue(SubSlot Lane::*term, int32_t data, int32_t player) const;
  // What a lane's scale is multiplied by, factor by factor in turn.
  struct Factors {
    double shrink, miniX, miniY, squashX, stretchX, stretchY, squashY;
  };
  Factors factorsOf(int32_t data, int32_t player) const;
  // The factors of every lane and the notes' own base scale, the same for
  // all of a player's notes until a value changes.
  struct Shape {
    std::vector<Factors> lanes;
    double noteX = 0, noteY = 0;
  };
  const Shape& shapeFor(int32_t player) const;
  // A base scale (x, y) as the values make it, in place.
  void scaled(const runtime::Object* sprite, double& x, double& y, int32_t data, int32_t player) const;
  static void scaledBy(const Factors& f, const runtime::Object* sprite, double& x, double& y);
  // The scale of `base` (its zero components taken from `defScale`) or of
  // `defScale` when neither component is above 0.
  void apply(flixel::FlxSprite& sprite, const flixel::math::FlxPoint& defScale, double baseX, double baseY,
             int32_t data, int32_t player, bool hold) const;
  // The same with `scale(x, y)` making the base scale what the values make it.
  template <class Scale>
  void apply(flixel::FlxSprite& sprite, const flixel::math::FlxPoint& defScale, double baseX, double baseY, bool hold,
             Scale&& scale) const;

  SubSlot squish_, stretch_, miniX_, miniY_, receptorX_, receptorY_, noteX_, noteY_;
  std::vector<Lane> lanes_;
  mutable Kept<Shape> shape_;
};

}  // namespace tempra::modchart::modifiers
