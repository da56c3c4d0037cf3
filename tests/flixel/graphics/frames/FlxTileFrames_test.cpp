/*
 * Cuts graphics into grids of equal tiles and checks counts, positions, reuse, borders and
 * merging. A grid comes from a graphic, a region of it, a single frame or a row of atlas frames.
 * Tiles are listed row by row, so a position maps to row * numCols + column. Equal requests return
 * the same grid, where tile size, region, source frame and border tell grids apart. Frames that
 * cannot form one row, such as mixed sizes, give null instead of a collection.
 */
#include "flixel/graphics/frames/FlxTileFrames.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxRect.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using flixel::graphics::frames::FlxFrame;
using flixel::graphics::frames::FlxTileFrames;
using flixel::math::FlxPoint;
using flixel::math::FlxRect;
using runtime::Dynamic;
using runtime::Ref;

class FlxTileFramesTest : public graphicstest::GraphicsTest {
 protected:
  Ref<FlxGraphic> image(int w, int h, const char* key) {
    return FlxG::bitmap->add(Dynamic(runtime::make<platform::display::BitmapData>(w, h, true, 0xFF808080)),
                             false, std::string(key));
  }
};

TEST_F(FlxTileFramesTest, GridCounts) {
  struct Case {
    int w, h;
    double tw, th, sx, sy;
    int cols, rows;
  };
  // A column count is (width + spacing) / (tile + spacing), rounded down, since the last tile
  // needs no gap after it: (100 + 2) / 34 gives 3. A tile side of 0 stands for the full side of
  // the picture, hence one column for width 0 and one row for height 0.
  const Case cases[] = {
      {100, 50, 32, 32, 0, 0, 3, 1}, {100, 50, 32, 32, 2, 2, 3, 1}, {100, 50, 0, 10, 0, 0, 1, 5},
      {100, 50, 10, 0, 0, 0, 10, 1}, {64, 64, 16, 16, 0, 0, 4, 4},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n);
    Ref<FlxGraphic> g = image(c.w, c.h, ("grid" + std::to_string(n++)).c_str());
    Ref<FlxTileFrames> tiles =
        FlxTileFrames::fromGraphic(g, FlxPoint::get(c.tw, c.th), nullptr, FlxPoint::get(c.sx, c.sy));
    EXPECT_EQ(tiles->numCols, c.cols);
    EXPECT_EQ(tiles->numRows, c.rows);
    EXPECT_EQ(tiles->get_numFrames(), c.cols * c.rows);
  }
}

TEST_F(FlxTileFramesTest, TilesAreCutRowByRowWithSpacing) {
  Ref<FlxGraphic> g = image(70, 70, "sheet");
  Ref<FlxTileFrames> tiles =
      FlxTileFrames::fromGraphic(g, FlxPoint::get(32, 32), nullptr, FlxPoint::get(2, 2));
  EXPECT_EQ(tiles->getByTilePosition(1, 0)->frame->toString(), "(x: 34 | y: 0 | w: 32 | h: 32)");
  EXPECT_EQ(tiles->getByTilePosition(0, 1)->frame->toString(), "(x: 0 | y: 34 | w: 32 | h: 32)");
  // The column is not checked against the grid: (2, 0) gives index 0 * 2 + 2 = 2, the same as (0,
  // 1). A negative index gives null.
  EXPECT_EQ(tiles->getByTilePosition(2, 0), tiles->getByTilePosition(0, 1));
  EXPECT_EQ(tiles->getByTilePosition(-1, 0), nullptr);
}

TEST_F(FlxTileFramesTest, EqualRequestsShareOneCollection) {
  Ref<FlxGraphic> g = image(64, 32, "share");
  Ref<FlxTileFrames> whole = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16));
  EXPECT_EQ(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16)), whole);
  EXPECT_EQ(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16), FlxRect::get(0, 0, 64, 32)), whole);
  EXPECT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(16.5, 16)), whole);
  // The width of 0 is filled in as 64 - 16 = 48 in the caller's rectangle. A new request that
  // still says 0 does not equal the stored 48, so it ends in another collection.
  Ref<FlxRect> open = FlxRect::get(16, 0, 0, 32);
  Ref<FlxTileFrames> part = FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16), open);
  EXPECT_EQ(open->toString(), "(x: 16 | y: 0 | w: 48 | h: 32)");
  EXPECT_EQ(part->numCols, 3);
  EXPECT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16), FlxRect::get(16, 0, 0, 32)), part);
}

TEST_F(FlxTileFramesTest, FrameCutTilesMatchOnlyThatFrame) {
  Ref<FlxGraphic> g = image(64, 64, "frames");
  Ref<FlxTileFrames> grid = FlxTileFrames::fromGraphic(g, FlxPoint::get(32, 32));
  // Index 3 is the lower right tile, at (32, 32), so the second 16-pixel tile cut from it starts
  // at x 48. A 16-pixel grid over the whole graphic must not be mistaken for these four tiles.
  Ref<FlxFrame> source = grid->getByIndex(3);
  Ref<FlxTileFrames> sub = FlxTileFrames::fromFrame(source, FlxPoint::get(16, 16));
  EXPECT_EQ(sub->get_numFrames(), 4);
  EXPECT_EQ(sub->getByIndex(1)->frame->toString(), "(x: 48 | y: 32 | w: 16 | h: 16)");
  EXPECT_EQ(FlxTileFrames::fromFrame(source, FlxPoint::get(16, 16)), sub);
  EXPECT_NE(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16)), sub);
}

TEST_F(FlxTileFramesTest, OneRowSheets) {
  Ref<FlxGraphic> g = image(128, 64, "row");
  // Each line gives a name, then x, y, width and height. Tiles are sorted by the number after the
  // prefix, so run10 comes last although it is listed first.
  Ref<FlxAtlasFrames> atlas = FlxAtlasFrames::fromSpriteSheetPacker(
      Dynamic(g),
      Dynamic("run10.png = 0 0 32 32\nrun2.png = 32 0 32 32\nrun1.png = 64 0 32 32\nodd = 96 0 32 31"));
  Ref<FlxTileFrames> run = FlxTileFrames::fromAtlasByPrefix(*atlas, "run");
  ASSERT_NE(run, nullptr);
  std::vector<std::string> names;
  for (const auto& f : run->frames) names.push_back(*f->name);
  EXPECT_EQ(names, (std::vector<std::string>{"run1.png", "run2.png", "run10.png"}));
  EXPECT_EQ(run->numCols, 3);
  // The frame named odd is 31 pixels high instead of 32. Unequal sizes and frames from different
  // graphics both give null.
  EXPECT_EQ(FlxTileFrames::fromFrames({atlas->getByName("run1.png"), atlas->getByName("odd")}), nullptr);
  Ref<FlxGraphic> other = image(32, 32, "other");
  EXPECT_EQ(FlxTileFrames::fromFrames({atlas->getByName("run1.png"), other->get_imageFrame()->get_frame()}),
            nullptr);
  EXPECT_EQ(FlxTileFrames::fromAtlasByPrefix(*atlas, "jump"), nullptr);
}

TEST_F(FlxTileFramesTest, BorderInsetKeepsGrid) {
  Ref<FlxGraphic> g = image(36, 36, "bordered");
  Ref<FlxTileFrames> tiles = FlxTileFrames::fromGraphic(g, FlxPoint::get(18, 18));
  auto inset =
      runtime::Ref<FlxTileFrames>(static_cast<FlxTileFrames*>(tiles->addBorder(FlxPoint::get(1, 1)).get()));
  // Each 18-pixel cell loses 1 on both sides, which leaves tiles of 16; tile (1, 1) starts at 18 +
  // 1 = 19, and the grid still has two columns.
  EXPECT_EQ(inset->tileSize->x, 16);
  EXPECT_EQ(inset->border->x, 1);
  EXPECT_EQ(inset->numCols, 2);
  EXPECT_EQ(inset->getByTilePosition(1, 1)->frame->toString(), "(x: 19 | y: 19 | w: 16 | h: 16)");
  EXPECT_EQ(tiles->addBorder(FlxPoint::get(1, 1)).get(), inset.get());
}

TEST_F(FlxTileFramesTest, CombinedSheetSizes) {
  struct Case {
    int sets, tilesEach;
    int spacing, border;
    int width, height, cols, rows;
  };
  // Each set fills one row. In the second case a bordered tile is 16 + 2 * 1 = 18 pixels, and
  // three rows with two gaps need 3 * 18 + 2 * 2 = 58.
  const Case cases[] = {
      {5, 4, 0, 0, 64, 80, 4, 5},
      {3, 1, 2, 1, 18, 58, 1, 3},
  };
  int n = 0;
  for (const Case& c : cases) {
    FlxTileFrames::TileList sets;
    for (int i = 0; i < c.sets; ++i) {
      // The counter runs on across the cases, so each set gets a picture of its own.
      Ref<FlxGraphic> g = image(16 * c.tilesEach, 16, ("set" + std::to_string(n++)).c_str());
      sets.push_back(FlxTileFrames::fromGraphic(g, FlxPoint::get(16, 16)));
    }
    Ref<FlxTileFrames> combined = FlxTileFrames::combineTileFrames(sets, FlxPoint::get(c.spacing, c.spacing),
                                                                   FlxPoint::get(c.border, c.border));
    EXPECT_EQ(combined->parent->width, c.width);
    EXPECT_EQ(combined->parent->height, c.height);
    EXPECT_EQ(combined->numCols, c.cols);
    EXPECT_EQ(combined->numRows, c.rows);
    EXPECT_EQ(combined->get_numFrames(), c.sets * c.tilesEach);
    // Tile pixels land inside their cells, and the border repeats them.
    EXPECT_EQ(combined->parent->bitmap->getPixel32(c.border, c.border), 0xFF808080u);
    EXPECT_EQ(combined->parent->bitmap->getPixel32(0, 0), 0xFF808080u);
  }
  EXPECT_EQ(FlxTileFrames::combineTileFrames({}), nullptr);
}

}  // namespace
