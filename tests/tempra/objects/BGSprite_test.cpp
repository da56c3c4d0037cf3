/*
 * Checks background sprites in two main shapes: a still picture, which is left inactive, and an
 * atlas with a list of animation names, which starts on the first name and can be restarted
 * through dance. SetUp writes small pictures and atlases to disk, and the tests build sprites from
 * them by picture name. The antialiasing preference is shared state read while a sprite is made,
 * so it has to be set before construction. Further tests cover a missing picture, a path that
 * climbs out of the image folder, and creation by class name. The last one draws a scene through a
 * camera and compares the pixels with a stored image.
 */
#include "tempra/objects/BGSprite.h"

#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/graphics/tile/TileCanvas.h"
#include "flixel/system/scaleModes/BaseScaleMode.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/objects/ObjectFixture.h"

namespace {

using flixel::animation::FlxAnimation;
using runtime::Dynamic;
using runtime::Ref;
using tempra::objects::BGSprite;
using Names = std::vector<std::string>;

class BGSpriteTest : public objects_test::ObjectTest {
 protected:
  void SetUp() override {
    ObjectTest::SetUp();
    // One animation name is the beginning of the other, so a search by the prefix "idle" also
    // meets the frames of "idle-fast". That is why the exact frame count is checked on the longer
    // name.
    writeAtlas("bg/crowd", {{"idle", 3}, {"idle-fast", 2}}, 10, {0xFF2040C0, 0xFFE0C020, 0xFF20C040});
    writePng("assets/shared/images/bg/wall.png", 20, 10, 0xFFC03020);
    writeAtlas("bg/lamp", {{"glow", 2}}, 10, {0xFF2040C0, 0xFFE0C020});
  }
  static Ref<BGSprite> animated(bool loop = false) {
    return runtime::make<BGSprite>(std::string("bg/crowd"), 5, 6, 0.5, 0.25, Names{"idle", "idle-fast"},
                                   loop);
  }
  // The sprite must have a frame; only a missing name is turned into "".
  static std::string frameName(const BGSprite& sprite) { return sprite.frame->name.value_or(""); }
};

TEST_F(BGSpriteTest, AnimationListAddsOnePrefixAnimationPerName) {
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "looped" : "not looped");
    Ref<BGSprite> sprite = animated(loop);
    EXPECT_EQ(sprite->idleAnim, std::optional<std::string>("idle"));
    EXPECT_EQ(sprite->animation->getNameList().size(), 2u);
    for (const char* name : {"idle", "idle-fast"}) {
      FlxAnimation* anim = sprite->animation->getByName(name);
      ASSERT_NE(anim, nullptr) << name;
      EXPECT_EQ(anim->frameRate, 24);
      EXPECT_EQ(anim->looped, loop);
      for (const Dynamic& index : anim->frames->items)
        EXPECT_EQ(sprite->frames->frames[size_t(index.asInt())]->name->rfind(name, 0), 0u) << name;
    }
    EXPECT_EQ(sprite->animation->getByName("idle-fast")->get_numFrames(), 2);
    ASSERT_NE(sprite->animation->get_curAnim(), nullptr);
    EXPECT_EQ(sprite->animation->get_curAnim()->name, std::optional<std::string>("idle"));
    EXPECT_TRUE(sprite->active);
    EXPECT_EQ(sprite->x, 5);
    EXPECT_EQ(sprite->scrollFactor->x, 0.5);
    EXPECT_EQ(sprite->scrollFactor->y, 0.25);
  }
}

TEST_F(BGSpriteTest, DanceRestartsTheIdleOnlyWhenForced) {
  Ref<BGSprite> sprite = animated();
  // One and a half frame times at 24 frames a second stops in the middle of frame 1, away from the
  // borders where rounding could decide.
  sprite->update(1.5 / 24);
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 1);
  sprite->dance();
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 1) << "a playing idle goes on";
  sprite->dance(true);
  EXPECT_EQ(sprite->animation->get_curAnim()->curFrame, 0);
  EXPECT_EQ(frameName(*sprite), "idle0000");
}

TEST_F(BGSpriteTest, StillPictureIsDrawnButNeverUpdated) {
  tempra::data::ClientPrefs::globalAntialiasing = false;
  auto sprite = runtime::make<BGSprite>(std::string("bg/wall"), 1, 2, 0.9, 0.8);
  EXPECT_FALSE(sprite->active);
  EXPECT_TRUE(sprite->visible);
  EXPECT_EQ(sprite->frameWidth, 20);
  EXPECT_FALSE(sprite->idleAnim);
  EXPECT_FALSE(sprite->antialiasing);
  // With no idle name there is nothing to play, so even a forced dance must leave the sprite
  // without a current animation.
  sprite->dance(true);
  EXPECT_EQ(sprite->animation->get_curAnim(), nullptr);
  // Puts the shared preference back to true and, with a new sprite, shows that the value is taken
  // at construction.
  tempra::data::ClientPrefs::globalAntialiasing = true;
  EXPECT_TRUE(runtime::make<BGSprite>(std::string("bg/wall"))->antialiasing);
}

TEST_F(BGSpriteTest, NoPictureAndNoListIsAnEmptyActiveSprite) {
  auto sprite = runtime::make<BGSprite>(std::nullopt, 3, 4);
  // Being inactive belongs to still pictures; with no picture at all the sprite stays active.
  EXPECT_TRUE(sprite->active);
  EXPECT_FALSE(sprite->frames);
  EXPECT_FALSE(sprite->idleAnim);
  sprite->dance();
  EXPECT_EQ(sprite->scrollFactor->x, 1);
}

TEST_F(BGSpriteTest, PictureNamesBreakingThePathRuleLoadNothing) {
  // Three steps up from assets/shared/images lead to the root, where this file lies. It comes with
  // an atlas description, so both the still and the animated sprite would find what they need if
  // the path were followed.
  writePng("secret.png", 4, 4);
  write("secret.xml",
        "<TextureAtlas><SubTexture name=\"idle0000\" x=\"0\" y=\"0\" width=\"4\" "
        "height=\"4\"/></TextureAtlas>");
  auto still = runtime::make<BGSprite>(std::string("../../../secret"));
  auto animated = runtime::make<BGSprite>(std::string("../../../secret"), 0, 0, 1, 1, Names{"idle"});
  for (BGSprite* sprite : {still.get(), animated.get()}) {
    // Passes with no frame at all or with one of another width; a width of 4 would mean that the
    // picture was loaded.
    EXPECT_FALSE(sprite->frame && sprite->frameWidth == 4);
  }
  EXPECT_FALSE(warnings.empty());
}

TEST_F(BGSpriteTest, ScriptsMakeItByName) {
  const runtime::ClassInfo* cls = runtime::Type::resolveClass("tempra.objects.BGSprite");
  ASSERT_NE(cls, nullptr);
  auto list = runtime::makeArray({Dynamic("idle")});
  // The empty values stand for x, y and the two scroll factors and must fall back to the defaults,
  // which is why the scroll factor is expected to be 1 below.
  const Dynamic args[] = {Dynamic("bg/crowd"), Dynamic(),     Dynamic(),    Dynamic(),
                          Dynamic(),           Dynamic(list), Dynamic(true)};
  Dynamic sprite = runtime::Type::createInstance(cls, runtime::Args(args, 7));
  EXPECT_EQ(runtime::Reflect::field(sprite, runtime::Symbol("idleAnim")).toString(), "idle");
  auto* made = sprite.as<BGSprite>();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->animation->get_curAnim()->looped);
  EXPECT_EQ(made->scrollFactor->x, 1);
  const Dynamic force(true);
  runtime::Reflect::callMethod(sprite, runtime::Reflect::field(sprite, runtime::Symbol("dance")),
                               runtime::Args(&force, 1));
}

// A still wall and an animated lamp, each with scroll factors 0.5 and 1,
// under a camera scrolled to (40, 20); the lamp shows its second (yellow)
// frame.
TEST_F(BGSpriteTest, GoldenScrolledScene) {
  ZINDLE_REQUIRE_GL(device);
  if (flixel::FlxG::scaleMode && flixel::FlxG::scaleMode->scale) flixel::FlxG::scaleMode->scale->set(1, 1);
  // The device is set for the whole program, so both settings are taken back at the end of the
  // test.
  flixel::graphics::FlxGraphic::setDevice(device);
  flixel::graphics::tile::TileCanvas::setDevice(device);
  auto target = device->createRenderTarget(160, 90);
  device->setTarget(target.get());
  device->clear(0);
  {
    auto camera = runtime::make<flixel::FlxCamera>(0, 0, 160, 90, 1);
    camera->bgColor = 0xFF101010;
    camera->fill(camera->bgColor & 0xFFFFFF, false, 1);
    camera->scroll->set(40, 20);
    tempra::data::ClientPrefs::globalAntialiasing = false;
    // The camera's scroll is multiplied by each factor and subtracted. At 0.5 the lamp at (110,
    // 30) lands on (90, 20), and at 1 the one at (110, 60) lands on (70, 40); the walls land on
    // (30, 20) and (10, 40).
    std::vector<Ref<BGSprite>> sprites = {
        runtime::make<BGSprite>(std::string("bg/wall"), 50, 30, 0.5, 0.5),
        runtime::make<BGSprite>(std::string("bg/wall"), 50, 60, 1, 1),
        runtime::make<BGSprite>(std::string("bg/lamp"), 110, 30, 0.5, 0.5, Names{"glow"}),
        runtime::make<BGSprite>(std::string("bg/lamp"), 110, 60, 1, 1, Names{"glow"}),
    };
    for (const auto& sprite : sprites) {
      sprite->pixelPerfectPosition = false;
      sprite->set_camera(camera.get());
      // The walls are inactive and are skipped; for the lamps one and a half frame times lead to
      // the second frame.
      if (sprite->active) sprite->update(1.5 / 24);
      sprite->draw();
    }
    camera->render();
    camera->presentCanvas();
    // The pixels are read after the camera has presented its canvas and while the target is still
    // bound.
    EXPECT_TRUE(testsupport::matchesGolden(device->readPixels(), "tempra-objects/bgsprite-scrolled"));
    camera->clearDrawStack();
  }
  device->setTarget(nullptr);
  flixel::graphics::tile::TileCanvas::setDevice(nullptr);
  flixel::graphics::FlxGraphic::setDevice(nullptr);
}

}  // namespace
