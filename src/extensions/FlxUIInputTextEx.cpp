/*
 * Text field that handles Ctrl with C, X or V itself and leaves other keys to the base class.
 * onKeyDown changes the text and clipboard, then hands an action name to onChange, which lets the
 * base class react first and then broadcasts the matching event names.
 */
#include "extensions/FlxUIInputTextEx.h"

#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clipboard.h"
#include "runtime/Bind.h"

namespace extensions {

using platform::system::Clipboard;

// Actions are the names passed to onChange; the events below are what it broadcasts for them.
const std::string FlxUIInputTextEx::COPY_ACTION = "copy";
const std::string FlxUIInputTextEx::PASTE_ACTION = "paste";
const std::string FlxUIInputTextEx::CUT_ACTION = "cut";
const std::string FlxUIInputTextEx::COPY_EVENT = "copy_input_text";
const std::string FlxUIInputTextEx::PASTE_EVENT = "paste_input_text";
const std::string FlxUIInputTextEx::CUT_EVENT = "cut_input_text";

namespace {
constexpr int kC = 67, kV = 86, kX = 88;
}

void FlxUIInputTextEx::onKeyDown(const platform::input::KeyboardEvent& event) {
  if (!hasFocus) return;
  const int code = event.keyCode;
  if (!event.ctrlKey() || (code != kC && code != kX && code != kV)) return FlxUIInputText::onKeyDown(event);
  // The base handler is skipped for these three keys, so the flag is set here.
  ctrlHeld_ = true;
  clampedCaret();
  // With a selection (Ctrl+A, a double click) copy and cut take it, else
  // the whole text.
  if (code == kC) {
    // Copying does not test editable, so a read-only field can still be copied from.
    Clipboard::setText(hasSelection() ? selectedText() : text);
    return onChange(COPY_ACTION);
  }
  if (code == kX) {
    // A read-only field ignores the cut altogether and leaves the clipboard as it was.
    if (!editable) return;
    if (hasSelection()) {
      // The clipboard is filled first, because removeSelection takes away the text it reads.
      Clipboard::setText(selectedText());
      removeSelection();
    } else {
      Clipboard::setText(text);
      set_text("");
      set_caretIndex(0);
    }
    onChange(INPUT_ACTION);
    return onChange(CUT_ACTION);
  }
  const std::string pasted = Clipboard::text();
  // An empty clipboard, a read-only field or an insertion of nothing raises no action.
  if (!pasted.empty() && editable && insertAtCaret(pasted) > 0) onChange(INPUT_ACTION);
}

void FlxUIInputTextEx::onChange(const std::string& action) {
  FlxUIInputText::onChange(action);
  if (!broadcastToFlxUI) return;
  if (action == COPY_ACTION) return broadcast(COPY_EVENT);
  // A cut alters the text, so listeners also get the general change event; a copy does not send
  // it.
  if (action == CUT_ACTION) {
    broadcast(CUT_EVENT);
    return broadcast(CHANGE_EVENT);
  }
  if (action == PASTE_ACTION) {
    broadcast(PASTE_EVENT);
    broadcast(CHANGE_EVENT);
  }
}

RUNTIME_REGISTER() {
  using T = FlxUIInputTextEx;
  // These defaults repeat those of construct in the header, and the two must stay equal.
  const runtime::Dynamic none;
  runtime::ClassBuilder<T>("extensions.FlxUIInputTextEx", "flixel.addons.ui.FlxUIInputText")
      .constructor<double, double, double, std::optional<std::string>, int32_t, uint32_t, uint32_t, bool>(
          {runtime::Dynamic(0), runtime::Dynamic(0), runtime::Dynamic(150), none, runtime::Dynamic(8),
           runtime::Dynamic(0xFF000000u), runtime::Dynamic(0xFFFFFFFFu), runtime::Dynamic(true)})
      .staticField("COPY_ACTION", &FlxUIInputTextEx::COPY_ACTION)
      .staticField("PASTE_ACTION", &FlxUIInputTextEx::PASTE_ACTION)
      .staticField("CUT_ACTION", &FlxUIInputTextEx::CUT_ACTION)
      .staticField("COPY_EVENT", &FlxUIInputTextEx::COPY_EVENT)
      .staticField("PASTE_EVENT", &FlxUIInputTextEx::PASTE_EVENT)
      .staticField("CUT_EVENT", &FlxUIInputTextEx::CUT_EVENT);
}

}  // namespace extensions
