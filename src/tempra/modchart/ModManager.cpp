#include "tempra/modchart/ModManager.h"

#include "flixel/FlxSprite.h"
#include "runtime/Bind.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/PlayState.h"

namespace tempra::modchart {

void ModManager::construct(states::PlayState* state) {
  state_ = state;
  receptors = runtime::makeArray();
  scratch_ = runtime::make<::math::Vector3>();
}

void ModManager::registerEssentialModifiers() {}

namespace {

// The field a player index names: 0 the player's, 1 the opponent's, then
// the extra fields in order.
objects::PlayField* fieldOf(states::PlayState* state, int32_t player) {
  if (!state) return nullptr;
  if (player == 0) return state->playerStrums.get();
  if (player == 1) return state->opponentStrums.get();
  if (player < 2 || !state->extraFields) return nullptr;
  return state->extraFields->get(size_t(player - 2)).as<objects::PlayField>();
}

}  // namespace

::math::Vector3* ModManager::getPos(double, double diff, double, double, int32_t data, int32_t player,
                                    flixel::FlxSprite*, runtime::Array*, ::math::Vector3* pos) {
  if (!pos) pos = scratch_.get();
  double x = 0;
  if (objects::PlayField* field = fieldOf(state_.get(), player)) {
    // The column a receptor of this lane takes when placed in its field.
    const double w = field->get_swagWidth();
    x = field->baseX - w / 2 - 2 * w + data * w + 54;
  }
  pos->x = x;
  pos->y = 50 + diff;
  pos->z = 0;
  return pos;
}

void ModManager::updateObject(double, flixel::FlxSprite*, ::math::Vector3*, int32_t) {}

void ModManager::updateTimeline(double) {}

void ModManager::update(double) {}

RUNTIME_REGISTER() {
  using M = ModManager;
  const runtime::Dynamic none;
  runtime::ClassBuilder<M>("tempra.modchart.ModManager")
      .constructor<states::PlayState*>({none})
      .field("receptors", &M::receptors)
      .field("lanes", &M::lanes)
      .method("registerEssentialModifiers", &M::registerEssentialModifiers)
      .method("getPos", &M::getPos, {none, none})
      .method("updateObject", &M::updateObject)
      .method("updateTimeline", &M::updateTimeline)
      .method("update", &M::update);
}

}  // namespace tempra::modchart
