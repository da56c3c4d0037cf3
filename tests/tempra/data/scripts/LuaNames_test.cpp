// The names and colour texts scripts give the game's functions: colours,
// blend modes, atlas kinds and eases.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "flixel/tweens/FlxEase.h"
#include "runtime/Function.h"
#include "tempra/data/scripts/TempraLua.h"

namespace {

using flixel::tweens::FlxEase;
using platform::display::BlendMode;
using tempra::data::scripts::TempraLua;
using Text = std::optional<std::string>;

// Checks the static lookups that turn a script's text into a colour, a blend mode, an atlas kind
// or an ease, with tables of inputs that include null and malformed texts. No game is started, as
// the lookups need none. An ease comes back as a callable value, so this helper looks it up and
// calls it with a single time, and the tests compare the results instead of the functions.
double eased(const Text& name, double t) {
  const runtime::Dynamic at[] = {runtime::Dynamic(t)};
  return TempraLua::getFlxEaseByString(name)->call(at).asFloat();
}

TEST(LuaNamesTest, ColourTextsAreOpaqueWithoutThePrefixAndFullWithIt) {
  // The rows fit one reading: without a lower-case "0x", "FF" goes in front of the text, and the
  // leading hex digits are read. So "red" stops at r and leaves FF, "12x34" gives FF12, and
  // "0X00FF00" stops at X after FF0. Too many digits keep the lowest 32 bits, which is why the
  // long prefixed text ending in zeros gives 0.
  const struct {
    Text text;
    uint32_t color;
  } cases[] = {
      {"FF0000", 0xFFFF0000}, {"0x00FF0000", 0x00FF0000}, {"0x80ff00ff", 0x80FF00FF},
      {"red", 0x000000FF},    {"0xzz", 0},                {"0x", 0},
      {"", 0xFF},             {std::nullopt, 0xFF},       {"0X00FF00", 0xFF0},
      {"00FF00 ", 0xFF00FF00}, {"0x1FFFFFFFF", 0xFFFFFFFF}, {"12x34", 0xFF12},
      // Longer than a string keeps in itself: read from the text, not from
      // freed memory.
      {"00FF00 and then a long tail of words", 0xFF00FF00},
      {"0x80FF00FF00000000000000000000000000000000 tail", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TempraLua::colorFromText(c.text), c.color) << c.text.value_or("null");
}

TEST(LuaNamesTest, BlendNamesTakeTheirModesAndEverythingElseDrawsNormally) {
  // The value column pins each mode's number as well as its name, so reordering the enum fails
  // here. " Multiply " and "OVERLAY" show that outer spaces and case are ignored; the space inside
  // "hard light" is not, so it draws normally.
  const struct {
    Text name;
    BlendMode mode;
    int value;
  } cases[] = {
      {"add", BlendMode::ADD, 0},          {"alpha", BlendMode::ALPHA, 1},
      {"darken", BlendMode::DARKEN, 2},    {"difference", BlendMode::DIFFERENCE, 3},
      {"erase", BlendMode::ERASE, 4},      {"hardlight", BlendMode::HARDLIGHT, 5},
      {"invert", BlendMode::INVERT, 6},    {"layer", BlendMode::LAYER, 7},
      {"lighten", BlendMode::LIGHTEN, 8},  {" Multiply ", BlendMode::MULTIPLY, 9},
      {"normal", BlendMode::NORMAL, 10},   {"OVERLAY", BlendMode::OVERLAY, 11},
      {"screen", BlendMode::SCREEN, 12},   {"shader", BlendMode::SHADER, 13},
      {"subtract", BlendMode::SUBTRACT, 14}, {"", BlendMode::NORMAL, 10},
      {std::nullopt, BlendMode::NORMAL, 10}, {"hard light", BlendMode::NORMAL, 10},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TempraLua::blendModeFromString(c.name), c.mode) << c.name.value_or("null");
    EXPECT_EQ(int(c.mode), c.value);
  }
}

TEST(LuaNamesTest, OnlyThePackerNamesPickThePackerAtlas) {
  // Outer spaces and case do not matter, but the whole word does: "pack" is in the second list
  // although it begins "packer".
  for (const char* name : {" PAC ", "packer", "packeratlas", "PackerAtlas"}) EXPECT_TRUE(TempraLua::isPackerSheet(name)) << name;
  for (const Text& name : {Text("sparrow"), Text("x"), Text(""), Text(), Text("pack")})
    EXPECT_FALSE(TempraLua::isPackerSheet(name)) << name.value_or("null");
}

TEST(LuaNamesTest, EveryEaseNameSelectsItsEaseAndOthersAreLinear) {
  // Each name is paired with the function itself, so the expected value comes from calling the
  // ease directly and not from copied numbers.
  const struct {
    std::string name;
    double (*ease)(double);
  } cases[] = {
      {"backin", &FlxEase::backIn},
      {"backinout", &FlxEase::backInOut},
      {"backout", &FlxEase::backOut},
      {"bouncein", &FlxEase::bounceIn},
      {"bounceinout", &FlxEase::bounceInOut},
      {"bounceout", &FlxEase::bounceOut},
      {"circin", &FlxEase::circIn},
      {"circinout", &FlxEase::circInOut},
      {"circout", &FlxEase::circOut},
      {"smoothstepin", &FlxEase::smoothStepIn},
      {"smoothstepinout", &FlxEase::smoothStepInOut},
      {"smoothstepout", &FlxEase::smoothStepOut},
      {"cubein", &FlxEase::cubeIn},
      {"cubeinout", &FlxEase::cubeInOut},
      {"cubeout", &FlxEase::cubeOut},
      {"elasticin", &FlxEase::elasticIn},
      {"elasticinout", &FlxEase::elasticInOut},
      {"elasticout", &FlxEase::elasticOut},
      {"expoin", &FlxEase::expoIn},
      {"expoinout", &FlxEase::expoInOut},
      {"expoout", &FlxEase::expoOut},
      {"smootherstepin", &FlxEase::smootherStepIn},
      {"smootherstepinout", &FlxEase::smootherStepInOut},
      {"smootherstepout", &FlxEase::smootherStepOut},
      {"quartin", &FlxEase::quartIn},
      {"quartinout", &FlxEase::quartInOut},
      {"quartout", &FlxEase::quartOut},
      {"quintin", &FlxEase::quintIn},
      {"quintinout", &FlxEase::quintInOut},
      {"quintout", &FlxEase::quintOut},
      {"sinein", &FlxEase::sineIn},
      {"sineinout", &FlxEase::sineInOut},
      {"sineout", &FlxEase::sineOut},
      {"quadin", &FlxEase::quadIn},
      {"quadinout", &FlxEase::quadInOut},
      {"quadout", &FlxEase::quadOut},
  };
  // A point away from 0, 0.5 and 1, where many ease curves meet and a name tied to the wrong ease
  // could still pass.
  const double t = 0.37;
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(eased(c.name, t), c.ease(t))
        << c.name;
  }
  // Ease names, too, are matched without regard to outer spaces or case.
  EXPECT_DOUBLE_EQ(eased(" QuadOut ", t),
                   FlxEase::quadOut(t));
  EXPECT_DOUBLE_EQ(eased("smootherstepinout", t),
                   FlxEase::smootherStepInOut(t));
  // A linear ease returns its input, so the expected value is t itself for unknown, empty and null
  // names.
  for (const Text& name : {Text("linear"), Text("nope"), Text(""), Text()})
    EXPECT_DOUBLE_EQ(eased(name, t), t)
        << name.value_or("null");
}

}  // namespace
