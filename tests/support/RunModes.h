#pragma once
// A picture test's frame drawn in each run mode: offscreen, and in a real
// window where an X display exists, the window's frame also kept as a
// screenshot in the test folder.

#include <functional>
#include <string>

#include "platform/app/Application.h"
#include "platform/image/Image.h"

namespace testsupport {

struct RunModeShot {
  // The golden image, compared after a 4 x 4 shrink.
  std::string golden;
  int tolerance = 6;
  // The screenshot's name in the test folder ("<keptAs>_window.png"); none
  // when empty.
  std::string keptAs;
};

// Opens a 1280 x 720 application in each run mode and calls `draw`, which
// brings the game where the picture is and returns the frame; `tearDown`
// then ends the game before the application closes. An offscreen run that
// cannot open skips the test, a window that cannot open fails it.
void shootInEachRunMode(const RunModeShot& shot,
                        const std::function<platform::image::Image(platform::app::Application&)>& draw,
                        const std::function<void()>& tearDown);

}  // namespace testsupport
