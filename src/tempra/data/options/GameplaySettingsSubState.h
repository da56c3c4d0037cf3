#pragma once
// The gameplay category: scroll direction, ghost tapping, the reset button
// and controller mode; scripts may add judgement-window rows.

#include <string>

#include "tempra/data/options/BaseOptionsMenu.h"

namespace tempra::data::options {

class GameplaySettingsSubState : public BaseOptionsMenu {
  RUNTIME_OBJECT(GameplaySettingsSubState)
 public:
  void construct();
  void addHitWindowOption(const std::string& rating, const std::string& variable, double min = 15,
                          double max = 200, double speed = 15);
  void onChangeHitsoundVolume();
};

}  // namespace tempra::data::options
