// PNG bytes from outside: decoding must end in an image or a runtime::Error.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/PngCodec.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    platform::image::Image image = platform::image::PngCodec::decode(std::span(data, size));
    if (image.width > 0 && image.width * image.height <= 4096)
      platform::image::PngCodec::decode(platform::image::PngCodec::encode(image));
  } catch (const runtime::Error&) {
  }
  return 0;
}
