// What a Lua script puts on the gameplay screen, drawn through the GPU
// offscreen at a fixed time and compared with a reference picture: a plain
// rectangle on the game camera, an atlas sprite playing its animation with
// additive blending over it, a sprite tweened half way to clear, and a
// bordered text in the mod's own font on the display camera.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "flixel/text/FlxText.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "flixel/util/FlxTimer.h"
#include "flixel/util/FlxTimerManager.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/Image.h"
#include "platform/image/PngCodec.h"
#include "runtime/Map.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/ModchartText.h"

namespace {

namespace fs = std::filesystem;
using runtime::Dynamic;
using tempra::data::scripts::ModchartSprite;
using tempra::data::scripts::ModchartText;

// The scene: a steel-blue board, the glow on its right edge (so half of it
// adds onto the board and half onto the dark background), a white square
// fading out over the board's lower left corner, and the caption below.
constexpr const char* kScene = R"(
function onCreate()
  makeLuaSprite('board', '', 120, 120)
  makeGraphic('board', 560, 320, '305878')
  setObjectCamera('board', 'game')
  addLuaSprite('board', true)

  makeAnimatedLuaSprite('glow', 'glow', 560, 200)
  addAnimationByPrefix('glow', 'pulse', 'pulse', 10, true)
  setBlendMode('glow', 'add')
  setObjectCamera('glow', 'game')
  addLuaSprite('glow', true)

  makeLuaSprite('fade', '', 80, 360)
  makeGraphic('fade', 160, 160, 'FFFFFF')
  setObjectCamera('fade', 'game')
  addLuaSprite('fade', true)
  doTweenAlpha('fading', 'fade', 0, 0.5, 'linear')

  makeLuaText('caption', 'SCRIPT TEXT', 900, 190, 540)
  setTextSize('caption', 64)
  setTextFont('caption', 'scenefont.ttf')
  setTextColor('caption', 'FFE080')
  setTextBorder('caption', 5, 'C02060')
  setObjectCamera('caption', 'hud')
  addLuaText('caption')
end
)";

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kGlowSide = 240;
// The glow's four frames: what each adds to what lies under it.
const uint32_t kGlowFrames[] = {0xFF802000, 0xFF008020, 0xFF600080, 0xFF606000};

class LuaScenePicture : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    savedMod_ = tempra::Paths::currentModDirectory;
    tempra::Paths::currentModDirectory = "scenemod";
    const fs::path font = fs::path(root) / "content/scenemod/fonts/scenefont.ttf";
    fs::create_directories(font.parent_path());
    fs::copy_file(fs::path(ZINDLE_BUILD_DIR) / "assets/fonts/bahn.ttf", font,
                  fs::copy_options::overwrite_existing);
    writeGlow();
  }
  void TearDown() override {
    tempra::Paths::currentModDirectory = savedMod_;
    LuaGameTest::TearDown();
  }

  // A strip of square frames "pulse0000".., each one flat colour.
  void writeGlow() {
    const int frames = int(std::size(kGlowFrames));
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"glow.png\">\n";
    platform::image::Image image{frames * kGlowSide, kGlowSide,
                                 std::vector<uint32_t>(size_t(frames) * kGlowSide * kGlowSide)};
    for (int i = 0; i < frames; ++i) {
      xml += "  <SubTexture name=\"pulse000" + std::to_string(i) + "\" x=\"" + std::to_string(i * kGlowSide) +
             "\" y=\"0\" width=\"" + std::to_string(kGlowSide) + "\" height=\"" + std::to_string(kGlowSide) +
             "\"/>\n";
      for (int y = 0; y < kGlowSide; ++y)
        for (int x = 0; x < kGlowSide; ++x)
          image.pixels[size_t(y) * image.width + i * kGlowSide + x] = kGlowFrames[i];
    }
    write("assets/shared/images/glow.xml", xml + "</TextureAtlas>\n");
    fs::create_directories(fs::path(root) / "assets/shared/images");
    platform::image::PngCodec::save(image, root + "/assets/shared/images/glow.png");
  }

  // The game's frames on the fake clock, 10 ms each: tweens and timers,
  // then every member of the screen.
  void playFor(double seconds) {
    for (int frames = int(std::lround(seconds * 100)); frames > 0; --frames) {
      flixel::tweens::FlxTween::globalManager->update(0.01);
      flixel::util::FlxTimer::globalManager->update(0.01);
      for (const auto& member : std::vector<flixel::group::FlxTypedGroup::Member>(play->members))
        if (member && member->exists && member->active) member->update(0.01);
    }
  }

 private:
  std::string savedMod_;
};

TEST_F(LuaScenePicture, ASpriteAnAdditiveAtlasSpriteAFadingSpriteAndAModFontText) {
  ZINDLE_REQUIRE_GL(gl);
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  flixel::graphics::FlxGraphic::setDevice(gl);
  flixel::graphics::tile::TileCanvas::setDevice(gl);
  auto target = gl->createRenderTarget(kWidth, kHeight);
  gl->setTarget(target.get());
  gl->clear(0);
  game->bgColor = 0xFF181C24;
  hud->bgColor = 0;

  start("scripts/scene.lua", kScene)->call("onCreate");
  auto sprite = [this](const char* tag) {
    return play->modchartSprites->get(Dynamic(tag)).as<ModchartSprite>();
  };
  ModchartSprite *board = sprite("board"), *glow = sprite("glow"), *fade = sprite("fade");
  auto* caption = play->modchartTexts->get(Dynamic("caption")).as<ModchartText>();
  ASSERT_TRUE(board && glow && fade && caption);
  ASSERT_EQ(play->members.size(), 4u);

  // 0.25 s in: the glow on its third frame (10 per second), the square
  // half way through its half-second fade.
  playFor(0.25);
  ASSERT_NE(glow->animation->get_curAnim(), nullptr);
  EXPECT_EQ(glow->animation->get_curAnim()->curFrame, 2);
  EXPECT_NEAR(fade->alpha, 0.5, 1e-6);
  EXPECT_EQ(glow->blend, platform::display::BlendMode::ADD);
  EXPECT_TRUE(caption->get_font().value_or("").ends_with("/content/scenemod/fonts/scenefont.ttf"))
      << caption->get_font().value_or("");
  EXPECT_EQ(caption->borderSize, 5);
  EXPECT_EQ(caption->borderColor, 0xFFC02060u);
  ASSERT_EQ(board->get_cameras()->size(), 1u);
  EXPECT_EQ((*board->get_cameras())[0].get(), game.get());
  ASSERT_EQ(caption->get_cameras()->size(), 1u);
  EXPECT_EQ((*caption->get_cameras())[0].get(), hud.get());

  for (flixel::FlxCamera* camera : {game.get(), hud.get()})
    camera->fill(camera->bgColor & 0xFFFFFF, false, (camera->bgColor >> 24) / 255.0);
  for (const auto& member : play->members)
    if (member && member->exists && member->visible) member->draw();
  for (flixel::FlxCamera* camera : {game.get(), hud.get()}) {
    camera->render();
    camera->presentCanvas();
  }
  const auto image = gl->readPixels();
  for (flixel::FlxCamera* camera : {game.get(), hud.get()}) camera->clearDrawStack();
  gl->setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(image),
                                         "tempra-data-scripts/lua-scene-quarter-second", 4));
}

}  // namespace
