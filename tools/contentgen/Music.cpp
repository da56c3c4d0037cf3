#include "Music.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace contentgen::music {

void TempoMap::change(double beat, double bpm) {
  const Segment& last = segments_.back();
  if (beat <= last.beat || bpm <= 0) throw std::runtime_error("tempo changes must move forward");
  segments_.push_back({beat, bpm, last.ms + (beat - last.beat) * 60000.0 / last.bpm});
}

const TempoMap::Segment& TempoMap::segmentAt(double beat) const {
  const Segment* found = &segments_.front();
  for (const Segment& s : segments_)
    if (beat >= s.beat) found = &s;
  return *found;
}

double TempoMap::ms(double beat) const {
  const Segment& s = segmentAt(beat);
  return s.ms + (beat - s.beat) * 60000.0 / s.bpm;
}

int64_t TempoMap::frame(double beat) const { return std::llround(seconds(beat) * synth::kRate); }

double TempoMap::bpmAt(double beat) const { return segmentAt(beat).bpm; }

namespace {
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
}  // namespace

int Key::degree(int d) const {
  int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
  int step = d - octave * 7;
  return tonic + octave * 12 + (minor ? kMinor : kMajor)[step];
}

std::vector<int> Key::chord(int d, int octaveShift, bool seventh) const {
  std::vector<int> notes = {degree(d), degree(d + 2), degree(d + 4)};
  if (seventh) notes.push_back(degree(d + 6));
  for (int& n : notes) n += 12 * octaveShift;
  return notes;
}

bool Key::inChord(int midi, int d) const {
  for (int n : chord(d))
    if (((midi - n) % 12 + 12) % 12 == 0) return true;
  return false;
}

int nearestChordTone(int degree, int chord) {
  int best = chord, bestDistance = 1 << 20;
  for (int octave = -2; octave <= 2; ++octave)
    for (int step : {0, 2, 4}) {
      int d = chord + step + 7 * octave;
      int distance = std::abs(d - degree);
      if (distance < bestDistance || (distance == bestDistance && d < best))
        best = d, bestDistance = distance;
    }
  return best;
}

std::vector<int> voiced(std::vector<int> chord, int low) {
  for (int& n : chord) {
    while (n < low) n += 12;
    while (n >= low + 12) n -= 12;
  }
  std::sort(chord.begin(), chord.end());
  return chord;
}

void play(Track& track, const TempoMap& tempo, const std::vector<Note>& notes, const Tone& tone, double gain,
          Rng& rng) {
  for (const Note& n : notes) {
    double seconds = tempo.seconds(n.beat + n.length) - tempo.seconds(n.beat);
    Mono sound = synth::tone(tone, synth::hz(n.midi), seconds, n.velocity, rng);
    track.add(sound, tempo.frame(n.beat), gain, n.pan);
  }
}

void hit(Track& track, const TempoMap& tempo, double beat, Drum drum, double velocity, double pan, Rng& rng) {
  Mono sound;
  switch (drum) {
    case Drum::Kick:
      sound = synth::kick(velocity, rng);
      break;
    case Drum::Snare:
      sound = synth::snare(velocity, rng);
      break;
    case Drum::Clap:
      sound = synth::clap(velocity, rng);
      break;
    case Drum::HatClosed:
      sound = synth::hat(velocity, false, rng);
      break;
    case Drum::HatOpen:
      sound = synth::hat(velocity, true, rng);
      break;
    case Drum::Crash:
      sound = synth::crash(velocity, rng);
      break;
    case Drum::Shaker:
      sound = synth::shaker(velocity, rng);
      break;
  }
  track.add(sound, tempo.frame(beat), 1.0, pan);
}

void drums(Track& track, const TempoMap& tempo, int bar, int bars, const std::string& pattern, Drum drum,
           double gain, double pan, Rng& rng) {
  const double steps = double(pattern.size());
  for (int b = bar; b < bar + bars; ++b) {
    for (size_t i = 0; i < pattern.size(); ++i) {
      char c = pattern[i];
      if (c != 'x' && c != 'o') continue;
      double velocity = (c == 'x' ? 1.0 : 0.55) * (0.93 + 0.07 * rng.uniform()) * gain;
      hit(track, tempo, b * 4.0 + double(i) * 4.0 / steps, drum, velocity, pan, rng);
    }
  }
}

Tone padTone() {
  Tone t;
  t.level = 2.3;
  t.wave = synth::Wave::Saw;
  t.unison = 3;
  t.detuneCents = 14;
  t.env = {0.25, 0.6, 0.8, 0.5};
  t.cutoff = 1500;
  t.cutoffEnv = 600;
  t.cutoffDecay = 0.8;
  t.resonance = 0.6;
  return t;
}

Tone pluckTone() {
  Tone t;
  t.level = 2.4;
  t.wave = synth::Wave::Square;
  t.env = {0.002, 0.25, 0.0, 0.12};
  t.cutoff = 900;
  t.cutoffEnv = 3500;
  t.cutoffDecay = 0.08;
  t.resonance = 0.9;
  return t;
}

Tone bassTone() {
  Tone t;
  t.level = 1.4;
  t.wave = synth::Wave::Saw;
  t.env = {0.003, 0.3, 0.6, 0.05};
  t.cutoff = 320;
  t.cutoffEnv = 900;
  t.cutoffDecay = 0.07;
  t.resonance = 0.8;
  return t;
}

Tone bellTone() {
  Tone t;
  t.level = 1.7;
  t.fmRatio = 3.5;
  t.fmIndex = 2.2;
  t.fmDecay = 0.4;
  t.env = {0.002, 1.2, 0.0, 0.6};
  return t;
}

Tone keysTone() {
  Tone t;
  t.level = 1.3;
  t.fmRatio = 1.0;
  t.fmIndex = 1.4;
  t.fmDecay = 0.5;
  t.env = {0.004, 1.6, 0.25, 0.3};
  t.tremoloHz = 4.5;
  t.tremolo = 0.25;
  return t;
}

}  // namespace contentgen::music
