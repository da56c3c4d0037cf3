// The demo week: three songs written as scores, from which come the
// instrumental, one voice track per side singing that side's notes, and the
// Normal and Hard charts; plus the week file, the week list, the songs'
// credits and one events file.
//
// Every song sings in turns of two bars, the opponent first and the player
// answering with the same rhythm; a bar is one chart section, and a turn's
// bars belong to the side that sings it.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "Audio.h"
#include "Music.h"

namespace contentgen {

namespace {

using namespace music;
using synth::Vowel;

// Extra time after the last bar, so that releases and reverb can ring out instead of being cut at
// the final barline.
constexpr double kTailSeconds = 1.5;
constexpr int kTurnBars = 2;
const char* const kTeam = "Zindle Works";

enum class Style { Bright, Driving, Mellow };

// One song's recipe. plans() fills it by position, so a field moved or inserted here must be moved
// there too; fields left off the end keep their defaults.
struct Plan {
  std::string name;
  std::string portrait;  // the freeplay portrait: "red" or "green"
  int colour[3];
  Style style;
  double bpm;
  // The Driving arrangement also counts bars from this value, for its second kick pattern, open
  // hats and arpeggio, and places a snare fill in the bar before. A Driving plan therefore needs
  // at least 1.
  int changeBar = 0;  // a section that changes the tempo; 0 for none
  double changeBpm = 0;
  int bars;
  // Turns alternate from firstSung, so a span that is a multiple of four bars ends on the player's
  // answer: 2 to 30 gives seven pairs of call and answer.
  int firstSung, endSung;  // sung bars: [firstSung, endSung)
  Key key;
  // Indexed by the bar's number in the song, not within the turn, so call and answer can fall on
  // different chords.
  std::vector<int> progression;   // scale degree of each bar's chord, repeating
  std::vector<std::string> rhythms;  // one turn: 32 sixteenths, 'x' onset, '-' held, '.' rest
  // Seeds the melody directly, and the instrumental and both voices through different XOR masks,
  // so each has its own repeatable random stream.
  uint64_t seed;
  double speedNormal, speedHard;
  bool events = false;
};

// A note as both the chart and the voices read it. Times stay in beats, and each reader converts
// them through the tempo map, which keeps the arrows and the singing together across a tempo
// change.
struct Sung {
  double beat, length;  // beats
  int degree;           // scale degree of the melody
  int lane = 0;
  bool player = false;
  // The voices sing such a note in either case, at a lower velocity; just the Normal chart drops
  // it.
  bool sixteenth = false;  // on an odd sixteenth: only in Hard
  bool endsTurn = false;
  Vowel vowel = Vowel::A;
  char consonant = 0;
};

// Made once by compose() and then read by the charts and the audio. The plan is borrowed, not
// owned, so it must outlive the score; the static list in plans() sees to that.
struct Score {
  const Plan* plan = nullptr;
  TempoMap tempo{100};
  std::vector<bool> playerBar;
  std::vector<Sung> notes;
  size_t frames = 0;
  // Time of each beat in milliseconds, running on through the tail to the end of the track.
  std::vector<double> beats;
};

// The list is built on the first call and kept for the rest of the run, so pointers to its
// elements stay valid for scores used later by the sound jobs.
const std::vector<Plan>& plans() {
  static const std::vector<Plan> list = [] {
    std::vector<Plan> p;
    p.push_back({"Spark Step", "red", {240, 120, 80}, Style::Bright, 120, 0, 0, 32, 2, 30, Key{62, false},
                 {0, 4, 5, 3},
                 {"x.x.x.x.x---x...x.x.xx..x-------", "x...x.x.x.x.x---x.x.x...x.xxx---",
                  "x.xx..x.x---x...x.x.x.x.x-------", "..x.x.x.x.x.x---x.x.x.x.xx..x---",
                  "x-x-x.x.x---..x.x.x.x.xxx-------"},
                 0x5157A4, 1.8, 2.3, true});
    // The tempo rises at bar 16, which is beat 64: the first 64 beats at 132 BPM take about 29.1
    // s, the other 64 at 150 BPM take 25.6 s.
    p.push_back({"Cloud Chase", "green", {90, 170, 255}, Style::Driving, 132, 16, 150, 32, 2, 30, Key{64, true},
                 {0, 5, 2, 6},
                 {"x.x.xx.xx.x.x---x.x.xx.xx.x.x---", "x..x..x.x.x.x.x.x..x..x.x-------",
                  "xx.x.x.xx---x.x.xx.x.x.xx.x.x---", "x.x.x.x.xx.xx.x.x.x.x.x.x---x---",
                  "x---x.x.xx.x..x.x---x.x.xx.x-.x."},
                 0xC10D5C, 2.0, 2.6});
    p.push_back({"Moonlit Duet", "red", {170, 110, 230}, Style::Mellow, 100, 0, 0, 26, 1, 25, Key{65, false},
                 {1, 4, 0, 5},
                 {"x.x.x---x.x.x---x.x.x.x.x-------", "x---x.x.x---x.xxx---x.x.x-------",
                  "..x.x.x.x---x.x.x.x.x.xx-------.", "x.x.x-x.x---..x.x-x.x.x.x-------"},
                 0x2D0E7A, 1.6, 2.0});
    return p;
  }();
  return list;
}

// Prints at most four decimals without trailing zeros: 2.5000 becomes 2.5 and 120.0000 becomes
// 120. The format always writes a decimal point, which stops the trimming before it reaches the
// zeros of a whole number such as 100. A tiny negative value comes out as 0, not -0.
std::string num(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  if (s == "-0") s = "0";
  return s;
}

// Escapes quotes and backslashes but passes control characters through, so strings given here must
// not contain line breaks or tabs.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Lower-cases the name and turns spaces into hyphens: "Spark Step" gives "spark-step". The result
// names both the song's folder and its chart files.
std::string folderOf(const std::string& name) {
  std::string f;
  for (char c : name) f += c == ' ' ? '-' : char(std::tolower(static_cast<unsigned char>(c)));
  return f;
}

// In Spark Step, bar 6 takes entry 6 % 4 = 2, the chord on degree 5. The bar must not be negative.
int chordOfBar(const Plan& plan, int bar) { return plan.progression[size_t(bar) % plan.progression.size()]; }

// The chord tone of degree `chord` nearest to `degree`.
int nearestChordTone(int degree, int chord) {
  int best = chord, bestDistance = 1 << 20;
  // Tries root, third and fifth (steps 0, 2 and 4) in five octaves, seven degrees apart, which is
  // wide enough for the melody's range.
  for (int octave = -2; octave <= 2; ++octave)
    for (int step : {0, 2, 4}) {
      int d = chord + step + 7 * octave;
      int distance = std::abs(d - degree);
      // A tie goes to the lower tone: degree 3 over chord 0 lies between 2 and 4 and becomes 2.
      if (distance < bestDistance || (distance == bestDistance && d < best)) best = d, bestDistance = distance;
    }
  return best;
}

struct Onset {
  int step, length;  // sixteenths within the turn
};

// Each 'x' starts a note and the '-' signs right after it lengthen it, so "x---" is one note of
// four sixteenths, or one beat. A '-' that follows a rest adds nothing. A hold may run over the
// barline inside the turn.
std::vector<Onset> onsetsOf(const std::string& rhythm) {
  std::vector<Onset> out;
  for (int i = 0; i < int(rhythm.size()); ++i) {
    if (rhythm[size_t(i)] != 'x') continue;
    int length = 1;
    while (i + length < int(rhythm.size()) && rhythm[size_t(i + length)] == '-') ++length;
    out.push_back({i, length});
  }
  return out;
}

// Fixes the tempo, length and owner of each bar first, then writes the turns in order. An
// opponent's turn draws a rhythm and a melody; the player's turn after it reuses both, so the
// turns can't be composed separately or out of order.
Score compose(const Plan& plan) {
  Score score;
  score.plan = &plan;
  score.tempo = TempoMap(plan.bpm);
  if (plan.changeBar > 0) score.tempo.change(plan.changeBar * 4.0, plan.changeBpm);
  // Spark Step has 128 beats at 120 BPM, 64 s, so with the tail its tracks are 65.5 s long. The
  // instrumental and both voices use this frame count and so stay equal in length.
  score.frames = size_t(score.tempo.frame(plan.bars * 4.0)) + size_t(kTailSeconds * synth::kRate);
  const double lengthMs = double(score.frames) * 1000.0 / synth::kRate;
  for (int b = 0; score.tempo.ms(b) < lengthMs; ++b) score.beats.push_back(score.tempo.ms(b));

  for (int bar = 0; bar < plan.bars; ++bar) {
    // Bars before the singing belong to the opponent and bars after it to the player.
    bool player = bar >= plan.endSung;
    // With firstSung 2, bars 2 and 3 give 0 and go to the opponent, bars 4 and 5 give 1 and go to
    // the player.
    if (bar >= plan.firstSung && bar < plan.endSung) player = ((bar - plan.firstSung) / kTurnBars) % 2 == 1;
    score.playerBar.push_back(player);
  }

  // Checked before composing because a longer rhythm would put notes in the next turn's bars, and
  // a shorter one would leave part of the turn empty.
  for (const std::string& r : plan.rhythms)
    if (r.size() != size_t(kTurnBars * 16)) throw std::runtime_error(plan.name + ": a turn's rhythm is not two bars");
  // Rhythms, melody and syllables share this one stream. An added, removed or reordered draw
  // changes what follows it in the song, charts included.
  Rng rng(plan.seed);
  static const struct {
    char consonant;
    Vowel vowel;
  } syllables[] = {{'b', Vowel::A}, {'d', Vowel::A}, {'d', Vowel::I}, {'d', Vowel::O}, {'n', Vowel::A},
                   {'t', Vowel::E}, {'h', Vowel::E}, {0, Vowel::O},   {'s', Vowel::A}, {'b', Vowel::U}};
  // These two outlive the loop body so that an answer can use its call's rhythm and degrees. The
  // first turn is always the opponent's, so they are filled before a player's turn reads them.
  std::vector<Onset> onsets;
  std::vector<int> callDegrees;
  // A single bar left over at the end of the span gets no notes.
  for (int start = plan.firstSung; start + kTurnBars <= plan.endSung; start += kTurnBars) {
    const bool player = score.playerBar[size_t(start)];
    if (!player) onsets = onsetsOf(plan.rhythms[size_t(rng.below(int(plan.rhythms.size())))]);
    std::vector<int> degrees;
    // The call starts its walk from the chord tone nearest to degree 4: over chord 5 that is 5
    // itself, one step away.
    int previous = nearestChordTone(4, chordOfBar(plan, start));
    for (size_t i = 0; i < onsets.size(); ++i) {
      const Onset& o = onsets[i];
      const int bar = start + o.step / 16;
      const int chord = chordOfBar(plan, bar);
      // Notes on a beat, or held for a beat or more, are the ones heard against the harmony, so
      // they must be chord tones. Short notes between beats may pass through other degrees.
      const bool strong = o.step % 4 == 0 || o.length >= 4;
      int d;
      if (!player) {
        // Mostly single steps. The eight moves add up to 1, so the line leans slightly upward.
        static const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 1};
        d = previous + moves[rng.below(8)];
      } else {
        // The answer keeps the call's shape, moved to its own chords.
        d = callDegrees[i] + (rng.uniform() < 0.3 ? (rng.uniform() < 0.5 ? -1 : 1) : 0);
      }
      if (strong) d = nearestChordTone(d, chord);
      // The last note of a turn lands on the chord even when it is short and off the beat.
      if (i + 1 == onsets.size()) d = nearestChordTone(d, chord);
      // The clamp follows the snapping, so the range -1 to 9 wins over the chord.
      d = std::clamp(d, -1, 9);
      // The answer closes on the chord's root, taking the octave above when the line is already
      // high. Over chord 4, d = 8 exceeds 7 and gives 11; this note may therefore pass the limit
      // of 9 set above.
      if (player && i + 1 == onsets.size()) d = nearestChordTone(chord + (d > chord + 3 ? 7 : 0), chord);
      degrees.push_back(d);
      previous = d;
    }
    if (!player) callDegrees = degrees;

    // Lanes rise with pitch: the turn's distinct pitches spread over four.
    std::vector<int> distinct = degrees;
    // Sorting must come first: unique() only joins equal neighbours, and the rank lookup below
    // needs an ordered list.
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (size_t i = 0; i < onsets.size(); ++i) {
      const auto& s = syllables[rng.below(int(std::size(syllables)))];
      Sung n;
      n.beat = start * 4.0 + onsets[i].step / 4.0;
      n.length = onsets[i].length / 4.0;
      n.degree = degrees[i];
      int rank = int(std::lower_bound(distinct.begin(), distinct.end(), degrees[i]) - distinct.begin());
      int count = int(distinct.size());
      // Six distinct pitches map to lanes 0, 0, 1, 2, 2, 3, three to 0, 2, 3 and two to 0, 3. A
      // lone pitch takes lane 1, which also avoids dividing by zero. Equal pitches within a turn
      // share a lane.
      n.lane = count >= 4 ? rank * 4 / count : count == 1 ? 1 : int(std::lround(rank * 3.0 / (count - 1)));
      n.player = player;
      n.sixteenth = onsets[i].step % 2 == 1;
      // A note of a beat or more is sung on the open O; the drawn syllable still supplies its
      // consonant.
      n.vowel = onsets[i].length >= 4 ? Vowel::O : s.vowel;
      n.consonant = s.consonant;
      n.endsTurn = i + 1 == onsets.size();
      score.notes.push_back(n);
    }
  }
  return score;
}

// Chart -------------------------------------------------------------------

std::string chart(const Score& score, bool hard) {
  const Plan& plan = *score.plan;
  const TempoMap& tempo = score.tempo;
  std::ostringstream json;
  json << "{\"song\": {\n\t\"song\": " << quoted(plan.name) << ",\n\t\"notes\": [";
  for (int bar = 0; bar < plan.bars; ++bar) {
    // Bars and notes are owned by the same turns, so a bar holds just its owner's notes and their
    // lane data stays in 0 to 3.
    const bool mustHit = score.playerBar[size_t(bar)];
    // The test for bar > 0 keeps a song without a tempo change, whose changeBar is 0, from marking
    // its first section as one.
    json << (bar ? "," : "") << "\n\t\t{\"sectionBeats\": 4, \"lengthInSteps\": 16, \"mustHitSection\": "
         << (mustHit ? "true" : "false") << ", \"gfSection\": false, \"typeOfSection\": 0, \"altAnim\": false, "
         << "\"bpm\": " << num(tempo.bpmAt(bar * 4.0))
         << ", \"changeBPM\": " << (plan.changeBar == bar && bar > 0 ? "true" : "false") << ", \"sectionNotes\": [";
    bool first = true;
    for (const Sung& n : score.notes) {
      // A note belongs to the section where it starts; a hold that crosses the barline isn't
      // repeated in the next one.
      if (n.beat < bar * 4.0 || n.beat >= bar * 4.0 + 4.0) continue;
      if (!hard && n.sixteenth) continue;
      // Below `keys` is the section's own side.
      const int data = n.lane + (n.player == mustHit ? 0 : 4);
      const int steps = int(std::lround(n.length * 4));
      // Notes shorter than a beat are plain taps. A longer hold ends one sixteenth early to leave
      // room before the next arrow: four steps at 120 BPM give 375 ms, not 500. Taking the
      // difference of two times keeps this right across a tempo change.
      const double sustain = steps >= 4 ? tempo.ms(n.beat + (steps - 1) / 4.0) - tempo.ms(n.beat) : 0.0;
      json << (first ? "" : ", ") << "[" << num(tempo.ms(n.beat)) << ", " << data << ", " << num(sustain)
           << ", \"\"]";
      first = false;
    }
    json << "]}";
  }
  json << "\n\t],\n\t\"events\": [],\n\t\"bpm\": " << num(plan.bpm) << ",\n\t\"needsVoices\": true,\n"
       << "\t\"speed\": " << num(hard ? plan.speedHard : plan.speedNormal) << ",\n"
       << "\t\"player1\": \"bf\",\n\t\"player2\": \"dad\",\n\t\"gfVersion\": \"gf\",\n\t\"stage\": \"stage\",\n"
       << "\t\"arrowSkin\": \"default\",\n\t\"keys\": 4,\n\t\"lanes\": 2\n}}\n";
  return json.str();
}

// Audio -------------------------------------------------------------------

// Chord tones moved by octaves into [low, low + 12).
std::vector<int> voiced(std::vector<int> chord, int low) {
  // With low = 57, {62, 66, 69} becomes {57, 62, 66}. The sort lets callers index the tones from
  // lowest to highest and lets addChord() spread them in that order.
  for (int& n : chord) {
    while (n < low) n += 12;
    while (n >= low + 12) n -= 12;
  }
  std::sort(chord.begin(), chord.end());
  return chord;
}

void addChord(std::vector<Note>& notes, const std::vector<int>& chord, double beat, double length, double velocity,
              double spread = 0.3) {
  for (size_t i = 0; i < chord.size(); ++i) {
    // Spreads the tones evenly from -spread to +spread: three tones at 0.3 get -0.3, 0 and 0.3. A
    // single tone stays centred, which avoids a division by zero.
    double pan = chord.size() > 1 ? (double(i) / double(chord.size() - 1) - 0.5) * 2 * spread : 0;
    notes.push_back({beat, length, double(chord[i]), velocity, pan});
  }
}

// Collects the notes of each part bar by bar, then renders drums and parts into two tracks. Parts
// the style doesn't use stay empty.
Track instrumental(const Score& score) {
  const Plan& plan = *score.plan;
  const TempoMap& tempo = score.tempo;
  const Key& key = plan.key;
  const int bars = plan.bars;
  // Kick, bass, hats and shaker go to main and stay dry; what goes to spacious also feeds the
  // reverb.
  Track main(score.frames), spacious(score.frames);
  // A separate stream, so changes to the arrangement leave the melody and the charts as they are.
  Rng rng(plan.seed ^ 0xA11CE);
  std::vector<Note> pad, bass, pluck, stabs, keys, bells;
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = chordOfBar(plan, bar);
    const bool last = bar == bars - 1;
    const double b = bar * 4.0;
    const int root = key.degree(chord) - 24;
    switch (plan.style) {
      case Style::Bright: {
        addChord(pad, voiced(key.chord(chord), key.tonic - 5), b, last ? 3.5 : 4, last || bar < 2 ? 1.0 : 0.7);
        // Eighth notes on the root, with the octave on the fifth and a fifth above the root on the
        // last, which leads into the next bar.
        if (bar >= 1 && !last)
          for (int i = 0; i < 8; ++i)
            bass.push_back({b + i * 0.5, 0.4, double(i == 7 ? root + 7 : (i == 4 ? root + 12 : root)),
                            i % 2 ? 0.75 : 1.0});
        if (last) bass.push_back({b, 3, double(root), 1.0});
        if (bar < bars - 2) {
          // The order table below reaches index 2, so the chord must have at least three tones.
          std::vector<int> arp = voiced(key.chord(chord), key.tonic + 12);
          static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
          for (int i = 0; i < 16; ++i)
            pluck.push_back({b + i * 0.25, 0.2, double(arp[size_t(order[i % 8])]),
                             i % 4 == 0 ? 1.0 : 0.6, i % 2 ? 0.4 : -0.4});
        }
        break;
      }
      case Style::Driving: {
        static const char* stabRhythm = "x..x..x...x..x..";
        std::vector<int> c = voiced(key.chord(chord), key.tonic + 3);
        if (bar >= 1 && !last) {
          for (int i = 0; i < 16; ++i)
            if (stabRhythm[i] == 'x') addChord(stabs, c, b + i * 0.25, 0.4, i % 4 == 0 ? 1.0 : 0.8, 0.5);
          // Leaves out the second sixteenth of each beat, just after the kick, and jumps an octave
          // on every second off-beat.
          for (int i = 0; i < 16; ++i)
            if (i % 4 != 1) bass.push_back({b + i * 0.25, 0.2, double(i % 8 == 6 ? root + 12 : root), i % 4 ? 0.7 : 1.0});
        }
        addChord(pad, voiced(key.chord(chord), key.tonic - 5), b, last ? 3.5 : 4, bar < 1 ? 0.9 : 0.5);
        if (last) bass.push_back({b, 3, double(root), 1.0});
        if (bar >= plan.changeBar && bar < bars - 2) {
          std::vector<int> arp = voiced(key.chord(chord, 0, true), key.tonic + 12);
          // Steps of three through a four-note chord visit 0, 3, 2, 1 and repeat. With three notes
          // the index would stay at 0.
          for (int i = 0; i < 16; ++i)
            pluck.push_back({b + i * 0.25, 0.2, double(arp[size_t((i * 3) % int(arp.size()))]), i % 4 ? 0.55 : 0.9,
                             i % 2 ? 0.5 : -0.5});
        }
        break;
      }
      case Style::Mellow: {
        std::vector<int> c = voiced(key.chord(chord, 0, true), key.tonic - 7);
        if (!last) {
          addChord(keys, c, b, 1.4, 0.9);
          addChord(keys, c, b + 1.5, 0.9, 0.6);
          addChord(keys, c, b + 2.5, 1.4, 0.75);
          bass.push_back({b, 1.8, double(root + 12), 1.0});
          bass.push_back({b + 2, 1.0, double(root + 12 + 7), 0.8});
          // The bar's last bass note alternates: four semitones above the bar's root in odd bars,
          // an octave above it in even ones.
          bass.push_back({b + 3, 0.9, double(root + 12 + (bar % 2 ? 4 : 12)), 0.7});
        } else {
          addChord(keys, c, b, 3.5, 1.0);
          bass.push_back({b, 3.5, double(root + 12), 1.0});
        }
        addChord(pad, voiced(key.chord(chord), key.tonic + 2), b, last ? 3.5 : 4, 0.45);
        // In the last bar of each group of four, the bells fall through the chord from its top
        // tone to its lowest during the second half.
        if (bar >= plan.firstSung && bar < bars - 1 && bar % 4 == 3) {
          std::vector<int> c2 = voiced(key.chord(chord), key.tonic + 12);
          bells.push_back({b + 2.0, 0.5, double(c2[2]), 0.8, 0.3});
          bells.push_back({b + 2.5, 0.5, double(c2[1]), 0.7, -0.3});
          bells.push_back({b + 3.0, 1.0, double(c2[0]), 0.7, 0.2});
        }
        break;
      }
    }
  }

  // Drums.
  switch (plan.style) {
    case Style::Bright:
      // The beat builds up: hats alone in bar 0, kick from bar 1, claps from bar 2. With 32 bars
      // the full pattern covers bars 2 to 29, bar 30 has the fill and bar 31 a closing hit.
      drums(main, tempo, 0, 1, "o.o.o.o.o.o.o.x.", Drum::HatClosed, 0.2, 0.3, rng);
      drums(main, tempo, 1, 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(main, tempo, 1, 1, "o.x.o.x.o.x.o.x.", Drum::HatClosed, 0.22, 0.3, rng);
      drums(main, tempo, 2, bars - 4, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(spacious, tempo, 2, bars - 4, "....x.......x...", Drum::Clap, 0.45, 0, rng);
      drums(main, tempo, 2, bars - 4, "o.x.o.x.o.x.o.xo", Drum::HatClosed, 0.25, 0.3, rng);
      drums(main, tempo, bars - 2, 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(spacious, tempo, bars - 2, 1, "....x.......xoxx", Drum::Snare, 0.4, 0, rng);
      for (int bar = 2; bar < bars - 2; bar += 8) hit(spacious, tempo, bar * 4.0, Drum::Crash, 0.25, -0.3, rng);
      hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.9, 0, rng);
      hit(spacious, tempo, (bars - 1) * 4.0, Drum::Crash, 0.3, -0.3, rng);
      break;
    case Style::Driving:
      // With 32 bars and the change at 16, the plain kick covers bars 1 to 15 and the busier one
      // 16 to 29. Bar 30 has no drums, which sets off the hit on 31.
      drums(main, tempo, 0, 1, "xoxoxoxoxoxoxoxo", Drum::HatClosed, 0.15, 0.35, rng);
      drums(main, tempo, 1, plan.changeBar - 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(main, tempo, plan.changeBar, bars - 2 - plan.changeBar, "x...x...x...x.x.", Drum::Kick, 0.9, 0, rng);
      drums(spacious, tempo, 2, bars - 4, "....x.......x...", Drum::Snare, 0.42, 0, rng);
      drums(main, tempo, 1, bars - 3, "xoxoxoxoxoxoxoxo", Drum::HatClosed, 0.2, 0.35, rng);
      drums(main, tempo, plan.changeBar, bars - 2 - plan.changeBar, "..x...x...x...x.", Drum::HatOpen, 0.12, -0.3,
            rng);
      // Three snare sixteenths at the very end of the bar before the tempo change announce it.
      drums(spacious, tempo, plan.changeBar - 1, 1, ".............xxx", Drum::Snare, 0.4, 0, rng);
      for (int bar : {2, plan.changeBar, bars - 1}) hit(spacious, tempo, bar * 4.0, Drum::Crash, 0.28, 0.3, rng);
      hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.9, 0, rng);
      break;
    case Style::Mellow:
      drums(main, tempo, 1, bars - 2, "x.......x.x.....", Drum::Kick, 0.8, 0, rng);
      drums(spacious, tempo, 1, bars - 2, "........x.......", Drum::Snare, 0.3, 0, rng);
      drums(main, tempo, 0, bars - 1, "x.o.x.o.x.o.x.oo", Drum::Shaker, 0.3, 0.4, rng);
      hit(spacious, tempo, (bars - 1) * 4.0, Drum::Crash, 0.2, 0.2, rng);
      hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.8, 0, rng);
      break;
  }

  Tone padT = padTone();
  Tone bassT = bassTone();
  // The Mellow bass becomes a sine; a cutoff of 0 makes tone() skip the filter.
  if (plan.style == Style::Mellow) {
    bassT.wave = synth::Wave::Sine;
    bassT.cutoff = 0;
    bassT.env = {0.01, 0.8, 0.7, 0.1};
    bassT.level = 0.6;
  }
  // The drums and these parts draw from one generator in turn, so reordering the calls changes the
  // rendered sound.
  play(spacious, tempo, pad, padT, 0.055, rng);
  play(main, tempo, bass, bassT, plan.style == Style::Mellow ? 0.32 : 0.22, rng);
  play(spacious, tempo, pluck, pluckTone(), 0.05, rng);
  // Stabs are the pad made percussive: a 3 ms attack, and a cutoff that starts at 1200 + 3000 =
  // 4200 and falls back towards 1200.
  Tone stabT = padTone();
  stabT.env = {0.003, 0.2, 0.5, 0.15};
  stabT.cutoff = 1200;
  stabT.cutoffEnv = 3000;
  stabT.cutoffDecay = 0.1;
  play(spacious, tempo, stabs, stabT, 0.05, rng);
  play(spacious, tempo, keys, keysTone(), 0.09, rng);
  play(spacious, tempo, bells, bellTone(), 0.08, rng);

  // The reverb is taken from spacious alone, before it joins main, so the low end stays clear.
  Track wet = synth::reverb(spacious, {plan.style == Style::Mellow ? 0.85 : 0.75, 0.5, 0.015});
  main.mix(spacious);
  main.mix(wet, 0.3);
  return main;
}

// Renders one side's notes across the whole song, silent during the other side's turns, so the
// track needs no offset against the instrumental.
Track voice(const Score& score, bool player) {
  std::vector<synth::Syllable> line;
  const TempoMap& tempo = score.tempo;
  for (const Sung& n : score.notes) {
    if (n.player != player) continue;
    double start = tempo.seconds(n.beat);
    double duration = tempo.seconds(n.beat + n.length) - start;
    synth::Syllable s;
    s.start = start;
    // Leaves a gap before the next syllable: 40 ms, or a quarter of a short note, so a 125 ms
    // sixteenth loses about 31 ms. The last note of a turn replaces this with a full sixteenth's
    // gap but keeps at least 60 ms, since a one-sixteenth ending would otherwise have no length.
    s.length = duration - std::min(0.04, duration * 0.25);
    // A turn's last note dies away before the other side answers.
    if (n.endsTurn) s.length = std::max(0.06, duration - (tempo.seconds(n.beat + n.length) - tempo.seconds(n.beat + n.length - 0.25)));
    // The opponent sings an octave under the player.
    s.midi = score.plan->key.degree(n.degree) - (player ? 0 : 12);
    s.vowel = n.vowel;
    s.consonant = n.consonant;
    s.velocity = n.sixteenth ? 0.8 : 1.0;
    line.push_back(s);
  }
  synth::Singer singer;
  if (player) {
    singer = {1.2, 1.25, 0.05, 18};
  } else {
    singer = {0.95, 0.9, 0.03, 26};
  }
  // A stream per side, so the order in which the two voice jobs run doesn't affect either.
  Rng rng(score.plan->seed ^ (player ? 0xB0B : 0xDAD));
  synth::Mono sung = synth::sing(line, singer, score.frames, rng);
  Track dry(score.frames);
  dry.add(sung, 0);
  Track wet = synth::reverb(dry, {0.55, 0.6, 0.02});
  dry.mix(wet, 0.15);
  return dry;
}

std::string weekFile() {
  std::ostringstream json;
  json << "{\n\t\"songs\": [";
  bool first = true;
  // The songs appear in the week in the order of plans().
  for (const Plan& p : plans()) {
    json << (first ? "" : ",") << "\n\t\t[" << quoted(p.name) << ", " << quoted(p.portrait) << ", [" << p.colour[0]
         << ", " << p.colour[1] << ", " << p.colour[2] << "], " << quoted(std::string(kTeam) + " music team") << "]";
    first = false;
  }
  json << "\n\t],\n"
       << "\t\"weekCharacters\": [\"dad\", \"bf\", \"gf\"],\n"
       << "\t\"weekBackground\": \"stage\",\n"
       << "\t\"weekBefore\": \"\",\n"
       << "\t\"storyName\": \"Opening Night\",\n"
       << "\t\"weekName\": \"week1\",\n"
       << "\t\"freeplayColor\": [240, 120, 80],\n"
       << "\t\"startUnlocked\": true,\n"
       << "\t\"hiddenUntilUnlocked\": false,\n"
       << "\t\"hideStoryMode\": false,\n"
       << "\t\"hideFreeplay\": false,\n"
       << "\t\"difficulties\": \"\",\n"
       << "\t\"beanDiffs\": [2, 4]\n}\n";
  return json.str();
}

std::string metaFile() {
  std::string team = kTeam;
  return "{\n\t\"composers\": [" + quoted(team + " music team") + "],\n\t\"charters\": [" +
         quoted(team + " chart team") + "],\n\t\"artists\": [" + quoted(team + " art team") +
         "],\n\t\"coders\": [" + quoted(team + " engine team") + "]\n}\n";
}

}  // namespace

// Writes the text files at once but only queues the audio, since rendering is slow; the caller
// runs the jobs later.
void addSongs(Output& out, std::vector<SoundJob>& jobs) {
  out.text("assets/shared/weeks/weekList.txt", "week1\n");
  out.text("assets/shared/weeks/week1.json", weekFile());
  for (const Plan& plan : plans()) {
    // Shared because the three sound jobs keep using the score after this loop has moved on. The
    // last job to go frees it.
    auto score = std::make_shared<Score>(compose(plan));
    size_t normal = 0, hard = 0;
    for (const Sung& n : score->notes) ++hard, normal += n.sixteenth ? 0 : 1;
    // The counts are equal when no rhythm drawn has a note on an odd sixteenth, or when there are
    // no notes. A new seed or rhythm can cause that, so it stops the run instead of giving two
    // identical charts.
    if (normal >= hard) throw std::runtime_error(plan.name + ": Hard must have more notes than Normal");

    const std::string folder = folderOf(plan.name);
    const std::string songs = "assets/songs/" + folder + "/";
    out.text(songs + folder + ".json", chart(*score, false));
    out.text(songs + folder + "-hard.json", chart(*score, true));
    out.text("assets/shared/songs/" + folder + "/meta.json", metaFile());
    if (plan.events) {
      // The whole stage cheers where the singing ends.
      double at = score->tempo.ms(plan.endSung * 4.0);
      // For Spark Step, bar 30 is beat 120, which at 120 BPM falls at 60000 ms.
      out.text("assets/shared/songs/" + folder + "/events.json",
               "{\"song\": {\"events\": [[" + num(at) + ", [[\"Hey!\", \"\", \"0.6\"]]]]}}\n");
    }

    SoundJob inst;
    inst.path = songs + "Inst.ogg";
    inst.render = [score] { return instrumental(*score); };
    // This is the starting tempo; the beat list carries any change.
    inst.bpm = plan.bpm;
    inst.beats = score->beats;
    inst.title = plan.name;
    jobs.push_back(inst);
    for (bool player : {true, false}) {
      SoundJob v;
      v.path = songs + (player ? "Voices-player.ogg" : "Voices-opp.ogg");
      // Captures the side by value, because the loop variable is gone when the job runs.
      v.render = [score, player] { return voice(*score, player); };
      v.title = plan.name;
      jobs.push_back(v);
    }
  }
}

}  // namespace contentgen
