#pragma once
// A key going down or up. `keyCode` is in the engine's key-code space (A = 65,
// F1 = 112, SHIFT = 16, ...); `charCode` is the character the key types
// without modifiers (0 for keys that type none), also while Ctrl or Alt is
// held, so that the keyboard's correction table never mistakes a letter for a
// navigation key.

#include "platform/input/Event.h"

namespace platform::input {

// Modifier bits of `KeyboardEvent::modifiers`.
namespace KeyModifier {
constexpr int LeftShift = 0x0001;
constexpr int RightShift = 0x0002;
constexpr int LeftCtrl = 0x0040;
constexpr int RightCtrl = 0x0080;
constexpr int LeftAlt = 0x0100;
constexpr int RightAlt = 0x0200;
constexpr int LeftMeta = 0x0400;
constexpr int RightMeta = 0x0800;
constexpr int NumLock = 0x1000;
constexpr int CapsLock = 0x2000;
constexpr int Mode = 0x4000;
constexpr int Shift = LeftShift | RightShift;
constexpr int Ctrl = LeftCtrl | RightCtrl;
constexpr int Alt = LeftAlt | RightAlt;
constexpr int Meta = LeftMeta | RightMeta;
}  // namespace KeyModifier

enum class KeyLocation { Standard = 0, Left = 1, Right = 2, NumPad = 3 };

class KeyboardEvent : public Event {
 public:
  int keyCode = 0;
  int charCode = 0;
  int modifiers = 0;
  KeyLocation location = KeyLocation::Standard;
  // A key held down long enough for the system to repeat it.
  bool repeat = false;

  bool shiftKey() const { return (modifiers & KeyModifier::Shift) != 0; }
  bool ctrlKey() const { return (modifiers & KeyModifier::Ctrl) != 0; }
  bool altKey() const { return (modifiers & KeyModifier::Alt) != 0; }
};

}  // namespace platform::input
