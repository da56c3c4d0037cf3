#include "support/GlTestContext.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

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
    keepDriverLoaded();
    return &app->device();
  } catch (const std::exception&) {
    app.reset();
    failed() = true;
    return nullptr;
  }
}

void GlTestContext::release() { shared().reset(); }

void GlTestContext::keepDriverLoaded() {
  std::vector<std::string> drivers;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && std::strstr(info->dlpi_name, "_dri.so"))
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &drivers);
  // Opening a loaded library again with RTLD_NODELETE pins it; the extra
  // handle is never closed on purpose.
  for (const auto& path : drivers) dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace testsupport
