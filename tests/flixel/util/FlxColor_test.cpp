/*
 * Pins down the exact 32-bit results of FlxColor, with alpha in the top byte: parsing, channel
 * arithmetic, conversion between colour models, harmonies and text. Many cases fix how fractions
 * become bytes, since some paths round and others truncate. The last test reaches the same
 * functions through the registry, where colours travel as signed integers.
 */
#include "flixel/util/FlxColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/ClassInfo.h"
#include "runtime/Registry.h"

namespace flixel::util {
namespace {

using C = FlxColor;

TEST(FlxColor, FromString) {
  struct Case {
    const char* text;
    std::optional<uint32_t> expected;
  };
  // Surrounding white space is dropped and names ignore case. Six hex digits get alpha FF and
  // eight carry their own; other lengths, such as the seven digits of 0xff00000, give no colour.
  const Case cases[] = {
      {" 0xff0000 ", 0xFFFF0000},  {"0X00ff00", 0xFF00FF00}, {"#80FF0000", 0x80FF0000}, {"#ff0000", 0xFFFF0000},
      {"\t\nrEd  ", 0xFFFF0000},   {"CYAN", 0xFF00FFFF},     {"transparent", 0x00000000}, {"#FFF", std::nullopt},
      {"Grey", std::nullopt},      {"", std::nullopt},       {"0xff00000", std::nullopt},
      {"0xgg0000", std::nullopt},  {"# ff0000", std::nullopt},
  };
  for (const Case& c : cases) {
    auto color = C::fromString(c.text);
    ASSERT_EQ(color.has_value(), c.expected.has_value()) << '"' << c.text << '"';
    if (color) {
      EXPECT_EQ(color->value(), *c.expected) << '"' << c.text << '"';
    }
  }
}

TEST(FlxColor, ChannelsAndRounding) {
  // Out-of-range channels clamp before packing: 300 becomes FF, -5 becomes 00, and 64 is the alpha
  // 0x40.
  C c = C::fromRGB(300, -5, 128, 64);
  EXPECT_EQ(c.value(), 0x40FF0080u);
  EXPECT_EQ(C::fromRGBFloat(0.5, 0, 1, 1).value(), 0xFF8000FFu);  // 127.5 + 0.5 floors to 128
  // A NaN channel becomes 0, while 2 and -1 clamp to full and none.
  C nan = C::fromRGBFloat(std::numeric_limits<double>::quiet_NaN(), 2, -1);
  EXPECT_EQ(nan.value(), 0xFF00FF00u);
  c.set_green(512);
  EXPECT_EQ(c.get_green(), 255);
  // Alpha is cleared, not moved: 0x40FFFF80 becomes 0x00FFFF80.
  EXPECT_EQ(c.to24Bit().value(), 0xFFFF80u);
}

TEST(FlxColor, ArithmeticIsOpaque) {
  // Channels add one by one, 0x10 + 0x01 = 0x11 and so on. The input alphas 0x80 and 0x10 play no
  // part, as the result is opaque.
  EXPECT_EQ(C::add(C(0x80102030), C(0x10010101)).value(), 0xFF112131u);
  EXPECT_EQ(C::add(C::WHITE, C::WHITE), C::WHITE);
  EXPECT_EQ(C::subtract(C::BLACK, C::WHITE), C::BLACK);
  EXPECT_EQ(C::multiply(C(0x00FF8000), C(0x80FFFFFF)).value(), 0xFFFF8000u);
}

TEST(FlxColor, InterpolateTruncates) {
  // Halfway is 127.5, which truncates to 0x7F here, while fromRGBFloat rounds the same value up to
  // 0x80.
  EXPECT_EQ(C::interpolate(C::BLACK, C::WHITE).value(), 0xFF7F7F7Fu);
  EXPECT_EQ(C::interpolate(C::BLACK, C::WHITE, 2).value(), 0xFFFFFFFFu);  // clamps
  // A NaN factor is not clamped to an end colour; it gives 0 in all four channels, alpha included.
  EXPECT_EQ(C::interpolate(C::BLACK, C::WHITE, std::numeric_limits<double>::quiet_NaN()).value(), 0u);
}

TEST(FlxColor, Gradient) {
  EXPECT_TRUE(C::gradient(C::RED, C::BLUE, 0).empty());
  auto two = C::gradient(C::RED, C::BLUE, 2);
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[0], C::RED);
  EXPECT_EQ(two[1], C::BLUE);
  // One step is the first colour instead of the 0/0 factor's transparent black.
  auto one = C::gradient(C::RED, C::BLUE, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], C::RED);
  // The middle of three steps has factor 0.5, eased to 0.25; 255 * 0.25 = 63.75 truncates to 0x3F.
  auto eased = C::gradient(C::BLACK, C::WHITE, 3, [](double t) { return t * t; });
  EXPECT_EQ(eased[1].value(), 0xFF3F3F3Fu);
}

TEST(FlxColor, HueIsTheAtan2Form) {
  struct Case {
    uint32_t color;
    double hue;
  };
  // Blue comes out of atan2 as -120 and has to wrap to 240. Grey and black give atan2(0, 0), which
  // is 0.
  for (Case c : {Case{0xFFFF0000, 0}, Case{0xFF00FF00, 120}, Case{0xFF0000FF, 240}, Case{0xFFFFFF00, 60},
                 Case{0xFF808080, 0}, Case{0xFF000000, 0}})
    EXPECT_NEAR(C(c.color).get_hue(), c.hue, 1e-9) << std::hex << c.color;
  // Away from the primaries the atan2 hue differs from the hexcone one (15.06).
  double h = C(0xFFFF4000).get_hue();
  // The arguments are sqrt(3) * (g - b) and 2r - g - b with r = 1, g = 64 / 255 and b = 0, about
  // 13.96 degrees.
  EXPECT_NEAR(h, std::atan2(std::sqrt(3.0) * (64 / 255.0), 2 - 64 / 255.0) * 180 / M_PI, 1e-12);
  EXPECT_GT(std::abs(h - 15.06), 0.5);
}

TEST(FlxColor, HsbAndHsl) {
  struct Case {
    const char* name;
    C color;
    uint32_t expected;
  };
  // A hue of 360 wraps to 0, but negative hues do not wrap: -30 gives plain red, and -90, like
  // NaN, gives transparent black. A brightness or alpha of 0.5 rounds up to 0x80.
  const Case cases[] = {
      {"hsb 0", C::fromHSB(0, 1, 1), 0xFFFF0000},
      {"hsb 360", C::fromHSB(360, 1, 1), 0xFFFF0000},
      {"hsb -30", C::fromHSB(-30, 1, 1), 0xFFFF0000},
      {"hsb -90", C::fromHSB(-90, 1, 1), 0x00000000},
      {"hsb NaN", C::fromHSB(std::numeric_limits<double>::quiet_NaN(), 1, 1), 0x00000000},
      {"hsb 120 half", C::fromHSB(120, 1, 0.5, 0.5), 0x80008000},
      {"hsl 240", C::fromHSL(240, 1, 0.5), 0xFF0000FF},
      {"hsl white", C::fromHSL(0, 0, 1), 0xFFFFFFFF},
      {"cmyk", C::fromCMYK(0, 1, 1, 0), 0xFFFF0000},
      {"cmyk black", C::fromCMYK(0, 0, 0, 1), 0xFF000000},
  };
  for (const Case& c : cases) EXPECT_EQ(c.color.value(), c.expected) << c.name;
  C orange = C::ORANGE;
  EXPECT_NEAR(orange.get_brightness(), 1, 1e-12);
  EXPECT_NEAR(orange.get_saturation(), 1, 1e-12);
  EXPECT_NEAR(orange.get_lightness(), 0.5, 1e-12);
  EXPECT_NEAR(orange.get_yellow(), 1, 1e-12);
  EXPECT_NEAR(orange.get_black(), 0, 1e-12);
  // Goes out to CMYK and back; the comparison covers alpha too, so the default alpha has to be
  // opaque.
  C round = C::fromCMYK(orange.get_cyan(), orange.get_magenta(), orange.get_yellow(), orange.get_black());
  EXPECT_EQ(round, orange);
}

TEST(FlxColor, BlackHasNoSaturationSoLighteningGivesGrey) {
  EXPECT_EQ(C::BLACK.get_saturation(), 0);
  EXPECT_EQ(C::BLACK.get_cyan(), 0);
  // The default step is 0.2, and 255 * 0.2 = 51 = 0x33. Darkening red below by the same step
  // leaves 255 * 0.8 = 204 = 0xCC.
  EXPECT_EQ(C::BLACK.getLightened().value(), 0xFF333333u);
  EXPECT_EQ(C::BLACK.getLightened(1).value(), 0xFFFFFFFFu);
  EXPECT_EQ(C::WHITE.getDarkened(1).value(), 0xFF000000u);
  EXPECT_EQ(C::RED.getDarkened().value(), 0xFFCC0000u);
  C b = C::BLACK;
  b.set_brightness(0.5);
  EXPECT_EQ(b.value(), 0xFF808080u);
}

TEST(FlxColor, Harmonies) {
  TriadicColorHarmony t = C::RED.getTriadicHarmony();
  EXPECT_EQ(t.color1, C::RED);
  EXPECT_EQ(t.color2.value(), 0xFF00FF00u);
  EXPECT_EQ(t.color3.value(), 0xFF0000FFu);
  // The bound 350 wraps a hue of 355 + 180 to 184, not 175.
  C c = C::fromHSB(355, 1, 1);
  // The expected 184 rests on this: the hue read back from the rounded channels must still
  // truncate to 355, as 535 - 351 = 184.
  ASSERT_EQ(static_cast<int>(c.get_hue()), 355);
  EXPECT_EQ(c.getComplementHarmony(), C::fromHSB(184, c.get_saturation(), c.get_brightness()));
  ColorHarmony a = C::RED.getAnalogousHarmony();
  EXPECT_EQ(a.original, C::RED);
  EXPECT_EQ(a.warmer, C::fromHSB(321, 1, 1));  // wrap(-30, 0, 350): a range of 351
  EXPECT_EQ(a.colder, C::fromHSB(30, 1, 1));
  ColorHarmony s = C::RED.getSplitComplementHarmony();
  // The two colours sit 30 degrees to either side of the complement at 180.
  EXPECT_EQ(s.warmer, C::fromHSB(150, 1, 1));
  EXPECT_EQ(s.colder, C::fromHSB(210, 1, 1));
}

TEST(FlxColor, ColorWheel) {
  // The index is the hue in whole degrees, from 0 to 359.
  auto wheel = C::getHSBColorWheel();
  ASSERT_EQ(wheel.size(), 360u);
  EXPECT_EQ(wheel[0].value(), 0xFFFF0000u);
  EXPECT_EQ(wheel[60].value(), 0xFFFFFF00u);
  EXPECT_EQ(wheel[120].value(), 0xFF00FF00u);
  EXPECT_EQ(wheel[240].value(), 0xFF0000FFu);
  // The argument is the alpha given to the whole wheel.
  for (C c : C::getHSBColorWheel(0)) ASSERT_EQ(c.get_alpha(), 0);
}

TEST(FlxColor, TextForms) {
  C c(0x80FF0000);
  EXPECT_EQ(c.toHexString(), "0x80FF0000");
  // The first flag drops the alpha digits, the second the 0x prefix.
  EXPECT_EQ(c.toHexString(false, false), "FF0000");
  EXPECT_EQ(c.toWebString(), "#FF0000");
  EXPECT_EQ(C::RED.getColorInfo(),
            "0xFFFF0000\nAlpha: 255 Red: 255 Green: 0 Blue: 0\nHue: 0 Saturation: 1 Brightness: 1 Lightness: 0.5");
  EXPECT_EQ(C::BLACK.getInverted(), C::WHITE);
  EXPECT_EQ(C(0x40000000).getInverted().value(), 0x40FFFFFFu);
}

}  // namespace
}  // namespace flixel::util

namespace flixel::util {
namespace {

TEST(FlxColorRegistry, StaticsTakeAndGiveInts) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.util.FlxColor");
  ASSERT_NE(cls, nullptr);
  auto call = [&](const char* name, std::vector<runtime::Dynamic> args) {
    const runtime::StaticInfo* s = cls->staticMember(runtime::Symbol(name));
    // A lambda that returns a value cannot use ASSERT, so the next line has to cope with a null
    // member itself.
    EXPECT_NE(s, nullptr) << name;
    return s ? s->call(args) : runtime::Dynamic();
  };
  // The registry gives a signed 32-bit integer, so an opaque colour is negative and the expected
  // value needs the cast.
  EXPECT_EQ(call("fromString", {runtime::Dynamic("red")}).asInt(), static_cast<int32_t>(0xFFFF0000));
  EXPECT_TRUE(call("fromString", {runtime::Dynamic("Grey")}).isNull());
  EXPECT_EQ(call("fromRGB", {runtime::Dynamic(255), runtime::Dynamic(0), runtime::Dynamic(0)}).asInt(),
            static_cast<int32_t>(0xFFFF0000));
  // The colour goes in as the first argument and the changed colour comes back; its alpha of 0 is
  // kept.
  EXPECT_EQ(call("set_red", {runtime::Dynamic(0), runtime::Dynamic(255)}).asInt(), 0x00FF0000);
  EXPECT_EQ(call("get_green", {runtime::Dynamic(0x0000FF00)}).asInt(), 255);
}

}  // namespace
}  // namespace flixel::util
