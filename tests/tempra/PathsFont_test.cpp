// A text set to a font file found through `Paths.font` draws with that
// file's own face: the same glyphs as the file registered directly, and not
// those of the fallback face nor of another file of the same family.

#include <gtest/gtest.h>

#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/text/FlxText.h"
#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "tempra/GameFixture.h"
#include "tempra/Paths.h"
#include "tempra/support/ContentRoot.h"

namespace {

namespace fs = std::filesystem;
using flixel::text::FlxText;
using platform::display::BitmapData;
using tempra::Paths;

const fs::path kFonts = fs::path(ZINDLE_BUILD_DIR) / "assets" / "fonts";

class FontFileTest : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    ContentRootTest::SetUp();
    flixel::system::FlxAssets::registerDefaultFonts();
    flixel::FlxG::renderTile = true;
    flixel::FlxG::renderBlit = false;
  }
  void TearDown() override {
    Paths::currentModDirectory.clear();
    ContentRootTest::TearDown();
  }
  void place(const fs::path& from, const std::string& to) {
    fs::create_directories(fs::path(root) / fs::path(to).parent_path());
    fs::copy_file(from, fs::path(root) / to, fs::copy_options::overwrite_existing);
  }
  // The text's pixels with its font set as `setFormat` sets it.
  static runtime::Ref<BitmapData> drawn(const std::string& font) {
    auto text = runtime::make<FlxText>(0, 0, 0, "Press Enter to Start", 25);
    text->setFormat(font, 25, 0xFFFFFFFF);
    text->regenGraphic();
    return text->graphic->bitmap;
  }
  static bool same(const BitmapData& a, const BitmapData& b) {
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        if (a.getPixel32(x, y) != b.getPixel32(x, y)) return false;
    return true;
  }
};

TEST_F(FontFileTest, ATextSetToAFontFileDrawsWithThatFilesFace) {
  // Each stands for a face of its own file: bold sans, plain monospace.
  struct Case {
    const char* name;
    const char* mod;        // the current mod folder, or none
    const char* placedAt;   // where the file lies under the root
    const char* file;       // which built font lies there
    const char* expected;   // what `Paths.font("bahn.ttf")` gives
  };
  const Case cases[] = {
      {"base", "", "assets/fonts/bahn.ttf", "bahn.ttf", "assets/fonts/bahn.ttf"},
      {"mod", "pack", "content/pack/fonts/bahn.ttf", "vcr.ttf", "content/pack/fonts/bahn.ttf"},
  };
  const auto fallback = drawn("No Such Family");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    place(kFonts / c.file, c.placedAt);
    Paths::currentModDirectory = c.mod;
    const std::string font = Paths::font("bahn.ttf");
    ASSERT_EQ(font, c.expected);
    const auto viaFile = drawn(font);
    // The same file under a family of the test's own.
    const std::string family = std::string("Font file test ") + c.name;
    platform::text::Font::registerFont((kFonts / c.file).string(), true, family);
    EXPECT_TRUE(same(*viaFile, *drawn(family)));
    EXPECT_FALSE(same(*viaFile, *fallback));
  }
  // The two files drew differently, so neither matched by accident.
  EXPECT_FALSE(same(*drawn("Font file test base"), *drawn("Font file test mod")));
}

TEST_F(FontFileTest, AFileThatIsNoFontDrawsWithTheFallback) {
  write("assets/fonts/broken.ttf", "not a font at all");
  EXPECT_TRUE(same(*drawn(Paths::font("broken.ttf")), *drawn("No Such Family")));
  // Writing it whole later lets the next text find it.
  place(kFonts / "vcr.ttf", "assets/fonts/broken.ttf");
  EXPECT_FALSE(same(*drawn(Paths::font("broken.ttf")), *drawn("No Such Family")));
}

}  // namespace
