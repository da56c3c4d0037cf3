/*
 * Checks how Sparrow v2 XML becomes frames, with shorter cases for sprite-sheet-packer text and
 * the built-in virtual pad atlas. Most tests go through read(), which registers a blank graphic in
 * the global bitmap cache, wraps the given elements in a root and hands both to fromSparrow.
 * Frames are then fetched by name or by index and compared with expected geometry. A graphic keeps
 * the first atlas made for it, so tests that loop over descriptions use a new key on every turn.
 */
#include "flixel/graphics/frames/FlxAtlasFrames.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxAssets.h"
#include "runtime/Error.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
namespace FlxFrameType = flixel::graphics::frames::FlxFrameType;
using runtime::Dynamic;
using runtime::Ref;

class FlxAtlasFramesTest : public graphicstest::GraphicsTest {
 protected:
  Ref<FlxGraphic> sheet(const char* key = "sheet") {
    return FlxG::bitmap->add(Dynamic(runtime::make<platform::display::BitmapData>(128, 128)), false,
                             std::string(key));
  }
  // Takes just the elements inside the root. The imagePath names no real file; the picture comes
  // from the graphic passed alongside, so the attribute has no bearing on the result.
  Ref<FlxAtlasFrames> read(const std::string& subTextures, const char* key = "sheet") {
    return FlxAtlasFrames::fromSparrow(
        Dynamic(sheet(key)), Dynamic("<TextureAtlas imagePath=\"x.png\">" + subTextures + "</TextureAtlas>"));
  }
  // Returns the message of a runtime::Error, or an empty string if nothing was thrown. Exceptions
  // of other types escape to the test.
  static std::string errorOf(const std::function<void()>& fn) {
    try {
      fn();
    } catch (const runtime::Error& e) {
      return e.value().toString();
    }
    return "";
  }
};

TEST_F(FlxAtlasFramesTest, SparrowGeometry) {
  struct Case {
    const char* element;
    const char* region;
    double sourceW, sourceH, offsetX, offsetY;
    int angle;
    bool flipX, flipY;
  };
  // A turned frame without its own source size swaps the sides, 20 by 40 giving 40 by 20; with
  // frameWidth and frameHeight it keeps 50 by 60 as written. Offsets are the negated frameX and
  // frameY, cut to integers: "2.9" gives -2 and "0x2" gives -2. Region values keep their
  // fractions. Flags need the exact text "true", so "TRUE" and "yes" count as false.
  const Case cases[] = {
      {R"(x="1" y="2" width="20" height="40")", "(x: 1 | y: 2 | w: 20 | h: 40)", 20, 40, 0, 0, 0, false,
       false},
      {R"(x="0" y="0" width="20" height="40" rotated="true")", "(x: 0 | y: 0 | w: 20 | h: 40)", 40, 20, 0, 0,
       -90, false, false},
      {R"(x="0" y="0" width="20" height="40" rotated="true" frameX="0" frameY="0" frameWidth="50" frameHeight="60")",
       "(x: 0 | y: 0 | w: 20 | h: 40)", 50, 60, 0, 0, -90, false, false},
      {R"(x="0" y="0" width="10" height="10" frameX="-3" frameY="-5" frameWidth="16" frameHeight="20")",
       "(x: 0 | y: 0 | w: 10 | h: 10)", 16, 20, 3, 5, 0, false, false},
      {R"(x="0" y="0" width="10" height="10" frameX="2.9" frameY="0x2" frameWidth="16" frameHeight="20")",
       "(x: 0 | y: 0 | w: 10 | h: 10)", 16, 20, -2, -2, 0, false, false},
      {R"(x="0" y="0" width="10" height="10" rotated="TRUE" flipX="yes" flipY="true")",
       "(x: 0 | y: 0 | w: 10 | h: 10)", 10, 10, 0, 0, 0, false, true},
      {R"(x="0.5" y="0" width="10.25" height="10" flipX="true")", "(x: 0.5 | y: 0 | w: 10.25 | h: 10)", 10.25,
       10, 0, 0, 0, true, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    std::string key = "sheet" + std::to_string(n++);
    Ref<FlxAtlasFrames> atlas = read(std::string("<SubTexture name=\"f\" ") + c.element + "/>", key.c_str());
    ASSERT_EQ(atlas->get_numFrames(), 1);
    Ref<FlxFrame> f = atlas->getByName("f");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->frame->toString(), c.region);
    EXPECT_EQ(f->sourceSize->x, c.sourceW);
    EXPECT_EQ(f->sourceSize->y, c.sourceH);
    EXPECT_EQ(f->offset->x, c.offsetX);
    EXPECT_EQ(f->offset->y, c.offsetY);
    EXPECT_EQ(f->angle, c.angle);
    EXPECT_EQ(f->flipX, c.flipX);
    EXPECT_EQ(f->flipY, c.flipY);
  }
}

TEST_F(FlxAtlasFramesTest, ZeroSizeSubTexturesBecomeUnnamedEmptyFrames) {
  Ref<FlxAtlasFrames> atlas = read(
      R"(<SubTexture name="gap" x="0" y="0" width="0" height="8"/>)"
      R"(<SubTexture name="trim" x="0" y="0" width="5" height="0" frameX="-1" frameY="-2" frameWidth="30" frameHeight="40"/>)"
      R"(<SubTexture name="gap" x="0" y="0" width="0" height="0"/>)");
  // One zero side is enough to make a frame empty. Both "gap" entries are kept, since empty frames
  // are outside the rule that drops repeated names.
  ASSERT_EQ(atlas->get_numFrames(), 3);
  Ref<FlxFrame> gap = atlas->getByIndex(0);
  EXPECT_EQ(gap->type, FlxFrameType::EMPTY);
  EXPECT_EQ(gap->name, "gap");
  // With no frame size given, an empty frame gets a source of 1 by 1 instead of 0 by 0.
  EXPECT_EQ(gap->sourceSize->x, 1);
  EXPECT_EQ(gap->sourceSize->y, 1);
  // The frame carries its name but isn't registered under it. Lookup by name fails, while
  // getIndexByName, used below for "trim", still finds an empty frame in the list.
  EXPECT_EQ(atlas->getByName("gap"), nullptr);
  EXPECT_EQ(atlas->getIndexByName(std::string("trim")), 1);
  Ref<FlxFrame> trim = atlas->getByIndex(1);
  EXPECT_EQ(trim->sourceSize->x, 30);
  EXPECT_EQ(trim->offset->x, 1);
  EXPECT_EQ(trim->offset->y, 2);
}

TEST_F(FlxAtlasFramesTest, OnlyDirectSubTextureChildrenCount) {
  Ref<FlxAtlasFrames> atlas = read(
      R"(<subtexture name="lower" x="0" y="0" width="1" height="1"/>)"
      R"(<Group><SubTexture name="deep" x="0" y="0" width="1" height="1"/></Group>)"
      R"(<SubTexture name="a" x="0" y="0" width="2" height="2"/><SubTexture name="a" x="4" y="4" width="2" height="2"/>)");
  // The lower-case tag, the nested element and the second "a" all drop out, which leaves one
  // frame, and x 0 shows it is the first "a".
  EXPECT_EQ(atlas->get_numFrames(), 1);
  EXPECT_EQ(atlas->getByName("a")->frame->x, 0);
}

TEST_F(FlxAtlasFramesTest, MalformedDescriptionsRaiseAndRegisterNothing) {
  struct Case {
    const char* body;
    const char* message;
  };
  // Here a missing number raises, unlike in the packer readers, where it reads as 0. A w attribute
  // in place of width is what marks the v1 format. A frameX on its own makes frameY required too.
  const Case cases[] = {
      {R"(<SubTexture name="ok" x="0" y="0" width="2" height="2"/><SubTexture name="v1" x="0" y="0" w="8" h="8"/>)",
       "Sparrow v1 is not supported, use Sparrow v2"},
      {R"(<SubTexture name="a" x="0" y="0"/>)", "SubTexture is missing attribute width"},
      {R"(<SubTexture name="a" x="0" width="1" height="1"/>)", "SubTexture is missing attribute y"},
      {R"(<SubTexture name="a" x="0" y="0" width="1" height="1" frameX="0"/>)",
       "SubTexture is missing attribute frameY"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    std::string key = "bad" + std::to_string(n++);
    EXPECT_EQ(errorOf([&] { read(c.body, key.c_str()); }), c.message);
    // The graphic stays in the cache after the error and can be fetched by its key; it is just the
    // atlas that was never attached to it.
    Ref<FlxGraphic> g = FlxG::bitmap->get(key);
    EXPECT_EQ(FlxAtlasFrames::findFrame(g), nullptr);
    EXPECT_EQ(g->get_atlasFrames(), nullptr);
  }
  // For XML that breaks off, some error text is enough; the wording of the parser is not pinned.
  EXPECT_NE(errorOf([&] { read("<SubTexture name=\"a\"", "broken"); }), "");
  EXPECT_EQ(FlxAtlasFrames::findFrame(FlxG::bitmap->get(std::string("broken"))), nullptr);
}

TEST_F(FlxAtlasFramesTest, RegisteredAtlasIsReusedWhateverTheDescription) {
  Ref<FlxAtlasFrames> empty = read("");
  EXPECT_EQ(empty->get_numFrames(), 0);
  // The image is named by its cache key this time. The atlas already there has no frames and still
  // wins, so an empty atlas counts as present and the new description is ignored.
  Ref<FlxAtlasFrames> again = FlxAtlasFrames::fromSparrow(
      Dynamic("sheet"), Dynamic(R"(<A><SubTexture name="x" x="0" y="0" width="1" height="1"/></A>)"));
  EXPECT_EQ(again, empty);
  EXPECT_EQ(FlxG::bitmap->get(std::string("sheet"))->get_atlasFrames(), empty);
  EXPECT_EQ(FlxAtlasFrames::fromSparrow(Dynamic(sheet("other")), Dynamic()), nullptr);
}

TEST_F(FlxAtlasFramesTest, DescriptionMayBeAnAssetId) {
  // Both files have to exist before the read, as the image and the description are each looked up
  // by their path.
  writeFile("assets/hero.xml",
            std::string(R"(<T><SubTexture name="idle" x="0" y="0" width="8" height="8"/></T>)"));
  writeImage("assets/hero.png", 16, 16);
  Ref<FlxAtlasFrames> atlas =
      FlxAtlasFrames::fromSparrow(Dynamic("assets/hero.png"), Dynamic("assets/hero.xml"));
  ASSERT_NE(atlas, nullptr);
  EXPECT_TRUE(atlas->exists("idle"));
  // A readable description doesn't help when the image can't be found: the answer is null, not an
  // error.
  EXPECT_EQ(FlxAtlasFrames::fromSparrow(Dynamic("assets/missing.png"), Dynamic("assets/hero.xml")), nullptr);
}

TEST_F(FlxAtlasFramesTest, SpriteSheetPackerLines) {
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromSpriteSheetPacker(
      Dynamic(sheet()), Dynamic("  a = 0 0 10 12\n\nb=20 30 5\n c = 1 2 3 4  "));
  // The blank line inside the text is a frame too: unnamed, of no size.
  ASSERT_EQ(atlas->get_numFrames(), 4);
  EXPECT_EQ(atlas->getByIndex(1)->name, "");
  EXPECT_EQ(atlas->getByName("a")->frame->toString(), "(x: 0 | y: 0 | w: 10 | h: 12)");
  // Blanks around the equals sign are optional, and the missing fourth number gives height 0.
  EXPECT_EQ(atlas->getByName("b")->frame->toString(), "(x: 20 | y: 30 | w: 5 | h: 0)");
  // The format has no trimming data, so the source size is the size of the region: 3 from "1 2 3
  // 4".
  EXPECT_EQ(atlas->getByName("c")->sourceSize->x, 3);
}

TEST_F(FlxAtlasFramesTest, VirtualInputFramesLieInsideThePicture) {
  Ref<FlxAtlasFrames> pad = flixel::system::FlxAssets::getVirtualInputFrames();
  // In index order: the loop below checks every name at its position, so reordering the atlas
  // breaks this test as well as renaming does.
  const char* names[] = {"base", "thumb", "a", "b", "c", "down", "left", "right", "up", "x", "y"};
  ASSERT_EQ(pad->get_numFrames(), 11);
  EXPECT_EQ(pad->parent->width, 399);
  EXPECT_EQ(pad->parent->height, 183);
  for (int i = 0; i < 11; ++i) {
    Ref<FlxFrame> f = pad->getByIndex(i);
    EXPECT_EQ(f->name, names[i]);
    // Index 0, the base, is 84 by 84, index 1, the thumb, is 52 by 52, and the nine others are all
    // 132 by 45.
    double w = i == 0 ? 84 : i == 1 ? 52 : 132, h = i == 0 ? 84 : i == 1 ? 52 : 45;
    EXPECT_EQ(f->frame->width, w) << names[i];
    EXPECT_EQ(f->frame->height, h) << names[i];
  }
  // Two calls give two atlases, so a caller must keep the one it got if it wants to use the same
  // frames again.
  EXPECT_NE(flixel::system::FlxAssets::getVirtualInputFrames(), pad);
}

}  // namespace
