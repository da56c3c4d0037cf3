#pragma once
// PNG reading and writing. Every failure (not a PNG, corrupt or truncated
// data, unreadable or unwritable file, absurd size) throws runtime::Error.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image/Image.h"

namespace platform::image {

class PngCodec {
 public:
  static Image decode(std::span<const uint8_t> bytes);
  static Image load(const std::string& path);
  static std::vector<uint8_t> encode(const Image& image);
  static void save(const Image& image, const std::string& path);

  // Refused above this many pixels, so a forged header cannot exhaust memory.
  static constexpr int64_t kMaxPixels = int64_t{16384} * 16384;
};

}  // namespace platform::image
