// The audio layer against its baselines in the same run:
// - the clock of a playing sound over 60 s against the monotonic clock:
//   drift (the rate error of the best straight line, over 60 s) and per-read
//   jitter after smoothing (residuals of each read around that line), apart;
// - decoding a 3-minute Ogg through SoundData (page check, checksums,
//   shared PCM) against a bare libvorbisfile decode of the same bytes.
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Channel.h"
#include "platform/audio/OggEncoder.h"
#include "platform/audio/SoundData.h"
#include "platform/system/Clock.h"

namespace {

using platform::audio::SoundData;

std::shared_ptr<const std::vector<uint8_t>> song(double seconds) {
  const int rate = 44100;
  const size_t frames = static_cast<size_t>(seconds * rate);
  std::vector<float> pcm(frames * 2);
  for (size_t f = 0; f < frames; ++f) {
    double t = static_cast<double>(f) / rate;
    // A little melody with a beat, so the encoder has real work to do.
    double note = 220.0 * std::pow(2.0, static_cast<int>(t * 4) % 12 / 12.0);
    double beat = std::exp(-std::fmod(t, 0.5) * 12);
    pcm[f * 2] = static_cast<float>(0.3 * std::sin(2 * M_PI * note * t) + 0.2 * beat * std::sin(2 * M_PI * 60 * t));
    pcm[f * 2 + 1] = static_cast<float>(0.3 * std::sin(2 * M_PI * note * 1.5 * t));
  }
  return std::make_shared<std::vector<uint8_t>>(platform::audio::OggEncoder::encode(pcm, 2, rate, {}, 0.4f));
}

void ClockOver60Seconds(benchmark::State& state) {
  auto data = SoundData::fromBytes(song(63.0), "clock");
  auto& device = platform::audio::AudioDevice::instance();
  for (auto _ : state) {
    auto channel = platform::audio::Channel::play(data);
    if (!channel) {
      state.SkipWithError("no audio device");
      return;
    }
    std::vector<double> mono, times;
    const int64_t start = platform::system::Clock::nanos();
    const double first = channel->time();
    while (platform::system::Clock::nanos() - start < 60'000'000'000) {
      // A game at 60 frames a second reading the song position once a frame.
      std::this_thread::sleep_for(std::chrono::microseconds(16'667));
      device.update();
      int64_t now = platform::system::Clock::nanos();
      times.push_back(channel->time());
      mono.push_back(static_cast<double>(now - start) / 1e6);
    }
    // What the sound clock gained on the monotonic clock from start to end,
    // which includes the settling of the smoothing at the start.
    double endOffset = (times.back() - first) - mono.back();
    // Jitter: residuals around the least-squares line through all reads.
    double n = static_cast<double>(times.size()), sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < times.size(); ++i) {
      sx += mono[i];
      sy += times[i];
      sxx += mono[i] * mono[i];
      sxy += mono[i] * times[i];
    }
    double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    double intercept = (sy - slope * sx) / n;
    double worst = 0, squares = 0;
    for (size_t i = 0; i < times.size(); ++i) {
      double r = times[i] - (intercept + slope * mono[i]);
      worst = std::max(worst, std::abs(r));
      squares += r * r;
    }
    // Drift: the rate error of the straight line, over 60 s.
    state.counters["drift_ms"] = (slope - 1.0) * 60'000.0;
    state.counters["end_offset_ms"] = endOffset;
    state.counters["jitter_max_ms"] = worst;
    state.counters["jitter_rms_ms"] = std::sqrt(squares / n);
    state.counters["reads"] = n;
    state.counters["null_backend"] = device.nullBackend() ? 1 : 0;
  }
}
BENCHMARK(ClockOver60Seconds)->Iterations(1)->Unit(benchmark::kSecond);

struct Memory {
  const std::vector<uint8_t>* bytes;
  size_t offset = 0;
};

size_t memRead(void* out, size_t size, size_t count, void* source) {
  auto* m = static_cast<Memory*>(source);
  size_t n = std::min(count * size, m->bytes->size() - m->offset);
  std::memcpy(out, m->bytes->data() + m->offset, n);
  m->offset += n;
  return size ? n / size : 0;
}
int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<Memory*>(source);
  int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<int64_t>(m->offset)
                                                             : static_cast<int64_t>(m->bytes->size());
  m->offset = static_cast<size_t>(base + offset);
  return 0;
}
long memTell(void* source) { return static_cast<long>(static_cast<Memory*>(source)->offset); }

std::vector<int16_t> bareDecode(const std::vector<uint8_t>& bytes) {
  Memory memory{&bytes};
  OggVorbis_File file;
  ov_open_callbacks(&memory, &file, nullptr, 0, ov_callbacks{memRead, memSeek, nullptr, memTell});
  std::vector<int16_t> pcm(static_cast<size_t>(ov_pcm_total(&file, -1) * 2));
  size_t done = 0;
  int link = 0;
  while (done < pcm.size()) {
    long got = ov_read(&file, reinterpret_cast<char*>(pcm.data() + done),
                       static_cast<int>(std::min<size_t>((pcm.size() - done) * 2, 1 << 16)), 0, 2, 1, &link);
    if (got <= 0) break;
    done += static_cast<size_t>(got) / 2;
  }
  ov_clear(&file);
  return pcm;
}

void DecodeThreeMinutes(benchmark::State& state) {
  static auto bytes = song(180.0);
  double ours = 0, bare = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    auto data = SoundData::fromBytes(bytes, "song", 1e12);
    benchmark::DoNotOptimize(data);
    auto t1 = std::chrono::steady_clock::now();
    auto pcm = bareDecode(*bytes);
    benchmark::DoNotOptimize(pcm);
    auto t2 = std::chrono::steady_clock::now();
    ours += std::chrono::duration<double, std::milli>(t1 - t0).count();
    bare += std::chrono::duration<double, std::milli>(t2 - t1).count();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["ours_ms"] = ours / n;
  state.counters["bare_ms"] = bare / n;
  state.counters["ratio"] = ours / bare;
  state.counters["ogg_kb"] = static_cast<double>(bytes->size()) / 1024;
}
BENCHMARK(DecodeThreeMinutes)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
