#pragma once
// An icon button of the debugger overlay, driven by the display list's
// pointer events. Hovering dims it; in toggle mode a toggled button shows
// faint. A click is a release over the button after a press on it, however
// long ago that press was.

#include "flixel/util/IFlxDestroyable.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "runtime/Function.h"

namespace flixel::system::ui {

class FlxSystemButton : public platform::display::Sprite, public util::IFlxDestroyable {
  RUNTIME_OBJECT(FlxSystemButton)

 public:
  static constexpr double kHoverStep = 0.2;
  static constexpr double kToggledAlpha = 0.3;

  void construct(runtime::Ref<platform::display::BitmapData> icon = nullptr,
                 runtime::Ref<runtime::Function> upHandler = nullptr, bool toggleMode = false);

  void changeIcon(runtime::Ref<platform::display::BitmapData> icon);
  bool set_toggled(bool value);
  void destroy() override;

  void onMouseDown(platform::display::Event& event);
  void onMouseUp(platform::display::Event& event);
  void onMouseOver(platform::display::Event& event);
  void onMouseOut(platform::display::Event& event);

  runtime::Ref<runtime::Function> upHandler;
  bool enabled = true;
  bool toggleMode = false;
  bool toggled = false;
  runtime::Ref<platform::display::Bitmap> _icon;
  bool _mouseDown = false;

 private:
  // The sprite's alpha stays within 0 to 1, so hover steps saturate.
  void setAlpha(double value);

  uint64_t listeners_[4] = {};
};

}  // namespace flixel::system::ui
