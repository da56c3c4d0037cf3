// A reverb of parallel damped combs into allpasses, one set per channel
// with slightly different lengths, for width.

#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace contentgen::synth {

namespace {

// A delay line with feedback: run() returns what went in buffer.size() samples ago plus its
// earlier echoes. The buffer must not be empty.
struct Comb {
  std::vector<float> buffer;
  size_t index = 0;
  float store = 0;
  float run(float input, float feedback, float damp) {
    float out = buffer[index];
    // A low-pass inside the loop, so high frequencies fade faster with each round. With damp 0.2,
    // store becomes 0.8 of the new output plus 0.2 of its old value.
    store = out * (1.0f - damp) + store * damp;
    buffer[index] = input + store * feedback;
    if (++index == buffer.size()) index = 0;
    return out;
  }
};

// Smears echoes in time with a fixed feedback of a half; its buffer must not be empty either.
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
  // A size of 0.75 gives a feedback of 0.91. It has to stay below 1 or the combs would never die
  // away.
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
  // On a loop the first pass only charges the delay lines and the second is kept, so the tail of
  // the end rings into the start.
  const int passes = send.cyclic() ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    for (size_t i = 0; i < n; ++i) {
      // The send, `predelay` frames late (wrapping round a loop).
      float in = 0;
      if (i >= predelay) {
        in = (send.l[i - predelay] + send.r[i - predelay]) * 0.015f;
      } else if (send.cyclic()) {
        // Adding n before subtracting keeps the unsigned sum from wrapping: with n 1000, predelay
        // 2600 and i 100, j is 1100 - 600 = 500.
        size_t j = (i + n - predelay % n) % n;
        in = (send.l[j] + send.r[j]) * 0.015f;
      }
      float wet[2] = {0, 0};
      for (int c = 0; c < 2; ++c) {
        // The combs run side by side and are summed; the allpasses then run one after another on
        // that sum.
        for (auto& comb : combs[c]) wet[c] += comb.run(in, feedback, damp);
        for (auto& ap : allpasses[c]) wet[c] = ap.run(wet[c]);
      }
      if (pass == passes - 1) {
        out.l[i] = wet[0];
        out.r[i] = wet[1];
      }
    }
  }
  // Holds the reverberated signal alone, as long as the send, so callers mix it with their dry
  // track.
  return out;
}

}  // namespace contentgen::synth
