// The process entry: prepares the object runtime (every class registered),
// opens the window (offscreen when there is no display or with --headless)
// and runs the frame loop. Until the engine's first state exists, the
// window shows the platform's test scene.
//
// Options: --headless, --frames N (stop after N frames), --screenshot FILE
// (the last frame as PNG), and the "--window-<attribute>=<value>" overrides.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/app/TestScene.h"
#include "platform/app/WindowConfig.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "platform/system/Log.h"
#include "platform/system/MessageBox.h"
#include "runtime/Registry.h"

namespace {

struct Options {
  platform::app::RunMode mode = platform::app::RunMode::Auto;
  int frames = 0;
  std::string screenshot;
  platform::app::WindowConfig window;
};

Options parseOptions(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  args = options.window.applyArguments(args);
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--headless") {
      options.mode = platform::app::RunMode::Offscreen;
    } else if (a == "--frames" && hasValue) {
      options.frames = std::max(0, std::atoi(args[++i].c_str()));
    } else if (a == "--screenshot" && hasValue) {
      options.screenshot = args[++i];
    } else {
      platform::system::Log::warn("Unknown option \"" + a + "\"");
    }
  }
  return options;
}

int runProgram(int argc, char** argv) {
  runtime::Registry::registerAll();
  Options options = parseOptions(argc, argv);
  platform::app::Application app;
  app.open(options.window, options.mode);
  if (app.offscreen()) platform::system::Log::notice("Running offscreen");

  platform::gl::GLDevice& device = app.device();
  platform::app::TestScene scene(device);
  app.stage().enterFrame.add([&](platform::input::Event&) {
    scene.draw();
    const bool last = options.frames > 0 && app.frameCount() + 1 >= options.frames;
    if (last && !options.screenshot.empty()) {
      platform::image::PngCodec::save(device.readPixels(), options.screenshot);
    }
  });
  return app.run(options.frames);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return runProgram(argc, argv);
  } catch (const std::exception& e) {
    platform::system::MessageBox::alert(e.what(), "Error");
    return -1;
  }
}
