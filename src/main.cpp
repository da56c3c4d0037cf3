// The process entry: prepares the object runtime (every class registered),
// opens the window (offscreen when there is no display or with --headless)
// and starts the engine's game object, whose frame loop the platform drives.
// Until the game's own start-up lands, the engine's intro splash leads to a
// state that shows what the engine draws: animated sprites from an atlas
// through a zoomed, scrolled camera.
//
// Options: --headless, --frames N (stop after N frames), --screenshot FILE
// (the last frame as PNG), and the "--window-<attribute>=<value>" overrides.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/FlxSprite.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/FlxState.h"
#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/app/WindowConfig.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "platform/system/Log.h"
#include "platform/system/MessageBox.h"
#include "runtime/Registry.h"

namespace {

// The first state until the game's own start-up lands: animated sprites
// from an atlas drawn here at start-up (a Sparrow description made in code),
// through a zoomed camera that scrolls slowly back and forth.
class DemoState : public flixel::FlxState {
 public:
  static constexpr int kFrame = 32;
  static constexpr int kFrames = 8;

  void create() override {
    auto frames = flixel::graphics::frames::FlxAtlasFrames::fromSparrow(runtime::toDynamic(atlasGraphic()),
                                                                          runtime::Dynamic(atlasXml()));
    const uint32_t tints[] = {0xFFFFFFFF, 0xFFFFB0B0, 0xFFB0FFB0, 0xFFB0C0FF, 0xFFFFF0A0};
    for (int row = 0; row < 5; ++row) {
      for (int column = 0; column < 9; ++column) {
        auto sprite = runtime::make<flixel::FlxSprite>(352 + column * 64.0, 200 + row * 64.0);
        sprite->set_frames(frames);
        sprite->animation->addByPrefix("spin", "spin", 6 + column * 2);
        sprite->animation->play(std::string("spin"), false, false, (row + column) % kFrames);
        sprite->set_angle((row * 9 + column) * 8.0);
        sprite->scale->set(1 + row * 0.15, 1 + row * 0.15);
        sprite->set_flipX(column % 2 == 1);
        sprite->set_color(tints[(row + column) % 5]);
        sprite->set_alpha(row == 4 ? 0.6 : 1.0);
        add(sprite.get());
      }
    }
    camera_ = flixel::FlxG::camera;
    if (camera_) {
      camera_->bgColor = 0xFF1C2340;
      camera_->set_zoom(1.6);
      camera_->flash(0xFFFFFFFF, 0.6);
    }
  }

  void update(double elapsed) override {
    flixel::FlxState::update(elapsed);
    time_ += elapsed;
    if (camera_) camera_->scroll->set(std::sin(time_ * 0.6) * 80, std::cos(time_ * 0.4) * 30);
  }

 private:
  // Eight frames of a wheel whose spokes turn, in one row.
  static runtime::Ref<flixel::graphics::FlxGraphic> atlasGraphic() {
    auto bitmap = runtime::make<platform::display::BitmapData>(kFrame * kFrames, kFrame, true, 0u);
    for (int f = 0; f < kFrames; ++f) {
      const double turn = f * M_PI / 2 / kFrames;
      for (int y = 0; y < kFrame; ++y) {
        for (int x = 0; x < kFrame; ++x) {
          const double dx = x + 0.5 - kFrame / 2.0, dy = y + 0.5 - kFrame / 2.0;
          const double r = std::sqrt(dx * dx + dy * dy);
          if (r > 15) continue;
          const double a = std::atan2(dy, dx) - turn;
          const bool spoke = std::abs(std::sin(2 * a)) < 0.25 && r > 4;
          uint32_t color = r > 13 ? 0xFFFFD060 : spoke ? 0xFFFFFFFF : 0xFF3A78D8;
          if (r < 4) color = 0xFFE04848;
          bitmap->setPixel32(f * kFrame + x, y, color);
        }
      }
    }
    return flixel::graphics::FlxGraphic::fromBitmapData(bitmap, false, std::string("demo-atlas"));
  }

  static std::string atlasXml() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TextureAtlas imagePath=\"demo.png\">\n";
    for (int f = 0; f < kFrames; ++f) {
      char line[160];
      std::snprintf(line, sizeof line,
                    "  <SubTexture name=\"spin%04d\" x=\"%d\" y=\"0\" width=\"%d\" height=\"%d\"/>\n", f,
                    f * kFrame, kFrame, kFrame);
      xml += line;
    }
    return xml + "</TextureAtlas>\n";
  }

  runtime::Ref<flixel::FlxCamera> camera_;
  double time_ = 0;
};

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
  // The engine's intro splash comes first, then the demo state.
  auto game = runtime::make<flixel::FlxGame>(0, 0, flixel::FlxGame::InitialState::of<DemoState>(), 60, 60, false);
  game->addToStage();
  // Added after the game's own listener, so it sees the drawn frame.
  app.stage().enterFrame.add([&](platform::input::Event&) {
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
