// Transitions on the GPU, offscreen, half way through: a tile wipe from the
// left and a downward and a diagonal fade, each shown at a quarter of the
// game's size against its golden picture.
#include <gtest/gtest.h>

#include <memory>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/addons/transition/TransitionFade.h"
#include "flixel/addons/transition/TransitionTiles.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace flixel::addons::transition {
namespace {

using runtime::make;
using runtime::Ref;
using P = TransitionPhase;

// The golden pictures are 1280 / 4 = 320 by 720 / 4 = 180 pixels.
constexpr int kWidth = 1280, kHeight = 720, kShrink = 4;

// An offscreen screen with one camera of the game's size. It installs the device in two static
// places, so it has to exist before an effect is drawn and clears both when it goes.
struct Screen {
  explicit Screen(platform::gl::GLDevice& device) : device(device) {
    // A scale of 1 makes one game pixel one target pixel, whatever scale mode was in force before.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    graphics::FlxGraphic::setDevice(&device);
    graphics::tile::TileCanvas::setDevice(&device);
    target = device.createRenderTarget(kWidth, kHeight);
    camera = make<FlxCamera>(0, 0, kWidth, kHeight, 1);
  }
  ~Screen() {
    // The target is unbound first, because the members, the render target among them, are released
    // only after this body. The static pointers are cleared so that none is left to a device a
    // later test doesn't use.
    device.setTarget(nullptr);
    graphics::tile::TileCanvas::setDevice(nullptr);
    graphics::FlxGraphic::setDevice(nullptr);
  }
  platform::image::Image draw(TransitionEffect& effect) {
    device.setTarget(target.get());
    device.clear(0xFF000000);
    effect.set_camera(camera.get());
    // Whatever the camera still holds is dropped first, so that the picture shows this effect
    // alone. The opaque fill then serves as the game beneath, in a colour that differs from the
    // black of the clear.
    camera->clearDrawStack();
    camera->canvas->clear();
    camera->fill(0xFF203040, false, 1);
    effect.draw();
    // The effect's draws are only queued on the camera until here: render carries them out and
    // presentCanvas brings the camera's canvas to the target, so reading the pixels has to come
    // last.
    camera->render();
    camera->presentCanvas();
    camera->clearDrawStack();
    return testsupport::boxShrink(device.readPixels(), kShrink);
  }
  platform::gl::GLDevice& device;
  std::shared_ptr<platform::gl::RenderTarget> target;
  Ref<FlxCamera> camera;
};

Ref<TransitionData> describe(const char* type, double dx, double dy) {
  return make<TransitionData>(std::string(type), std::nullopt, 1.0, math::FlxPoint::get(dx, dy), runtime::Dynamic(),
                              nullptr, TransitionCameraMode::DEFAULT);
}

void step(TransitionEffect& effect, double seconds) {
  // Adding 0.5 rounds to the nearest whole frame: half a second gives int(30.5) = 30 frames and
  // can't lose one to a fraction just below 30.
  for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
    effect.update(1.0 / 60);
    util::FlxTimer::globalManager->update(1.0 / 60);
    tweens::FlxTween::globalManager->update(1.0 / 60);
  }
}

TEST(TransitionRender, TilesFromTheLeftHalfWay) {
  ZINDLE_REQUIRE_GL(device);
  probe::Game g;
  // Made after the game, since its constructor looks at FlxG::scaleMode, and before the tiles, so
  // that the device is in place when they are built.
  Screen screen(*device);
  auto tiles = make<TransitionTiles>(describe("tiles", 1, 0));
  tiles->setStatus(P::EMPTY);
  tiles->start(P::IN);
  // Columns start 0.025 s apart and play for about 0.375 s. After half a second roughly the first
  // five have settled, those up to about the twentieth are part way, and the rest are still empty.
  step(*tiles, 0.5);
  EXPECT_TRUE(testsupport::matchesGolden(screen.draw(*tiles), "transition_tiles_left_half"));
  tiles->destroy();
}

TEST(TransitionRender, FadesHalfWay) {
  ZINDLE_REQUIRE_GL(device);
  probe::Game g;
  Screen screen(*device);
  struct Case {
    const char* name;
    double dx, dy;
  };
  // One straight and one diagonal direction, because the two use different pictures: a strip
  // stretched across the screen and a wide image at its own size.
  for (const Case& c : {Case{"transition_fade_down_half", 0, 1}, Case{"transition_fade_diagonal_half", 1, 1}}) {
    SCOPED_TRACE(c.name);
    auto fade = make<TransitionFade>(describe("fade", c.dx, c.dy));
    fade->start(P::IN);
    step(*fade, 0.5);
    EXPECT_TRUE(testsupport::matchesGolden(screen.draw(*fade), c.name));
    fade->destroy();
  }
}

}  // namespace
}  // namespace flixel::addons::transition
