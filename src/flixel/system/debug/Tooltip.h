#pragma once
// Small dark boxes of text shown next to the pointer while it is over their
// owner. `TooltipOverlay` is one box; `Tooltip` makes the boxes, keeps them in
// one container and finds them again by owner.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"

namespace flixel::system::debug {

class TooltipOverlay : public platform::display::Sprite {
  RUNTIME_OBJECT(TooltipOverlay)

 public:
  static constexpr uint32_t BG_COLOR = 0xFF3A3A3A;
  static constexpr double TEXT_ALPHA = 0.8;
  static constexpr int MARGIN_X = 10;
  static constexpr double MARGIN_Y = 10;

  ~TooltipOverlay() override;

  // A width or height of 0 or less lets the box take that size of its text.
  void construct(runtime::Ref<platform::display::Sprite> target, const std::string& text, double width = 0,
                 double height = 0);

  void setText(const std::string& text);
  void setVisible(bool value);
  void toggleVisible() { setVisible(!visible); }
  void reposition(double x, double y);
  void resize(double width, double height);
  void updateSize();
  void putOnTop();
  // Keeps the box inside the stage; the right and bottom edges win.
  void ensureOnScreen();
  void destroy();
  void update() {}
  void handleMouseEvents(const platform::display::Event& event);

  int32_t _width = 0;
  int32_t _height = 0;
  runtime::Ref<platform::display::Bitmap> _background;
  runtime::Ref<platform::display::Bitmap> _shadow;
  runtime::Ref<platform::text::TextField> textField;
  runtime::Ref<platform::display::Sprite> owner;
  std::optional<platform::geom::Point> maxSize;

 private:
  void forgetOwner();

  uint64_t overListener_ = 0;
  uint64_t outListener_ = 0;
};

class Tooltip : public runtime::Object {
  RUNTIME_OBJECT(Tooltip)

 public:
  static void init(runtime::Ref<platform::display::Sprite> container);
  // Before `init` the box is kept without a container.
  static runtime::Ref<TooltipOverlay> add(runtime::Ref<platform::display::Sprite> target, const std::string& text);
  // Destroys the first box registered for `target`.
  static bool remove(platform::display::Sprite* target);

  static std::vector<runtime::Ref<TooltipOverlay>> _tooltips;
  static runtime::Ref<platform::display::Sprite> _container;
};

}  // namespace flixel::system::debug
