// How the demo week's songs go, and their sung notes: the opponent's turn
// walks the scale and lands on chord tones on the beats; the player's
// answer keeps its shape over its own chords and comes home at the end.

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "DemoWeek.h"

namespace contentgen::week {

using synth::Rng;

namespace {

struct Onset {
  int step, length;  // sixteenths within the turn
};

// An 'x' starts a note and each '-' directly after it holds it one step longer; other characters
// are rests. "x---x.x." gives a note of 4 at step 0 and notes of 1 at steps 4 and 6.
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

}  // namespace

const std::vector<Plan>& plans() {
  // Built once and kept for the whole run, so a Score may hold a pointer to one of these plans.
  static const std::vector<Plan> list = {
      {.name = "Spark Step",
       .portrait = "red",
       .colour = {240, 120, 80},
       .style = Style::Bright,
       .bpm = 120,
       .bars = 32,
       .firstSung = 2,
       .endSung = 30,
       .key = {62, false},
       .progression = {0, 4, 5, 3},
       .rhythms = {"x.x.x.x.x---x...x.x.xx..x-------", "x...x.x.x.x.x---x.x.x...x.xxx---",
                   "x.xx..x.x---x...x.x.x.x.x-------", "..x.x.x.x.x.x---x.x.x.x.xx..x---",
                   "x-x-x.x.x---..x.x.x.x.xxx-------"},
       .seed = 0x5157A4,
       .speedNormal = 1.8,
       .speedHard = 2.3,
       .events = true},
      {.name = "Cloud Chase",
       .portrait = "green",
       .colour = {90, 170, 255},
       .style = Style::Driving,
       .bpm = 132,
       .changeBar = 16,
       .changeBpm = 150,
       .bars = 32,
       .firstSung = 2,
       .endSung = 30,
       .key = {64, true},
       .progression = {0, 5, 2, 6},
       .rhythms = {"x.x.xx.xx.x.x---x.x.xx.xx.x.x---", "x..x..x.x.x.x.x.x..x..x.x-------",
                   "xx.x.x.xx---x.x.xx.x.x.xx.x.x---", "x.x.x.x.xx.xx.x.x.x.x.x.x---x---",
                   "x---x.x.xx.x..x.x---x.x.xx.x-.x."},
       .seed = 0xC10D5C,
       .speedNormal = 2.0,
       .speedHard = 2.6},
      {.name = "Moonlit Duet",
       .portrait = "red",
       .colour = {170, 110, 230},
       .style = Style::Mellow,
       .bpm = 100,
       .bars = 26,
       .firstSung = 1,
       .endSung = 25,
       .key = {65, false},
       .progression = {1, 4, 0, 5},
       .rhythms = {"x.x.x---x.x.x---x.x.x.x.x-------", "x---x.x.x---x.xxx---x.x.x-------",
                   "..x.x.x.x---x.x.x.x.x.xx-------.", "x.x.x-x.x---..x.x-x.x.x.x-------"},
       .seed = 0x2D0E7A,
       .speedNormal = 1.6,
       .speedHard = 2.0},
  };
  return list;
}

namespace {

// The scale degrees of one turn. The call walks the scale from the chord
// and lands on chord tones on the beats and at its end; the answer keeps
// the call's shape over its own chords and comes home to the root.
std::vector<int> melody(const Plan& plan, int start, const std::vector<Onset>& onsets,
                        const std::vector<int>& call, bool answer, Rng& rng) {
  // For an answer, `call` needs a degree for each onset, as it is read by the same index.
  // compose() ensures this by reusing the call's onsets.
  std::vector<int> degrees;
  int previous = music::nearestChordTone(4, plan.chordAt(start));
  for (size_t i = 0; i < onsets.size(); ++i) {
    const Onset& o = onsets[i];
    // A turn spans more than one bar: step 20 lies in its second bar and takes that bar's chord.
    const int chord = plan.chordAt(start + o.step / 16);
    // Strong notes start on a beat or last at least a whole one; these are pulled to a chord tone
    // while the others may pass between.
    const bool strong = o.step % 4 == 0 || o.length >= 4;
    const bool last = i + 1 == onsets.size();
    int d;
    if (!answer) {
      // Four of the eight entries rise and three fall, so the line leans slightly upward.
      static const int moves[] = {-2, -1, -1, 0, 1, 1, 2, 1};
      d = previous + moves[rng.below(8)];
    } else {
      // Copies the call's degree, moving it one step up or down when the first draw is below 0.3.
      // The second draw happens only then, so the number of draws varies.
      d = call[i] + (rng.uniform() < 0.3 ? (rng.uniform() < 0.5 ? -1 : 1) : 0);
    }
    if (strong || last) d = music::nearestChordTone(d, chord);
    // Comes after the snap to the chord, so the range -1 to 9 has priority over it. It also bounds
    // the walk, since the next step starts from this value.
    d = std::clamp(d, -1, 9);
    // Aims at the chord's root, or at the one seven degrees higher if the line is nearer to that.
    // On chord 4, a 6 aims at 4 and a 9 at 11, which may pass the range above.
    if (answer && last) d = music::nearestChordTone(chord + (d > chord + 3 ? 7 : 0), chord);
    degrees.push_back(d);
    previous = d;
  }
  return degrees;
}

// Lanes rise with pitch: the turn's distinct pitches spread over four.
std::vector<int> lanesOf(const std::vector<int>& degrees) {
  std::vector<int> distinct = degrees;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  const int count = int(distinct.size());
  std::vector<int> lanes;
  for (int d : degrees) {
    // The rank is the pitch's place among the distinct ones, so equal pitches share a lane and
    // wide leaps count no more than small ones.
    int rank = int(std::lower_bound(distinct.begin(), distinct.end(), d) - distinct.begin());
    // Six distinct pitches go to lanes 0, 0, 1, 2, 2, 3. Fewer than four are stretched to the
    // outer lanes: three give 0, 2, 3 and two give 0, 3. A single pitch takes lane 1, which also
    // avoids dividing by zero.
    lanes.push_back(count >= 4   ? rank * 4 / count
                    : count == 1 ? 1
                                 : int(std::lround(rank * 3.0 / (count - 1))));
  }
  return lanes;
}

}  // namespace

// Sets up the timing, decides whose bar each one is, then writes the sung turns in order. The
// score keeps a pointer to the plan, so the plan must outlive it.
Score compose(const Plan& plan) {
  Score score;
  score.plan = &plan;
  score.tempo = TempoMap(plan.bpm);
  // A changeBar of 0 means one tempo throughout. Bars are four beats long, hence the factor 4. The
  // change must be in the map before any time is read from it below.
  if (plan.changeBar > 0) score.tempo.change(plan.changeBar * 4.0, plan.changeBpm);
  score.frames = size_t(score.tempo.frame(plan.bars * 4.0)) + size_t(kTailSeconds * synth::kRate);
  const double lengthMs = double(score.frames) * 1000.0 / synth::kRate;
  // Runs to the end of the audio, so beats falling in the tail after the last bar are listed too.
  for (int b = 0; score.tempo.ms(b) < lengthMs; ++b) score.beats.push_back(score.tempo.ms(b));

  for (int bar = 0; bar < plan.bars; ++bar) {
    bool player = bar >= plan.endSung;
    // Turns alternate from firstSung, the opponent first: with firstSung 2 and turns of two bars,
    // bars 2 and 3 are the opponent's, 4 and 5 the player's. Bars before the singing count as the
    // opponent's, those after it as the player's.
    if (bar >= plan.firstSung && bar < plan.endSung) player = ((bar - plan.firstSung) / kTurnBars) % 2 == 1;
    score.playerBar.push_back(player);
  }

  for (const std::string& r : plan.rhythms)
    if (r.size() != size_t(kTurnBars * 16))
      throw std::runtime_error(plan.name + ": a turn's rhythm is not two bars");
  // One generator serves rhythms, melodies and syllables in turn, so an extra draw anywhere
  // changes the notes that follow it.
  Rng rng(plan.seed);
  static const struct {
    char consonant;
    Vowel vowel;
  } syllables[] = {{'b', Vowel::A}, {'d', Vowel::A}, {'d', Vowel::I}, {'d', Vowel::O}, {'n', Vowel::A},
                   {'t', Vowel::E}, {'h', Vowel::E}, {0, Vowel::O},   {'s', Vowel::A}, {'b', Vowel::U}};
  // These outlive each pass of the loop because an answer reuses the rhythm and degrees of the
  // call before it. The first turn is always a call, so they are filled before an answer reads
  // them.
  std::vector<Onset> onsets;
  std::vector<int> call;
  // Only whole turns are sung; a bar left over before endSung stays without notes.
  for (int start = plan.firstSung; start + kTurnBars <= plan.endSung; start += kTurnBars) {
    const bool player = score.playerBar[size_t(start)];
    if (!player) onsets = onsetsOf(plan.rhythms[size_t(rng.below(int(plan.rhythms.size())))]);
    std::vector<int> degrees = melody(plan, start, onsets, call, player, rng);
    if (!player) call = degrees;
    std::vector<int> lanes = lanesOf(degrees);
    for (size_t i = 0; i < onsets.size(); ++i) {
      const auto& s = syllables[rng.below(int(std::size(syllables)))];
      Sung n;
      // Sixteen steps make four beats: step 6 of a turn starting at bar 2 falls on beat 8 + 1.5 =
      // 9.5.
      n.beat = start * 4.0 + onsets[i].step / 4.0;
      n.length = onsets[i].length / 4.0;
      n.degree = degrees[i];
      n.lane = lanes[i];
      n.player = player;
      // True for odd steps, which lie between the eighths; voice() sings these more softly.
      n.sixteenth = onsets[i].step % 2 == 1;
      // Notes held for a beat or more are sung on O whatever syllable was drawn, though they keep
      // its consonant.
      n.vowel = onsets[i].length >= 4 ? Vowel::O : s.vowel;
      n.consonant = s.consonant;
      n.endsTurn = i + 1 == onsets.size();
      score.notes.push_back(n);
    }
  }
  return score;
}

}  // namespace contentgen::week
