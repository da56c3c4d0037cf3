#pragma once
// Pixel arithmetic shared by the bitmap operations and the rasteriser.
// Pixels are stored as straight-alpha 0xAARRGGBB.

#include <cstdint>

#include "platform/display/BlendMode.h"

namespace platform::display::pixel {

constexpr uint32_t alpha(uint32_t p) { return p >> 24; }
constexpr uint32_t red(uint32_t p) { return (p >> 16) & 0xFF; }
constexpr uint32_t green(uint32_t p) { return (p >> 8) & 0xFF; }
constexpr uint32_t blue(uint32_t p) { return p & 0xFF; }
constexpr uint32_t pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return a << 24 | r << 16 | g << 8 | b;
}

// Straight 0xAARRGGBB to premultiplied, and back.
uint32_t premultiply(uint32_t p);
uint32_t unpremultiply(uint32_t p);

// Composites straight-alpha `src`, whose alpha is further scaled by
// `coverage` (0..255), over straight-alpha `dst`.
uint32_t blend(uint32_t dst, uint32_t src, uint32_t coverage, BlendMode mode);

}  // namespace platform::display::pixel
