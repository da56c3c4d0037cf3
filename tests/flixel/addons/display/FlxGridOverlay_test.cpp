/*
 * Checks the checkered grids made as a bare bitmap, as a new sprite, or merged onto an existing
 * sprite. Colours are read back from single pixels inside the cells, and one larger grid is
 * compared with a stored picture. Wrong sizes must raise an error and leave the bitmap cache as it
 * was. Some tests change the global game size, which the fixture puts back afterwards.
 */
#include "flixel/addons/display/FlxGridOverlay.h"

#include <gtest/gtest.h>

#include "flixel/addons/AddonFixture.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "support/Golden.h"

namespace addontest {
namespace {

using flixel::addons::display::FlxGridOverlay;

// Two opaque colours unlike the default ones, so a grid that ignored its colour arguments would be
// noticed.
constexpr uint32_t A = 0xFF111111, B = 0xFF222222;

// Protects the tests that follow from a changed game size, also when an assertion ends a test
// early.
class FlxGridOverlayTest : public AddonTest {
 protected:
  void TearDown() override {
    FlxG::width = width;
    FlxG::height = height;
    AddonTest::TearDown();
  }
  // These initialisers run when the test object is built, before the test body can change the
  // globals, so they hold the values to restore.
  int32_t width = FlxG::width, height = FlxG::height;
};

TEST_F(FlxGridOverlayTest, CellsAlternateAlongRowsAndRowsStartWithTheOtherColour) {
  struct Case {
    const char* name;
    int cw, ch, w, h;
    bool alternate;
    // The colour of the cell at (column, row), as 'a' or 'b', row by row.
    std::vector<std::string> rows;
  };
  // Rows with odd and even numbers of cells need separate cases. Colours simply carried on from
  // one row to the next would alternate by themselves with three cells (aba, bab) but not with two
  // (ab, ab). Without alternation, the rows must instead start alike in both cases.
  const Case cases[] = {
      {"two cells and a clipped third", 10, 10, 20, 10, true, {"ab"}},
      {"odd cells per row", 10, 10, 30, 30, true, {"aba", "bab", "aba"}},
      {"even cells per row", 10, 10, 20, 30, true, {"ab", "ba", "ab"}},
      {"clipped last column", 10, 10, 25, 20, true, {"aba", "bab"}},
      {"without alternation", 10, 10, 30, 20, false, {"aba", "aba"}},
      {"without alternation, even cells", 10, 10, 20, 30, false, {"ab", "ab", "ab"}},
  };
  for (const Case& c : cases) {
    auto grid = FlxGridOverlay::createGrid(c.cw, c.ch, c.w, c.h, c.alternate, A, B);
    ASSERT_EQ(grid->width(), c.w);
    ASSERT_EQ(grid->height(), c.h);
    for (size_t row = 0; row < c.rows.size(); ++row)
      for (size_t col = 0; col < c.rows[row].size(); ++col) {
        const uint32_t expected = c.rows[row][col] == 'a' ? A : B;
        // Samples one pixel in from the cell's corner, which also falls inside a clipped cell: in
        // a grid 25 wide the third column covers x 20 to 24 and is read at 21.
        EXPECT_EQ(grid->getPixel32(double(col * c.cw + 1), double(row * c.ch + 1)), expected)
            << c.name << " cell " << col << "," << row;
      }
  }
}

TEST_F(FlxGridOverlayTest, CreateMakesASpriteWithTheDefaultColours) {
  auto sprite = FlxGridOverlay::create(10, 10, 20, 10);
  EXPECT_TRUE(sprite->dirty);
  auto pixels = sprite->get_pixels();
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width(), 20);
  EXPECT_EQ(pixels->getPixel32(1, 1), 0xFFE7E6E6u);
  EXPECT_EQ(pixels->getPixel32(11, 1), 0xFFD9D5D5u);
  // With no width and height given, the grid takes the size of the game, so an unusual 90 by 40 is
  // set first.
  FlxG::width = 90;
  FlxG::height = 40;
  auto whole = FlxGridOverlay::create(30, 20);
  EXPECT_EQ(whole->get_pixels()->width(), 90);
  EXPECT_EQ(whole->get_pixels()->height(), 40);
  sprite->destroy();
  whole->destroy();
}

TEST_F(FlxGridOverlayTest, OverlayMergesHalfTransparentCellsAndLeavesDirtyAlone) {
  auto sprite = make<flixel::FlxSprite>();
  // The last argument asks for a graphic of the sprite's own, so painting on it cannot change a
  // cached one that others share.
  sprite->makeGraphic(20, 10, 0xFF000000, true);
  // Cleared by hand, because the check below is that the overlay does not set it.
  sprite->dirty = false;
  EXPECT_EQ(FlxGridOverlay::overlay(sprite.get(), 10, 10, 20, 10), sprite.get());
  EXPECT_FALSE(sprite->dirty);
  const uint32_t first = sprite->get_pixels()->getPixel32(1, 1);
  EXPECT_EQ(first >> 24, 0xFFu);  // merged over opaque black, not replaced
  // A channel of 0xE7 at an opacity of 0x88 over black gives 231 * 136 / 255, about 123. The
  // tolerance of 2 allows for rounding in the blend.
  EXPECT_NEAR(int((first >> 16) & 0xFF), 0xE7 * 0x88 / 0xFF, 2);
  const uint32_t second = sprite->get_pixels()->getPixel32(11, 1);
  EXPECT_NEAR(int(second & 0xFF), 0xD5 * 0x88 / 0xFF, 2);
  sprite->destroy();
}

TEST_F(FlxGridOverlayTest, SizeErrorsCreateNothing) {
  const std::string tooSmall =
      "The width and height of a grid cannot be smaller than the cell's width and height!";
  const std::string noCell = "Grid cell width/height cannot be less or equal to 0";
  FlxG::width = 100;
  FlxG::height = 100;
  struct Case {
    int cw, ch, w, h;
    std::string error;  // empty: accepted
  };
  // A grid of exactly one cell is accepted; one pixel less in either direction is not. In the last
  // case the grid is no smaller than its cell, 0 against 0, so the check of the cell itself has to
  // catch it.
  const Case cases[] = {{10, 10, 10, 10, ""},    {10, 10, 9, 10, tooSmall}, {10, 10, 10, 9, tooSmall},
                        {0, 10, -1, -1, noCell}, {10, -2, 20, 20, noCell},  {0, 0, 0, 0, noCell}};
  for (const Case& c : cases) {
    const size_t before = FlxG::bitmap->_cache->size();
    for (bool useOverlay : {false, true}) {
      // Made in both rounds, even where only create is tested, so that the cache counts are taken
      // the same way.
      auto target = make<flixel::FlxSprite>();
      target->makeGraphic(20, 20, 0xFF000000, true);
      const size_t withTarget = FlxG::bitmap->_cache->size();
      // Stays empty when nothing is thrown, which is what the accepted case expects.
      std::string message;
      try {
        if (useOverlay) {
          FlxGridOverlay::overlay(target.get(), c.cw, c.ch, c.w, c.h);
        } else {
          // Destroyed at once, so an accepted sprite leaves no entry behind for the count after
          // the loop.
          FlxGridOverlay::create(c.cw, c.ch, c.w, c.h)->destroy();
        }
      } catch (const runtime::Error& e) {
        message = e.what();
      }
      EXPECT_EQ(message, c.error) << c.cw << "x" << c.ch << " in " << c.w << "x" << c.h;
      if (!c.error.empty()) {
        // Counted while the target still exists: its own graphic is included, and the refused call
        // must have added nothing to it.
        EXPECT_EQ(FlxG::bitmap->_cache->size(), withTarget);
      }
      target->destroy();
    }
    EXPECT_EQ(FlxG::bitmap->_cache->size(), before);
  }
  // The bare bitmap refuses a cell that would never end its loops.
  EXPECT_THROW(FlxGridOverlay::createGrid(0, 10, 20, 20, true, A, B), runtime::Error);
}

TEST_F(FlxGridOverlayTest, GoldenChartGrid) {
  // Nine columns by sixteen rows of 40 pixels make a picture of 360 by 640. It is painted and read
  // as a bitmap, so no GL device is needed.
  auto grid = FlxGridOverlay::createGrid(40, 40, 9 * 40, 16 * 40, true, 0xFFE7E6E6, 0xFFD9D5D5);
  EXPECT_TRUE(testsupport::matchesGolden(grid->toImage(), "flixel-addons/grid-chart"));
}

}  // namespace
}  // namespace addontest
