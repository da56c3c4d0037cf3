/*
 * Runs one picture test offscreen first and then in a window, with a new application each time.
 * Both frames are held to the same golden image, so the two modes must agree with it within one
 * tolerance.
 */
#include "support/RunModes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <filesystem>

#include "platform/image/PngCodec.h"
#include "support/Golden.h"
#include "support/GlTestContext.h"

namespace testsupport {

namespace {

void keep(const platform::image::Image& frame, const std::string& name) {
  const char* tmp = std::getenv("ZINDLE_TEST_TMP");
  const std::string folder = tmp && *tmp ? tmp : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(folder);
  platform::image::PngCodec::save(frame, folder + "/" + name + "_window.png");
}

}  // namespace

void shootInEachRunMode(const RunModeShot& shot,
                        const std::function<platform::image::Image(platform::app::Application&)>& draw,
                        const std::function<void()>& tearDown) {
  using platform::app::RunMode;
  for (RunMode mode : {RunMode::Offscreen, RunMode::Window}) {
    const bool window = mode == RunMode::Window;
    SCOPED_TRACE(window ? "window" : "offscreen");
    const char* display = std::getenv("DISPLAY");
    if (window && (!display || !*display)) continue;
    // The shared test context owns an application of its own, which has to go before this one
    // opens.
    GlTestContext::release();
    platform::app::Application app;
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.resizable = false;
    try {
      app.open(config, mode);
      GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      // The skip returns from the whole function, so the window mode is not tried; a failed window
      // is recorded and the loop goes on.
      if (!window) GTEST_SKIP() << e.what();
      ADD_FAILURE() << e.what();
      continue;
    }
    const platform::image::Image frame = draw(app);
    // A mismatch does not return, so the screenshot is still kept and the tear-down still runs.
    EXPECT_TRUE(matchesGolden(boxShrink(frame), shot.golden, shot.tolerance));
    if (window && !shot.keptAs.empty()) keep(frame, shot.keptAs);
    tearDown();
    app.close();
  }
}

}  // namespace testsupport
