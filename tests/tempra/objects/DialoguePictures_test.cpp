// The two dialogue boxes drawn with the bundled bubble, portrait, pixel
// boxes and alphabet through a camera into an offscreen target, against
// reference pictures: a conversation of two portraits in the middle of a
// line, and the pixel box of "mirado" with its left portrait mid-line.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "flixel/FlxCamera.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/text/Font.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Json.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/DialogueBox.h"
#include "tempra/objects/DialogueBoxMarlo.h"
#include "tempra/objects/DialogueFixture.h"
#include "tempra/states/PlayState.h"

namespace objects_test {
namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using runtime::Dynamic;
using runtime::make;
using tempra::objects::DialogueBox;
using tempra::objects::DialogueBoxMarlo;
using tempra::states::PlayState;

// Swaps the small made-up atlases of the dialogue fixture for the bundled pictures, and puts the
// song and the antialiasing setting back afterwards, since both are static and shared with other
// tests.
class DialoguePictures : public DialogueTest {
 protected:
  void SetUp() override {
    DialogueTest::SetUp();
    // Both values are saved before anything here changes them, because TearDown writes them back.
    song_ = PlayState::SONG;
    antialiasing_ = tempra::data::ClientPrefs::globalAntialiasing;
    tempra::data::ClientPrefs::globalAntialiasing = true;
    const char* images[] = {"alphabet",
                            "speech_bubble",
                            "dialogue/bf",
                            "pixel/pixelUI/dialogueBox-pixel",
                            "pixel/miradoPortrait",
                            "pixel/bfPortrait"};
    // These copies go to the same paths the base fixture has just written for the bubble, so the
    // bundled picture and its frame table replace the plain ones. Picture and table have to be
    // copied as a pair, or the frames would not fit the image.
    for (const char* image : images) {
      bundled(std::string("assets/shared/images/") + image + ".png");
      bundled(std::string("assets/shared/images/") + image + ".xml");
    }
    bundled("assets/shared/images/dialogue/bf.json");
    bundled("assets/shared/images/pixel/pixelUI/hand_textbox.png");
    platform::text::Font::registerFont(std::string(ZINDLE_BUILD_DIR) + "/assets/fonts/pixel.otf", true,
                                       "Pixel Arial 11 Bold");
  }
  void TearDown() override {
    PlayState::SONG = song_;
    tempra::data::ClientPrefs::globalAntialiasing = antialiasing_;
    // Drops the cached graphics, which would otherwise still hold the bundled pictures under paths
    // that other tests fill with their own.
    if (FlxG::bitmap) FlxG::bitmap->reset();
    DialogueTest::TearDown();
  }

  // A copy of a file of the bundled content under the test's root.
  void bundled(const std::string& path) {
    // Opened as binary so that the PNG bytes arrive unchanged on platforms that translate line
    // ends.
    std::ifstream in(std::filesystem::path(ZINDLE_BUILD_DIR) / path, std::ios::binary);
    ASSERT_TRUE(in) << path;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    write(path, bytes.str());
  }

  // Draws one object through a fresh 1280 x 720 camera and returns the pixels. Both static device
  // pointers must be set before anything is drawn, and they are set back to null at the end
  // because the device belongs to the caller.
  static platform::image::Image shoot(platform::gl::GLDevice& device, flixel::FlxSprite& scene) {
    // A scale left over from the game's window would change the size of the picture, so it is
    // fixed at 1 before the camera is made.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    flixel::graphics::FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    auto target = device.createRenderTarget(1280, 720);
    device.setTarget(target.get());
    device.clear(0);
    auto camera = make<FlxCamera>(0, 0, 1280, 720, 1);
    camera->bgColor = 0xFF405070;
    camera->fill(0x405070, false, 1);
    flixel::CameraList cameras{camera};
    scene.set_cameras(&cameras);
    // Drawing only queues the object on the camera; the render call after it works through that
    // queue.
    scene.draw();
    camera->render();
    camera->drawFX();
    camera->presentCanvas();
    // The pixels are read while the offscreen target is still bound, before the target is released
    // below.
    auto image = device.readPixels();
    camera->clearDrawStack();
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    flixel::graphics::FlxGraphic::setDevice(nullptr);
    return image;
  }

 private:
  Dynamic song_;
  bool antialiasing_ = true;
};

TEST_F(DialoguePictures, TwoPortraitsInTheMiddleOfALine) {
  ZINDLE_REQUIRE_GL(device);
  // This portrait borrows the "bf" picture but stands on the left and 20 lower, so the second line
  // has a different speaker on the other side without another atlas.
  portrait("lefty", R"({"image":"bf","dialogue_pos":"left","scale":1,"position":[0,20],"animations":[
      {"anim":"talk","loop_name":"bf talk","loop_offsets":[0,0],"idle_name":"bf idle","idle_offsets":[0,0]}]})");
  auto box = make<DialogueBoxMarlo>(runtime::json::parse(
      R"({"dialogue":[{"portrait":"bf","expression":"talk","text":"Ready?"},
                      {"portrait":"lefty","expression":"talk","text":"Always ready for a song!"}]})"));
  box->finishThing = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  state().add(box.get());
  // 30 frames are 0.6 s, time for the first line to be typed, so that the confirm which follows
  // moves on to the second.
  frames(30);
  confirm();
  frames(20);  // the new speaker has slid in and the other faded out
  // The second line has 24 characters, about 1.2 s at the default 0.05 s each, and only 0.44 s
  // have passed since confirm was pressed. Checking this first tells a timing change apart from a
  // drawing change.
  ASSERT_FALSE(box->daText->finishedText);
  auto image = shoot(*device, *box);
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/dialogue-bubble-mid-line", 8));
}

TEST_F(DialoguePictures, ThePixelBoxWithItsLeftPortraitMidLine) {
  ZINDLE_REQUIRE_GL(device);
  // The song is set before the box is made, so its name is already in place when the constructor
  // runs.
  PlayState::SONG = Dynamic(runtime::makeAnon({{"song", Dynamic("Mirado")}}));
  auto lines = runtime::makeArray();
  // The speaker stands between colons ahead of the spoken text. "dad" is the one who brings up the
  // left portrait checked below.
  lines->push(Dynamic(":dad:Beep bop, you again?"));
  auto box = make<DialogueBox>(true, lines);
  box->finishThing = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  state().add(box.get());
  frames(30);
  // Makes sure the scene is the intended one before it is compared: the left portrait is showing
  // and the line has not ended after 0.6 s.
  ASSERT_TRUE(box->portraitLeft->visible);
  ASSERT_FALSE(box->dialogueEnded);
  auto image = shoot(*device, *box);
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/dialogue-pixel-mid-line", 8));
}

}  // namespace
}  // namespace objects_test
