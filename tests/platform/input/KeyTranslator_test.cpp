/*
 * Compares KeyTranslator's answers with fixed tables, for keys given as SDL symbol and scancode.
 * One test looks up the key code, character code and location of chosen keys; the other runs
 * through the whole SDL scancode range and joins character and key code into a text that must not
 * be in a forbidden set. Both use static functions only, so neither opens a window nor keeps state
 * between keys.
 */
#include "platform/input/KeyTranslator.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input/KeyboardEvent.h"

namespace platform::input {
namespace {

TEST(KeyTranslatorTest, KeysGetTheEngineCodesAndUnmodifiedCharacters) {
  // The first two numbers are what SDL reports, the last two what the engine must get. A charCode
  // of 0 means that the key types nothing.
  struct Case {
    const char* what;
    int sym, scancode, keyCode, charCode;
    KeyLocation location;
  };
  const Case cases[] = {
      {"letter", SDLK_a, SDL_SCANCODE_A, 65, 'a', KeyLocation::Standard},
      {"letter P", SDLK_p, SDL_SCANCODE_P, 80, 'p', KeyLocation::Standard},
      {"digit", SDLK_1, SDL_SCANCODE_1, 49, '1', KeyLocation::Standard},
      {"F1", SDLK_F1, SDL_SCANCODE_F1, 112, 0, KeyLocation::Standard},
      {"F12", SDLK_F12, SDL_SCANCODE_F12, 123, 0, KeyLocation::Standard},
      {"End", SDLK_END, SDL_SCANCODE_END, 35, 0, KeyLocation::Standard},
      {"Up", SDLK_UP, SDL_SCANCODE_UP, 38, 0, KeyLocation::Standard},
      {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, 9, 9, KeyLocation::Standard},
      {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, 13, 13, KeyLocation::Standard},
      {"Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 27, 27, KeyLocation::Standard},
      {"Delete", SDLK_DELETE, SDL_SCANCODE_DELETE, 46, 127, KeyLocation::Standard},
      {"right shift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 16, 0, KeyLocation::Right},
      {"left control", SDLK_LCTRL, SDL_SCANCODE_LCTRL, 17, 0, KeyLocation::Left},
      {"Windows key", SDLK_LGUI, SDL_SCANCODE_LGUI, 15, 0, KeyLocation::Left},
      {"menu", SDLK_APPLICATION, SDL_SCANCODE_APPLICATION, 302, 0, KeyLocation::Standard},
      {"keypad 1", SDLK_KP_1, SDL_SCANCODE_KP_1, 97, '1', KeyLocation::NumPad},
      {"keypad plus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 107, '+', KeyLocation::NumPad},
      {"keypad slash", SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 111, '/', KeyLocation::NumPad},
      {"minus", SDLK_MINUS, SDL_SCANCODE_MINUS, 189, '-', KeyLocation::Standard},
      {"equals is PLUS", SDLK_EQUALS, SDL_SCANCODE_EQUALS, 187, '=', KeyLocation::Standard},
      {"grave", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE, 192, '`', KeyLocation::Standard},
      {"a non-Latin letter keeps its position", 0x0444, SDL_SCANCODE_A, 65, 0x0444, KeyLocation::Standard},
  };
  // Keypad 1 and digit 1 both give the character '1' (49), so only the key code (97 against 49)
  // and the location tell them apart.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(KeyTranslator::keyCode(c.sym, c.scancode), c.keyCode);
    EXPECT_EQ(KeyTranslator::charCode(c.sym, c.scancode), c.charCode);
    EXPECT_EQ(KeyTranslator::location(c.scancode), c.location);
  }
}

// The engine's keyboard rewrites some (character, key code) pairs; no key
// of a US keyboard may produce one of them by accident.
TEST(KeyTranslatorTest, NoKeyHitsTheKeyboardCorrectionTable) {
  // Each entry is character code, underscore, key code, in decimal. The plain 1 key gives "49_49",
  // which is absent, while "49_38" would fail.
  const std::set<std::string> corrected = {
      "0_64", "0_65", "0_67", "0_69", "0_73", "0_266", "123_222", "125_187", "126_233", "0_43",
      "0_80", "0_81", "0_82", "0_83", "0_84", "0_85", "0_86", "0_87", "0_88", "0_89", "0_90",
      "48_224", "49_38", "50_233", "51_34", "52_222", "53_40", "54_189", "55_232", "56_95", "57_231",
      "48_64", "49_65", "50_66", "51_67", "52_68", "53_69", "54_70", "55_71", "56_72", "57_73",
      "43_75", "45_77", "47_79", "46_78", "42_74"};
  for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
    // The symbol a US layout gives the key (no video set-up needed).
    const char* name = SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode));
    // SDL returns an empty name for a scancode it has no name for; such numbers are no keys to
    // check.
    if (!name || !*name) continue;
    // SDL turns a one-letter name into its lower-case symbol, so scancode A, named "A", comes back
    // as SDLK_a.
    const int sym = SDL_GetKeyFromName(name);
    const int key = KeyTranslator::keyCode(sym, scancode);
    // A key without a key code forms no pair, so it is left out instead of being looked up as
    // "0_0".
    if (key == 0) continue;
    const std::string pair = std::to_string(KeyTranslator::charCode(sym, scancode)) + "_" + std::to_string(key);
    EXPECT_EQ(corrected.count(pair), 0u) << SDL_GetScancodeName(static_cast<SDL_Scancode>(scancode)) << " gives "
                                         << pair;
  }
}

}  // namespace
}  // namespace platform::input
