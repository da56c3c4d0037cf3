#pragma once
// A vertically scrolling area of the debugger overlay: its children are
// shown through a view rectangle that the mouse wheel, or a scroll bar made
// for it, moves up and down over them. The view is the sprite's scroll
// rectangle, so only the part inside it is painted, shifted up by `scrollY`.

#include <cstdint>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Enum.h"

namespace flixel::system::debug {

class ScrollBar;

// What a scroll bar's pointer is doing: nothing, dragging the handle from
// where it was grabbed (DRAG_HANDLE(offset from the handle's top)), or
// dragging from the track, the handle's middle following the pointer.
struct ScrollState {
  enum Tag : int { IDLE, DRAG_HANDLE, DRAG_BG };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag, std::vector<runtime::Dynamic> args = {});
};

class ScrollSprite : public platform::display::Sprite {
  RUNTIME_OBJECT(ScrollSprite)

 public:
  ~ScrollSprite() override;
  void construct();

  // Adds the child and re-applies the view, which may have to move up.
  // Scripts reach this one by name; the container's own stays for the
  // display list's re-adding of a child it already holds.
  platform::display::DisplayObject* addChild(platform::display::DisplayObject* child);

  void setScrollSize(double width, double height);
  // Clamps the view to the content and applies it again.
  void updateScroll();
  // Whether `child` overlaps the view vertically; raises for a node that is
  // not a child.
  bool isChildVisible(platform::display::DisplayObject* child);
  // The bar for this sprite; the caller places and sizes it.
  runtime::Ref<ScrollBar> createScrollBar();
  // Wheel turns with the pointer strictly inside the view move it, one
  // pixel per step, a turn away from the user towards the top.
  void onMouseScroll(const platform::display::Event& event);

  double get_scrollY() const { return scroll.y; }
  double set_scrollY(double value);
  double get_viewHeight() const { return scroll.height; }
  double get_maxScrollY() { return contentHeight() - scroll.height; }

  // The height of everything inside, whatever part of it the view shows.
  // The display list measures a node with a scroll rectangle by that
  // rectangle, so the content is measured with the rectangle lifted.
  double contentHeight();

  platform::geom::Rectangle scroll;
  runtime::Ref<ScrollBar> scrollBar;

 private:
  void stopWheel();

  uint64_t addedListener_ = 0;
  uint64_t removedListener_ = 0;
  uint64_t wheelListener_ = 0;
  runtime::WeakRef<platform::display::DisplayObject> stage_;
};

}  // namespace flixel::system::debug
