// The gameplay display at a fixed moment of play in both scroll directions,
// and the game camera half-way through a zoom event and during a flash
// event, drawn through the GPU offscreen against reference pictures.
#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Anon.h"
#include "platform/text/Font.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/text/FlxText.h"
#include "tempra/huds/SusHUD.h"
#include "tempra/objects/Bar.h"
#include "tempra/objects/HealthIcon.h"
#include "tempra/states/GameplayFixture.h"

namespace {

using runtime::Dynamic;
using tempra::data::ClientPrefs;

// Draws `draw` through a new camera of `w` x `h` over a dark background;
// `draw` gets the camera and a list holding it.
template <class Draw>
platform::image::Image shoot(platform::gl::GLDevice& device, int w, int h, Draw&& draw) {
  // At a scale of 1, one game unit covers one pixel of the picture, whatever scale was set before.
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  // The device is held in static fields, which are set back to null at the end so that they don't
  // outlive this call's use of it.
  flixel::graphics::FlxGraphic::setDevice(&device);
  flixel::graphics::tile::TileCanvas::setDevice(&device);
  auto target = device.createRenderTarget(w, h);
  device.setTarget(target.get());
  device.clear(0);
  auto camera = runtime::make<flixel::FlxCamera>(0, 0, w, h, 1);
  camera->bgColor = 0xFF203040;
  // This list lives as long as the call, so `draw` has to do its drawing with it before returning.
  flixel::CameraList cameras{camera};
  // The colour's own alpha is masked off, 0xFF203040 becoming 0x203040, because opacity is passed
  // separately as 1.
  camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
  draw(*camera, cameras);
  // Sprites queue on the camera first; render() draws the queue and presentCanvas() puts the
  // result on the target, so the pixels can be read after both.
  camera->render();
  camera->presentCanvas();
  auto image = device.readPixels();
  camera->clearDrawStack();
  device.setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  return image;
}

// Writes the pictures, atlas and fonts the display loads into the test's own asset folder, with
// shapes and colours that make a misplaced piece easy to see. The files must exist before a test
// builds a SusHUD.
class GameplayPictures : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    ClientPrefs::globalAntialiasing = false;
    // The guide is a thin rim, so the two colours show inside it.
    platform::image::Image guide{600, 20, std::vector<uint32_t>(600 * 20, 0)};
    // The rim is 3 pixels wide, which leaves 594 x 14 pixels clear in the middle.
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 600; ++x)
        if (y < 3 || y >= 17 || x < 3 || x >= 597) guide.pixels[size_t(y) * 600 + x] = 0xFF000000;
    std::filesystem::create_directories(root + "/assets/shared/images/hud");
    platform::image::PngCodec::save(guide, root + "/assets/shared/images/hud/healthBarGuide.png");
    // The display's fonts, as the build bundles them.
    std::filesystem::create_directories(root + "/assets/fonts");
    // The real font files are copied from the build, since the reference pictures depend on their
    // glyphs.
    for (const char* font : {"liber.ttf", "bahn.ttf"})
      std::filesystem::copy_file(std::filesystem::path(ZINDLE_BUILD_DIR) / "assets/fonts" / font,
                                 std::filesystem::path(root) / "assets/fonts" / font,
                                 std::filesystem::copy_options::overwrite_existing);
    std::string xml = "<?xml version=\"1.0\"?>\n<TextureAtlas imagePath=\"healthBarFG.png\">\n";
    // Two frames side by side, at x 0 and 1200, which together span the 2400-pixel picture made
    // below.
    for (int i = 0; i < 2; ++i)
      xml += "  <SubTexture name=\"healthbar000" + std::to_string(i) + "\" x=\"" + std::to_string(i * 1200) +
             "\" y=\"0\" width=\"1200\" height=\"180\"/>\n";
    write("assets/shared/images/hud/healthBarFG.xml", xml + "</TextureAtlas>\n");
    // A frame with a hollow middle, so the bar shows through.
    platform::image::Image frame{2400, 180, std::vector<uint32_t>(2400 * 180, 0)};
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 2400; ++x) {
        // Folds both frames onto one pattern: x = 1250 becomes 50, which is under 80 and so part
        // of the border. Each frame keeps a hole of 1040 x 60.
        const int fx = x % 1200;
        if (y < 60 || y >= 120 || fx < 80 || fx >= 1120) frame.pixels[size_t(y) * 2400 + x] = 0xFF6A5A8A;
      }
    platform::image::PngCodec::save(frame, root + "/assets/shared/images/hud/healthBarFG.png");
    platform::image::Image icon{300, 150, std::vector<uint32_t>(300 * 150, 0xFF30C060)};
    // The two halves are the icon's two 150-pixel faces, coloured differently so that a wrong face
    // shows.
    for (int y = 0; y < 150; ++y)
      for (int x = 150; x < 300; ++x) icon.pixels[size_t(y) * 300 + x] = 0xFFC03030;
    std::filesystem::create_directories(root + "/assets/shared/images/icons");
    platform::image::PngCodec::save(icon, root + "/assets/shared/images/icons/icon-face.png");
    // The game registers the fonts it ships at start; the display names
    // each by its file, so each text draws with its own face.
    static bool registered = false;
    // The flag lasts for the whole process, so a second test in the same run does not register the
    // fonts again.
    if (!registered) {
      registered = true;
      for (const char* font : {"liber.ttf", "bahn.ttf"})
        platform::text::Font::registerFont(root + "/assets/fonts/" + font, true, tempra::Paths::font(font));
    }
    chart(R"({"song": "Picture Test", "bpm": 120, "speed": 1, "notes": []})", 0);
  }
};

TEST_F(GameplayPictures, TheDisplayMidSongInEitherScrollDirection) {
  ZINDLE_REQUIRE_GL(gl);
  // At 120 beats a minute one beat lasts half a second, which fixes where the pop-up's tweens
  // stand after the 0.25 s below.
  tempra::data::Conductor::set_bpm(120);
  for (bool down : {false, true}) {
    ClientPrefs::downScroll = down;
    // A new song and display for each direction, as the layout is chosen when the display is
    // built.
    auto s = cast();
    // Set before the display is made, because it takes the bar's colours from the characters then.
    s->boyfriend->healthColorArray = runtime::makeArray({Dynamic(49), Dynamic(176), Dynamic(209)});
    s->dad->healthColorArray = runtime::makeArray({Dynamic(175), Dynamic(102), Dynamic(206)});
    auto h = runtime::make<tempra::huds::SusHUD>(s.get());
    s->playHUD = h;
    s->health = 1.5;
    // With nothing played the rank would read "N/A"; a count above zero lets the accuracy of 98.5
    // show as a rank.
    s->totalPlayed = 5;
    h->onHealthChange(1.5);
    h->onUpdateScore(Dynamic(runtime::makeAnon({{runtime::Symbol("score"), Dynamic(1234567)},
                                                {runtime::Symbol("misses"), Dynamic(3)},
                                                {runtime::Symbol("accuracy"), Dynamic(98.5)}})));
    h->popUpScore("sick", 42);
    // A quarter of a second in: the word and the digits half-way eased.
    advance(0.25);
    // Places what follows the bar, such as the icons, without moving time on.
    h->update(0);
    auto picture = shoot(*gl, 1280, 720, [&](flixel::FlxCamera&, const flixel::CameraList& cameras) {
      // The display can join this camera only here, inside the callback, where the camera list
      // exists.
      h->set_cameras(&cameras);
      h->draw();
    });
    EXPECT_TRUE(testsupport::matchesGolden(picture, down ? "tempra-huds/display-downscroll"
                                                         : "tempra-huds/display-upscroll", 3));
  }
}

TEST_F(GameplayPictures, HalfWayThroughAZoomAndDuringAFlash) {
  ZINDLE_REQUIRE_GL(gl);
  auto s = cast();
  s->defaultCamZoom = 1;
  // A board of 100 x 100 at (110, 40) has its middle at (160, 90), the middle of the 320 x 180
  // view, so a zoom about the centre grows it evenly.
  auto board = runtime::make<flixel::FlxSprite>(110, 40);
  board->makeGraphic(100, 100, 0xFFE0B040);
  auto zoomed = shoot(*gl, 320, 180, [&](flixel::FlxCamera& camera, const flixel::CameraList& cameras) {
    // The event acts on the state's game camera, so the picture's camera has to take that place
    // before the event is triggered.
    s->camGame = &camera;
    board->set_cameras(&cameras);
    s->triggerEventNote("Camera Zoom", "2", "1");
    // Half a second stops the zoom part-way, so the picture depends on the easing as well as on
    // the final value.
    advance(0.5);
    board->draw();
  });
  EXPECT_TRUE(testsupport::matchesGolden(zoomed, "tempra-huds/zoom-event-half", 3));

  ClientPrefs::flashing = true;
  auto flashed = shoot(*gl, 320, 180, [&](flixel::FlxCamera& camera, const flixel::CameraList& cameras) {
    s->camGame = &camera;
    // A fresh white sprite the size of the view, so the flash covers the whole picture.
    s->flashSprite = runtime::make<flixel::FlxSprite>();
    s->flashSprite->makeGraphic(320, 180, 0xFFFFFFFF);
    s->flashSprite->set_cameras(&cameras);
    board->set_cameras(&cameras);
    s->triggerEventNote("Reactor Flash", "1", "");
    advance(0.5);
    board->draw();
    // Drawn after the board, so the flash lies over it.
    s->flashSprite->draw();
  });
  EXPECT_TRUE(testsupport::matchesGolden(flashed, "tempra-huds/flash-event", 3));
  // The camera came from shoot(), so the state lets go of it before the test ends.
  s->camGame = nullptr;
}

}  // namespace
