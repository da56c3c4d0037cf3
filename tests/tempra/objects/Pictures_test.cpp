// The menu and dialogue objects drawn with the bundled alphabet, check box
// and badges through a camera into an offscreen target, against reference
// pictures: a bold menu of three rows with a check box and an icon beside
// them, and a typed two-line text at 0.7.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Map.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "flixel/sound/SoundAsset.h"
#include "tempra/objects/Alphabet.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/objects/CheckboxThingie.h"

namespace objects_test {
namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using runtime::make;
using runtime::Ref;
using tempra::Paths;
using tempra::objects::Alphabet;
using tempra::objects::AttachedSprite;
using tempra::objects::CheckboxThingie;
using AssetFrontEnd = flixel::system::frontEnds::AssetFrontEnd;

// Points the engine's global content root at the build directory and turns antialiasing on, then
// puts both back, so a picture does not depend on what ran earlier in the same process.
class ObjectPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    oldRoot_ = AssetFrontEnd::contentRoot();
    AssetFrontEnd::setContentRoot(ZINDLE_BUILD_DIR);
    // The mod directory, the mod list and the tracked assets are statics that outlast a test, so
    // leftovers are dropped before the first asset lookup.
    Paths::currentModDirectory.clear();
    Paths::globalMods.clear();
    Paths::currentTrackedAssets->clear();
    Paths::localTrackedAssets.clear();
    antialiasing_ = tempra::data::ClientPrefs::globalAntialiasing;
    tempra::data::ClientPrefs::globalAntialiasing = true;
    Alphabet::soundDialog = nullptr;
  }
  void TearDown() override {
    Alphabet::soundDialog = nullptr;
    tempra::data::ClientPrefs::globalAntialiasing = antialiasing_;
    Paths::currentTrackedAssets->clear();
    Paths::localTrackedAssets.clear();
    if (FlxG::bitmap) FlxG::bitmap->reset();
    AssetFrontEnd::setContentRoot(oldRoot_);
    // The game goes last because the cleanup above still works through FlxG.
    game_.reset();
  }

  // Draws `draw` through a camera of `w` x `h` over `background`.
  template <class Draw>
  static platform::image::Image shoot(platform::gl::GLDevice& device, int w, int h, uint32_t background,
                                      Draw&& draw) {
    // The global scale is set to 1 so that one camera unit covers one pixel of the w x h target.
    if (FlxG::scaleMode && FlxG::scaleMode->scale) FlxG::scaleMode->scale->set(1, 1);
    // Graphics and the tile canvas both hold the device as a global pointer. It has to be set
    // before `draw` builds its sprites, and it is cleared before returning so that neither keeps a
    // pointer to this test's device.
    flixel::graphics::FlxGraphic::setDevice(&device);
    flixel::graphics::tile::TileCanvas::setDevice(&device);
    auto target = device.createRenderTarget(w, h);
    device.setTarget(target.get());
    device.clear(0);
    auto camera = make<FlxCamera>(0, 0, w, h, 1);
    camera->bgColor = background;
    // The colour is 0xAARRGGBB and the fill takes alpha as a separate argument: 0xFF2B1F4E becomes
    // 0x2B1F4E with alpha 1.
    camera->fill(background & 0xFFFFFF, false, 1);
    flixel::CameraList cameras{camera};
    // The objects queue their drawing on the camera first, then the camera renders it, adds its
    // effects and presents its canvas. The pixels must be read while the target is still bound.
    draw(cameras);
    camera->render();
    camera->drawFX();
    camera->presentCanvas();
    auto image = device.readPixels();
    camera->clearDrawStack();
    device.setTarget(nullptr);
    flixel::graphics::tile::TileCanvas::setDevice(nullptr);
    flixel::graphics::FlxGraphic::setDevice(nullptr);
    return image;
  }

 private:
  std::unique_ptr<probe::Game> game_;
  std::string oldRoot_;
  bool antialiasing_ = true;
};

TEST_F(ObjectPictures, ABoldMenuWithACheckBoxAndAnIcon) {
  ZINDLE_REQUIRE_GL(device);
  auto image = shoot(*device, 1280, 720, 0xFF2B1F4E, [](const flixel::CameraList& cameras) {
    const char* labels[] = {"Flashing", "Low quality", "Antialiasing"};
    std::vector<Ref<Alphabet>> rows;
    for (int i = 0; i < 3; ++i) {
      auto row = make<Alphabet>(0, 70 * i, labels[i], true);
      row->isMenuItem = true;
      // Gives -1, 0 and 1, so the middle row is the selected one, and the alpha below dims the
      // other two to 0.6.
      row->targetY = i - 1;
      row->xAdd = 220;
      // No update runs on the rows, so snapping is what places them. It has to follow the target
      // and offset set above.
      row->snapToTarget();
      row->set_alpha(i == 1 ? 1 : 0.6);
      row->set_cameras(&cameras);
      rows.push_back(row);
    }
    auto box = make<CheckboxThingie>(0, 0, true);
    box->sprTracker = rows[1].get();
    box->setGraphicSize(90);
    box->updateHitbox();
    // updateHitbox works out the offset afresh from the scaled size, so a custom offset has to be
    // set after it.
    box->offset->set(0, 6);
    auto icon = make<AttachedSprite>(std::string("credits/art"));
    icon->sprTracker = rows[1].get();
    // The row's width plus 10 puts the icon just past the end of the text.
    icon->xAdd = rows[1]->get_width() + 10;
    icon->yAdd = -40;
    for (flixel::FlxSprite* follower : {static_cast<flixel::FlxSprite*>(box.get()), static_cast<flixel::FlxSprite*>(icon.get())}) {
      // An update of zero seconds moves the followers to their row without letting time pass. The
      // row must have snapped by now, or they would follow its old place.
      follower->update(0);
      follower->set_cameras(&cameras);
    }
    for (const auto& row : rows) row->draw();
    box->draw();
    icon->draw();
  });
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/bold_menu", 8));
}

TEST_F(ObjectPictures, ATypedTwoLineTextAtSevenTenths) {
  ZINDLE_REQUIRE_GL(device);
  auto image = shoot(*device, 1000, 300, 0xFFF2EEFF, [](const flixel::CameraList& cameras) {
    // The literal holds a backslash and an n, not a newline character, and the text breaks the
    // line there itself. The 0 before the size lets the typed text finish inside the constructor,
    // which the next line checks before drawing.
    auto text = make<Alphabet>(20, 40, "Hello there, friend!\\nReady for a song?", false, true, 0, 0.7);
    EXPECT_TRUE(text->finishedText);
    text->set_cameras(&cameras);
    text->draw();
  });
  EXPECT_TRUE(testsupport::matchesGolden(image, "tempra-objects/typed_two_lines", 8));
}

}  // namespace
}  // namespace objects_test
