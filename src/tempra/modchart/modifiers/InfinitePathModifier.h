#pragma once
// A figure of eight across the middle of the screen, the same for every
// lane, travelled in 1.85 s. The figure is open: its last point does not
// join its first.

#include <string>

#include "tempra/modchart/modifiers/PathModifier.h"

namespace tempra::modchart::modifiers {

class InfinitePathModifier : public PathModifier {
  RUNTIME_OBJECT(InfinitePathModifier)
 public:
  bool placesInBatch() const override { return isExactly<InfinitePathModifier>(); }
  const std::string& getName() const override;
  int32_t getMoveSpeed() const override { return 1850; }
  // Four lanes of 24 points, from the game size of the moment.
  runtime::Ref<runtime::Array> getPath() const override;
};

}  // namespace tempra::modchart::modifiers
