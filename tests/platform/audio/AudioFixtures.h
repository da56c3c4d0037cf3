#pragma once
// Ogg files made at test time: tones of known length, loudness and tags.

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/OggEncoder.h"

namespace audio_test {

using Bytes = std::shared_ptr<const std::vector<uint8_t>>;

// A tone of `seconds` at `amplitude`; with `silentFirst`, the first half is
// silence (for peak readings at a position). Stereo puts the tone on the
// left only, at full amplitude, and half of it on the right.
inline Bytes tone(double seconds, int channels = 1, int rate = 44100, float amplitude = 0.5f,
                  platform::audio::OggEncoder::Tags tags = {}, bool silentFirst = false) {
  const size_t frames = static_cast<size_t>(seconds * rate);
  std::vector<float> pcm(frames * static_cast<size_t>(channels));
  for (size_t f = 0; f < frames; ++f) {
    float v = amplitude * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(f) / rate));
    if (silentFirst && f < frames / 2) v = 0;
    pcm[f * static_cast<size_t>(channels)] = v;
    if (channels == 2) pcm[f * 2 + 1] = v * 0.5f;
  }
  return std::make_shared<std::vector<uint8_t>>(
      platform::audio::OggEncoder::encode(pcm, channels, rate, tags, 0.1f));
}

}  // namespace audio_test
