// A script's text on the gameplay state's HUD camera below the script
// output on the top camera, drawn through the GPU offscreen against a
// reference picture: the text centred in its field with its outline, the
// newest debug line on top and the older one half faded under it.
#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/text/Font.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/data/scripts/DebugLuaText.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/states/PlayStateFixture.h"

namespace {

namespace fs = std::filesystem;
using tempra::data::scripts::DebugLuaText;
using tempra::data::scripts::ModchartText;

// Draws with the same font file the game uses, placed under the test's own content root because
// the text classes look it up by its asset path.
class ScriptTextPicture : public playstate_test::PlayStateTest {
 protected:
  void SetUp() override {
    PlayStateTest::SetUp();
    const fs::path font = fs::path(root) / "assets/fonts/vcr.ttf";
    fs::create_directories(font.parent_path());
    // Without overwrite_existing, copy_file throws when a font is already there.
    fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / "assets/fonts/vcr.ttf", font, fs::copy_options::overwrite_existing);
    // The game registers its fonts at start-up.
    platform::text::Font::registerFont(font.string(), true, "assets/fonts/vcr.ttf");
  }
};

TEST_F(ScriptTextPicture, AScriptTextUnderTwoDebugLinesOneFading) {
  ZINDLE_REQUIRE_GL(gl);
  constexpr int kWidth = 320, kHeight = 96;
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  // The device is held by the classes and not by an object, so both need it before anything is
  // drawn and both are set back to null at the end.
  flixel::graphics::FlxGraphic::setDevice(gl);
  flixel::graphics::tile::TileCanvas::setDevice(gl);
  auto target = gl->createRenderTarget(kWidth, kHeight);
  gl->setTarget(target.get());
  gl->clear(0);

  auto song = state();
  song->camHUD = runtime::make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
  song->camHUD->bgColor = 0xFF304060;
  song->camOther = runtime::make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
  // A zero background leaves this camera clear, so the HUD below it stays visible around the debug
  // lines.
  song->camOther->bgColor = 0;
  auto text = runtime::make<ModchartText>(0, 64, "SCRIPT TEXT", kWidth);
  text->set_color(0xFFFFE080);
  song->addTextToDebug("onCreate: fading line");
  // Only the first line exists while these 5.5 seconds pass, so it alone fades, to the alpha of
  // 0.5 asserted below; the line added next keeps 1.
  song->luaDebugGroup->update(5.5);
  song->addTextToDebug("onUpdate: new line", 0xFF60FF60);
  // A new line goes to the front of the group, so index 0 is the newest. The casts give null for
  // another type, which the assertion stops before alpha is read.
  auto* newer = dynamic_cast<DebugLuaText*>(song->luaDebugGroup->members[0].get());
  auto* older = dynamic_cast<DebugLuaText*>(song->luaDebugGroup->members[1].get());
  ASSERT_TRUE(newer && older);
  ASSERT_DOUBLE_EQ(older->alpha, 0.5);
  ASSERT_EQ(newer->alpha, 1);

  // The packed colour is split for fill: the low 24 bits are the colour, 0x304060 for the HUD
  // camera, and the top byte becomes an opacity out of 255.
  for (flixel::FlxCamera* camera : {song->camHUD.get(), song->camOther.get()})
    camera->fill(camera->bgColor & 0xFFFFFF, false, (camera->bgColor >> 24) / 255.0);
  text->draw();
  song->luaDebugGroup->draw();
  // The order of this list is the stacking order: the HUD camera is presented first, so the debug
  // lines land over the script text.
  for (flixel::FlxCamera* camera : {song->camHUD.get(), song->camOther.get()}) {
    camera->render();
    camera->presentCanvas();
  }
  // The pixels are read while the render target is still set; the comparison at the end needs only
  // this image and no device.
  const auto image = gl->readPixels();
  for (flixel::FlxCamera* camera : {song->camHUD.get(), song->camOther.get()}) camera->clearDrawStack();
  gl->setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-data-scripts/script-text-under-debug-lines", 3));
}

}  // namespace
