#pragma once
// Turns each player's lanes in three dimensions about the middle of that
// player's lanes; it runs before the lane modifiers move them.

#include <string>

#include "tempra/modchart/NoteModifier.h"
#include "tempra/modchart/modifiers/ModifierSupport.h"

namespace tempra::modchart::modifiers {

class LocalRotateModifier : public NoteModifier {
  RUNTIME_OBJECT(LocalRotateModifier)
 public:
  uint8_t hooks() const override { return hooksOf<LocalRotateModifier>(); }
  bool placesInBatch() const override { return isExactly<LocalRotateModifier>(); }
  void placeEach(const Batch& batch) override;
  LocalRotateModifier();
  ~LocalRotateModifier() override;
  void construct(ModManager* modMgr = nullptr, const std::string& prefix = {}, Modifier* parent = nullptr);

  int32_t getOrder() const override { return -1; }
  const std::string& getName() const override { return name_; }
  std::vector<std::string> getSubmods() const override;
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override;

  double lerp(double a, double b, double ratio) const { return a + (b - a) * ratio; }
  runtime::Ref<::math::Vector3> rotateV3(::math::Vector3* vec, double xAngle, double yAngle, double zAngle) const;

  std::string prefix;

 private:
  // The middle of the player's lanes and the screen height, with the turner
  // aimed at the player's angles.
  struct Centre {
    double x, y, h;
  };
  Centre aimFor(int32_t player);

  std::string name_;
  SubSlot y_, z_;
  runtime::Ref<::math::Vector3> out_;
  Turner turner_;
  // The player's angles, read once while nothing changes.
  mutable Kept<Angles> angles_;
};

}  // namespace tempra::modchart::modifiers
