/*
 * Checks how an atlas packs images into one bitmap: where each lands, how the bitmap grows and
 * what is refused. An atlas keeps a tree of rectangles in which an image takes the corner of a
 * free leaf and the rest is cut into further leaves; when no leaf fits, the root is wrapped and
 * grows to the right or down. Frames and the graphic follow that tree and bitmap, so tests read
 * positions and pixels together. A node includes a border to the right and below, its frame does
 * not. A state change can destroy an atlas whose graphic nobody uses.
 */
#include "flixel/graphics/atlas/FlxAtlas.h"

#include <gtest/gtest.h>

#include "flixel/FlxState.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/atlas/FlxNode.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/graphics/frames/FlxTileFrames.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/StaticCall.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::atlas::FlxAtlas;
using flixel::graphics::atlas::FlxNode;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::math::FlxPoint;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::Ref;

class FlxAtlasTest : public graphicstest::GraphicsTest {
 protected:
  void TearDown() override {
    // Atlases go before the base fixture resets the cache that holds their graphics. Some tests
    // have destroyed theirs already, so a second destroy has to be harmless.
    for (auto& a : made)
      if (a) a->destroy();
    graphicstest::GraphicsTest::TearDown();
  }
  // Empty points select the default limits, 128 as minimum and 1024 as maximum on each side. With
  // the border of 1, an image of 30 x 20 takes a node of 31 x 21.
  Ref<FlxAtlas> atlas(const char* name = "atlas", bool pot = false, int border = 1, bool rotate = false,
                      FlxPoint minSize = {}, FlxPoint maxSize = {}) {
    Ref<FlxAtlas> a = runtime::make<FlxAtlas>(name, pot, border, rotate, minSize, maxSize);
    made.push_back(a);
    return a;
  }
  static Ref<BitmapData> bitmap(int w, int h, uint32_t argb = 0xFF00FF00) {
    return runtime::make<BitmapData>(w, h, true, argb);
  }
  static Ref<FlxNode> add(const Ref<FlxAtlas>& a, int w, int h, const std::string& key,
                          uint32_t argb = 0xFF00FF00) {
    return a->addNode(Dynamic(bitmap(w, h, argb)), key);
  }
  static std::string size(const Ref<FlxAtlas>& a) {
    return std::to_string(a->get_width()) + "x" + std::to_string(a->get_height());
  }
  static std::string at(const Ref<FlxNode>& n) {
    return n ? std::to_string(n->get_x()) + "," + std::to_string(n->get_y()) : "null";
  }
  std::vector<Ref<FlxAtlas>> made;
};

TEST_F(FlxAtlasTest, FirstImageAndGrowingDown) {
  Ref<FlxAtlas> a = atlas("ui");
  EXPECT_EQ(size(a), "128x128");
  EXPECT_EQ(a->get_graphic(), nullptr);  // no image, no bitmap, no graphic
  EXPECT_EQ(a->getAtlasFrames(), nullptr);
  Ref<FlxNode> first = add(a, 30, 20, "a", 0xFFFF0000);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->rect->toString(), "(x: 0 | y: 0 | w: 31 | h: 21)");
  EXPECT_EQ(size(a), "128x128");
  // Cut into a full-width band and the rest below (107 < 97 is false).
  EXPECT_EQ(a->root->left->rect->toString(), "(x: 0 | y: 0 | w: 128 | h: 21)");
  // The figures compared for the cut are the space left over: 128 - 21 = 107 below and 128 - 31 =
  // 97 to the right. The height left is the larger, so the lower part keeps the full width of 128.
  EXPECT_EQ(a->root->right->rect->toString(), "(x: 0 | y: 21 | w: 128 | h: 107)");
  Ref<FlxAtlasFrames> frames = a->getAtlasFrames();
  ASSERT_NE(frames, nullptr);
  EXPECT_EQ(frames->getByName("a")->frame->toString(), "(x: 0 | y: 0 | w: 30 | h: 20)");

  // Taken before the atlas grows and held, so that the later checks can tell whether a frame
  // already handed out gets new texture coordinates.
  Ref<FlxFrame> imageA = first->getImageFrame()->getByIndex(0);
  EXPECT_DOUBLE_EQ(imageA->uv->width, 30.0 / 128);
  // No free leaf is 201 wide: right would be 329 x 128 = 42112, down 201 x 139 = 27939.
  Ref<FlxNode> second = add(a, 200, 10, "b", 0xFF0000FF);
  EXPECT_EQ(at(second), "0,128");
  EXPECT_EQ(size(a), "201x139");
  // Pixels stay where they were, the bitmap and graphic follow the growth,
  // and the frame cut before the growth points at the same pixels.
  EXPECT_EQ(a->bitmapData->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(a->bitmapData->getPixel32(30, 0), 0u);  // the border gap stays clear
  EXPECT_EQ(a->bitmapData->getPixel32(199, 137), 0xFF0000FFu);
  EXPECT_EQ(a->get_graphic()->width, 201);
  Ref<FlxFrame> fa = a->getAtlasFrames()->getByName("a");
  EXPECT_DOUBLE_EQ(fa->uv->width, 30.0 / 201);
  // The pixels did not move, but the bitmap is now 201 x 139, so the same 30 pixels are a smaller
  // share of its width than the earlier 30/128.
  EXPECT_DOUBLE_EQ(imageA->uv->width, 30.0 / 201);
  EXPECT_DOUBLE_EQ(imageA->uv->height, 20.0 / 139);
  EXPECT_EQ(a->getAtlasFrames()->getByName("b")->frame->toString(), "(x: 0 | y: 128 | w: 200 | h: 10)");
}

TEST_F(FlxAtlasTest, GrowthDirection) {
  struct Case {
    int w, h;
    const char* where;
    const char* size;
  };
  // The first 10 x 10 image fills its 10 x 10 root; the second one grows it.
  const Case cases[] = {
      {10, 10, "10,0", "20x10"},  // 20 x 10 = 200 against 10 x 20 = 200: equal, to the right
      {12, 10, "10,0", "22x10"},  // 22 x 10 = 220 against 12 x 20 = 240
      {10, 12, "0,10", "10x22"},  // 20 x 12 = 240 against 10 x 22 = 220
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // Border 0 makes node sizes equal image sizes, and the 1 x 1 minimum lets the first image
    // alone decide the root's size. Otherwise the areas in the table would not hold.
    Ref<FlxAtlas> a = atlas(("g" + std::to_string(n++)).c_str(), false, 0, false, FlxPoint::get(1, 1));
    add(a, 10, 10, "a");
    ASSERT_EQ(size(a), "10x10");
    EXPECT_EQ(at(add(a, c.w, c.h, "b")), c.where);
    EXPECT_EQ(size(a), c.size);
  }
}

TEST_F(FlxAtlasTest, PowerOfTwoSizes) {
  Ref<FlxAtlas> a = atlas("p", true);
  add(a, 30, 20, "a");
  EXPECT_EQ(size(a), "128x128");
  EXPECT_EQ(size(atlas("p2", true, 1, false, FlxPoint::get(100, 100))), "128x128");
  Ref<FlxAtlas> b = atlas("p3", true, 1, false, FlxPoint::get(1, 1));
  add(b, 20, 20, "a");
  EXPECT_EQ(size(b), "32x32");
  add(b, 40, 3, "b");  // grows to 41 wide, rounded up
  // A power of two has a single bit set, so clearing its lowest bit gives 0: 64 & 63 is 0, while
  // an unrounded 41 would give 41 & 40 = 40.
  EXPECT_EQ(b->get_width() & (b->get_width() - 1), 0);
  EXPECT_EQ(b->get_height() & (b->get_height() - 1), 0);
}

TEST_F(FlxAtlasTest, RotationTakesATurnedFit) {
  // A 63 x 39 first image in an 89 x 40 root leaves a free 25 x 40 column.
  Ref<FlxAtlas> a = atlas("r", false, 1, true, FlxPoint::get(89, 40));
  // With its border this takes 64 x 40 and leaves 25 x 40. The next image needs 39 x 24, too wide
  // for that column, but turned it needs 24 x 39 and fits without growth.
  add(a, 63, 39, "big");
  auto source = bitmap(38, 23, 0xFF00FF00);
  source->setPixel32(0, 0, 0xFFFF0000);
  Ref<FlxNode> n = a->addNode(Dynamic(source), std::string("turned"));
  ASSERT_NE(n, nullptr);
  EXPECT_TRUE(n->rotated);
  EXPECT_EQ(n->rect->toString(), "(x: 64 | y: 0 | w: 24 | h: 39)");
  EXPECT_EQ(size(a), "89x40");
  Ref<FlxFrame> f = a->getAtlasFrames()->getByName("turned");
  EXPECT_EQ(f->angle, -90);
  // The source size stays unturned at 38 x 23 while the rectangle in the bitmap is 23 x 38.
  // Whoever draws the frame needs the angle to bring the two together.
  EXPECT_EQ(f->sourceSize->x, 38);
  EXPECT_EQ(f->sourceSize->y, 23);
  EXPECT_EQ(f->frame->toString(), "(x: 64 | y: 0 | w: 23 | h: 38)");
  // Turned a quarter clockwise: the top-left pixel lands at the top right.
  EXPECT_EQ(a->bitmapData->getPixel32(64 + 22, 0), 0xFFFF0000u);
  EXPECT_EQ(a->bitmapData->getPixel32(64, 37), 0xFF00FF00u);
  // With room for both, the unturned slot wins.
  Ref<FlxAtlas> b = atlas("r2", false, 0, true);
  add(b, 10, 10, "a");
  EXPECT_FALSE(add(b, 5, 5, "b")->rotated);
}

TEST_F(FlxAtlasTest, RefusedImagesLeaveTheAtlasUsable) {
  Ref<FlxAtlas> a = atlas("m");
  EXPECT_EQ(add(a, 1024, 10, "wide"), nullptr);  // 1024 + border is over the maximum
  // A refusal must leave no trace: the root is still uncut and the key is not recorded.
  EXPECT_EQ(a->root->left, nullptr);
  EXPECT_FALSE(a->hasNodeWithName("wide"));
  EXPECT_NE(add(a, 1023, 10, "fits"), nullptr);
  // A bare bitmap has no key: null.
  EXPECT_EQ(a->addNode(Dynamic(bitmap(4, 4))), nullptr);
}

TEST_F(FlxAtlasTest, AfterNoRoomTheNextImageGrowsTheAtlas) {
  Ref<FlxAtlas> a = atlas("w", false, 1, false, FlxPoint::get(128, 128), FlxPoint::get(256, 128));
  ASSERT_EQ(a->maxWidth, 256);
  ASSERT_EQ(a->maxHeight, 128);
  add(a, 30, 20, "a");
  // With its border the image is 301 wide, over the maximum of 256, so nothing is stored, yet the
  // root has been wrapped for growth. The next node of 6 x 6 therefore goes to the right, giving
  // 128 + 6 = 134; the height is already at its maximum.
  EXPECT_EQ(add(a, 300, 10, "b"), nullptr);
  EXPECT_EQ(a->root->right, nullptr);  // wrapped
  // Free space below "a" would hold it, but the wrapped root grows instead.
  EXPECT_EQ(at(add(a, 5, 5, "c")), "128,0");
  EXPECT_EQ(size(a), "134x128");
}

TEST_F(FlxAtlasTest, ExistingKeyReturnsTheStoredNode) {
  Ref<FlxAtlas> a = atlas("k");
  Ref<FlxNode> n = add(a, 8, 8, "same", 0xFFFF0000);
  // The key decides alone: the new size and colour are dropped, and the stored red pixels stay.
  EXPECT_EQ(add(a, 50, 50, "same", 0xFF0000FF), n);
  EXPECT_EQ(a->bitmapData->getPixel32(0, 0), 0xFFFF0000u);
  EXPECT_EQ(a->getNode("same"), n);
  EXPECT_EQ(a->getNode("other"), nullptr);
}

TEST_F(FlxAtlasTest, BestFitBoundStaysUsable) {
  // Limits of 0: the bound is 1, free space is never reused, growth is unlimited.
  Ref<FlxAtlas> zero = atlas("z", false, 0, false, FlxPoint::get(0, 0), FlxPoint::get(0, 0));
  ASSERT_EQ(zero->maxWidth, 0);
  add(zero, 10, 10, "a");
  add(zero, 20, 20, "b");
  ASSERT_EQ(size(zero), "30x20");
  // Placing b to the right or below gave 600 either way, so it went right and left a free 10 x 10
  // under the first image. This one would fit there at 0,10, but with a bound of 1 the atlas grows
  // instead.
  Ref<FlxNode> c = add(zero, 5, 5, "c");
  ASSERT_NE(c, nullptr);
  EXPECT_NE(at(c), "0,10");
  EXPECT_NE(size(zero), "30x20");
  EXPECT_NE(add(zero, 2000, 3, "huge"), nullptr);
  // Limits whose product does not fit in 32 bits still let free space be reused.
  Ref<FlxAtlas> big = atlas("big", false, 1, false, {}, FlxPoint::get(50000, 50000));
  // 50000 x 50000 is 2500000000, above 2147483647, the largest signed 32-bit value, so the bound
  // cannot be worked out in a plain 32-bit int.
  ASSERT_EQ(big->maxWidth, 50000);
  add(big, 30, 20, "a");
  EXPECT_EQ(at(add(big, 5, 5, "b")), "31,0");
  EXPECT_EQ(size(big), "128x128");
}

TEST_F(FlxAtlasTest, ConstructorAppliesTheMinimumBeforeTheMaximum) {
  struct Case {
    FlxPoint minSize, maxSize;
    int minWidth, maxWidth;
  };
  // The second row shows the order: 2000 would fit under 4096, but the minimum is judged first and
  // ends at 128, and only then is the maximum taken. In the third row a maximum of 32 lies below
  // the minimum of 64 and is raised to it.
  const Case cases[] = {
      {FlxPoint::get(2000, 2000), {}, 128, 128},
      {FlxPoint::get(2000, 2000), FlxPoint::get(4096, 4096), 128, 4096},
      {FlxPoint::get(64, 64), FlxPoint::get(32, 32), 64, 64},
      {{}, {}, 128, 1024},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    Ref<FlxAtlas> a = atlas(("c" + std::to_string(n++)).c_str(), false, 1, false, c.minSize, c.maxSize);
    EXPECT_EQ(a->minWidth, c.minWidth);
    EXPECT_EQ(a->minHeight, c.minWidth);
    EXPECT_EQ(a->maxWidth, c.maxWidth);
    EXPECT_EQ(a->maxHeight, c.maxWidth);
    EXPECT_EQ(a->get_width(), c.minWidth);
  }
}

TEST_F(FlxAtlasTest, NextPowerOfTwo) {
  const std::pair<double, int> cases[] = {{-5, 1}, {0, 1}, {1, 1},       {3, 4},
                                          {4, 4},  {5, 8}, {1000, 1024}, {1000.9, 1024}};
  for (auto [in, out] : cases) EXPECT_EQ(FlxAtlas::getNextPowerOfTwo(in), out) << in;
}

TEST_F(FlxAtlasTest, BatchInsertsLargestFirst) {
  Ref<FlxAtlas> a = atlas("batch");
  // One bitmap with no name: lists of different length are refused as a whole, before anything is
  // inserted.
  EXPECT_EQ(a->addNodes({bitmap(1, 1)}, {}), nullptr);
  EXPECT_EQ(a->root->left, nullptr);
  // The order is not by area, as flat (200) goes in before tall (500). With borders, flat starts
  // at 31 and ends at 31 + 11 = 42, where tall starts and ends at 93, so the atlas need not grow
  // past 128.
  a->addNodes({bitmap(10, 50), bitmap(20, 10), bitmap(20, 30)}, {"tall", "flat", "big"});
  // big goes first into the corner; flat and then tall fill the column below it.
  EXPECT_EQ(at(a->getNode("big")), "0,0");
  EXPECT_EQ(at(a->getNode("flat")), "0,31");
  EXPECT_EQ(at(a->getNode("tall")), "0,42");
  EXPECT_FALSE(a->_tempStorage.has_value());
  // The queue does the same.
  Ref<FlxAtlas> q = atlas("queue");
  q->createQueue()->addToQueue(bitmap(10, 50), "tall")->addToQueue(bitmap(20, 30), "big");
  // Queueing only collects; the tree stays uncut until generateFromQueue, which is why tall,
  // queued first, does not get the corner.
  EXPECT_EQ(q->root->left, nullptr);
  q->generateFromQueue();
  EXPECT_EQ(at(q->getNode("big")), "0,0");
  EXPECT_TRUE(q->hasNodeWithName("tall"));
}

TEST_F(FlxAtlasTest, WidthSetterGrowsWithinTheMaximum) {
  Ref<FlxAtlas> a = atlas("sw", false, 1, false, {}, FlxPoint::get(256, 1024));
  add(a, 100, 100, "a");
  // The result is not proof of the new width: 300 is over the maximum of 256 and is returned
  // although the size stays. With powers of two on, as in the last case, the rounded 512 is
  // returned.
  EXPECT_EQ(a->set_width(300), 300);
  EXPECT_EQ(size(a), "128x128");
  Ref<FlxAtlas> b = atlas("sw2", false, 1, false, {}, FlxPoint::get(512, 1024));
  add(b, 100, 100, "a");
  EXPECT_EQ(b->set_width(300), 300);
  EXPECT_EQ(size(b), "300x128");
  EXPECT_EQ(at(b->getNode("a")), "0,0");
  // The new strip is a free leaf of the tree.
  Ref<FlxNode> strip = b->findNodeToInsert(151, 101);
  // The image leaves 128 - 101 = 27 beside it and no leaf of the old tree is wider than 128, so
  // only the new strip of 300 - 128 = 172 can take 151.
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->get_isEmpty());
  EXPECT_EQ(strip->rect->toString(), "(x: 128 | y: 0 | w: 172 | h: 128)");
  Ref<FlxAtlas> c = atlas("sw3", true, 1, false, {}, FlxPoint::get(512, 1024));
  EXPECT_EQ(c->set_width(300), 512);
  EXPECT_EQ(size(c), "512x128");
}

TEST_F(FlxAtlasTest, LibGdxText) {
  Ref<FlxAtlas> a = atlas("ui");
  EXPECT_EQ(a->getLibGdxData(), "\nui\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");
  add(a, 30, 20, "a");
  // The exported size and orig are those of the node, border included: 31 x 21 for an image of 30
  // x 20.
  EXPECT_EQ(a->getLibGdxData(),
            "\nui\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
            "a\n  rotate: false\n  xy: 0, 0\nsize: 31, 21\norig: 31, 21\n  offset: 0, 0\n  index: -1\n");
}

TEST_F(FlxAtlasTest, LibGdxExportReadsBackWithoutBorder) {
  // Border 0 is needed here. The export writes node sizes, so with a border each frame read back
  // would be one larger than the atlas's own and the comparison would fail.
  Ref<FlxAtlas> a = atlas("trip", false, 0);
  const int sizes[][2] = {{30, 20}, {200, 10}, {7, 9}, {64, 64}, {1, 1}};
  int n = 0;
  for (auto [w, h] : sizes) add(a, w, h, "img" + std::to_string(n++));
  Ref<FlxAtlasFrames> own = a->getAtlasFrames();
  Ref<FlxGraphic> copy = FlxG::bitmap->add(Dynamic(a->bitmapData->clone()), false, std::string("copy"));
  Ref<FlxAtlasFrames> read = FlxAtlasFrames::fromLibGdx(Dynamic(copy), Dynamic(a->getLibGdxData()));
  ASSERT_EQ(read->get_numFrames(), own->get_numFrames());
  for (const auto& f : own->frames) {
    Ref<FlxFrame> r = read->getByName(*f->name);
    ASSERT_NE(r, nullptr) << *f->name;
    EXPECT_EQ(r->frame->toString(), f->frame->toString());
    EXPECT_EQ(r->sourceSize->toString(), f->sourceSize->toString());
  }
}

TEST_F(FlxAtlasTest, ClearAndDestroy) {
  Ref<FlxAtlas> a = atlas("cl");
  add(a, 30, 20, "a");
  // Makes the graphic enter the cache under the atlas's name, so that the check after clear has
  // something that could have been left behind.
  a->get_graphic();
  a->clear();
  EXPECT_FALSE(a->hasNodeWithName("a"));
  EXPECT_EQ(FlxG::bitmap->get(std::string("cl")), nullptr);
  EXPECT_EQ(size(a), "128x128");
  EXPECT_EQ(add(a, 30, 20, "b")->rect->toString(), "(x: 0 | y: 0 | w: 31 | h: 21)");
  a->destroy();
  EXPECT_EQ(add(a, 3, 3, "c"), nullptr);
  EXPECT_EQ(a->getNode("b"), nullptr);
  FlxG::signals->preStateCreate.dispatch(nullptr);  // no longer listened to
}

TEST_F(FlxAtlasTest, StateChangeDestroysOnlyUnusedAtlases) {
  Ref<FlxAtlas> unused = atlas("unused");
  add(unused, 4, 4, "a");
  // Asking for the graphic matters: the state change destroys this atlas because its graphic has a
  // use count of 0. The atlas that never made a graphic is left alone, as are the persistent one
  // and the one with a count of 1.
  unused->get_graphic();
  Ref<FlxAtlas> kept = atlas("kept");
  add(kept, 4, 4, "a");
  kept->set_persist(true);
  kept->get_graphic();
  Ref<FlxAtlas> used = atlas("used");
  add(used, 4, 4, "a");
  used->get_graphic()->incrementUseCount();
  Ref<FlxAtlas> noGraphic = atlas("nographic");
  add(noGraphic, 4, 4, "a");

  FlxG::signals->preStateCreate.dispatch(nullptr);
  EXPECT_TRUE(unused->get_isDestroyed());
  EXPECT_FALSE(kept->get_isDestroyed());
  EXPECT_FALSE(used->get_isDestroyed());
  EXPECT_FALSE(noGraphic->get_isDestroyed());
  // The destroyed atlas answers with null, never a crash.
  EXPECT_EQ(add(unused, 4, 4, "b"), nullptr);
  EXPECT_EQ(unused->getNode("a"), nullptr);
  EXPECT_EQ(unused->get_graphic(), nullptr);
  EXPECT_EQ(unused->getAtlasFrames(), nullptr);
  EXPECT_EQ(unused->addNodes({bitmap(1, 1)}, {"x"}), nullptr);
  EXPECT_EQ(unused->generateFromQueue(), nullptr);
  EXPECT_EQ(unused->get_width(), 0);
  EXPECT_EQ(unused->set_width(500), 500);
  // The setter's own result is left open. What counts is that the width stays 0, so setting a
  // property does not bring a destroyed atlas back.
  EXPECT_FALSE(unused->set_powerOfTwo(true) && unused->get_width() != 0);
  EXPECT_EQ(unused->getLibGdxData(), "\nunused\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");
  unused->clear();
  unused->destroy();
}

TEST_F(FlxAtlasTest, NodeFrames) {
  Ref<FlxAtlas> a = atlas("nf");
  auto tiles = bitmap(16, 8, 0xFF112233);
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) tiles->setPixel32(x, y, 0xFF445566);
  Ref<FlxNode> n = a->addNode(Dynamic(tiles), std::string("tiles"));
  Ref<flixel::graphics::frames::FlxImageFrame> image = n->getImageFrame();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getByIndex(0)->frame->toString(), "(x: 0 | y: 0 | w: 16 | h: 8)");
  Ref<flixel::graphics::frames::FlxTileFrames> cut = n->getTileFrames(FlxPoint::get(8, 8));
  ASSERT_NE(cut, nullptr);
  EXPECT_EQ(cut->get_numFrames(), 2);
  // With borders added around each tile, the tiles give back the same pixels.
  Ref<flixel::graphics::frames::FlxTileFrames> spaced = a->addNodeWithSpacesAndBorders(
      Dynamic(tiles), std::string("tiles"), FlxPoint::get(8, 8), FlxPoint::get(2, 2), FlxPoint::get(1, 1));
  ASSERT_NE(spaced, nullptr);
  ASSERT_EQ(spaced->get_numFrames(), 2);
  for (int i = 0; i < 2; ++i) {
    Ref<FlxFrame> f = spaced->getByIndex(i);
    EXPECT_EQ(f->frame->width, 8);
    EXPECT_EQ(f->frame->height, 8);
    // Read at the frame's own corner, so the check holds wherever the packer put the tiles. Tile 0
    // is the left half of the source, tile 1 the right half.
    EXPECT_EQ(a->bitmapData->getPixel32(f->frame->x, f->frame->y), i == 0 ? 0xFF112233u : 0xFF445566u);
  }
  EXPECT_EQ(a->getNode("missing"), nullptr);
}

TEST_F(FlxAtlasTest, ReachableByNameFromScripts) {
  using flixel::util::test::callStatic;
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.graphics.atlas.FlxAtlas");
  ASSERT_NE(cls, nullptr);
  std::vector<Dynamic> args = {Dynamic("scripted")};
  // Only the name is passed, so the constructor's defaults apply: a width of 128 and a border of
  // 1, seen below as a node 31 wide for an image of 30.
  Dynamic a = runtime::Type::createInstance(cls, args);
  ASSERT_NE(a.as<FlxAtlas>(), nullptr);
  made.push_back(Ref<FlxAtlas>(a.as<FlxAtlas>()));
  EXPECT_EQ(runtime::Reflect::field(a, "width").asInt(), 128);
  std::vector<Dynamic> addArgs = {Dynamic(bitmap(30, 20)), Dynamic("a")};
  Dynamic node = runtime::Reflect::call(a, "addNode", addArgs);
  ASSERT_NE(node.as<FlxNode>(), nullptr);
  EXPECT_EQ(runtime::Reflect::field(node, "width").asInt(), 31);
  EXPECT_EQ(runtime::Reflect::field(node, "key").toString(), "a");
  EXPECT_EQ(callStatic("flixel.graphics.atlas.FlxAtlas", "getNextPowerOfTwo", {Dynamic(1000)}).asInt(), 1024);
  // The part after the comma is not a number, so y has to come back as null and not as 0.
  Dynamic pair =
      callStatic("flixel.graphics.frames.FlxAtlasFrames", "getDimensions", {Dynamic("  xy: 3, x")});
  EXPECT_EQ(runtime::Reflect::field(pair, "x").asInt(), 3);
  EXPECT_TRUE(runtime::Reflect::field(pair, "y").isNull());
  Ref<FlxGraphic> g = FlxG::bitmap->add(Dynamic(bitmap(16, 16)), false, std::string("scriptsheet"));
  Dynamic read = callStatic("flixel.graphics.frames.FlxAtlasFrames", "fromTexturePackerXml",
                            {Dynamic(g), Dynamic("<a><b n=\"f\" x=\"1\" y=\"1\" w=\"4\" h=\"4\"/></a>")});
  ASSERT_NE(read.as<FlxAtlasFrames>(), nullptr);
  EXPECT_EQ(read.as<FlxAtlasFrames>()->get_numFrames(), 1);
  // These are only looked up by name, not called, so the loop shows that they are registered and
  // says nothing about their results.
  for (const char* name : {"fromTexturePackerJson", "fromAseprite", "fromLibGdx", "fromSpriteSheetPacker",
                           "texturePackerHelper"})
    EXPECT_NO_THROW(flixel::util::test::staticOf("flixel.graphics.frames.FlxAtlasFrames", name)) << name;
  EXPECT_NE(runtime::Registry::findClass("flixel.graphics.atlas.FlxNode"), nullptr);
}

}  // namespace
