/*
 * Checks the direction bit sets and the single-direction type, mostly by table. Nearly every case
 * runs twice, once on the C++ type and once through a call by name with plain integers, so both
 * routes must agree. Several inputs carry bits that belong to no direction, which fixes where such
 * bits are ignored, kept or masked off.
 */
#include "flixel/util/FlxDirectionFlags.h"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "StaticCall.h"

namespace flixel::util {
namespace {

using F = FlxDirectionFlags;
using runtime::Dynamic;

// Shortens calls by name on this class. For members that act on a set, the set's bits go in as the
// first argument.
Dynamic call(const std::string& name, std::vector<Dynamic> args) {
  return test::callStatic("flixel.util.FlxDirectionFlags", name, args);
}

TEST(FlxDirectionFlags, NamedValues) {
  struct Case {
    const char* name;
    F value;
    int32_t bits;
  };
  // Each direction owns one hex digit, so unions can be read off: WALL is 0x0001 | 0x0010 =
  // 0x0011, and ANY has all four.
  for (const Case& c :
       {Case{"LEFT", F::LEFT, 0x0001}, Case{"RIGHT", F::RIGHT, 0x0010}, Case{"UP", F::UP, 0x0100},
        Case{"DOWN", F::DOWN, 0x1000}, Case{"NONE", F::NONE, 0}, Case{"CEILING", F::CEILING, 0x0100},
        Case{"FLOOR", F::FLOOR, 0x1000}, Case{"WALL", F::WALL, 0x0011}, Case{"ANY", F::ANY, 0x1111}}) {
    EXPECT_EQ(c.value.toInt(), c.bits) << c.name;
    EXPECT_EQ(test::readStatic("flixel.util.FlxDirectionFlags", c.name), Dynamic(c.bits)) << c.name;
  }
}

TEST(FlxDirectionFlags, FromBoolsSetsOneBitPerDirection) {
  struct Case {
    bool left, right, up, down;
    int32_t bits;
  };
  // Left and up give 0x0001 | 0x0100 = 0x0101.
  for (const Case& c : {Case{true, false, true, false, 0x0101}, Case{false, false, false, false, 0},
                        Case{true, true, true, true, 0x1111}, Case{false, true, false, true, 0x1010}}) {
    EXPECT_EQ(F::fromBools(c.left, c.right, c.up, c.down).toInt(), c.bits);
    EXPECT_EQ(call("fromBools", {Dynamic(c.left), Dynamic(c.right), Dynamic(c.up), Dynamic(c.down)}),
              Dynamic(c.bits));
  }
}

TEST(FlxDirectionFlags, DegreesOfEachCombination) {
  struct Case {
    int32_t bits;
    double degrees;
  };
  // Angles grow towards DOWN, which is 90, so RIGHT with DOWN is 45 and UP is -90. Opposite pairs
  // and other sets without an angle give 0. So does 0x0003: its stray bit keeps it from matching
  // LEFT, which would be 180.
  for (const Case& c : {Case{0x0010, 0}, Case{0x1010, 45}, Case{0x1000, 90}, Case{0x1001, 135},
                        Case{0x0001, 180}, Case{0x0101, -135}, Case{0x0100, -90}, Case{0x0110, -45},
                        Case{0x0011, 0}, Case{0, 0}, Case{0x1100, 0}, Case{0x0003, 0}, Case{0x1111, 0}}) {
    SCOPED_TRACE(c.bits);
    EXPECT_EQ(F(c.bits).get_degrees(), c.degrees);
    EXPECT_DOUBLE_EQ(F(c.bits).get_radians(), c.degrees * std::numbers::pi / 180);
    EXPECT_EQ(call("get_degrees", {Dynamic(c.bits)}).asFloat(), c.degrees);
  }
}

TEST(FlxDirectionFlags, TextForms) {
  struct Case {
    int32_t bits;
    const char* text;
  };
  // Only an empty set is NONE. The stray bit of 0x0002 has no letter, so that set gives empty
  // text, and 0x1002 gives just D.
  for (const Case& c : {Case{0, "NONE"}, Case{0x0101, "L | U"}, Case{0x1111, "L | R | U | D"},
                        Case{0x1000, "D"}, Case{0x0002, ""}, Case{0x1002, "D"}, Case{0x0110, "R | U"}}) {
    EXPECT_EQ(F(c.bits).toString(), c.text) << c.bits;
    EXPECT_EQ(call("toString", {Dynamic(c.bits)}), Dynamic(c.text)) << c.bits;
  }
}

TEST(FlxDirectionFlags, SetOperations) {
  struct Case {
    const char* op;
    int32_t f, dir;
    Dynamic expected;
  };
  // has asks for all the bits of dir and hasAny for at least one, so with an empty dir the first
  // is true and the second false. with keeps stray bits, 0x0002 | 0x0001 = 0x0003, while not stays
  // within the four directions and turns 0x0003 into 0x1110.
  const Case cases[] = {
      {"has", 0x0011, 0x0001, Dynamic(true)},
      {"has", 0x0001, 0x0011, Dynamic(false)},
      {"has", 0x0001, 0, Dynamic(true)},
      {"hasAny", 0x0001, 0x0011, Dynamic(true)},
      {"hasAny", 0x0001, 0x1100, Dynamic(false)},
      {"hasAny", 0x0001, 0, Dynamic(false)},
      {"without", 0x1111, 0x0100, Dynamic(0x1011)},
      {"with", 0, 0x1000, Dynamic(0x1000)},
      {"with", 0x0002, 0x0001, Dynamic(0x0003)},
      {"not", 0x0001, 0, Dynamic(0x1110)},
      {"not", 0x1111, 0, Dynamic(0)},
      {"not", 0x0003, 0, Dynamic(0x1110)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.f) + " " + std::to_string(c.dir));
    // Stays null until one of the branches below matches the operation's name.
    Dynamic direct;
    std::string op = c.op;
    if (op == "has") direct = F(c.f).has(c.dir);
    if (op == "hasAny") direct = F(c.f).hasAny(c.dir);
    if (op == "with") direct = F(c.f).with(c.dir).toInt();
    if (op == "without") direct = F(c.f).without(c.dir).toInt();
    if (op == "not") direct = F(c.f).not_().toInt();
    EXPECT_EQ(direct, c.expected);
    // not takes only the set itself, so its dir column is unused and must not be passed.
    EXPECT_EQ(call(c.op, op == "not" ? std::vector<Dynamic>{Dynamic(c.f)}
                                     : std::vector<Dynamic>{Dynamic(c.f), Dynamic(c.dir)}),
              c.expected);
  }
}

TEST(FlxDirectionFlags, SideProperties) {
  // The arguments run left, right, up, down, so this sets left and down.
  F f = F::fromBools(true, false, false, true);
  EXPECT_TRUE(f.get_left());
  EXPECT_FALSE(f.get_right());
  EXPECT_FALSE(f.get_up());
  EXPECT_TRUE(f.get_down());
  EXPECT_EQ(call("get_down", {Dynamic(0x1000)}), Dynamic(true));
  EXPECT_EQ(call("get_up", {Dynamic(0x1000)}), Dynamic(false));
}

TEST(FlxDirection, TextFormsAndConversion) {
  struct Case {
    int32_t bits;
    const char* text;
  };
  for (const Case& c : {Case{0x0001, "L"}, Case{0x0010, "R"}, Case{0x0100, "U"}, Case{0x1000, "D"},
                        Case{0, nullptr}, Case{0x0011, nullptr}}) {
    const char* got = FlxDirection(c.bits).toString();
    // toString gives a null pointer unless the value is exactly one direction. Building a
    // std::string from null is undefined, so both sides swap it for a marker first.
    EXPECT_EQ(got ? std::string(got) : "<null>", c.text ? std::string(c.text) : "<null>") << c.bits;
    Dynamic viaScript = test::callStatic("flixel.util.FlxDirection", "toString", {Dynamic(c.bits)});
    // Through the call by name, the null pointer arrives as a null Dynamic, not as empty text.
    EXPECT_EQ(viaScript, c.text ? Dynamic(c.text) : Dynamic()) << c.bits;
  }
  // A single direction and the set holding only it share the same bits.
  EXPECT_EQ(F::fromDir(FlxDirection::DOWN), F::DOWN);
  EXPECT_EQ(test::readStatic("flixel.util.FlxDirection", "UP"), Dynamic(0x0100));
}

}  // namespace
}  // namespace flixel::util
