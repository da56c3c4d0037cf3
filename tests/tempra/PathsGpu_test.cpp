/*
 * Checks that an image cached on the GPU gives up its in-memory pixels yet still draws and reads
 * back like one that kept them. The fixture writes the same picture as `g.png` and `h.png`, so a
 * test can load one copy each way and compare them. Drawn results go through one golden image,
 * while texture lifetimes are followed by the live count. Each test hands its GL device to
 * `FlxGraphic` before loading anything, and teardown takes it away again.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "platform/display/BitmapData.h"
#include "platform/gl/DrawState.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/QuadList.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/Texture.h"
#include "platform/image/PngCodec.h"
#include "runtime/Dynamic.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/support/ContentRoot.h"
#include "tempra/utils/CoolUtil.h"

namespace {

using flixel::graphics::FlxGraphic;
using platform::gl::Texture;
using tempra::Paths;
using tempra::data::ClientPrefs;

class PathsGpu : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    // The preference is static and outlives the test, so its value is kept here and put back in
    // `TearDown`.
    saved_ = ClientPrefs::gpuCaching;
    ClientPrefs::gpuCaching = true;
    // Four red quarters, a blue one and a translucent green one: 6 x 4.
    platform::image::Image image{6, 4, std::vector<uint32_t>(24, 0xFFFF0000)};
    // Rows are 6 wide, so an index is y * 6 + x: 0, 1, 6 and 7 make the 2 x 2 block at the top
    // left.
    for (int i : {0, 1, 6, 7}) image.pixels[size_t(i)] = 0xFF0000FF;
    // 16 is 2 * 6 + 4, so this block covers (4, 2) to (5, 3) at the bottom right. Red keeps the
    // other 16 of 24 pixels.
    for (int i : {16, 17, 22, 23}) image.pixels[size_t(i)] = 0x8000FF00;
    std::filesystem::create_directories(root + "/assets/shared/images");
    platform::image::PngCodec::save(image, root + "/assets/shared/images/g.png");
    platform::image::PngCodec::save(image, root + "/assets/shared/images/h.png");
  }
  void TearDown() override {
    ClientPrefs::gpuCaching = saved_;
    FlxGraphic::setDevice(nullptr);
    ContentRootTest::TearDown();
  }

  // The graphic drawn 8 times magnified into a fresh target, read back.
  static platform::image::Image draw(platform::gl::GLDevice& device, FlxGraphic& graphic) {
    // 6 x 4 pixels at 8 times the size fill 48 x 32 exactly.
    auto target = device.createRenderTarget(48, 32);
    device.setTarget(target.get());
    // An opaque grey backdrop shows through the translucent block, so wrong blending changes the
    // result too.
    device.clear(0xFF202020);
    platform::gl::DrawState state;
    state.texture = graphic.texture();
    float rect[4] = {0, 0, float(graphic.width), float(graphic.height)};
    float transform[6] = {8, 0, 0, 8, 0, 0};
    platform::gl::QuadList quads;
    quads.rects = rect;
    quads.transforms = transform;
    quads.count = 1;
    device.drawQuads(state, quads);
    // Read while the target is still set, since the next line lets go of it.
    platform::image::Image image = device.readPixels();
    device.setTarget(nullptr);
    return image;
  }

 private:
  bool saved_ = true;
};

TEST_F(PathsGpu, ACachedGraphicKeepsNoPixelsAndDrawsTheSame) {
  ZINDLE_REQUIRE_GL(device);
  FlxGraphic::setDevice(device);
  runtime::Ref<FlxGraphic> gpu = Paths::image("g");
  ASSERT_TRUE(gpu);
  EXPECT_FALSE(gpu->bitmap->pixelsInMemory());
  EXPECT_TRUE(gpu->bitmap->texture());
  EXPECT_TRUE(testsupport::matchesGolden(draw(*device, *gpu), "gpu-cached-graphic"));
  // The second file is needed because `Paths::image` hands back the graphic it already holds for a
  // name.
  runtime::Ref<FlxGraphic> cpu = Paths::image("h", std::nullopt, false);
  EXPECT_TRUE(cpu->bitmap->pixelsInMemory()) << "allowGPU false keeps the pixels";
  EXPECT_TRUE(testsupport::matchesGolden(draw(*device, *cpu), "gpu-cached-graphic"));
}

TEST_F(PathsGpu, PixelsAndDominantColourReadTheTextureBack) {
  ZINDLE_REQUIRE_GL(device);
  FlxGraphic::setDevice(device);
  runtime::Ref<FlxGraphic> gpu = Paths::image("g");
  ASSERT_FALSE(gpu->bitmap->pixelsInMemory());
  auto sprite = runtime::make<flixel::FlxSprite>();
  sprite->loadGraphic(runtime::Dynamic(gpu));
  // 16 red pixels outnumber 4 blue and 4 green, an answer that needs the pixels the graphic no
  // longer keeps in memory.
  EXPECT_EQ(tempra::utils::CoolUtil::dominantColor(sprite.get()), 0xFFFF0000u);
  EXPECT_EQ(gpu->bitmap->getPixel32(0, 0), 0xFF0000FFu);
  EXPECT_EQ(gpu->bitmap->getPixel32(5, 3) >> 24, 0x80u);
  EXPECT_TRUE(gpu->bitmap->texture()) << "reading changes nothing";
  gpu->bitmap->setPixel32(0, 0, 0xFFFFFFFF);
  EXPECT_FALSE(gpu->bitmap->texture()) << "a change leaves the texture behind";
  EXPECT_EQ(gpu->bitmap->getPixel32(0, 0), 0xFFFFFFFFu);
}

// The device is set and `allowGPU` is left at its default, so the preference alone decides here.
TEST_F(PathsGpu, ThePreferenceOffKeepsPixels) {
  ZINDLE_REQUIRE_GL(device);
  FlxGraphic::setDevice(device);
  ClientPrefs::gpuCaching = false;
  EXPECT_TRUE(Paths::image("g")->bitmap->pixelsInMemory());
}

TEST_F(PathsGpu, ReleasedGraphicsFreeTheirTextures) {
  ZINDLE_REQUIRE_GL(device);
  FlxGraphic::setDevice(device);
  // Counts are compared with this baseline, as textures made elsewhere may still be alive.
  const int before = Texture::liveCount();
  runtime::Ref<FlxGraphic> gpu = Paths::image("g");
  runtime::Ref<FlxGraphic> cpu = Paths::image("h", std::nullopt, false);
  ASSERT_TRUE(cpu->texture());
  EXPECT_EQ(Texture::liveCount(), before + 2);
  Paths::clearStoredMemory();
  // Asking for `h` between the two clears marks it as in use, so only the texture of `g` goes.
  EXPECT_EQ(Paths::image("h", std::nullopt, false), cpu);
  Paths::clearUnusedMemory();
  EXPECT_EQ(Texture::liveCount(), before + 1);
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  // With no request between the clears both textures go, though `gpu` and `cpu` still hold their
  // graphics.
  EXPECT_EQ(Texture::liveCount(), before);
}

}  // namespace
