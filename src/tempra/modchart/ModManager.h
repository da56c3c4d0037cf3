#pragma once
// The modifier engine of one play of a song: it places every note and
// receptor of the song's play fields. With no modifier registered a lane
// sits at its base x and a note `visualDiff` pixels below y 50.

#include <cstdint>
#include <vector>

#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel {
class FlxSprite;
}
namespace math {
class Vector3;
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
  void updateTimeline(double curStep);
  void update(double elapsed);
  // The x of a lane before any modifier.
  double getBaseX(int32_t direction, int32_t player) const;
  // Written into `pos` (a new vector when null) and returned; an inactive
  // object gets `pos` back as it came.
  runtime::Ref<::math::Vector3> getPos(double time, double visualDiff, double timeDiff, double beat, int32_t data,
                                       int32_t player, flixel::FlxSprite* obj, runtime::Array* exclusions = nullptr,
                                       ::math::Vector3* pos = nullptr);
  void updateObject(double beat, flixel::FlxSprite* obj, ::math::Vector3* pos, int32_t player);

  states::PlayState* get_state() const { return state.get(); }
  // The state owns its manager.
  runtime::WeakRef<states::PlayState> state;
  int32_t lanes = 2;
  // One receptor list per play field.
  runtime::Ref<runtime::Array> receptors;
  // Per player, the names of the modifiers in effect.
  runtime::Ref<runtime::Array> activeMods;
};

}  // namespace tempra::modchart
