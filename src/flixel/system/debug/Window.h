#pragma once
// A debugger window on the display list: a dark header with a title and an
// optional icon, a translucent body over a thin shadow, an optional resize
// handle and close button. It is dragged by its header, resized by its
// handle and kept inside its bounds. Whether a window that cannot be closed
// is shown is kept in the main save slot, one entry per such window.
//
// The decorations are one-colour bitmaps of a few pixels stretched by
// scale, so resizing redraws nothing.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace flixel::system::ui {
class FlxSystemButton;
}

namespace flixel::system::debug {

class Window : public platform::display::Sprite {
  RUNTIME_OBJECT(Window)

 public:
  static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
  static constexpr uint32_t HEADER_COLOR = 0xBB000000;
  static constexpr double HEADER_ALPHA = 0.8;
  static constexpr int HEADER_HEIGHT = 15;
  // Windows made so far that cannot be closed; each takes the next number.
  static int32_t windowAmount;
  // The saved list starts with this many visible windows.
  static constexpr int kSavedDefaults = 10;

  ~Window() override;

  void construct(const std::string& title, runtime::Ref<platform::display::BitmapData> icon = nullptr,
                 double width = 0, double height = 0, bool resizable = true,
                 std::optional<platform::geom::Rectangle> bounds = std::nullopt, bool closable = false,
                 bool alwaysOnTop = true);

  void resize(double width, double height);
  void reposition(double x, double y);
  void updateBounds(std::optional<platform::geom::Rectangle> bounds);
  void bound();
  void updateSize();
  void setVisible(bool value);
  virtual void toggleVisible();
  void putOnTop();
  virtual void update() {}
  void close() { destroy(); }
  virtual void destroy();

  void loadSaveData();
  void saveWindowVisibility();
  static void initWindowsSave();

  void init();
  void onMouseDown();
  void onMouseMove();
  void onMouseUp();

  bool destroyed() const { return destroyed_; }

  std::optional<platform::geom::Point> minSize;
  std::optional<platform::geom::Point> maxSize;
  runtime::Ref<ui::FlxSystemButton> toggleButton;
  int32_t _width = 0;
  int32_t _height = 0;
  std::optional<platform::geom::Rectangle> _bounds;
  runtime::Ref<platform::display::Bitmap> _background;
  runtime::Ref<platform::display::Bitmap> _header;
  runtime::Ref<platform::display::Bitmap> _shadow;
  runtime::Ref<platform::text::TextField> _title;
  runtime::Ref<platform::display::Bitmap> _handle;
  runtime::Ref<platform::display::Bitmap> _icon;
  runtime::Ref<ui::FlxSystemButton> _closeButton;
  bool _overHeader = false;
  bool _overHandle = false;
  std::optional<platform::geom::Point> _drag;
  bool _dragging = false;
  bool _resizing = false;
  bool _resizable = true;
  bool _closable = false;
  bool _alwaysOnTop = true;
  int32_t _id = 0;

 private:
  // A one-colour bitmap of w × h pixels.
  static runtime::Ref<platform::display::Bitmap> strip(int w, int h, uint32_t color);
  void removeStageListeners();

  uint64_t frameListener_ = 0;
  uint64_t addedListener_ = 0;
  uint64_t downListener_ = 0;
  uint64_t moveListener_ = 0;
  uint64_t upListener_ = 0;
  runtime::WeakRef<platform::display::DisplayObject> stage_;
  bool destroyed_ = false;
};

}  // namespace flixel::system::debug
