#pragma once
// From the windowing library's key symbols and scan codes to the engine's
// key codes, unmodified character codes and key locations.

namespace platform::input {

enum class KeyLocation;

class KeyTranslator {
 public:
  // 0 for keys the engine has no code for.
  static int keyCode(int sdlKeycode, int sdlScancode);
  // The character the key types without modifiers; 0 when it types none.
  static int charCode(int sdlKeycode, int sdlScancode);
  static KeyLocation location(int sdlScancode);
};

}  // namespace platform::input
