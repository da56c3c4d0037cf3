// The bundled sounds and music as the screens load them: found by name
// through the game's lookups, decoded with the length the generator
// rendered, at one loudness for music and voices with effects well below
// it, looping without a click, and the calibration track on its tempo.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "../../../tools/contentgen/Loudness.h"
#include "flixel/sound/FlxSound.h"
#include "platform/audio/SoundData.h"
#include "tempra/content/BuildContent.h"

namespace {

using namespace content_test;
using contentgen::loudness::measure;
using flixel::sound::FlxSound;
using tempra::Paths;

struct Row {
  const char* name;
  bool music;
  bool looped;
  double minSeconds, maxSeconds;
};

// By the screen that plays them: the volume tray; the first start, title
// and menus; gameplay; pause; game over; the options.
const Row kRows[] = {
    {"soundtray/Volup", false, false, 0.05, 0.5},
    {"soundtray/Voldown", false, false, 0.05, 0.5},
    {"soundtray/VolMAX", false, false, 0.05, 1.0},
    {"scrollMenu", false, false, 0.03, 0.3},
    {"confirmMenu", false, false, 0.3, 2.5},
    {"cancelMenu", false, false, 0.1, 1.0},
    {"locked", false, false, 0.1, 1.0},
    {"diffcheck", false, false, 0.05, 0.5},
    {"loud", false, false, 0.5, 3.0},
    {"whatsKorvo", true, true, 10, 120},
    {"menuTheme", true, true, 10, 120},
    // A countdown sound ends before the next beat at 150 BPM.
    {"intro3", false, false, 0.1, 0.4},
    {"intro2", false, false, 0.1, 0.4},
    {"intro1", false, false, 0.1, 0.4},
    {"introGo", false, false, 0.2, 1.0},
    {"missnote1", false, false, 0.1, 0.6},
    {"missnote2", false, false, 0.1, 0.6},
    {"missnote3", false, false, 0.1, 0.6},
    {"hitsound", false, false, 0.01, 0.2},
    // The chart editor's metronome.
    {"Metronome_Tick", false, false, 0.01, 0.2},
    {"tea-time", true, true, 10, 120},
    {"pause_theme", true, true, 10, 120},
    {"dov_loss_sfx", false, false, 1.0, 4.0},
    {"gameOver", true, true, 5, 120},
    {"gameOverEnd", true, false, 2, 10},
    {"offsetSong", true, true, 5, 120},
    // The dialogue boxes.
    {"dialogue", false, false, 0.03, 0.3},
    {"dialogueClose", false, false, 0.03, 0.3},
    {"clickText", false, false, 0.03, 0.3},
    {"pixelText", false, false, 0.03, 0.3},
    {"ANGRY_TEXT_BOX", false, false, 0.3, 2.0},
    {"Marrowin", true, true, 10, 120},
    {"MarrowinScary", true, true, 10, 120},
};

std::string pathOf(const Row& row) {
  return std::string("assets/shared/") + (row.music ? "music/" : "sounds/") + row.name + ".ogg";
}

using BundledSoundsTest = BuildContentTest;

TEST_F(BundledSoundsTest, EveryScreenSoundDecodesThroughFlxSoundWithItsLength) {
  std::set<std::string> named;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const std::string path = pathOf(row);
    named.insert(path);
    const SoundEntry* e = sound(path);
    ASSERT_NE(e, nullptr) << "not generated";
    auto asset = row.music ? Paths::music(row.name) : Paths::sound(row.name);
    ASSERT_TRUE(asset) << "not found by the game";
    auto s = runtime::make<FlxSound>();
    s->loadEmbedded(runtime::Dynamic(asset), row.looped);
    EXPECT_NEAR(s->get_length(), double(e->frames) * 1000.0 / e->rate, 0.01);
    EXPECT_GE(e->seconds(), row.minSeconds);
    EXPECT_LE(e->seconds(), row.maxSeconds);
    EXPECT_EQ(e->looped, row.looped);
    EXPECT_EQ(e->music, row.music);
    EXPECT_EQ(asset->data->sampleRate(), 44100);
    EXPECT_EQ(asset->data->channels(), 2);
    s->destroy();
  }
  // Nothing ships that no screen names.
  for (const auto& [path, e] : sounds()) {
    if (path.rfind("assets/songs/", 0) != 0) {
      EXPECT_TRUE(named.count(path)) << path;
    }
  }
}

// The measure both the generator and these checks use, against the
// reference figures of its definition.
TEST(LoudnessMeasure, MatchesTheReferenceTonesAndGates) {
  const int rate = 44100;
  auto sine = [&](double seconds, double left, double right) {
    std::vector<float> pcm(size_t(seconds * rate) * 2);
    for (size_t f = 0; f < pcm.size() / 2; ++f) {
      double v = std::sin(2 * M_PI * 997.0 * double(f) / rate);
      pcm[2 * f] = float(v * left);
      pcm[2 * f + 1] = float(v * right);
    }
    return pcm;
  };
  auto join = [](std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* what;
    std::vector<float> pcm;
    double integrated, loudest;
  };
  const Case cases[] = {
      {"full scale in one channel", sine(5, 1, 0), -3.01, -3.01},
      {"-20 dB in both", sine(5, 0.1, 0.1), -20.0, -20.0},
      // Silence is below the absolute gate.
      {"with silence after", join(sine(5, 0.1, 0.1), sine(5, 0, 0)), -20.0, -20.0},
      // A part 20 dB quieter falls under the relative gate.
      {"with a quiet part", join(sine(5, 0.1, 0.1), sine(5, 0.01, 0.01)), -20.0, -20.0},
      // Shorter than one block: measured as one padded block.
      {"a short blip", sine(0.1, 0.1, 0.1), -26.02, -26.02},
  };
  for (const Case& c : cases) {
    auto m = measure(c.pcm, 2, rate);
    // Blocks across a change hold some of each side.
    EXPECT_NEAR(m.integrated, c.integrated, 0.2) << c.what;
    EXPECT_NEAR(m.maxMomentary, c.loudest, 0.05) << c.what;
  }
  EXPECT_TRUE(std::isinf(measure(sine(1, 0, 0), 2, rate).integrated));
}

TEST_F(BundledSoundsTest, MusicAndVoicesShareOneLoudnessAndEffectsStayWellBelow) {
  double quietestMusic = 0;
  std::vector<std::pair<std::string, double>> effects;
  for (const auto& [path, e] : sounds()) {
    SCOPED_TRACE(path);
    Pcm pcm = decode(path);
    ASSERT_EQ(int64_t(pcm.frames()), e.frames);
    auto m = measure(pcm.samples, pcm.channels, pcm.rate);
    if (e.music) {
      EXPECT_NEAR(m.integrated, -14.0, 1.0);
      quietestMusic = std::min(quietestMusic, m.integrated);
    } else {
      effects.push_back({path, m.maxMomentary});
    }
  }
  ASSERT_FALSE(effects.empty());
  for (const auto& [path, loudest] : effects) EXPECT_LE(loudest, quietestMusic - 6.0) << path;
}

TEST_F(BundledSoundsTest, LoopsMeetWithoutAClickOrAGap) {
  int loops = 0;
  for (const auto& [path, e] : sounds()) {
    if (!e.looped) continue;
    SCOPED_TRACE(path);
    ++loops;
    Pcm pcm = decode(path);
    const size_t n = pcm.frames();
    double total = 0, seam = 0;
    for (int c = 0; c < pcm.channels; ++c) {
      EXPECT_LE(std::fabs(pcm.at(n - 1, c) - pcm.at(0, c)), 0.01) << "channel " << c;
      for (size_t f = 0; f < n; ++f) total += pcm.at(f, c) * pcm.at(f, c);
      // The 200 ms round the seam, the end running into the start.
      for (size_t f = 0; f < 4410; ++f)
        seam += pcm.at(n - 1 - f, c) * pcm.at(n - 1 - f, c) + pcm.at(f, c) * pcm.at(f, c);
    }
    double meanDb = 10 * std::log10(total / double(n));
    double seamDb = 10 * std::log10(seam / 8820.0);
    EXPECT_GT(seamDb, meanDb - 12) << "the music drops out at the seam";
  }
  EXPECT_GE(loops, 5);
}

TEST_F(BundledSoundsTest, CalibrationTrackKicksOnEveryBeatAtExactly128Bpm) {
  const SoundEntry* e = sound("assets/shared/music/offsetSong.ogg");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->bpm, 128);
  // Eight beats at 128 BPM are exactly 165375 frames at 44.1 kHz.
  EXPECT_EQ(e->rate, 44100);
  EXPECT_EQ(e->frames % 165375, 0);
  Pcm pcm = decode(e->path);
  std::vector<double> beats;
  for (double t = 0; t + 60 < e->seconds() * 1000; t += 60000.0 / 128) beats.push_back(t);
  EXPECT_EQ(beats.size(), size_t(std::lround(e->seconds() * 128 / 60)));
  const double offset = hitOffset(mono(pcm), pcm.rate, beats);
  EXPECT_GE(offset, -2);
  EXPECT_LE(offset, 8);
}

}  // namespace
