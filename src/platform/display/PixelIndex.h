#pragma once
// Pixel indices from coordinates that may be anything a script or a file
// gave: NaN counts as 0, and the rest is held within a billion pixels either
// side, so that the sum or difference of two indices still fits an int.

#include <algorithm>
#include <cmath>

namespace platform::display {

inline int pixelIndex(double v) {
  if (!(v == v)) return 0;
  return int(std::clamp(v, -1e9, 1e9));
}
inline int floorPixel(double v) { return pixelIndex(std::floor(v)); }
inline int ceilPixel(double v) { return pixelIndex(std::ceil(v)); }

}  // namespace platform::display
