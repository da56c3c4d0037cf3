#pragma once
// The volume overlay: a translucent panel with a caption and ten bars,
// shown at the top edge of the game area when the volume changes, held for
// a moment, then slid up out of view, at which point the volume and the mute
// state go into the engine save. A display-list object beside the cameras,
// neither drawn through them nor scaled by the scale mode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace flixel::util {
class FlxSave;
}

namespace flixel::system::ui {

class FlxSoundTray : public platform::display::Sprite {
  RUNTIME_OBJECT(FlxSoundTray)
 public:
  using Bitmap = platform::display::Bitmap;

  void construct();

  virtual void update(double MS);
  virtual void show(bool up = false);
  // What the volume keys show; a tray of other looks answers them its way.
  virtual void showIncrement();
  virtual void showDecrement();
  void showAnim(double volume, const std::optional<std::string>& sound, double duration = 1.0,
                const std::string& label = "VOLUME");
  void updateSize();
  void screenCenter();

  // The slot volume and mute go to when the tray hides; the engine save
  // unless set (tests give their own).
  util::FlxSave* saveSlot() const;

  bool active = false;
  runtime::Ref<platform::text::TextField> _label;
  runtime::Ref<Bitmap> _bg;
  double _timer = 0;
  std::vector<runtime::Ref<Bitmap>> _bars;
  int32_t _minWidth = 80;
  double _defaultScale = 2.0;
  std::string volumeUpSound = "flixel/sounds/beep";
  std::string volumeDownSound = "flixel/sounds/beep";
  bool silent = false;
  runtime::Ref<util::FlxSave> save;

 private:
  void storeVolume();
};

}  // namespace flixel::system::ui
