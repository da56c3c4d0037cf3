#include "ApplicationMain.h"

#include <algorithm>
#include <cstdlib>

#include "Main.h"
#include "ManifestResources.h"
#include "flixel/system/FlxPreloader.h"
#include "flixel/util/_FlxSave/FlxSharedObject.h"
#include "platform/app/Application.h"
#include "platform/app/FatalSignals.h"
#include "platform/app/Stage.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "platform/system/Log.h"
#include "platform/system/Storage.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"
#include "tempra/backend/DebugDisplay.h"

using runtime::Dynamic;

std::vector<std::string> ApplicationMain::arguments;

namespace {

struct Options {
  platform::app::RunMode mode = platform::app::RunMode::Auto;
  int frames = 0;
  std::string screenshot;
};

// What is left once the window overrides are taken.
Options parseOptions(const std::vector<std::string>& args) {
  Options options;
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

Options options;

}  // namespace

int ApplicationMain::main() { return create(); }

void ApplicationMain::setMetadata() {
  auto& meta = platform::app::Application::meta();
  meta["build"] = "3";
  meta["company"] = "KorvoTeam";
  meta["file"] = "Vs. Zindle";
  meta["name"] = "Vs. Zindle";
  meta["packageName"] = "org.korvoteam.vszindle";
  meta["version"] = "0.2.7";
  flixel::util::_FlxSave::FlxSharedObject::applicationCompany = meta["company"];
  flixel::util::_FlxSave::FlxSharedObject::applicationFile = meta["file"];
}

platform::app::WindowConfig ApplicationMain::windowConfig(const Dynamic& config) {
  platform::app::WindowConfig window;
  if (config.isNull()) return window;
  for (const std::string& name : runtime::Reflect::fields(config)) {
    const Dynamic value = runtime::Reflect::field(config, name);
    // The window and its context share one record; an unknown name or a
    // value of the wrong kind leaves it as it was.
    if (name == "rootPath") continue;
    platform::app::WindowConfig tried = window;
    if (tried.set(name, value.toString())) window = tried;
  }
  return window;
}

int ApplicationMain::create(const Dynamic& config) {
  platform::app::Application app;
  ManifestResources::init(config);
  setMetadata();
  // Beside the error guard's reports, once the storage folder is known.
  platform::app::FatalSignals::install(platform::system::Storage::applicationStorageDirectory(
                                           flixel::util::_FlxSave::FlxSharedObject::applicationCompany,
                                           flixel::util::_FlxSave::FlxSharedObject::applicationFile) +
                                       "crash/");
  platform::app::WindowConfig window = windowConfig(config);
  std::vector<std::string> rest = window.applyArguments(arguments);
  options = parseOptions(rest);
  app.open(window, options.mode);
  if (app.offscreen()) platform::system::Log::notice("Running offscreen");

  // The display root overlays live in; the loading screen comes first.
  auto root = runtime::make<platform::display::Stage>(app.windowWidth() > 0 ? app.windowWidth() : window.width,
                                                      app.windowHeight() > 0 ? app.windowHeight() : window.height);
  root->setStageRoot(true);
  auto preloader = runtime::make<flixel::system::FlxPreloader>();
  preloader->showOn(*root);
  // Every library is ready or read by name from its manifest when asked;
  // loading has nothing to wait for.
  preloader->dispatchEvent("complete");
  bool started = false;
  platform::app::Stage& stage = app.stage();
  stage.enterFrame.add([&](platform::input::Event&) {
    if (started) return;
    if (!preloader->removed()) {
      preloader->dispatchEvent("enterFrame");
      return;
    }
    started = true;
    start(*root);
  });
  const int code = app.run(options.frames);
  // The overlay listens to the engine's signals, which go with the game.
  Main::fpsVar = nullptr;
  Main::root = nullptr;
  return code;
}

void ApplicationMain::start(platform::display::Stage& stage) {
  Main::root = runtime::Ref<platform::display::DisplayObjectContainer>(&stage);
  Main::main();
  stage.dispatchEvent("resize");
  platform::app::Application* app = platform::app::Application::current();
  if (app && app->fullscreen()) stage.dispatchEvent("fullScreen");
  if (!app || options.screenshot.empty() || options.frames <= 0) return;
  // After the game's and the overlay's listeners, so it sees the whole frame.
  app->stage().enterFrame.add([app](platform::input::Event&) {
    if (app->frameCount() + 1 >= options.frames)
      platform::image::PngCodec::save(app->device().readPixels(), options.screenshot);
  });
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<ApplicationMain>("ApplicationMain").staticMethod("main", &ApplicationMain::main);
}
