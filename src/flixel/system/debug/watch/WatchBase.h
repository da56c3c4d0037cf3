#pragma once
// The base of the watch windows: a plain debugger window, with no rows,
// layout or refresh of its own, taking exactly the window's arguments.

#include "flixel/system/debug/Window.h"

namespace flixel::system::debug::watch {

class WatchBase : public Window {
  RUNTIME_OBJECT(WatchBase)
};

}  // namespace flixel::system::debug::watch
