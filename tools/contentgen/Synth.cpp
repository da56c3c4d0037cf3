/*
 * Computes sound one sample at a time, from seeded random numbers up to a finished stereo track.
 * tone() runs oscillator phases through wave(), the Svf filter and Envelope::at() into a mono
 * buffer, which Track::add() pans and sums into a track; limit() and fadeSeam() then change a
 * track in place. Random phases and noise come from the caller's Rng, so equal seeds give equal
 * samples only if the calls keep their order.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace contentgen::synth {

// A state of zero would stay zero for good, so it must start non-zero.
uint64_t Rng::next() {
  // xorshift64*
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return state_ * 0x2545F4914F6CDD1Dull;
}

// Keeps the top 53 bits, as many as a double holds exactly, and scales by 2^-53, so the result can
// be 0 but never 1.
double Rng::uniform() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
double Rng::bipolar() { return uniform() * 2.0 - 1.0; }
// With n of 1 or less nothing is drawn and the stream doesn't advance.
int Rng::below(int n) { return n <= 1 ? 0 : int(next() % uint64_t(n)); }

double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// Pans at constant power. The factor sqrt(2) makes the centre exactly 1 on both sides; a hard pan
// gives about 1.41 on one side and 0 on the other.
void Track::add(const Mono& mono, int64_t at, double gain, double pan) {
  const double theta = (std::clamp(pan, -1.0, 1.0) + 1.0) * kPi / 4.0;
  const float gl = float(gain * std::cos(theta) * std::sqrt(2.0));
  const float gr = float(gain * std::sin(theta) * std::sqrt(2.0));
  const int64_t n = int64_t(frames());
  if (n == 0) return;
  for (size_t i = 0; i < mono.size(); ++i) {
    int64_t f = at + int64_t(i);
    // In a cyclic track a tail past the end continues at the start, so loops join up. The
    // remainder of a negative number is negative in C++, hence the correction: -1 in 100 frames
    // becomes 99. Other tracks drop what falls outside.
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
    // By the end of the decay time exp(-4.6), about 1 %, of the fall is left.
    return sustain + (1.0 - sustain) * std::exp(-(x - attack) * 4.6 / decay);
  };
  if (t < gate) return held(t);
  if (release <= 0) return 0.0;
  double u = (t - gate) / release;
  if (u >= 1) return 0.0;
  // The release starts from the level reached at the gate, so a note shorter than its attack
  // doesn't jump: gate 0.05 with attack 0.1 releases from 0.5.
  return held(gate) * (1.0 - u) * (1.0 - u);
}

// Rounds off the jump where the phase wraps, to reduce aliasing; t is the phase in 0 to 1 and dt
// its step per sample. At t = 0 it returns -1, which lifts a saw's -1 to 0, the middle of the
// jump.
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

namespace {

double wave(Wave w, double t, double dt) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2.0 * kPi * t);
    case Wave::Triangle:
      return 4.0 * std::fabs(t - 0.5) - 1.0;
    case Wave::Saw:
      return 2.0 * t - 1.0 - polyBlep(t, dt);
    case Wave::Square: {
      double s = t < 0.5 ? 1.0 : -1.0;
      // A square also jumps at half a cycle, so a phase shifted by 0.5 places the second
      // correction there.
      double t2 = t + 0.5;
      if (t2 >= 1.0) t2 -= 1.0;
      return s + polyBlep(t, dt) - polyBlep(t2, dt);
    }
  }
  return 0.0;
}

}  // namespace

Mono tone(const Tone& patch, double freq, double seconds, double velocity, Rng& rng) {
  // The buffer outlasts the gate by the release time, so the note can fade out fully.
  const double total = seconds + patch.env.release;
  const size_t n = size_t(std::ceil(total * kRate));
  Mono out(n);
  const int voices = std::max(1, patch.unison);
  std::vector<double> phase(static_cast<size_t>(voices)), detune(static_cast<size_t>(voices));
  for (int v = 0; v < voices; ++v) {
    // Random starting phases keep unison voices from peaking together. A single voice starts at 0
    // and draws nothing.
    phase[size_t(v)] = voices > 1 ? rng.uniform() : 0.0;
    double spread = voices > 1 ? (double(v) / (voices - 1) - 0.5) * 2.0 : 0.0;
    detune[size_t(v)] = std::pow(2.0, spread * patch.detuneCents / 1200.0);
  }
  double modPhase = 0;
  Svf filter;
  const double norm = 1.0 / std::sqrt(double(voices));
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / kRate;
    double semis = 0;
    if (patch.drop != 0) semis += patch.drop * std::exp(-t / patch.dropTime);
    if (patch.vibratoCents > 0) {
      double depth = std::clamp((t - patch.vibratoDelay) / 0.2, 0.0, 1.0);
      semis += depth * patch.vibratoCents / 100.0 * std::sin(2.0 * kPi * patch.vibratoHz * t);
    }
    const double f = semis == 0 ? freq : freq * std::pow(2.0, semis / 12.0);
    double s = 0;
    // The FM path uses the first phase alone, so unison and detune have no effect here.
    if (patch.fmRatio > 0) {
      modPhase += f * patch.fmRatio / kRate;
      modPhase -= std::floor(modPhase);
      double index = patch.fmIndex * std::exp(-t / patch.fmDecay);
      phase[0] += f / kRate;
      phase[0] -= std::floor(phase[0]);
      s = std::sin(2.0 * kPi * phase[0] + index * std::sin(2.0 * kPi * modPhase));
    } else {
      for (int v = 0; v < voices; ++v) {
        double dt = f * detune[size_t(v)] / kRate;
        double& p = phase[size_t(v)];
        p += dt;
        if (p >= 1.0) p -= 1.0;
        s += wave(patch.wave, p, dt);
      }
      s *= norm;
    }
    if (patch.cutoff > 0) {
      // Filter coefficients are renewed every 16 samples to save work; sample 0 is included, so
      // the filter is set before its first use.
      if (i % 16 == 0) {
        double c = patch.cutoff + patch.cutoffEnv * std::exp(-t / patch.cutoffDecay);
        filter.set(std::min(c, 0.45 * kRate), patch.resonance);
      }
      s = filter.low(s);
    }
    double amp = patch.env.at(t, seconds) * velocity * patch.level;
    if (patch.tremolo > 0) amp *= 1.0 - patch.tremolo * 0.5 * (1.0 - std::cos(2.0 * kPi * patch.tremoloHz * t));
    out[i] = float(s * amp);
  }
  return out;
}

void Svf::set(double cutoff, double q) {
  // The clamp stays under half the sample rate, where the tangent would grow without bound.
  g_ = std::tan(kPi * std::clamp(cutoff, 10.0, 0.49 * kRate) / kRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

// Advances the filter by one sample. low(), band() and high() each call it, so use just one of
// them per input sample.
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
  // Scaling by k makes the gain 1 at the centre frequency, whatever the q.
  return bp_ * k_;
}
double Svf::high(double x) {
  step(x);
  return hp_;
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
  // Holds frame indices whose needed gains rise from front to back, so the front is the smallest
  // in the window. Each index enters and leaves once, which keeps the pass linear.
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
  // Runs `half` steps past the end so the centred average reaches the last frames. Near both ends
  // fewer values are in the sum, and count follows that.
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
  // Capped at half the track so the two fades can't overlap. The first and last frames become 0,
  // so a loop joins at silence.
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
