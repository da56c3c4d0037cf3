#pragma once
// The game's volume tray, which the game object makes when it starts. So
// far it shows and saves the volume as the engine's tray does.

#include "flixel/system/ui/FlxSoundTray.h"

namespace tempra::objects {

class TempraSoundTray : public flixel::system::ui::FlxSoundTray {
  RUNTIME_OBJECT(TempraSoundTray)
};

}  // namespace tempra::objects
