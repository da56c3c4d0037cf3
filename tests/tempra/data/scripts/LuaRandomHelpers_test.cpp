// Random values with exclusion lists from the engine's seeded generator,
// and the small helpers of Lua scripts: texts, colours, the debug print
// and the rich-presence status.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "platform/presence/PresenceKit.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/TempraLuaApi.h"

namespace {

using flixel::FlxG;
using platform::presence::PresenceKit;
using runtime::Dynamic;
using runtime::Ref;
namespace api = tempra::data::scripts::lua_api;

// Runs short Lua chunks in the started game and checks what they return, trace or send on. SetUp
// swaps the engine's shared random generator for one with a fixed seed, so a draw test gives the
// same outcome on each run, and TearDown puts the old one back before the game goes. run() wraps a
// chunk in a script of its own and returns its result; draws() builds on it to collect the
// distinct values of an expression. The exclusion parsing is tested without a game, by calling the
// parsers directly.
class LuaRandomHelpersTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    random_ = FlxG::random;
    // Replaced after the base SetUp, so nothing drawn while the game starts can shift the seeded
    // sequence.
    FlxG::random = runtime::make<flixel::math::FlxRandom>(20261217);
  }
  void TearDown() override {
    FlxG::random = random_;
    LuaGameTest::TearDown();
  }
  Dynamic run(const std::string& chunk, bool debug = true) {
    auto host =
        start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    // Set between loading and calling, so the debug mode is in force when the chunk's body runs.
    host->set("luaDebugMode", Dynamic(debug));
    return host->call("chunk");
  }
  // The distinct values of 400 draws of a Lua expression.
  std::set<double> draws(const std::string& expression) {
    // The loop runs inside one script, so the 400 draws follow one another from the same generator
    // without a new script in between.
    const Dynamic list = run("local t = {}\nfor i = 1, 400 do t[i] = " + expression + " end\nreturn t");
    std::set<double> seen;
    // A result that is not a list leaves the set empty.
    if (runtime::Array* items = list.asArray())
      for (const Dynamic& item : items->items) seen.insert(item.asFloat());
    return seen;
  }

 private:
  Ref<flixel::math::FlxRandom> random_;
  int chunks_ = 0;
};

TEST(LuaExclusionsTest, PiecesAreTrimmedAndReadAsIntegersOrFloats) {
  struct IntCase {
    const char* text;
    std::vector<int32_t> values;
  };
  // The text is cut at commas, and each piece is trimmed and read as far as it makes an integer; a
  // piece with no number counts as 0. So "\t7abc , " gives 7 and 0, and the empty text is one
  // empty piece, giving {0}.
  for (const IntCase& c :
       {IntCase{"", {0}}, IntCase{"1, 2", {1, 2}}, IntCase{" 0x10 ", {16}}, IntCase{"0X1f", {31}},
        IntCase{"abc", {0}}, IntCase{"1.9", {1}}, IntCase{"-3", {-3}}, IntCase{"1,,2", {1, 0, 2}},
        IntCase{"\t7abc , ", {7, 0}}, IntCase{"+5", {5}}})
    EXPECT_EQ(api::intExclusions(c.text), c.values) << '"' << c.text << '"';

  struct FloatCase {
    const char* text;
    std::vector<double> values;
  };
  for (const FloatCase& c : {FloatCase{"1.5, -2e1", {1.5, -20}}, FloatCase{" .25 ", {0.25}}}) {
    EXPECT_EQ(api::floatExclusions(c.text), c.values) << c.text;
  }
  // A float piece with no number becomes NaN instead of 0. NaN is unequal to itself, so comparing
  // vectors would fail; the values are tested one by one after checking that there are some.
  for (const char* none : {"", "a", " , "}) {
    const std::vector<double> values = api::floatExclusions(none);
    ASSERT_FALSE(values.empty()) << none;
    for (double v : values) EXPECT_TRUE(std::isnan(v)) << '"' << none << '"';
  }
}

TEST_F(LuaRandomHelpersTest, IntegersAvoidTheirExclusionsWhichDefaultToZero) {
  EXPECT_EQ(draws("getRandomInt(0, 3)"), (std::set<double>{1, 2, 3})) << "the empty list excludes 0";
  EXPECT_EQ(draws("getRandomInt(0, 3, '1, 2')"), (std::set<double>{0, 3}));
  // The piece x reads as 0, so 0 and 3 are both excluded and 1 and 2 remain.
  EXPECT_EQ(draws("getRandomInt(0, 3, ' x , 3')"), (std::set<double>{1, 2}));
  const std::set<double> hex = draws("getRandomInt(0, 20, '0x10')");
  EXPECT_EQ(hex.count(16), 0u);
  // 0 to 20 is 21 values, and leaving out 16 makes 20. With 400 draws over so few values, each of
  // them turns up.
  EXPECT_EQ(hex.size(), 20u);
  EXPECT_EQ(run("return getRandomInt(0, 0)").asInt(), 0) << "nothing left to draw: the minimum, at once";
  EXPECT_EQ(run("return getRandomInt(5, 5, '5')").asInt(), 5);
  // With no upper bound given, only the eight integers from 2147483640 to 2147483647 can be drawn.
  for (double v : draws("getRandomInt(2147483640)")) EXPECT_GE(v, 2147483640) << "up to the largest integer";
}

TEST_F(LuaRandomHelpersTest, FloatsExcludeOnlyWhatReadsAsANumberAndBoolsFollowTheChance) {
  for (double v : draws("getRandomFloat(0, 1, 'a')")) {
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
  }
  // Excluding 0 would hardly show among floats, so the spread is checked instead: more than 300
  // different values in 400 draws.
  EXPECT_GT(draws("getRandomFloat(0, 1, 'a')").size(), 300u) << "the NaN piece excludes nothing";
  EXPECT_EQ(run("return getRandomFloat(0.5, 0.5)").asFloat(), 0.5);
  for (double v : draws("getRandomFloat(2)")) {
    EXPECT_GE(v, 1) << "up to 1 by default, the bounds swapped";
    EXPECT_LE(v, 2);
  }
  // draws() collects numbers, so "and 1 or 0" turns the boolean into one. Chances of 0 and 100
  // must never vary, while the default chance must give both results.
  EXPECT_EQ(draws("getRandomBool(0) and 1 or 0"), (std::set<double>{0}));
  EXPECT_EQ(draws("getRandomBool(100) and 1 or 0"), (std::set<double>{1}));
  EXPECT_EQ(draws("getRandomBool() and 1 or 0"), (std::set<double>{0, 1}));

  // The same seed gives the same values.
  FlxG::random = runtime::make<flixel::math::FlxRandom>(7);
  const Dynamic first = run("return getRandomInt(0, 1000) .. ' ' .. getRandomFloat(0, 10)");
  // Seeded again because the first chunk has moved the generator on. Both chunks draw the integer
  // first and the float second, as the float depends on the state the integer draw leaves.
  FlxG::random = runtime::make<flixel::math::FlxRandom>(7);
  EXPECT_EQ(run("return getRandomInt(0, 1000) .. ' ' .. getRandomFloat(0, 10)").toString(), first.toString());
}

TEST_F(LuaRandomHelpersTest, ColoursReadAsSignedArgbIntegers) {
  struct Case {
    const char* text;
    int32_t value;
  };
  // Lua gets the 32-bit colour as a signed integer: 0xFFFF0000 is 4294901760, and less 2^32 that
  // is -65536. Colours with an alpha below 0x80 stay positive.
  for (const Case& c : {Case{"FF0000", -65536}, Case{"0xFFFF0000", -65536}, Case{"00ff00", -16711936},
                        Case{"0x00FF0000", 16711680}, Case{"0x80000000", int32_t(0x80000000u)},
                        Case{"0x7F000000", 0x7F000000}, Case{"0x", 0}, Case{"zz", 255}, Case{"0X10", 0xFF0}})
    EXPECT_EQ(run(std::string("return getColorFromHex('") + c.text + "')").asInt(), c.value) << c.text;
}

TEST_F(LuaRandomHelpersTest, PrefixesAndSuffixesAreTestedPlainly) {
  struct Case {
    const char* call;
    bool result;
  };
  // The dot and the percent sign are special in Lua patterns but stand for themselves here: 'a.b'
  // does not start with '.'. An empty prefix matches, and numbers are compared as their text, so
  // 12 ends with 2.
  for (const Case& c :
       {Case{"stringStartsWith('hello', 'he')", true}, Case{"stringStartsWith('hello', 'lo')", false},
        Case{"stringEndsWith('hello', 'lo')", true}, Case{"stringEndsWith('lo', 'hello')", false},
        Case{"stringStartsWith('a.b', '.')", false}, Case{"stringStartsWith('x', '')", true},
        Case{"stringEndsWith(12, 2)", true}, Case{"stringStartsWith('%a', '%')", true}})
    EXPECT_EQ(run(std::string("return ") + c.call).isTrue(), c.result) << c.call;
  // pcall catches the error and returns false as its first result, which is the value read here.
  EXPECT_EQ(run("return pcall(stringStartsWith, nil, 'a')").toString(), "false")
      << "a missing text is an error";
  EXPECT_EQ(run("return pcall(stringEndsWith, 'a')").toString(), "false");
}

TEST_F(LuaRandomHelpersTest, DebugPrintJoinsItsValuesAndShowsOutsideDebugMode) {
  // A nil adds nothing to the joined text, not even a gap, and the values after it are still
  // printed: 'a', nil, 3 gives "a3".
  run("debugPrint('a', nil, 3)", false);
  EXPECT_EQ(traced("a3"), 1u);
  run("debugPrint(1.5, true, 'x', nil, 'y')", false);
  EXPECT_EQ(traced("1.5truexy"), 1u);
  run("debugPrint()", false);
  // The trace lines are compared whole here, so only a line that is really empty counts.
  EXPECT_EQ(std::count(traces.begin(), traces.end(), ""), 1) << "an empty line";
  ASSERT_TRUE(play->luaDebugGroup) << "shown on the gameplay screen";
  // One member for each of the three calls, the empty one included.
  EXPECT_EQ(play->luaDebugGroup->members.size(), 3u);
}

TEST_F(LuaRandomHelpersTest, ThePresenceClientGetsTheFiveValues) {
  // Stands in for the presence service and keeps a copy of each status, in the order sent.
  struct Recorder : PresenceKit::Backend {
    void presence(const PresenceKit::Presence& p) override { sent.push_back(p); }
    std::vector<PresenceKit::Presence> sent;
  };
  auto recorder = std::make_shared<Recorder>();
  PresenceKit::setBackend(recorder);
  const auto now = tempra::api::DiscordClient::now;
  // A fixed clock in milliseconds makes the times exact: 1000000 / 1000 = 1000 for the start, and
  // (1000000 + 5000) / 1000 = 1005 for the end.
  tempra::api::DiscordClient::now = [] { return 1'000'000.0; };
  run("changePresence('a', 'b', 'c', true, 5000); changePresence('d')");
  // The clock and the backend are put back before the assertions, because a failed ASSERT leaves
  // the test at once and would skip this.
  tempra::api::DiscordClient::now = now;
  PresenceKit::setBackend(nullptr);

  ASSERT_EQ(recorder->sent.size(), 2u);
  const PresenceKit::Presence& first = recorder->sent[0];
  EXPECT_EQ(first.details, "a");
  EXPECT_EQ(first.state, "b");
  EXPECT_EQ(first.smallImageKey, "c");
  EXPECT_EQ(first.startTimestamp, 1000) << "now, in seconds";
  EXPECT_EQ(first.endTimestamp, 1005) << "five seconds after the start";
  const PresenceKit::Presence& second = recorder->sent[1];
  EXPECT_EQ(second.details, "d");
  // Arguments the script leaves out arrive as absent values, not as empty texts, and without the
  // start flag both times stay 0.
  EXPECT_FALSE(second.state.has_value());
  EXPECT_FALSE(second.smallImageKey.has_value());
  EXPECT_EQ(second.startTimestamp, 0);
  EXPECT_EQ(second.endTimestamp, 0);
}

}  // namespace
