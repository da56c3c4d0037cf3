/*
 * Keeps three things in step: the bound field, the cached `value` and the handle's place on the
 * track. On each update without a drag the field is read and the handle follows it; during a drag
 * the pointer's position becomes a value that is stored, written to the field and announced.
 * Setting `value` in code takes the same path without the announcement. Reading and writing go
 * through reflection by name, and a failed read falls back to the cached value.
 */
#include "flixel/addons/ui/FlxUISlider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/addons/ui/FlxUIAssets.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/text/FlxTextAlign.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::addons::ui {

using runtime::Dynamic;
using runtime::Ref;

namespace {
constexpr double kLabelHeight = 12;

Ref<text::FlxText> label(double x, double y, double width, const std::string& text, const char* align) {
  auto t = runtime::make<text::FlxText>(x, y, width, text);
  t->setFormat(std::nullopt, 8, FlxUIAssets::LABEL, std::string(align));
  return t;
}
}  // namespace

void FlxUISlider::construct(const Dynamic& object_, const std::string& varString_, double x_, double y_,
                            double minValue_, double maxValue_, int32_t width, int32_t height, int32_t thickness,
                            uint32_t color_, uint32_t handleColor) {
  FlxTypedSpriteGroup::construct(x_, y_);
  object = object_;
  varString = varString_;
  name = varString_;
  minValue = std::min(minValue_, maxValue_);
  maxValue = std::max(minValue_, maxValue_);
  // The minimum sizes come first because the clamp of `thickness` needs an upper bound of at least
  // 1. With the defaults, the 3 px bar starts (15 - 3) / 2 = 6 px down in a 15 px graphic.
  width_ = std::max(width, 2);
  height = std::max(height, 1);
  thickness = std::clamp(thickness, 1, height);
  valueLabel = label(0, 0, width_, "", text::FlxTextAlign::CENTER);
  body = runtime::make<FlxSprite>(0, kLabelHeight);
  body->makeGraphic(width_, height, 0, true);
  body->get_pixels()->fillRect(platform::geom::Rectangle(0, (height - thickness) / 2, width_, thickness), color_);
  handle = runtime::make<FlxSprite>(0, kLabelHeight);
  handle->makeGraphic(std::max(thickness, 4), height, handleColor);
  const double below = kLabelHeight + height + 1;
  minLabel = label(0, below, width_ / 2.0, shown(minValue), text::FlxTextAlign::LEFT);
  maxLabel = label(width_ / 2.0, below, width_ / 2.0, shown(maxValue), text::FlxTextAlign::RIGHT);
  nameLabel = label(0, below + kLabelHeight, width_, varString_, text::FlxTextAlign::CENTER);
  for (FlxSprite* part : std::array<FlxSprite*, 6>{body.get(), handle.get(), valueLabel.get(), minLabel.get(),
                                                   nameLabel.get(), maxLabel.get()})
    add(part);
  // `decimals` and the parts must be in place by now, since `placeHandle` uses both. An unreadable
  // field leaves `value` at its initial 0, which is then brought into the range.
  value = std::clamp(readField(), minValue, maxValue);
  placeHandle();
}

void FlxUISlider::destroy() {
  object = Dynamic();
  params = nullptr;
  callback = nullptr;
  FlxTypedSpriteGroup::destroy();
  body = handle = nullptr;
  nameLabel = valueLabel = minLabel = maxLabel = nullptr;
}

std::string FlxUISlider::shown(double v) const {
  char buffer[400];
  // Comparing with 0 turns negative zero into plain zero, so no "-0" is printed for it. The buffer
  // holds even the largest double, 309 digits, with a sign, a point and ten decimals.
  std::snprintf(buffer, sizeof buffer, "%.*f", std::clamp(decimals, 0, 10), v == 0 ? 0.0 : v);
  std::string out = buffer;
  // Trailing zeros say nothing on a slider's labels.
  if (out.find('.') != std::string::npos) {
    // With two decimals, 2.50 becomes "2.5", and 3.00 becomes "3." and then "3". The search for a
    // point above keeps a whole number such as "10" from losing its zero.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

// A missing object, an empty name, a getter that throws and a result that is not a finite number
// all give the current `value`, so the handle stays where it is.
double FlxUISlider::readField() const {
  if (object.isNull() || varString.empty()) return value;
  try {
    const Dynamic v = runtime::Reflect::getProperty(object, runtime::Symbol(varString));
    if (v.isNumber() && std::isfinite(v.asFloat())) return v.asFloat();
  } catch (const std::exception&) {
  }
  return value;
}

void FlxUISlider::writeField(double v) {
  if (object.isNull() || varString.empty()) return;
  FlxUI::guard(name, [&] { runtime::Reflect::setProperty(object, runtime::Symbol(varString), Dynamic(v)); });
}

double FlxUISlider::set_value(double v) {
  // NaN and infinities are refused before the clamp, which would let NaN through to the field and
  // the handle's position.
  if (!std::isfinite(v)) return value;
  value = std::clamp(v, minValue, maxValue);
  writeField(value);
  placeHandle();
  return value;
}

double FlxUISlider::valueAt(double worldX) const {
  const double range = std::max(double(width_ - int32_t(handle->get_width())), 1.0);
  // The pointer is taken as the handle's centre, so the usable range is the track less one handle
  // width. With a 100 px track at x 0, a 4 px handle and a range of 0 to 10, x = 18 gives (18 - 2)
  // / 96 = 0.167, so 1.67 at two decimals.
  const double t = std::clamp((worldX - body->x - handle->get_width() / 2) / range, 0.0, 1.0);
  const double scale = std::pow(10.0, std::clamp(decimals, 0, 10));
  return std::round((minValue + t * (maxValue - minValue)) * scale) / scale;
}

void FlxUISlider::placeHandle() {
  const double span = maxValue - minValue;
  // An empty range would divide by zero, so the handle rests at the left end.
  const double t = span > 0 ? (value - minValue) / span : 0;
  handle->set_x(body->x + t * (width_ - handle->get_width()));
  valueLabel->set_text(shown(value));
}

void FlxUISlider::update(double elapsed) {
  FlxTypedSpriteGroup::update(elapsed);
  if (!visible || !FlxG::mouse) return;
  FlxCamera* camera = getDefaultCamera();
  // A drag starts only with a press on the track or handle, but then lasts until the button is
  // released, even if the pointer leaves both.
  if (FlxG::mouse->get_justPressed() &&
      (FlxG::mouse->overlaps(body.get(), camera) || FlxG::mouse->overlaps(handle.get(), camera)))
    dragging = true;
  if (dragging && !FlxG::mouse->get_pressed()) dragging = false;
  if (!dragging) {
    // A field outside the range is shown at the nearest end but not written back; only a drag or
    // `set_value` changes it.
    const double field = std::clamp(readField(), minValue, maxValue);
    if (field != value) {
      value = field;
      placeHandle();
    }
    return;
  }
  math::FlxPoint at = FlxG::mouse->getWorldPosition(camera);
  const double next = valueAt(at->x);
  // The point goes back to its pool, so its `x` is read first.
  at->put();
  // Holding still, or moving by less than one rounding step, writes nothing and sends no event.
  if (next == value) return;
  value = next;
  // The field is written before the callback and the event, so listeners that read the object find
  // the new value.
  writeField(value);
  placeHandle();
  if (callback) FlxUI::guard(name, [&] { callback->call(std::array{Dynamic(value)}); });
  FlxUI::event(CHANGE_EVENT, Dynamic(Ref<FlxUISlider>(this)), Dynamic(value), params);
}

namespace {
std::string kChange = FlxUISlider::CHANGE_EVENT;
}

RUNTIME_REGISTER() {
  using T = FlxUISlider;
  // `value` is bound through its setter, so a script's assignment also moves the handle and writes
  // the field.
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUISlider", "flixel.group.FlxTypedSpriteGroup")
      .constructor<Dynamic, std::string, double, double, double, double, int32_t, int32_t, int32_t, uint32_t,
                   uint32_t>({Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(10), Dynamic(100), Dynamic(15), Dynamic(3),
                              Dynamic(0xFF000000u), Dynamic(0xFF828282u)})
      .staticField("CHANGE_EVENT", &kChange)
      .property("value", &T::get_value, &T::set_value)
      .field("varString", &T::varString)
      .field("minValue", &T::minValue)
      .field("maxValue", &T::maxValue)
      .field("decimals", &T::decimals)
      .field("name", &T::name)
      .field("params", &T::params)
      .field("callback", &T::callback)
      .field("body", &T::body)
      .field("handle", &T::handle)
      .field("nameLabel", &T::nameLabel)
      .field("valueLabel", &T::valueLabel)
      .field("minLabel", &T::minLabel)
      .field("maxLabel", &T::maxLabel);
}

}  // namespace flixel::addons::ui
