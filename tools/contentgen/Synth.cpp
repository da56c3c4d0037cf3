#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace contentgen::synth {

uint64_t Rng::next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::bipolar() { return uniform() * 2.0 - 1.0; }
int Rng::below(int n) { return n <= 1 ? 0 : int(next() % uint64_t(n)); }

double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

void Track::add(const Mono& mono, int64_t at, double gain, double pan) {
  const double theta = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  const float gl = float(gain * std::cos(theta) * std::sqrt(2.0));
  const float gr = float(gain * std::sin(theta) * std::sqrt(2.0));
  const int64_t n = int64_t(frames());
  if (n == 0) return;
  for (size_t i = 0; i < mono.size(); ++i) {
    int64_t f = at + int64_t(i);
    if (cyclic_) {
      f %= n;
      if (f < 0) f += n;
    } else if (f < 0 || f >= n) {
      continue;
    }
    l[size_t(f)] += mono[i] * gl;
    r[size_t(f)] += mono[i] * gr;
  }
}

void Track::mix(const Track& other, double gain) {
  const size_t n = std::min(frames(), other.frames());
  for (size_t i = 0; i < n; ++i) {
    l[i] += float(other.l[i] * gain);
    r[i] += float(other.r[i] * gain);
  }
}

void Track::scale(double gain) {
  for (auto* channel : {&l, &r})
    for (float& s : *channel) s = float(s * gain);
}

double Track::peak() const {
  double p = 0;
  for (const auto* channel : {&l, &r})
    for (float s : *channel) p = std::max(p, double(std::fabs(s)));
  return p;
}

std::vector<float> Track::interleaved() const {
  std::vector<float> out(frames() * 2);
  for (size_t i = 0; i < frames(); ++i) {
    out[2 * i] = l[i];
    out[2 * i + 1] = r[i];
  }
  return out;
}

double Envelope::at(double t, double gate) const {
  auto held = [&](double x) {
    if (x < attack) return x / attack;
    if (decay <= 0) return sustain;
    return sustain + (1.0 - sustain) * std::exp(-(x - attack) * 4.6 / decay);
  };
  if (t < gate) return held(t);
  if (release <= 0) return 0.0;
  double u = (t - gate) / release;
  if (u >= 1) return 0.0;
  return held(gate) * (1.0 - u) * (1.0 - u);
}

namespace {

// Smooths the jump of a naive wave at a phase wrap (`t` in 0..1, `dt` the
// phase step per sample).
double polyBlep(double t, double dt) {
  if (t < dt) {
    double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double wave(Wave w, double t, double dt) {
  switch (w) {
    case Wave::Sine: return std::sin(2.0 * kPi * t);
    case Wave::Triangle: return 4.0 * std::fabs(t - 0.5) - 1.0;
    case Wave::Saw: return 2.0 * t - 1.0 - polyBlep(t, dt);
    case Wave::Square: {
      double s = t < 0.5 ? 1.0 : -1.0;
      double t2 = t + 0.5;
      if (t2 >= 1.0) t2 -= 1.0;
      return s + polyBlep(t, dt) - polyBlep(t2, dt);
    }
  }
  return 0.0;
}

double softClip(double x) { return std::tanh(x); }

}  // namespace

Mono tone(const Tone& spec, double freq, double seconds, double velocity, Rng& rng) {
  const double total = seconds + spec.env.release;
  const size_t n = size_t(std::ceil(total * kRate));
  Mono out(n);
  const int voices = std::max(1, spec.unison);
  std::vector<double> phase(static_cast<size_t>(voices)), detune(static_cast<size_t>(voices));
  for (int v = 0; v < voices; ++v) {
    phase[size_t(v)] = voices > 1 ? rng.uniform() : 0.0;
    double spread = voices > 1 ? (double(v) / (voices - 1) - 0.5) * 2.0 : 0.0;
    detune[size_t(v)] = std::pow(2.0, spread * spec.detuneCents / 1200.0);
  }
  double modPhase = 0;
  Svf filter;
  const double norm = 1.0 / std::sqrt(double(voices));
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double semis = 0;
    if (spec.drop != 0) semis += spec.drop * std::exp(-t / spec.dropTime);
    if (spec.vibratoCents > 0) {
      double depth = std::clamp((t - spec.vibratoDelay) / 0.2, 0.0, 1.0);
      semis += depth * spec.vibratoCents / 100.0 * std::sin(2.0 * kPi * spec.vibratoHz * t);
    }
    const double f = freq * std::pow(2.0, semis / 12.0);
    double s = 0;
    if (spec.fmRatio > 0) {
      modPhase += f * spec.fmRatio / kRate;
      modPhase -= std::floor(modPhase);
      double index = spec.fmIndex * std::exp(-t / spec.fmDecay);
      phase[0] += f / kRate;
      phase[0] -= std::floor(phase[0]);
      s = std::sin(2.0 * kPi * phase[0] + index * std::sin(2.0 * kPi * modPhase));
    } else {
      for (int v = 0; v < voices; ++v) {
        double dt = f * detune[size_t(v)] / kRate;
        double& p = phase[size_t(v)];
        p += dt;
        if (p >= 1.0) p -= 1.0;
        s += wave(spec.wave, p, dt);
      }
      s *= norm;
    }
    if (spec.cutoff > 0) {
      if (i % 16 == 0) {
        double c = spec.cutoff + spec.cutoffEnv * std::exp(-t / spec.cutoffDecay);
        filter.set(std::min(c, 0.45 * kRate), spec.resonance);
      }
      s = filter.low(s);
    }
    double amp = spec.env.at(t, seconds) * velocity * spec.level;
    if (spec.tremolo > 0) amp *= 1.0 - spec.tremolo * 0.5 * (1.0 - std::cos(2.0 * kPi * spec.tremoloHz * t));
    out[i] = float(s * amp);
  }
  return out;
}

void Svf::set(double cutoff, double q) {
  g_ = std::tan(kPi * std::clamp(cutoff, 10.0, 0.49 * kRate) / kRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void Svf::step(double v0) {
  double v3 = v0 - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  lp_ = v2;
  bp_ = v1;
  hp_ = v0 - k_ * v1 - v2;
}

double Svf::low(double x) {
  step(x);
  return lp_;
}
double Svf::band(double x) {
  step(x);
  return bp_ * k_;
}
double Svf::high(double x) {
  step(x);
  return hp_;
}

void lowpass(Mono& signal, double cutoff, double q) {
  Svf f;
  f.set(cutoff, q);
  for (float& s : signal) s = float(f.low(s));
}

void highpass(Mono& signal, double cutoff, double q) {
  Svf f;
  f.set(cutoff, q);
  for (float& s : signal) s = float(f.high(s));
}

Mono noiseBurst(double seconds, double centre, double q, double attack, Rng& rng) {
  const size_t n = size_t(seconds * kRate);
  Mono out(n);
  Svf f;
  f.set(centre, q);
  const double tau = seconds / 5.0;
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double env = t < attack ? t / attack : std::exp(-(t - attack) / tau);
    out[i] = float(f.band(rng.bipolar()) * env);
  }
  return out;
}

Mono kick(double velocity, Rng& rng, double tune) {
  const size_t n = size_t(0.42 * kRate);
  Mono out(n);
  double phase = 0;
  Svf click;
  click.set(3500, 0.8);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double f = tune * (46.0 + 120.0 * std::exp(-t / 0.03));
    phase += f / kRate;
    double body = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.2) * std::min(1.0, t / 0.0015);
    double tick = click.band(rng.bipolar()) * std::exp(-t / 0.004) * 0.35;
    out[i] = float(softClip(1.6 * (body + tick)) / std::tanh(1.6) * velocity * 0.33);
  }
  // The last 30 ms fade to silence.
  for (size_t i = n - 1323; i < n; ++i) out[i] *= float(double(n - i) / 1323.0);
  return out;
}

Mono snare(double velocity, Rng& rng) {
  const size_t n = size_t(0.32 * kRate);
  Mono out(n);
  double phase = 0;
  Svf hp, body;
  hp.set(1400, 0.6);
  body.set(4200, 0.5);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    phase += (180.0 + 60.0 * std::exp(-t / 0.01)) / kRate;
    double drum = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.05) * 0.55;
    double wires = body.low(hp.high(rng.bipolar())) * std::exp(-t / 0.09) * 0.9;
    out[i] = float((drum + wires) * std::min(1.0, t / 0.001) * velocity * 1.8);
  }
  return out;
}

Mono clap(double velocity, Rng& rng) {
  const size_t n = size_t(0.35 * kRate);
  Mono out(n);
  Svf f;
  f.set(1300, 1.1);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double env = 0;
    for (int k = 0; k < 3; ++k) {
      double u = t - k * 0.011;
      if (u >= 0 && u < 0.011) env = std::max(env, std::exp(-u / 0.003));
    }
    env = std::max(env, t > 0.022 ? std::exp(-(t - 0.022) / 0.08) * 0.8 : 0.0);
    out[i] = float(f.band(rng.bipolar()) * env * 4.2 * velocity);
  }
  return out;
}

namespace {
// Six detuned square partials: the metallic ring under a cymbal's noise.
double metal(double t) {
  static const double partials[6] = {263.0, 400.0, 421.0, 531.0, 588.0, 798.0};
  double s = 0;
  for (double p : partials) s += std::sin(2.0 * kPi * p * 3.0 * t) > 0 ? 1.0 : -1.0;
  return s / 6.0;
}
}  // namespace

Mono hat(double velocity, bool open, Rng& rng) {
  const double decay = open ? 0.16 : 0.028;
  const size_t n = size_t((open ? 0.55 : 0.12) * kRate);
  Mono out(n);
  Svf hp, tone;
  hp.set(7000, 0.7);
  tone.set(10000, 0.9);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double src = rng.bipolar() * 0.8 + metal(t) * 0.35;
    double s = hp.high(tone.low(src));
    out[i] = float(s * std::exp(-t / decay) * std::min(1.0, t / 0.0008) * velocity * 2.5);
  }
  return out;
}

Mono crash(double velocity, Rng& rng) {
  const size_t n = size_t(2.2 * kRate);
  Mono out(n);
  Svf hp, lp;
  hp.set(3800, 0.6);
  lp.set(12000, 0.7);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double src = rng.bipolar() * 0.85 + metal(t * 1.3) * 0.3;
    double env = std::exp(-t / 0.55) * std::min(1.0, t / 0.002);
    out[i] = float(hp.high(lp.low(src)) * env * velocity * 2.5);
  }
  for (size_t i = n - 4410; i < n; ++i) out[i] *= float(double(n - i) / 4410.0);
  return out;
}

Mono shaker(double velocity, Rng& rng) {
  Mono out = noiseBurst(0.09, 6500, 1.4, 0.012, rng);
  for (float& s : out) s = float(s * velocity * 1.7);
  return out;
}

Mono tom(double velocity, double midi, Rng& rng) {
  const size_t n = size_t(0.4 * kRate);
  Mono out(n);
  double phase = 0;
  const double f0 = hz(midi);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    phase += f0 * (1.0 + 0.6 * std::exp(-t / 0.04)) / kRate;
    double s = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.16) + rng.bipolar() * 0.08 * std::exp(-t / 0.01);
    out[i] = float(s * std::min(1.0, t / 0.001) * velocity);
  }
  for (size_t i = n - 882; i < n; ++i) out[i] *= float(double(n - i) / 882.0);
  return out;
}

namespace {

struct Comb {
  std::vector<float> buffer;
  size_t index = 0;
  float store = 0;
  float run(float input, float feedback, float damp) {
    float out = buffer[index];
    store = out * (1.0f - damp) + store * damp;
    buffer[index] = input + store * feedback;
    if (++index == buffer.size()) index = 0;
    return out;
  }
};

struct Allpass {
  std::vector<float> buffer;
  size_t index = 0;
  float run(float input) {
    float held = buffer[index];
    float out = held - input;
    buffer[index] = input + held * 0.5f;
    if (++index == buffer.size()) index = 0;
    return out;
  }
};

}  // namespace

Track reverb(const Track& send, const Room& room) {
  static const int combSizes[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
  static const int allpassSizes[4] = {556, 441, 341, 225};
  constexpr int kSpread = 23;
  const float feedback = float(room.size * 0.28 + 0.7);
  const float damp = float(room.damping * 0.4);
  const size_t n = send.frames();
  Track out(n, send.cyclic());
  if (n == 0) return out;
  std::vector<Comb> combs[2];
  std::vector<Allpass> allpasses[2];
  for (int c = 0; c < 2; ++c) {
    for (int s : combSizes) combs[c].push_back({std::vector<float>(size_t(s + c * kSpread)), 0, 0});
    for (int s : allpassSizes) allpasses[c].push_back({std::vector<float>(size_t(s + c * kSpread)), 0});
  }
  const size_t predelay = size_t(room.predelay * kRate);
  const int passes = send.cyclic() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      // The send, `predelay` frames late (wrapping round a loop).
      float in = 0;
      if (i >= predelay) {
        in = (send.l[i - predelay] + send.r[i - predelay]) * 0.015f;
      } else if (send.cyclic()) {
        size_t j = (i + n - predelay % n) % n;
        in = (send.l[j] + send.r[j]) * 0.015f;
      }
      float wet[2] = {0, 0};
      for (int c = 0; c < 2; ++c) {
        for (auto& comb : combs[c]) wet[c] += comb.run(in, feedback, damp);
        for (auto& ap : allpasses[c]) wet[c] = ap.run(wet[c]);
      }
      if (pass == passes - 1) {
        out.l[i] = wet[0];
        out.r[i] = wet[1];
      }
    }
  }
  return out;
}

namespace {

struct Formants {
  double f[3];
  double gain[3];
};

Formants formantsOf(Vowel v) {
  switch (v) {
    case Vowel::A: return {{730, 1090, 2440}, {1.0, 0.55, 0.25}};
    case Vowel::E: return {{530, 1840, 2480}, {1.0, 0.5, 0.25}};
    case Vowel::I: return {{300, 2250, 3000}, {1.0, 0.35, 0.2}};
    case Vowel::O: return {{570, 840, 2410}, {1.0, 0.6, 0.15}};
    case Vowel::U: return {{320, 870, 2240}, {1.0, 0.4, 0.1}};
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
      for (int k = 0; k < 3; ++k) current[k] = target.f[k] * singer.formantScale, currentGain[k] = target.gain[k];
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
        case 'n': muffle = 0.35 + 0.65 * std::min(1.0, t / 0.04); break;
        case 't':
        case 's': hissLevel = std::exp(-t / (syl.consonant == 's' ? 0.035 : 0.012)) * 0.5; break;
        case 'h': hissLevel = std::exp(-t / 0.03) * 0.25; break;
        default: break;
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

void limit(Track& track, double ceiling, double release) {
  const size_t n = track.frames();
  if (n == 0) return;
  const size_t half = 88;  // 2 ms on each side of a peak
  std::vector<float> need(n);
  for (size_t i = 0; i < n; ++i) {
    double p = std::max(std::fabs(track.l[i]), std::fabs(track.r[i]));
    need[i] = p > ceiling ? float(ceiling / p) : 1.0f;
  }
  // Smallest gain within `half` frames either side (a sliding minimum) ...
  std::vector<float> low(n);
  std::deque<size_t> window;
  size_t next = 0;
  for (size_t i = 0; i < n; ++i) {
    while (next < n && next <= i + half) {
      while (!window.empty() && need[window.back()] >= need[next]) window.pop_back();
      window.push_back(next++);
    }
    while (window.front() + half < i) window.pop_front();
    low[i] = need[window.front()];
  }
  // ... averaged over the same span: every average that reaches a peak is
  // made of minima that already hold its gain, so the peak stays under the
  // ceiling while the gain moves smoothly.
  std::vector<float> gain(n);
  double sum = 0;
  size_t count = 0;
  for (size_t i = 0; i < n + half; ++i) {
    if (i < n) sum += low[i], ++count;
    if (i >= 2 * half + 1) sum -= low[i - 2 * half - 1], --count;
    if (i >= half) gain[i - half] = float(sum / double(count));
  }
  // Recovery is slowed; falls stay as they are.
  const double coef = 1.0 - std::exp(-1.0 / (release * kRate));
  double g = 1.0;
  for (size_t i = 0; i < n; ++i) {
    g = std::min(double(gain[i]), g + (1.0 - g) * coef);
    track.l[i] = float(track.l[i] * g);
    track.r[i] = float(track.r[i] * g);
  }
}

void fadeSeam(Track& track, double seconds) {
  const size_t n = std::min(track.frames() / 2, size_t(seconds * kRate));
  for (size_t i = 0; i < n; ++i) {
    float g = float(0.5 - 0.5 * std::cos(kPi * double(i) / double(n)));
    track.l[i] *= g;
    track.r[i] *= g;
    track.l[track.frames() - 1 - i] *= g;
    track.r[track.frames() - 1 - i] *= g;
  }
}

}  // namespace contentgen::synth
