// Random values for Lua scripts from the engine's seeded generator, with
// the exclusion lists scripts write as text.

#include <string_view>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/math/FlxRandom.h"
#include "runtime/Numbers.h"
#include "tempra/data/scripts/TempraLuaApi.h"

namespace tempra::data::scripts::lua_api {

using flixel::FlxG;

namespace {

constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";

// The result is a view into the caller's text, valid only as long as that text. For " 12 " the
// first kept position is 1 and the last 2, giving length 2.
std::string_view trimmed(std::string_view piece) {
  const size_t first = piece.find_first_not_of(kWhiteSpace);
  // Blank pieces must leave here, as the length below needs a character to count from.
  if (first == std::string_view::npos) return {};
  return piece.substr(first, piece.find_last_not_of(kWhiteSpace) - first + 1);
}

// Calls `take` with each trimmed piece between commas, an empty text making
// one empty piece.
template <class F>
void forEachPiece(std::string_view text, F&& take) {
  // Every comma ends one piece and starts another, so "1, 2,,3" gives "1", "2", "" and "3", and a
  // trailing comma adds an empty piece.
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    take(trimmed(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) return;
    start = comma + 1;
  }
}

}  // namespace

// Each piece makes one entry; one that parseInt finds no number in is entered as 0.
std::vector<int32_t> intExclusions(std::string_view text) {
  std::vector<int32_t> values;
  forEachPiece(text,
               [&](std::string_view piece) { values.push_back(runtime::num::parseInt(piece).value_or(0)); });
  return values;
}

std::vector<double> floatExclusions(std::string_view text) {
  std::vector<double> values;
  // Whatever parseFloat returns is stored as it is, with no replacement value as in intExclusions.
  forEachPiece(text, [&](std::string_view piece) { values.push_back(runtime::num::parseFloat(piece)); });
  return values;
}

int32_t getRandomInt(TempraLua&, int32_t min, std::optional<int32_t> max, LuaText exclude) {
  // Without a generator the lower bound is the answer, and the exclusions are not read.
  if (!FlxG::random) return min;
  const std::vector<int32_t> excluded = intExclusions(exclude.value_or(std::string()));
  // Without an upper bound the range runs to the generator's MODULUS.
  return FlxG::random->randomInt(min, max.value_or(flixel::math::FlxRandom::MODULUS), &excluded);
}

double getRandomFloat(TempraLua&, double min, std::optional<double> max, LuaText exclude) {
  if (!FlxG::random) return min;
  const std::vector<double> excluded = floatExclusions(exclude.value_or(std::string()));
  // Without an upper bound the range ends at 1.
  return FlxG::random->randomFloat(min, max.value_or(1), &excluded);
}

bool getRandomBool(TempraLua&, std::optional<double> chance) {
  // The chance is a percentage, 50 when nil: 25 is true for about a quarter of the draws. The
  // comparison is strict, so 0 never succeeds, and without a generator the result is false.
  return FlxG::random && chance.value_or(50) > FlxG::random->randomFloat(0, 100);
}

}  // namespace tempra::data::scripts::lua_api
