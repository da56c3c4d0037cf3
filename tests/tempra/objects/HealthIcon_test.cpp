// Health icons: the picture each name finds, the two frames cut from it,
// their offsets, and the icon's flags and following.
#include "tempra/objects/HealthIcon.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/ObjectFixture.h"

namespace {

using runtime::Ref;
using tempra::objects::HealthIcon;

class Icons : public objects_test::ObjectTest {
 protected:
  // The default size cuts into two halves of 150 x 150, the reference size that needs no offset.
  void icon(const std::string& file, int w = 300, int h = 150, uint32_t argb = 0xFF3060A0) {
    writePng("assets/shared/images/icons/" + file + ".png", w, h, argb);
  }
  // An icon with no graphic, or a graphic with no key, gives an empty string, so a search for a
  // file name in it simply fails.
  static std::string picture(const HealthIcon& i) { return i.graphic ? i.graphic->key.value_or("") : ""; }
};

TEST_F(Icons, ThePictureIsCutIntoTwoHalvesOffsetFromTheReferenceSize) {
  struct Case {
    int w, h;
    int frameW, frameH;
    double offset;
  };
  // The offset is half of what a frame's width has over 150: a frame of 180 gives 15. A height of
  // 120 changes nothing, as both offsets come from the width. An odd width of 301 is halved and
  // rounded down to 150.
  for (const Case& k : {Case{300, 150, 150, 150, 0}, Case{360, 180, 180, 180, 15},
                        Case{300, 120, 150, 120, 0}, Case{301, 100, 150, 100, 0}}) {
    SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
    icon("sized", k.w, k.h);
    // All the cases use one file name, so both caches are emptied. Otherwise the picture of the
    // case before would be found again.
    tempra::Paths::currentTrackedAssets->clear();
    flixel::FlxG::bitmap->reset();
    auto i = runtime::make<HealthIcon>("sized");
    EXPECT_EQ(i->frameWidth, k.frameW);
    EXPECT_EQ(i->frameHeight, k.frameH);
    EXPECT_EQ(i->get_numFrames(), 2);
    EXPECT_DOUBLE_EQ(i->iconOffsets->get(0).asFloat(), k.offset);
    EXPECT_DOUBLE_EQ(i->iconOffsets->get(1).asFloat(), k.offset) << "from the width";
    EXPECT_DOUBLE_EQ(i->offset->x, k.offset);
    EXPECT_DOUBLE_EQ(i->offset->y, k.offset);
    // A plain hitbox update works out the offset afresh, so the icon has to put its own back
    // afterwards.
    i->updateHitbox();
    EXPECT_DOUBLE_EQ(i->offset->x, k.offset) << "every hitbox update keeps the icon's offset";
    EXPECT_EQ(i->animation->get_curAnim()->get_curFrame(), 0);
  }
}

TEST_F(Icons, ANameFindsItsPictureThenTheIconPrefixedOneThenTheFace) {
  icon("icon-dad");
  icon("icon-face");
  icon("bf");
  writePng("content/mine/images/icons/mod.png", 300, 150);
  // The mod's folder is searched only while it is the current one, and "mod" exists nowhere else.
  tempra::Paths::currentModDirectory = "mine";
  struct Case {
    const char* name;
    const char* file;
  };
  for (const Case& k : {Case{"dad", "icons/icon-dad.png"}, Case{"bf", "icons/bf.png"},
                        Case{"nobody", "icons/icon-face.png"}, Case{"mod", "mine/images/icons/mod.png"}}) {
    auto i = runtime::make<HealthIcon>(k.name);
    EXPECT_NE(picture(*i).find(k.file), std::string::npos) << k.name << ": " << picture(*i);
    EXPECT_EQ(i->getCharacter(), k.name);
  }
  // A name that climbs out of the icon folder counts as not found. It gets the face and leaves a
  // warning.
  auto outside = runtime::make<HealthIcon>("../../icons/bf");
  EXPECT_NE(picture(*outside).find("icon-face"), std::string::npos)
      << "a path outside the folders is missing";
  EXPECT_FALSE(warnings.empty());
}

TEST_F(Icons, TheNameShownLoadsNothingAgainAndTheOldIconSwapsBack) {
  icon("bf");
  icon("bf-old", 360, 180);
  auto i = runtime::make<HealthIcon>("bf");
  // The 7 is a marker. Loading the picture again would work the offset out afresh and overwrite
  // it.
  i->iconOffsets->items[0] = runtime::Dynamic(7);
  i->changeIcon("bf");
  EXPECT_EQ(i->iconOffsets->get(0).asInt(), 7) << "not reloaded";
  // The old icon is the same name with "-old" added, and its wider picture shows that it was
  // really loaded. A second swap takes the ending off again.
  i->swapOldIcon();
  EXPECT_TRUE(i->isOldIcon);
  EXPECT_EQ(i->getCharacter(), "bf-old");
  EXPECT_EQ(i->frameWidth, 180);
  i->swapOldIcon();
  EXPECT_FALSE(i->isOldIcon);
  EXPECT_EQ(i->getCharacter(), "bf");
  EXPECT_TRUE(runtime::make<HealthIcon>("bf-old")->isOldIcon);
}

TEST_F(Icons, PixelIconsAreUnsmoothedAndPlayerIconsMirrored) {
  icon("bf-pixel");
  icon("bf");
  // Smoothing is on for the whole game, so the pixel icon being unsmoothed can only come from its
  // name.
  tempra::data::ClientPrefs::globalAntialiasing = true;
  auto pixel = runtime::make<HealthIcon>("bf-pixel");
  auto smooth = runtime::make<HealthIcon>("bf", true);
  EXPECT_FALSE(pixel->antialiasing);
  EXPECT_TRUE(smooth->antialiasing);
  EXPECT_FALSE(pixel->animation->get_curAnim()->flipX);
  EXPECT_TRUE(smooth->animation->get_curAnim()->flipX);
  EXPECT_TRUE(smooth->isPlayer);
  EXPECT_DOUBLE_EQ(smooth->scrollFactor->x, 0);
  EXPECT_DOUBLE_EQ(smooth->scrollFactor->y, 0);
}

TEST_F(Icons, ATrackedIconSitsBesideItsTracker) {
  icon("bf");
  auto i = runtime::make<HealthIcon>("bf");
  auto tracker = runtime::make<flixel::FlxSprite>(100, 200);
  tracker->makeGraphic(50, 10);
  i->set_sprTracker(tracker.get());
  i->update(0);
  // The icon goes 10 past the tracker's right edge, 100 + 50 + 10, and 30 above its top, 200 - 30.
  EXPECT_DOUBLE_EQ(i->x, 160);
  EXPECT_DOUBLE_EQ(i->y, 170);
  // The icon holds no owning reference, so the tracker is destroyed here.
  tracker = nullptr;
  i->update(0);
  EXPECT_DOUBLE_EQ(i->x, 160) << "a tracker that is gone is not followed";
}

}  // namespace
