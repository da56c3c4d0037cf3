#pragma once
// The content the build generated, read where the game reads it: the build
// folder is the content root of every lookup while a test runs, and the
// manifest's sound entries say what the generator rendered (length, rate,
// loudness, an instrumental's beat times).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/audio/OggDecoder.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "tempra/Paths.h"

namespace content_test {

namespace fs = std::filesystem;

inline const fs::path kBuild = ZINDLE_BUILD_DIR;

inline std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline runtime::Dynamic field(const runtime::Dynamic& obj, const char* name) {
  return runtime::Reflect::field(obj, runtime::Symbol(name));
}

struct SoundEntry {
  std::string path;
  int64_t frames = 0;
  int rate = 0, channels = 0;
  bool music = false, looped = false;
  double bpm = 0;
  std::vector<double> beats;  // ms
  double seconds() const { return double(frames) / rate; }
};

// Every sound of the manifest, by path.
inline const std::map<std::string, SoundEntry>& sounds() {
  static const std::map<std::string, SoundEntry> entries = [] {
    std::map<std::string, SoundEntry> out;
    runtime::Dynamic root = runtime::json::parse(readText(kBuild / "content-manifest.json"));
    auto* files = field(root, "files").asArray();
    for (int i = 0; files && i < files->get_length(); ++i) {
      runtime::Dynamic f = files->get(i);
      if (field(f, "kind").toString() != "sound") continue;
      SoundEntry e;
      e.path = field(f, "path").toString();
      e.frames = int64_t(field(f, "frames").asFloat());
      e.rate = field(f, "rate").asInt();
      e.channels = field(f, "channels").asInt();
      e.music = field(f, "level").toString() == "music";
      e.looped = field(f, "looped").asBool();
      e.bpm = field(f, "bpm").isNull() ? 0 : field(f, "bpm").asFloat();
      if (auto* beats = field(f, "beats").asArray())
        for (int b = 0; b < beats->get_length(); ++b) e.beats.push_back(beats->get(b).asFloat());
      out[e.path] = e;
    }
    return out;
  }();
  return entries;
}

inline const SoundEntry* sound(const std::string& path) {
  auto it = sounds().find(path);
  return it == sounds().end() ? nullptr : &it->second;
}

// A decoded file: interleaved 16-bit samples.
struct Pcm {
  std::vector<int16_t> samples;
  int channels = 0, rate = 0;
  size_t frames() const { return channels ? samples.size() / size_t(channels) : 0; }
  double at(size_t frame, int channel) const {
    return samples[frame * size_t(channels) + size_t(channel)] / 32768.0;
  }
};

inline Pcm decode(const std::string& path) {
  std::ifstream in(kBuild / path, std::ios::binary);
  auto bytes = std::make_shared<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
  platform::audio::OggDecoder decoder(bytes, path);
  return {decoder.decodeAll(), decoder.channels(), decoder.sampleRate()};
}

// The channels summed.
inline std::vector<double> mono(const Pcm& pcm) {
  std::vector<double> out(pcm.frames());
  for (size_t f = 0; f < out.size(); ++f)
    for (int c = 0; c < pcm.channels; ++c) out[f] += pcm.at(f, c);
  return out;
}

// Where drum hits start, relative to the given times, in ms: the energy
// over 5 ms windows is averaged across every time, so what falls on them
// adds up while what does not smears out, and the offset within 60 ms at
// which the average rises most against the 5 ms before is returned.
inline double hitOffset(const std::vector<double>& signal, int rate, const std::vector<double>& times) {
  const int window = rate / 200;
  std::vector<double> rise(121, 0.0);
  for (double ms : times) {
    for (int d = -60; d <= 60; ++d) {
      int64_t f = int64_t((ms + d) * rate / 1000);
      double before = 0, after = 0;
      for (int64_t i = f - window; i < f + window; ++i) {
        if (i < 0 || i >= int64_t(signal.size())) continue;
        (i < f ? before : after) += signal[size_t(i)] * signal[size_t(i)];
      }
      rise[size_t(d + 60)] += after - before;
    }
  }
  auto peak = std::max_element(rise.begin(), rise.end());
  double spread = 0;
  for (double r : rise) spread += std::fabs(r) / double(rise.size());
  // No clear hit at all: nothing rises above the rest.
  if (*peak < 3 * spread) return 1e9;
  return double(peak - rise.begin()) - 60;
}

// The build folder as the content root, with the game's lookup state empty.
class BuildContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(sounds().empty()) << "no sounds in the manifest under " << kBuild;
    oldRoot_ = flixel::system::frontEnds::AssetFrontEnd::contentRoot();
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(kBuild.string());
    reset();
  }
  void TearDown() override {
    reset();
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(oldRoot_);
  }

 private:
  static void reset() {
    using tempra::Paths;
    Paths::currentModDirectory.clear();
    Paths::currentLevel.reset();
    Paths::globalMods.clear();
    Paths::currentTrackedAssets->clear();
    Paths::currentTrackedSounds->clear();
    Paths::localTrackedAssets.clear();
    flixel::sound::SoundAsset::clearCache();
  }
  std::string oldRoot_;
};

}  // namespace content_test
