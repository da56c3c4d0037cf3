#pragma once
// A watch window given over to one object; nothing opens or fills one, so it
// is a plain window taking the window's arguments.

#include "flixel/system/debug/watch/Watch.h"

namespace flixel::system::debug::watch {

class Tracker : public Watch {
  RUNTIME_OBJECT(Tracker)
};

}  // namespace flixel::system::debug::watch
