#pragma once
// The game's volume tray: a box at the top centre with ten stacked bar
// pictures, slid down and faded in when the volume changes, held a second,
// then slid up and faded out; once out of view it saves the volume and the
// mute state in the main save slot. The volume keys reach it through the
// base's increment and decrement displays, which show it going up or down.

#include <string>

#include "flixel/system/ui/FlxSoundTray.h"

namespace tempra::objects {

class TempraSoundTray : public flixel::system::ui::FlxSoundTray {
  RUNTIME_OBJECT(TempraSoundTray)
 public:
  static const std::string BOX;
  // Bar picture n is BARS + n + ".png".
  static const std::string BARS;
  static const std::string SOUNDS;

  void construct();
  void show(bool up = false) override;
  void showIncrement() override { show(true); }
  void showDecrement() override { show(false); }
  void update(double MS) override;
  void checkAntialiasing();

  double graphicScale = 0.3;
  double lerpYPos = 0;
  double alphaTarget = 0;
  std::string volumeMaxSound;

 private:
  void storeVolume();
};

}  // namespace tempra::objects
