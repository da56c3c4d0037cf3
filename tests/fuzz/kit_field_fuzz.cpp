// The editors' text field under any keys: raw key codes with and without
// Ctrl and Shift, typed text and clipboard texts of any bytes, stray caret
// values and length limits. The caret must stay within the text and the
// text must stay valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_reader.h"
#include "extensions/FlxUIInputTextEx.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/text/TypingAction.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clipboard.h"
#include "platform/system/Log.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"

namespace {

// Strict UTF-8: no stray continuation bytes, overlong forms, surrogates or
// code points past U+10FFFF.
bool validUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) return false;
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
      const auto d = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((d >> 6) != 0x2) return false;
      cp = (cp << 6) | (d & 0x3F);
    }
    const uint32_t least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += size_t(extra) + 1;
  }
  return true;
}

void check(const extensions::FlxUIInputTextEx& f) {
  const int length = int(runtime::utf16::fromUtf8(f.text).size());
  if (f._caretIndex >= 0 && f._caretIndex <= length && validUtf8(f.text)) return;
  std::fprintf(stderr, "caret %d in a text of %d units, valid %d\n", f._caretIndex, length, validUtf8(f.text));
  std::abort();
}

const int kKeys[] = {8, 13, 16, 17, 27, 35, 36, 37, 38, 39, 40, 46, 65, 67, 86, 88, 220};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    runtime::Registry::registerAll();
    platform::system::Log::setSink([](platform::system::Log::Level, const std::string&) {});
    runtime::Trace::setFunction([](const runtime::Dynamic&, const runtime::PosInfos*) {});
    flixel::system::FlxAssets::registerDefaultFonts();
    return true;
  }();
  (void)ready;
  // The clipboard outlives the field: left as the last input had it, copies
  // and pastes would double it from input to input until one input alone
  // lays out millions of characters, and no single input would replay it.
  platform::system::Clipboard::setText("");
  fuzzsupport::ByteReader in(data, size);
  auto field = runtime::make<extensions::FlxUIInputTextEx>(0, 0, 120, std::string("start"), 8);
  field->set_hasFocus(true);
  for (int op = 0; in.more() && op < 64; ++op) {
    const int last = in.byte() % 7;
    switch (last) {
      case 0: {
        platform::input::KeyboardEvent e;
        const uint8_t k = in.byte();
        e.keyCode = k < 200 ? kKeys[k % (sizeof kKeys / sizeof kKeys[0])] : k;
        const uint8_t mods = in.byte();
        e.modifiers = (mods & 1 ? platform::input::KeyModifier::LeftCtrl : 0) |
                      (mods & 2 ? platform::input::KeyModifier::LeftShift : 0);
        field->onKeyDown(e);
        break;
      }
      case 1:
        field->dispatchTypingAction(*flixel::text::TypingAction::addText(in.text(12)));
        break;
      case 2:
        platform::system::Clipboard::setText(in.text(20));
        break;
      case 3:
        field->_caretIndex = in.index();
        break;
      case 4:
        field->maxLength = in.byte() % 24;
        break;
      case 5:
        field->set_hasFocus(in.byte() & 1);
        break;
      case 6:
        field->set_text(runtime::utf16::toUtf8(runtime::utf16::fromUtf8(in.text(16))));
        break;
    }
    // A stray caret may stand between edits; each key or text reaching a
    // focused field clamps it before it edits.
    if (!validUtf8(field->text)) check(*field);
    if (field->hasFocus && (last == 0 || last == 1)) check(*field);
  }
  field->set_hasFocus(false);
  field->destroy();
  return 0;
}
