#pragma once
// The process's one stage: its size, frame rate, last pointer position and
// the events the engine listens to. It exists without a window, so logic
// tests can dispatch events into it directly; an open Application feeds it.

#include "platform/app/ExitEvent.h"
#include "platform/app/ResizeEvent.h"
#include "platform/input/EventDispatcher.h"
#include "platform/input/GamepadEvent.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/input/MouseEvent.h"
#include "platform/input/TextEvent.h"
#include "platform/input/TouchEvent.h"

namespace platform::app {

class Stage {
 public:
  template <class E>
  using Dispatcher = input::EventDispatcher<E>;

  static Stage& current();

  int stageWidth() const { return width_; }
  int stageHeight() const { return height_; }
  // Records the size; the Application dispatches `resize` itself.
  void setSize(int width, int height);

  // Frame events per second; the loop picks a change up at its next frame.
  double frameRate() const { return frameRate_; }
  // Values that are not positive and finite are ignored.
  void setFrameRate(double fps);

  double mouseX() const { return mouseX_; }
  double mouseY() const { return mouseY_; }
  void setMousePosition(double x, double y) {
    mouseX_ = x;
    mouseY_ = y;
  }

  Dispatcher<input::Event> enterFrame;
  Dispatcher<input::Event> activate;
  Dispatcher<input::Event> deactivate;
  Dispatcher<input::Event> minimize;
  Dispatcher<input::Event> restore;
  Dispatcher<ResizeEvent> resize;
  Dispatcher<ExitEvent> exit;

  Dispatcher<input::KeyboardEvent> keyDown;
  Dispatcher<input::KeyboardEvent> keyUp;
  Dispatcher<input::TextEvent> textInput;

  Dispatcher<input::MouseEvent> mouseDown;
  Dispatcher<input::MouseEvent> mouseUp;
  Dispatcher<input::MouseEvent> middleMouseDown;
  Dispatcher<input::MouseEvent> middleMouseUp;
  Dispatcher<input::MouseEvent> rightMouseDown;
  Dispatcher<input::MouseEvent> rightMouseUp;
  Dispatcher<input::MouseEvent> mouseMove;
  Dispatcher<input::MouseEvent> mouseWheel;
  Dispatcher<input::MouseEvent> mouseLeave;

  Dispatcher<input::TouchEvent> touchBegin;
  Dispatcher<input::TouchEvent> touchMove;
  Dispatcher<input::TouchEvent> touchEnd;

  Dispatcher<input::GamepadEvent> gamepadConnect;
  Dispatcher<input::GamepadEvent> gamepadDisconnect;
  Dispatcher<input::GamepadEvent> gamepadButtonDown;
  Dispatcher<input::GamepadEvent> gamepadButtonUp;
  Dispatcher<input::GamepadEvent> gamepadAxisMove;

 private:
  int width_ = 1280;
  int height_ = 720;
  double frameRate_ = 60;
  double mouseX_ = 0;
  double mouseY_ = 0;
};

}  // namespace platform::app
