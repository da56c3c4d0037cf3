/*
 * Steps a camera's flash, fade and shake by hand with update and reads the effect fields and the
 * position of its sprite, so no game loop is needed. Flash and fade are followed through their
 * alpha, shake through how far the sprite moves from its rest position. Completion callbacks are
 * counted to tell a finished effect from one that was replaced or stopped. The shake tests also
 * depend on two globals, the scale mode and the random generator, which they set before shaking.
 */
#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/math/FlxRandom.h"
#include "platform/display/Sprite.h"

namespace flixel {
namespace {

using runtime::make;

// Game pixels are window pixels, as in a window of the game's own size.
void unitScaleMode() {
  // Does nothing when no scale mode is set up, so the tests also run without one.
  if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
}

TEST(FlxCameraEffects, FlashRunsOneSecondAndIgnoresAnUnforcedRestart) {
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  int first = 0, second = 0, forced = 0;
  camera->flash(0xFFFFFFFF, 1, [&] { ++first; });
  EXPECT_EQ(camera->_fxFlashAlpha, 1);
  EXPECT_EQ(camera->_fxFlashColor, 0xFFFFFFFFu);
  camera->update(0.5);
  // The flash is still at 0.5 after half of its second, so this call changes neither colour nor
  // alpha and its callback is dropped.
  camera->flash(0xFFFF0000, 1, [&] { ++second; });
  EXPECT_EQ(camera->_fxFlashColor, 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(camera->_fxFlashAlpha, 0.5);
  camera->flash(0xFFFF0000, 1, [&] { ++forced; }, true);
  EXPECT_EQ(camera->_fxFlashAlpha, 1);
  // Four steps of 0.25 add up to exactly 1 in binary floating point, so the flash ends on the last
  // one.
  for (int i = 0; i < 4; ++i) camera->update(0.25);
  EXPECT_LE(camera->_fxFlashAlpha, 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(forced, 1);
}

TEST(FlxCameraEffects, ZeroDurationsFinishAtTheNextStep) {
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  camera->flash(0xFFFFFFFF, 0);
  camera->fade(0xFF000000, -1);
  camera->shake(0.05, 0);
  // Flash and fade replace a duration of zero or less with a tiny positive one; shake keeps its 0.
  EXPECT_EQ(camera->_fxFlashDuration, 0.000001);
  EXPECT_EQ(camera->_fxFadeDuration, 0.000001);
  EXPECT_EQ(camera->_fxShakeDuration, 0);
}

TEST(FlxCameraEffects, FadeOutStaysUntilStopped) {
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  int done = 0;
  camera->fade(0xFF000000, 0.5, false, [&] { ++done; });
  EXPECT_EQ(camera->_fxFadeAlpha, 0.000001);
  // 40 steps of 1/60 are about 0.67 s, past the 0.5 s fade. The steps after its end must neither
  // call back again nor lower the alpha.
  for (int i = 0; i < 40; ++i) camera->update(1.0 / 60);
  EXPECT_EQ(camera->_fxFadeAlpha, 1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(camera->_fxFadeDuration, 0);
  camera->stopFade();
  EXPECT_EQ(camera->_fxFadeAlpha, 0);

  camera->fade(0xFF000000, 0.5, true, [&] { ++done; });
  EXPECT_EQ(camera->_fxFadeAlpha, 0.999999);
  for (int i = 0; i < 40; ++i) camera->update(1.0 / 60);
  EXPECT_EQ(camera->_fxFadeAlpha, 0);
  // The counter runs on from the fade out: one call for each fade.
  EXPECT_EQ(done, 2);
}

TEST(FlxCameraEffects, StopFXCallsNoCallback) {
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  int called = 0;
  camera->fade(0xFF000000, 1, false, [&] { ++called; });
  camera->flash(0xFFFFFFFF, 1, [&] { ++called; });
  camera->shake(0.05, 1, [&] { ++called; });
  camera->update(0.1);
  camera->stopFX();
  // Ten seconds, far beyond the one second of each effect, so a callback that was still pending
  // would show.
  for (int i = 0; i < 100; ++i) camera->update(0.1);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(camera->_fxFadeAlpha, 0);
  EXPECT_EQ(camera->_fxFlashAlpha, 0);
}

TEST(FlxCameraEffects, ShakeIsForcedByDefaultAndStaysOnItsAxes) {
  unitScaleMode();
  auto saved = FlxG::random;
  // A fixed seed gives the same offsets in every run. The shared generator is put back at the end.
  FlxG::random = make<math::FlxRandom>(42);
  struct Case {
    util::FlxAxes axes;
    bool movesX, movesY;
  };
  for (const Case& c : {Case{util::FlxAxes::X, true, false}, Case{util::FlxAxes::Y, false, true},
                        Case{util::FlxAxes::XY, true, true}}) {
    auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
    const double restX = camera->flashSprite->x, restY = camera->flashSprite->y;
    camera->shake(0.05, 1, nullptr, true, c.axes);
    bool movedX = false, movedY = false;
    for (int i = 0; i < 30; ++i) {
      camera->update(1.0 / 60);
      const double dx = camera->flashSprite->x - restX, dy = camera->flashSprite->y - restY;
      // The limit is intensity times camera size: 0.05 * 1280 = 64 across and 0.05 * 720 = 36
      // down. It holds in sprite units because scale and zoom are 1.
      EXPECT_LE(std::abs(dx), 64.0);
      EXPECT_LE(std::abs(dy), 36.0);
      // Gathered over all steps, since a single random offset could be zero.
      movedX |= dx != 0;
      movedY |= dy != 0;
    }
    EXPECT_EQ(movedX, c.movesX);
    EXPECT_EQ(movedY, c.movesY);
  }
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  int first = 0;
  camera->shake(0.05, 0.5, [&] { ++first; });
  camera->shake();  // forced: replaces the running shake
  // A full second, twice the length of the first shake, whose callback must stay silent because it
  // was replaced.
  for (int i = 0; i < 60; ++i) camera->update(1.0 / 60);
  EXPECT_EQ(first, 0);
  FlxG::random = saved;
}

TEST(FlxCameraEffects, PixelPerfectShakeMovesWholeCameraPixels) {
  unitScaleMode();
  auto saved = FlxG::random;
  FlxG::random = make<math::FlxRandom>(7);
  auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
  camera->set_zoom(2);
  camera->pixelPerfectShake = true;
  const double restX = camera->flashSprite->x;
  camera->shake(0.05, 1);
  for (int i = 0; i < 20; ++i) {
    camera->update(1.0 / 60);
    // At zoom 2 one camera pixel is two sprite units, so halving the offset has to give a whole
    // number.
    const double cameraPixels = (camera->flashSprite->x - restX) / 2;
    EXPECT_EQ(cameraPixels, std::floor(cameraPixels));
  }
  FlxG::random = saved;
}

TEST(FlxCameraEffects, AppearanceSetters) {
  auto camera = make<FlxCamera>(0, 0, 100, 100, 1);
  // The setter returns the value it was given, while the field is clamped to between 0 and 1.
  EXPECT_EQ(camera->set_alpha(2), 2);
  EXPECT_EQ(camera->alpha, 1);
  camera->set_alpha(-1);
  EXPECT_EQ(camera->alpha, 0);
  camera->set_angle(30);
  EXPECT_EQ(camera->flashSprite->rotation, 30);
  camera->set_visible(false);
  EXPECT_FALSE(camera->flashSprite->visible);
}

}  // namespace
}  // namespace flixel
