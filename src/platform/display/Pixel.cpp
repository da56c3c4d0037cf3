/*
 * Integer arithmetic on 0..255 channels for alpha conversion and compositing. Blending scales the
 * source alpha by coverage, mixes each channel in premultiplied form and divides by the resulting
 * alpha, so pixels go in and come out straight.
 */
#include "platform/display/Pixel.h"

#include <algorithm>

namespace platform::display::pixel {

namespace {

// a * b / 255 rounded to nearest without a division; both arguments must be within 0..255. For 128
// and 255 it gives 128.
inline uint32_t mul255(uint32_t a, uint32_t b) {
  uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

// The separable blend function on 0..255 channels (straight colour).
uint32_t mix(uint32_t d, uint32_t s, BlendMode mode) {
  switch (mode) {
    case BlendMode::ADD: return std::min(255u, d + s);
    case BlendMode::MULTIPLY: return mul255(d, s);
    case BlendMode::SCREEN: return d + s - mul255(d, s);
    case BlendMode::OVERLAY:
      // Splitting at 128 keeps the doubled value at 254 or less, within the range of mul255.
      return d < 128 ? mul255(2 * d, s) : 255 - mul255(2 * (255 - d), 255 - s);
    case BlendMode::LIGHTEN: return std::max(d, s);
    case BlendMode::DARKEN: return std::min(d, s);
    case BlendMode::DIFFERENCE: return d > s ? d - s : s - d;
    // The comparison prevents unsigned wrap-around.
    case BlendMode::SUBTRACT: return d > s ? d - s : 0;
    case BlendMode::NORMAL:
    case BlendMode::ALPHA:
    case BlendMode::ERASE:
    case BlendMode::HARDLIGHT:
    case BlendMode::INVERT:
    case BlendMode::LAYER:
    case BlendMode::SHADER: break;
  }
  return s;
}

}  // namespace

uint32_t premultiply(uint32_t p) {
  uint32_t a = alpha(p);
  if (a == 255) return p;
  return pack(a, mul255(red(p), a), mul255(green(p), a), mul255(blue(p), a));
}

uint32_t unpremultiply(uint32_t p) {
  uint32_t a = alpha(p);
  if (a == 255) return p;
  // Colour cannot be recovered at zero alpha, and the division below needs a non-zero one.
  if (a == 0) return 0;
  auto un = [a](uint32_t c) { return std::min(255u, (c * 255 + a / 2) / a); };
  return pack(a, un(red(p)), un(green(p)), un(blue(p)));
}

uint32_t blend(uint32_t dst, uint32_t src, uint32_t coverage, BlendMode mode) {
  uint32_t sa = mul255(alpha(src), coverage);
  // Returning here also ensures that ra, which is at least sa, is never zero as a divisor.
  if (sa == 0) return dst;
  uint32_t da = alpha(dst);
  if (mode == BlendMode::NORMAL && sa == 255) return src | 0xFF000000;
  if (da == 0) return pack(sa, red(src), green(src), blue(src));
  // Porter-Duff source-over with the blended colour where both are present:
  // result = s*(1-da) + d*(1-sa) + B(d,s)*sa*da, all premultiplied.
  uint32_t ra = sa + da - mul255(sa, da);
  auto channel = [&](uint32_t s, uint32_t d) {
    // With sa = 128 over an opaque pixel, NORMAL, s = 255 and d = 100 give 0 + 50 + 128 = 178.
    uint32_t b = mix(d, s, mode);
    uint32_t premul = mul255(s, mul255(sa, 255 - da)) + mul255(d, mul255(da, 255 - sa)) +
                      mul255(b, mul255(sa, da));
    // The separately rounded terms can add up to slightly more than ra, hence the limit.
    return std::min(255u, (premul * 255 + ra / 2) / ra);
  };
  return pack(ra, channel(red(src), red(dst)), channel(green(src), green(dst)),
              channel(blue(src), blue(dst)));
}

}  // namespace platform::display::pixel
