/*
 * Gives tests one call that loads the reference, compares sizes and then pixels, and answers with
 * a gtest result carrying the details of a mismatch. On too many differing pixels it also saves
 * the actual image in the build folder, so the two can be looked at side by side.
 */
#pragma once
// Compares a bitmap with a reviewed PNG under the golden folder. With
// ZINDLE_UPDATE_GOLDEN=1 a missing or differing reference is (re)written
// for review instead.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/image/PngCodec.h"

namespace platform::testing {

// tolerance applies to each channel, alpha included, and allowedPixels to the number of pixels
// beyond it. With the defaults, a single channel off by 3 is enough to fail.
inline ::testing::AssertionResult matchesGolden(const display::BitmapData& bitmap,
                                                const std::string& name, int tolerance = 2,
                                                int allowedPixels = 0) {
  std::string path = std::string(ZINDLE_FIXTURES) + "/golden/platform-bitmap/" + name + ".png";
  // Only whether the variable is set counts, not its value.
  bool update = std::getenv("ZINDLE_UPDATE_GOLDEN") != nullptr;
  if (update && !std::filesystem::exists(path)) {
    image::PngCodec::save(bitmap.toImage(), path);
    return ::testing::AssertionSuccess() << "wrote " << path;
  }
  image::Image expected = image::PngCodec::load(path);
  // Must come before the loop, which uses one index for both pixel arrays.
  if (expected.width != bitmap.width() || expected.height != bitmap.height())
    return ::testing::AssertionFailure() << name << ": size " << bitmap.width() << "x"
                                         << bitmap.height() << ", expected " << expected.width
                                         << "x" << expected.height;
  int bad = 0, worst = 0;
  for (size_t i = 0; i < expected.pixels.size(); ++i) {
    uint32_t a = expected.pixels[i], b = bitmap.data()[i];
    int diff = 0;
    for (int s = 0; s < 32; s += 8)
      diff = std::max(diff, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
    // A pixel counts once, by its worst channel.
    if (diff > tolerance) ++bad;
    worst = std::max(worst, diff);
  }
  if (bad > allowedPixels) {
    // The result is still a failure after rewriting, so the new reference can pass only on the
    // next run.
    if (update) image::PngCodec::save(bitmap.toImage(), path);
    std::string actual = std::string(ZINDLE_BUILD_DIR) + "/" + name + ".actual.png";
    image::PngCodec::save(bitmap.toImage(), actual);
    return ::testing::AssertionFailure() << name << ": " << bad << " pixels differ (worst " << worst
                                         << "), actual image in " << actual;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace platform::testing
