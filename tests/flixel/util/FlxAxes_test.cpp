/*
 * Checks how a pair of axes is parsed from text, printed, split into components and built from two
 * flags. Most checks are made both on the C++ type and through the script functions, where axes
 * travel as plain integers. X is bit 0x01 and Y is bit 0x10, so both together are 0x11.
 */
#include "flixel/util/FlxAxes.h"

#include <gtest/gtest.h>

#include <string>

#include "StaticCall.h"
#include "runtime/Error.h"

namespace flixel::util {
namespace {

using runtime::Dynamic;

TEST(FlxAxes, FromStringIgnoresCase) {
  struct Case {
    const char* text;
    FlxAxes axes;
  };
  // Letter case is ignored, the two letters may come in either order, and "both" is another
  // spelling of XY. Empty text means no axes rather than an error.
  for (const Case& c : {Case{"x", FlxAxes::X}, Case{"X", FlxAxes::X}, Case{"y", FlxAxes::Y},
                        Case{"xy", FlxAxes::XY}, Case{"XY", FlxAxes::XY}, Case{"yx", FlxAxes::XY},
                        Case{"Both", FlxAxes::XY}, Case{"", FlxAxes::NONE}, Case{"NONE", FlxAxes::NONE}}) {
    EXPECT_EQ(FlxAxes::fromString(c.text), c.axes) << c.text;
    EXPECT_EQ(test::callStatic("flixel.util.FlxAxes", "fromString", {Dynamic(c.text)}),
              Dynamic(c.axes.toInt()))
        << c.text;
  }
  // Null from a script counts as no axes, just like empty text.
  EXPECT_EQ(test::callStatic("flixel.util.FlxAxes", "fromString", {Dynamic()}), Dynamic(0));
}

TEST(FlxAxes, FromStringRejectsOtherTextAsGiven) {
  // Spaces, extra letters and trailing characters are refused. "Z" and "nonE!" show that the
  // message quotes the text as it was given, not in lower case.
  for (const char* text : {"z", "Z", "x y", "xyz", "nonE!"}) {
    const std::string expected = std::string("Invalid axes value: ") + text;
    try {
      FlxAxes::fromString(text);
      ADD_FAILURE() << text << " was accepted";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(e.value(), Dynamic(expected));
    }
    try {
      test::callStatic("flixel.util.FlxAxes", "fromString", {Dynamic(text)});
      ADD_FAILURE() << text << " was accepted from a script";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(), expected.c_str());
    }
  }
}

TEST(FlxAxes, TextFormsAndComponents) {
  struct Case {
    int32_t bits;
    const char* text;
    bool x, y;
  };
  // The bits 0x02 match no named value, so their text is null and neither component is set.
  for (const Case& c :
       {Case{0x00, "none", false, false}, Case{0x01, "x", true, false}, Case{0x10, "y", false, true},
        Case{0x11, "xy", true, true}, Case{0x02, nullptr, false, false}}) {
    SCOPED_TRACE(c.bits);
    const char* got = FlxAxes(c.bits).toString();
    // A std::string must not be built from a null pointer, so a marker text takes its place on
    // both sides.
    EXPECT_EQ(got ? std::string(got) : "<null>", c.text ? std::string(c.text) : "<null>");
    EXPECT_EQ(test::callStatic("flixel.util.FlxAxes", "toString", {Dynamic(c.bits)}),
              c.text ? Dynamic(c.text) : Dynamic());
    EXPECT_EQ(FlxAxes(c.bits).get_x(), c.x);
    EXPECT_EQ(FlxAxes(c.bits).get_y(), c.y);
    EXPECT_EQ(test::callStatic("flixel.util.FlxAxes", "get_x", {Dynamic(c.bits)}), Dynamic(c.x));
  }
}

TEST(FlxAxes, FromBoolsAndConstants) {
  EXPECT_EQ(FlxAxes::fromBools(true, false), FlxAxes::X);
  EXPECT_EQ(FlxAxes::fromBools(false, true), FlxAxes::Y);
  EXPECT_EQ(FlxAxes::fromBools(true, true), FlxAxes::XY);
  EXPECT_EQ(FlxAxes::fromBools(false, false), FlxAxes::NONE);
  // Scripts receive the combined bits, 0x01 | 0x10 = 0x11, as an integer.
  EXPECT_EQ(test::callStatic("flixel.util.FlxAxes", "fromBools", {Dynamic(true), Dynamic(true)}),
            Dynamic(0x11));
  EXPECT_EQ(test::readStatic("flixel.util.FlxAxes", "XY"), Dynamic(0x11));
  EXPECT_EQ(test::readStatic("flixel.util.FlxAxes", "Y"), Dynamic(0x10));
}

}  // namespace
}  // namespace flixel::util
