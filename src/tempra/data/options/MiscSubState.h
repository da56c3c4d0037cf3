#pragma once
// The miscellaneous category: rich presence, the FPS counter and GPU
// caching.

#include "tempra/data/options/BaseOptionsMenu.h"

namespace tempra::data::options {

class MiscSubState : public BaseOptionsMenu {
  RUNTIME_OBJECT(MiscSubState)
 public:
  void construct();
  void onChangeFPSCounter();
};

}  // namespace tempra::data::options
