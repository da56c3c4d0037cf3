/*
 * Turns key codes into text in two ways: `getKeyName` labels a key, and `keyFormatting` gives the
 * character it types. Both answer special codes first; `keyFormatting` then falls back on
 * `getKeyName`, which falls back on the engine's key table through `tableName`. A change to a
 * label can therefore change typed text.
 */
#include "tempra/backend/InputFormatter.h"

#include <cctype>

#include "flixel/input/keyboard/FlxKey.h"
#include "runtime/Bind.h"

namespace tempra::backend {

using flixel::input::keyboard::FlxKey;

namespace {

// "NUMPADPLUS" as "Numpadplus"; "---" for a code without a name.
std::string tableName(int32_t key) {
  std::string name = FlxKey::toString(key).value_or("null");
  std::string lower = name;
  // The cast to unsigned char matters: `tolower` is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "null") return "---";
  lower[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lower[0])));
  return lower;
}

}  // namespace

std::string InputFormatter::getKeyName(int32_t key) {
  if (key >= 48 && key <= 57) return std::string(1, static_cast<char>('0' + key - 48));
  // The "#" tells number pad keys from the top row: 53 gives "5" and 101 gives "#5".
  if (key >= 96 && key <= 105) return "#" + std::string(1, static_cast<char>('0' + key - 96));
  switch (key) {
    case -1:
      return "---";
    case 8:
      return "BckSpc";
    case 17:
      return "Ctrl";
    case 18:
      return "Alt";
    case 20:
      return "Caps";
    case 33:
      return "PgUp";
    case 34:
      return "PgDown";
    case 106:
      return "#*";
    case 107:
      return "#+";
    case 109:
      return "#-";
    case 110:
      return "#.";
    case 186:
      return ";";
    case 188:
      return ",";
    case 190:
      return ".";
    case 192:
      return "`";
    case 219:
      return "[";
    case 221:
      return "]";
    case 222:
      return "'";
    case 301:
      return "PrtScrn";
    default:
      // Codes without a case take their table name, so 65 gives "A"; 187 and 189 also come this
      // way.
      return tableName(key);
  }
}

std::string InputFormatter::keyFormatting(int32_t key) {
  // No "#" here, as both digit rows type the same character: 101 gives "5".
  if (key >= 96 && key <= 105) return std::string(1, static_cast<char>('0' + key - 96));
  // Tested ahead of the fallback, which would give words such as "PgUp" for 33.
  if ((key >= 33 && key <= 40) || (key >= 112 && key <= 120)) return "";
  switch (key) {
    case -2:
    case -1:
    case 8:
    case 9:
    case 13:
    case 16:
    case 17:
    case 18:
    case 20:
    case 27:
    case 45:
    case 46:
    case 301:
      return "";
    case 32:
      return " ";
    case 106:
      return "*";
    // The number pad and main keys share a case where they type the same sign, unlike in
    // `getKeyName`, where 107 reads "#+".
    case 107:
    case 187:
      return "+";
    case 109:
    case 189:
      return "-";
    case 110:
    case 190:
      return ".";
    case 186:
      return ";";
    case 188:
      return ",";
    case 191:
      return "/";
    case 192:
      return "`";
    case 219:
      return "[";
    case 220:
      return "\\";
    case 221:
      return "]";
    case 222:
      return "\"";
    default:
      // Digits of the top row and letters arrive here, where the label is also the character: 53
      // gives "5".
      return getKeyName(key);
  }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<InputFormatter>("tempra.backend.InputFormatter")
      .staticMethod("getKeyName", &InputFormatter::getKeyName)
      .staticMethod("keyFormatting", &InputFormatter::keyFormatting);
}

}  // namespace tempra::backend
