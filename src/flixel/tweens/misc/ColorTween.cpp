/*
 * Blends two packed colours by the scale from the base update and writes the result to the target
 * as `color` and `alpha`. tween() stores the end points and starts the run but writes nothing to
 * the target itself; that is left to update(), which keeps `color` current even when there is no
 * target.
 */
#include "flixel/tweens/misc/ColorTween.h"

#include <algorithm>
#include <cmath>

#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::tweens::misc {

using runtime::Dynamic;

namespace {

// Clamped, so an overshooting ease never wraps a channel round.
uint32_t blendChannel(uint32_t from, uint32_t to, int shift, double scale) {
  double a = (from >> shift) & 0xFF, b = (to >> shift) & 0xFF;
  // Doubles let the difference be negative. From 0x00 to 0xFF at scale 0.5 gives 127.5, cut to
  // 127.
  double c = std::trunc((b - a) * scale + a);
  // Written as a negated test because NaN fails every comparison; `c < 0` would let it through to
  // the integer cast, which is undefined for NaN.
  if (!(c >= 0)) c = 0;  // NaN included
  return static_cast<uint32_t>(std::min(c, 255.0)) << shift;
}

}  // namespace

ColorTween* ColorTween::tween(double newDuration, uint32_t fromColor, uint32_t toColor, const Dynamic& target) {
  color = startColor = fromColor;
  endColor = toColor;
  duration = newDuration;
  sprite = target;
  start();
  return this;
}

void ColorTween::update(double elapsed) {
  FlxTween::update(elapsed);
  color = blendChannel(startColor, endColor, 24, scale) | blendChannel(startColor, endColor, 16, scale) |
          blendChannel(startColor, endColor, 8, scale) | blendChannel(startColor, endColor, 0, scale);
  if (sprite.isNull()) return;
  runtime::Reflect::setProperty(sprite, "color", Dynamic(color));
  // The top byte becomes a fraction: 0x80 gives 128 / 255, about 0.502.
  runtime::Reflect::setProperty(sprite, "alpha", Dynamic(((color >> 24) & 0xFF) / 255.0));
}

bool ColorTween::isTweenOf(const Dynamic& object, const Dynamic& field) {
  return object == sprite && (field.isNull() || field.stringRef() == "color");
}

void ColorTween::destroy() {
  FlxTween::destroy();
  sprite = Dynamic();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ColorTween>("flixel.tweens.misc.ColorTween", "flixel.tweens.FlxTween")
      .constructor<Dynamic, FlxTweenManager*>()
      .field("color", &ColorTween::color)
      .field("startColor", &ColorTween::startColor)
      .field("endColor", &ColorTween::endColor)
      .field("sprite", &ColorTween::sprite)
      .method("tween", &ColorTween::tween)
      .method("update", &ColorTween::update)
      .method("isTweenOf", &ColorTween::isTweenOf)
      .method("destroy", &ColorTween::destroy);
}

}  // namespace flixel::tweens::misc
