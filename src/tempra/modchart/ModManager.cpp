#include "tempra/modchart/ModManager.h"

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "math/Vector3.h"
#include "runtime/Bind.h"
#include "tempra/objects/Note.h"
#include "tempra/states/PlayState.h"

namespace tempra::modchart {

using runtime::Dynamic;

void ModManager::construct(states::PlayState* owner) {
  activeMods = runtime::makeArray({Dynamic(runtime::makeArray()), Dynamic(runtime::makeArray())});
  receptors = runtime::makeArray();
  lanes = 2;
  state = owner;
}

// No modifier exists yet: nothing to register, run or step.
void ModManager::registerEssentialModifiers() {}
void ModManager::updateTimeline(double) {}
void ModManager::update(double) {}
void ModManager::updateObject(double, flixel::FlxSprite*, ::math::Vector3*, int32_t) {}

double ModManager::getBaseX(int32_t direction, int32_t player) const {
  const double w = flixel::FlxG::width;
  const double sw = objects::Note::swagWidth;
  double x = w * 0.5 - sw - 54 + direction * sw;
  const double shift = w * 0.5 - 2 * sw - 100;
  if (player == 0) x += shift;
  if (player == 1) x -= shift;
  return x - 56;
}

runtime::Ref<::math::Vector3> ModManager::getPos(double, double visualDiff, double, double, int32_t data,
                                                 int32_t player, flixel::FlxSprite* obj, runtime::Array*,
                                                 ::math::Vector3* pos) {
  runtime::Ref<::math::Vector3> out(pos);
  if (!out) out = runtime::make<::math::Vector3>();
  if (obj && !obj->active) return out;
  out->x = getBaseX(data, player);
  out->y = 50 + visualDiff;
  out->z = 0;
  return out;
}

RUNTIME_REGISTER() {
  using M = ModManager;
  const Dynamic none;
  runtime::ClassBuilder<M>("tempra.modchart.ModManager")
      .constructor<states::PlayState*>({none})
      .getter("state", &M::get_state)
      .field("lanes", &M::lanes)
      .field("receptors", &M::receptors)
      .field("activeMods", &M::activeMods)
      .method("registerEssentialModifiers", &M::registerEssentialModifiers)
      .method("updateTimeline", &M::updateTimeline)
      .method("update", &M::update)
      .method("getBaseX", &M::getBaseX)
      .method("getPos", &M::getPos, {none, none})
      .method("updateObject", &M::updateObject);
}

}  // namespace tempra::modchart
