/*
 * Moves a view rectangle up and down over a sprite's children and keeps it within their height.
 * Wheel turns, writes to the position, size changes and added children all go through
 * `updateScroll`, which clamps `scroll`, copies it to the display list's `scrollRect` and tells
 * the scroll bar. `scroll` is the wanted view and `scrollRect` the applied one, so a direct change
 * to `scroll` shows only after that call. The wheel listener sits on the stage, not on the sprite,
 * and is dropped when the sprite leaves it.
 */
#include "flixel/system/debug/ScrollSprite.h"

#include <utility>

#include "flixel/system/debug/ScrollBar.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::system::debug {

using platform::display::DisplayObject;
using platform::display::Event;
using runtime::Dynamic;
using runtime::Ref;

const runtime::EnumInfo& ScrollState::info() {
  static const runtime::EnumInfo& info = [] {
    runtime::EnumInfo* e = runtime::Registry::defineEnum("flixel.system.debug._ScrollSprite.ScrollState");
    if (e->constructors().empty()) {
      // These must be added in the order of `Tag`, because `of` passes the tag as the
      // constructor's index: DRAG_BG is 2 in both.
      e->addConstructor(runtime::Symbol("IDLE"), 0);
      e->addConstructor(runtime::Symbol("DRAG_HANDLE"), 1);
      e->addConstructor(runtime::Symbol("DRAG_BG"), 0);
    }
    return std::ref(*e);
  }();
  return info;
}

Ref<runtime::EnumValue> ScrollState::of(Tag tag, std::vector<Dynamic> args) {
  return info().createByIndex(tag, runtime::Args(args.data(), args.size()));
}

ScrollSprite::~ScrollSprite() { stopWheel(); }

void ScrollSprite::construct() {
  addedListener_ = addEventListener("addedToStage", [this](Event&) {
    // Dropping the old wheel listener first keeps a repeated "addedToStage" from scrolling twice
    // per turn.
    stopWheel();
    DisplayObject* stage = root();
    stage_ = runtime::WeakRef<DisplayObject>(stage);
    wheelListener_ = stage->addEventListener("mouseWheel", [this](Event& e) { onMouseScroll(e); });
    if (!removedListener_) removedListener_ = addEventListener("removedFromStage", [this](Event&) { stopWheel(); });
  });
}

void ScrollSprite::stopWheel() {
  // The stage is held weakly, so it may be gone by now; then there is nothing to detach from and
  // only the id is cleared.
  if (DisplayObject* stage = stage_.get(); stage && wheelListener_) stage->removeEventListener(wheelListener_);
  wheelListener_ = 0;
  stage_ = nullptr;
}

DisplayObject* ScrollSprite::addChild(DisplayObject* child) {
  Sprite::addChild(child);
  updateScroll();
  return child;
}

double ScrollSprite::contentHeight() {
  std::optional<platform::geom::Rectangle> view = std::exchange(scrollRect, std::nullopt);
  double height = get_height();
  scrollRect = view;
  return height;
}

void ScrollSprite::updateScroll() {
  double height = contentHeight();
  // The bottom limit comes before the top one, so content shorter than the view rests at the top:
  // with content 80 and view 100, y becomes -20 here and 0 on the next line.
  if (scroll.y + scroll.height > height) scroll.y = height - scroll.height;
  if (scroll.y < 0) scroll.y = 0;
  scrollRect = scroll;
  if (scrollBar) scrollBar->onViewChange();
}

void ScrollSprite::onMouseScroll(const Event& event) {
  // The pointer's y is measured in the content, so the scrolled distance is taken off to get its
  // place in the view: at 55 with `scroll.y` 40 it is 15 below the view's top.
  double mx = get_mouseX(), my = get_mouseY() - scroll.y;
  if (mx > 0 && mx < scroll.width && my > 0 && my < scroll.height) {
    scroll.y -= event.delta;
    updateScroll();
  }
}

void ScrollSprite::setScrollSize(double width, double height) {
  scroll.width = width;
  scroll.height = height;
  updateScroll();
}

double ScrollSprite::set_scrollY(double value) {
  // The result may differ from the value asked for: with content 300 and view 100, 250 is clamped
  // to 200, and 200 is returned.
  scroll.y = value;
  updateScroll();
  return scroll.y;
}

bool ScrollSprite::isChildVisible(DisplayObject* child) {
  if (!child || getChildIndex(child) < 0) throw runtime::Error("Invalid child, not a child of this container");
  // Touching edges do not count: with the view's top at 20, a child at y 10 and 10 high ends at 20
  // and is not visible.
  return child->y < scroll.bottom() && child->y + child->get_height() > scroll.y;
}

Ref<ScrollBar> ScrollSprite::createScrollBar() {
  // Replaces any earlier bar; `updateScroll` notifies only the one held here.
  scrollBar = runtime::make<ScrollBar>(Ref<ScrollSprite>(this));
  return scrollBar;
}

RUNTIME_REGISTER() {
  ScrollState::info();
  using S = ScrollSprite;
  runtime::ClassBuilder<S>("flixel.system.debug.ScrollSprite", "openfl.display.Sprite")
      .constructor<>()
      .property("scrollY", &S::get_scrollY, &S::set_scrollY)
      .getter("viewHeight", &S::get_viewHeight)
      .getter("maxScrollY", &S::get_maxScrollY)
      .field("scrollBar", &S::scrollBar)
      .method("addChild", &S::addChild)
      .method("get_scrollY", &S::get_scrollY)
      .method("set_scrollY", &S::set_scrollY)
      .method("get_viewHeight", &S::get_viewHeight)
      .method("get_maxScrollY", &S::get_maxScrollY)
      .method("setScrollSize", &S::setScrollSize)
      .method("updateScroll", &S::updateScroll)
      .method("isChildVisible", &S::isChildVisible)
      .method("createScrollBar", &S::createScrollBar)
      .rawMethod("onMouseScroll", 1, [](S* self, runtime::Args args) {
        // By name the argument carries the wheel's steps.
        Event event("mouseWheel");
        // Fractions are cut off, and a missing or null argument gives 0 steps, which leaves the
        // position but still re-applies the view if the pointer is inside.
        event.delta = args.size() > 0 && !args[0].isNull() ? int(args[0].asFloat()) : 0;
        self->onMouseScroll(event);
        return Dynamic();
      });
}

}  // namespace flixel::system::debug
