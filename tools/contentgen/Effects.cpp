// The effects: the volume tray, the menus, the countdown, misses and hits,
// and the player's fall. Each is levelled by its loudest moment, well under
// the music.

#include <cmath>

#include "Audio.h"
#include "Music.h"

namespace contentgen {

namespace {

using namespace music;
using synth::Mono;

// Synthesises the menu, countdown, gameplay and editor effects and lists them as SoundJobs. Each
// sound function makes a silent track of fixed length, seeds its own Rng, adds tones and noise at
// frame offsets and, for the larger sounds, finishes in `withRoom`. addEffects pairs these
// functions with a file name and a loudness, and they run only when a job's `render` is called. As
// no generator is shared between sounds, editing one leaves the noise of the others as it was.
const std::string kSounds = "assets/shared/sounds/";

Track effectTrack(double seconds) { return Track(size_t(seconds * synth::kRate)); }

// A dry signal plus its reverb.
Track withRoom(Track dry, double amount, synth::Room room = {}) {
  // The reverb has to be taken before the mix, while `dry` is still untouched. `dry` is a copy, so
  // the caller's track does not change.
  Track wet = synth::reverb(dry, room);
  dry.mix(wet, amount);
  return dry;
}

// The base for the short blips. Callers that override `cutoff` still keep the `cutoffEnv` of 3000
// set here unless they change that too.
Tone blipTone(synth::Wave wave, double decay) {
  Tone t;
  t.wave = wave;
  t.env = {0.002, decay, 0.0, 0.02};
  t.cutoff = 3000;
  t.cutoffEnv = 3000;
  t.cutoffDecay = 0.03;
  return t;
}

// Up and down are the same two notes, 7 semitones apart, in opposite order. The second starts at
// frame offset 0.055 * kRate, which the cast cuts to a whole number.
Track volumeBlip(double from, double to) {
  Track t = effectTrack(0.2);
  Rng rng(11);
  Tone tone = blipTone(synth::Wave::Triangle, 0.08);
  t.add(synth::tone(tone, synth::hz(from), 0.05, 1.0, rng), 0);
  t.add(synth::tone(tone, synth::hz(to), 0.06, 1.0, rng), int64_t(0.055 * synth::kRate));
  return t;
}

Track volumeMax() {
  Track t = effectTrack(0.7);
  Rng rng(12);
  Tone bell = bellTone();
  bell.env = {0.002, 0.35, 0.0, 0.2};
  int notes[] = {88, 92, 95, 100};
  // The notes enter 35 ms apart, and the last argument runs -0.3, -0.1, 0.1, 0.3, evenly about
  // zero. The notes share `rng` in this order.
  for (int i = 0; i < 4; ++i)
    t.add(synth::tone(bell, synth::hz(notes[i]), 0.05, 0.8, rng), int64_t(i * 0.035 * synth::kRate), 1.0,
          (i - 1.5) * 0.2);
  return withRoom(t, 0.25);
}

Track scrollMenu() {
  Track t = effectTrack(0.1);
  Rng rng(13);
  Tone tone = blipTone(synth::Wave::Triangle, 0.04);
  t.add(synth::tone(tone, synth::hz(86), 0.02, 1.0, rng), 0);
  t.add(synth::noiseBurst(0.015, 5000, 1.0, 0.001, rng), 0, 0.15);
  return t;
}

Track confirmMenu() {
  Track t = effectTrack(1.6);
  Rng rng(14);
  Tone bell = bellTone();
  bell.env = {0.002, 0.9, 0.0, 0.3};
  // A C major arpeggio rising from 72 to 88, its last note entering at 0.18 s, over the plain C
  // major triad of the pad below.
  int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i)
    t.add(synth::tone(bell, synth::hz(notes[i]), 0.08, 0.9, rng), int64_t(i * 0.045 * synth::kRate), 1.0,
          (i - 2) * 0.2);
  Tone pad = padTone();
  pad.env = {0.01, 0.6, 0.3, 0.4};
  pad.cutoff = 2500;
  for (int n : {60, 64, 67}) t.add(synth::tone(pad, synth::hz(n), 0.45, 0.5, rng), 0, 0.4);
  t.add(synth::noiseBurst(0.5, 7000, 0.8, 0.15, rng), 0, 0.12);
  return withRoom(t, 0.35);
}

Track cancelMenu() {
  Track t = effectTrack(0.35);
  Rng rng(15);
  Tone tone = blipTone(synth::Wave::Square, 0.12);
  // Darker than the usual blip; the two notes fall from 79 to 72, a fifth, the reverse of a rising
  // confirmation.
  tone.cutoff = 1500;
  t.add(synth::tone(tone, synth::hz(79), 0.06, 0.9, rng), 0);
  t.add(synth::tone(tone, synth::hz(72), 0.1, 0.9, rng), int64_t(0.075 * synth::kRate));
  return t;
}

Track locked() {
  Track t = effectTrack(0.35);
  Rng rng(16);
  Tone buzz;
  buzz.wave = synth::Wave::Square;
  // Two voices set 60 cents apart beat against each other, which gives the buzz its roughness.
  buzz.unison = 2;
  buzz.detuneCents = 60;
  buzz.env = {0.003, 0.2, 0.3, 0.05};
  buzz.cutoff = 900;
  t.add(synth::tone(buzz, synth::hz(45), 0.22, 1.0, rng), 0);
  t.add(synth::tom(0.8, 40, rng), 0, 0.8);
  return t;
}

Track diffcheck() {
  Track t = effectTrack(0.2);
  Rng rng(17);
  Tone tone = blipTone(synth::Wave::Square, 0.03);
  tone.cutoff = 2500;
  t.add(synth::tone(tone, synth::hz(90), 0.03, 1.0, rng), 0);
  t.add(synth::tone(tone, synth::hz(90), 0.03, 1.0, rng), int64_t(0.06 * synth::kRate));
  return t;
}

// The title's secret: a big brassy hit.
Track loud() {
  Track t = effectTrack(2.0);
  Rng rng(18);
  Tone brass;
  brass.wave = synth::Wave::Saw;
  brass.unison = 4;
  brass.detuneCents = 18;
  brass.env = {0.02, 0.5, 0.6, 0.4};
  brass.cutoff = 900;
  brass.cutoffEnv = 3500;
  brass.cutoffDecay = 0.25;
  brass.drop = -1.0;
  brass.dropTime = 0.04;
  // An open D major chord. The last argument grows with pitch, from -0.5 for note 50 to 0.45 for
  // note 69, so the voices are spread out.
  for (int n : {50, 57, 62, 66, 69})
    t.add(synth::tone(brass, synth::hz(n), 0.8, 1.0, rng), 0, 0.5, (n - 60) / 20.0);
  t.add(synth::kick(1.0, rng, 0.8), 0);
  t.add(synth::crash(0.6, rng), 0, 0.7, 0.2);
  return withRoom(t, 0.3);
}

// The plain counts play one short note; with `go` the track is longer and the note gains a fifth
// and an octave, 81 with 88 and 93.
Track countdown(double midi, bool go) {
  Track t = effectTrack(go ? 0.7 : 0.35);
  // The counts get different seeds from their pitch, 91, 93 and 95 for notes 72, 74 and 76, while
  // the final one uses 20.
  Rng rng(go ? 20 : 19 + int(midi));
  Tone tone = blipTone(synth::Wave::Square, go ? 0.35 : 0.16);
  tone.cutoff = 1800;
  tone.cutoffEnv = 2500;
  t.add(synth::tone(tone, synth::hz(midi), go ? 0.12 : 0.05, 1.0, rng), 0);
  if (go) {
    t.add(synth::tone(tone, synth::hz(midi + 7), 0.12, 0.7, rng), 0, 0.7, -0.2);
    t.add(synth::tone(tone, synth::hz(midi + 12), 0.12, 0.6, rng), 0, 0.6, 0.2);
    t.add(synth::noiseBurst(0.4, 6000, 0.7, 0.05, rng), 0, 0.25);
  }
  t.add(synth::noiseBurst(0.02, 3000, 1.0, 0.001, rng), 0, 0.2);
  return withRoom(t, 0.15);
}

Track missNote(int variant) {
  Track t = effectTrack(0.4);
  Rng rng(30 + uint64_t(variant));
  Tone bonk;
  bonk.wave = synth::Wave::Triangle;
  bonk.env = {0.002, 0.15, 0.0, 0.05};
  bonk.drop = 5;
  bonk.dropTime = 0.03;
  // `variant` indexes this table unchecked, so it has to be 0, 1 or 2. A further variant needs a
  // pitch here and a higher loop limit in addEffects.
  static const double pitches[] = {55, 54, 57};
  t.add(synth::tone(bonk, synth::hz(pitches[variant]), 0.15, 1.0, rng), 0);
  // The half-strength second tone lies 6 semitones up, a tritone, and makes the miss sound sour.
  t.add(synth::tone(bonk, synth::hz(pitches[variant] + 6), 0.12, 0.5, rng), 0);
  t.add(synth::noiseBurst(0.05, 1200, 1.0, 0.002, rng), 0, 0.3);
  return t;
}

Track hitsound() {
  Track t = effectTrack(0.06);
  Rng rng(40);
  Tone tick = blipTone(synth::Wave::Sine, 0.012);
  tick.cutoff = 0;
  // 2200 is a frequency in Hz, not a note number, so it does not pass through `hz`.
  t.add(synth::tone(tick, 2200, 0.005, 1.0, rng), 0);
  t.add(synth::noiseBurst(0.008, 8000, 1.0, 0.0005, rng), 0, 0.4);
  return t;
}

// The chart editor's metronome: a short wooden knock, bright enough to
// cut through the music, gone before the next beat at any tempo.
Track metronomeTick() {
  Track t = effectTrack(0.05);
  Rng rng(42);
  Tone knock = blipTone(synth::Wave::Triangle, 0.02);
  knock.cutoff = 0;
  // Also plain Hz: 1760 with 880, one octave lower, at half strength.
  t.add(synth::tone(knock, 1760, 0.004, 1.0, rng), 0);
  t.add(synth::tone(knock, 880, 0.004, 0.5, rng), 0);
  t.add(synth::noiseBurst(0.006, 5000, 1.0, 0.0005, rng), 0, 0.3);
  return t;
}

// The player's fall: a sliding whine over a low boom.
Track lossSound() {
  Track t = effectTrack(2.8);
  Rng rng(41);
  Tone whine;
  whine.wave = synth::Wave::Saw;
  whine.env = {0.01, 0.5, 0.8, 0.5};
  whine.cutoff = 1400;
  whine.vibratoHz = 7;
  whine.vibratoCents = 40;
  whine.vibratoDelay = 0.1;
  whine.drop = 18;
  whine.dropTime = 0.4;
  t.add(synth::tone(whine, synth::hz(52), 1.1, 0.8, rng), 0, 0.6);
  // A `tune` of 0.6 lowers the kick's sweep to run from about 100 Hz towards 28 Hz.
  t.add(synth::kick(1.0, rng, 0.6), 0);
  t.add(synth::noiseBurst(1.2, 400, 0.7, 0.02, rng), 0, 0.6);
  // A wetter mix than most sounds here, in the same room settings that dialogueMusic uses.
  return withRoom(t, 0.35, {0.85, 0.5, 0.02});
}

SoundJob effectJob(const std::string& name, std::function<Track()> render, double lufs) {
  SoundJob j;
  j.path = kSounds + name + ".ogg";
  // Stored, not called; `render` is moved because this function has no further use for it.
  j.render = std::move(render);
  j.level = SoundJob::Level::Effect;
  j.effectLufs = lufs;
  j.title = name;
  return j;
}

}  // namespace

// `render` takes no arguments, so functions with parameters are wrapped in lambdas that fix them,
// while the others are passed by name. The names become paths under kSounds, and a slash in one
// selects a subfolder.
void addEffects(std::vector<SoundJob>& jobs) {
  jobs.push_back(effectJob(
      "soundtray/Volup", [] { return volumeBlip(84, 91); }, -24));
  jobs.push_back(effectJob(
      "soundtray/Voldown", [] { return volumeBlip(91, 84); }, -24));
  jobs.push_back(effectJob("soundtray/VolMAX", volumeMax, -23));
  jobs.push_back(effectJob("scrollMenu", scrollMenu, -24));
  jobs.push_back(effectJob("confirmMenu", confirmMenu, -22));
  jobs.push_back(effectJob("cancelMenu", cancelMenu, -23));
  jobs.push_back(effectJob("locked", locked, -23));
  jobs.push_back(effectJob("diffcheck", diffcheck, -24));
  jobs.push_back(effectJob("loud", loud, -21));
  jobs.push_back(effectJob(
      "intro3", [] { return countdown(72, false); }, -22));
  jobs.push_back(effectJob(
      "intro2", [] { return countdown(74, false); }, -22));
  jobs.push_back(effectJob(
      "intro1", [] { return countdown(76, false); }, -22));
  jobs.push_back(effectJob(
      "introGo", [] { return countdown(81, true); }, -21.5));
  // `i` is captured by value since the jobs run after the loop has ended. Files count from 1 and
  // variants from 0, so missnote1 plays variant 0.
  for (int i = 0; i < 3; ++i)
    jobs.push_back(effectJob(
        "missnote" + std::to_string(i + 1), [i] { return missNote(i); }, -23));
  jobs.push_back(effectJob("hitsound", hitsound, -26));
  jobs.push_back(effectJob("Metronome_Tick", metronomeTick, -26));
  jobs.push_back(effectJob("dov_loss_sfx", lossSound, -21.5));
}

}  // namespace contentgen
