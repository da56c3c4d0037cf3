#pragma once
// The synthesiser under every sound the game ships: band-limited
// oscillators, envelopes, filters, noise drums, a formant voice and a
// reverb, rendering 44.1 kHz stereo in floats. Everything random is drawn
// from seeded generators, so the same call gives the same samples.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace contentgen::synth {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {}
  uint64_t next();
  double uniform();  // [0, 1)
  double bipolar();  // [-1, 1)
  int below(int n);  // [0, n)

 private:
  uint64_t state_;
};

using Mono = std::vector<float>;

// Two channels of one length. A cyclic track is a loop: what is written
// past its end wraps round to its start, so the seam is as continuous as
// any other moment of the music.
class Track {
 public:
  Track() = default;
  explicit Track(size_t frames, bool cyclic = false) : l(frames), r(frames), cyclic_(cyclic) {}

  size_t frames() const { return l.size(); }
  bool cyclic() const { return cyclic_; }

  // Adds `mono` from frame `at`, panned with equal power (-1 left, 1 right).
  void add(const Mono& mono, int64_t at, double gain = 1, double pan = 0);
  void mix(const Track& other, double gain = 1);
  void scale(double gain);
  double peak() const;
  std::vector<float> interleaved() const;

  std::vector<float> l, r;

 private:
  bool cyclic_ = false;
};

double hz(double midi);
double dbToGain(double db);

struct Envelope {
  double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
  // The level `t` seconds after the start of a note held for `gate` s.
  double at(double t, double gate) const;
};

// The correction that smooths a naive wave's jump at a phase wrap (`t` in
// 0..1, `dt` the phase step per sample), keeping it free of aliasing.
double polyBlep(double t, double dt);

enum class Wave { Sine, Triangle, Saw, Square };

struct Tone {
  Wave wave = Wave::Sine;
  int unison = 1;  // detuned copies, spread over `detuneCents`
  double detuneCents = 0;
  Envelope env;
  // A low-pass from cutoff + cutoffEnv falling to cutoff over cutoffDecay
  // seconds; no filter when cutoff is 0.
  double cutoff = 0, cutoffEnv = 0, cutoffDecay = 0.2, resonance = 0.7;
  double vibratoHz = 0, vibratoCents = 0, vibratoDelay = 0.25;
  // Starts this many semitones high and falls to the note in `dropTime`.
  double drop = 0, dropTime = 0.05;
  // A sine modulator at fmRatio times the pitch, its index decaying from
  // fmIndex over fmDecay seconds (bells, electric piano).
  double fmRatio = 0, fmIndex = 0, fmDecay = 0.3;
  // Amplitude wobble: depth 0..1 at tremoloHz.
  double tremoloHz = 0, tremolo = 0;
  // Loudness of this voice against the others, as a factor.
  double level = 1;
};

// One note held for `seconds`, with its release.
Mono tone(const Tone& patch, double freq, double seconds, double velocity, Rng& rng);

// Drums.
Mono kick(double velocity, Rng& rng, double tune = 1);
Mono snare(double velocity, Rng& rng);
Mono clap(double velocity, Rng& rng);
Mono hat(double velocity, bool open, Rng& rng);
Mono crash(double velocity, Rng& rng);
Mono shaker(double velocity, Rng& rng);
Mono tom(double velocity, double midi, Rng& rng);

// White noise through a band-pass at `centre` with quality `q`, under a
// linear attack and exponential decay of `seconds`.
Mono noiseBurst(double seconds, double centre, double q, double attack, Rng& rng);

// A zero-delay-feedback state-variable filter.
class Svf {
 public:
  void set(double cutoff, double q);
  double low(double x);   // returns the low-pass output
  double band(double x);  // unity-peak band-pass
  double high(double x);

 private:
  void step(double x);
  double g_ = 0, k_ = 1.4, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0, lp_ = 0, bp_ = 0, hp_ = 0;
};

struct Room {
  double size = 0.8;     // 0..1, longer tail
  double damping = 0.5;  // 0..1, darker tail
  double predelay = 0.012;
};
// The reverberated signal alone. A cyclic send is run through twice and the
// second pass kept, so the tail of the loop's end rings into its start.
Track reverb(const Track& send, const Room& room);

enum class Vowel { A, E, I, O, U };
struct Syllable {
  double start = 0, length = 0;  // seconds
  double midi = 60;
  Vowel vowel = Vowel::A;
  char consonant = 0;  // 'b', 'd', 'n', 't', 's', 'h' or 0
  double velocity = 1;
};
struct Singer {
  double formantScale = 1;  // >1 for a smaller, brighter voice
  double brightness = 1;
  double breath = 0.04;
  double vibratoCents = 22;
};
// One singer's line of syllables (sorted by start), into `frames` frames.
Mono sing(const std::vector<Syllable>& line, const Singer& singer, size_t frames, Rng& rng);

// A smooth peak limiter: gain falls ahead of every peak above `ceiling`
// and recovers over `release` seconds.
void limit(Track& track, double ceiling, double release = 0.08);
// A short raised-cosine fade at both ends of a loop, so its last and first
// samples meet near silence.
void fadeSeam(Track& track, double seconds);

}  // namespace contentgen::synth
