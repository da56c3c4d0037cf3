// A singing voice: a band-limited pulse train through three formant
// filters gliding between vowels, with consonants, breath and vibrato.

#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace contentgen::synth {

namespace {

struct Formants {
  double f[3];
  double gain[3];
};

Formants formantsOf(Vowel v) {
  switch (v) {
    case Vowel::A:
      return {{730, 1090, 2440}, {1.0, 0.55, 0.25}};
    case Vowel::E:
      return {{530, 1840, 2480}, {1.0, 0.5, 0.25}};
    case Vowel::I:
      return {{300, 2250, 3000}, {1.0, 0.35, 0.2}};
    case Vowel::O:
      return {{570, 840, 2410}, {1.0, 0.6, 0.15}};
    case Vowel::U:
      return {{320, 870, 2240}, {1.0, 0.4, 0.1}};
  }
  return {{730, 1090, 2440}, {1.0, 0.5, 0.25}};
}

}  // namespace

Mono sing(const std::vector<Syllable>& line, const Singer& singer, size_t frames, Rng& rng) {
  Mono out(frames);
  const double release = 0.09;
  double phase = 0;
  double prevMidi = line.empty() ? 60 : line.front().midi;
  double prevEnd = -1;
  double lastAmp = 0;
  Svf formant[3], tilt, breathFilter, hiss;
  breathFilter.set(2500, 0.6);
  hiss.set(4500, 1.2);
  double current[3] = {0, 0, 0};
  double currentGain[3] = {0, 0, 0};
  for (size_t s = 0; s < line.size(); ++s) {
    const Syllable& syl = line[s];
    const double nextStart = s + 1 < line.size() ? line[s + 1].start : 1e9;
    const bool legato = syl.start - prevEnd < 0.03;
    const double startAmp = legato ? lastAmp : 0.0;
    const double startMidi = legato ? prevMidi : syl.midi - 0.7;
    const Formants target = formantsOf(syl.vowel);
    // One voice: the release ends by the next onset, and a note sung
    // straight on from the last rises from where that one stopped.
    const double end = syl.start + syl.length;
    const double fall = std::clamp(nextStart - end, 0.004, release);
    int64_t first = int64_t(std::llround(syl.start * kRate));
    int64_t last = std::min<int64_t>(int64_t(frames), int64_t(std::llround((end + fall) * kRate)));
    if (current[0] == 0) {
      for (int k = 0; k < 3; ++k)
        current[k] = target.f[k] * singer.formantScale, currentGain[k] = target.gain[k];
    }
    for (int64_t fi = std::max<int64_t>(first, 0); fi < last; ++fi) {
      const double t = double(fi - first) / kRate;
      // Pitch: a glide from the last note (legato) or a small scoop up.
      double midi = syl.midi + (startMidi - syl.midi) * std::exp(-t / (legato ? 0.03 : 0.025));
      double vib = std::clamp((t - 0.18) / 0.25, 0.0, 1.0) * singer.vibratoCents / 100.0 *
                   std::sin(2.0 * kPi * 5.4 * t);
      double f = hz(midi + vib);
      double dt = f / kRate;
      phase += dt;
      if (phase >= 1.0) phase -= 1.0;
      double source = 2.0 * phase - 1.0 - polyBlep(phase, dt);
      if ((fi & 15) == 0) tilt.set(1800.0 * singer.brightness + f * 2.0, 0.6);
      source = tilt.low(source);

      // Amplitude: a quick rise, a slight sag while held, the release.
      double amp;
      if (t < syl.length) {
        double rise = std::min(1.0, t / 0.025);
        amp = (startAmp + (1.0 - startAmp) * rise) * (1.0 - 0.15 * std::min(1.0, t / 0.8));
      } else {
        double u = std::min(1.0, (t - syl.length) / fall);
        amp = (1.0 - 0.15 * std::min(1.0, syl.length / 0.8)) * (1.0 - u) * (1.0 - u);
      }
      lastAmp = amp;
      // Consonants: voiced ones start muffled, unvoiced ones with a hiss.
      double hissLevel = 0;
      double muffle = 1.0;
      switch (syl.consonant) {
        case 'b':
        case 'd':
        case 'n':
          muffle = 0.35 + 0.65 * std::min(1.0, t / 0.04);
          break;
        case 't':
        case 's':
          hissLevel = std::exp(-t / (syl.consonant == 's' ? 0.035 : 0.012)) * 0.5;
          break;
        case 'h':
          hissLevel = std::exp(-t / 0.03) * 0.25;
          break;
        default:
          break;
      }
      // Formants glide toward the vowel, lower while a voiced consonant
      // closes the mouth.
      if ((fi & 15) == 0) {
        const double k = 1.0 - std::exp(-16.0 / (0.018 * kRate));
        for (int i = 0; i < 3; ++i) {
          double goal = target.f[i] * singer.formantScale * (i == 0 ? muffle : 1.0);
          current[i] += (goal - current[i]) * k;
          currentGain[i] += (target.gain[i] - currentGain[i]) * k;
          formant[i].set(current[i], current[i] / (90.0 + 40.0 * i));
        }
      }
      double voiced = 0;
      for (int i = 0; i < 3; ++i) voiced += formant[i].band(source) * currentGain[i];
      double breath = breathFilter.high(rng.bipolar()) * singer.breath;
      double consonant = hiss.band(rng.bipolar()) * hissLevel;
      out[size_t(fi)] += float((voiced * 1.6 + breath) * amp * syl.velocity + consonant * syl.velocity);
    }
    prevMidi = syl.midi;
    prevEnd = syl.start + syl.length;
  }
  return out;
}

}  // namespace contentgen::synth
