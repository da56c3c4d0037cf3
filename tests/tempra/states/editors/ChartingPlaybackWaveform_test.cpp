// The waveform's sample reduction over small synthetic buffers: peaks per
// row and channel, a mono sound mirrored, rows only where whole samples
// fall, sums into the same lists, and the walk held to the section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/text/FlxText.h"
#include "flixel/util/FlxSave.h"
#include "platform/audio/SoundData.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "tempra/states/editors/ChartingContent.h"
#include "tempra/states/editors/ChartingState.h"

namespace {

using platform::audio::SoundData;
using tempra::states::editors::ChartingState;

std::shared_ptr<const SoundData> buffer(std::vector<int16_t> pcm, int channels) {
  // At 1000 Hz a frame lasts 1 ms, so a range of 0 to 4 covers exactly four frames.
  return SoundData::fromPcm(std::move(pcm), 1000, channels, "fixture");
}

// `side` is 0 for left and 1 for right; `which` is 0 for the list of negative peaks and 1 for the
// positive ones.
double at(const runtime::Ref<runtime::Array>& lists, int side, int which, int row) {
  return lists->get(side).asArray()->get(which).asArray()->get(row).asFloat();
}
// Counts the left side's positive list. A fresh list already holds one zero, so a count of 1 can
// mean that nothing was read.
int rows(const runtime::Ref<runtime::Array>& lists) {
  return lists->get(0).asArray()->get(1).asArray()->get_length();
}

TEST(ChartingPlaybackWaveform, NoBufferGivesFreshLists) {
  EXPECT_EQ(runtime::json::stringify(runtime::Dynamic(ChartingState::waveformData(nullptr, 0, 10))),
            "[[[0],[0]],[[0],[0]]]");
}

TEST(ChartingPlaybackWaveform, PeaksPerRowAndChannel) {
  const double top = 32767.0 / 65535;
  struct Case {
    const char* name;
    std::vector<int16_t> pcm;
    int channels;
    double leftMax, rightMax, leftMin;
  };
  // Samples are divided by 65535, so full scale comes to just under 0.5. A negative peak goes to
  // the other list as a positive number, and -32768 counts as 32767. Stereo samples interleave, so
  // eight values are four frames, left first.
  const std::vector<Case> cases = {
      {"mono full scale, mirrored", {32767, 0, 0, 0}, 1, top, top, 0},
      {"stereo, right silent", {32767, 0, 0, 0, 0, 0, 0, 0}, 2, top, 0, 0},
      {"a negative sample as a magnitude", {-32768, 0, 0, 0}, 1, 0, 0, 32767.0 / 65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto sound = buffer(c.pcm, c.channels);
    auto lists = ChartingState::waveformData(sound.get(), 0, 4, 1, nullptr, 4);
    EXPECT_DOUBLE_EQ(at(lists, 0, 1, 0), c.leftMax);
    EXPECT_DOUBLE_EQ(at(lists, 1, 1, 0), c.rightMax);
    EXPECT_DOUBLE_EQ(at(lists, 0, 0, 0), c.leftMin);
  }
}

// Four frames over 1280 rows give about 0.003 of a frame per row, less than a whole sample, so the
// lists keep only their starting zero.
TEST(ChartingPlaybackWaveform, FewerSamplesThanRowsWritesNothing) {
  auto sound = buffer({32767, 0, 0, 0}, 1);
  auto lists = ChartingState::waveformData(sound.get(), 0, 4, 1, nullptr, 1280);
  EXPECT_EQ(runtime::json::stringify(runtime::Dynamic(lists)), "[[[0],[0]],[[0],[0]]]");
}

TEST(ChartingPlaybackWaveform, TheSameListsTwiceAddUp) {
  auto sound = buffer({16000, 0, 0, 0}, 1);
  auto lists = ChartingState::waveformData(sound.get(), 0, 4, 1, nullptr, 4);
  // Passing the first result back in adds this pass to it: 16000/65535 twice, about 0.488.
  ChartingState::waveformData(sound.get(), 0, 4, 1, lists, 4);
  EXPECT_DOUBLE_EQ(at(lists, 0, 1, 0), 2 * 16000.0 / 65535);
}

TEST(ChartingPlaybackWaveform, RowsStopAtOneMoreThanAskedAndAtTheBuffersEnd) {
  // 6400 frames over 640 rows is 10 a row; the limit tolerates one row beyond the 640.
  auto long_ = buffer(std::vector<int16_t>(6400, 100), 1);
  EXPECT_LE(rows(ChartingState::waveformData(long_.get(), 0, 6400, 1, nullptr, 640)), 641);
  // A section past the audio's end reads nothing beyond the last frame.
  auto short_ = buffer(std::vector<int16_t>(10, 100), 1);
  // At 10 frames a row, the ten frames there are fill a single row.
  EXPECT_LE(rows(ChartingState::waveformData(short_.get(), 0, 6400, 1, nullptr, 640)), 1);
  // Starting at 20 ms, past the ten frames, leaves just the starting zero.
  EXPECT_EQ(rows(ChartingState::waveformData(short_.get(), 20, 6420, 1, nullptr, 640)), 1);
}

}  // namespace

namespace {

class ChartingPlaybackWaveformScreenTest : public game_test::ChartingContent {
 protected:
  // The options live in the save slot; an unbound slot gets fields here.
  static void choose(bool inst) {
    if (!flixel::FlxG::save->data) flixel::FlxG::save->data = runtime::makeAnon();
    // The voices stay off either way, so the pixels come from the instrumental alone.
    flixel::FlxG::save->data->set(runtime::Symbol("chart_waveformInst"), runtime::Dynamic(inst));
    flixel::FlxG::save->data->set(runtime::Symbol("chart_waveformVoices"), runtime::Dynamic(false));
  }
};

TEST_F(ChartingPlaybackWaveformScreenTest, TheInstrumentalDrawsBlueRowsAndUncheckingClearsThem) {
  writeOgg("assets/songs/test/Inst.ogg");
  open(R"({"song": "Test", "bpm": 150, "keys": 4, "lanes": 2, "player1": "bf", "player2": "dad",)"
       R"( "arrowSkin": "default", "events": [], "notes": [{"sectionBeats": 4, "sectionNotes": []}]})");
  ChartingState* e = editor();
  // choose() puts a new object in an empty slot; this reference restores what was there before.
  const runtime::Ref<runtime::Anon> before = flixel::FlxG::save->data;
  choose(true);
  e->updateWaveform();
  auto* pixels = e->waveformSprite->get_pixels().get();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width(), 320);
  // Colours are ARGB: opaque blue where there is sound, alpha 0 where nothing is drawn. Column 160
  // is the middle of the 320.
  EXPECT_EQ(pixels->getPixel32(160, 5), 0xFF0000FFu) << "a row of the tone";
  EXPECT_EQ(pixels->getPixel32(160, 600), 0x00FFFFFFu) << "past the sound's end";
  choose(false);
  e->updateWaveform();
  // Fetched again because a redraw may replace the bitmap and leave the old pointer stale.
  pixels = e->waveformSprite->get_pixels().get();
  EXPECT_EQ(pixels->getPixel32(160, 5), 0x00FFFFFFu);
  flixel::FlxG::save->data = before;
}

}  // namespace
