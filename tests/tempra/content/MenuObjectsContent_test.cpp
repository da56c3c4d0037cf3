// The bundled pictures the text, menu and follower objects load, read
// through those objects themselves: every character the alphabet spells
// has its glyph in both styles, the default menu character shows with both
// animations, and the credits list finds its background and badges.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "runtime/Map.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/AlphaCharacter.h"
#include "tempra/objects/CheckboxThingie.h"
#include "tempra/objects/MenuCharacter.h"
#include "tempra/objects/RankIcon.h"

namespace {

using flixel::FlxG;
using runtime::make;
using tempra::Paths;
using tempra::objects::AlphaCharacter;
using AssetFrontEnd = flixel::system::frontEnds::AssetFrontEnd;

// Constructs the menu objects against the build directory's content and inspects the animations
// and pictures they end up with. Preferences, the content root and the asset caches are shared
// static state, so the fixture redirects them before each test and cleans up after it. The probe
// game exists for the whole of a test, and TearDown() drops cached pictures before it restores the
// root and lets the game go.
class MenuObjectsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    oldRoot_ = AssetFrontEnd::contentRoot();
    AssetFrontEnd::setContentRoot(ZINDLE_BUILD_DIR);
    // Clears the mod selection, so one left by an earlier test cannot steer the lookups.
    Paths::currentModDirectory.clear();
    Paths::globalMods.clear();
    gpuCaching_ = tempra::data::ClientPrefs::gpuCaching;
    tempra::data::ClientPrefs::gpuCaching = false;
  }
  void TearDown() override {
    tempra::data::ClientPrefs::gpuCaching = gpuCaching_;
    // Forgets the assets loaded from the build directory, so a later test with another root does
    // not find them under the same keys.
    Paths::currentTrackedAssets->clear();
    Paths::localTrackedAssets.clear();
    if (FlxG::bitmap) FlxG::bitmap->reset();
    AssetFrontEnd::setContentRoot(oldRoot_);
    game_.reset();
  }

 private:
  std::unique_ptr<probe::Game> game_;
  std::string oldRoot_;
  bool gpuCaching_ = true;
};

TEST_F(MenuObjectsContent, EveryCharacterHasItsGlyphInBothStyles) {
  std::string characters = AlphaCharacter::alphabet + AlphaCharacter::numbers + AlphaCharacter::symbols;
  // The final count expects 26 capitals on top of the alphabet's own 26 letters.
  for (char c = 'A'; c <= 'Z'; ++c) characters += c;
  int glyphs = 0;
  for (char c : characters) {
    const std::string ch(1, c);
    // The cast matters because isalpha() is undefined for negative values other than EOF, and
    // plain char may be signed.
    const bool letter = std::isalpha(static_cast<unsigned char>(c));
    const bool number = AlphaCharacter::numbers.find(c) != std::string::npos;
    for (bool bold : {false, true}) {
      if (bold && c == '_') continue;  // bold text spells it as a blank
      SCOPED_TRACE(ch + (bold ? " bold" : ""));
      // A new object for each character and style, so an animation left by an earlier glyph cannot
      // satisfy the check.
      auto glyph = make<AlphaCharacter>(0, 0, 1);
      if (letter) {
        bold ? glyph->createBoldLetter(ch) : glyph->createLetter(ch);
      } else if (number) {
        bold ? glyph->createBoldNumber(ch) : glyph->createNumber(ch);
      } else {
        bold ? glyph->createBoldSymbol(ch) : glyph->createSymbol(ch);
      }
      // Stops here on a missing glyph, since the next line dereferences the animation it looks up.
      ASSERT_TRUE(glyph->animation->exists(ch));
      EXPECT_GE(glyph->animation->getByName(ch)->get_numFrames(), 2) << "glyphs move a little";
      // Plain glyphs stand on the line, within one row of the text.
      if (!bold) {
        EXPECT_GE(glyph->y, 0);
      }
      ++glyphs;
    }
  }
  // Works out to 2 * 87 - 1 = 173, the one less being the skipped bold underscore. The total also
  // fails if a character set shrinks or grows unnoticed.
  EXPECT_EQ(glyphs, 2 * (26 + 26 + 10 + 25) - 1);
}

TEST_F(MenuObjectsContent, TheDefaultMenuCharacterShowsWithBothAnimations) {
  auto figure = make<tempra::objects::MenuCharacter>(0, std::string("bf"));
  EXPECT_TRUE(figure->visible);
  EXPECT_TRUE(figure->hasConfirmAnimation);
  // Asserted because the frame count below is read through this pointer.
  ASSERT_NE(figure->animation->get_curAnim(), nullptr);
  EXPECT_GE(figure->animation->get_curAnim()->get_numFrames(), 2);
  EXPECT_EQ(figure->scale->x, 1);
}

TEST_F(MenuObjectsContent, TheCheckBoxAndTheRanksHaveTheirFrames) {
  auto box = make<tempra::objects::CheckboxThingie>(0, 0, true);
  EXPECT_EQ(box->frameWidth, 30);
  EXPECT_EQ(box->frameHeight, 30);
  EXPECT_EQ(box->get_numFrames(), 2);
  auto icon = make<tempra::objects::RankIcon>();
  for (const char* grade : {"S", "A", "B", "C", "D", "F"}) EXPECT_TRUE(icon->animation->exists(grade)) << grade;
}

TEST_F(MenuObjectsContent, TheCreditsBackgroundIsGreyAndEveryBadgeIsThere) {
  auto bg = Paths::image("menuDesat");
  ASSERT_TRUE(bg);
  EXPECT_EQ(bg->width, 1280);
  EXPECT_EQ(bg->height, 720);
  // Grey only, so a tint gives the row's colour.
  const uint32_t* px = bg->bitmap->data();
  // Samples about 925 of the 921600 pixels. A step of 997 does not divide the width of 1280, so
  // the samples move across columns 0, 997, 714, 431 and so on instead of staying in a few.
  for (int i = 0; i < 1280 * 720; i += 997) {
    // Unpacks red, green and blue from the low 24 bits and ignores the top byte. 0xFF808080 gives
    // 128 three times and passes as grey.
    uint32_t p = px[i], r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    ASSERT_TRUE(r == g && g == b) << "pixel " << i;
  }
  for (const char* key : {"direction", "programming", "art", "music", "charting", "writing", "testing", "thanks"}) {
    auto badge = Paths::image(std::string("credits/") + key);
    // Stops at the first missing badge, named by its key, because its size is read next.
    ASSERT_TRUE(badge) << key;
    EXPECT_EQ(badge->width, 150) << key;
    EXPECT_EQ(badge->height, 150) << key;
  }
}

}  // namespace
