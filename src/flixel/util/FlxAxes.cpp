/*
 * Converts axis values to and from text and gives scripts the same constants and operations on
 * plain integers. Each axis has its own bit, 0x01 for x and 0x10 for y, so both together are 0x11.
 */
#include "flixel/util/FlxAxes.h"

#include <string>

#include "runtime/Bind.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Error.h"
#include "runtime/Utf16.h"

namespace flixel::util {

const char* FlxAxes::toString() const {
  switch (value_) {
    case 0x00:
      return "none";
    case 0x01:
      return "x";
    case 0x10:
      return "y";
    case 0x11:
      return "xy";
    default:
      return nullptr;
  }
}

FlxAxes FlxAxes::fromString(std::string_view text) {
  // Lowercasing a copy lets "XY" and "Both" match, while the error below still quotes the text as
  // the caller wrote it.
  std::string lower = runtime::utf16::toLowerCase(text);
  if (lower.empty() || lower == "none") return NONE;
  if (lower == "x") return X;
  if (lower == "y") return Y;
  if (lower == "xy" || lower == "yx" || lower == "both") return XY;
  throw runtime::Error("Invalid axes value: " + std::string(text));
}

namespace {

// Scripts see axes as plain Ints: the constants and the operations, each
const int32_t kX = FlxAxes::X.toInt();
const int32_t kY = FlxAxes::Y.toInt();
const int32_t kXY = FlxAxes::XY.toInt();
const int32_t kNone = FlxAxes::NONE.toInt();

// Turns the null pointer that toString returns for a value such as 0x02 into a null Dynamic, so no
// Dynamic is built from a null string.
runtime::Dynamic textOf(int32_t value) {
  const char* text = FlxAxes(value).toString();
  return text ? runtime::Dynamic(text) : runtime::Dynamic();
}

}  // namespace

// Fields are registered by address, which is why the constants above exist as integers with static
// storage.
RUNTIME_REGISTER() {
  runtime::StaticsBuilder("flixel.util.FlxAxes")
      .staticField("X", &kX)
      .staticField("Y", &kY)
      .staticField("XY", &kXY)
      .staticField("NONE", &kNone)
      .staticMethod(
          "get_x", +[](int32_t a) { return FlxAxes(a).get_x(); })
      .staticMethod(
          "get_y", +[](int32_t a) { return FlxAxes(a).get_y(); })
      .staticMethod("toString", &textOf)
      .staticMethod(
          "fromBools", +[](bool x, bool y) { return FlxAxes::fromBools(x, y).toInt(); })
      .staticMethod(
          "fromString", +[](std::string text) { return FlxAxes::fromString(text).toInt(); })
      .staticMethod(
          "get_self", +[](int32_t a) { return a; });
}

}  // namespace flixel::util
