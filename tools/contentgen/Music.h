#pragma once
// Scores on top of the synthesiser: beats to time across tempo changes,
// keys and chords, drum patterns and the notes an instrument plays. Songs
// and their charts are written from the same score, so every note the
// player hits lies on a beat the music was rendered on.

#include <cstdint>
#include <string>
#include <vector>

#include "Synth.h"

namespace contentgen::music {

using synth::Mono;
using synth::Rng;
using synth::Tone;
using synth::Track;

// Tempo changes fall on beats; beat 0 is at 0 ms.
class TempoMap {
 public:
  struct Segment {
    double beat, bpm, ms;
  };
  explicit TempoMap(double bpm) { segments_.push_back({0, bpm, 0}); }
  // From `beat` on (later than every earlier change) the tempo is `bpm`.
  void change(double beat, double bpm);
  double ms(double beat) const;
  double seconds(double beat) const { return ms(beat) / 1000.0; }
  int64_t frame(double beat) const;
  double bpmAt(double beat) const;
  const std::vector<Segment>& segments() const { return segments_; }

 private:
  const Segment& segmentAt(double beat) const;
  std::vector<Segment> segments_;
};

// A key: its tonic (MIDI) and the scale's steps.
struct Key {
  int tonic = 60;
  bool minor = false;
  // The MIDI note of scale degree `d` (0 is the tonic; 7 an octave up).
  int degree(int d) const;
  // The triad (plus the seventh when asked) on degree `d`, from `octave`
  // octaves above the tonic's.
  std::vector<int> chord(int d, int octaveShift = 0, bool seventh = false) const;
  // Whether a MIDI note belongs to the triad on degree `d`.
  bool inChord(int midi, int d) const;
};

// The degree of a tone of the triad on degree `chord` nearest to `degree`
// (the lower one on a tie).
int nearestChordTone(int degree, int chord);
// Chord tones moved by octaves into [low, low + 12), lowest first.
std::vector<int> voiced(std::vector<int> chord, int low);

struct Note {
  double beat = 0, length = 1;
  double midi = 60;
  double velocity = 1;
  double pan = 0;
};

// Each note rendered with `tone` into `track` at its time.
void play(Track& track, const TempoMap& tempo, const std::vector<Note>& notes, const Tone& tone, double gain,
          Rng& rng);

enum class Drum { Kick, Snare, Clap, HatClosed, HatOpen, Crash, Shaker };

// One bar of a drum, one character per sixteenth: 'x' a full hit, 'o' a
// soft one, anything else a rest. Repeated over `bars` bars from `bar`.
void drums(Track& track, const TempoMap& tempo, int bar, int bars, const std::string& pattern, Drum drum,
           double gain, double pan, Rng& rng);

// One hit of a drum at a beat.
void hit(Track& track, const TempoMap& tempo, double beat, Drum drum, double velocity, double pan, Rng& rng);

// Common voices.
Tone padTone();
Tone pluckTone();
Tone bassTone();
Tone bellTone();
Tone keysTone();

}  // namespace contentgen::music
