#include "support/GlTestContext.h"

#include <memory>

#include "platform/app/Application.h"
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
    app->open(config, platform::app::RunMode::Offscreen);
    return &app->device();
  } catch (const std::exception&) {
    app.reset();
    failed() = true;
    return nullptr;
  }
}

void GlTestContext::release() { shared().reset(); }

}  // namespace testsupport
