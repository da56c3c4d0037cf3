// Exclusion lists as Lua scripts write them for random values, any bytes:
// one value per piece between commas, a piece without digits excluding 0
// as an integer and nothing as a float, and a draw over a small range that
// always ends inside it, off the list unless the list covers the range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "flixel/math/FlxRandom.h"
#include "runtime/Object.h"
#include "tempra/data/scripts/TempraLuaApi.h"

namespace {

namespace api = tempra::data::scripts::lua_api;

void fail(const char* what, const std::string& input) {
  std::fprintf(stderr, "%s: %zu bytes\n", what, input.size());
  std::abort();
}

bool hasDigit(std::string_view piece) {
  for (char c : piece)
    if (c >= '0' && c <= '9') return true;
  return false;
}

std::vector<std::string_view> pieces(std::string_view text) {
  std::vector<std::string_view> out;
  for (size_t start = 0;;) {
    const size_t comma = text.find(',', start);
    out.push_back(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

bool contains(const std::vector<int32_t>& values, int32_t value) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::vector<int32_t> ints = api::intExclusions(input);
  const std::vector<double> floats = api::floatExclusions(input);
  const std::vector<std::string_view> parts = pieces(input);
  if (ints.size() != parts.size() || floats.size() != parts.size()) fail("not one value per piece", input);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (hasDigit(parts[i])) continue;
    if (ints[i] != 0) fail("a piece without digits excludes something other than 0", input);
  }

  static const runtime::Ref<flixel::math::FlxRandom> random = runtime::make<flixel::math::FlxRandom>(1);
  const int32_t low = 0, high = 7;
  bool covered = true;
  for (int32_t v = low; v <= high; ++v) covered = covered && contains(ints, v);
  for (int draw = 0; draw < 8; ++draw) {
    const int32_t value = random->randomInt(low, high, &ints);
    if (value < low || value > high) fail("an integer outside its range", input);
    if (covered ? value != low : contains(ints, value)) fail("an excluded integer was drawn", input);
    const double number = random->randomFloat(0, 1, &floats);
    if (!(number >= 0 && number <= 1)) fail("a float outside its range", input);
  }
  return 0;
}
