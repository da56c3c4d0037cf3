#pragma once
// The engine's loading screen, drawn at twice the pixel size: background,
// glow, progress bar with version and percentage, the logo twice (plain and
// glowing), a vignette and scanlines. It flickers in, pulses, and fades out
// over the last tenth.

#include <functional>

#include "flixel/system/FlxBasePreloader.h"

namespace platform::text {
class TextField;
}

namespace flixel::system {

class FlxPreloader : public FlxBasePreloader {
  RUNTIME_OBJECT(FlxPreloader)
 public:
  // A uniform number in [0, 1) for the flicker; replaceable in tests.
  static std::function<double()> random;

  void construct(double minDisplayTime = 0);

  void create() override;
  void update(double percent) override;
  void destroy() override;

  runtime::Ref<platform::display::Sprite> _buffer;
  runtime::Ref<platform::display::Bitmap> _bmpBar;
  runtime::Ref<platform::text::TextField> _text;
  runtime::Ref<platform::display::Sprite> _logo;
  runtime::Ref<platform::display::Sprite> _logoGlow;
};

}  // namespace flixel::system
