/*
 * Defines the key codes as compile-time constants and declares lookups over the same set. C++ code
 * uses the constants directly, while code that needs to walk all keys or work with names goes
 * through the static methods. Everything here is static, so no instance is needed.
 */
#pragma once
// Key codes: one named code per key the keyboard tracks, two pseudo-keys for
// queries, and the lookups between names and codes. A key code is a plain
// 32-bit integer and may hold any value, named or not.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "runtime/Object.h"

namespace flixel::input::keyboard {

// Derives from runtime::Object so that it can be registered as a runtime class; it holds no state
// for each object.
class FlxKey : public runtime::Object {
  RUNTIME_OBJECT(FlxKey)
 public:
  // One entry of the key list. The entries that keys() returns point to string literals, so their
  // names need no freeing.
  struct Named {
    const char* name;
    int32_t code;
  };

  // Both pseudo-keys are negative and so cannot collide with a named key, whose codes are all
  // positive.
  static constexpr int32_t ANY = -2;
  // Also what fromString returns for an unknown name, so a caller cannot tell that case from the
  // name "NONE".
  static constexpr int32_t NONE = -1;
  // Letters use the ASCII codes of the capitals, 65 to 90, whichever case the key would type.
  static constexpr int32_t A = 65;
  static constexpr int32_t B = 66;
  static constexpr int32_t C = 67;
  static constexpr int32_t D = 68;
  static constexpr int32_t E = 69;
  static constexpr int32_t F = 70;
  static constexpr int32_t G = 71;
  static constexpr int32_t H = 72;
  static constexpr int32_t I = 73;
  static constexpr int32_t J = 74;
  static constexpr int32_t K = 75;
  static constexpr int32_t L = 76;
  static constexpr int32_t M = 77;
  static constexpr int32_t N = 78;
  static constexpr int32_t O = 79;
  static constexpr int32_t P = 80;
  static constexpr int32_t Q = 81;
  static constexpr int32_t R = 82;
  static constexpr int32_t S = 83;
  static constexpr int32_t T = 84;
  static constexpr int32_t U = 85;
  static constexpr int32_t V = 86;
  static constexpr int32_t W = 87;
  static constexpr int32_t X = 88;
  static constexpr int32_t Y = 89;
  static constexpr int32_t Z = 90;
  // The digits must stay consecutive: FlxKeyboard computes ZERO + i for i from 0 to 9, so ZERO + 7
  // has to be SEVEN, 55. They match the ASCII digits.
  static constexpr int32_t ZERO = 48;
  static constexpr int32_t ONE = 49;
  static constexpr int32_t TWO = 50;
  static constexpr int32_t THREE = 51;
  static constexpr int32_t FOUR = 52;
  static constexpr int32_t FIVE = 53;
  static constexpr int32_t SIX = 54;
  static constexpr int32_t SEVEN = 55;
  static constexpr int32_t EIGHT = 56;
  static constexpr int32_t NINE = 57;
  static constexpr int32_t PAGEUP = 33;
  static constexpr int32_t PAGEDOWN = 34;
  // HOME is 36 and END is 35, so the numeric order differs from the order of declaration.
  static constexpr int32_t HOME = 36;
  static constexpr int32_t END = 35;
  static constexpr int32_t INSERT = 45;
  static constexpr int32_t ESCAPE = 27;
  // The main MINUS and PLUS keys are distinct from NUMPADMINUS and NUMPADPLUS, so a query for one
  // does not cover the other.
  static constexpr int32_t MINUS = 189;
  static constexpr int32_t PLUS = 187;
  static constexpr int32_t DELETE = 46;
  static constexpr int32_t BACKSPACE = 8;
  static constexpr int32_t LBRACKET = 219;
  static constexpr int32_t RBRACKET = 221;
  static constexpr int32_t BACKSLASH = 220;
  static constexpr int32_t CAPSLOCK = 20;
  static constexpr int32_t SCROLL_LOCK = 145;
  static constexpr int32_t NUMLOCK = 144;
  static constexpr int32_t SEMICOLON = 186;
  static constexpr int32_t QUOTE = 222;
  static constexpr int32_t ENTER = 13;
  static constexpr int32_t SHIFT = 16;
  static constexpr int32_t COMMA = 188;
  static constexpr int32_t PERIOD = 190;
  static constexpr int32_t SLASH = 191;
  static constexpr int32_t GRAVEACCENT = 192;
  static constexpr int32_t CONTROL = 17;
  static constexpr int32_t ALT = 18;
  static constexpr int32_t SPACE = 32;
  static constexpr int32_t UP = 38;
  static constexpr int32_t DOWN = 40;
  static constexpr int32_t LEFT = 37;
  static constexpr int32_t RIGHT = 39;
  static constexpr int32_t TAB = 9;
  static constexpr int32_t WINDOWS = 15;
  // MENU and PRINTSCREEN lie above 255, so key codes do not fit in a byte.
  static constexpr int32_t MENU = 302;
  static constexpr int32_t PRINTSCREEN = 301;
  static constexpr int32_t BREAK = 19;
  // FlxKeyboard computes F1 + i for i from 0 to 10, which relies on F1 to F11 being consecutive:
  // F1 + 10 is 122, F11.
  static constexpr int32_t F1 = 112;
  static constexpr int32_t F2 = 113;
  static constexpr int32_t F3 = 114;
  static constexpr int32_t F4 = 115;
  static constexpr int32_t F5 = 116;
  static constexpr int32_t F6 = 117;
  static constexpr int32_t F7 = 118;
  static constexpr int32_t F8 = 119;
  static constexpr int32_t F9 = 120;
  static constexpr int32_t F10 = 121;
  static constexpr int32_t F11 = 122;
  static constexpr int32_t F12 = 123;
  // Must stay consecutive as well, because FlxKeyboard computes NUMPADZERO + i; NUMPADZERO + 9 is
  // 105, NUMPADNINE.
  static constexpr int32_t NUMPADZERO = 96;
  static constexpr int32_t NUMPADONE = 97;
  static constexpr int32_t NUMPADTWO = 98;
  static constexpr int32_t NUMPADTHREE = 99;
  static constexpr int32_t NUMPADFOUR = 100;
  static constexpr int32_t NUMPADFIVE = 101;
  static constexpr int32_t NUMPADSIX = 102;
  static constexpr int32_t NUMPADSEVEN = 103;
  static constexpr int32_t NUMPADEIGHT = 104;
  static constexpr int32_t NUMPADNINE = 105;
  static constexpr int32_t NUMPADMINUS = 109;
  static constexpr int32_t NUMPADPLUS = 107;
  static constexpr int32_t NUMPADPERIOD = 110;
  static constexpr int32_t NUMPADMULTIPLY = 106;
  static constexpr int32_t NUMPADSLASH = 111;

  // The 99 keys (without ANY and NONE), in declaration order.
  static std::span<const Named> keys();

  // Case-insensitive; NONE for a name that is not a key.
  static int32_t fromString(const std::string& name);
  // The key's name, nothing for a code without one.
  static std::optional<std::string> toString(int32_t code);
};

}  // namespace flixel::input::keyboard
