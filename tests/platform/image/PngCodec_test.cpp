/*
 * Checks PNG decoding, encoding and file access against small fixture images and pixels held in
 * memory. Pixels are 0xAARRGGBB with straight alpha, in rows from the top. Failures of every kind
 * tested have to arrive as runtime::Error, and those from loading a file must name that file.
 */
#include "platform/image/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/Error.h"

namespace platform::image {
namespace {

std::string fixture(const std::string& name) {
  return std::string(ZINDLE_FIXTURES) + "/platform/png/" + name;
}

struct DecodeCase {
  const char* file;
  int width, height;
  std::vector<uint32_t> pixels;
};

// Every format ends up as 8 bits per channel: grey is copied to all three colours, palette entries
// take their own alpha, and 16-bit samples are reduced. The pixel 0x00F0F0F0 keeps its colour
// although it is fully transparent.
TEST(PngCodec, DecodesEveryColourTypeToStraightArgb) {
  const DecodeCase cases[] = {
      {"gray8.png", 2, 2, {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF404040}},
      {"gray_alpha.png", 2, 1, {0x80101010, 0x00F0F0F0}},
      {"palette_trns.png", 3, 1, {0xFFFF0000, 0x4000FF00, 0xFF0000FF}},
      {"rgba16.png", 1, 1, {0x8012ABFF}},
      {"rgb8.png", 2, 1, {0xFF010203, 0xFFFAFBFC}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Image image = PngCodec::load(fixture(c.file));
    EXPECT_EQ(image.width, c.width);
    EXPECT_EQ(image.height, c.height);
    EXPECT_EQ(image.pixels, c.pixels);
  }
}

TEST(PngCodec, EncodeThenDecodeKeepsEveryPixelIncludingAlpha) {
  Image image{3, 2, {0x00000000, 0x80FF0000, 0xFF00FF00, 0x010000FF, 0xFFFFFFFF, 0x7F123456}};
  Image back = PngCodec::decode(PngCodec::encode(image));
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PngCodec, SaveAndLoadThroughAFile) {
  const char* tmp = std::getenv("ZINDLE_TEST_TMP");
  // Uses the directory from the environment if one is set, otherwise the system's temporary one.
  std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(dir);
  std::string path = (dir / "png_codec_roundtrip.png").string();
  Image image{1, 1, {0xCC336699}};
  PngCodec::save(image, path);
  EXPECT_EQ(PngCodec::load(path).pixels, image.pixels);
  std::filesystem::remove(path);
}

TEST(PngCodec, BadInputThrowsAClearError) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"bad_crc.png", "corrupt data"},
      {"truncated.png", "corrupt data"},
      {"huge_header.png", "too large"},
      {"missing.png", "cannot open"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      PngCodec::load(fixture(c.file));
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The decoder sees only bytes, so the file name has to be added on the loading side.
      EXPECT_NE(std::string(e.what()).find(c.file), std::string::npos) << e.what();
    }
  }
  // A GIF signature, followed below by empty input: neither may be read as a PNG.
  const uint8_t notPng[] = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
  EXPECT_THROW(PngCodec::decode(notPng), runtime::Error);
  EXPECT_THROW(PngCodec::decode({}), runtime::Error);
}

TEST(PngCodec, RefusesToEncodeInconsistentImages) {
  EXPECT_THROW(PngCodec::encode(Image{}), runtime::Error);
  // Two by two needs four pixels, but only three are given.
  EXPECT_THROW(PngCodec::encode(Image{2, 2, {0, 0, 0}}), runtime::Error);
}

}  // namespace
}  // namespace platform::image
