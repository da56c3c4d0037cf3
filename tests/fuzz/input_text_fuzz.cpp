// What a user types into an editable field, in any order and with any bytes:
// text, caret moves with and without shift and the editing commands, all
// through the manager as typing reaches the field, between focus changes,
// caret and selection placements and property changes. The caret and the anchor must stay
// within the text and drawing must go on without faults.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "byte_reader.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/text/FlxInputText.h"
#include "flixel/text/FlxInputTextFilterMode.h"
#include "flixel/text/FlxInputTextManager.h"
#include "flixel/text/TypingAction.h"
#include "platform/system/Log.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"

namespace {

using flixel::text::FlxInputText;
using flixel::text::TypingAction;

void check(FlxInputText& f) {
  const int length = int(runtime::utf16::fromUtf8(f.text).size());
  const bool unset = f._caretIndex == -1 && f._selectionIndex == -1;
  const bool ok = unset || (f._caretIndex >= 0 && f._caretIndex <= length && f._selectionIndex >= 0 &&
                            f._selectionIndex <= length);
  if (ok) return;
  std::fprintf(stderr, "caret %d anchor %d in a text of %d units\n", f._caretIndex, f._selectionIndex, length);
  std::abort();
}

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
  fuzzsupport::ByteReader in(data, size);
  auto manager = runtime::make<flixel::text::FlxInputTextManager>();
  auto field = runtime::make<FlxInputText>(0, 0, 120, std::string("start"), 12, 0xFF000000u, 0xFFFFFFFFu, true,
                                          manager);
  for (int op = 0; in.more() && op < 48; ++op) {
    try {
      switch (in.byte() % 14) {
        case 0:
          manager->setFocus(in.byte() & 1 ? field.get() : nullptr);
          break;
        case 1:
          manager->dispatchTypingAction(TypingAction::addText(in.text(23)));
          break;
        case 2: {
          const auto move = flixel::text::MoveCursorAction::Tag(in.byte() % 10);
          manager->dispatchTypingAction(TypingAction::moveCursor(move, in.byte() & 1));
          break;
        }
        case 3:
          manager->dispatchTypingAction(TypingAction::command(flixel::text::TypingCommand::Tag(in.byte() % 7)));
          break;
        case 4:
          field->set_caretIndex(in.index());
          break;
        case 5: {
          // The selection is set unchecked by design; callers pass indices
          // within the text, as done here.
          const int length = int(runtime::utf16::fromUtf8(field->text).size()) + 1;
          const int begin = in.byte() % length, end = in.byte() % length;
          field->setSelection(begin, end);
          break;
        }
        case 6:
          field->set_text(in.text(23));
          break;
        case 7:
          field->set_maxChars(in.byte() % 12);
          break;
        case 8: {
          const uint8_t mode = in.byte() % 6;
          using Mode = flixel::text::FlxInputTextFilterMode;
          if (mode == Mode::CHARS) {
            field->set_filterMode(Mode::chars(in.text(23)));
          } else if (mode != Mode::REG) {
            field->set_filterMode(Mode::of(Mode::Tag(mode)));
          }
          break;
        }
        case 9:
          field->set_forceCase(in.byte() % 3);
          break;
        case 10: {
          const uint8_t flags = in.byte();
          field->set_multiline(flags & 1);
          field->set_passwordMode(flags & 2);
          field->editable = !(flags & 4);
          field->set_background(flags & 8);
          break;
        }
        case 11:
          field->set_fieldWidth(double(in.byte()));
          break;
        case 12: {
          const int begin = in.index(), end = in.index();
          field->replaceText(begin, end, in.text(23));
          break;
        }
        default:
          field->set_scrollV(in.index());
          field->regenGraphic();
          break;
      }
    } catch (const runtime::Error&) {
      // Errors the field reports are answers, not faults.
    }
    check(*field);
  }
  field->destroy();
  return 0;
}
