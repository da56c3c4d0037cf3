#pragma once
// The engine's one mouse (`FlxG.mouse`): a pointer with three buttons, a
// wheel and a cursor drawn above the game, updated once per step.

#include <cstdint>
#include <vector>

#include "flixel/input/FlxPointer.h"
#include "flixel/input/IFlxInputManager.h"
#include "flixel/input/mouse/FlxMouseButton.h"
#include "flixel/system/replay/MouseRecord.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/MouseEvent.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace flixel::input::mouse {

class FlxMouse : public FlxPointer, public IFlxInputManager {
  RUNTIME_OBJECT(FlxMouse)
 public:
  using MouseEvent = platform::input::MouseEvent;

  ~FlxMouse() override;
  void construct(platform::display::Sprite* cursorContainer);

  virtual void update() override;
  // All three buttons RELEASED at once.
  void reset() override;
  void onFocus() override;
  void onFocusLost() override;
  void onGameStart();
  void destroy() override;

  // A null graphic is the default arrow; otherwise bitmap data, a bitmap,
  // or an image asset key.
  void load(const runtime::Dynamic& graphic = {}, double scale = 1.0, int32_t xOffset = 0, int32_t yOffset = 0);
  void unload();

  bool set_visible(bool value);
  bool set_useSystemCursor(bool value);
  bool get_visible() const { return visible; }
  bool get_useSystemCursor() const { return useSystemCursor; }
  void showCursor();
  void hideCursor();
  void showSystemCursor();
  void hideSystemCursor();

  void onMouseWheel(MouseEvent& event);
  void onMouseLeave(MouseEvent& event);

  // Null while position, left button and wheel are as in the last record.
  runtime::Ref<system::replay::MouseRecord> record();
  // A recorded release is also sent to the stage as a "mouseUp", so that
  // listeners such as buttons see it.
  void playback(system::replay::MouseRecord* record);

  int32_t get_deltaX() const { return x - _prevX; }
  int32_t get_deltaY() const { return y - _prevY; }
  int32_t get_deltaViewX() const { return viewX - _prevViewX; }
  int32_t get_deltaViewY() const { return viewY - _prevViewY; }
  bool get_justMoved() const { return x != _prevX || y != _prevY; }
  bool get_pressed() const { return _leftButton && _leftButton->get_pressed(); }
  bool get_justPressed() const { return _leftButton && _leftButton->get_justPressed(); }
  bool get_released() const { return !_leftButton || _leftButton->get_released(); }
  bool get_justReleased() const { return _leftButton && _leftButton->get_justReleased(); }
  bool get_pressedRight() const { return _rightButton && _rightButton->get_pressed(); }
  bool get_justPressedRight() const { return _rightButton && _rightButton->get_justPressed(); }
  bool get_releasedRight() const { return !_rightButton || _rightButton->get_released(); }
  bool get_justReleasedRight() const { return _rightButton && _rightButton->get_justReleased(); }
  bool get_pressedMiddle() const { return _middleButton && _middleButton->get_pressed(); }
  bool get_justPressedMiddle() const { return _middleButton && _middleButton->get_justPressed(); }
  bool get_releasedMiddle() const { return !_middleButton || _middleButton->get_released(); }
  bool get_justReleasedMiddle() const { return _middleButton && _middleButton->get_justReleased(); }

  bool enabled = true;
  int32_t wheel = 0;
  runtime::Ref<platform::display::Sprite> cursorContainer;
  runtime::Ref<platform::display::Bitmap> cursor;
  bool visible = true;
  bool useSystemCursor = false;
  runtime::Ref<FlxMouseButton> _leftButton;
  runtime::Ref<FlxMouseButton> _middleButton;
  runtime::Ref<FlxMouseButton> _rightButton;
  bool _wheelUsed = false;
  bool _visibleWhenFocusLost = true;
  int32_t _lastX = 0;
  int32_t _lastY = 0;
  int32_t _lastWheel = 0;
  int32_t _lastLeftButtonState = 0;
  int32_t _prevX = 0;
  int32_t _prevY = 0;
  int32_t _prevViewX = 0;
  int32_t _prevViewY = 0;

 private:
  void listen(platform::input::EventDispatcher<MouseEvent>& dispatcher, void (FlxMouse::*handler)(MouseEvent&));
  void listenButton(platform::input::EventDispatcher<MouseEvent>& dispatcher, FlxMouseButton* button, bool down);
  void removeListeners();
  void removeCursor();

  std::vector<std::pair<platform::input::EventDispatcher<MouseEvent>*, uint64_t>> listeners_;
  runtime::Ref<runtime::Function> onGameStartListener_;
};

}  // namespace flixel::input::mouse
