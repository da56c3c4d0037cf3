/*
 * Feeds small images through the glitch effect and reads back how far their lines moved. The
 * shifted output is clear beside each line, so the first pixel that is not 0 gives the line's
 * position. Expected shifts come from a second generator given the same seed as the engine's, so
 * seed() has to run before the apply that draws them. The tests step the clock with update and
 * then call apply, which builds a new pattern only while the clock stands at 0.
 */
#include "flixel/addons/effects/chainable/FlxGlitchEffect.h"

#include <gtest/gtest.h>

#include "flixel/addons/effects/EffectsFixture.h"

namespace effectstest {
namespace {

using flixel::addons::effects::chainable::FlxGlitchDirection;
using flixel::addons::effects::chainable::FlxGlitchEffect;

class FlxGlitchEffectTest : public EffectsTest {
 protected:
  void TearDown() override {
    // Effects are destroyed while the base fixture is still set up, so its TearDown has to come
    // last.
    for (auto& g : glitches) g->destroy();
    EffectsTest::TearDown();
  }
  Ref<FlxGlitchEffect> glitch(int strength = 4, int size = 1, double delay = 0.05,
                              FlxGlitchDirection direction = FlxGlitchDirection::HORIZONTAL) {
    auto g = make<FlxGlitchEffect>(strength, size, delay, direction);
    glitches.push_back(g);
    return g;
  }
  // Rows (or columns) opaque, each in a colour of its own.
  static Ref<BitmapData> lines(int w, int h, bool rows = true) {
    auto b = make<BitmapData>(w, h, true, 0);
    for (int p = 0; p < (rows ? h : w); ++p) {
      const uint32_t c = 0xFF000000u | uint32_t(p + 1) << 16 | 0x80u;
      b->fillRect(rows ? platform::geom::Rectangle{0, double(p), double(w), 1}
                       : platform::geom::Rectangle{double(p), 0, 1, double(h)},
                  c);
    }
    return b;
  }
  // Scans along line `p` for its first pixel that is not 0. The result includes the margin, so an
  // unshifted line at strength 3 lands at 3; -1 means the line is entirely clear.
  static int landing(const BitmapData& b, int p, bool rows = true) {
    for (int i = 0; i < (rows ? b.width() : b.height()); ++i)
      if ((rows ? b.getPixel32(i, p) : b.getPixel32(p, i)) != 0) return i;
    return -1;
  }
  // The shifts a generator on `seedValue` draws for `bands` bands.
  static std::vector<int> shifts(int32_t seedValue, int bands, int strength) {
    auto random = make<flixel::math::FlxRandom>(seedValue);
    std::vector<int> out;
    // Draws in band order with the same bounds as the effect, since a different order or range
    // would give other numbers from the same seed.
    for (int i = 0; i < bands; ++i) out.push_back(random->randomInt(-strength, strength));
    return out;
  }
  std::vector<Ref<FlxGlitchEffect>> glitches;
};

TEST_F(FlxGlitchEffectTest, BeforeTheFirstRebuildTheInputComesBackUnchanged) {
  auto g = glitch();
  // Moves the clock off 0, so the apply below builds no pattern and has none to show.
  g->update(0.01);
  auto input = lines(10, 6);
  EXPECT_EQ(g->apply(input), input);
  EXPECT_FALSE(input->disposed());
  EXPECT_DOUBLE_EQ(g->offset->x, 0);
  EXPECT_DOUBLE_EQ(g->offset->y, 0);
  EXPECT_EQ(g->_pixels, nullptr);
}

TEST_F(FlxGlitchEffectTest, TheClockResetsOnceItPassesTheDelay) {
  auto g = glitch(4, 1, 0.05);
  std::vector<double> clock;
  for (int i = 0; i < 8; ++i) {
    g->update(0.02);
    clock.push_back(g->_time);
  }
  // The 0.06 is kept although it is past 0.05: the following update sets the clock to 0 instead of
  // adding to it, which makes a cycle of four updates.
  const std::vector<double> expected = {0.02, 0.04, 0.06, 0, 0.02, 0.04, 0.06, 0};
  for (size_t i = 0; i < clock.size(); ++i) EXPECT_NEAR(clock[i], expected[i], 1e-12) << "update " << i;
}

// Bands of 2 rows over 5 rows: three bands, the last one row thick, each
// shifted by one draw of the engine's generator.
TEST_F(FlxGlitchEffectTest, BandsShiftByRandomAmountsAndTheLastIsCutAtTheEdge) {
  struct Case {
    const char* name;
    FlxGlitchDirection direction;
    int size;
    std::vector<int> bandOf;  // band of each line
  };
  const Case cases[] = {
      {"rows of 2", FlxGlitchDirection::HORIZONTAL, 2, {0, 0, 1, 1, 2}},
      {"columns of 2", FlxGlitchDirection::VERTICAL, 2, {0, 0, 1, 1, 2}},
      {"a size below 1 counts as 1", FlxGlitchDirection::HORIZONTAL, 0, {0, 1, 2, 3, 4}},
      {"one band over the whole image", FlxGlitchDirection::HORIZONTAL, 9, {0, 0, 0, 0, 0}}};
  for (const Case& c : cases) {
    const bool rows = c.direction == FlxGlitchDirection::HORIZONTAL;
    seed(77);
    // Bands are numbered from 0, so the last line's band plus one is their count: 3 for five lines
    // in twos.
    const int bands = c.bandOf.back() + 1;
    // Draws one number more than there are bands; the last check of the loop compares it with the
    // engine's next draw.
    const std::vector<int> drawn = shifts(77, bands + 1, 3);
    auto g = glitch(3, c.size, 0.05, c.direction);
    auto input = rows ? lines(8, 5) : lines(5, 8, false);
    auto out = g->apply(input);
    EXPECT_TRUE(input->disposed()) << c.name;
    // The margin is the strength on both sides: 8 + 2 x 3 = 14. A draw of -3 lands at 0 and one of
    // 3 lands at 6, where the 8 pixels still just fit.
    EXPECT_EQ(out->width(), rows ? 14 : 5) << c.name;
    EXPECT_EQ(out->height(), rows ? 5 : 14) << c.name;
    EXPECT_DOUBLE_EQ(rows ? g->offset->x : g->offset->y, -3) << c.name;
    for (int p = 0; p < 5; ++p)
      EXPECT_EQ(landing(*out, p, rows), 3 + drawn[size_t(c.bandOf[size_t(p)])]) << c.name << ", line " << p;
    // The engine's generator must now stand right after the bands' draws. A missing or extra draw
    // inside apply would make this number differ.
    EXPECT_EQ(FlxG::random->randomInt(-3, 3), drawn[size_t(bands)]) << c.name << ": one draw per band";
  }
}

TEST_F(FlxGlitchEffectTest, StrengthZeroLeavesEveryBandInPlace) {
  // A negative strength counts as 0, so it adds no margin either.
  for (int strength : {0, -5}) {
    auto g = glitch(strength, 2);
    auto input = lines(8, 5);
    const auto expected = input->clone();
    auto out = g->apply(input);
    EXPECT_EQ(out->width(), 8) << strength;
    for (int y = 0; y < 5; ++y) EXPECT_EQ(row(*out, y), row(*expected, y)) << strength << ", row " << y;
  }
}

// A pattern is built on an apply with the clock at exactly 0 and then
// shown, whatever comes in, until the clock passes the delay again.
TEST_F(FlxGlitchEffectTest, APatternIsHeldUntilTheClockResets) {
  seed(5);
  auto g = glitch(2, 1, 0.05);
  auto first = g->apply(lines(6, 4));
  const std::vector<uint32_t> shown = row(*first, 1);
  // These updates take the clock to 0.02, 0.04 and 0.06, none of which is 0, so the cyan inputs
  // are disposed without being shown.
  for (int i = 0; i < 3; ++i) {
    g->update(0.02);
    auto other = make<BitmapData>(6, 4, true, 0xFF00FFFF);
    auto out = g->apply(other);
    EXPECT_TRUE(other->disposed());
    EXPECT_EQ(row(*out, 1), shown) << "apply " << i;
  }
  g->update(0.02);
  ASSERT_EQ(g->_time, 0);
  auto rebuilt = g->apply(make<BitmapData>(6, 4, true, 0xFF00FFFF));
  // With strength 2 the 6 pixels start somewhere from column 0 to column 4 of 10, so column 4 is
  // covered whatever shift was drawn.
  EXPECT_EQ(rebuilt->getPixel32(4, 1), 0xFF00FFFFu) << "rebuilt from the new input";
}

}  // namespace
}  // namespace effectstest
