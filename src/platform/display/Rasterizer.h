#pragma once
// Anti-aliased polygon coverage: every edge adds its signed area to a
// per-pixel accumulator, a running sum along each row gives the covered
// fraction of the pixel. Overlapping contours of the same winding saturate
// at full coverage.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform::display {

using Contour = std::vector<geom::Point>;

class Rasterizer {
 public:
  // Coverage is reported for pixels inside `clip` (whole pixels) only.
  using Visit = std::function<void(int x, int y, uint32_t coverage)>;
  static void fill(const std::vector<Contour>& contours, int clipX0, int clipY0, int clipX1,
                   int clipY1, const Visit& visit);
};

}  // namespace platform::display
