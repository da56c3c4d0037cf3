/*
 * Shows a box of text beside the pointer while it is over an owner sprite. `Tooltip::add` makes a
 * box, puts it in the shared container and records it; from then on the box listens to its owner's
 * mouse events by itself. Showing a box raises it above its siblings and then shifts it into the
 * stage. `Tooltip::init` has to run before the first `add`, since boxes added earlier are not
 * moved into the container later.
 */
#include "flixel/system/debug/Tooltip.h"

#include <cmath>

#include "flixel/system/debug/DebuggerUtil.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "platform/app/Stage.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"

namespace flixel::system::debug {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::display::Event;
using runtime::Ref;

// These are owning references: a box stays alive, listening to its owner, until it is taken out of
// this list and nobody else holds it.
std::vector<Ref<TooltipOverlay>> Tooltip::_tooltips;
Ref<platform::display::Sprite> Tooltip::_container;

// The listeners on the owner capture a bare `this`, so they must be gone before the box is.
TooltipOverlay::~TooltipOverlay() { forgetOwner(); }

void TooltipOverlay::construct(Ref<platform::display::Sprite> target, const std::string& text, double width,
                               double height) {
  owner = std::move(target);
  maxSize = platform::geom::Point{width, height};
  // The shadow is stretched in width only and stays a strip two pixels high under the box; the
  // background is a single pixel, so its scale is its size in pixels.
  _shadow = runtime::make<Bitmap>(runtime::make<BitmapData>(1, 2, true, 0xFF000000));
  _background = runtime::make<Bitmap>(runtime::make<BitmapData>(1, 1, true, BG_COLOR));
  textField = DebuggerUtil::createTextField(2, 1);
  textField->alpha = TEXT_ALPHA;
  textField->set_text(text);
  textField->wordWrap = true;
  addChild(_shadow.get());
  addChild(_background.get());
  addChild(textField.get());
  // Runs only after the three parts and `maxSize` are set, since it measures the text and scales
  // both bitmaps.
  updateSize();
  visible = false;
  if (owner) {
    overListener_ = owner->addEventListener("mouseOver", [this](Event& e) { handleMouseEvents(e); });
    outListener_ = owner->addEventListener("mouseOut", [this](Event& e) { handleMouseEvents(e); });
  }
}

void TooltipOverlay::updateSize() {
  if (!maxSize || !textField) return;
  // Each side is chosen by itself: a positive `maxSize` is used, otherwise the text is measured,
  // and 8 pixels are added after cutting off the fraction. With `maxSize` 120 by 0 and text 14.2
  // high, the box is 128 by 22.
  double w = maxSize->x > 0 ? std::abs(maxSize->x) : textField->textWidth();
  double h = maxSize->y > 0 ? std::abs(maxSize->y) : textField->textHeight();
  _width = int32_t(std::trunc(w)) + 8;
  _height = int32_t(std::trunc(h)) + 8;
  _background->scaleX = _width;
  _background->scaleY = _height;
  _shadow->scaleX = _width;
  _shadow->y = _height;
  textField->set_width(_width);
}

void TooltipOverlay::handleMouseEvents(const Event& event) {
  // A further "mouseOver" while the box is shown is ignored, so the box stays where it first
  // appeared. Stage coordinates are used directly as the position within the container.
  if (event.type == "mouseOver" && !visible) {
    x = event.stageX + MARGIN_X;
    y = event.stageY + MARGIN_Y;
    setVisible(true);
  } else if (event.type == "mouseOut") {
    setVisible(false);
  }
}

void TooltipOverlay::setVisible(bool value) {
  visible = value;
  if (visible) {
    putOnTop();
    ensureOnScreen();
  }
}

void TooltipOverlay::putOnTop() {
  // Adding a child that the container already holds moves it to the end of the display list, where
  // it is drawn last.
  if (auto* holder = parent()) holder->addChild(this);
}

void TooltipOverlay::ensureOnScreen() {
  const auto& stage = platform::app::Stage::current();
  double w = get_width(), h = get_height();
  // Left and top are corrected first, so a box larger than the stage ends flush with the far edge:
  // 900 wide on a stage of 800, x goes to 0 and then to -100.
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x + w >= stage.stageWidth()) x = stage.stageWidth() - w;
  if (y + h >= stage.stageHeight()) y = stage.stageHeight() - h;
}

void TooltipOverlay::setText(const std::string& text) {
  // After `destroy` there is no text field, and the call does nothing.
  if (!textField) return;
  textField->set_text(text);
  updateSize();
  ensureOnScreen();
}

void TooltipOverlay::reposition(double newX, double newY) {
  x = newX;
  y = newY;
  ensureOnScreen();
}

void TooltipOverlay::resize(double width, double height) {
  // Signs and fractions are dropped: -40.7 becomes 40, while 0.5 becomes 0 and hands that side
  // back to the text's own size. The position is not checked again here.
  maxSize = platform::geom::Point{std::trunc(std::abs(width)), std::trunc(std::abs(height))};
  updateSize();
}

void TooltipOverlay::forgetOwner() {
  // Reached from both `destroy` and the destructor; clearing the ids and the owner makes the
  // second call do nothing.
  if (owner) {
    if (overListener_) owner->removeEventListener(overListener_);
    if (outListener_) owner->removeEventListener(outListener_);
  }
  overListener_ = outListener_ = 0;
  owner = nullptr;
}

void TooltipOverlay::destroy() {
  // The casts give the list one element type, as the parts are of different classes. With the
  // parts and `maxSize` cleared, later calls to `setText` and `updateSize` return at once.
  for (auto* part : {static_cast<platform::display::DisplayObject*>(_background.get()),
                     static_cast<platform::display::DisplayObject*>(_shadow.get()),
                     static_cast<platform::display::DisplayObject*>(textField.get())})
    if (part) util::FlxDestroyUtil::removeChild(this, part);
  _background = nullptr;
  _shadow = nullptr;
  textField = nullptr;
  maxSize.reset();
  forgetOwner();
}

void Tooltip::init(Ref<platform::display::Sprite> container) { _container = std::move(container); }

Ref<TooltipOverlay> Tooltip::add(Ref<platform::display::Sprite> target, const std::string& text) {
  auto box = runtime::make<TooltipOverlay>(std::move(target), text, 0.0, 0.0);
  if (_container) _container->addChild(box.get());
  _tooltips.push_back(box);
  return box;
}

bool Tooltip::remove(platform::display::Sprite* target) {
  for (auto it = _tooltips.begin(); it != _tooltips.end(); ++it) {
    // Entries can be empty, because a list assigned by name may hold values that are not boxes.
    if (*it && (*it)->owner.get() == target) {
      // This reference keeps the box alive once `erase` has dropped the registry's own, so
      // `destroy` can still run on it.
      Ref<TooltipOverlay> box = *it;
      _tooltips.erase(it);
      box->destroy();
      return true;
    }
  }
  return false;
}

namespace {

// By name the registry's list reads as a copy and is replaced as a whole;
// entries that are not boxes count as empty ones.
Ref<runtime::Array> tooltipsByName() {
  auto list = runtime::makeArray();
  for (const auto& box : Tooltip::_tooltips) list->items.push_back(runtime::toDynamic(box));
  return list;
}

void setTooltipsByName(Ref<runtime::Array> list) {
  // The old boxes are only released, not destroyed, and a null list leaves the registry empty.
  Tooltip::_tooltips.clear();
  if (!list) return;
  for (const runtime::Dynamic& entry : list->items) Tooltip::_tooltips.emplace_back(entry.as<TooltipOverlay>());
}

}  // namespace

RUNTIME_REGISTER() {
  using T = TooltipOverlay;
  using runtime::Dynamic;
  // The two defaults stand for width and height, so a box made by name with just a target and a
  // text is sized by its text.
  runtime::ClassBuilder<T>("flixel.system.debug.TooltipOverlay", "openfl.display.Sprite")
      .constructor<Ref<platform::display::Sprite>, std::string, double, double>({Dynamic(0.0), Dynamic(0.0)})
      .field("_width", &T::_width)
      .field("_height", &T::_height)
      .field("textField", &T::textField)
      .field("owner", &T::owner)
      .method("setText", &T::setText)
      .method("setVisible", &T::setVisible)
      .method("toggleVisible", &T::toggleVisible)
      .method("reposition", &T::reposition)
      .method("resize", &T::resize)
      .method("updateSize", &T::updateSize)
      .method("putOnTop", &T::putOnTop)
      .method("ensureOnScreen", &T::ensureOnScreen)
      .method("destroy", &T::destroy)
      .method("update", &T::update);
  runtime::ClassBuilder<Tooltip>("flixel.system.debug.Tooltip")
      .constructor<>()
      .staticMethod("init", &Tooltip::init)
      .staticMethod("add", &Tooltip::add)
      .staticMethod("remove", &Tooltip::remove)
      .staticField("_container", &Tooltip::_container)
      .staticProperty("_tooltips", &tooltipsByName, &setTooltipsByName);
}

}  // namespace flixel::system::debug
