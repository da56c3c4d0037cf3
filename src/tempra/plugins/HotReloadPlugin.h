#pragma once
// F5 rebuilds the current screen from scratch, without transitions; F6
// does the same after emptying the asset caches, so the screen loads its
// pictures and sounds again. Works on every screen.

#include "flixel/FlxBasic.h"

namespace tempra::plugins {

class HotReloadPlugin : public flixel::FlxBasic {
  RUNTIME_OBJECT(HotReloadPlugin)
 public:
  // Installs one more plug-in, whether or not one is installed.
  static void init();
  void update(double elapsed) override;
};

}  // namespace tempra::plugins
