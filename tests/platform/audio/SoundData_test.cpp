/*
 * Builds sound data from encoded tones, either decoded whole or left to be streamed, and checks
 * that both forms answer alike for length, tags and peaks. The last argument of fromBytes is the
 * length in milliseconds above which a sound is streamed, so a low value sends a short tone down
 * that path. The cache tests load real files, which writeTemp puts in a temporary folder, and
 * compare pointers to see whether data is shared.
 */
#include "platform/audio/SoundData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AudioFixtures.h"
#include "platform/audio/SoundCache.h"
#include "runtime/Error.h"

namespace platform::audio {
namespace {

// The folder comes from ZINDLE_TEST_TMP, or /tmp when that isn't set. A file of the same name is
// overwritten. The unnamed stream is destroyed at the end of its statement, so the file is closed
// before its path is returned.
std::string writeTemp(const std::string& name, const std::vector<uint8_t>& bytes) {
  const char* tmp = std::getenv("ZINDLE_TEST_TMP");
  std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "audio";
  std::filesystem::create_directories(dir);
  std::string path = (dir / name).string();
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(SoundData, LengthIsInMillisecondsFromTheFrames) {
  auto data = SoundData::fromBytes(audio_test::tone(1.5, 2, 48000), "tone");
  EXPECT_DOUBLE_EQ(data->length(), 1500.0);
  EXPECT_FALSE(data->streamed());
  // 1.5 s at 48000 is 72000 frames; the size counts the values of both channels.
  EXPECT_EQ(data->pcm()->size(), size_t{72000 * 2});
}

TEST(SoundData, LongSoundsAreStreamedWithTheSameLengthAndTags) {
  auto bytes = audio_test::tone(2.0, 1, 44100, 0.5f, {"Long", "Someone"});
  auto streamed = SoundData::fromBytes(bytes, "long", 1000.0);
  EXPECT_TRUE(streamed->streamed());
  // Streamed data has no decoded samples, so users of pcm() must expect null.
  EXPECT_EQ(streamed->pcm(), nullptr);
  EXPECT_DOUBLE_EQ(streamed->length(), 2000.0);
  EXPECT_EQ(streamed->title(), "Long");
  EXPECT_EQ(streamed->artist(), "Someone");
}

TEST(SoundData, PeaksFollowThePositionInDecodedAndStreamedData) {
  auto bytes = audio_test::tone(1.0, 2, 44100, 0.8f, {}, /*silentFirst=*/true);
  // The same checks run with the default limit and with 100 ms, which the 1 s tone exceeds.
  for (double streamAbove : {SoundData::kStreamAboveMs, 100.0}) {
    auto data = SoundData::fromBytes(bytes, "half", streamAbove);
    SCOPED_TRACE(data->streamed() ? "streamed" : "decoded");
    // 100 ms lies in the silent first part and 750 ms in the tone.
    Peaks quiet = data->peaksAt(100);
    EXPECT_LT(quiet.left, 0.01);
    Peaks loud = data->peaksAt(750);
    EXPECT_NEAR(loud.left, 0.8, 0.1);
    // The right channel is half as loud as the left, so swapped channels would show.
    EXPECT_NEAR(loud.right, 0.4, 0.1);
    // Past the end the peaks are exactly 0, not those of the last samples.
    Peaks past = data->peaksAt(5000);
    EXPECT_EQ(past.left, 0);
  }
}

TEST(SoundData, MissingFileGivesAClearError) {
  try {
    SoundData::load("/nonexistent/dir/song.ogg");
    FAIL() << "no error";
  } catch (const runtime::Error& error) {
    EXPECT_STREQ(error.what(), "Could not open sound file '/nonexistent/dir/song.ogg'");
  }
}

TEST(SoundCache, DecodesOncePerIdAndSharesTheData) {
  std::string path = writeTemp("cached.ogg", *audio_test::tone(0.2));
  SoundCache cache;
  auto first = cache.load("sounds/beep", path);
  auto second = cache.load("sounds/beep", path);
  // Equal pointers: the second load hands out the same object.
  EXPECT_EQ(first, second);
  EXPECT_EQ(first->pcm(), second->pcm());
  EXPECT_EQ(cache.get("sounds/beep"), first);
  // Another id is another entry, even for the same file.
  EXPECT_NE(cache.load("sounds/other", path), first);
  EXPECT_TRUE(cache.remove("sounds/beep"));
  EXPECT_EQ(cache.get("sounds/beep"), nullptr);
  // Once removed, the id loads into a new object rather than the earlier one.
  EXPECT_NE(cache.load("sounds/beep", path), first);
}

TEST(SoundCache, AFailedLoadCachesNothing) {
  std::vector<uint8_t> truncated = *audio_test::tone(0.2);
  // Half a file makes the load throw, and the id must not stay behind as an empty entry.
  truncated.resize(truncated.size() / 2);
  std::string path = writeTemp("truncated.ogg", truncated);
  SoundCache cache;
  EXPECT_THROW(cache.load("sounds/cut", path), runtime::Error);
  EXPECT_FALSE(cache.has("sounds/cut"));
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace platform::audio
