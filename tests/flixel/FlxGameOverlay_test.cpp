// The game's display children (the sound tray, the splash) reach the screen
// over what the cameras drew.
#include <gtest/gtest.h>

#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/ui/FlxSoundTray.h"
#include "platform/app/Stage.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "support/GlTestContext.h"

namespace flixel {
namespace {

constexpr uint32_t kBackground = 0xFF2060C0;

uint32_t pixelAt(platform::gl::GLDevice& device, int x, int y) {
  return device.readPixels(x, y, 1, 1).pixels[0];
}

TEST(FlxGameOverlay, TheSoundTrayShowsOverTheCamerasWhileVisible) {
  ZINDLE_REQUIRE_GL(device);
  system::FlxAssets::registerDefaultFonts();
  // A target of the game's own size, so stage, game and pixels line up.
  constexpr int width = 1280, height = 720;
  auto target = device->createRenderTarget(width, height);
  device->setTarget(target.get());
  platform::app::Stage::current().setSize(width, height);
  probe::Game game(probe::initial<probe::ProbeState>());
  FlxG::cameras->set_bgColor(kBackground);
  auto* tray = FlxG::game->soundTray.get();
  ASSERT_NE(tray, nullptr);
  tray->silent = true;

  game.frame(17);
  EXPECT_EQ(pixelAt(*device, width / 2, 4), kBackground) << "a hidden tray draws nothing";

  tray->showIncrement();
  game.frame(17);
  // The tray's half-transparent black over the camera's colour.
  const uint32_t shaded = pixelAt(*device, width / 2, 4);
  EXPECT_NE(shaded, kBackground);
  EXPECT_NEAR(double((shaded >> 8) & 0xFF), ((kBackground >> 8) & 0xFF) / 2.0, 3);
  EXPECT_NEAR(double(shaded & 0xFF), (kBackground & 0xFF) / 2.0, 3);
  EXPECT_EQ(pixelAt(*device, width / 2, height - 2), kBackground) << "nothing below the tray";

  tray->visible = false;
  game.frame(17);
  EXPECT_EQ(pixelAt(*device, width / 2, 4), kBackground);
  device->setTarget(nullptr);
}

}  // namespace
}  // namespace flixel
