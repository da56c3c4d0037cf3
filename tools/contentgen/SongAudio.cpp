// The sound of a score: the instrumental in the song's style, and the
// voices, each singing its side's notes.

#include <algorithm>
#include <cmath>

#include "DemoWeek.h"

namespace contentgen::week {

using namespace music;

namespace {

void addChord(std::vector<Note>& notes, const std::vector<int>& chord, double beat, double length,
              double velocity, double spread = 0.3) {
  for (size_t i = 0; i < chord.size(); ++i) {
    double pan = chord.size() > 1 ? (double(i) / double(chord.size() - 1) - 0.5) * 2 * spread : 0;
    notes.push_back({beat, length, double(chord[i]), velocity, pan});
  }
}

}  // namespace

Track instrumental(const Score& score) {
  const Plan& plan = *score.plan;
  const TempoMap& tempo = score.tempo;
  const Key& key = plan.key;
  const int bars = plan.bars;
  Track main(score.frames), spacious(score.frames);
  Rng rng(plan.seed ^ 0xA11CE);
  std::vector<Note> pad, bass, pluck, stabs, keys, bells;
  for (int bar = 0; bar < bars; ++bar) {
    const int chord = plan.chordAt(bar);
    const bool last = bar == bars - 1;
    const double b = bar * 4.0;
    const int root = key.degree(chord) - 24;
    switch (plan.style) {
      case Style::Bright: {
        addChord(pad, voiced(key.chord(chord), key.tonic - 5), b, last ? 3.5 : 4,
                 last || bar < 2 ? 1.0 : 0.7);
        if (bar >= 1 && !last)
          for (int i = 0; i < 8; ++i)
            bass.push_back({b + i * 0.5, 0.4, double(i == 7 ? root + 7 : (i == 4 ? root + 12 : root)),
                            i % 2 ? 0.75 : 1.0});
        if (last) bass.push_back({b, 3, double(root), 1.0});
        if (bar < bars - 2) {
          std::vector<int> arp = voiced(key.chord(chord), key.tonic + 12);
          static const int order[8] = {0, 1, 2, 1, 0, 2, 1, 2};
          for (int i = 0; i < 16; ++i)
            pluck.push_back({b + i * 0.25, 0.2, double(arp[size_t(order[i % 8])]), i % 4 == 0 ? 1.0 : 0.6,
                             i % 2 ? 0.4 : -0.4});
        }
        break;
      }
      case Style::Driving: {
        static const char* stabRhythm = "x..x..x...x..x..";
        std::vector<int> c = voiced(key.chord(chord), key.tonic + 3);
        if (bar >= 1 && !last) {
          for (int i = 0; i < 16; ++i)
            if (stabRhythm[i] == 'x') addChord(stabs, c, b + i * 0.25, 0.4, i % 4 == 0 ? 1.0 : 0.8, 0.5);
          for (int i = 0; i < 16; ++i)
            if (i % 4 != 1)
              bass.push_back({b + i * 0.25, 0.2, double(i % 8 == 6 ? root + 12 : root), i % 4 ? 0.7 : 1.0});
        }
        addChord(pad, voiced(key.chord(chord), key.tonic - 5), b, last ? 3.5 : 4, bar < 1 ? 0.9 : 0.5);
        if (last) bass.push_back({b, 3, double(root), 1.0});
        if (bar >= plan.changeBar && bar < bars - 2) {
          std::vector<int> arp = voiced(key.chord(chord, 0, true), key.tonic + 12);
          for (int i = 0; i < 16; ++i)
            pluck.push_back({b + i * 0.25, 0.2, double(arp[size_t((i * 3) % int(arp.size()))]),
                             i % 4 ? 0.55 : 0.9, i % 2 ? 0.5 : -0.5});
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
          bass.push_back({b + 3, 0.9, double(root + 12 + (bar % 2 ? 4 : 12)), 0.7});
        } else {
          addChord(keys, c, b, 3.5, 1.0);
          bass.push_back({b, 3.5, double(root + 12), 1.0});
        }
        addChord(pad, voiced(key.chord(chord), key.tonic + 2), b, last ? 3.5 : 4, 0.45);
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
      drums(main, tempo, 0, 1, "o.o.o.o.o.o.o.x.", Drum::HatClosed, 0.2, 0.3, rng);
      drums(main, tempo, 1, 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(main, tempo, 1, 1, "o.x.o.x.o.x.o.x.", Drum::HatClosed, 0.22, 0.3, rng);
      drums(main, tempo, 2, bars - 4, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(spacious, tempo, 2, bars - 4, "....x.......x...", Drum::Clap, 0.45, 0, rng);
      drums(main, tempo, 2, bars - 4, "o.x.o.x.o.x.o.xo", Drum::HatClosed, 0.25, 0.3, rng);
      drums(main, tempo, bars - 2, 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(spacious, tempo, bars - 2, 1, "....x.......xoxx", Drum::Snare, 0.4, 0, rng);
      for (int bar = 2; bar < bars - 2; bar += 8)
        hit(spacious, tempo, bar * 4.0, Drum::Crash, 0.25, -0.3, rng);
      hit(main, tempo, (bars - 1) * 4.0, Drum::Kick, 0.9, 0, rng);
      hit(spacious, tempo, (bars - 1) * 4.0, Drum::Crash, 0.3, -0.3, rng);
      break;
    case Style::Driving:
      drums(main, tempo, 0, 1, "xoxoxoxoxoxoxoxo", Drum::HatClosed, 0.15, 0.35, rng);
      drums(main, tempo, 1, plan.changeBar - 1, "x...x...x...x...", Drum::Kick, 0.9, 0, rng);
      drums(main, tempo, plan.changeBar, bars - 2 - plan.changeBar, "x...x...x...x.x.", Drum::Kick, 0.9, 0,
            rng);
      drums(spacious, tempo, 2, bars - 4, "....x.......x...", Drum::Snare, 0.42, 0, rng);
      drums(main, tempo, 1, bars - 3, "xoxoxoxoxoxoxoxo", Drum::HatClosed, 0.2, 0.35, rng);
      drums(main, tempo, plan.changeBar, bars - 2 - plan.changeBar, "..x...x...x...x.", Drum::HatOpen, 0.12,
            -0.3, rng);
      drums(spacious, tempo, plan.changeBar - 1, 1, ".............xxx", Drum::Snare, 0.4, 0, rng);
      for (int bar : {2, plan.changeBar, bars - 1})
        hit(spacious, tempo, bar * 4.0, Drum::Crash, 0.28, 0.3, rng);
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
  if (plan.style == Style::Mellow) {
    bassT.wave = synth::Wave::Sine;
    bassT.cutoff = 0;
    bassT.env = {0.01, 0.8, 0.7, 0.1};
    bassT.level = 0.6;
  }
  play(spacious, tempo, pad, padT, 0.055, rng);
  play(main, tempo, bass, bassT, plan.style == Style::Mellow ? 0.32 : 0.22, rng);
  play(spacious, tempo, pluck, pluckTone(), 0.05, rng);
  Tone stabT = padTone();
  stabT.env = {0.003, 0.2, 0.5, 0.15};
  stabT.cutoff = 1200;
  stabT.cutoffEnv = 3000;
  stabT.cutoffDecay = 0.1;
  play(spacious, tempo, stabs, stabT, 0.05, rng);
  play(spacious, tempo, keys, keysTone(), 0.09, rng);
  play(spacious, tempo, bells, bellTone(), 0.08, rng);

  Track wet = synth::reverb(spacious, {plan.style == Style::Mellow ? 0.85 : 0.75, 0.5, 0.015});
  main.mix(spacious);
  main.mix(wet, 0.3);
  return main;
}

Track voice(const Score& score, bool player) {
  std::vector<synth::Syllable> line;
  const TempoMap& tempo = score.tempo;
  for (const Sung& n : score.notes) {
    if (n.player != player) continue;
    double start = tempo.seconds(n.beat);
    double duration = tempo.seconds(n.beat + n.length) - start;
    synth::Syllable s;
    s.start = start;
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
  Rng rng(score.plan->seed ^ (player ? 0xB0B : 0xDAD));
  synth::Mono sung = synth::sing(line, singer, score.frames, rng);
  Track dry(score.frames);
  dry.add(sung, 0);
  Track wet = synth::reverb(dry, {0.55, 0.6, 0.02});
  dry.mix(wet, 0.15);
  return dry;
}

}  // namespace contentgen::week
