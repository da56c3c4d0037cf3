/*
 * Applies a colour transform to packed pixels, and reads or sets its RGB offsets as one colour.
 * Channels are unpacked, computed as doubles and packed again.
 */
#include "platform/geom/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform::geom {

namespace {

uint32_t channel(uint32_t value, double multiplier, double offset) {
  double v = value * multiplier + offset;
  // Written as a negation because each comparison with NaN is false, so `v <= 0` would let it
  // through to the cast.
  if (!(v > 0)) return 0;  // NaN too
  if (v >= 255) return 255;
  // Cuts the fraction off: 255 * 0.5 gives 127.
  return static_cast<uint32_t>(v);
}

uint32_t offsetByte(double offset) {
  return static_cast<uint32_t>(std::clamp(offset, 0.0, 255.0)) & 0xFF;
}

}  // namespace

uint32_t ColorTransform::color() const {
  return offsetByte(redOffset) << 16 | offsetByte(greenOffset) << 8 | offsetByte(blueOffset);
}

// For 0x336699 the offsets become 51, 102 and 153, and `color` returns the same value. Alpha is
// left alone.
void ColorTransform::setColor(uint32_t rgb) {
  redMultiplier = greenMultiplier = blueMultiplier = 0;
  redOffset = (rgb >> 16) & 0xFF;
  greenOffset = (rgb >> 8) & 0xFF;
  blueOffset = rgb & 0xFF;
}

// With a red multiplier of 0.5, 0xFF804020 becomes 0xFF404020. Each result is within 0 to 255, so
// the shifted channels cannot overlap.
uint32_t ColorTransform::apply(uint32_t argb) const {
  uint32_t a = channel(argb >> 24, alphaMultiplier, alphaOffset);
  uint32_t r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
  uint32_t g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
  uint32_t b = channel(argb & 0xFF, blueMultiplier, blueOffset);
  return a << 24 | r << 16 | g << 8 | b;
}

}  // namespace platform::geom
