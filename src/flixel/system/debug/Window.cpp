/*
 * Builds a debugger window, lets the mouse drag and resize it, and remembers whether it is shown.
 * `construct` makes the parts, while `init` waits for the stage before attaching the mouse
 * listeners. Pointer moves set the hover flags, a press turns them into dragging or resizing,
 * further moves carry that out and a release ends it. Sizes are clamped and laid out by
 * `updateSize`, positions by `bound`. `destroy` empties the parts and sets `destroyed_`, which the
 * layout code and the press and move handlers test before using them.
 */
#include "flixel/system/debug/Window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/system/debug/DebuggerUtil.h"
#include "flixel/system/debug/Icon.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"

namespace flixel::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Event;
using runtime::Dynamic;
using runtime::Ref;

// Goes up in `construct` and is not lowered when a window goes away. The number is also the
// window's place in the saved list, so saved entries match their windows only if these are made in
// the same order on each run.
int32_t Window::windowAmount = 0;

namespace {

constexpr double kNoLimit = 1.79e308;
const runtime::Symbol kWindowSettings("windowSettings");

// Raises to the lower limit first, then lowers to the upper one, so the
// upper limit wins when the two cross.
double clampUpperWins(double value, double lower, double upper) {
  return std::min(std::max(value, lower), upper);
}

int32_t wholePart(double value) {
  // Converting an out-of-range double to an integer is undefined, so special values are settled
  // first: positive infinity gives the largest int32, NaN and negative infinity give 0. Finite
  // values are cut to whole numbers and limited, so 3e9 becomes 2147483647.
  if (!std::isfinite(value)) return value > 0 ? std::numeric_limits<int32_t>::max() : 0;
  return int32_t(std::clamp(std::trunc(value), double(std::numeric_limits<int32_t>::min()),
                            double(std::numeric_limits<int32_t>::max())));
}

// Gives null unless the main save exists and is bound, so callers need a single test.
util::FlxSave* boundSave() {
  util::FlxSave* save = FlxG::save.get();
  return save && save->get_isBound() ? save : nullptr;
}

// The saved list; a value that is not a list counts as missing.
runtime::Array* savedList(util::FlxSave& save) {
  return save.data ? save.data->get(kWindowSettings).asArray() : nullptr;
}

void flushLogged(util::FlxSave& save) {
  // A failed write is only reported in the log; the window keeps its new state for this run.
  if (!save.flush()) FlxG::log->warn(Dynamic(std::string("The debugger windows' visibility was not saved")));
}

}  // namespace

Ref<Bitmap> Window::strip(int w, int h, uint32_t color) {
  return runtime::make<Bitmap>(runtime::make<BitmapData>(w, h, true, color));
}

// A window dropped without `destroy` must not leave the stage calling it.
Window::~Window() { removeStageListeners(); }

void Window::construct(const std::string& title, Ref<BitmapData> icon, double width, double height,
                       bool resizable, std::optional<platform::geom::Rectangle> bounds, bool closable,
                       bool alwaysOnTop) {
  // The limits are set ahead of the first `updateSize`, which reads both `minSize` and `maxSize`
  // without testing them.
  minSize = platform::geom::Point{50, 30};
  // A negative size counts as its absolute value: -200 gives a width of 200.
  _width = wholePart(std::abs(width));
  _height = wholePart(std::abs(height));
  updateBounds(bounds);
  _drag = platform::geom::Point{0, 0};
  _resizable = resizable;
  _closable = closable;
  _alwaysOnTop = alwaysOnTop;

  _shadow = strip(1, 2, 0xFF000000);
  _background = strip(1, 1, BG_COLOR);
  _header = strip(1, HEADER_HEIGHT, HEADER_COLOR);
  _background->y = _header->get_height();
  _title = DebuggerUtil::createTextField(2, -1);
  _title->alpha = HEADER_ALPHA;
  _title->set_text(title);
  // The order of adding is the order of drawing: the shadow lies lowest and the title is above the
  // header.
  addChild(_shadow.get());
  addChild(_background.get());
  addChild(_header.get());
  addChild(_title.get());

  if (icon) {
    _icon = runtime::make<Bitmap>(icon);
    _icon->x = 5;
    _icon->y = 2;
    _icon->alpha = HEADER_ALPHA;
    // The title starts two pixels after the icon: an icon 11 wide puts it at 5 + 11 + 2 = 18.
    _title->x = _icon->x + _icon->get_width() + 2;
    addChild(_icon.get());
  }
  if (_resizable) {
    _handle = runtime::make<Bitmap>(Icon::windowHandle);
    addChild(_handle.get());
  }
  if (_closable) {
    // The window owns the button and the button owns this callback, so a strong reference here
    // would form a cycle and keep the window alive.
    runtime::WeakRef<Window> self(this);
    _closeButton = runtime::make<ui::FlxSystemButton>(
        Icon::close, runtime::makeFunction([self](runtime::Args) {
          if (Window* w = self.get()) w->close();
          return Dynamic();
        }),
        false);
    _closeButton->alpha = HEADER_ALPHA;
    addChild(_closeButton.get());
  } else {
    // The number is taken before loading, because `loadSaveData` looks up the entry by `_id`.
    // Closable windows take no number and load nothing.
    _id = windowAmount;
    loadSaveData();
    windowAmount++;
  }

  // A window made 0 by 0 is not laid out until it is resized. If just one side is 0, that side is
  // raised to its minimum: 200 by 0 becomes 200 by 30.
  if (_width != 0 || _height != 0) updateSize();
  bound();

  // Whichever of the two events first finds the window on the stage completes `init`, which then
  // removes both listeners.
  frameListener_ = addEventListener("enterFrame", [this](Event&) { init(); });
  // The game's display children are told when they reach the screen; that
  // is the frame on which the window would find its stage.
  addedListener_ = addEventListener("addedToStage", [this](Event&) { init(); });
}

void Window::init() {
  // Off the stage this returns with both listeners still in place, so the next frame tries again.
  if (destroyed_ || !onStage()) return;
  if (frameListener_) removeEventListener(std::exchange(frameListener_, 0));
  if (addedListener_) removeEventListener(std::exchange(addedListener_, 0));
  platform::display::DisplayObject* stage = root();
  stage_ = runtime::WeakRef<platform::display::DisplayObject>(stage);
  // Move and release are heard on the stage, so a drag goes on, and can end, while the pointer is
  // outside the window. The press is heard on the window itself.
  moveListener_ = stage->addEventListener("mouseMove", [this](Event&) { onMouseMove(); });
  upListener_ = stage->addEventListener("mouseUp", [this](Event&) { onMouseUp(); });
  downListener_ = addEventListener("mouseDown", [this](Event&) { onMouseDown(); });
}

void Window::onMouseDown() {
  if (destroyed_) return;
  // The press relies on the flags left by the last pointer move. The header is tested first, so it
  // wins where both flags are set.
  if (_overHeader) {
    if (_alwaysOnTop) putOnTop();
    _dragging = true;
    // Keeps the grabbed point in the window's own coordinates; `onMouseMove` holds that point
    // under the pointer.
    _drag = platform::geom::Point{get_mouseX(), get_mouseY()};
  } else if (_overHandle) {
    if (_alwaysOnTop) putOnTop();
    _resizing = true;
    // Keeps the pointer's offset from the bottom right corner, so the size does not jump on the
    // first move. In a window of 200 by 100 grabbed at (198, 97) the offset is (-2, -3); moving to
    // (248, 117) then asks for 250 by 120.
    _drag = platform::geom::Point{get_mouseX() - _width, get_mouseY() - _height};
  }
}

void Window::onMouseUp() {
  _dragging = false;
  _resizing = false;
}

void Window::onMouseMove() {
  if (destroyed_) return;
  auto* holder = parent();
  if (!holder) return;
  // Without this floor, pulling the handle past the left or top edge would give a negative size,
  // which `resize` would turn positive and so make the window grow again.
  double mx = std::max(0.0, get_mouseX());
  double my = std::max(0.0, get_mouseY());
  // While the container is hidden, hover is cleared so that a press cannot start anything, and a
  // drag under way does not move the window.
  if (!holder->visible) {
    _overHeader = _overHandle = false;
    return;
  }
  if (_dragging) {
    _overHeader = true;
    // The container's coordinates are used because the window's own move along with it. Grabbed at
    // (30, 5) with the pointer now at (130, 85) in the container, the window goes to (100, 80).
    x = holder->get_mouseX() - _drag->x;
    y = holder->get_mouseY() - _drag->y;
    bound();
  } else if (_resizing) {
    _overHandle = true;
    resize(mx - _drag->x, my - _drag->y);
  } else if (mx >= 0 && mx <= _width && my >= 0 && my <= _height) {
    _overHeader = mx <= _header->get_width() && my <= _header->get_height();
    // The handle exists only in resizable windows, so the flag has to be tested before its size is
    // read.
    if (_resizable) _overHandle = mx >= _width - _handle->get_width() && my >= _height - _handle->get_height();
  } else {
    _overHeader = _overHandle = false;
  }
}

void Window::updateBounds(std::optional<platform::geom::Rectangle> bounds) {
  _bounds = bounds;
  // The bounds limit the size as well as the position. Without bounds the limit is a huge finite
  // number, which leaves ordinary sizes as they are.
  maxSize = bounds ? platform::geom::Point{bounds->width, bounds->height} : platform::geom::Point{kNoLimit, kNoLimit};
}

void Window::bound() {
  if (!_bounds) return;
  // Uses the current size, so the size must be settled first. With bounds from 0 to 800 and a
  // width of 200, an x of 700 is pulled back to 600.
  x = clampUpperWins(x, _bounds->left(), _bounds->right() - _width);
  y = clampUpperWins(y, _bounds->top(), _bounds->bottom() - _height);
}

void Window::reposition(double newX, double newY) {
  x = newX;
  y = newY;
  bound();
}

void Window::resize(double width, double height) {
  if (destroyed_) return;
  // The raw size is stored first and `updateSize` then limits it in place. The top left corner
  // does not move, and `bound` is not called.
  _width = wholePart(std::abs(width));
  _height = wholePart(std::abs(height));
  updateSize();
}

void Window::updateSize() {
  if (destroyed_) return;
  // Bounds smaller than the minimum win: with bounds 40 wide the window becomes 40 wide, not 50.
  _width = wholePart(clampUpperWins(_width, minSize->x, maxSize->x));
  _height = wholePart(clampUpperWins(_height, minSize->y, maxSize->y));
  // The stretched bitmaps are one pixel wide, so a scale equals a width in pixels. The body is
  // also one pixel high and fills what the header leaves: 85 of 100.
  _header->scaleX = _width;
  _background->scaleX = _width;
  _background->scaleY = _height - HEADER_HEIGHT;
  _shadow->scaleX = _width;
  _shadow->y = _height;
  _title->set_width(_width - 4);
  if (_resizable) {
    _handle->x = _width - _handle->get_width();
    _handle->y = _height - _handle->get_height();
  }
  // The button is made only for closable windows, so the flag guards the pointer here.
  if (_closable) {
    _closeButton->x = _width - _closeButton->get_width() - 3;
    _closeButton->y = 3;
  }
}

void Window::setVisible(bool value) {
  visible = value;
  // Only windows that cannot be closed have an entry in the saved list, and without a bound save
  // the change lasts just for this run.
  if (!_closable && boundSave()) saveWindowVisibility();
  // The button counts as toggled while the window is hidden.
  if (toggleButton) toggleButton->set_toggled(!visible);
  if (visible && _alwaysOnTop) putOnTop();
}

void Window::toggleVisible() { setVisible(!visible); }

void Window::putOnTop() {
  // Adding the window again to the container that holds it moves it last in the display list,
  // above its siblings.
  if (auto* holder = parent()) holder->addChild(this);
}

void Window::loadSaveData() {
  util::FlxSave* save = boundSave();
  // Without a bound save, `visible` keeps the value it had.
  if (!save) return;
  // The first use stores the default list and writes it out at once; the list is then fetched
  // again, since the earlier lookup found none.
  if (!savedList(*save)) {
    initWindowsSave();
    flushLogged(*save);
  }
  runtime::Array* list = savedList(*save);
  // The window shows only if its entry reads as true; if there is still no list it is hidden.
  visible = list && list->get(_id).isTrue();
}

void Window::saveWindowVisibility() {
  util::FlxSave* save = FlxG::save.get();
  if (!save || !save->data) return;
  // A missing list is created in full first, so that the other windows' entries exist beside the
  // one changed here.
  if (!savedList(*save)) initWindowsSave();
  if (runtime::Array* list = savedList(*save)) list->set(_id, Dynamic(visible));
  flushLogged(*save);
}

void Window::initWindowsSave() {
  util::FlxSave* save = FlxG::save.get();
  if (!save || !save->data) return;
  // Every default entry is true, so the windows it covers are shown until one is hidden and saved.
  auto list = runtime::make<runtime::Array>(std::vector<Dynamic>(kSavedDefaults, Dynamic(true)));
  save->data->set(kWindowSettings, Dynamic(list));
}

void Window::removeStageListeners() {
  // The stage is held weakly and may be gone already; the listeners on the window itself are
  // removed either way. Each id is zeroed, so a second call, as from the destructor after
  // `destroy`, finds nothing to do.
  if (auto* stage = stage_.get()) {
    if (moveListener_) stage->removeEventListener(moveListener_);
    if (upListener_) stage->removeEventListener(upListener_);
  }
  moveListener_ = upListener_ = 0;
  if (downListener_) removeEventListener(std::exchange(downListener_, 0));
  if (frameListener_) removeEventListener(std::exchange(frameListener_, 0));
  if (addedListener_) removeEventListener(std::exchange(addedListener_, 0));
}

void Window::destroy() {
  if (destroyed_) return;
  // Set before the teardown, so that a call to `resize` or `updateSize` from here on returns
  // instead of reading the emptied limits and parts. It also makes a second `destroy` harmless.
  destroyed_ = true;
  minSize.reset();
  maxSize.reset();
  _bounds.reset();
  for (Ref<Bitmap>* part : {&_shadow, &_background, &_header, &_handle}) {
    if (*part) util::FlxDestroyUtil::removeChild(this, part->get());
    *part = nullptr;
  }
  if (_title) util::FlxDestroyUtil::removeChild(this, _title.get());
  _title = nullptr;
  _drag.reset();
  if (_closeButton) _closeButton->destroy();
  _closeButton = nullptr;
  removeStageListeners();
}

RUNTIME_REGISTER() {
  using W = Window;
  runtime::ClassBuilder<W> builder("flixel.system.debug.Window", "openfl.display.Sprite");
  // The display list has no rectangle objects that scripts could pass, so a
  // window made by name has no bounds.
  builder.info()->setConstructor([](runtime::Args args) -> Ref<runtime::Object> {
    // Arguments are read by their position in `construct`, with position 5, the bounds, left
    // unread. A missing argument reads as null and takes the default: resizable and on top, but
    // not closable.
    auto at = [&args](size_t i) { return i < args.size() ? args[i] : Dynamic(); };
    auto flag = [&at](size_t i, bool fallback) { return at(i).isNull() ? fallback : at(i).isTrue(); };
    Ref<W> window(new W());
    window->construct(at(0).isNull() ? std::string() : at(0).toString(), runtime::fromDynamic<Ref<BitmapData>>(at(1)),
                      at(2).isNull() ? 0.0 : at(2).asFloat(), at(3).isNull() ? 0.0 : at(3).asFloat(), flag(4, true),
                      std::nullopt, flag(6, false), flag(7, true));
    return window;
  });
  // Objects made this way have not been through `construct`, so their parts and limits are empty
  // until it runs.
  builder.info()->setEmptyFactory([]() -> Ref<runtime::Object> { return Ref<runtime::Object>(new W()); });
  builder.staticField("windowAmount", &W::windowAmount)
      .field("toggleButton", &W::toggleButton)
      .field("_width", &W::_width)
      .field("_height", &W::_height)
      .field("_background", &W::_background)
      .field("_header", &W::_header)
      .field("_shadow", &W::_shadow)
      .field("_title", &W::_title)
      .field("_handle", &W::_handle)
      .field("_icon", &W::_icon)
      .field("_closeButton", &W::_closeButton)
      .field("_overHeader", &W::_overHeader)
      .field("_overHandle", &W::_overHandle)
      .field("_dragging", &W::_dragging)
      .field("_resizing", &W::_resizing)
      .field("_resizable", &W::_resizable)
      .field("_closable", &W::_closable)
      .field("_alwaysOnTop", &W::_alwaysOnTop)
      .field("_id", &W::_id)
      .method("resize", &W::resize)
      .method("reposition", &W::reposition)
      .method("bound", &W::bound)
      .method("updateSize", &W::updateSize)
      .method("setVisible", &W::setVisible)
      .method("toggleVisible", &W::toggleVisible)
      .method("putOnTop", &W::putOnTop)
      .method("update", &W::update)
      .method("close", &W::close)
      .method("destroy", &W::destroy)
      .method("loadSaveData", &W::loadSaveData)
      .method("saveWindowVisibility", &W::saveWindowVisibility)
      .staticMethod("initWindowsSave", &W::initWindowsSave)
      .rawMethod("init", 1, [](W* w, runtime::Args) { return w->init(), Dynamic(); })
      .rawMethod("onMouseDown", 1, [](W* w, runtime::Args) { return w->onMouseDown(), Dynamic(); })
      .rawMethod("onMouseMove", 1, [](W* w, runtime::Args) { return w->onMouseMove(), Dynamic(); })
      .rawMethod("onMouseUp", 1, [](W* w, runtime::Args) { return w->onMouseUp(), Dynamic(); });
}

}  // namespace flixel::system::debug
