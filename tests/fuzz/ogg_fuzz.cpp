// Any byte string through the Ogg Vorbis reader: the page check and the
// decoder either throw runtime::Error or give PCM of the announced layout.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio/OggDecoder.h"
#include "runtime/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto bytes = std::make_shared<std::vector<uint8_t>>(data, data + size);
  try {
    platform::audio::OggDecoder::checkComplete(*bytes, "fuzz");
  } catch (const runtime::Error&) {
  }
  // The decoder is also given data the page check refused, as a streamed
  // sound's decoder would be after a damaged download.
  try {
    platform::audio::OggDecoder decoder(bytes, "fuzz");
    if (decoder.channels() < 1 || decoder.channels() > 2 || decoder.sampleRate() <= 0) std::abort();
    std::vector<int16_t> pcm = decoder.decodeAll();
    if (pcm.size() % static_cast<size_t>(decoder.channels()) != 0) std::abort();
    decoder.seek(decoder.frames() / 2);
    std::vector<int16_t> window(2048 * 2);
    if (decoder.read(window.data(), 2048) > 2048) std::abort();
  } catch (const runtime::Error&) {
  }
  return 0;
}
