// Script messages on the gameplay screen, drawn through the GPU offscreen
// against a reference picture: the newest line on top, the older one pushed
// down by its height.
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
#include "tempra/states/PlayStateFixture.h"

namespace {

namespace fs = std::filesystem;
using tempra::data::scripts::DebugLuaText;

// Gives the test's content root the font that the debug lines ask for and registers it under its
// asset path, so the drawn text has the same glyphs as the reference picture.
class DebugTextPicture : public playstate_test::PlayStateTest {
 protected:
  void SetUp() override {
    PlayStateTest::SetUp();
    // The lines' own face, as the game ships it.
    const fs::path font = fs::path(root) / "assets/fonts/vcr.ttf";
    fs::create_directories(font.parent_path());
    // Overwriting lets the copy succeed when the file is already there.
    fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / "assets/fonts/vcr.ttf", font, fs::copy_options::overwrite_existing);
    // The game registers its fonts at start-up.
    platform::text::Font::registerFont(font.string(), true, "assets/fonts/vcr.ttf");
  }
};

TEST_F(DebugTextPicture, TwoLinesWithinASecondStackNewestFirst) {
  ZINDLE_REQUIRE_GL(gl);
  auto song = state();
  song->addTextToDebug("onCreate: first message");
  // Ages the first line by half a second, so the second arrives while the first is still shown.
  song->luaDebugGroup->update(0.5);
  song->addTextToDebug("onUpdate: second message", 0xFFFF6060);
  // A new line goes in at index 0, so the newest is always read from the front.
  auto* newer = dynamic_cast<DebugLuaText*>(song->luaDebugGroup->members[0].get());
  auto* older = dynamic_cast<DebugLuaText*>(song->luaDebugGroup->members[1].get());
  ASSERT_TRUE(newer && older);
  ASSERT_EQ(newer->y, 10);
  ASSERT_EQ(older->y, 10 + newer->get_height());

  constexpr int kWidth = 360, kHeight = 64;
  // Brings the game's scale to 1, so the picture's size does not depend on a scale left by earlier
  // code.
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  // Both device pointers are static and would outlive the test, so they are set back to null
  // before the comparison.
  flixel::graphics::FlxGraphic::setDevice(gl);
  flixel::graphics::tile::TileCanvas::setDevice(gl);
  auto target = gl->createRenderTarget(kWidth, kHeight);
  gl->setTarget(target.get());
  gl->clear(0);
  auto camera = runtime::make<flixel::FlxCamera>(0, 0, kWidth, kHeight, 1);
  camera->bgColor = 0xFF304060;
  // The mask drops the alpha byte, leaving 0x304060; opacity is the separate last argument.
  camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
  const flixel::CameraList cameras{camera};
  for (DebugLuaText* line : {newer, older}) line->set_cameras(&cameras);
  song->luaDebugGroup->draw();
  camera->render();
  camera->presentCanvas();
  // Read while the target is still bound; after setTarget(nullptr) the drawing is no longer the
  // current target.
  const auto image = gl->readPixels();
  camera->clearDrawStack();
  gl->setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-states/debug-text-two-lines", 3));
}

}  // namespace
