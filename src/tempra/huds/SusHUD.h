#pragma once
// The game's heads-up display over a song.

#include "tempra/huds/BaseHUD.h"

namespace tempra::huds {

class SusHUD : public BaseHUD {
  RUNTIME_OBJECT(SusHUD)
 public:
  void construct(states::PlayState* parent = nullptr);
};

}  // namespace tempra::huds
