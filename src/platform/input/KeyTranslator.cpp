/*
 * Maps SDL key symbols and scan codes to engine key codes, characters and locations through
 * stateless lookups. Keys that keep their place in every layout are found by scan code, printable
 * ones by the symbol the layout gives them, and the US symbol of the position is the last resort.
 * A lookup returns 0 for "not here", which lets keyCode and charCode fall through to the next one,
 * so the order of the steps decides the result.
 */
#include "platform/input/KeyTranslator.h"

#include <SDL2/SDL.h>

#include "platform/input/KeyboardEvent.h"

namespace platform::input {

namespace {

// Keys the layout does not move, by scan code.
int fixedKeyCode(int scancode) {
  // Several keys share a code: both Enter keys give 13 and both Shift keys 16.
  // KeyTranslator::location tells them apart.
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_KP_1: return 97;
    case SDL_SCANCODE_KP_2: return 98;
    case SDL_SCANCODE_KP_3: return 99;
    case SDL_SCANCODE_KP_4: return 100;
    case SDL_SCANCODE_KP_5: return 101;
    case SDL_SCANCODE_KP_6: return 102;
    case SDL_SCANCODE_KP_7: return 103;
    case SDL_SCANCODE_KP_8: return 104;
    case SDL_SCANCODE_KP_9: return 105;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_ENTER: return 13;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_RSHIFT: return 16;
    case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_RCTRL: return 17;
    case SDL_SCANCODE_LALT: case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_LGUI: case SDL_SCANCODE_RGUI: return 15;
    case SDL_SCANCODE_APPLICATION: return 302;
    case SDL_SCANCODE_PRINTSCREEN: return 301;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_SCROLLLOCK: return 145;
    case SDL_SCANCODE_NUMLOCKCLEAR: return 144;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return 37;
    case SDL_SCANCODE_UP: return 38;
    case SDL_SCANCODE_RIGHT: return 39;
    case SDL_SCANCODE_DOWN: return 40;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return 46;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    default: break;
  }
  // Two ranges are needed because SDL's scan codes for F12 and F13 are not adjacent, though the
  // results are: F12 gives 123 and F13 gives 124. Keys from F16 on give 0.
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) return 112 + (scancode - SDL_SCANCODE_F1);
  if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F15) return 124 + (scancode - SDL_SCANCODE_F13);
  return 0;
}

// Printable keys by the symbol the layout gives them.
int symbolKeyCode(int sym) {
  // SDL names letter keys by their lowercase symbol, so 'c' gives 99 - 97 + 65 = 67.
  if (sym >= 'a' && sym <= 'z') return sym - 'a' + 65;
  if (sym >= '0' && sym <= '9') return sym;
  // Punctuation cannot use its ASCII value as digits do: '-' is 45 and '.' is 46, which
  // fixedKeyCode already returns for Insert and Delete.
  switch (sym) {
    case '-': return 189;
    case '=': return 187;
    case '[': return 219;
    case ']': return 221;
    case '\\': return 220;
    case ';': return 186;
    case '\'': return 222;
    case ',': return 188;
    case '.': return 190;
    case '/': return 191;
    case '`': return 192;
    default: return 0;
  }
}

// The US-layout symbol of a scan code, for layouts whose symbols are not Latin.
int usSymbol(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return 'a' + (scancode - SDL_SCANCODE_A);
  // SDL places 0 after 9, so the sum would turn it into ':'; it has its own case below.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return '1' + (scancode - SDL_SCANCODE_1);
  switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    case SDL_SCANCODE_BACKSLASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    case SDL_SCANCODE_GRAVE: return '`';
    default: return 0;
  }
}

// The characters hold whatever the state of Num Lock. location also takes a nonzero result as the
// mark of a keypad key, so a key added here changes its location too.
int keypadChar(int scancode) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) return '1' + (scancode - SDL_SCANCODE_KP_1);
  switch (scancode) {
    case SDL_SCANCODE_KP_0: return '0';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_PLUS: return '+';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_PERIOD: return '.';
    case SDL_SCANCODE_KP_DIVIDE: return '/';
    case SDL_SCANCODE_KP_ENTER: return 13;
    default: return 0;
  }
}

}  // namespace

int KeyTranslator::keyCode(int sym, int scancode) {
  if (int code = fixedKeyCode(scancode)) return code;
  // The layout's symbol wins over the position: on a French keyboard the key at the US Q position
  // has the symbol 'a' and gives 65.
  if (int code = symbolKeyCode(sym)) return code;
  // Serves layouts with other scripts. On a Russian one the key at the US A position has symbol
  // 0x444, which symbolKeyCode does not know, so its position yields 'a' and then 65.
  return symbolKeyCode(usSymbol(scancode));
}

int KeyTranslator::charCode(int sym, int scancode) {
  // The keypad and the control characters below must come before the fixedKeyCode test, which
  // knows these keys as well and would turn them into 0.
  if (int ch = keypadChar(scancode)) return ch;
  switch (scancode) {
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return 9;
    case SDL_SCANCODE_RETURN: return 13;
    case SDL_SCANCODE_ESCAPE: return 27;
    case SDL_SCANCODE_SPACE: return 32;
    case SDL_SCANCODE_DELETE: return 127;
    default: break;
  }
  // What remains of the fixed keys, such as arrows, modifiers and function keys, types nothing.
  if (fixedKeyCode(scancode)) return 0;
  // Accepts any Unicode code point, so the Russian key above gives 0x444 here although its key
  // code is 65. SDL sets the mask bit on symbols that stand for a key without a character.
  if (sym > 0 && sym < 0x110000 && !(sym & SDLK_SCANCODE_MASK)) return sym;
  return usSymbol(scancode);
}

KeyLocation KeyTranslator::location(int scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT: case SDL_SCANCODE_LCTRL: case SDL_SCANCODE_LALT: case SDL_SCANCODE_LGUI:
      return KeyLocation::Left;
    case SDL_SCANCODE_RSHIFT: case SDL_SCANCODE_RCTRL: case SDL_SCANCODE_RALT: case SDL_SCANCODE_RGUI:
      return KeyLocation::Right;
    default: break;
  }
  // Num Lock types no character, so keypadChar misses it and it is named separately.
  if (keypadChar(scancode) || scancode == SDL_SCANCODE_NUMLOCKCLEAR) return KeyLocation::NumPad;
  return KeyLocation::Standard;
}

}  // namespace platform::input
