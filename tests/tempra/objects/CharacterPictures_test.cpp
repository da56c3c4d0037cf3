// Splashes, characters with a ghost, and the health bar with its icons,
// drawn through the GPU offscreen against reference pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/image/PngCodec.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/Character.h"
#include "tempra/objects/CharacterFixture.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/objects/NoteFixture.h"
#include "tempra/objects/NoteSplash.h"

namespace {

using runtime::Ref;
using tempra::objects::Character;

// Draws `draw` through a camera of `w` x `h` over a dark background.
template <class Draw>
platform::image::Image shoot(platform::gl::GLDevice& device, int w, int h, Draw&& draw) {
  // The scale mode is static and outlives a single test, so its scale is set to 1 x 1 to keep the
  // picture's size independent of what ran before.
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  // Both statics point at the caller's device only while this function draws. They go back to null
  // before it returns, so that later code does not use a device that may be gone.
  flixel::graphics::FlxGraphic::setDevice(&device);
  flixel::graphics::tile::TileCanvas::setDevice(&device);
  auto target = device.createRenderTarget(w, h);
  device.setTarget(target.get());
  device.clear(0);
  auto camera = runtime::make<flixel::FlxCamera>(0, 0, w, h, 1);
  camera->bgColor = 0xFF203040;
  // The mask strips the alpha byte, 0xFF203040 becoming 0x203040, because the opacity is passed
  // separately as 1.
  camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
  flixel::CameraList cameras{camera};
  draw(cameras);
  camera->render();
  camera->presentCanvas();
  // The pixels must be read while the offscreen target is still set, and after the camera has
  // rendered what the sprites queued on it.
  auto image = device.readPixels();
  camera->clearDrawStack();
  device.setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  return image;
}

// `relative` is a path below `root`. Its folders are created first, since saving needs them to
// exist.
void savePng(const std::string& root, const std::string& relative, const platform::image::Image& image) {
  const std::filesystem::path file = std::filesystem::path(root) / relative;
  std::filesystem::create_directories(file.parent_path());
  platform::image::PngCodec::save(image, file.string());
}

// A square of `side` with a dark rim and a lighter core, so position,
// scale and tint all show.
void square(platform::image::Image& image, int left, int side, uint32_t argb) {
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // The rim is two pixels wide. For a side of 24 the core covers 9 to 15 in both directions,
      // because 24 / 3 = 8 and 2 * 24 / 3 = 16 are both left out.
      const bool rim = x < 2 || y < 2 || x >= side - 2 || y >= side - 2;
      const bool core = x > side / 3 && x < 2 * side / 3 && y > side / 3 && y < 2 * side / 3;
      // Rows are as long as the whole image, not the square, so several squares can share one
      // sheet. `left + side` must not exceed the image width, or pixels would land in the next
      // row.
      image.pixels[size_t(y) * image.width + size_t(left + x)] = rim ? 0xFF101018 : core ? 0xFFFFFFFF : argb;
    }
}

class SplashPictures : public notes_test::NoteTest {};

TEST_F(SplashPictures, FourLanesMidBurstPlainAndTinted) {
  ZINDLE_REQUIRE_GL(gl);
  const char* colours[] = {"purple", "blue", "green", "red"};
  const uint32_t fills[] = {0xFFC24B99, 0xFF00C0FF, 0xFF12FA05, 0xFFF9393F};
  std::string xml = "<TextureAtlas imagePath=\"noteSplashes.png\">";
  // Eight cells of 24 pixels lie in one row, two frames for each of the four lanes. The sheet
  // starts fully transparent.
  platform::image::Image sheet{24 * 8, 24, std::vector<uint32_t>(24 * 8 * 24, 0)};
  for (int lane = 0; lane < 4; ++lane)
    for (int f = 0; f < 2; ++f) {
      // Lane 2, frame 1 is cell 5, which begins at x = 120. The picture and the atlas entry below
      // must use the same index.
      const int i = lane * 2 + f;
      // The second frame clears the top bit of each colour channel, for example 0xFFF9393F becomes
      // 0xFF79393F, so the picture shows which frame was reached.
      square(sheet, i * 24, 24, f == 0 ? fills[lane] : (fills[lane] & 0xFF7F7F7F));
      xml += std::string("<SubTexture name=\"note splash ") + colours[lane] + "000" + std::to_string(f) +
             "\" x=\"" + std::to_string(i * 24) + "\" y=\"0\" width=\"24\" height=\"24\"/>";
    }
  savePng(root, "assets/shared/images/noteSplashes.png", sheet);
  write("assets/shared/images/noteSplashes.xml", xml + "</TextureAtlas>");

  auto image = shoot(*gl, 240, 80, [&](const flixel::CameraList& cameras) {
    std::vector<Ref<tempra::objects::NoteSplash>> shown;
    for (int row = 0; row < 2; ++row)
      for (int lane = 0; lane < 4; ++lane) {
        auto s = runtime::make<tempra::objects::NoteSplash>();
        // The top row stays untinted, and the bottom row takes the hues 0.25, 0.5, 0.75 and 1 from
        // left to right.
        const double hue = row == 0 ? 0 : 0.25 * (lane + 1);
        s->setupNoteSplash(130 + 50 * lane, 100 + 36 * row, lane, {}, hue, row == 0 ? 0 : 0.2, 0);
        // Three updates of 1/48 s bring the splash to 0.0625 s.
        for (int step = 0; step < 3; ++step) s->update(1.0 / 48);
        s->set_cameras(&cameras);
        s->draw();
        shown.push_back(s);
      }
  });
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/splashes", 3));
}

class FigurePictures : public characters_test::CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    // The preference has to be set before a character is built, since one whose file does not
    // refuse antialiasing takes it from here.
    tempra::data::ClientPrefs::globalAntialiasing = false;
  }
};

TEST_F(FigurePictures, ACharacterIdleAndSingingWithAGhostBehindIt) {
  ZINDLE_REQUIRE_GL(gl);
  // Three poses of two frames make six frames, matched by the six colours.
  writeAtlas("characters/painted", {{"pose idle", 2}, {"pose left", 2}, {"pose up", 2}}, 32,
             {0xFF4080E0, 0xFF4070C0, 0xFFE0A040, 0xFFC09030, 0xFFF0F0F0, 0xFFE0E0E0});
  character("painted",
            "{\"image\": \"characters/painted\", \"sing_duration\": 4, \"healthbar_colors\": [240, 60, 90],"
            " \"animations\": [" +
                characters_test::entry("idle", "pose idle") + ", " +
                characters_test::entry("singLEFT", "pose left", "\"offsets\": [6, -4]") + ", " +
                characters_test::entry("singUP", "pose up") + "]}");
  auto image = shoot(*gl, 160, 96, [&](const flixel::CameraList& cameras) {
    auto idle = runtime::make<Character>(12, 48, "painted");
    auto singer = runtime::make<Character>(100, 48, "painted");
    for (Character* c : {idle.get(), singer.get()}) c->set_cameras(&cameras);
    singer->playAnim("singLEFT", true);
    singer->playGhostAnim(0, "singUP");
    // The ghost's fade runs on the global tween manager, not in the character's update, so it has
    // to be advanced here. A quarter second is a third of its 0.75 s, which leaves the ghost
    // shifted and still visible.
    advanceTweens(0.25);
    idle->draw();
    singer->draw();
  });
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/character-ghost", 3));
}

TEST_F(FigurePictures, TheBarAtThirtyPercentWithTwoTrackingIcons) {
  ZINDLE_REQUIRE_GL(gl);
  platform::image::Image frame{320, 12, std::vector<uint32_t>(320 * 12, 0xFF0B0A18)};
  // Clearing x 3 to 316 and y 3 to 8 leaves a border of 3 pixels. The frame is drawn over the two
  // parts, so they show only through this hole.
  for (int y = 3; y < 9; ++y)
    for (int x = 3; x < 317; ++x) frame.pixels[size_t(y) * 320 + size_t(x)] = 0;
  savePng(root, "assets/shared/images/healthBar.png", frame);
  for (const auto& [name, normal] : {std::pair{"bf", 0xFF3D9BE0u}, std::pair{"dad", 0xFFA050E0u}}) {
    // Each icon sheet holds two 150-pixel faces side by side, the second one red.
    platform::image::Image faces{300, 150, std::vector<uint32_t>(300 * 150, 0)};
    square(faces, 0, 150, normal);
    square(faces, 150, 150, 0xFFE04040);
    savePng(root, std::string("assets/shared/images/icons/") + name + ".png", faces);
  }
  auto image = shoot(*gl, 360, 190, [&](const flixel::CameraList& cameras) {
    // Health 0.6 within the bounds 0..2 gives the 30% of the test's name. The single update(0)
    // below is what samples it.
    double health = 0.6;
    auto source = runtime::makeFunction([&](runtime::Args) { return runtime::Dynamic::rawFloat(health); });
    auto bar = runtime::make<tempra::objects::Bar>(20, 172, "healthBar", source, 0, 2);
    bar->setColors(0xFFA050E0u, 0xFF3D9BE0u);
    bar->set_cameras(&cameras);
    bar->update(0);
    // The icons follow two markers above the bar, as a display would place them.
    auto left = runtime::make<flixel::FlxSprite>(19, 38), right = runtime::make<flixel::FlxSprite>(169, 38);
    for (auto* marker : {left.get(), right.get()}) marker->makeGraphic(1, 1);
    auto player = runtime::make<tempra::objects::HealthIcon>("bf", true);
    auto opponent = runtime::make<tempra::objects::HealthIcon>("dad");
    player->set_sprTracker(right.get());
    opponent->set_sprTracker(left.get());
    // The opponent is put on the second face while the player stays on the first, so the picture
    // covers both frames.
    opponent->animation->get_curAnim()->set_curFrame(1);
    for (auto* icon : {player.get(), opponent.get()}) {
      // The update moves an icon to its marker, so it must come before the draw.
      icon->update(0);
      icon->set_cameras(&cameras);
    }
    // The bar is drawn first so that the icons lie over it.
    bar->draw();
    player->draw();
    opponent->draw();
  });
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/bar-icons", 3));
}

}  // namespace
