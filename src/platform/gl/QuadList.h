#pragma once
// Quads as the camera batches keep them; the device expands them into
// vertices. Every pointer is read for `count` quads.

#include <cstddef>

namespace platform::gl {

struct QuadList {
  // x, y, width, height of the frame in the texture, in pixels.
  const float* rects = nullptr;
  // a, b, c, d, tx, ty: frame pixels to canvas coordinates.
  const float* transforms = nullptr;
  // 4 per quad, one per corner; null means 1.
  const float* alphas = nullptr;
  // 16 per quad (r, g, b, 1 per corner) and 16 offsets in 0..255; null
  // means no tint.
  const float* colorMultipliers = nullptr;
  const float* colorOffsets = nullptr;
  size_t count = 0;
};

}  // namespace platform::gl
