#pragma once
// Loudness by the ITU-R BS.1770 measure: K-weighting, mean square over
// 400 ms blocks that overlap by 75 %, an absolute gate at -70 LUFS and a
// relative gate 10 LU below the loudness of the blocks the first gate lets
// through. Header only, so the content checks measure the decoded files
// with exactly the generator's own measure.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace contentgen::loudness {

// One second-order section, direct form I.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  double run(double x) {
    double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
  }
};

// The two K-weighting stages for any sample rate, from the analogue
// prototypes whose 48 kHz form the measure publishes: a +4 dB shelf above
// about 1.7 kHz, then a high-pass near 38 Hz.
inline void kWeighting(int rate, Biquad& shelf, Biquad& highpass) {
  const double pi = 3.14159265358979323846;
  {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(pi * f0 / rate);
    const double vh = std::pow(10.0, gainDb / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    shelf.b0 = (vh + vb * k / q + k * k) / a0;
    shelf.b1 = 2.0 * (k * k - vh) / a0;
    shelf.b2 = (vh - vb * k / q + k * k) / a0;
    shelf.a1 = 2.0 * (k * k - 1.0) / a0;
    shelf.a2 = (1.0 - k / q + k * k) / a0;
  }
  {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(pi * f0 / rate);
    const double a0 = 1.0 + k / q + k * k;
    highpass.b0 = 1.0;
    highpass.b1 = -2.0;
    highpass.b2 = 1.0;
    highpass.a1 = 2.0 * (k * k - 1.0) / a0;
    highpass.a2 = (1.0 - k / q + k * k) / a0;
  }
}

struct Measure {
  // Gated loudness of the whole sound, LUFS; -inf when every block is
  // below the absolute gate.
  double integrated = -std::numeric_limits<double>::infinity();
  // The loudest single 400 ms block, LUFS (a sound shorter than a block is
  // measured as one block padded with silence).
  double maxMomentary = -std::numeric_limits<double>::infinity();
};

inline double toLufs(double meanSquare) {
  return meanSquare > 0 ? -0.691 + 10.0 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

// `at(frame, channel)` gives the sample in -1..1. Every channel weighs 1
// (the measure's weight for left and right).
template <typename Sample>
Measure measure(Sample at, size_t frames, int channels, int rate) {
  const size_t hop = size_t(rate) / 10;
  const size_t hops = std::max<size_t>(4, (frames + hop - 1) / hop);
  // Energy per 100 ms hop, summed over channels; a last partial hop is
  // kept only to fill a sound shorter than one block.
  std::vector<double> energy(hops, 0.0);
  for (int c = 0; c < channels; ++c) {
    Biquad shelf, highpass;
    kWeighting(rate, shelf, highpass);
    for (size_t f = 0; f < frames; ++f) {
      double y = highpass.run(shelf.run(double(at(f, c))));
      energy[f / hop] += y * y;
    }
  }
  const size_t wholeHops = frames >= 4 * hop ? frames / hop : 4;
  const size_t blocks = wholeHops - 3;
  const double blockFrames = double(4 * hop);
  std::vector<double> z(blocks);
  Measure m;
  for (size_t j = 0; j < blocks; ++j) {
    z[j] = (energy[j] + energy[j + 1] + energy[j + 2] + energy[j + 3]) / blockFrames;
    m.maxMomentary = std::max(m.maxMomentary, toLufs(z[j]));
  }
  auto gatedMean = [&](double gate) {
    double sum = 0;
    size_t n = 0;
    for (double v : z)
      if (toLufs(v) > gate) sum += v, ++n;
    return n ? sum / double(n) : 0.0;
  };
  double absolute = gatedMean(-70.0);
  if (absolute <= 0) return m;
  m.integrated = toLufs(gatedMean(std::max(-70.0, toLufs(absolute) - 10.0)));
  return m;
}

// Interleaved float samples.
inline Measure measure(const std::vector<float>& interleaved, int channels, int rate) {
  const float* p = interleaved.data();
  return measure([p, channels](size_t f, int c) { return p[f * size_t(channels) + size_t(c)]; },
                 interleaved.size() / size_t(channels), channels, rate);
}

// Interleaved 16-bit samples, as the decoder gives them.
inline Measure measure(const std::vector<int16_t>& interleaved, int channels, int rate) {
  const int16_t* p = interleaved.data();
  return measure([p, channels](size_t f, int c) { return p[f * size_t(channels) + size_t(c)] / 32768.0; },
                 interleaved.size() / size_t(channels), channels, rate);
}

}  // namespace contentgen::loudness
