#pragma once
// A watch window: a plain debugger window taking the window's arguments;
// whoever adds rows lays them out and refreshes them.

#include "flixel/system/debug/watch/WatchBase.h"

namespace flixel::system::debug::watch {

class Watch : public WatchBase {
  RUNTIME_OBJECT(Watch)
};

}  // namespace flixel::system::debug::watch
