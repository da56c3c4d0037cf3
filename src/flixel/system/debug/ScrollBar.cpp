/*
 * Turns pointer events into scrolling, and the area's scroll position back into a handle position.
 * A press moves the state from IDLE to one of two drags, and the release returns it to IDLE.
 * During a drag each pointer move places the handle, clamps it to the track and then scrolls the
 * area to match; onViewChange() works the other way, from the area to the handle. The area is held
 * weakly, so code that uses it first checks that it still exists.
 */
#include "flixel/system/debug/ScrollBar.h"

#include <utility>

#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::system::debug {

using platform::display::DisplayObject;
using platform::display::Event;
using platform::display::Sprite;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// A 10 × 1 white rectangle at `alpha`, stretched later by its height.
Ref<Sprite> strip(double alpha) {
  auto sprite = runtime::make<Sprite>();
  sprite->mouseEnabled = true;
  sprite->mouseChildren = true;
  sprite->graphics().beginFill(0xFFFFFF, alpha);
  sprite->graphics().drawRect(0, 0, ScrollBar::WIDTH, 1);
  sprite->graphics().endFill();
  return sprite;
}

// The state field is open to scripts, so the enum's type is checked as well as the index: another
// enum's value could have the same index.
bool isState(const runtime::EnumValue* state, ScrollState::Tag tag) {
  return state && state->enumInfo() == &ScrollState::info() && state->index() == tag;
}

// A ratio whose whole is empty or negative places things at the start: an
// empty track or content of no height has nowhere else to put them.
double share(double part, double whole) { return whole > 0 ? part / whole : 0; }

}  // namespace

// The listeners capture a raw this, and the stage can outlive the bar, so they must go before the
// bar does.
ScrollBar::~ScrollBar() { removeListeners(); }

void ScrollBar::construct(Ref<ScrollSprite> target) {
  state = ScrollState::of(ScrollState::IDLE);
  bg = strip(0.1);
  handle = strip(0.3);
  handle->buttonMode = true;
  target_ = runtime::WeakRef<ScrollSprite>(target.get());
  // The track goes in first so that the handle lies above it and receives presses where they
  // overlap.
  addChild(bg.get());
  addChild(handle.get());
  addedListener_ = addEventListener("addedToStage", [this](Event&) { onAddedToStage(); });
}

void ScrollBar::onAddedToStage() {
  // Zero marks a listener as not registered; exchanging the id here stops removeListeners() from
  // removing it again.
  removeEventListener(std::exchange(addedListener_, 0));
  DisplayObject* stage = root();
  stage_ = runtime::WeakRef<DisplayObject>(stage);
  bgDownListener_ = bg->addEventListener("mouseDown", [this](Event& e) { onBgMouseDown(e); });
  handleDownListener_ = handle->addEventListener("mouseDown", [this](Event& e) { onHandleMouse(e); });
  // Moves and releases are heard on the root, so a drag goes on and can end when the pointer
  // leaves the narrow bar.
  moveListener_ = stage->addEventListener("mouseMove", [this](Event& e) { onMouseMove(e); });
  upListener_ = stage->addEventListener("mouseUp", [this](Event& e) { onHandleMouse(e); });
  removedListener_ = addEventListener("removedFromStage", [this](Event&) { onRemovedFromStage(); });
}

void ScrollBar::onRemovedFromStage() { removeListeners(); }

void ScrollBar::removeListeners() {
  // Can run twice, on leaving the stage and again on destruction: the ids are cleared as they are
  // used, so the second run does nothing.
  if (removedListener_) removeEventListener(std::exchange(removedListener_, 0));
  if (addedListener_) removeEventListener(std::exchange(addedListener_, 0));
  if (bg && bgDownListener_) bg->removeEventListener(bgDownListener_);
  if (handle && handleDownListener_) handle->removeEventListener(handleDownListener_);
  bgDownListener_ = handleDownListener_ = 0;
  if (DisplayObject* stage = stage_.get()) {
    if (moveListener_) stage->removeEventListener(moveListener_);
    if (upListener_) stage->removeEventListener(upListener_);
  }
  moveListener_ = upListener_ = 0;
  stage_ = nullptr;
}

void ScrollBar::resize(double height) {
  ScrollSprite* area = target();
  bg->set_height(height);
  // The handle takes the same part of the track as the view does of the content: with a track of
  // 200, a view of 100 and content of 400, it is 200 / 400 * 100 = 50 long.
  handle->set_height(area ? share(height, area->contentHeight()) * area->scroll.height : 0);
  // Comes last because the handle's place depends on both new heights.
  onViewChange();
}

void ScrollBar::onViewChange() {
  ScrollSprite* area = target();
  if (!area) return;
  double content = area->contentHeight();
  double view = area->scroll.height;
  // The second test amounts to view > 0, so a view of no height hides the bar too.
  bool shown = content - view > 0 && content > content - view;
  visible = shown;
  mouseEnabled = shown;
  mouseChildren = shown;
  // With content 400, view 100, track 200 and handle 50, a scroll of 150 gives 150 / 300 * 150 =
  // 75.
  handle->y = share(area->scroll.y, content - view) * (bg->get_height() - handle->get_height());
}

void ScrollBar::onHandleMove() {
  double room = bg->get_height() - handle->get_height();
  if (handle->y < 0) handle->y = 0;
  if (handle->y > room) handle->y = room;
  ScrollSprite* area = target();
  if (!area) return;
  // The inverse of the placing in onViewChange(): a handle at 75 with room 150 scrolls to 0.5 *
  // 300 = 150. When there is no room, share() gives 0 and the view goes to the start.
  area->scroll.y = share(handle->y, room) * (area->contentHeight() - area->scroll.height);
  area->updateScroll();
}

double ScrollBar::getLocalY(double stageY) const { return globalToLocal({0, stageY}).y; }

// In the IDLE state neither branch applies, so moves without a press change nothing.
void ScrollBar::mouseMoveHelper(double stageY) {
  double y = getLocalY(stageY);
  if (isState(state.get(), ScrollState::DRAG_HANDLE)) {
    // The parameter is the grab offset stored at the press. Grabbed at 60 with the handle at 50,
    // it is 10, so a pointer at 90 puts the handle at 80.
    handle->y = y - state->params()[0].asFloat();
    onHandleMove();
  } else if (isState(state.get(), ScrollState::DRAG_BG)) {
    handle->y = y - handle->get_height() * 0.5;
    onHandleMove();
  }
}

void ScrollBar::onBgMouseDown(const Event& event) {
  if (!isState(state.get(), ScrollState::IDLE)) throw runtime::Error("expected state: IDLE");
  state = ScrollState::of(ScrollState::DRAG_BG);
  // The state must be set before this call, as the helper acts on it; calling it now moves the
  // handle at the press instead of at the next move.
  mouseMoveHelper(event.stageY);
}

void ScrollBar::onHandleMouse(const Event& event) {
  if (event.type == "mouseDown") {
    if (!isState(state.get(), ScrollState::IDLE)) throw runtime::Error("expected state: IDLE");
    state = ScrollState::of(ScrollState::DRAG_HANDLE, {Dynamic(getLocalY(event.stageY) - handle->y)});
  } else {
    // Any type other than "mouseDown" ends the drag. The root reports releases that began
    // elsewhere too, and setting IDLE again is harmless.
    state = ScrollState::of(ScrollState::IDLE);
  }
}

void ScrollBar::onMouseMove(const Event& event) { mouseMoveHelper(event.stageY); }

RUNTIME_REGISTER() {
  using B = ScrollBar;
  // By name a handler takes the event's type as its argument; the pointer
  // is where the stage saw it last.
  auto handler = [](void (B::*m)(const Event&)) {
    return [m](B* self, runtime::Args args) {
      // A missing or null argument gives an empty type, which onHandleMouse() treats as a release.
      Event event(args.size() > 0 && !args[0].isNull() ? args[0].toString() : std::string());
      event.stageX = self->root()->get_mouseX();
      event.stageY = self->root()->get_mouseY();
      (self->*m)(event);
      return Dynamic();
    };
  };
  runtime::ClassBuilder<B>("flixel.system.debug.ScrollBar", "openfl.display.Sprite")
      .constructor<Ref<ScrollSprite>>()
      .getter("target", &B::target)
      .field("handle", &B::handle)
      .field("bg", &B::bg)
      .field("state", &B::state)
      .staticField("WIDTH", &B::WIDTH)
      .method("resize", &B::resize)
      .method("onViewChange", &B::onViewChange)
      .method("onHandleMove", &B::onHandleMove)
      .method("mouseMoveHelper", &B::mouseMoveHelper)
      .method("getLocalY", &B::getLocalY)
      .rawMethod("onBgMouseDown", 1, handler(&B::onBgMouseDown))
      .rawMethod("onHandleMouse", 1, handler(&B::onHandleMouse))
      .rawMethod("onMouseMove", 1, handler(&B::onMouseMove));
}

}  // namespace flixel::system::debug
