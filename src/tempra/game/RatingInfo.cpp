/*
 * Registers the accuracy rank under its runtime name, with its constructor and both fields open to
 * reflection.
 */
#include "tempra/game/RatingInfo.h"

#include "runtime/Bind.h"

namespace tempra::game {

RUNTIME_REGISTER() {
  runtime::ClassBuilder<RatingInfo>("tempra.game.RatingInfo")
      .constructor<std::string, double>()
      .field("name", &RatingInfo::name)
      .field("percent", &RatingInfo::percent);
}

}  // namespace tempra::game
