#include "support/GlTestContext.h"

#include <memory>

#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"

namespace testsupport {

namespace {

std::unique_ptr<platform::app::Application>& shared() {
  static std::unique_ptr<platform::app::Application> app;
  return app;
}

bool& failed() {
  static bool f = false;
  return f;
}

}  // namespace

platform::gl::GLDevice* GlTestContext::device() {
  auto& app = shared();
  if (app) return &app->device();
  if (failed() || platform::app::Application::current()) return nullptr;
  try {
    app = std::make_unique<platform::app::Application>();
    platform::app::WindowConfig config;
    config.width = 64;
    config.height = 64;
    config.hidden = true;
    // Opening records the window's size on the stage; this hidden helper
    // window is not what the tests lay their games out on, so the stage
    // keeps the size it had.
    platform::app::Stage& stage = platform::app::Stage::current();
    const int width = stage.stageWidth(), height = stage.stageHeight();
    app->open(config, platform::app::RunMode::Offscreen);
    stage.setSize(width, height);
    return &app->device();
  } catch (const std::exception&) {
    app.reset();
    failed() = true;
    return nullptr;
  }
}

void GlTestContext::release() { shared().reset(); }

}  // namespace testsupport
