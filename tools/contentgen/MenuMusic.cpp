// The music of the menus, the pause overlay, the game-over overlay and the
// options. Looped music is rendered round a cycle: a note or a reverb tail
// that runs past the loop's end sounds at its start.

#include <cmath>

#include "Audio.h"
#include "Music.h"

namespace contentgen {

namespace {

using namespace music;

// Composes seven pieces from note lists and drum patterns and queues each as a SoundJob, whose
// render function is stored here and not yet run. Each render function builds its own Loop, fills
// lists of notes, plays them into the Loop's two tracks and ends with finish, which adds the
// reverb and returns the mix. One generator, seeded with a constant, is handed through the tune,
// the notes and the drums in turn, so moving a call that draws from it changes what the later ones
// get.
const std::string kMusic = "assets/shared/music/";

// A looped piece of `bars` bars.
struct Loop {
  // Members are initialised in the order they are declared here: tempo has to stand before main,
  // whose length comes from it, and main before spacious, which copies that length.
  TempoMap tempo;
  Key key;
  std::vector<int> progression;
  int bars;
  // What is played into main stays dry; what is played into spacious is heard both dry and through
  // the reverb.
  Track main, spacious;
  Rng rng;
  // `b` counts bars of four beats and `tail` adds seconds after the last bar, for a piece that
  // isn't cyclic and so needs room to ring out.
  Loop(double bpm, Key k, std::vector<int> prog, int b, uint64_t seed, bool cyclic = true, double tail = 0)
      : tempo(bpm),
        key(k),
        progression(std::move(prog)),
        bars(b),
        main(size_t(tempo.frame(b * 4.0)) + size_t(tail * synth::kRate), cyclic),
        spacious(main.frames(), cyclic),
        rng(seed) {}
  // The progression repeats when the piece has more bars than chords: with four chords, bar 5
  // takes entry 1. It must not be empty, since its size is the divisor.
  int chord(int bar) const { return progression[size_t(bar) % progression.size()]; }
  // Call once, after the last note is played: the mixing adds into main itself, so a second call
  // would add the spacious part again.
  Track finish(synth::Room room, double wetGain) {
    Track wet = synth::reverb(spacious, room);
    main.mix(spacious);
    main.mix(wet, wetGain);
    return main;
  }
};

// A tune over the loop's chords: the rhythm's onsets ('x', held with '-')
// walk the scale and land on chord tones on the beats.
std::vector<Note> tune(const Loop& loop, const std::vector<std::string>& rhythms, int octave, Rng& rng) {
  std::vector<Note> out;
  // The walk starts from scale degree 4, and each later note moves from the one before it.
  int previous = 4;
  for (int bar = 0; bar < loop.bars; bar += 2) {
    // Each string covers two bars in 32 sixteenth steps, and the strings take turns: bars 0-1 use
    // the first, bars 2-3 the second.
    const std::string& r = rhythms[size_t(bar / 2) % rhythms.size()];
    for (int i = 0; i < int(r.size()); ++i) {
      if (r[size_t(i)] != 'x') continue;
      int length = 1;
      while (i + length < int(r.size()) && r[size_t(i + length)] == '-') ++length;
      // Repeated entries weigh the draw: -1 comes up three times in eight and +1 twice, so the
      // tune moves mostly by neighbouring degrees. The count must match the 8 given to below.
      static const int moves[] = {-2, -1, -1, 1, 1, 2, 0, -1};
      int d = previous + moves[rng.below(8)];
      // Steps 16 to 31 belong to the second bar of the pair, so the chord changes halfway through
      // the string.
      const int chord = loop.chord(bar + i / 16);
      if (i % 4 == 0 || length >= 4) d = nearestChordTone(d, chord);
      // Keeps the walk within degrees -2 to 9; the limited value becomes the next starting point,
      // so the tune can't drift out of range.
      d = std::max(-2, std::min(9, d));
      previous = d;
      // Sixteenths become beats: an 'x---' at step 4 of bar 2 starts at beat 9 and lasts 0.9, the
      // last tenth being left as a gap.
      out.push_back({bar * 4.0 + i / 4.0, length / 4.0 * 0.9, double(loop.key.degree(d) + 12 * octave),
                     i % 4 == 0 ? 1.0 : 0.75, 0});
    }
  }
  return out;
}

Track menuTheme() {
  Loop m(102, Key{67, false}, {0, 5, 3, 4}, 16, 101);
  std::vector<Note> pad, bass, lead;
  for (int bar = 0; bar < m.bars; ++bar) {
    const double b = bar * 4.0;
    for (int n : voiced(m.key.chord(m.chord(bar)), m.key.tonic - 7)) pad.push_back({b, 4, double(n), 0.7, 0});
    // Two octaves below the chord's own degree; the seventh eighth note, on the bar's last beat,
    // jumps up one of them.
    const int root = m.key.degree(m.chord(bar)) - 24;
    for (int i = 0; i < 8; ++i)
      bass.push_back({b + i * 0.5, 0.42, double(i == 6 ? root + 12 : root), i % 2 ? 0.7 : 1});
  }
  lead = tune(m, {"x.x.x---x.x.x-x-x---x.x.x.x-----", "x.x.x.x.x---x.x.x.x.x.x.x-------"}, 0, m.rng);
  play(m.spacious, m.tempo, pad, padTone(), 0.05, m.rng);
  play(m.main, m.tempo, bass, bassTone(), 0.2, m.rng);
  Tone leadT = pluckTone();
  leadT.env = {0.003, 0.4, 0.2, 0.15};
  play(m.spacious, m.tempo, lead, leadT, 0.13, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "x.......x.x.....", Drum::Kick, 0.85, 0, m.rng);
  drums(m.spacious, m.tempo, 0, m.bars, "....x.......x...", Drum::Clap, 0.4, 0, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "o.x.o.x.o.x.o.x.", Drum::HatClosed, 0.22, 0.3, m.rng);
  return m.finish({0.75, 0.5, 0.015}, 0.3);
}

Track whatsKorvo() {
  Loop m(90, Key{69, false}, {0, 3, 0, 3, 5, 3, 4, 4}, 8, 102);
  std::vector<Note> pad, bells, sub;
  for (int bar = 0; bar < m.bars; ++bar) {
    const double b = bar * 4.0;
    std::vector<int> c = voiced(m.key.chord(m.chord(bar), 0, true), m.key.tonic - 5);
    for (int n : c) pad.push_back({b, 4, double(n), 0.6, 0});
    // The `true` asks for the chord's fourth note, which `order` needs because it reaches index 3.
    std::vector<int> arp = voiced(m.key.chord(m.chord(bar), 0, true), m.key.tonic + 7);
    static const int order[8] = {0, 2, 1, 3, 2, 1, 3, 0};
    for (int i = 0; i < 8; ++i)
      bells.push_back(
          {b + i * 0.5, 0.45, double(arp[size_t(order[i])]), i % 2 ? 0.55 : 0.8, i % 2 ? 0.4 : -0.4});
    sub.push_back({b, 3.8, double(m.key.degree(m.chord(bar)) - 24), 0.8, 0});
  }
  Tone soft = padTone();
  soft.cutoff = 1100;
  soft.env = {0.8, 1.0, 0.8, 1.2};
  play(m.spacious, m.tempo, pad, soft, 0.06, m.rng);
  play(m.spacious, m.tempo, bells, bellTone(), 0.09, m.rng);
  Tone subT;
  subT.env = {0.2, 1, 0.8, 0.6};
  play(m.main, m.tempo, sub, subT, 0.25, m.rng);
  return m.finish({0.9, 0.4, 0.02}, 0.45);
}

Track teaTime() {
  Loop m(85, Key{65, false}, {1, 4, 0, 5}, 8, 103);
  std::vector<Note> keys, bass, bells;
  for (int bar = 0; bar < m.bars; ++bar) {
    const double b = bar * 4.0;
    std::vector<int> c = voiced(m.key.chord(m.chord(bar), 0, true), m.key.tonic - 7);
    // The lengths keep the three strokes apart: they end at beats 1.3, 2.3 and 3.8, each before
    // the next stroke or the bar line.
    for (double at : {0.0, 1.5, 2.5})
      for (int n : c) keys.push_back({b + at, at == 1.5 ? 0.8 : 1.3, double(n), at == 0 ? 0.9 : 0.65, 0});
    const int root = m.key.degree(m.chord(bar)) - 12;
    // Semitones above the bass root. The last step differs between even and odd bars, so
    // neighbouring bars don't end alike.
    const int walk[4] = {0, 4, 7, bar % 2 ? 2 : 5};
    for (int i = 0; i < 4; ++i) bass.push_back({b + i, 0.9, double(root - 12 + walk[i]), i ? 0.75 : 1, 0});
  }
  bells = tune(m, {"x.......x.x.x---x...x.x.x-------", "..x.x.x.x---x.......x.x.x-------"}, 1, m.rng);
  play(m.spacious, m.tempo, keys, keysTone(), 0.1, m.rng);
  Tone bassT;
  bassT.env = {0.01, 0.6, 0.6, 0.1};
  play(m.main, m.tempo, bass, bassT, 0.3, m.rng);
  play(m.spacious, m.tempo, bells, bellTone(), 0.06, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "x.......x.......", Drum::Kick, 0.6, 0, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "x.o.x.o.x.o.x.oo", Drum::Shaker, 0.3, 0.4, m.rng);
  drums(m.spacious, m.tempo, 0, m.bars, "....o.......o...", Drum::Snare, 0.25, 0, m.rng);
  return m.finish({0.7, 0.6, 0.015}, 0.3);
}

Track pauseTheme() {
  Loop m(80, Key{72, false}, {0, 5, 3, 4, 0, 5, 1, 4}, 8, 104);
  std::vector<Note> box, pad, bass;
  // Drawn before anything is played, so the melody depends on the seed alone and not on what the
  // instruments take from the generator.
  box = tune(m, {"x.x.x.x.x---x.x.x.x.x.x.x-------", "x---x.x.x.x.x---x.x.x.x.x-------"}, 0, m.rng);
  for (int bar = 0; bar < m.bars; ++bar) {
    const double b = bar * 4.0;
    for (int n : voiced(m.key.chord(m.chord(bar)), m.key.tonic - 12))
      pad.push_back({b, 4, double(n), 0.5, 0});
    // The tonic is an octave or so higher than in the other pieces, so the bass drops three
    // octaves: 72 - 36 = 36.
    const int root = m.key.degree(m.chord(bar)) - 36;
    bass.push_back({b, 1.9, double(root), 0.9, 0});
    bass.push_back({b + 2, 1.9, double(root + 7), 0.7, 0});
  }
  Tone musicBox = bellTone();
  musicBox.fmRatio = 5.0;
  musicBox.fmIndex = 1.2;
  musicBox.env = {0.001, 0.7, 0.0, 0.4};
  play(m.spacious, m.tempo, box, musicBox, 0.14, m.rng);
  Tone soft = padTone();
  soft.cutoff = 900;
  soft.env = {0.6, 1.0, 0.8, 1.0};
  play(m.spacious, m.tempo, pad, soft, 0.05, m.rng);
  Tone bassT;
  bassT.env = {0.02, 0.8, 0.6, 0.3};
  play(m.main, m.tempo, bass, bassT, 0.3, m.rng);
  return m.finish({0.85, 0.5, 0.02}, 0.4);
}

Track gameOver() {
  Loop m(100, Key{57, true}, {0, 3, 0, 4}, 8, 105);
  std::vector<Note> pad, bells, sub;
  for (int bar = 0; bar < m.bars; ++bar) {
    const double b = bar * 4.0;
    std::vector<int> c = voiced(m.key.chord(m.chord(bar)), m.key.tonic);
    for (int n : c) pad.push_back({b, 4, double(n), 0.7, 0});
    std::vector<int> hi = voiced(m.key.chord(m.chord(bar)), m.key.tonic + 12);
    // The two bells step through the chord's three notes: 0 and 1, then 1 and 2, then 2 and 0. As
    // the chords repeat every four bars, the second pass gets other notes over the same chords.
    bells.push_back({b, 1.5, double(hi[size_t(bar % 3)]), 0.8, -0.3});
    bells.push_back({b + 2, 1.5, double(hi[size_t((bar + 1) % 3)]), 0.6, 0.3});
    sub.push_back({b, 3.8, double(m.key.degree(m.chord(bar)) - 24), 0.9, 0});
  }
  Tone dark = padTone();
  dark.cutoff = 700;
  dark.cutoffEnv = 300;
  dark.env = {0.5, 1.0, 0.8, 0.8};
  play(m.spacious, m.tempo, pad, dark, 0.07, m.rng);
  play(m.spacious, m.tempo, bells, bellTone(), 0.1, m.rng);
  Tone subT;
  subT.env = {0.05, 1, 0.7, 0.5};
  play(m.main, m.tempo, sub, subT, 0.28, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "x.......x.......", Drum::Kick, 0.55, 0, m.rng);
  return m.finish({0.9, 0.5, 0.02}, 0.45);
}

// The retry: a rise into a bright held chord, played once.
Track gameOverEnd() {
  // Not cyclic, with 2 seconds added: eight beats at 100 BPM take 4.8 s, so the track is 6.8 s
  // long and the held chord can fade after its end at beat 7.5.
  Loop m(100, Key{57, false}, {0}, 2, 106, false, 2.0);
  std::vector<Note> arp, chord;
  // Eight sixteenths fill beats 0 to 2 and lead straight into the chord, growing from 0.6 to 0.95
  // while they move across the stereo field.
  for (int i = 0; i < 8; ++i)
    arp.push_back({i * 0.25, 0.3, double(m.key.degree(i) + 12), 0.6 + 0.05 * i, (i - 3.5) / 6});
  for (int n : m.key.chord(0, 0, false)) chord.push_back({2, 5.5, double(n), 1.0, (n - 62) / 10.0});
  // The centre moves up by the same 12 semitones as the notes, so a note and its octave share a
  // position: 57 and 69 both give -0.5.
  for (int n : m.key.chord(0, 1, false)) chord.push_back({2, 5.5, double(n), 0.7, (n - 74) / 10.0});
  play(m.spacious, m.tempo, arp, bellTone(), 0.1, m.rng);
  Tone brass = padTone();
  brass.env = {0.02, 0.8, 0.7, 1.5};
  brass.cutoff = 1800;
  brass.cutoffEnv = 2500;
  brass.cutoffDecay = 0.4;
  play(m.spacious, m.tempo, chord, brass, 0.06, m.rng);
  play(m.main, m.tempo, {{2, 5.5, double(m.key.tonic - 24), 1, 0}}, bassTone(), 0.25, m.rng);
  hit(m.main, m.tempo, 2, Drum::Kick, 0.9, 0, m.rng);
  hit(m.spacious, m.tempo, 2, Drum::Crash, 0.35, 0.2, m.rng);
  return m.finish({0.85, 0.5, 0.02}, 0.35);
}

// The calibration track: a kick on every beat at exactly 128 BPM.
Track offsetSong() {
  // 32 beats at 128 BPM last exactly 15 seconds, a whole number of frames at a whole sample rate,
  // so the loop adds no rounding error to the beat. Another tempo or bar count may lose this.
  Loop m(128, Key{60, true}, {0, 5, 2, 6}, 8, 107);
  std::vector<Note> pad, bass, pluck;
  for (int bar = 0; bar < m.bars; ++bar) {
    const double b = bar * 4.0;
    for (int n : voiced(m.key.chord(m.chord(bar)), m.key.tonic - 5)) pad.push_back({b, 4, double(n), 0.6, 0});
    const int root = m.key.degree(m.chord(bar)) - 24;
    for (int i = 0; i < 8; ++i)
      bass.push_back({b + i * 0.5 + 0.0, 0.35, double(i % 2 ? root + 12 : root), i % 2 ? 0.6 : 0.9});
    std::vector<int> arp = voiced(m.key.chord(m.chord(bar)), m.key.tonic + 12);
    for (int i = 0; i < 8; ++i)
      pluck.push_back({b + i * 0.5, 0.3, double(arp[size_t(i % 3)]), 0.7, i % 2 ? 0.3 : -0.3});
  }
  play(m.spacious, m.tempo, pad, padTone(), 0.045, m.rng);
  play(m.main, m.tempo, bass, bassTone(), 0.18, m.rng);
  play(m.spacious, m.tempo, pluck, pluckTone(), 0.05, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "x...x...x...x...", Drum::Kick, 1.0, 0, m.rng);
  drums(m.spacious, m.tempo, 0, m.bars, "....x.......x...", Drum::Clap, 0.4, 0, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "..x...x...x...x.", Drum::HatOpen, 0.14, 0.3, m.rng);
  drums(m.main, m.tempo, 0, m.bars, "o.o.o.o.o.o.o.o.", Drum::HatClosed, 0.12, -0.3, m.rng);
  return m.finish({0.7, 0.5, 0.015}, 0.25);
}

// `name` serves as both file name and title, so renaming a piece also moves its output file.
SoundJob musicJob(const std::string& name, std::function<Track()> render, double bpm, bool looped) {
  SoundJob j;
  j.path = kMusic + name + ".ogg";
  j.render = std::move(render);
  j.bpm = bpm;
  j.looped = looped;
  j.title = name;
  return j;
}

}  // namespace

// Appends to the jobs already in the list. Tempo and looping are stated here and again in each
// piece's Loop, and the two must be changed together: gameOverEnd is the one piece with `looped`
// false and a Loop that isn't cyclic.
void addMusic(std::vector<SoundJob>& jobs) {
  jobs.push_back(musicJob("menuTheme", menuTheme, 102, true));
  jobs.push_back(musicJob("whatsKorvo", whatsKorvo, 90, true));
  jobs.push_back(musicJob("tea-time", teaTime, 85, true));
  jobs.push_back(musicJob("pause_theme", pauseTheme, 80, true));
  jobs.push_back(musicJob("gameOver", gameOver, 100, true));
  jobs.push_back(musicJob("gameOverEnd", gameOverEnd, 100, false));
  jobs.push_back(musicJob("offsetSong", offsetSong, 128, true));
}

}  // namespace contentgen
