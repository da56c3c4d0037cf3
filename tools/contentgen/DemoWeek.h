#pragma once
// The demo week's songs as scores. A plan says how a song goes (tempo,
// key, chords, the rhythms of its turns, its style); its score holds the
// sung notes of both sides, from which come the instrumental, the two voice
// tracks and the charts, so every note the player hits lies on a beat the
// music was rendered on.
//
// Every song sings in turns of two bars, the opponent first and the player
// answering with the same rhythm; a bar is one chart section, and a turn's
// bars belong to the side that sings it.

#include <cstdint>
#include <string>
#include <vector>

#include "Music.h"

namespace contentgen::week {

using music::Key;
using music::TempoMap;
using synth::Track;
using synth::Vowel;

constexpr double kTailSeconds = 1.5;
constexpr int kTurnBars = 2;

enum class Style { Bright, Driving, Mellow };

struct Plan {
  std::string name;
  std::string portrait;  // the freeplay portrait: "red" or "green"
  int colour[3] = {0, 0, 0};
  Style style = Style::Bright;
  double bpm = 100;
  int changeBar = 0;  // a section that changes the tempo; 0 for none
  double changeBpm = 0;
  int bars = 0;
  int firstSung = 0, endSung = 0;  // sung bars: [firstSung, endSung)
  Key key;
  std::vector<int> progression;      // scale degree of each bar's chord, repeating
  std::vector<std::string> rhythms;  // one turn: 32 sixteenths, 'x' onset, '-' held, '.' rest
  uint64_t seed = 0;
  double speedNormal = 1, speedHard = 1;
  bool events = false;

  // The scale degree of a bar's chord.
  int chordAt(int bar) const { return progression[size_t(bar) % progression.size()]; }
};

struct Sung {
  double beat = 0, length = 0;  // beats
  int degree = 0;               // scale degree of the melody
  int lane = 0;
  bool player = false;
  bool sixteenth = false;  // on an odd sixteenth: only in Hard
  bool endsTurn = false;
  Vowel vowel = Vowel::A;
  char consonant = 0;
};

struct Score {
  const Plan* plan = nullptr;
  TempoMap tempo{100};
  std::vector<bool> playerBar;  // per bar (section): the player's turn
  std::vector<Sung> notes;      // both sides, in time order
  size_t frames = 0;            // the length of every track
  std::vector<double> beats;    // the time of each beat, ms
};

// The three songs, in the week's order.
const std::vector<Plan>& plans();
Score compose(const Plan& plan);

Track instrumental(const Score& score);
// One side's singing, at the instrumental's length.
Track voice(const Score& score, bool player);

}  // namespace contentgen::week
