/*
 * Shows a value as two coloured strips that meet at a moving seam under a background picture. On
 * each update the value function is sampled, mapped through the bounds to a percentage and stored
 * by `set_percent`, which redraws when the number changes. Redrawing leaves the strips at full
 * size and alters their clip rectangles. Changes of size or direction go through setters that end
 * in the same redraw.
 */
#include "tempra/objects/Bar.h"

#include <cmath>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/math/FlxMath.h"
#include "flixel/math/FlxRect.h"
#include "runtime/Bind.h"
#include "runtime/Numbers.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"

namespace tempra::objects {

using flixel::FlxSprite;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using runtime::Dynamic;

void Bar::construct(double x, double y, const std::string& image, runtime::Ref<runtime::Function> function,
                    double boundMin, double boundMax) {
  // The offsets and bounds have to exist before the calls below, since `setBounds` and the redraw
  // read through them.
  bgOffset = FlxPoint::get(0, 0);
  barOffset = FlxPoint::get(3, 3);
  bounds = runtime::make<Bounds>(Dynamic(0), Dynamic(0));
  FlxTypedSpriteGroup::construct(x, y);
  valueFunction = std::move(function);
  setBounds(boundMin, boundMax);

  const bool smooth = data::ClientPrefs::globalAntialiasing;
  bg = runtime::make<FlxSprite>(0, 0, Dynamic(Paths::image(image)));
  bg->set_antialiasing(smooth);
  bg->setPosition(bg->x + bgOffset->x, bg->y + bgOffset->y);
  // These setters already ask for a redraw while the strips are still null; `regenerateClips` and
  // `updateBar` both allow for that.
  set_barWidth(runtime::num::floatToInt(bg->get_width()));
  set_barHeight(runtime::num::floatToInt(bg->get_height()));

  const int32_t w = runtime::num::floatToInt(bg->get_width()), h = runtime::num::floatToInt(bg->get_height());
  // Without its picture (a mod's HUD that lacks it) the bar has no size:
  // its parts stay without graphics and hidden, so that they draw nothing
  // rather than the engine's placeholder.
  const bool pictured = w > 0 && h > 0;
  leftBar = runtime::make<FlxSprite>();
  if (pictured) leftBar->makeGraphic(w, h, 0xFFFFFFFF);
  set_antialiasing(smooth);
  leftBar->set_antialiasing(smooth);
  rightBar = runtime::make<FlxSprite>();
  if (pictured) rightBar->makeGraphic(w, h, 0xFFFFFFFF);
  rightBar->set_color(0xFF000000);
  rightBar->set_antialiasing(smooth);

  if (!pictured)
    for (FlxSprite* part : {bg.get(), leftBar.get(), rightBar.get()}) part->set_visible(false);
  // Members are drawn in the order they are added, so the background comes last and lies over the
  // strips.
  add(leftBar.get());
  add(rightBar.get());
  add(bg.get());
  regenerateClips();
}

// With bounds 0 and 2, a value of 0.5 gives 25, and a value of 3 is held at 2 and gives 100. Equal
// bounds give 0, which avoids a division by zero. A result that isn't finite keeps the current
// percentage.
double Bar::sample() const {
  if (!valueFunction) return 0;
  const double lo = bounds->min.asFloat(), hi = bounds->max.asFloat();
  if (lo == hi) return 0;
  const double v = valueFunction->call().asFloat();
  if (!std::isfinite(v)) return percent;
  const double p = flixel::math::FlxMath::remapToRange(std::max(lo, std::min(hi, v)), lo, hi, 0, 100);
  return std::isfinite(p) ? p : percent;
}

void Bar::update(double elapsed) {
  if (enabled) set_percent(sample());
  FlxTypedSpriteGroup::update(elapsed);
}

// Doesn't redraw by itself; the new range shows once the value is next sampled.
void Bar::setBounds(double min, double max) {
  bounds->min = Dynamic::rawFloat(min);
  bounds->max = Dynamic::rawFloat(max);
}

// A side without a colour keeps the one it has.
void Bar::setColors(std::optional<uint32_t> left, std::optional<uint32_t> right) {
  if (left && leftBar) leftBar->set_color(*left);
  if (right && rightBar) rightBar->set_color(*right);
}

void Bar::updateBar() {
  if (!leftBar || !rightBar) return;
  // The strips stand where the background would be without its offset, so `bgOffset` shifts the
  // picture against them.
  for (FlxSprite* part : {leftBar.get(), rightBar.get()})
    part->setPosition(bg->x - bgOffset->x, bg->y - bgOffset->y);
  // With `barWidth` 600 and 25 percent, the left strip gets 150 px, or 450 when the bar fills from
  // the right. The right strip gets the rest, so the two always add up to `barWidth`.
  const double leftSize = leftToRight ? barWidth * percent / 100 : barWidth * (1 - percent / 100);
  auto clip = [&](FlxSprite& part, double left, double width) {
    runtime::Ref<FlxRect> rect = part.clipRect ? part.clipRect : FlxRect::get();
    rect->set(left, barOffset->y, width, barHeight);
    // The setter rounds the rectangle to whole pixels.
    part.set_clipRect(rect);
  };
  clip(*leftBar, barOffset->x, leftSize);
  clip(*rightBar, leftSize + barOffset->x, barWidth - leftSize);
  // The x of the seam: in the 150 px case with a `barOffset` of 3, it lies 153 px right of the
  // strip's edge.
  barCenter = leftBar->x + leftSize + barOffset->x;
}

// Fits both strips to the background's size and opens their clips fully. `updateBar` has to
// follow, as it cuts the clips back to the current percentage.
void Bar::regenerateClips() {
  const int32_t w = bg ? runtime::num::floatToInt(bg->get_width()) : 0;
  const int32_t h = bg ? runtime::num::floatToInt(bg->get_height()) : 0;
  for (FlxSprite* part : {leftBar.get(), rightBar.get()}) {
    if (!part) continue;
    part->setGraphicSize(w, h);
    part->updateHitbox();
    part->set_clipRect(FlxRect::get(0, 0, w, h));
  }
  updateBar();
}

// An unchanged value returns early, which spares a redraw on frames where nothing moved. The
// argument is returned even when it was rejected, so the result may differ from `percent`.
double Bar::set_percent(double value) {
  if (!std::isfinite(value) || value == percent) return value;
  percent = value;
  updateBar();
  return value;
}

bool Bar::set_leftToRight(bool value) {
  leftToRight = value;
  updateBar();
  return value;
}

// Changes the length that the two strips share, not the size of their graphics, which follows the
// background.
int32_t Bar::set_barWidth(int32_t value) {
  barWidth = value;
  regenerateClips();
  return value;
}

int32_t Bar::set_barHeight(int32_t value) {
  barHeight = value;
  regenerateClips();
  return value;
}

FlxPoint Bar::set_bgOffset(FlxPoint value) {
  bgOffset = value;
  if (bg && value) bg->setPosition(bg->x + value->x, bg->y + value->y);
  return value;
}

RUNTIME_REGISTER() {
  using B = Bar;
  const Dynamic zero(0), none;
  // Writes by name to fields with a setter go through it, so they redraw the bar just as a direct
  // call does.
  runtime::ClassBuilder<B>("tempra.objects.Bar", "flixel.group.FlxTypedSpriteGroup")
      .constructor<double, double, std::string, runtime::Ref<runtime::Function>, double, double>(
          {zero, zero, Dynamic(std::string("healthBar")), none, zero, Dynamic(1)})
      .field("leftBar", &B::leftBar)
      .field("rightBar", &B::rightBar)
      .field("bg", &B::bg)
      .field("bgOffset", &B::bgOffset)
      .setter("bgOffset", &B::set_bgOffset)
      .field("valueFunction", &B::valueFunction)
      .field("percent", &B::percent)
      .setter("percent", &B::set_percent)
      .field("bounds", &B::bounds)
      .field("leftToRight", &B::leftToRight)
      .setter("leftToRight", &B::set_leftToRight)
      .field("barCenter", &B::barCenter)
      .field("barWidth", &B::barWidth)
      .setter("barWidth", &B::set_barWidth)
      .field("barHeight", &B::barHeight)
      .setter("barHeight", &B::set_barHeight)
      .field("barOffset", &B::barOffset)
      .field("enabled", &B::enabled)
      .method("setBounds", &B::setBounds)
      .method("setColors", &B::setColors, {none, none})
      .method("updateBar", &B::updateBar)
      .method("regenerateClips", &B::regenerateClips)
      .method("update", &B::update)
      .method("set_percent", &B::set_percent)
      .method("set_leftToRight", &B::set_leftToRight)
      .method("set_barWidth", &B::set_barWidth)
      .method("set_barHeight", &B::set_barHeight)
      .method("set_bgOffset", &B::set_bgOffset);
}

}  // namespace tempra::objects
