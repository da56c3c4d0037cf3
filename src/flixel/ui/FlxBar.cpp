/*
 * Shows a value within a range as a partly filled bar, in one of two ways. In blit mode an empty
 * and a filled bitmap are painted into the sprite's own graphic; in tile mode the empty look is
 * the sprite's frames, and a second frame, clipped to the value, is drawn over it. Changes from
 * the range, the percentage or a watched parent property all pass through set_value(), which
 * clamps, runs the callbacks and redraws. The look methods store a new picture for one side and
 * then refresh the display.
 */
#include "flixel/ui/FlxBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxGradient.h"
#include "flixel/util/FlxStringUtil.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"

namespace flixel::ui {

using graphics::FlxGraphic;
using graphics::frames::FlxImageFrame;
using runtime::Dynamic;
using runtime::Ref;
using Dir = FlxBarFillDirection;

namespace {
// Padding to eight digits gives every colour the same width in a cache key. The text takes 10
// characters and a terminator, which fits the buffer.
std::string hex(uint32_t color) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "0x%08X", color);
  return buffer;
}

// Empty without a border, so looks that differ only in unused border arguments share one cache
// entry.
std::string borderKey(bool showBorder, uint32_t border, int32_t borderSize) {
  return showBorder ? ",border: " + hex(border) + "borderSize: " + std::to_string(borderSize) : "";
}
}  // namespace

FlxBar::FlxBar() = default;
FlxBar::~FlxBar() = default;

void FlxBar::construct(double x_, double y_, const Dynamic& direction, int32_t width_, int32_t height_,
                       const Dynamic& parent_, const std::string& variable, double min_, double max_,
                       bool showBorder) {
  // Set ahead of everything else, because setRange() divides by _maxPercent and updateFilledBar()
  // by numDivisions.
  _maxPercent = 100;
  numDivisions = 100;
  killOnEmpty = false;
  fixedPosition = true;
  FlxSprite::construct(x_, y_);
  // The size must be known before any look is made: bitmaps, cache keys and the fill all read it.
  barWidth = width_;
  barHeight = height_;
  _filledBarPoint = {0, 0};
  _filledBarRect = {};
  if (FlxG::renderBlit) {
    _zeroOffset = {};
    _emptyBarRect = {};
    // This is the canvas updateBar() paints into. It asks for a graphic of its own, since painting
    // into a shared one would change other sprites, and it is at least 1x1 even for a bar of size
    // 0.
    makeGraphic(std::max(1, width_), std::max(1, height_), 0x00000000, true);
  } else {
    _filledFlxRect = math::FlxRect::get();
  }
  // Only the binding is stored here; the parent's value is first read in update().
  if (!parent_.isNull()) {
    parent = parent_;
    parentVariable = variable;
  }
  // Comes before setRange(), which picks width or height for pxPerPercent by the direction.
  set_fillDirection(Dir::fromDynamic(direction));
  createFilledBar(0xFF005100, 0xFF00F400, showBorder);
  // Throws unless max_ is greater than min_, so construction fails on an empty range.
  setRange(min_, max_);
}

void FlxBar::destroy() {
  if (positionOffset) positionOffset->put();
  positionOffset = nullptr;
  if (FlxG::renderTile) {
    // Passing null gives back the use of the shared graphic and destroys the clipped frame.
    set_frontFrames(nullptr);
    if (_filledFlxRect) _filledFlxRect->put();
    _filledFlxRect.reset();
  } else {
    // Both bitmaps were painted or cloned for this bar, so disposing them leaves cached graphics
    // intact.
    if (_emptyBar) _emptyBar->dispose();
    if (_filledBar) _filledBar->dispose();
    _emptyBar.reset();
    _filledBar.reset();
  }
  parent = Dynamic();
  emptyCallback.reset();
  filledCallback.reset();
  FlxSprite::destroy();
}

// ---------------------------------------------------------------- parent

void FlxBar::trackParent(int32_t offsetX, int32_t offsetY) {
  fixedPosition = false;
  // Hands back the offset of an earlier call before it is replaced.
  if (positionOffset) positionOffset->put();
  positionOffset = math::FlxPoint::get(offsetX, offsetY);
  // The scroll factor is copied once, at this call; update() follows only the parent's x and y. A
  // parent without the property leaves the bar's own factor as it is.
  if (!parent.isNull() && runtime::Reflect::hasField(parent, runtime::Symbol("scrollFactor"))) {
    const Dynamic factor = runtime::Reflect::getProperty(parent, runtime::Symbol("scrollFactor"));
    if (!factor.isNull()) {
      scrollFactor->x = runtime::Reflect::getProperty(factor, runtime::Symbol("x")).asFloat();
      scrollFactor->y = runtime::Reflect::getProperty(factor, runtime::Symbol("y")).asFloat();
    }
  }
}

void FlxBar::setParent(const Dynamic& parent_, const std::string& variable, bool track, int32_t offsetX,
                       int32_t offsetY) {
  parent = parent_;
  parentVariable = variable;
  // A new binding may log its own warning, even if the previous one already did.
  _parentWarned = false;
  if (track) trackParent(offsetX, offsetY);
  // Shows the new parent's value at once instead of waiting for the next update(). With a null
  // parent the last value stays.
  updateValueFromParent();
}

void FlxBar::stopTrackingParent(int32_t posX, int32_t posY) {
  // This flag alone stops the following; positionOffset is kept but update() no longer uses it.
  fixedPosition = true;
  set_x(posX);
  set_y(posY);
}

// An empty result means the property could not be read. That differs from a property holding null,
// which updateValueFromParent() turns into 0.
std::optional<Dynamic> FlxBar::readParent() {
  // A bar bound to a missing property, or to an object that no longer
  // answers, keeps showing its last value rather than failing every frame.
  try {
    if (runtime::Reflect::hasField(parent, runtime::Symbol(parentVariable)))
      return runtime::Reflect::getProperty(parent, runtime::Symbol(parentVariable));
  } catch (const runtime::Error&) {
  }
  // update() comes here on every frame, so the warning is limited to one per binding.
  if (!_parentWarned && FlxG::log)
    FlxG::log->warn(Dynamic("FlxBar: cannot read \"" + parentVariable + "\" of the parent"));
  _parentWarned = true;
  return std::nullopt;
}

void FlxBar::updateValueFromParent() {
  if (parent.isNull()) return;
  // The 0 used for null is still clamped: with a range of 10 to 50 the bar shows 10.
  if (std::optional<Dynamic> v = readParent()) set_value(v->isNull() ? 0 : v->asFloat());
}

void FlxBar::setCallbacks(Callback onEmpty, Callback onFilled, bool kill) {
  // A null callback keeps the one set before, whereas kill is overwritten on every call.
  if (onEmpty) emptyCallback = std::move(onEmpty);
  if (onFilled) filledCallback = std::move(onFilled);
  killOnEmpty = kill;
}

// ---------------------------------------------------------- range, value

void FlxBar::setRange(double min_, double max_) {
  // Written as a negation so that a NaN limit is refused too. It runs before any field changes, so
  // a failed call leaves the bar as it was, and range stays above 0 for the divisions that use it.
  if (!(max_ > min_)) throw runtime::Error("FlxBar: max cannot be less than or equal to min");
  range = max_ - min_;
  min = min_;
  // The value units in one percent: a range of 0 to 50 gives 0.5.
  pct = range / _maxPercent;
  max = max_;
  // Pixels per percent along the fill axis: a horizontal bar 200 wide gives 2.
  pxPerPercent = double(_fillHorizontal ? barWidth : barHeight) / _maxPercent;
  // The new limits must be stored by now, because set_value() clamps to them. If the value sits on
  // a limit, its callback runs here as well.
  set_value(std::isnan(value) ? min : std::clamp(value, min, max));
}

double FlxBar::set_value(double v) {
  // NaN is handled separately because clamping would let it through.
  value = std::isnan(v) ? min : std::clamp(v, min, max);
  // The callbacks run on every write that lands on a limit, even if the value was already there.
  if (value == min && emptyCallback) emptyCallback->call();
  if (value == max && filledCallback) filledCallback->call();
  // Tested again after the callbacks, so an emptyCallback that refills the bar keeps it alive.
  if (value == min && killOnEmpty) kill();
  updateBar();
  return value;
}

int32_t FlxBar::get_percent() const {
  if (value > max) return _maxPercent;
  // Rounded down, so 99.9 in a range of 0 to 100 reads as 99 and the bar reports full only at max.
  return runtime::num::checkedInt(std::floor((value - min) / range * _maxPercent));
}

double FlxBar::set_percent(double p) {
  // A percentage outside 0 to _maxPercent, or NaN, is ignored and the value stays.
  if (p >= 0 && p <= _maxPercent) set_value(p * pct);
  return p;
}

int32_t FlxBar::set_numDivisions(int32_t n) {
  // Zero or less falls back to 100, since updateFilledBar() divides by this number. The caller
  // still gets back the n it passed.
  numDivisions = n > 0 ? n : 100;
  // Coarser steps can shorten the fill. Blit mode then has to repaint the empty part to remove old
  // pixels, while tile mode only clips again.
  if (FlxG::renderBlit) {
    updateBar();
  } else {
    updateFilledBar();
  }
  return n;
}

FlxBar::Direction FlxBar::set_fillDirection(Direction d) {
  // Redraws nothing itself; the new direction shows at the next redraw.
  fillDirection = d;
  _fillHorizontal = Dir::horizontal(d);
  return d;
}

// ------------------------------------------------------------------ looks

Ref<platform::display::BitmapData> FlxBar::solidBitmap(uint32_t color_, bool showBorder, uint32_t border,
                                                       int32_t borderSize) const {
  auto bitmap = runtime::make<BitmapData>(std::max(1, barWidth), std::max(1, barHeight), true,
                                          showBorder ? border : color_);
  // With a border the whole bitmap starts in the border colour and the inside is painted over it:
  // 100x10 with a border of 1 leaves 98x8 at (1,1).
  if (showBorder)
    bitmap->fillRect({double(borderSize), double(borderSize), double(barWidth - 2 * borderSize),
                      double(barHeight - 2 * borderSize)},
                     color_);
  return bitmap;
}

Ref<platform::display::BitmapData> FlxBar::gradientBitmap(const std::vector<uint32_t>& colors, int32_t chunkSize,
                                                          int32_t rotation, bool showBorder, uint32_t border,
                                                          int32_t borderSize) const {
  const util::FlxGradient::Colors list(colors.begin(), colors.end());
  // Raised to 1 before the conversion, as a negative size would become a huge unsigned one.
  const uint32_t chunk = uint32_t(std::max(1, chunkSize));
  if (!showBorder)
    return util::FlxGradient::createGradientBitmapData(uint32_t(std::max(1, barWidth)),
                                                       uint32_t(std::max(1, barHeight)), list, chunk, rotation);
  auto bitmap = runtime::make<BitmapData>(std::max(1, barWidth), std::max(1, barHeight), true, border);
  const int innerWidth = barWidth - 2 * borderSize, innerHeight = barHeight - 2 * borderSize;
  // A border can use up the whole bar: a height of 10 with a border of 5 leaves no inside, and the
  // result is plain border colour.
  if (innerWidth > 0 && innerHeight > 0) {
    auto inner = util::FlxGradient::createGradientBitmapData(uint32_t(innerWidth), uint32_t(innerHeight), list,
                                                             chunk, rotation);
    bitmap->copyPixels(*inner, inner->rect(), {double(borderSize), double(borderSize)});
  }
  return bitmap;
}

// paint runs only when the key is not cached yet, and it runs before this call returns, so the
// callers' lambdas may capture locals by reference. The key has to name everything that affects
// the picture, or two different looks would share one graphic.
Ref<FlxImageFrame> FlxBar::cachedLook(const std::string& key, const std::function<Ref<BitmapData>()>& paint) {
  Ref<FlxGraphic> graphic_ = FlxG::bitmap->get(key);
  if (!graphic_) graphic_ = FlxG::bitmap->add(runtime::toDynamic(paint()), false, key);
  return FlxImageFrame::fromGraphic(graphic_);
}

void FlxBar::ensureOwnGraphic() {
  // The canvas is replaced only when it is missing or its size no longer matches the bar.
  if (!graphic || !frame || frame->sourceSize->x != barWidth || frame->sourceSize->y != barHeight)
    makeGraphic(std::max(1, barWidth), std::max(1, barHeight), 0x00000000, true);
}

void FlxBar::setEmptyBitmap(Ref<BitmapData> bitmap) {
  _emptyBar = std::move(bitmap);
  // The source area is the bar's current size, so barWidth and barHeight must be final before this
  // call.
  _emptyBarRect = {0, 0, double(barWidth), double(barHeight)};
  updateBar();
}

void FlxBar::setFilledBitmap(Ref<BitmapData> bitmap) {
  _filledBar = std::move(bitmap);
  // Also resets the offset to 0; updateFilledBar() then sets the size along the fill axis from the
  // value.
  _filledBarRect = {0, 0, double(barWidth), double(barHeight)};
  updateBar();
}

FlxBar* FlxBar::createFilledBar(uint32_t empty, uint32_t fill, bool showBorder, uint32_t border,
                                int32_t borderSize) {
  createColoredEmptyBar(empty, showBorder, border, borderSize);
  createColoredFilledBar(fill, showBorder, border, borderSize);
  return this;
}

FlxBar* FlxBar::createColoredEmptyBar(uint32_t empty, bool showBorder, uint32_t border, int32_t borderSize) {
  // Blit mode paints a fresh bitmap each time, because the bar keeps it and disposes it later;
  // tile mode paints only when the cache has no entry.
  auto paint = [&] { return solidBitmap(empty, showBorder, border, borderSize); };
  if (FlxG::renderTile) {
    // The "empty: " and "filled: " prefixes keep the two sides apart in the cache, even with equal
    // size and colours.
    const std::string key = "empty: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" +
                            hex(empty) + borderKey(showBorder, border, borderSize);
    set_frames(cachedLook(key, paint));
  } else {
    setEmptyBitmap(paint());
  }
  return this;
}

FlxBar* FlxBar::createColoredFilledBar(uint32_t fill, bool showBorder, uint32_t border, int32_t borderSize) {
  auto paint = [&] { return solidBitmap(fill, showBorder, border, borderSize); };
  if (FlxG::renderTile) {
    const std::string key = "filled: " + std::to_string(barWidth) + "x" + std::to_string(barHeight) + ":" +
                            hex(fill) + borderKey(showBorder, border, borderSize);
    set_frontFrames(cachedLook(key, paint));
  } else {
    setFilledBitmap(paint());
  }
  return this;
}

FlxBar* FlxBar::createGradientBar(const std::vector<uint32_t>& empty, const std::vector<uint32_t>& fill,
                                  int32_t chunkSize, int32_t rotation, bool showBorder, uint32_t border,
                                  int32_t borderSize) {
  createGradientEmptyBar(empty, chunkSize, rotation, showBorder, border, borderSize);
  createGradientFilledBar(fill, chunkSize, rotation, showBorder, border, borderSize);
  return this;
}

namespace {
// Names no side, so an empty and a filled gradient with equal settings share one cached graphic.
// The colours are listed in order because the order changes the picture.
std::string gradientKey(int32_t w, int32_t h, const std::vector<uint32_t>& colors, int32_t chunkSize,
                        int32_t rotation, const std::string& border) {
  std::string key = "Gradient:" + std::to_string(w) + "x" + std::to_string(h) + ",colors:[";
  for (uint32_t c : colors) key += hex(c) + ",";
  return key + "],chunkSize: " + std::to_string(chunkSize) + ",rotation: " + std::to_string(rotation) + border;
}
}  // namespace

FlxBar* FlxBar::createGradientEmptyBar(const std::vector<uint32_t>& colors, int32_t chunkSize, int32_t rotation,
                                       bool showBorder, uint32_t border, int32_t borderSize) {
  auto paint = [&] { return gradientBitmap(colors, chunkSize, rotation, showBorder, border, borderSize); };
  if (FlxG::renderTile) {
    set_frames(cachedLook(gradientKey(barWidth, barHeight, colors, chunkSize, rotation,
                                      borderKey(showBorder, border, borderSize)),
                          paint));
  } else {
    setEmptyBitmap(paint());
  }
  return this;
}

FlxBar* FlxBar::createGradientFilledBar(const std::vector<uint32_t>& colors, int32_t chunkSize, int32_t rotation,
                                        bool showBorder, uint32_t border, int32_t borderSize) {
  auto paint = [&] { return gradientBitmap(colors, chunkSize, rotation, showBorder, border, borderSize); };
  if (FlxG::renderTile) {
    set_frontFrames(cachedLook(gradientKey(barWidth, barHeight, colors, chunkSize, rotation,
                                           borderKey(showBorder, border, borderSize)),
                               paint));
  } else {
    setFilledBitmap(paint());
  }
  return this;
}

FlxBar* FlxBar::createImageBar(const Dynamic& empty, const Dynamic& fill, uint32_t emptyBackground,
                               uint32_t fillBackground) {
  // The empty side goes first: in blit mode its image sets barWidth and barHeight, from which the
  // filled side takes its area and pxPerPercent.
  createImageEmptyBar(empty, emptyBackground);
  createImageFilledBar(fill, fillBackground);
  return this;
}

FlxBar* FlxBar::createImageEmptyBar(const Dynamic& empty, uint32_t background) {
  if (empty.isNull()) return createColoredEmptyBar(background);
  Ref<FlxGraphic> source = FlxG::bitmap->add(empty);
  // An image that yields no graphic is treated like a null one and replaced by the plain
  // background colour.
  if (!source) return createColoredEmptyBar(background);
  if (FlxG::renderTile) {
    set_frames(FlxImageFrame::fromGraphic(source));
    return this;
  }
  // A copy, because destroy() disposes _emptyBar and the source graphic comes from the shared
  // cache.
  _emptyBar = source->bitmap->clone();
  barWidth = _emptyBar->width();
  barHeight = _emptyBar->height();
  _emptyBarRect = {0, 0, double(barWidth), double(barHeight)};
  // The canvas has to match the new size before updateBar() paints into it.
  ensureOwnGraphic();
  updateBar();
  return this;
}

FlxBar* FlxBar::createImageFilledBar(const Dynamic& fill, uint32_t background) {
  if (fill.isNull()) return createColoredFilledBar(background);
  Ref<FlxGraphic> source = FlxG::bitmap->add(fill);
  if (!source) return createColoredFilledBar(background);
  if (FlxG::renderTile) {
    set_frontFrames(FlxImageFrame::fromGraphic(source));
    return this;
  }
  _filledBar = source->bitmap->clone();
  _filledBarRect = {0, 0, double(barWidth), double(barHeight)};
  ensureOwnGraphic();
  // The bar's size may have changed with the empty image, so the ratio is worked out again.
  pxPerPercent = double(_fillHorizontal ? barWidth : barHeight) / _maxPercent;
  updateBar();
  return this;
}

Ref<FlxImageFrame> FlxBar::get_frontFrames() const { return FlxG::renderTile ? frontFrames : nullptr; }

namespace {
// The frames' picture on a transparent bitmap of its source size, or null
// (which the image looks answer with their background colour).
Dynamic paintedFrame(const Ref<FlxImageFrame>& frames) {
  Ref<graphics::frames::FlxFrame> frame = frames ? frames->get_frame() : nullptr;
  return frame ? runtime::toDynamic(frame->paint()) : Dynamic();
}
}  // namespace

Ref<FlxImageFrame> FlxBar::set_frontFrames(Ref<FlxImageFrame> value_) {
  if (FlxG::renderBlit) {
    // Blit mode keeps no frames: the picture is painted out and used as an ordinary image.
    createImageFilledBar(paintedFrame(value_));
    return value_;
  }
  // The new graphic gains its use first, so handing in the same frames again
  // never lets the shared graphic drop to no uses.
  if (value_ && value_->parent) value_->parent->incrementUseCount();
  if (frontFrames && frontFrames->parent) frontFrames->parent->decrementUseCount();
  frontFrames = value_;
  Ref<graphics::frames::FlxFrame> source = value_ ? value_->get_frame() : nullptr;
  if (source) {
    _frontFrame = source->copyTo(_frontFrame);
    // Clip the new look to the current value at once; otherwise it would show
    // full until the value is next written.
    updateFilledBar();
  } else if (_frontFrame) {
    // With no frame left, draw() shows only the empty part.
    _frontFrame->destroy();
    _frontFrame.reset();
  }
  return value_;
}

Ref<FlxImageFrame> FlxBar::get_backFrames() const {
  // Null as well when the sprite's frames are of another kind than a single image.
  return FlxG::renderTile ? Ref<FlxImageFrame>(dynamic_cast<FlxImageFrame*>(frames.get())) : nullptr;
}

Ref<FlxImageFrame> FlxBar::set_backFrames(Ref<FlxImageFrame> value_) {
  if (FlxG::renderTile) {
    set_frames(value_);
  } else {
    createImageEmptyBar(paintedFrame(value_));
  }
  return value_;
}

// -------------------------------------------------------------- redrawing

// In blit mode the filled part is blended over the bitmap and the empty part
// is copied over all of it, so any new look, or a fill that may shrink,
// repaints both parts: painting one side alone would wipe the fill or leave
// stale filled pixels behind.
void FlxBar::updateBar() {
  updateEmptyBar();
  updateFilledBar();
}

void FlxBar::updateEmptyBar() {
  // In tile mode the empty part is the sprite's own frames, so there is nothing to paint.
  if (!FlxG::renderBlit || !_emptyBar || !graphic || !graphic->bitmap) return;
  graphic->bitmap->copyPixels(*_emptyBar, _emptyBarRect, _zeroOffset);
  dirty = true;
}

void FlxBar::updateFilledBar() {
  // Starts at full size, so the side across the fill direction stays whole; the other is shortened
  // below.
  _filledBarRect.width = barWidth;
  _filledBarRect.height = barHeight;
  const double fraction = (value - min) / range;
  const double size = _fillHorizontal ? barWidth : barHeight;
  // The fill advances in whole divisions. A width of 200 with 10 divisions has steps of 20, so a
  // fraction of 0.75 covers 150 pixels, or 7.5 steps, and is cut to 7 steps, 140 pixels.
  const double step = size / numDivisions;
  // A bar without length fills nothing rather than dividing by zero.
  const double filled = step > 0 ? std::floor(std::floor(size * fraction / step) * step + 0.5) : 0;
  const double percent = _maxPercent * fraction;
  if (_fillHorizontal) {
    _filledBarRect.width = std::trunc(filled);
  } else {
    _filledBarRect.height = std::trunc(filled);
  }
  if (percent > 0) {
    switch (fillDirection) {
      case Dir::RIGHT_TO_LEFT:
        // Source and target move together, so the picture is uncovered from the right edge and
        // does not slide: 50 of 200 pixels are taken from x 150 and placed at x 150.
        _filledBarRect.x = _filledBarPoint.x = barWidth - _filledBarRect.width;
        break;
      case Dir::BOTTOM_TO_TOP:
        _filledBarRect.y = _filledBarPoint.y = barHeight - _filledBarRect.height;
        break;
      case Dir::HORIZONTAL_INSIDE_OUT:
        // Centred in the same way: 50 of 200 pixels start at 75 in both picture and bar.
        _filledBarRect.x = _filledBarPoint.x = std::trunc(barWidth / 2.0 - _filledBarRect.width / 2);
        break;
      case Dir::HORIZONTAL_OUTSIDE_IN:
        _filledBarRect.width = std::trunc(size - filled);
        _filledBarPoint.x = std::trunc((barWidth - _filledBarRect.width) / 2);
        break;
      case Dir::VERTICAL_INSIDE_OUT:
        _filledBarRect.y = _filledBarPoint.y = std::trunc(barHeight / 2.0 - _filledBarRect.height / 2);
        break;
      case Dir::VERTICAL_OUTSIDE_IN:
        _filledBarRect.height = std::trunc(size - filled);
        _filledBarPoint.y = std::trunc((barHeight - _filledBarRect.height) / 2);
        break;
      case Dir::LEFT_TO_RIGHT:
      case Dir::TOP_TO_BOTTOM:
        break;
    }
    if (FlxG::renderBlit) {
      if (_filledBar && graphic && graphic->bitmap)
        graphic->bitmap->copyPixels(*_filledBar, _filledBarRect, _filledBarPoint, nullptr, nullptr, true);
    } else if (frontFrames && _filledFlxRect) {
      auto roundHalfUp = [](double v) { return std::floor(v + 0.5); };
      _filledFlxRect->set(roundHalfUp(_filledBarRect.x), roundHalfUp(_filledBarRect.y),
                          roundHalfUp(_filledBarRect.width), roundHalfUp(_filledBarRect.height));
      // Clips from the full frame, not from the last clipped one, so the fill can grow again.
      // Under one percent the old clip stays, unseen because draw() skips the fill while
      // get_percent() is 0.
      if (int(percent) > 0) _frontFrame = frontFrames->get_frame()->clipTo(*_filledFlxRect, _frontFrame);
    }
  }
  if (FlxG::renderBlit) dirty = true;
}

// ---------------------------------------------------------------- frame

void FlxBar::update(double elapsed) {
  if (!parent.isNull()) {
    // Comparing first avoids a redraw and repeated callbacks on frames where the parent's value
    // equals the bar's.
    if (std::optional<Dynamic> v = readParent(); v && (v->isNull() || v->asFloat() != value))
      updateValueFromParent();
    // Position is followed before FlxSprite::update(), so the base class works with this frame's
    // place.
    if (!fixedPosition && positionOffset) {
      set_x(runtime::Reflect::getProperty(parent, runtime::Symbol("x")).asFloat() + positionOffset->x);
      set_y(runtime::Reflect::getProperty(parent, runtime::Symbol("y")).asFloat() + positionOffset->y);
    }
  }
  FlxSprite::update(elapsed);
}

void FlxBar::draw() {
  FlxSprite::draw();
  // The base call has drawn the empty part, and in blit mode the fill with it, as both are in one
  // graphic. Only tile mode goes on to draw the fill on top.
  if (!FlxG::renderTile || alpha == 0 || get_percent() <= 0 || !_frontFrame ||
      _frontFrame->type == graphics::frames::FlxFrameType::EMPTY)
    return;
  const CameraList* cameras = getCamerasLegacy();
  if (!cameras) return;
  for (const Ref<FlxCamera>& camera : *cameras) {
    // The fill is drawn once per camera, leaving out those that are hidden, gone or do not have
    // the bar in view.
    if (!camera || !camera->visible || !camera->exists || !isOnScreen(camera.get())) continue;
    drawFrameComplex(_frontFrame.get(), camera.get());
  }
}

Ref<platform::display::BitmapData> FlxBar::set_pixels(Ref<BitmapData> pixels) {
  // In tile mode the bitmap is handed back unused and the look stays as it is.
  if (FlxG::renderTile) return pixels;
  return FlxSprite::set_pixels(std::move(pixels));
}

std::string FlxBar::toString() const {
  using util::LabelValuePair;
  return util::FlxStringUtil::getDebugString(
      {LabelValuePair::weak(Dynamic("min"), Dynamic(min)), LabelValuePair::weak(Dynamic("max"), Dynamic(max)),
       LabelValuePair::weak(Dynamic("range"), Dynamic(range)), LabelValuePair::weak(Dynamic("%"), Dynamic(pct)),
       LabelValuePair::weak(Dynamic("px/%"), Dynamic(pxPerPercent)),
       LabelValuePair::weak(Dynamic("value"), Dynamic(value))});
}

RUNTIME_REGISTER() {
  using T = FlxBar;
  // Shared defaults for the lists below. Each list fills the last parameters of its method: {no,
  // white, one} stands for showBorder, border and borderSize.
  const Dynamic none, zero(0), no(false), white(0xFFFFFFFFu), one(1);
  runtime::ClassBuilder<T>("flixel.ui.FlxBar", "flixel.FlxSprite")
      .constructor<double, double, Dynamic, int32_t, int32_t, Dynamic, std::string, double, double, bool>(
          {zero, zero, none, Dynamic(100), Dynamic(10), none, Dynamic(""), Dynamic(0.0), Dynamic(100.0), no})
      .field("fixedPosition", &T::fixedPosition)
      .field("pxPerPercent", &T::pxPerPercent)
      .field("positionOffset", &T::positionOffset)
      .field("killOnEmpty", &T::killOnEmpty)
      .field("value", &T::value)
      .setter("value", &T::set_value)
      .field("min", &T::min)
      .field("max", &T::max)
      .field("range", &T::range)
      .field("pct", &T::pct)
      .field("numDivisions", &T::numDivisions)
      .setter("numDivisions", &T::set_numDivisions)
      .field("emptyCallback", &T::emptyCallback)
      .field("filledCallback", &T::filledCallback)
      .field("parent", &T::parent)
      .field("parentVariable", &T::parentVariable)
      .field("barWidth", &T::barWidth)
      .field("barHeight", &T::barHeight)
      .property("percent", &T::get_percent, &T::set_percent)
      .property("frontFrames", &T::get_frontFrames, &T::set_frontFrames)
      .property("backFrames", &T::get_backFrames, &T::set_backFrames)
      .method("trackParent", &T::trackParent)
      .method("setParent", &T::setParent, {no, zero, zero})
      .method("stopTrackingParent", &T::stopTrackingParent)
      .method("updateValueFromParent", &T::updateValueFromParent)
      .method("setCallbacks", &T::setCallbacks, {no})
      .method("setRange", &T::setRange)
      .method("createFilledBar", &T::createFilledBar, {no, white, one})
      .method("createColoredEmptyBar", &T::createColoredEmptyBar, {no, white, one})
      .method("createColoredFilledBar", &T::createColoredFilledBar, {no, white, one})
      .method("createGradientBar", &T::createGradientBar, {one, Dynamic(180), no, white, one})
      .method("createGradientEmptyBar", &T::createGradientEmptyBar, {one, Dynamic(180), no, white, one})
      .method("createGradientFilledBar", &T::createGradientFilledBar, {one, Dynamic(180), no, white, one})
      .method("createImageBar", &T::createImageBar, {none, none, Dynamic(0xFF000000u), Dynamic(0xFF00FF00u)})
      .method("createImageEmptyBar", &T::createImageEmptyBar, {none, Dynamic(0xFF000000u)})
      .method("createImageFilledBar", &T::createImageFilledBar, {none, Dynamic(0xFF00FF00u)})
      .method("updateBar", &T::updateBar)
      .method("updateEmptyBar", &T::updateEmptyBar)
      .method("updateFilledBar", &T::updateFilledBar);
}

}  // namespace flixel::ui
