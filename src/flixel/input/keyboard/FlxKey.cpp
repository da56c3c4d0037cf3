/*
 * Turns key names into codes and back, and publishes the keys to the runtime. One array lists the
 * named keys; two hash maps are built from it on first use, with the pseudo-keys ANY and NONE
 * added, and the registration at the end makes a static field from each entry.
 */
#include "flixel/input/keyboard/FlxKey.h"

#include <algorithm>
#include <cctype>
#include <unordered_map>

#include "runtime/Bind.h"

namespace flixel::input::keyboard {

namespace {

// Repeats the constants of the header, so a new key must be entered in both places. The order is
// what keys() hands out.
constexpr FlxKey::Named kKeys[] = {
    {"A", 65},
    {"B", 66},
    {"C", 67},
    {"D", 68},
    {"E", 69},
    {"F", 70},
    {"G", 71},
    {"H", 72},
    {"I", 73},
    {"J", 74},
    {"K", 75},
    {"L", 76},
    {"M", 77},
    {"N", 78},
    {"O", 79},
    {"P", 80},
    {"Q", 81},
    {"R", 82},
    {"S", 83},
    {"T", 84},
    {"U", 85},
    {"V", 86},
    {"W", 87},
    {"X", 88},
    {"Y", 89},
    {"Z", 90},
    {"ZERO", 48},
    {"ONE", 49},
    {"TWO", 50},
    {"THREE", 51},
    {"FOUR", 52},
    {"FIVE", 53},
    {"SIX", 54},
    {"SEVEN", 55},
    {"EIGHT", 56},
    {"NINE", 57},
    {"PAGEUP", 33},
    {"PAGEDOWN", 34},
    {"HOME", 36},
    {"END", 35},
    {"INSERT", 45},
    {"ESCAPE", 27},
    {"MINUS", 189},
    {"PLUS", 187},
    {"DELETE", 46},
    {"BACKSPACE", 8},
    {"LBRACKET", 219},
    {"RBRACKET", 221},
    {"BACKSLASH", 220},
    {"CAPSLOCK", 20},
    {"SCROLL_LOCK", 145},
    {"NUMLOCK", 144},
    {"SEMICOLON", 186},
    {"QUOTE", 222},
    {"ENTER", 13},
    {"SHIFT", 16},
    {"COMMA", 188},
    {"PERIOD", 190},
    {"SLASH", 191},
    {"GRAVEACCENT", 192},
    {"CONTROL", 17},
    {"ALT", 18},
    {"SPACE", 32},
    {"UP", 38},
    {"DOWN", 40},
    {"LEFT", 37},
    {"RIGHT", 39},
    {"TAB", 9},
    {"WINDOWS", 15},
    {"MENU", 302},
    {"PRINTSCREEN", 301},
    {"BREAK", 19},
    {"F1", 112},
    {"F2", 113},
    {"F3", 114},
    {"F4", 115},
    {"F5", 116},
    {"F6", 117},
    {"F7", 118},
    {"F8", 119},
    {"F9", 120},
    {"F10", 121},
    {"F11", 122},
    {"F12", 123},
    {"NUMPADZERO", 96},
    {"NUMPADONE", 97},
    {"NUMPADTWO", 98},
    {"NUMPADTHREE", 99},
    {"NUMPADFOUR", 100},
    {"NUMPADFIVE", 101},
    {"NUMPADSIX", 102},
    {"NUMPADSEVEN", 103},
    {"NUMPADEIGHT", 104},
    {"NUMPADNINE", 105},
    {"NUMPADMINUS", 109},
    {"NUMPADPLUS", 107},
    {"NUMPADPERIOD", 110},
    {"NUMPADMULTIPLY", 106},
    {"NUMPADSLASH", 111},
};

struct Tables {
  std::unordered_map<std::string, int32_t> fromName;
  std::unordered_map<int32_t, std::string> toName;
  Tables() {
    fromName = {{"ANY", FlxKey::ANY}, {"NONE", FlxKey::NONE}};
    toName = {{FlxKey::ANY, "ANY"}, {FlxKey::NONE, "NONE"}};
    // emplace keeps an existing entry, so if two names shared a code, both would be found by name
    // but toString would give the first one listed.
    for (const auto& k : kKeys) {
      fromName.emplace(k.name, k.code);
      toName.emplace(k.code, k.name);
    }
  }
};

const Tables& tables() {
  // Built on the first call and never changed afterwards; initialisation of a local static is
  // thread-safe.
  static const Tables t;
  return t;
}

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const FlxKey::Named> FlxKey::keys() { return kKeys; }

int32_t FlxKey::fromString(const std::string& name) {
  std::string upper = name;
  // Taking unsigned char matters, since std::toupper is undefined for negative values other than
  // EOF. "enter" becomes "ENTER" and gives 13; "page up" finds nothing, because the key is spelled
  // PAGEUP.
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  auto it = tables().fromName.find(upper);
  return it == tables().fromName.end() ? NONE : it->second;
}

std::optional<std::string> FlxKey::toString(int32_t code) {
  auto it = tables().toName.find(code);
  // The pseudo-keys do have names, so -1 gives "NONE", while a code such as 300 gives nothing.
  if (it == tables().toName.end()) return std::nullopt;
  return it->second;
}

RUNTIME_REGISTER() {
  // staticField takes an address, so these are static rather than locals that end with the
  // function.
  static constexpr int32_t any = FlxKey::ANY, none = FlxKey::NONE;
  runtime::ClassBuilder<FlxKey> builder("flixel.input.keyboard.FlxKey");
  builder.staticMethod("fromString", &FlxKey::fromString)
      .staticMethod("toString", static_cast<std::optional<std::string> (*)(int32_t)>(&FlxKey::toString))
      .staticField("ANY", &any)
      .staticField("NONE", &none);
  // The loop must bind by reference: &k.code then points into kKeys, not at a copy that dies with
  // each pass.
  for (const auto& k : kKeys) builder.staticField(k.name, &k.code);
}

}  // namespace flixel::input::keyboard
