#pragma once
// F8 opens the debug picker of screens, from any screen, the picker too.

#include "flixel/FlxBasic.h"

namespace tempra::plugins {

class StateSwitchPlugin : public flixel::FlxBasic {
  RUNTIME_OBJECT(StateSwitchPlugin)
 public:
  // Installs one more plug-in, whether or not one is installed.
  static void init();
  void update(double elapsed) override;
};

}  // namespace tempra::plugins
