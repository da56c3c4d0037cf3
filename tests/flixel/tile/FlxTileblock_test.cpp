/*
 * Checks a block that paints its own bitmap with tiles picked at random from a sheet. The sheets
 * are drawn in memory as four flat colours, so a single pixel tells which frame was stamped or
 * that the cell is clear. Loading creates the tileSprite, which setTile needs before it can stamp
 * anything. Tests whose picture depends on chance seed the shared generator first, and the fixture
 * puts its state back.
 */
#include "flixel/tile/FlxTileblock.h"

#include <gtest/gtest.h>

#include "flixel/FlxCamera.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxFramesCollection.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/tile/TileTestSupport.h"
#include "flixel/util/FlxCollision.h"
#include "support/Golden.h"

namespace {

using flixel::FlxG;
using flixel::tile::FlxTileblock;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

// The colours of the four 16 x 16 tiles of the test sheets.
const uint32_t kTiles[] = {0xFFCC3333, 0xFF33CC33, 0xFF3333CC, 0xFFCCCC33};

// Adds the test sheets, a pixel reader and a seeded generator to the graphics fixture.
class TileblockTest : public graphicstest::GraphicsTest {
 protected:
  // Four 16 x 16 tiles side by side, or stacked.
  Ref<BitmapData> sheet(bool stacked = false) {
    // Starts fully transparent, so a pixel outside the four tiles reads as 0 and not as a colour.
    auto bitmap = make<BitmapData>(stacked ? 16 : 64, stacked ? 64 : 16, true, 0u);
    for (int i = 0; i < 4; ++i)
      bitmap->fillRect({stacked ? 0.0 : 16.0 * i, stacked ? 16.0 * i : 0.0, 16, 16}, kTiles[i]);
    return bitmap;
  }
  uint32_t at(FlxTileblock& block, int x, int y) { return block.get_pixels()->getPixel32(x, y); }
  // Seeds the shared generator for the test and puts it back afterwards.
  void seed(int32_t value) {
    // Read before the next line replaces it. Call this at most once in a test, since a second call
    // would save the state left by the first.
    savedSeed = FlxG::random->get_currentSeed();
    FlxG::random->set_initialSeed(value);
  }
  void TearDown() override {
    // Tests that never called seed leave the shared generator alone.
    if (savedSeed) FlxG::random->set_currentSeed(*savedSeed);
    graphicstest::GraphicsTest::TearDown();
  }
  std::optional<int32_t> savedSeed;
};

TEST_F(TileblockTest, NewBlockIsATransparentImmovableRectangle) {
  auto block = make<FlxTileblock>(5, 6, 30, 20);
  EXPECT_EQ(block->x, 5);
  EXPECT_EQ(block->width, 30);
  EXPECT_EQ(block->get_pixels()->width(), 30);
  EXPECT_EQ(at(*block, 10, 10), 0u);
  EXPECT_FALSE(block->active);
  EXPECT_TRUE(block->immovable);
  EXPECT_FALSE(block->moves);
  // No tile source exists until tiles or frames have been loaded.
  EXPECT_FALSE(block->tileSprite);
}

TEST_F(TileblockTest, BlockGrowsToWholeTiles) {
  struct Case {
    int width, height;
    double grownWidth, grownHeight;
  };
  // Each side is rounded up to a multiple of 16: 100 needs seven tiles and becomes 112, 40 becomes
  // 48 and 17 becomes 32. The 96 x 48 block already fits and must not change.
  const Case cases[] = {{100, 40, 112, 48}, {96, 48, 96, 48}, {16, 17, 16, 32}};
  seed(3);
  for (const Case& c : cases) {
    auto block = make<FlxTileblock>(0, 0, c.width, c.height);
    // Holding a reference keeps the old bitmap alive, so the comparison below cannot be fooled by
    // a new one at the same address.
    Ref<BitmapData> before = block->get_pixels();
    // White is not a tile colour, so any white pixel found later is left over from before the
    // load.
    block->get_pixels()->fillRect({0, 0, double(c.width), double(c.height)}, 0xFFFFFFFF);
    block->loadTiles(runtime::Dynamic(sheet()), 16, 16, 0);
    EXPECT_EQ(block->width, c.grownWidth) << c.width;
    EXPECT_EQ(block->height, c.grownHeight) << c.width;
    EXPECT_EQ(block->get_pixels()->width(), int(c.grownWidth)) << c.width;
    EXPECT_EQ(block->get_pixels()->height(), int(c.grownHeight)) << c.width;
    EXPECT_EQ(block->get_pixels() == before, c.width == 96) << "only a block of whole tiles keeps its bitmap";
    // Whatever was painted before is gone: every pixel is a tile or clear.
    for (int y = 0; y < int(c.grownHeight); y += 5)
      for (int x = 0; x < int(c.grownWidth); x += 5)
        EXPECT_NE(at(*block, x, y), 0xFFFFFFFFu) << x << "," << y;
  }
}

// No tile size is passed. Both sheets, 64 x 16 and 16 x 64, must be cut by their shorter side into
// four frames.
TEST_F(TileblockTest, TileSizeDefaultsToTheSheetsShorterSide) {
  for (bool stacked : {false, true}) {
    auto block = make<FlxTileblock>(0, 0, 32, 32);
    block->loadTiles(runtime::Dynamic(sheet(stacked)));
    ASSERT_TRUE(block->tileSprite) << stacked;
    EXPECT_EQ(block->tileSprite->frameWidth, 16) << stacked;
    EXPECT_EQ(block->tileSprite->frameHeight, 16) << stacked;
    EXPECT_EQ(block->tileSprite->get_numFrames(), 4) << stacked;
  }
}

// An empty graphic and null frames both return before the block is resized or given a tileSprite.
TEST_F(TileblockTest, NothingToLoadLeavesTheBlockAlone) {
  auto block = make<FlxTileblock>(0, 0, 20, 20);
  block->loadTiles(runtime::Dynamic());
  block->loadFrames(nullptr);
  EXPECT_FALSE(block->tileSprite);
  EXPECT_EQ(block->width, 20);
}

TEST_F(TileblockTest, SetTileStampsOneFrameAtItsCell) {
  seed(11);
  auto block = make<FlxTileblock>(0, 0, 64, 32);
  // So many empties that no cell is painted.
  block->loadTiles(runtime::Dynamic(sheet()), 16, 16, 1 << 30);
  // Stops here if a tile was painted, since the checks below need a clear background.
  ASSERT_EQ(at(*block, 40, 20), 0u);
  // Column 2, row 1 covers x from 32 to 47 and y from 16 to 31. The frame number wraps: 5 modulo 4
  // is 1.
  block->setTile(2, 1, 5);
  EXPECT_EQ(at(*block, 32, 16), kTiles[1]) << "frame 5 of four is frame 1";
  EXPECT_EQ(at(*block, 47, 31), kTiles[1]);
  // The pixels just left, right and above the cell show that the stamp does not spill over.
  EXPECT_EQ(at(*block, 31, 16), 0u);
  EXPECT_EQ(at(*block, 48, 16), 0u);
  EXPECT_EQ(at(*block, 32, 15), 0u);
}

TEST_F(TileblockTest, UnusableInputIsReportedNotDividedBy) {
  graphicstest::LogCapture warnings{flixel::system::debug::log::LogStyle::WARNING()};
  auto block = make<FlxTileblock>(0, 0, 16, 16);
  // Nothing has been loaded, so there is no frame to stamp: the call logs one warning and paints
  // nothing.
  block->setTile(0, 0, 1);
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(at(*block, 0, 0), 0u);

  // Frames without a tile to measure.
  auto empty = make<flixel::graphics::frames::FlxFramesCollection>(nullptr);
  // The tile size is checked before the block is rounded up to it, as that step would divide by 0.
  EXPECT_EQ(tiletest::errorOf([&] { block->loadFrames(empty); }),
            "FlxTileblock: tiles of 0x0 pixels cannot fill a block");
}

TEST_F(TileblockTest, CameraWallsAreTileBlocks) {
  auto camera = make<flixel::FlxCamera>(0, 0, 640, 480, 1);
  // The world bounds are global, so they are kept and put back for later tests.
  Ref<flixel::math::FlxRect> saved = FlxG::worldBounds;
  // A thickness of 0 is the edge case: the wall must still be a tile block, with no width.
  for (int thickness : {16, 0}) {
    Ref<flixel::group::FlxTypedGroup> walls =
        flixel::util::FlxCollision::createCameraWall(camera.get(), true, thickness);
    ASSERT_EQ(walls->get_length(), 4);
    // The first member is the left wall, which spans the camera's full height of 480.
    auto* left = dynamic_cast<FlxTileblock*>(walls->members[0].get());
    ASSERT_TRUE(left) << thickness;
    EXPECT_EQ(left->width, thickness);
    EXPECT_EQ(left->height, 480);
    EXPECT_TRUE(left->immovable);
  }
  FlxG::worldBounds = saved;
}

// The picture depends on the seed and on the order and number of random draws, so a change to how
// cells are drawn shows up here even if every tile is still valid.
TEST_F(TileblockTest, SeededBlockMatchesItsGoldenImage) {
  seed(20240);
  auto block = make<FlxTileblock>(0, 0, 100, 40);
  block->loadTiles(runtime::Dynamic(sheet()), 16, 16, 4);
  // Stops on a wrong size first, which says more than a failed image comparison.
  ASSERT_EQ(block->get_pixels()->width(), 112);
  EXPECT_TRUE(testsupport::matchesGolden(block->get_pixels()->toImage(), "flixel-tile/tileblock-seeded", 0));
}

}  // namespace
