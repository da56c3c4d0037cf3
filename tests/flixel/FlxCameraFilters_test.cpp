// A camera's shader filters, offscreen: the picture drawn through an
// inverting shader while the filter is set and enabled, and unchanged once
// it is removed or filters are disabled.
#include <gtest/gtest.h>

#include "flixel/addons/display/FlxRuntimeShader.h"
#include "platform/display/ShaderFilter.h"
#include "support/CameraFilterScene.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace flixel {
namespace {

using runtime::Dynamic;
using runtime::make;

using testsupport::kInvert;
using testsupport::Scene;

TEST(FlxCameraFilters, InvertingShaderOnACameraThenRemoved) {
  ZINDLE_REQUIRE_GL(device);
  Scene scene(*device);
  // This unfiltered picture is the baseline for the later comparisons, so it has to be drawn
  // before any filter is set.
  const platform::image::Image plain = scene.draw();
  auto filter = make<platform::display::ShaderFilter>(make<addons::display::FlxRuntimeShader>(std::string(kInvert)));
  scene.camera->filters = runtime::makeArray({Dynamic(filter)});
  const platform::image::Image inverted = scene.draw();
  EXPECT_TRUE(testsupport::matchesGolden(inverted, "camera_filter_invert"));
  EXPECT_EQ(inverted.pixels[0], plain.pixels[0]) << "outside the camera nothing changes";
  // Column 30 of row 20 in a picture 48 pixels wide, a point inside the camera. Plain and inverted
  // red add up to 255, so 200 would become 55, give or take 2.
  const uint32_t inside = plain.pixels[size_t(20 * 48 + 30)], flipped = inverted.pixels[size_t(20 * 48 + 30)];
  EXPECT_NEAR(int((flipped >> 16) & 0xFF), 255 - int((inside >> 16) & 0xFF), 2);

  scene.camera->filtersEnabled = false;
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "disabled";
  // The flag goes back on first, since with it off the next two lists would match the plain
  // picture without being tried.
  scene.camera->filtersEnabled = true;
  scene.camera->filters = runtime::makeArray({Dynamic(std::string("not a filter"))});
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "nothing of use in the list";
  // Two inversions cancel, 255 - (255 - r) = r, so this holds only if the second entry works on
  // the output of the first.
  scene.camera->filters = runtime::makeArray({Dynamic(filter), Dynamic(filter)});
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "inverted twice";
  scene.camera->filters = nullptr;
  EXPECT_EQ(scene.draw().pixels, plain.pixels) << "removed";
}

}  // namespace
}  // namespace flixel
