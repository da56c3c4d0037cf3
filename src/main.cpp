// The process entry: prepares the object runtime (every class registered),
// opens the window (offscreen when there is no display or with --headless)
// and starts the engine's game object, whose frame loop the platform drives.
// Until states draw through cameras, the first state shows the platform's
// test scene.
//
// Options: --headless, --frames N (stop after N frames), --screenshot FILE
// (the last frame as PNG), and the "--window-<attribute>=<value>" overrides.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "flixel/FlxGame.h"
#include "flixel/FlxState.h"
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

// The first state: draws the test scene into the screen each frame.
class StartState : public flixel::FlxState {
 public:
  static platform::app::TestScene* scene;
  void draw() override {
    if (scene) scene->draw();
    FlxState::draw();
  }
};
platform::app::TestScene* StartState::scene = nullptr;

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
  StartState::scene = &scene;
  // The intro splash comes with the sound and sprite classes; until then
  // the game starts straight at its first state.
  auto game = runtime::make<flixel::FlxGame>(0, 0, flixel::FlxGame::InitialState::of<StartState>(), 60, 60, true);
  game->addToStage();
  // Added after the game's own listener, so it sees the drawn frame.
  app.stage().enterFrame.add([&](platform::input::Event&) {
    const bool last = options.frames > 0 && app.frameCount() + 1 >= options.frames;
    if (last && !options.screenshot.empty()) {
      platform::image::PngCodec::save(device.readPixels(), options.screenshot);
    }
  });
  const int code = app.run(options.frames);
  StartState::scene = nullptr;
  return code;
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
