/*
 * Sends striped images through the wave effect and compares where each row or column lands with
 * the sine formula worked out in the test. Setting `_time` directly fixes the phase without going
 * through the speed; where it is left alone, the phase starts at 0. An expected position is the
 * sine times the amplitude plus the strength, because the output has a margin of that size on both
 * sides. The fixture destroys the effects made by wave().
 */
#include "flixel/addons/effects/chainable/FlxWaveEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/math/FlxMath.h"

namespace effectstest {
namespace {

using flixel::addons::effects::chainable::FlxWaveDirection;
using flixel::addons::effects::chainable::FlxWaveEffect;
using flixel::addons::effects::chainable::FlxWaveMode;
using flixel::math::FlxMath;

class FlxWaveEffectTest : public EffectsTest {
 protected:
  void TearDown() override {
    for (auto& w : waves) w->destroy();
    EffectsTest::TearDown();
  }
  Ref<FlxWaveEffect> wave(FlxWaveMode mode = FlxWaveMode::ALL, int strength = 10, double center = 0.5,
                          FlxWaveDirection direction = FlxWaveDirection::HORIZONTAL, double interlace = 0,
                          int wavelength = 5) {
    auto w = make<FlxWaveEffect>(mode, strength, center, 3.0, wavelength, direction, interlace);
    waves.push_back(w);
    return w;
  }
  // Every line opaque in a colour of its own: row y of `rows`, column x of
  // columns.
  static Ref<BitmapData> lines(int w, int h, bool rows = true) {
    auto b = make<BitmapData>(w, h, true, 0);
    const int n = rows ? h : w;
    for (int p = 0; p < n; ++p) {
      // The line number plus one goes into green, so row 0 is 0xFF000140 and row 20 is 0xFF001540.
      // Alpha is full, so a line is never mistaken for the clear margin.
      const uint32_t c = 0xFF000000u | uint32_t(p + 1) << 8 | 0x40u;
      if (rows)
        b->fillRect({0, double(p), double(w), 1}, c);
      else
        b->fillRect({double(p), 0, 1, double(h)}, c);
    }
    return b;
  }
  // Where the first pixel of row (or column) `p` landed, -1 for nowhere.
  static int landing(const BitmapData& b, int p, bool rows = true) {
    const int n = rows ? b.width() : b.height();
    for (int i = 0; i < n; ++i)
      if ((rows ? b.getPixel32(i, p) : b.getPixel32(p, i)) != 0) return i;
    // Reached only when the whole line is clear.
    return -1;
  }
  std::vector<Ref<FlxWaveEffect>> waves;
};

TEST_F(FlxWaveEffectTest, OutputSizeAndOffsetFollowTheDirectionAndStrength) {
  struct Case {
    const char* name;
    FlxWaveDirection direction;
    int strength;
    int w, h;
    double ox, oy;
  };
  // Only the direction of movement grows, by twice the strength: 100 + 2 x 10 = 120. The offset is
  // minus the strength, so an unshifted line stays where it was.
  const Case cases[] = {{"horizontal, 10", FlxWaveDirection::HORIZONTAL, 10, 120, 50, -10, 0},
                        {"vertical, 10", FlxWaveDirection::VERTICAL, 10, 100, 70, 0, -10},
                        {"strength 0", FlxWaveDirection::HORIZONTAL, 0, 100, 50, 0, 0},
                        {"a negative strength counts as 0", FlxWaveDirection::VERTICAL, -6, 100, 50, 0, 0}};
  for (const Case& c : cases) {
    auto w = wave(FlxWaveMode::ALL, c.strength, 0.5, c.direction);
    auto input = lines(100, 50);
    auto out = w->apply(input);
    EXPECT_EQ(out->width(), c.w) << c.name;
    EXPECT_EQ(out->height(), c.h) << c.name;
    EXPECT_DOUBLE_EQ(w->offset->x, c.ox) << c.name;
    EXPECT_DOUBLE_EQ(w->offset->y, c.oy) << c.name;
    EXPECT_TRUE(input->disposed()) << c.name;
    EXPECT_NE(out, w->_pixels) << c.name << ": a copy of the work bitmap";
  }
}

TEST_F(FlxWaveEffectTest, StrengthZeroGivesAnUnchangedCopy) {
  auto w = wave(FlxWaveMode::ALL, 0);
  // A phase other than 0 gives the sine something to shift, so the rows stay put because of the
  // strength alone.
  w->_time = 1.3;
  auto input = lines(100, 50);
  const auto expected = input->clone();
  auto out = w->apply(input);
  for (int y : {0, 17, 49}) EXPECT_EQ(row(*out, y), row(*expected, y)) << "row " << y;
}

// Rows of a 100 x 50 image at `_time` 0.7 with the default wavelength 5 and
// centre 0.5: each lands at fastSin(p / 5 + 0.7) x factor + 10.
TEST_F(FlxWaveEffectTest, RowsLandWhereTheirModesAmplitudeSendsThem) {
  struct Case {
    FlxWaveMode mode;
    int p;
    double factor;
  };
  // Centre 0.5 of 50 rows is row 25. START falls from 10 at row 0 to nothing there: row 5 has 10 x
  // 20 / 25 = 8. END grows from there on: row 30 has 10 x 5 / 25 = 2.
  const Case cases[] = {
      {FlxWaveMode::ALL, 0, 10},   {FlxWaveMode::ALL, 7, 10},   {FlxWaveMode::ALL, 49, 10},
      {FlxWaveMode::START, 0, 10}, {FlxWaveMode::START, 5, 8},  {FlxWaveMode::START, 24, 0.4},
      {FlxWaveMode::START, 25, 0}, {FlxWaveMode::START, 26, 0}, {FlxWaveMode::START, 49, 0},
      {FlxWaveMode::END, 0, 0},    {FlxWaveMode::END, 24, 0},   {FlxWaveMode::END, 25, 0},
      {FlxWaveMode::END, 30, 2},   {FlxWaveMode::END, 49, 9.6},
  };
  for (const Case& c : cases) {
    auto w = wave(c.mode);
    w->_time = 0.7;
    auto out = w->apply(lines(100, 50));
    const double pos = FlxMath::fastSin(c.p / 5.0 + 0.7) * c.factor + 10;
    // The position lies between 0 and 20, so the conversion to int rounds down.
    EXPECT_EQ(landing(*out, c.p), int(pos)) << "mode " << int(c.mode) << ", row " << c.p;
    // Looks for the row's own colour as well, since landing would accept a pixel of any row.
    EXPECT_EQ(out->getPixel32(int(pos), c.p), 0xFF000040u | uint32_t(c.p + 1) << 8) << "row " << c.p;
  }
}

TEST_F(FlxWaveEffectTest, ColumnsMoveUpAndDownWhenVertical) {
  auto w = wave(FlxWaveMode::ALL, 10, 0.5, FlxWaveDirection::VERTICAL);
  w->_time = 2.1;
  auto out = w->apply(lines(100, 50, false));
  // The wave now runs along the width, so 99 is the last column and each column moves within a
  // height of 50 + 2 x 10.
  for (int p : {0, 3, 99}) {
    const double pos = FlxMath::fastSin(p / 5.0 + 2.1) * 10 + 10;
    EXPECT_EQ(landing(*out, p, false), int(pos)) << "column " << p;
  }
}

TEST_F(FlxWaveEffectTest, InterlacingShiftsOddRowsByItsShareOfATurn) {
  struct Case {
    double interlace;
    int p;
    double extra;
  };
  const double pi = std::numbers::pi;
  // Odd rows are ahead by interlace x 2 pi: 0.5 gives pi and 0.25 gives pi / 2. A value of 1 is a
  // full turn, which the sine does not show, and even rows get nothing.
  const Case cases[] = {{0.5, 1, pi}, {0.5, 2, 0}, {0.5, 3, pi}, {0.25, 5, pi / 2}, {1, 3, 0}, {0, 3, 0}};
  for (const Case& c : cases) {
    auto w = wave(FlxWaveMode::ALL, 10, 0.5, FlxWaveDirection::HORIZONTAL, c.interlace);
    auto out = w->apply(lines(100, 50));
    const double pos = FlxMath::fastSin(c.p / 5.0 + c.extra) * 10 + 10;
    EXPECT_EQ(landing(*out, c.p), int(pos)) << "interlace " << c.interlace << ", row " << c.p;
    // calculateOffset returns the bare sine, before the amplitude and the margin are applied.
    EXPECT_DOUBLE_EQ(w->calculateOffset(c.p), FlxMath::fastSin(c.p / 5.0 + c.extra));
  }
}

TEST_F(FlxWaveEffectTest, InterlaceOffsetIsKeptBetweenZeroAndOne) {
  // The limits hold on both ways in, the constructor and the setter, and the setter returns the
  // stored value rather than the given one.
  for (auto [given, stored] : {std::pair{-0.5, 0.0}, {1.7, 1.0}, {0.3, 0.3}}) {
    EXPECT_DOUBLE_EQ(wave(FlxWaveMode::ALL, 10, 0.5, FlxWaveDirection::HORIZONTAL, given)->interlaceOffset,
                     stored);
    auto w = wave();
    EXPECT_DOUBLE_EQ(w->set_interlaceOffset(given), stored);
    EXPECT_DOUBLE_EQ(w->interlaceOffset, stored);
  }
}

TEST_F(FlxWaveEffectTest, UndefinedAmplitudesLeaveRowsUnshifted) {
  struct Case {
    const char* name;
    FlxWaveMode mode;
    double center;
    int wavelength;
  };
  // Each case has a divisor of 0: no rows lie after centre 1 or before centre 0, and a wavelength
  // of 0 divides the row number.
  const Case cases[] = {{"end with centre 1", FlxWaveMode::END, 1, 5},
                        {"start with centre 0", FlxWaveMode::START, 0, 5},
                        {"wavelength 0", FlxWaveMode::ALL, 0.5, 0}};
  for (const Case& c : cases) {
    auto w = wave(c.mode, 10, c.center, FlxWaveDirection::HORIZONTAL, 0, c.wavelength);
    w->_time = 0.9;
    auto out = w->apply(lines(100, 50));
    EXPECT_EQ(out->width(), 120) << c.name;
    // 10 is the margin, so landing there means a shift of 0.
    for (int p = 0; p < 50; ++p) ASSERT_EQ(landing(*out, p), 10) << c.name << ", row " << p;
    // The 100 pixels fill columns 10 to 109, so 110 is the first clear one on the right.
    EXPECT_EQ(out->getPixel32(109, 20), 0xFF001540u) << c.name;
    EXPECT_EQ(out->getPixel32(110, 20), 0u) << c.name;
  }
}

TEST_F(FlxWaveEffectTest, ASmallerInputIsWrittenIntoTheKeptLargerBitmap) {
  auto w = wave();
  w->apply(lines(100, 50));
  const Ref<BitmapData> kept = w->_pixels;
  // This needs 70 x 20, which fits the kept 120 x 50, and the copy that comes back has the kept
  // size.
  auto out = w->apply(lines(50, 20));
  EXPECT_EQ(w->_pixels, kept);
  EXPECT_EQ(out->width(), 120);
  EXPECT_EQ(out->height(), 50);
  // Whatever its shift, row 30 of the first image covered column 80, so a clear pixel here shows
  // that the old content was wiped.
  EXPECT_EQ(out->getPixel32(80, 30), 0u) << "cleared below the new image";
  EXPECT_EQ(landing(*out, 10), int(FlxMath::fastSin(10 / 5.0) * 10 + 10));
  w->apply(lines(130, 10));
  EXPECT_EQ(w->_pixels->width(), 150) << "a wider input grows it";
}

TEST_F(FlxWaveEffectTest, TheClockRunsBySpeedAndTheDestroyGivesEverythingBack) {
  // Made without wave(), so that TearDown does not destroy it a second time.
  auto w = make<FlxWaveEffect>(FlxWaveMode::ALL, 10, 0.5, 4.0);
  w->update(0.25);
  w->update(0.5);
  // Elapsed time is multiplied by the speed: (0.25 + 0.5) x 4 = 3.
  EXPECT_DOUBLE_EQ(w->_time, 3);
  w->apply(lines(4, 4));
  const auto* offset = w->offset.ptr();
  // This reference keeps the bitmap object available for the check after destroy has let go of it.
  Ref<BitmapData> work = w->_pixels;
  w->destroy();
  EXPECT_TRUE(work->disposed());
  EXPECT_TRUE(parked(offset));
  EXPECT_EQ(w->_pixels, nullptr);
}

}  // namespace
}  // namespace effectstest
