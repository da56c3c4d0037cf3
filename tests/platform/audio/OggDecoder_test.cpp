/*
 * Decodes tones that the fixtures encode in memory and compares the result with what went into the
 * encoder: format, length, level, tags and the samples after a seek. The rest feeds empty,
 * foreign, cut or damaged bytes in and looks at the error that comes out. errorOf chains the
 * whole-data check, the constructor and a full decode, so a table of bad inputs can share one loop
 * whichever step refuses them.
 */
#include "platform/audio/OggDecoder.h"

#include <gtest/gtest.h>

#include "AudioFixtures.h"
#include "runtime/Error.h"

namespace platform::audio {
namespace {

TEST(OggDecoder, DecodesWhatWasEncoded) {
  struct Case {
    double seconds;
    int channels;
    int rate;
  };
  for (Case c : {Case{0.5, 1, 44100}, Case{1.25, 2, 48000}, Case{0.1, 1, 22050}}) {
    SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
    OggDecoder decoder(audio_test::tone(c.seconds, c.channels, c.rate), "tone");
    EXPECT_EQ(decoder.sampleRate(), c.rate);
    EXPECT_EQ(decoder.channels(), c.channels);
    // The cast drops any part frame. 1.25 s at 48000 gives 60000 frames, and with two channels
    // decodeAll must return 120000 values.
    const int64_t expected = static_cast<int64_t>(c.seconds * c.rate);
    EXPECT_EQ(decoder.frames(), expected);
    std::vector<int16_t> pcm = decoder.decodeAll();
    ASSERT_EQ(static_cast<int64_t>(pcm.size()), expected * c.channels);
    int peak = 0;
    // Widened to int first, since -32768 has no positive int16_t counterpart.
    for (int16_t s : pcm) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak / 32767.0, 0.5, 0.08);  // lossy, but the level survives
  }
}

TEST(OggDecoder, ReadsTitleAndArtistTags) {
  OggDecoder tagged(audio_test::tone(0.1, 1, 44100, 0.5f, {"Blue Hour", "Kite Engine"}), "tagged");
  EXPECT_EQ(tagged.title(), "Blue Hour");
  EXPECT_EQ(tagged.artist(), "Kite Engine");
  // A sound without tags reports empty strings, not an error.
  OggDecoder plain(audio_test::tone(0.1), "plain");
  EXPECT_EQ(plain.title(), "");
  EXPECT_EQ(plain.artist(), "");
}

TEST(OggDecoder, SeekThenReadGivesTheSameSamplesAsAWholeDecode) {
  auto bytes = audio_test::tone(1.0);
  OggDecoder whole(bytes, "tone");
  std::vector<int16_t> all = whole.decodeAll();
  OggDecoder seeking(bytes, "tone");
  // 30000 is a frame number here and a sample index into the whole decode below; the two agree
  // only for one channel.
  seeking.seek(30000);
  std::vector<int16_t> part(500);
  ASSERT_EQ(seeking.read(part.data(), 500), 500);
  EXPECT_TRUE(std::equal(part.begin(), part.end(), all.begin() + 30000));
}

// Takes its own copy because the bytes are moved into the decoder, which is why checkComplete has
// to run first. "no error" matches none of the expected messages, so input that is wrongly
// accepted fails the test.
std::string errorOf(std::vector<uint8_t> bytes) {
  try {
    OggDecoder::checkComplete(bytes, "bad.ogg");
    OggDecoder decoder(std::make_shared<std::vector<uint8_t>>(std::move(bytes)), "bad.ogg");
    decoder.decodeAll();
  } catch (const runtime::Error& error) {
    return error.what();
  }
  return "no error";
}

TEST(OggDecoder, BadDataGivesAClearError) {
  // Long enough that its middle is audio, past the setup headers.
  const std::vector<uint8_t> good = *audio_test::tone(3.0);
  auto cut = [&](size_t size) { return std::vector<uint8_t>(good.begin(), good.begin() + size); };
  auto flipped = good;
  // XOR with a nonzero value changes each of the 64 bytes, so none can survive by chance.
  for (size_t i = good.size() / 2; i < good.size() / 2 + 64; ++i) flipped[i] ^= 0x5a;
  auto noHeader = good;
  for (size_t i = 30; i < 60; ++i) noHeader[i] = 0;
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* message;
  };
  // The last row expects only the part that names the sound, so any wording after it passes.
  const Case cases[] = {
      {"empty", {}, "Sound 'bad.ogg' is empty"},
      {"not Ogg", std::vector<uint8_t>(200, 'x'), "Sound 'bad.ogg' is not Ogg Vorbis data"},
      {"cut in a page header", cut(20), "Sound 'bad.ogg' is truncated"},
      {"cut in the middle", cut(good.size() / 2), "Sound 'bad.ogg' is truncated"},
      {"last byte missing", cut(good.size() - 1), "Sound 'bad.ogg' is truncated"},
      {"damaged audio page", flipped, "Sound 'bad.ogg' is corrupt"},
      {"damaged Vorbis header", noHeader, "Sound 'bad.ogg' "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Searching backwards from position 0 can match only there, which makes this a test for a
    // prefix.
    EXPECT_EQ(errorOf(c.bytes).rfind(c.message, 0), 0u) << errorOf(c.bytes);
  }
}

// A streamed sound opens its decoder without the whole-file check first.
TEST(OggDecoder, ADecoderAloneRefusesEmptyAndForeignData) {
  // Constructing is enough to throw; nothing is decoded.
  for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>(), std::vector<uint8_t>(200, 'x')})
    EXPECT_THROW(OggDecoder(std::make_shared<std::vector<uint8_t>>(bytes), "bad.ogg"), runtime::Error)
        << bytes.size() << " bytes";
}

}  // namespace
}  // namespace platform::audio
