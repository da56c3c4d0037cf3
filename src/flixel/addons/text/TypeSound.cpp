#include "flixel/addons/text/TypeSound.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/SoundData.h"
#include "runtime/Bind.h"

namespace flixel::addons::text {

std::string TypeSound::resourceName = "__ASSET__:sound_flixel_addons_text_TypeSound";

namespace {

constexpr int kRate = 44100;

// About 25 ms: a burst of noise under a fast decay with a low knock, heard
// as a key striking rather than a tone. The noise is a fixed sequence, so
// the clip is the same on every run.
std::vector<int16_t> click() {
  const size_t frames = size_t(kRate * 0.025);
  std::vector<int16_t> pcm(frames);
  uint32_t noise = 0x2545F491u;
  for (size_t i = 0; i < frames; ++i) {
    noise ^= noise << 13;
    noise ^= noise >> 17;
    noise ^= noise << 5;
    const double t = double(i) / kRate;
    const double white = double(noise & 0xFFFF) / 32768.0 - 1.0;
    const double knock = std::sin(2 * M_PI * 180 * t);
    const double envelope = std::min(1.0, t / 0.0005) * std::exp(-t / 0.004);
    const double tail = double(frames - i) / double(frames);
    pcm[i] = int16_t(
        std::lround(std::clamp((0.6 * white + 0.4 * knock) * envelope * tail, -1.0, 1.0) * 0.5 * 32767));
  }
  return pcm;
}

}  // namespace

TypeSound::Data TypeSound::clip() {
  static const Data data = [] {
    Data made = platform::audio::SoundData::fromPcm(click(), kRate, 1, resourceName);
    SoundAsset::embed(resourceName, made);
    return made;
  }();
  return data;
}

void TypeSound::construct(const runtime::Dynamic&, const runtime::Dynamic&) { SoundAsset::construct(clip()); }

RUNTIME_REGISTER() {
  using runtime::Dynamic;
  runtime::ClassBuilder<TypeSound>("flixel.addons.text.TypeSound", "openfl.media.Sound")
      .constructor<Dynamic, Dynamic>({Dynamic(), Dynamic()})
      .staticField("resourceName", &TypeSound::resourceName);
}

}  // namespace flixel::addons::text
