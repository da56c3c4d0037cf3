// The story dialogue: the speech bubble in its two types and two places
// with their openings, the default portrait and its file, the pixel week's
// boxes, portraits, hand and face, and the typing, closing and box sounds
// with the pixel week's two pieces of dialogue music.

#include <cmath>

#include "Audio.h"
#include "Music.h"
#include "Output.h"

namespace contentgen {
namespace {

// Draws the dialogue pictures and lists the dialogue sounds. makeDialogue has helpers such as
// `bubble` and `pixelFace` draw single frames, gathers them in an Atlas under an animation name
// and passes that to Output. addDialogueSounds synthesises nothing itself: it appends SoundJobs
// whose `render` callback builds the Track when it is called. The two halves share no state.
// Colours such as kInk are 0xRRGGBB, as Pen takes them, so the pixel drawings add 0xFF000000
// before they call `fill`.
constexpr uint32_t kInk = 0x161422;

// One bubble frame, grown to `grow` of its full size about its middle.
Bitmap bubble(bool angry, bool center, double grow) {
  // The canvas keeps its size whatever `grow` is, so the frames of an opening share one middle. At
  // 0.4 the box is 416 x 76 with its corner at (342, 112); at 1 it is 1040 x 190 at (30, 55).
  constexpr int kWidth = 1100, kHeight = 260;
  auto b = blank(kWidth, kHeight);
  const double w = 1040 * grow, h = 190 * grow, cx = kWidth / 2.0, cy = 150;
  const double x = cx - w / 2, y = cy - h / 2;
  // The tail points up at the speaker: the middle, or the right-hand side
  // (mirrored for speakers on the left).
  const double tx = center ? cx : x + w * 0.8;
  const std::vector<Pt> tail = {
      {tx - 45 * grow, y + 10}, {tx + 45 * grow, y + 10}, {tx + 30 * grow, y - 60 * grow}};
  // The tail goes in before the body and reaches 10 px into it, so the body hides its base.
  Pen().line(6, kInk).fill(0xFFFFFF).poly(tail).into(b);
  Pen body;
  body.line(6, kInk).fill(0xFFFFFF);
  if (angry) {
    std::vector<Pt> spikes;
    // Points 10 degrees apart lie in turn on the full ellipse and at 0.88 of it, which makes 18
    // spikes.
    for (int i = 0; i < 36; ++i) {
      const double a = i * M_PI * 2 / 36, r = i % 2 ? 0.88 : 1.0;
      spikes.push_back({cx + std::cos(a) * w / 2 * r, cy + std::sin(a) * h / 2 * r});
    }
    body.poly(spikes);
  } else {
    body.roundRect(x, y, w, h, 60 * grow);
  }
  body.into(b);
  // Wipes out the body's outline where the tail joins, so this has to come after the body. The
  // inset of 8 px at the sides and 14 px at the tip spares the tail's own outline.
  Pen()
      .noLine()
      .fill(0xFFFFFF)
      .poly({{tail[0].x + 8, y + 16}, {tail[1].x - 8, y + 16}, {tail[2].x, tail[2].y + 14}})
      .into(b);
  return b;
}

void speechBubble(Output& out) {
  struct Kind {
    const char* loop;
    const char* open;
    bool angry, center;
  };
  const Kind kinds[] = {
      {"speech bubble normal", "Speech Bubble Normal Open", false, false},
      {"AHH speech bubble", "speech bubble loud open", true, false},
      {"speech bubble middle", "Speech Bubble Middle Open", false, true},
      {"AHH Speech Bubble middle", "speech bubble Middle loud open", true, true},
  };
  Atlas atlas;
  for (const Kind& k : kinds) {
    atlas.add(k.loop, {bubble(k.angry, k.center, 1)});
    // The opening ends on the same drawing that the loop holds, so the change between them shows
    // no jump.
    atlas.add(k.open, {bubble(k.angry, k.center, 0.4), bubble(k.angry, k.center, 0.75),
                       bubble(k.angry, k.center, 1)});
  }
  out.atlas(kImages + "speech_bubble", atlas);
}

// The default speaker's bust: `mouth` 0 shut to 2 wide open, `smile` for
// the happy expression.
Bitmap bust(double mouth, bool smile, bool blink) {
  auto b = blank(420, 420);
  Pen().line(5, kInk).fill(0x2F7FD0).roundRect(70, 300, 280, 160, 70).into(b);
  Pen().line(5, kInk).fill(0xF2C9A0).circle(210, 190, 120).into(b);
  Pen().noLine().fill(0x3B8FE0).ellipse(90, 50, 240, 110).into(b);
  Pen().noLine().fill(0xD8312F).rect(95, 95, 230, 30).into(b);
  if (blink)
    Pen().line(6, kInk).poly({{150, 185}, {180, 185}}).poly({{240, 185}, {270, 185}}).into(b);
  else
    Pen().noLine().fill(kInk).ellipse(155, 160, 22, 40).ellipse(245, 160, 22, 40).into(b);
  // Shut, the mouth is a line, or a triangle with `smile`; open, it is an ellipse 20 + 18 *
  // `mouth` high, so 38 px for 1 and 56 px for 2. `smile` is read only while the mouth is shut.
  Pen m;
  m.line(5, kInk).fill(0x7A1E2A);
  if (mouth <= 0 && smile)
    m.poly({{170, 250}, {250, 250}, {210, 275}});
  else if (mouth <= 0)
    m.poly({{180, 255}, {240, 255}});
  else
    m.ellipse(210 - 30, 235, 60, 20 + 18 * mouth);
  m.into(b);
  return b;
}

void defaultPortrait(Output& out) {
  Atlas atlas;
  atlas.add("bf talk", {bust(1, false, false), bust(2, false, false), bust(1, false, false)});
  atlas.add("bf idle", {bust(0, false, false), bust(0, false, true)});
  atlas.add("bf happy talk", {bust(1, true, false), bust(2, true, false), bust(1, true, false)});
  atlas.add("bf happy idle", {bust(0, true, false)});
  out.atlas(kImages + "dialogue/bf", atlas);
  // The loop and idle names repeat the four prefixes added above and `image` repeats the atlas
  // name, so rename them together.
  out.text(kImages + "dialogue/bf.json", R"({
	"image": "bf",
	"dialogue_pos": "right",
	"no_antialiasing": false,
	"scale": 1,
	"position": [0, 0],
	"animations": [
		{"anim": "talk", "loop_name": "bf talk", "loop_offsets": [0, 0], "idle_name": "bf idle", "idle_offsets": [0, 0]},
		{"anim": "happy", "loop_name": "bf happy talk", "loop_offsets": [0, 0], "idle_name": "bf happy idle", "idle_offsets": [0, 0]}
	]
}
)");
}

// The pixel box grows out of its bottom edge; `t` from 0 to 1.
Bitmap pixelBox(double t, uint32_t face, uint32_t rim, bool jagged) {
  auto b = blank(180, 120);
  // The width runs ahead of the height and is full from `t` 0.8 on. For 0.25 the box is int(53.75)
  // = 53 wide and int(9.5) = 9 high, with its corner at (64, 107) and its bottom at 116.
  const int w = std::max(4, int(172 * std::min(1.0, t * 1.25))), h = std::max(2, int(38 * t));
  const int x = 90 - w / 2, y = 116 - h;
  fill(b, x, y, w, h, 0xFF000000 | rim);
  fill(b, x + 2, y + 2, w - 4, h - 4, 0xFF000000 | face);
  // Teeth 4 px wide and 8 px apart stand on the top edge; the loop's test stops before one could
  // overhang the right side.
  if (jagged)
    for (int i = x + 4; i + 4 < x + w; i += 8) fill(b, i, y - 3, 4, 3, 0xFF000000 | rim);
  return b;
}

void pixelBoxes(Output& out) {
  struct Look {
    const char* file;
    const char* prefix;
    int frames;
    uint32_t face, rim;
    bool jagged;
  };
  const Look looks[] = {
      {"dialogueBox-pixel", "Text Box Appear instance 1", 5, 0xF4EBD0, 0x3F2021, false},
      {"dialogueBox-miradoMad", "MIRADO ANGRY IMPACT SPEECH instance 1", 5, 0xF7D6C8, 0x8A1F1F, true},
      {"dialogueBox-evil", "Phantom Textbox spawn instance 1", 12, 0x1B1226, 0x9C4DDB, true},
  };
  for (const Look& l : looks) {
    std::vector<Bitmap> frames;
    for (int i = 0; i < l.frames; ++i)
      frames.push_back(
          pixelBox(double(i + 1) / (l.frames - 1 > 0 ? l.frames - 1 : 1), l.face, l.rim, l.jagged));
    Atlas atlas;
    atlas.add(l.prefix, frames);
    out.atlas(kImages + "pixel/pixelUI/" + l.file, atlas);
  }
}

// A pixel face sliding up into place over `frames` frames.
std::vector<Bitmap> pixelFace(uint32_t skin, uint32_t hair, int frames) {
  std::vector<Bitmap> out;
  for (int i = 0; i < frames; ++i) {
    // Bitmap is a reference, so each frame needs its own picture; reusing one would alter the
    // frames already stored.
    auto b = blank(60, 60);
    // Four frames give offsets of 18, 12, 6 and 0.
    const int dy = (frames - 1 - i) * 6;
    fill(b, 14, 12 + dy, 32, 30, 0xFF000000 | skin);
    fill(b, 12, 8 + dy, 36, 8, 0xFF000000 | hair);
    fill(b, 20, 24 + dy, 4, 6, 0xFF000000 | kInk);
    fill(b, 36, 24 + dy, 4, 6, 0xFF000000 | kInk);
    fill(b, 24, 34 + dy, 12, 3, 0xFF000000 | kInk);
    // The shoulders shrink as they are pushed down, so they end at the canvas bottom: an offset of
    // 12 leaves 4 px from y 56 to 60. The `min` keeps the height from going negative at 18.
    fill(b, 8, 44 + dy, 44, 16 - std::min(16, dy), 0xFF000000 | hair);
    out.push_back(b);
  }
  return out;
}

void pixelPortraits(Output& out) {
  Atlas left;
  left.add("Mirado Portrait Enter", pixelFace(0xE8B48A, 0x7A4A2A, 4));
  out.atlas(kImages + "pixel/miradoPortrait", left);
  Atlas right;
  right.add("Boyfriend portrait enter", pixelFace(0xF2C9A0, 0x3B8FE0, 4));
  out.atlas(kImages + "pixel/bfPortrait", right);

  auto hand = blank(10, 8);
  fill(hand, 0, 2, 6, 4, 0xFF3F2021);
  fill(hand, 6, 3, 4, 2, 0xFF3F2021);
  fill(hand, 1, 3, 4, 2, 0xFFF4EBD0);
  out.picture(kImages + "pixel/pixelUI/hand_textbox.png", hand);

  auto face = blank(40, 40);
  fill(face, 6, 4, 28, 32, 0xFF2A1A3A);
  fill(face, 11, 14, 6, 6, 0xFFE0E0FF);
  fill(face, 23, 14, 6, 6, 0xFFE0E0FF);
  fill(face, 13, 26, 14, 4, 0xFF000000);
  out.picture(kImages + "pixel/phantomFaceForward.png", face);
}

using namespace music;

Track effect(double seconds) { return Track(size_t(seconds * synth::kRate)); }

Track blip(synth::Wave wave, double midi, double seconds, double cutoff) {
  Track t = effect(seconds + 0.05);
  Rng rng(uint64_t(midi * 10));
  Tone tone;
  tone.wave = wave;
  tone.env = {0.001, seconds, 0.0, 0.01};
  tone.cutoff = cutoff;
  t.add(synth::tone(tone, synth::hz(midi), seconds * 0.5, 1.0, rng), 0);
  return t;
}

Track clickSound(double centre) {
  Track t = effect(0.12);
  // The braces matter: with parentheses this line would declare a function with a parameter called
  // `centre`. `blip` can use parentheses because `midi * 10` cannot be read as a parameter.
  Rng rng{uint64_t(centre)};
  t.add(synth::noiseBurst(0.03, centre, 2.0, 0.001, rng), 0);
  Tone tick;
  tick.wave = synth::Wave::Triangle;
  tick.env = {0.001, 0.03, 0.0, 0.01};
  t.add(synth::tone(tick, synth::hz(84), 0.02, 0.5, rng), 0);
  return t;
}

Track angryBox() {
  Track t = effect(0.9);
  Rng rng(77);
  // The layers share `rng`, and the kick draws from it once per sample, so changing their order
  // changes the noise that follows.
  t.add(synth::kick(1.0, rng, 0.7), 0);
  t.add(synth::noiseBurst(0.5, 700, 0.8, 0.005, rng), 0, 0.7);
  Tone growl;
  growl.wave = synth::Wave::Saw;
  growl.env = {0.005, 0.4, 0.3, 0.3};
  growl.cutoff = 900;
  growl.drop = 7;
  growl.dropTime = 0.2;
  t.add(synth::tone(growl, synth::hz(40), 0.4, 0.8, rng), 0, 0.6);
  return t;
}

// A short looped piece: a pad over a walking bass, a music-box tune for the
// calm one and a low drone with a slow pulse for the scary one.
Track dialogueMusic(bool scary) {
  // musicJob repeats these two tempos in `bpm`; change both places together. The 32 beats last 20
  // s at 96 and about 27.4 s at 70.
  const double bpm = scary ? 70 : 96;
  const int bars = 8;
  TempoMap tempo(bpm);
  Key key{scary ? 50 : 64, scary};
  const std::vector<int> progression = scary ? std::vector<int>{0, 5, 0, 6} : std::vector<int>{0, 3, 4, 0};
  Track main(size_t(tempo.frame(bars * 4.0)), true), spacious(main.frames(), true);
  Rng rng(scary ? 311 : 310);
  std::vector<Note> pad, bass, tune;
  for (int bar = 0; bar < bars; ++bar) {
    // Four chords over eight bars, so the progression is heard twice.
    const int chord = progression[size_t(bar) % progression.size()];
    const double b = bar * 4.0;
    for (int n : voiced(key.chord(chord), key.tonic - 5)) pad.push_back({b, 4, double(n), 0.6, 0});
    const int root = key.degree(chord) - 24;
    // The third beat steps up a fifth, 7 semitones, and the first is the loudest.
    for (int i = 0; i < 4; ++i) bass.push_back({b + i, 0.8, double(i == 2 ? root + 7 : root), i ? 0.7 : 1});
    // The index steps by two through three chord notes and starts one later in each bar: 0, 2, 1,
    // 0 in the first, 1, 0, 2, 1 in the second. It needs at least three notes from `voiced`. The
    // scary piece keeps steps 0 and 4, one note every two beats.
    std::vector<int> arp = voiced(key.chord(chord), key.tonic + 12);
    for (int i = 0; i < 8; ++i)
      if (!scary || i % 4 == 0)
        tune.push_back({b + i * 0.5, 0.4, double(arp[size_t((i * 2 + bar) % 3)]), 0.7, 0.2});
  }
  Tone soft = padTone();
  soft.cutoff = scary ? 500 : 1200;
  play(spacious, tempo, pad, soft, 0.06, rng);
  play(main, tempo, bass, bassTone(), 0.2, rng);
  play(spacious, tempo, tune, bellTone(), scary ? 0.06 : 0.09, rng);
  if (scary) drums(main, tempo, 0, bars, "x.......x.......", Drum::Kick, 0.5, 0, rng);
  // The reverb is made from the pad and tune alone, once both have been played; bass and drums are
  // already in `main` and stay dry.
  Track wet = synth::reverb(spacious, {0.85, 0.5, 0.02});
  main.mix(spacious);
  main.mix(wet, 0.4);
  return main;
}

// Effects.cpp has a helper of the same name; the unnamed namespaces keep the two apart.
SoundJob effectJob(const std::string& name, std::function<Track()> render, double lufs) {
  SoundJob j;
  j.path = "assets/shared/sounds/" + name + ".ogg";
  j.render = std::move(render);
  j.level = SoundJob::Level::Effect;
  j.effectLufs = lufs;
  j.title = name;
  return j;
}

SoundJob musicJob(const std::string& name, bool scary) {
  SoundJob j;
  j.path = "assets/shared/music/" + name + ".ogg";
  // `scary` is captured by value because the job outlives this call.
  j.render = [scary] { return dialogueMusic(scary); };
  j.bpm = scary ? 70 : 96;
  j.looped = true;
  j.title = name;
  return j;
}

}  // namespace

void makeDialogue(Output& out) {
  speechBubble(out);
  defaultPortrait(out);
  pixelBoxes(out);
  pixelPortraits(out);
}

void addDialogueSounds(std::vector<SoundJob>& jobs) {
  jobs.push_back(musicJob("Marrowin", false));
  jobs.push_back(musicJob("MarrowinScary", true));
  jobs.push_back(effectJob(
      "dialogue", [] { return blip(synth::Wave::Triangle, 79, 0.06, 3500); }, -26));
  jobs.push_back(effectJob(
      "pixelText", [] { return blip(synth::Wave::Square, 76, 0.05, 2500); }, -27));
  jobs.push_back(effectJob(
      "dialogueClose", [] { return clickSound(3000); }, -25));
  jobs.push_back(effectJob(
      "clickText", [] { return clickSound(5000); }, -25));
  jobs.push_back(effectJob("ANGRY_TEXT_BOX", angryBox, -22));
}

}  // namespace contentgen
