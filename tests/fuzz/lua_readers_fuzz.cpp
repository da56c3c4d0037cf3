// Fuzzed texts through the readers of names and numbers that Lua scripts
// give: colour texts, blend-mode names, atlas sheet types, ease names, and
// the list pieces of an index list, and the exclusion lists of random
// values. Each reader takes any bytes without failing, and keeps the rules
// scripts rely on:
// - a colour without "0x" reads as with "0xff" in front, stops at the first
//   character that is no hexadecimal digit, and keeps the low 32 bits;
// - a name reads the same in upper case and with blanks around it;
// - a text split at a separator joins back into itself;
// - a whole number written out reads back, whatever follows it;
// - an exclusion list has one value per piece between commas, a piece
//   without digits excluding 0 as an integer, and a draw over a small range
//   ends inside it, off the list unless the list covers the range.
//
// Input: one separator byte, four bytes of a number, then the text.
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flixel/math/FlxRandom.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/data/scripts/TempraLuaObjects.h"

namespace {

using tempra::data::scripts::TempraLua;
namespace objects = tempra::data::scripts::lua_objects;
namespace api = tempra::data::scripts::lua_api;

// The text being read, for the report of a broken rule.
std::string current;

void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "lua_readers: %s, reading \"", what);
  for (unsigned char c : current) std::fprintf(stderr, c >= 32 && c < 127 ? "%c" : "\\x%02x", c);
  std::fprintf(stderr, "\"\n");
  std::abort();
}

std::string upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}
std::string padded(const std::string& text) { return " \t" + text + "\r\n "; }

std::string hex(uint32_t value, const char* format) {
  char out[16];
  std::snprintf(out, sizeof out, format, unsigned(value));
  return out;
}

void colours(const std::string& text, uint32_t value) {
  const uint32_t read = TempraLua::colorFromText(text);
  if (text.rfind("0x", 0) != 0) check(read == TempraLua::colorFromText("0xff" + text), "\"0xff\" in front");
  check(TempraLua::colorFromText(text + "g") == read, "the digits stop at the first other character");
  check(TempraLua::colorFromText(std::nullopt) == TempraLua::colorFromText(""),
        "nil reads as the empty text");
  check(TempraLua::colorFromText(hex(value, "0x%08X")) == value, "a full colour round trip");
  check(TempraLua::colorFromText(hex(value, "0x%08x")) == value, "lower-case digits");
  check(TempraLua::colorFromText("0x1" + hex(value, "%08X")) == value, "the low 32 bits");
  check(TempraLua::colorFromText(hex(value & 0xFFFFFF, "%06X")) == (0xFF000000u | (value & 0xFFFFFF)),
        "six digits are opaque");
}

double eased(const runtime::Ref<runtime::Function>& ease, double t) {
  runtime::Dynamic at(t);
  return ease->call(runtime::Args(&at, 1)).asFloat();
}

void names(const std::string& text) {
  const auto blend = TempraLua::blendModeFromString(text);
  check(TempraLua::blendModeFromString(upper(text)) == blend, "blend names ignore case");
  check(TempraLua::blendModeFromString(padded(text)) == blend, "blend names ignore blanks around");

  const bool packer = TempraLua::isPackerSheet(text);
  check(TempraLua::isPackerSheet(upper(text)) == packer, "sheet types ignore case");
  check(TempraLua::isPackerSheet(padded(text)) == packer, "sheet types ignore blanks around");

  const auto ease = TempraLua::getFlxEaseByString(text);
  check(bool(ease), "every name gives an ease");
  for (const auto& other :
       {TempraLua::getFlxEaseByString(upper(text)), TempraLua::getFlxEaseByString(padded(text))}) {
    check(bool(other), "every name gives an ease");
    for (double t : {0.0, 0.3, 0.7, 1.0}) {
      const double a = eased(ease, t), b = eased(other, t);
      check(std::isfinite(a) && a == b, "ease names ignore case and blanks around");
    }
  }
}

void pieces(const std::string& text, char separator, uint32_t value) {
  const std::vector<std::string> split = objects::splitText(text, separator);
  std::string joined;
  size_t separators = 0;
  for (char c : text) separators += c == separator;
  check(split.size() == separators + 1, "one piece more than separators");
  for (size_t i = 0; i < split.size(); ++i) {
    check(split[i].find(separator) == std::string::npos, "no piece holds the separator");
    joined += (i ? std::string(1, separator) : std::string()) + split[i];
  }
  check(joined == text, "the pieces join back into the text");

  for (const std::string& piece : split) (void)objects::pieceInt(piece);
  const auto number = int32_t(value);
  if (number == INT32_MIN) return;  // its magnitude is one past the largest
  const std::string written = std::to_string(number);
  check(objects::pieceInt(written) == number, "a number reads back");
  check(objects::pieceInt(" \t" + written) == number, "blanks before a number");
  // What follows a number that ends in no digit changes nothing.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
    check(objects::pieceInt(written + text) == number, "a number stops at the first other character");
}

bool hasDigit(std::string_view piece) {
  for (char c : piece)
    if (c >= '0' && c <= '9') return true;
  return false;
}

bool contains(const std::vector<int32_t>& values, int32_t value) {
  for (int32_t v : values)
    if (v == value) return true;
  return false;
}

void exclusions(const std::string& text) {
  const std::vector<int32_t> ints = api::intExclusions(text);
  const std::vector<double> floats = api::floatExclusions(text);
  const std::vector<std::string> parts = objects::splitText(text, ',');
  check(ints.size() == parts.size() && floats.size() == parts.size(), "one excluded value per piece");
  for (size_t i = 0; i < parts.size(); ++i)
    if (!hasDigit(parts[i])) check(ints[i] == 0, "a piece without digits excludes 0");

  static const runtime::Ref<flixel::math::FlxRandom> random = runtime::make<flixel::math::FlxRandom>(1);
  const int32_t low = 0, high = 7;
  bool covered = true;
  for (int32_t v = low; v <= high; ++v) covered = covered && contains(ints, v);
  for (int draw = 0; draw < 8; ++draw) {
    const int32_t value = random->randomInt(low, high, &ints);
    check(value >= low && value <= high, "an integer inside its range");
    check(covered ? value == low : !contains(ints, value), "no excluded integer drawn");
    const double number = random->randomFloat(0, 1, &floats);
    check(number >= 0 && number <= 1, "a float inside its range");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    runtime::Trace::setFunction([](const runtime::Dynamic&, const runtime::PosInfos*) {});
    return true;
  }();
  (void)ready;
  if (size < 5 || size > 4096) return 0;
  const char separator = char(data[0]);
  const uint32_t value = uint32_t(data[1]) << 24 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 8 | data[4];
  const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);
  current = text;
  colours(text, value);
  names(text);
  pieces(text, separator, value);
  exclusions(text);
  return 0;
}
