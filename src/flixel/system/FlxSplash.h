#pragma once
// The engine's intro splash: the logo drawn in five coloured parts, one after
// another, the engine's name beneath it, the engine's jingle, then a 3-second
// fade and a switch to the next state. Logo and label are display-list
// objects above the game's display, scaled by hand to the game's scale.
//
// While it runs the fixed timestep and auto-pause are off and the keyboard is
// disabled. Its outro puts everything back; so does `destroy` when the splash
// goes without its outro, so that no setting and no logo outlive it.

#include <cstdint>
#include <functional>
#include <vector>

#include "flixel/FlxState.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "runtime/Dynamic.h"

namespace flixel::system {

class FlxSplash : public FlxState {
  RUNTIME_OBJECT(FlxSplash)
 public:
  using NextState = util::typeLimit::NextState;

  // When true, `create` plays no jingle.
  static bool muted;
  // The label's text.
  static const char* const ENGINE_NAME;

  void construct(const NextState& nextState);

  void destroy() override;
  void create() override;
  void startOutro(const runtime::Ref<runtime::Function>& onOutroComplete) override;
  void onResize(int32_t width, int32_t height) override;

  void timerCallback(util::FlxTimer* timer);
  void complete();

  void drawGreen();
  void drawYellow();
  void drawRed();
  void drawBlue();
  void drawLightBlue();

  // The engine's jingle, synthesised once per process; null when it cannot
  // be encoded or decoded.
  static runtime::Dynamic jingle();

  runtime::Ref<platform::display::Sprite> _sprite;
  platform::display::Graphics* _gfx = nullptr;
  runtime::Ref<platform::text::TextField> _text;
  std::vector<double> _times;
  std::vector<int32_t> _colors;
  std::vector<std::function<void()>> _functions;
  int32_t _curPart = 0;
  uint32_t _cachedBgColor = 0;
  bool _cachedTimestep = true;
  bool _cachedAutoPause = true;
  NextState nextState;

 private:
  // Puts back what `create` changed and takes logo and label off the
  // display list; does nothing the second time.
  void restore();
  void fill(uint32_t color, std::initializer_list<std::pair<double, double>> points);

  bool changed_ = false;
  // Cancelled by `destroy`: nothing may call back into a dead splash.
  std::vector<runtime::Ref<util::FlxTimer>> timers_;
  std::vector<runtime::Ref<tweens::FlxTween>> tweens_;
};

}  // namespace flixel::system
