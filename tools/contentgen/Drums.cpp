// Drums made of noise and swept sines.

#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace contentgen::synth {

// Builds each drum hit sample by sample from filtered noise and decaying sines, and returns it as
// a Mono buffer. The pitched drums add up `phase` in cycles, because their frequency falls during
// the hit and sin(2 * pi * f * t) would bend the pitch wrongly. Noise comes from the caller's
// `rng`, so a hit depends on what was drawn before it. Short linear ramps soften the attacks, and
// the kick, crash and tom also fade out at the end.
Mono kick(double velocity, Rng& rng, double tune) {
  const size_t n = size_t(0.42 * kRate);
  Mono out(n);
  double phase = 0;
  Svf click;
  click.set(3500, 0.8);
  for (size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    // With `tune` 1 the pitch falls from 166 Hz towards 46 Hz and passes about 90 Hz after 30 ms.
    double f = tune * (46.0 + 120.0 * std::exp(-t / 0.03));
    phase += f / kRate;
    double body = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.2) * std::min(1.0, t / 0.0015);
    double tick = click.band(rng.bipolar()) * std::exp(-t / 0.004) * 0.35;
    // The tanh rounds off the peaks, and dividing by tanh(1.6) maps an input of 1 back to 1. The
    // output stays below about 0.36 * `velocity`.
    out[i] = float(std::tanh(1.6 * (body + tick)) / std::tanh(1.6) * velocity * 0.33);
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
    // Three bursts 11 ms apart imitate several hands; each has dropped to about 3% when the next
    // begins.
    for (int k = 0; k < 3; ++k) {
      double u = t - k * 0.011;
      if (u >= 0 && u < 0.011) env = std::max(env, std::exp(-u / 0.003));
    }
    // The tail starts with the third burst at 0.8, and `max` lets it take over some 0.7 ms later.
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
  // The sign of the sine makes a square wave. Four partials up and two down give 2 / 6, so the
  // result stays within -1 to 1.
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
  // Without this fade the cut at 2.2 s, with the envelope near 2%, could click. `n` must be at
  // least 4410, or the unsigned start index wraps.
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

}  // namespace contentgen::synth
