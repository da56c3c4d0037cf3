/*
 * Covers how a sprite gets its image, cuts it into frames, sizes itself and shares frames with
 * other sprites. Loading puts a graphic behind a frames collection, the animation controller picks
 * an index, and the sprite then holds the collection's frame in frame and the one it draws in
 * _frame. Those are the same object until a clip rectangle, frame pixels or a script's read calls
 * for a private copy, which ownsFrame reports. The graphic's use count follows the collection in
 * use and falls again on destroy. The last tests drive the same operations by name, as scripts do.
 */
#include "flixel/FlxSprite.h"

#include <gtest/gtest.h>

#include <utility>

#include "flixel/animation/SpriteFixture.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Symbol.h"
#include "runtime/Type.h"

namespace spritetest {
namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using FlxSpriteTest = SpriteTest;

TEST_F(FlxSpriteTest, LoadGraphicCutsFrames) {
  // A frame size of 0 asks for square frames with the image's shorter side, or for the whole image
  // when it is not animated. In the 20 x 50 case that side is 20, which gives two rows and leaves
  // the last 10 pixels out.
  struct Case {
    int width, height;
    bool animated;
    int frameWidth, frameHeight;
    int count, shownWidth, shownHeight;
  } cases[] = {
      {256, 64, true, 0, 0, 4, 64, 64},   // a strip of square frames
      {256, 64, false, 0, 0, 1, 256, 64}, // the whole image
      {64, 64, true, 32, 16, 8, 32, 16},  // a grid
      {20, 50, true, 0, 0, 2, 20, 20},    // taller than wide: square frames, two rows
  };
  for (const Case& c : cases) {
    auto sprite = runtime::make<FlxSprite>();
    sprite->loadGraphic(Dynamic(bitmap(c.width, c.height)), c.animated, c.frameWidth, c.frameHeight);
    EXPECT_EQ(sprite->get_numFrames(), c.count) << c.width << "x" << c.height;
    EXPECT_EQ(sprite->frameWidth, c.shownWidth);
    EXPECT_EQ(sprite->frameHeight, c.shownHeight);
    EXPECT_EQ(sprite->get_width(), c.shownWidth);
    // Loading also puts the origin at the centre of one frame, not of the whole sheet.
    EXPECT_DOUBLE_EQ(sprite->origin->x, c.shownWidth / 2.0);
  }
}

TEST_F(FlxSpriteTest, OversizedFramesAreUsedWithAWarning) {
  // Warnings are collected from here on, so the capture has to exist before the load.
  LogCapture warnings(LogStyle::WARNING());
  auto sprite = runtime::make<FlxSprite>();
  sprite->loadGraphic(Dynamic(bitmap(64, 32)), true, 100, 40);
  EXPECT_EQ(warnings.lines, (std::vector<std::string>{"frameWidth:100 is larger than the graphic's width:64",
                                                      "frameHeight:40 is larger than the graphic's height:32"}));
  EXPECT_EQ(sprite->get_numFrames(), 0);  // no 100 x 40 tile fits
}

TEST_F(FlxSpriteTest, UnknownSourcesLeaveTheSpriteUnchanged) {
  Ref<FlxSprite> sprite = strip(2);
  auto frames = sprite->frames;
  sprite->loadGraphic(Dynamic("assets/missing.png"));
  sprite->loadRotatedGraphic(Dynamic("assets/missing.png"));
  // A source that resolves to nothing must not clear the frames, or a failed load would leave the
  // sprite with nothing to show.
  EXPECT_EQ(sprite->frames, frames);
}

TEST_F(FlxSpriteTest, GraphicSizeKeepsTheAspectOfAMissingSide) {
  // A side of 0 or less counts as missing and takes the other side's scale: width 100 on a 50-wide
  // graphic gives 2 for both. With both missing the scale stays at 1.
  struct Case {
    double width, height, scaleX, scaleY;
  } cases[] = {{100, 0, 2, 2}, {0, 10, 0.5, 0.5}, {25, 40, 0.5, 2}, {0, 0, 1, 1}, {-3, -1, 1, 1}};
  for (const Case& c : cases) {
    auto sprite = runtime::make<FlxSprite>();
    sprite->makeGraphic(50, 20);
    sprite->setGraphicSize(c.width, c.height);
    EXPECT_DOUBLE_EQ(sprite->scale->x, c.scaleX) << c.width << "," << c.height;
    EXPECT_DOUBLE_EQ(sprite->scale->y, c.scaleY) << c.width << "," << c.height;
    EXPECT_EQ(sprite->get_width(), 50);  // the hitbox waits for updateHitbox
  }
}

TEST_F(FlxSpriteTest, UpdateHitboxUsesTheScaleMagnitude) {
  auto sprite = runtime::make<FlxSprite>();
  sprite->makeGraphic(10, 10);
  sprite->scale->set(-2, 1);
  sprite->updateHitbox();
  EXPECT_EQ(sprite->get_width(), 20);
  EXPECT_EQ(sprite->get_height(), 10);
  // The offset is half the difference between frame and hitbox, (10 - 20) / 2 = -5, and the origin
  // goes back to the centre of the unscaled frame.
  EXPECT_DOUBLE_EQ(sprite->offset->x, -5);
  EXPECT_DOUBLE_EQ(sprite->offset->y, 0);
  EXPECT_DOUBLE_EQ(sprite->origin->x, 5);
  EXPECT_DOUBLE_EQ(sprite->origin->y, 5);
}

TEST_F(FlxSpriteTest, MakeScaledGraphicStretchesOnePixel) {
  auto sprite = runtime::make<FlxSprite>();
  sprite->makeScaledGraphic(30, 4, 0xFFFF0000);
  // The graphic is a single pixel and the size comes from the scale, with the hitbox already
  // updated to match.
  EXPECT_EQ(sprite->frameWidth, 1);
  EXPECT_EQ(sprite->get_width(), 30);
  EXPECT_EQ(sprite->get_height(), 4);
}

TEST_F(FlxSpriteTest, RotatedGraphicKeysAndFrames) {
  auto graphic = FlxG::bitmap->add(Dynamic(bitmap(128, 32)), false, std::string("ship"));
  auto sprite = runtime::make<FlxSprite>();
  sprite->loadRotatedGraphic(runtime::toDynamic(graphic), 16, 7);
  // The key joins the source key, the source frame, the number of rotations and the buffer flag,
  // so differently baked sheets do not collide in the cache. The strip holds 128 / 32 = 4 frames,
  // so the requested frame 7 becomes 7 mod 4 = 3.
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("ship:3:16:false")));
  EXPECT_DOUBLE_EQ(sprite->bakedRotationAngle, 22.5);
  EXPECT_EQ(sprite->frameWidth, 32);
  EXPECT_GE(sprite->get_numFrames(), 16);
  ASSERT_NE(sprite->animation->prerotated(), nullptr);
  sprite->set_angle(45);
  // 360 / 16 gives steps of 22.5 degrees, and 45 / 22.5 = 2. Setting the angle therefore selects a
  // frame.
  EXPECT_EQ(sprite->animation->frameIndex, 2);
  EXPECT_EQ(sprite->frame, sprite->frames->frames[2]);

  auto again = runtime::make<FlxSprite>();
  again->loadRotatedGraphic(runtime::toDynamic(graphic), 8, -1, false, true);
  // With source frame -1 the whole image is used and the key has no frame part.
  EXPECT_TRUE(FlxG::bitmap->checkCache(std::string("ship:8:true")));
  EXPECT_EQ(again->frameWidth, 192);  // 128 x 1.5
  // The larger frame leaves room for the turned corners, while the hitbox keeps the size of the
  // source image.
  EXPECT_EQ(again->get_width(), 128);
}

TEST_F(FlxSpriteTest, RotatedGraphicWithoutRotationsMakesOneCopy) {
  auto sprite = runtime::make<FlxSprite>();
  sprite->loadRotatedGraphic(Dynamic(bitmap(8, 8)), 0);
  // A count of 0 is treated as one rotation, so a single step spans the full circle and an angle
  // of 200 still maps to frame 0.
  EXPECT_DOUBLE_EQ(sprite->bakedRotationAngle, 360);
  sprite->set_angle(200);
  EXPECT_EQ(sprite->animation->frameIndex, 0);
}

TEST_F(FlxSpriteTest, GraphicUseCountsFollowTheFrames) {
  Ref<FlxSprite> sprite = strip(2);
  Ref<FlxGraphic> first = sprite->graphic;
  // Without this the graphic could be destroyed when its count reaches 0, and the test still reads
  // the count after that.
  first->persist = true;
  EXPECT_EQ(first->useCount, 1);
  sprite->set_graphic(first);
  // Assigning the graphic already in use must not count it twice, or a single release would never
  // bring it back to 0.
  EXPECT_EQ(first->useCount, 1);
  auto other = FlxG::bitmap->add(Dynamic(bitmap(4, 4)));
  sprite->set_frames(other->get_imageFrame());
  EXPECT_EQ(other->useCount, 1);
  EXPECT_EQ(first->useCount, 0);
  sprite->destroy();
  EXPECT_EQ(other->useCount, 0);
}

TEST_F(FlxSpriteTest, SwitchingToTheSharedGraphicNeverDropsItOnTheWay) {
  // Another collection on the graphic the sprite already uses: the use it
  // holds is never given up, so a graphic destroyed on no use survives.
  Ref<FlxSprite> sprite = strip(2);
  Ref<FlxGraphic> graphic = sprite->graphic;
  graphic->set_destroyOnNoUse(true);
  // Releasing the old use before taking the new one would pass through a count of 0 and destroy
  // the graphic that is being assigned.
  sprite->set_frames(graphic->get_imageFrame());
  EXPECT_FALSE(graphic->get_isDestroyed());
  EXPECT_EQ(graphic->useCount, 1);
}

TEST_F(FlxSpriteTest, NewFramesDestroyAnimationsUnlessKept) {
  Ref<FlxSprite> sprite = strip(8);
  sprite->animation->add("a", std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7}, 10);
  sprite->animation->play("a", false, true);  // from frame 7 down
  // At 10 frames per second 0.25 seconds covers two whole frames, so the reversed animation goes
  // from 7 to 5.
  sprite->animation->update(0.25);
  ASSERT_EQ(sprite->animation->get_curAnim()->curFrame, 5);

  Ref<FlxSprite> donor = strip(8, 12);
  // With the second argument true the animations, the current frame and the direction survive the
  // change of frames. The donor has eight frames too, so the stored indices stay valid.
  sprite->setFrames(donor->frames, true);
  FlxAnimation* kept = sprite->animation->get_curAnim();
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->reversed);
  EXPECT_EQ(kept->curFrame, 5);
  EXPECT_EQ(sprite->frameWidth, 12);
  sprite->animation->update(0.1);
  // The kept animation goes on running downwards, from 5 to 4, now on the donor's frames.
  EXPECT_EQ(sprite->animation->frameIndex, 4);

  sprite->setFrames(donor->frames, false);
  EXPECT_TRUE(sprite->animation->getNameList().empty());
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
}

TEST_F(FlxSpriteTest, FacingAppliesStoredFlips) {
  using flixel::util::FlxDirectionFlags;
  auto sprite = runtime::make<FlxSprite>();
  sprite->setFacingFlip(FlxDirectionFlags::LEFT, true, false);
  sprite->set_flipY(true);
  sprite->set_facing(FlxDirectionFlags::LEFT);
  EXPECT_TRUE(sprite->flipX);
  // The stored entry sets both flips, so it also clears the flipY that was set by hand.
  EXPECT_FALSE(sprite->flipY);
  sprite->set_facing(FlxDirectionFlags::UP);
  EXPECT_EQ(sprite->facing, FlxDirectionFlags::UP);
  // Nothing was stored for UP, so the direction changes and the flips stay as they were.
  EXPECT_TRUE(sprite->flipX);
}

TEST_F(FlxSpriteTest, OffsetsAndCentering) {
  auto sprite = runtime::make<FlxSprite>(5.0, 5.0);
  sprite->makeGraphic(20, 10);
  sprite->setSize(10, 4);
  sprite->centerOffsets(true);
  // Half of the frame size less the hitbox size: (20 - 10) / 2 = 5 and (10 - 4) / 2 = 3.
  EXPECT_DOUBLE_EQ(sprite->offset->x, 5);
  EXPECT_DOUBLE_EQ(sprite->offset->y, 3);
  // The true argument also moves the sprite by the new offset, 5 + 5, so the picture stays where
  // it was on screen.
  EXPECT_DOUBLE_EQ(sprite->x, 10);
  auto other = runtime::make<FlxSprite>(100.0, 50.0);
  other->makeGraphic(30, 30);
  sprite->centerOnObject(other.get(), flixel::util::FlxAxes::X);
  // The other sprite's centre is 100 + 15 = 115, less half of this hitbox, 5. The y of 8 comes
  // from the earlier shift and is not touched.
  EXPECT_DOUBLE_EQ(sprite->x, 110);
  EXPECT_DOUBLE_EQ(sprite->y, 8);
}

TEST_F(FlxSpriteTest, GraphicBoundsFollowScaleAndOffset) {
  auto sprite = runtime::make<FlxSprite>(10.0, 20.0);
  sprite->makeGraphic(10, 10);
  sprite->pixelPerfectPosition = false;
  sprite->scale->set(2, 3);
  sprite->offset->set(1, 1);
  auto bounds = sprite->getGraphicBounds();
  // Position plus origin gives the pivot, the offset shifts it, and the scaled origin, 5 * 2 = 10,
  // leads back to the left edge at 4. For y the last step is 5 * 3 = 15, which gives 9.
  EXPECT_DOUBLE_EQ(bounds->x, 10 + 5 - 1 - 10);
  EXPECT_DOUBLE_EQ(bounds->y, 20 + 5 - 1 - 15);
  EXPECT_DOUBLE_EQ(bounds->width, 20);
  EXPECT_DOUBLE_EQ(bounds->height, 30);
  auto mid = sprite->getGraphicMidpoint();
  // The centre of those bounds: 4 + 20 / 2 = 14, and 9 + 30 / 2 = 24.
  EXPECT_DOUBLE_EQ(mid->x, 14);
  EXPECT_DOUBLE_EQ(mid->y, 24);
}

TEST_F(FlxSpriteTest, LoadFromSheetDeactivatesSingleFrameSheets) {
  writeImage("images/one.png", 8, 4);
  writeFile("images/one.xml", std::string(R"(<T><SubTexture name="blink0000" x="0" y="0" width="4" height="4"/>
    <SubTexture name="other0000" x="4" y="0" width="4" height="4"/></T>)"));
  // The engine's own loader: the game installs its lookup in its place.
  FlxSprite::SparrowLoader installed = std::exchange(FlxSprite::sparrowLoader, nullptr);
  auto sprite = runtime::make<FlxSprite>();
  sprite->loadFromSheet("one", "blink");
  // The loader is a static shared by all sprites, so it is put back before anything is checked.
  FlxSprite::sparrowLoader = installed;
  // Both sub-images of the sheet become frames, though just one belongs to the animation.
  EXPECT_EQ(sprite->get_numFrames(), 2);
  EXPECT_EQ(*sprite->animation->get_name(), "blink");
  // An animation of one frame never advances, so the sprite is taken out of updating.
  EXPECT_FALSE(sprite->active);
}

TEST_F(FlxSpriteTest, ASpriteDrawsTheSharedFrameUntilSomethingCouldChangeIt) {
  using FlxFrame = flixel::graphics::frames::FlxFrame;
  struct Case {
    const char* need;
    void (*apply)(FlxSprite& sprite);
    // The first flag is for the frame shown when the need arises, the second for the next one. A
    // clip rectangle and frame pixels are lasting needs, so each new frame is copied again; a
    // script's read concerns one frame, and its copy goes when another is shown.
    bool ownsAfter, ownsAfterFrameChange;
  };
  const Case cases[] = {
      {"nothing", [](FlxSprite&) {}, false, false},
      {"a clip rectangle",
       [](FlxSprite& sprite) {
         sprite.set_clipRect(flixel::math::FlxRect::get(0, 0, 4, 3));
         sprite.checkClipRect();
       },
       true, true},
      {"frame pixels", [](FlxSprite& sprite) { sprite.set_useFramePixels(true); }, true, true},
      {"a script's read",
       [](FlxSprite& sprite) {
         Dynamic read = runtime::Reflect::field(runtime::toDynamic(&sprite), runtime::Symbol("_frame"));
         read.as<FlxFrame>()->frame->set(0, 0, 1, 1);
         read.as<FlxFrame>()->flipX = true;
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.need);
    Ref<FlxSprite> sprite = strip(3);
    const auto& shared = sprite->frames->frames;
    // Frame 1 rather than 0, so that the shared rectangle starts at 10 and the later move to frame
    // 2 is a real change.
    sprite->animation->set_frameIndex(1);
    EXPECT_EQ(sprite->_frame, shared[1]);
    EXPECT_FALSE(sprite->ownsFrame());
    c.apply(*sprite);
    EXPECT_EQ(sprite->ownsFrame(), c.ownsAfter);
    EXPECT_EQ(sprite->_frame != shared[1], c.ownsAfter);
    sprite->animation->set_frameIndex(2);
    EXPECT_EQ(sprite->ownsFrame(), c.ownsAfterFrameChange);
    EXPECT_EQ(sprite->_frame == shared[2], !c.ownsAfterFrameChange);
    // The collection's frames are as they were cut.
    for (size_t i = 0; i < shared.size(); ++i) {
      const auto& rect = *shared[i]->frame;
      EXPECT_EQ(std::vector<double>({rect.x, rect.y, rect.width, rect.height}),
                std::vector<double>({10.0 * double(i), 0, 10, 10}));
      EXPECT_FALSE(shared[i]->flipX);
    }
  }
}

TEST_F(FlxSpriteTest, DestroyDestroysOnlyTheSpritesOwnCopy) {
  Ref<FlxSprite> first = strip(2);
  auto second = runtime::make<FlxSprite>();
  second->loadGraphicFromSprite(first.get());
  // This reference keeps the frame object alive, so its contents can be examined after the first
  // sprite is destroyed.
  Ref<flixel::graphics::frames::FlxFrame> shared = first->_frame;
  ASSERT_EQ(second->_frame, shared);
  first->destroy();
  ASSERT_NE(shared->frame, nullptr);
  EXPECT_EQ(shared->frame->width, 10);
  EXPECT_EQ(second->_frame, shared);

  second->set_clipRect(flixel::math::FlxRect::get(0, 0, 5, 5));
  second->checkClipRect();
  Ref<flixel::graphics::frames::FlxFrame> own = second->_frame;
  ASSERT_NE(own, shared);
  second->destroy();
  // A private copy has no other user, so destroying the sprite empties it. The shared frame must
  // keep its rectangle, since the collection and other sprites still draw from it.
  EXPECT_EQ(own->frame, nullptr);
  EXPECT_EQ(own->parent, nullptr);
  EXPECT_EQ(shared->frame->width, 10);
}

TEST_F(FlxSpriteTest, ScriptsSetTheShownFrameByName) {
  using runtime::Reflect;
  using runtime::Symbol;
  Ref<FlxSprite> other = strip(2, 14);
  struct Case {
    const char* what;
    Dynamic value;
    int shownIndex;  // into the sprite's own frames; -1: `other`'s second frame
    int width;
    bool refusedAsProperty;  // written as a property it is a script error and the frame stays
  };
  // Null falls back to the first frame. A value that is not a frame is treated like null when
  // set_frame is called by name, but raises an error when written as a property.
  const Case cases[] = {
      {"one of its frames", Dynamic(), 2, 10, false},
      {"another collection's frame", Dynamic(other->frames->frames[1].get()), -1, 14, false},
      {"null", Dynamic(), 0, 10, false},
      {"something not a frame", Dynamic(3), 0, 10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* route : {"property", "method"}) {
      SCOPED_TRACE(route);
      Ref<FlxSprite> sprite = strip(3);
      // Starting on frame 1 makes a fallback to frame 0 visible as a change.
      sprite->animation->set_frameIndex(1);
      const auto& own = sprite->frames->frames;
      // The sprite's own third frame does not exist until the sprite is built, so the table cannot
      // hold it and it is filled in here.
      const Dynamic value = c.shownIndex == 2 ? Dynamic(own[2].get()) : c.value;
      const Dynamic self = runtime::toDynamic(sprite.get());
      Dynamic returned;
      if (std::string(route) == "property" && c.refusedAsProperty) {
        const Ref<flixel::graphics::frames::FlxFrame> before = sprite->frame;
        EXPECT_THROW(Reflect::setProperty(self, Symbol("frame"), value), runtime::Error);
        // The failed write must leave the shown frame alone, not reset it halfway.
        EXPECT_EQ(sprite->frame, before);
        continue;
      }
      if (std::string(route) == "property") {
        Reflect::setProperty(self, Symbol("frame"), value);
      } else {
        returned = Reflect::callMethod(self, Reflect::field(self, Symbol("set_frame")), runtime::Args(&value, 1));
      }
      const Ref<flixel::graphics::frames::FlxFrame> expected =
          c.shownIndex < 0 ? other->frames->frames[1] : own[size_t(c.shownIndex)];
      EXPECT_EQ(sprite->frame, expected);
      EXPECT_EQ(sprite->_frame, expected);
      EXPECT_FALSE(sprite->ownsFrame());
      EXPECT_EQ(sprite->frameWidth, c.width);
      EXPECT_TRUE(sprite->dirty);
      if (!returned.isNull()) {
        EXPECT_EQ(returned.as<flixel::graphics::frames::FlxFrame>(), expected.get());
      }
      // A property write gives nothing back, so a returned value has to come from the method
      // route, where it is the frame now shown.
      EXPECT_EQ(route == std::string("method"), !returned.isNull());
    }
  }
  // A frame set on a sprite that keeps frame pixels is copied, not shared.
  Ref<FlxSprite> copying = strip(3);
  copying->set_useFramePixels(true);
  Reflect::setProperty(runtime::toDynamic(copying.get()), Symbol("frame"), Dynamic(copying->frames->frames[2].get()));
  EXPECT_EQ(copying->frame, copying->frames->frames[2]);
  EXPECT_TRUE(copying->ownsFrame());
  // The copy carries the rectangle of the third frame, 2 * 10 = 20.
  EXPECT_EQ(copying->_frame->frame->x, 20);
}

TEST_F(FlxSpriteTest, ScriptsReachSpritesAndAnimationsByName) {
  using runtime::Reflect;
  using runtime::Symbol;
  const Dynamic xy[] = {Dynamic(5.0), Dynamic(6.0)};
  Dynamic sprite = runtime::Type::createInstance(runtime::Type::resolveClass("flixel.FlxSprite"), runtime::Args(xy, 2));
  ASSERT_FALSE(sprite.isNull());
  const Dynamic size[] = {Dynamic(40), Dynamic(10)};
  Reflect::callMethod(sprite, Reflect::field(sprite, Symbol("makeGraphic")), runtime::Args(size, 2));
  EXPECT_EQ(Reflect::getProperty(sprite, Symbol("frameWidth")).asInt(), 40);
  Reflect::setProperty(sprite, Symbol("alpha"), Dynamic(2.0));
  // The write by name goes through the setter, which clamps 2 to 1; storing into the field
  // directly would keep the 2.
  EXPECT_EQ(Reflect::getProperty(sprite, Symbol("alpha")).asFloat(), 1.0);
  Reflect::setProperty(sprite, Symbol("facing"), Dynamic(0x0001));
  EXPECT_EQ(Reflect::getProperty(sprite, Symbol("facing")).asInt(), 0x0001);

  Dynamic controller = Reflect::getProperty(sprite, Symbol("animation"));
  auto frames = runtime::makeArray({Dynamic(0)});
  const Dynamic add[] = {Dynamic("idle"), Dynamic(static_cast<runtime::Object*>(frames.get()))};
  // Two arguments are passed and the rest take their defaults, which is where the frame rate of 30
  // checked below comes from.
  Reflect::callMethod(controller, Reflect::field(controller, Symbol("add")), runtime::Args(add, 2));
  const Dynamic play[] = {Dynamic("idle")};
  Reflect::callMethod(controller, Reflect::field(controller, Symbol("play")), runtime::Args(play, 1));
  EXPECT_EQ(Reflect::getProperty(controller, Symbol("name")).toString(), "idle");
  Dynamic anim = Reflect::getProperty(controller, Symbol("curAnim"));
  EXPECT_EQ(Reflect::getProperty(anim, Symbol("frameRate")).asFloat(), 30.0);
  EXPECT_FALSE(Reflect::getProperty(controller, Symbol("onFinish")).isNull());
  EXPECT_EQ(Reflect::getProperty(sprite, Symbol("colorTransform")).isNull(), false);
}

}  // namespace
}  // namespace spritetest
