#pragma once
// A palette tool with the watch icon and cursor; being active is all it
// does.

#include "flixel/system/debug/interaction/tools/Tool.h"

namespace flixel::system::debug::interaction::tools {

class TrackObject : public Tool {
  RUNTIME_OBJECT(TrackObject)

 public:
  Tool* init(Interaction* brain) override;
};

}  // namespace flixel::system::debug::interaction::tools
