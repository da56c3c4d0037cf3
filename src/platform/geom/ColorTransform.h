#pragma once
// Per-channel colour adjustment: channel' = channel * multiplier + offset,
// clamped to 0..255. Offsets are in 0..255 units.

#include <cstdint>

namespace platform::geom {

struct ColorTransform {
  double redMultiplier = 1;
  double greenMultiplier = 1;
  double blueMultiplier = 1;
  double alphaMultiplier = 1;
  double redOffset = 0;
  double greenOffset = 0;
  double blueOffset = 0;
  double alphaOffset = 0;

  constexpr ColorTransform() = default;
  constexpr ColorTransform(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                           double bo = 0, double ao = 0)
      : redMultiplier(rm), greenMultiplier(gm), blueMultiplier(bm), alphaMultiplier(am),
        redOffset(ro), greenOffset(go), blueOffset(bo), alphaOffset(ao) {}

  // Applies `second` after this one (this = second ∘ this).
  constexpr void concat(const ColorTransform& second) {
    redOffset = redOffset * second.redMultiplier + second.redOffset;
    greenOffset = greenOffset * second.greenMultiplier + second.greenOffset;
    blueOffset = blueOffset * second.blueMultiplier + second.blueOffset;
    alphaOffset = alphaOffset * second.alphaMultiplier + second.alphaOffset;
    redMultiplier *= second.redMultiplier;
    greenMultiplier *= second.greenMultiplier;
    blueMultiplier *= second.blueMultiplier;
    alphaMultiplier *= second.alphaMultiplier;
  }
  constexpr void setTo(double rm, double gm, double bm, double am, double ro = 0, double go = 0,
                       double bo = 0, double ao = 0) {
    *this = ColorTransform(rm, gm, bm, am, ro, go, bo, ao);
  }
  constexpr void copyFrom(const ColorTransform& t) { *this = t; }
  constexpr ColorTransform clone() const { return *this; }
  constexpr bool equals(const ColorTransform& t) const { return *this == t; }
  constexpr bool operator==(const ColorTransform&) const = default;
  constexpr bool isIdentity() const { return *this == ColorTransform(); }

  // The RGB offsets as one 0xRRGGBB colour; setting it clears the RGB
  // multipliers so the result is that colour.
  uint32_t color() const;
  void setColor(uint32_t rgb);

  // Applies the transform to one straight-alpha 0xAARRGGBB pixel.
  uint32_t apply(uint32_t argb) const;
};

}  // namespace platform::geom
