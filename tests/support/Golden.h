#pragma once
// Golden images: a rendered picture compared with a PNG under
// tests/fixtures/golden/ within a per-channel tolerance. On a mismatch the
// actual picture is written next to the expected one as <name>.actual.png;
// with ZINDLE_UPDATE_GOLDEN=1 a missing or different reference is (re)written.

#include <gtest/gtest.h>

#include <string>

#include "platform/image/Image.h"

namespace testsupport {

std::string goldenPath(const std::string& name);

// `name` without ".png". Passes when every channel of every pixel is within
// `tolerance` of the reference.
::testing::AssertionResult matchesGolden(const platform::image::Image& actual, const std::string& name,
                                         int tolerance = 2);

// Each `factor` x `factor` block averaged into one pixel (per channel), so
// golden pictures stay small and compare shapes and colours rather than
// single pixels.
platform::image::Image boxShrink(const platform::image::Image& full, int factor = 4);

}  // namespace testsupport
