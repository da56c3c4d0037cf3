// The sound of a score: the instrumental in the song's style, and the
// voices, each singing its side's notes.

#include <algorithm>
#include <cmath>

#include "DemoWeek.h"

namespace contentgen::week {

using namespace music;

namespace {

// Pans the notes evenly from -spread to +spread in chord order: three notes at 0.3 land at -0.3, 0
// and 0.3. A single note stays in the middle, which avoids dividing by zero.
void addChord(std::vector<Note>& notes, const std::vector<int>& chord, double beat, double length,
              double velocity, double spread = 0.3) {
  for (size_t i = 0; i < chord.size(); ++i) {
    double pan = chord.size() > 1 ? (double(i) / double(chord.size() - 1) - 0.5) * 2 * spread : 0;
    notes.push_back({beat, length, double(chord[i]), velocity, pan});
  }
}

// What a song's pitched instruments play, before it is rendered.
struct Parts {
  std::vector<Note> pad, bass, pluck, stabs, keys, bells;
};

// One bar of each style: `root` is the bass note of the bar's chord.
void brightBar(const Plan& plan, int bar, Parts& p) {
  const Key& key = plan.key;
  // The bass root lies 24 semitones, two octaves, below the key's own note for the chord.
  const int chord = plan.chordAt(bar), root = key.degree(chord) - 24;
  const bool last = bar == plan.bars - 1;
  const double b = bar * 4.0;
  // The pad is louder in the first two bars and the last, where there is less around it. The final
  // chord stops half a beat short of the bar's end.
  addChord(p.pad, voiced(key.chord(chord), key.tonic - 5), b, last ? 3.5 : 4, last || bar < 2 ? 1.0 : 0.7);
  // Steady eighths on the root, with the octave above on the fifth and seven semitones up on the
  // eighth to lead onward. The first bar has no bass, and the last gets a single long note
  // instead.
  if (bar >= 1 && !last)
    for (int i = 0; i < 8; ++i)
      p.bass.push_back(
          {b + i * 0.5, 0.4, double(i == 7 ? root + 7 : (i == 4 ? root + 12 : root)), i % 2 ? 0.75 : 1.0});
  if (last) p.bass.push_back({b, 3, double(root), 1.0});
  if (bar < plan.bars - 2) {
    std::vector<int> arp = voiced(key.chord(chord), key.tonic + 12);
    // Indexes go up to 2, so the voiced chord must have at least three notes. The eight-step order
    // is played twice a bar, alternating left and right.
    static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int i = 0; i < 16; ++i)
      p.pluck.push_back(
          {b + i * 0.25, 0.2, double(arp[size_t(order[i % 8])]), i % 4 == 0 ? 1.0 : 0.6, i % 2 ? 0.4 : -0.4});
  }
}

void drivingBar(const Plan& plan, int bar, Parts& p) {
  const Key& key = plan.key;
  const int chord = plan.chordAt(bar), root = key.degree(chord) - 24;
  const bool last = bar == plan.bars - 1;
  const double b = bar * 4.0;
  static const char* stabRhythm = "x..x..x...x..x..";
  std::vector<int> c = voiced(key.chord(chord), key.tonic + 3);
  if (bar >= 1 && !last) {
    // The pattern strikes at steps 0, 3, 6, 10 and 13, which is beats 0, 0.75, 1.5, 2.5 and 3.25.
    // Only the first is on a beat, so only it gets full velocity.
    for (int i = 0; i < 16; ++i)
      if (stabRhythm[i] == 'x') addChord(p.stabs, c, b + i * 0.25, 0.4, i % 4 == 0 ? 1.0 : 0.8, 0.5);
    // Leaves out the second sixteenth of each beat for a galloping pulse, and jumps an octave at
    // steps 6 and 14.
    for (int i = 0; i < 16; ++i)
      if (i % 4 != 1)
        p.bass.push_back({b + i * 0.25, 0.2, double(i % 8 == 6 ? root + 12 : root), i % 4 ? 0.7 : 1.0});
  }
  addChord(p.pad, voiced(key.chord(chord), key.tonic - 5), b, last ? 3.5 : 4, bar < 1 ? 0.9 : 0.5);
  if (last) p.bass.push_back({b, 3, double(root), 1.0});
  // The arpeggio joins when the tempo rises.
  if (bar >= plan.changeBar && bar < plan.bars - 2) {
    std::vector<int> arp = voiced(key.chord(chord, 0, true), key.tonic + 12);
    // Walks the chord in strides of three, so four notes come in the order 0, 3, 2, 1. A
    // three-note chord would repeat its first note, since every stride would land back on it.
    for (int i = 0; i < 16; ++i)
      p.pluck.push_back({b + i * 0.25, 0.2, double(arp[size_t((i * 3) % int(arp.size()))]),
                         i % 4 ? 0.55 : 0.9, i % 2 ? 0.5 : -0.5});
  }
}

void mellowBar(const Plan& plan, int bar, Parts& p) {
  const Key& key = plan.key;
  const int chord = plan.chordAt(bar), root = key.degree(chord) - 24;
  const bool last = bar == plan.bars - 1;
  const double b = bar * 4.0;
  std::vector<int> c = voiced(key.chord(chord, 0, true), key.tonic - 7);
  if (!last) {
    // Chords fall at beats 0, 1.5 and 2.5, each ending just before the next one, or before the
    // bar's end.
    addChord(p.keys, c, b, 1.4, 0.9);
    addChord(p.keys, c, b + 1.5, 0.9, 0.6);
    addChord(p.keys, c, b + 2.5, 1.4, 0.75);
    // Adding 12 to the root puts this bass an octave higher than in the other styles.
    p.bass.push_back({b, 1.8, double(root + 12), 1.0});
    p.bass.push_back({b + 2, 1.0, double(root + 12 + 7), 0.8});
    p.bass.push_back({b + 3, 0.9, double(root + 12 + (bar % 2 ? 4 : 12)), 0.7});
  } else {
    addChord(p.keys, c, b, 3.5, 1.0);
    p.bass.push_back({b, 3.5, double(root + 12), 1.0});
  }
  addChord(p.pad, voiced(key.chord(chord), key.tonic + 2), b, last ? 3.5 : 4, 0.45);
  // A falling bell figure closes every fourth bar.
  if (bar >= plan.firstSung && bar < plan.bars - 1 && bar % 4 == 3) {
    // Reads three notes from top to bottom, so the chord must have at least three. With firstSung
    // 1 and 26 bars the figure plays in bars 3, 7 and so on to 23.
    std::vector<int> c2 = voiced(key.chord(chord), key.tonic + 12);
    p.bells.push_back({b + 2.0, 0.5, double(c2[2]), 0.8, 0.3});
    p.bells.push_back({b + 2.5, 0.5, double(c2[1]), 0.7, -0.3});
    p.bells.push_back({b + 3.0, 1.0, double(c2[0]), 0.7, 0.2});
  }
}

// The drums of each style over the whole song; hits that should ring go to
// the reverberated bus.
void brightDrums(const Score& score, Track& main, Track& spacious, Rng& rng) {
  const TempoMap& tempo = score.tempo;
  const int bars = score.plan->bars;
  // The two integers are the first bar and the number of bars. The opening builds up: hats alone
  // in bar 0, the kick added in bar 1, the full groove from bar 2.
  drums(main, tempo, 0, 1, "o.o.o.o.o.o.o.x.", Drum::HatClosed, 0.2, 0.3, rng);
  drums(main, tempo, 1, 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
  drums(main, tempo, 1, 1, "o.x.o.x.o.x.o.x.", Drum::HatClosed, 0.22, 0.3, rng);
  // In a song of 32 bars the groove covers bars 2 to 29, bar 30 is the fill and bar 31 has only
  // the closing hits. Changing one of these ranges means changing its neighbours.
  drums(main, tempo, 2, bars - 4, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
  drums(spacious, tempo, 2, bars - 4, "....x.......x...", Drum::Clap, 0.45, 0, rng);
  drums(main, tempo, 2, bars - 4, "o.x.o.x.o.x.o.xo", Drum::HatClosed, 0.25, 0.3, rng);
  drums(main, tempo, bars - 2, 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
  drums(spacious, tempo, bars - 2, 1, "....x.......xoxx", Drum::Snare, 0.4, 0, rng);
  // Marks every eighth bar of the groove: 2, 10, 18 and 26 in a song of 32 bars.
  for (int bar = 2; bar < bars - 2; bar += 8) hit(spacious, tempo, bar * 4.0, Drum::Crash, 0.25, -0.3, rng);
  hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.9, 0, rng);
  hit(spacious, tempo, (bars - 1) * 4.0, Drum::Crash, 0.3, -0.3, rng);
}

void drivingDrums(const Score& score, Track& main, Track& spacious, Rng& rng) {
  const TempoMap& tempo = score.tempo;
  // The patterns split at changeBar, so it must lie between 1 and bars - 2 for the bar counts not
  // to go negative. With 32 bars and a change at 16, the first kick pattern covers bars 1 to 15
  // and the second 16 to 29.
  const int bars = score.plan->bars, change = score.plan->changeBar;
  drums(main, tempo, 0, 1, "xoxoxoxoxoxoxoxo", Drum::HatClosed, 0.15, 0.35, rng);
  drums(main, tempo, 1, change - 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
  drums(main, tempo, change, bars - 2 - change, "x...x...x...x.x.", Drum::Kick, 0.9, 0, rng);
  drums(spacious, tempo, 2, bars - 4, "....x.......x...", Drum::Snare, 0.42, 0, rng);
  // Ends with bar bars - 3, as the kick and snare do, so the bar before the last has no drums and
  // the closing hits stand out.
  drums(main, tempo, 1, bars - 3, "xoxoxoxoxoxoxoxo", Drum::HatClosed, 0.2, 0.35, rng);
  drums(main, tempo, change, bars - 2 - change, "..x...x...x...x.", Drum::HatOpen, 0.12, -0.3, rng);
  // Three snare hits at the end of the bar before the change lead into the new tempo.
  drums(spacious, tempo, change - 1, 1, ".............xxx", Drum::Snare, 0.4, 0, rng);
  for (int bar : {2, change, bars - 1}) hit(spacious, tempo, bar * 4.0, Drum::Crash, 0.28, 0.3, rng);
  hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.9, 0, rng);
}

void mellowDrums(const Score& score, Track& main, Track& spacious, Rng& rng) {
  const TempoMap& tempo = score.tempo;
  const int bars = score.plan->bars;
  // Kick and snare run from bar 1 to the bar before the last; the shaker starts a bar earlier,
  // alone. The last bar has only the crash and kick.
  drums(main, tempo, 1, bars - 2, "x.......x.x.....", Drum::Kick, 0.8, 0, rng);
  drums(spacious, tempo, 1, bars - 2, "........x.......", Drum::Snare, 0.3, 0, rng);
  drums(main, tempo, 0, bars - 1, "x.o.x.o.x.o.x.oo", Drum::Shaker, 0.3, 0.4, rng);
  hit(spacious, tempo, (bars - 1) * 4.0, Drum::Crash, 0.2, 0.2, rng);
  hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.8, 0, rng);
}

}  // namespace

// Collects the notes of the whole song, draws the drums and then renders each instrument once.
// Sounds meant for the reverb go to `spacious`, while kick, hats and bass go to `main` and stay
// dry.
Track instrumental(const Score& score) {
  const Plan& plan = *score.plan;
  const TempoMap& tempo = score.tempo;
  Track main(score.frames), spacious(score.frames);
  // The XOR gives this generator another seed than compose() uses for the same plan, so changes to
  // the arrangement leave the melody alone.
  Rng rng(plan.seed ^ 0xA11CE);
  Parts parts;
  for (int bar = 0; bar < plan.bars; ++bar) {
    switch (plan.style) {
      case Style::Bright:
        brightBar(plan, bar, parts);
        break;
      case Style::Driving:
        drivingBar(plan, bar, parts);
        break;
      case Style::Mellow:
        mellowBar(plan, bar, parts);
        break;
    }
  }
  // The drums and the play() calls below share one generator, so their order is part of the
  // result.
  switch (plan.style) {
    case Style::Bright:
      brightDrums(score, main, spacious, rng);
      break;
    case Style::Driving:
      drivingDrums(score, main, spacious, rng);
      break;
    case Style::Mellow:
      mellowDrums(score, main, spacious, rng);
      break;
  }

  // A copy of the standard bass, changed for the mellow style only.
  Tone bassT = bassTone();
  if (plan.style == Style::Mellow) {
    // A round sine bass under the electric piano.
    bassT.wave = synth::Wave::Sine;
    bassT.cutoff = 0;
    bassT.env = {0.01, 0.8, 0.7, 0.1};
    bassT.level = 0.6;
  }
  // Starts from the pad's tone so that the stabs match it in colour, then gives it a quick
  // envelope and a fast filter sweep.
  Tone stabT = padTone();
  stabT.env = {0.003, 0.2, 0.5, 0.15};
  stabT.cutoff = 1200;
  stabT.cutoffEnv = 3000;
  stabT.cutoffDecay = 0.1;
  play(spacious, tempo, parts.pad, padTone(), 0.055, rng);
  play(main, tempo, parts.bass, bassT, plan.style == Style::Mellow ? 0.32 : 0.22, rng);
  play(spacious, tempo, parts.pluck, pluckTone(), 0.05, rng);
  play(spacious, tempo, parts.stabs, stabT, 0.05, rng);
  play(spacious, tempo, parts.keys, keysTone(), 0.09, rng);
  play(spacious, tempo, parts.bells, bellTone(), 0.08, rng);

  // Taken from the finished `spacious` track, so everything meant for the reverb has to be played
  // before this. The result has no dry signal in it, which is why `spacious` is mixed in at full
  // level and the wet track at 0.3.
  Track wet = synth::reverb(spacious, {plan.style == Style::Mellow ? 0.85 : 0.75, 0.5, 0.015});
  main.mix(spacious);
  main.mix(wet, 0.3);
  return main;
}

// Renders one side only, so it is called once for each value of `player`. Both tracks have the
// score's full length and line up with the instrumental.
Track voice(const Score& score, bool player) {
  std::vector<synth::Syllable> line;
  const TempoMap& tempo = score.tempo;
  for (const Sung& n : score.notes) {
    if (n.player != player) continue;
    double start = tempo.seconds(n.beat);
    // Both ends go through the tempo map, so a note that crosses a tempo change still gets its
    // true length.
    double duration = tempo.seconds(n.beat + n.length) - start;
    synth::Syllable s;
    s.start = start;
    // Leaves a gap before the next note, 40 ms or a quarter of the note if that is less: at 120
    // bpm a sixteenth of 125 ms loses about 31 ms. A turn's last note loses a quarter of a beat
    // instead but keeps at least 60 ms, without which a final sixteenth would shrink to nothing.
    s.length = duration - std::min(0.04, duration * 0.25);
    // A turn's last note dies away before the other side answers.
    if (n.endsTurn)
      s.length = std::max(
          0.06, duration - (tempo.seconds(n.beat + n.length) - tempo.seconds(n.beat + n.length - 0.25)));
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
  // Each side has its own seed, so the two voices do not share the same random variations.
  Rng rng(score.plan->seed ^ (player ? 0xB0B : 0xDAD));
  synth::Mono sung = synth::sing(line, singer, score.frames, rng);
  Track dry(score.frames);
  dry.add(sung, 0);
  // Made before the mix below, so the reverb hears only the dry voice. Its share of 0.15 is half
  // that of the instrumental, which keeps the words clearer.
  Track wet = synth::reverb(dry, {0.55, 0.6, 0.02});
  dry.mix(wet, 0.15);
  return dry;
}

}  // namespace contentgen::week
