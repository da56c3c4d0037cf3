#pragma once
// Decoded pixels: 0xAARRGGBB, straight alpha, row-major, no padding.

#include <cstdint>
#include <vector>

namespace platform::image {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

}  // namespace platform::image
