#pragma once
// The modifier manager of the song being played: places receptors and notes
// of every play field. Without modifiers a lane sits in its field's column
// and a note `distance` pixels below its receptor's height.

#include <cstdint>

#include "math/Vector3.h"
#include "runtime/Array.h"
#include "runtime/Object.h"

namespace flixel {
class FlxSprite;
}
namespace tempra::states {
class PlayState;
}

namespace tempra::modchart {

class ModManager : public runtime::Object {
  RUNTIME_OBJECT(ModManager)
 public:
  void construct(states::PlayState* state = nullptr);

  void registerEssentialModifiers();
  // The place of a note or receptor, written into `pos` (a new point when
  // null) and returned.
  ::math::Vector3* getPos(double time, double diff, double tDiff, double beat, int32_t data, int32_t player,
                          flixel::FlxSprite* obj, runtime::Array* exclusions, ::math::Vector3* pos);
  void updateObject(double beat, flixel::FlxSprite* obj, ::math::Vector3* pos, int32_t player);
  void updateTimeline(double step);
  void update(double elapsed);

  runtime::Ref<runtime::Array> receptors;
  int32_t lanes = 2;

 private:
  runtime::WeakRef<states::PlayState> state_;
  runtime::Ref<::math::Vector3> scratch_;
};

}  // namespace tempra::modchart
