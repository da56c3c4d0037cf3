/*
 * Compares a picture with its stored reference channel by channel and reports the count, the worst
 * difference and the first place that is off. A failed comparison leaves the actual picture beside
 * the reference, and a later pass removes it. In update mode the picture becomes the reference and
 * nothing is compared. Large frames can be averaged down first, which evens out single-pixel
 * differences.
 */
#include "support/Golden.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/image/PngCodec.h"
#include "runtime/Error.h"

namespace testsupport {

namespace {

bool updating() {
  const char* v = std::getenv("ZINDLE_UPDATE_GOLDEN");
  return v && std::string(v) == "1";
}

// The largest difference among the four bytes, not their sum: 0x10203040 against 0x10253042 gives
// 5.
int channelDiff(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    int d = std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
    worst = std::max(worst, d);
  }
  return worst;
}

}  // namespace

std::string goldenPath(const std::string& name) { return std::string(ZINDLE_FIXTURES) + "/golden/" + name + ".png"; }

::testing::AssertionResult matchesGolden(const platform::image::Image& actual, const std::string& name,
                                         int tolerance) {
  const std::string expectedPath = goldenPath(name);
  const std::string actualPath = std::string(ZINDLE_FIXTURES) + "/golden/" + name + ".actual.png";
  if (updating()) {
    // Overwrites the reference even when it already matches.
    platform::image::PngCodec::save(actual, expectedPath);
    return ::testing::AssertionSuccess() << "wrote " << expectedPath;
  }
  platform::image::Image expected;
  try {
    expected = platform::image::PngCodec::load(expectedPath);
  } catch (const runtime::Error& e) {
    // Saved here too, so a new test's picture can be looked at before it is accepted as the
    // reference.
    platform::image::PngCodec::save(actual, actualPath);
    return ::testing::AssertionFailure() << "no reference image " << expectedPath << " (" << e.what()
                                         << "); the picture is in " << actualPath;
  }
  std::ostringstream problem;
  if (expected.width != actual.width || expected.height != actual.height) {
    problem << "size " << actual.width << " x " << actual.height << " instead of " << expected.width << " x "
            << expected.height;
  } else {
    size_t bad = 0;
    int worst = 0;
    size_t first = 0;
    for (size_t i = 0; i < actual.pixels.size(); ++i) {
      int d = channelDiff(actual.pixels[i], expected.pixels[i]);
      if (d <= tolerance) continue;
      // The count is tested before it grows, so only the first bad pixel sets the index.
      if (bad++ == 0) first = i;
      worst = std::max(worst, d);
    }
    if (bad == 0) {
      std::error_code ec;
      // The error code overload keeps a missing file, the usual case, from throwing.
      std::filesystem::remove(actualPath, ec);
      return ::testing::AssertionSuccess();
    }
    // The index turns back into column and row: at width 320, index 645 is (5, 2).
    problem << bad << " pixels differ by more than " << tolerance << " (worst " << worst << "), first at ("
            << first % actual.width << ", " << first / actual.width << "): 0x" << std::hex
            << actual.pixels[first] << " instead of 0x" << expected.pixels[first];
  }
  platform::image::PngCodec::save(actual, actualPath);
  return ::testing::AssertionFailure() << name << ": " << problem.str() << "; the picture is in " << actualPath;
}

platform::image::Image boxShrink(const platform::image::Image& full, int factor) {
  platform::image::Image out;
  // Division drops the remainder: a width of 1283 with factor 4 gives 320, and the last three
  // columns are not read.
  out.width = full.width / factor;
  out.height = full.height / factor;
  out.pixels.resize(size_t(out.width * out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      // Channels are summed apart so that none carries into its neighbour.
      uint32_t sum[4] = {};
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) {
          const uint32_t p = full.pixels[size_t((y * factor + dy) * full.width + x * factor + dx)];
          for (int c = 0; c < 4; ++c) sum[c] += (p >> (c * 8)) & 0xFF;
        }
      uint32_t p = 0;
      // The average rounds down: a sum of 4079 over 16 pixels gives 254.
      for (int c = 0; c < 4; ++c) p |= (sum[c] / uint32_t(factor * factor)) << (c * 8);
      out.pixels[size_t(y * out.width + x)] = p;
    }
  return out;
}

}  // namespace testsupport
