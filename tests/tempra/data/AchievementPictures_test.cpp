// The pop-up at full alpha and the icon, locked and unlocked, drawn through
// a camera into an offscreen target and compared with reference pictures.
#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/GLDevice.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/GameFixture.h"
#include "tempra/data/AchievementObject.h"
#include "tempra/data/AttachedAchievement.h"

namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using runtime::Ref;
using tempra::data::AchievementObject;
using tempra::data::Achievements;
using tempra::data::AttachedAchievement;

// The engine drawing into a fresh target of `w` x `h` on the shared device.
struct Canvas {
  Canvas(platform::gl::GLDevice& device, int w, int h) : device(device) {
    // The scale mode is global. At 1 a game pixel covers one target pixel, whatever ran before.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    // Both classes keep the device in a static, and both need the one whose target is read back.
    flixel::graphics::FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
  }
  // The body runs before the members are destroyed, so the device lets go of the target while it
  // still exists, and no static is left pointing at the device.
  ~Canvas() {
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    flixel::graphics::FlxGraphic::setDevice(nullptr);
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
};

struct AchievementPicturesTest : tempra_test::GameFixture {
  AchievementPicturesTest() {
    bindMainSlot();
    for (const char* name : {"toastie", "lockedachievement"}) {
      auto bitmap = platform::display::BitmapData::fromFile(std::string(ZINDLE_FIXTURES) +
                                                            "/tempra/achievements/" + name + ".png");
      // Cached under the game's own path, so the pop-up and the icon find these pictures by their
      // usual lookup.
      FlxG::bitmap->add(runtime::Dynamic(bitmap), false,
                        "assets/images/achievements/" + std::string(name) + ".png");
    }
  }
  // The order matters: queued draws go out first, effects over them, and only presentCanvas brings
  // the result to the target that is read. Clearing the stack last keeps these draws out of a
  // later shot.
  static platform::image::Image shoot(platform::gl::GLDevice& device, FlxCamera& camera) {
    camera.render();
    camera.drawFX();
    camera.presentCanvas();
    auto image = device.readPixels();
    camera.clearDrawStack();
    return image;
  }
};

TEST_F(AchievementPicturesTest, ThePopupAtFullAlpha) {
  ZINDLE_REQUIRE_GL(device);
  Canvas canvas(*device, 540, 220);
  auto camera = runtime::make<FlxCamera>(0, 0, 540, 220, 1);
  camera->bgColor = 0xFF406080;
  // The mask drops the alpha byte, 0xFF406080 to 0x406080, because opacity is passed separately as
  // 1.
  camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
  auto pop = runtime::make<AchievementObject>("toastie", camera.get());
  // 40 frames of 17 ms are 680 ms, after the fade-in and well before the fade-out. The assertion
  // stops the test if the timing changes, before a half-faded picture is compared.
  game.frames(40, 17);
  ASSERT_DOUBLE_EQ(pop->alpha, 1);
  pop->draw();
  EXPECT_TRUE(testsupport::matchesGolden(shoot(*device, *camera), "tempra-achievements/popup", 8));
  pop->destroy();
}

TEST_F(AchievementPicturesTest, TheIconLockedAndUnlocked) {
  ZINDLE_REQUIRE_GL(device);
  struct Case {
    bool unlocked;
    const char* golden;
  } cases[] = {{false, "tempra-achievements/icon_locked"}, {true, "tempra-achievements/icon_unlocked"}};
  // The locked case has to come first: unlocking is recorded in static state, and the icon picks
  // its picture when it is built.
  for (const auto& c : cases) {
    Canvas canvas(*device, 120, 120);
    auto camera = runtime::make<FlxCamera>(0, 0, 120, 120, 1);
    camera->bgColor = 0xFF202020;
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    if (c.unlocked) Achievements::unlockAchievement("toastie");
    auto icon = runtime::make<AttachedAchievement>(5, 5, "toastie");
    flixel::CameraList cameras{camera};
    // The icon's constructor is given no camera, so it must be pointed at this one before drawing
    // for the shot to contain it.
    icon->set_cameras(&cameras);
    icon->draw();
    EXPECT_TRUE(testsupport::matchesGolden(shoot(*device, *camera), c.golden, 3)) << c.golden;
  }
}

}  // namespace
