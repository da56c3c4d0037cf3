#pragma once
// Ogg Vorbis encoding of float PCM, for sounds the project synthesises
// (bundled content, test files).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::audio {

class OggEncoder {
 public:
  struct Tags {
    std::string title;
    std::string artist;
  };

  // `interleaved` holds frames of `channels` samples in -1..1. Quality runs
  // from -0.1 (smallest) to 1 (best). Throws runtime::Error on bad arguments.
  static std::vector<uint8_t> encode(std::span<const float> interleaved, int channels,
                                     int sampleRate, const Tags& tags = {}, float quality = 0.3f);
};

}  // namespace platform::audio
