/*
 * Text is stored as UTF-8 but edited as UTF-16, so caret, selection and maxLength count UTF-16
 * units, and indices are moved off the middle of surrogate pairs. Gaining focus adds a key
 * listener on the stage and losing it removes it. Key-downs go to onKeyDown and typed text to
 * onTextInput; both edit through the insert and remove helpers and then call onChange, which
 * informs the callback and the screen. The Ctrl state noted by a key-down decides whether
 * following text is accepted, so key-downs have to arrive before their text.
 */
#include "flixel/addons/ui/FlxUIInputText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/addons/ui/FlxUI.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/text/TypingAction.h"
#include "platform/app/Stage.h"
#include "platform/input/KeyboardEvent.h"
#include "runtime/Bind.h"
#include "runtime/Utf16.h"

namespace flixel::addons::ui {

namespace u16 = runtime::utf16;
using platform::app::Stage;
using runtime::Dynamic;

namespace {

namespace KeyCode {
constexpr int BACKSPACE = 8, ENTER = 13, END = 35, HOME = 36, LEFT = 37, RIGHT = 39, DELETE = 46, A = 65;
}

// Characters above U+FFFF take two units, a high half followed by a low half: U+1F600 is D83D
// DE00.
bool highSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool lowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// An index that does not split a surrogate pair, moved back if it would.
int32_t onBoundary(const std::u16string& s, int32_t index) {
  index = std::clamp(index, 0, int32_t(s.size()));
  // For "a" followed by U+1F600 (three units), index 2 falls between the halves and becomes 1,
  // while 1 and 3 stay. The two ends of the text cannot split a pair, so they need no lookup.
  if (index > 0 && index < int32_t(s.size()) && highSurrogate(s[size_t(index) - 1]) && lowSurrogate(s[size_t(index)]))
    --index;
  return index;
}

// The units of the character before / after `index`.
int32_t widthBefore(const std::u16string& s, int32_t index) {
  // Gives 1 at index 0 too, so callers check that there is a character before the caret. An
  // unpaired half counts as one unit.
  return index >= 2 && lowSurrogate(s[size_t(index) - 1]) && highSurrogate(s[size_t(index) - 2]) ? 2 : 1;
}
// Gives 1 at the end of the text too, so callers check that the caret is before the end.
int32_t widthAfter(const std::u16string& s, int32_t index) {
  return index + 1 < int32_t(s.size()) && highSurrogate(s[size_t(index)]) && lowSurrogate(s[size_t(index) + 1])
             ? 2
             : 1;
}

}  // namespace

// The stage's listener captures a plain this pointer, so it must be gone before the object is.
FlxUIInputText::~FlxUIInputText() { listen(false); }

void FlxUIInputText::construct(double x_, double y_, double width_, const std::optional<std::string>& text_,
                               int32_t size, uint32_t textColor, uint32_t background_, bool embeddedFont) {
  FlxInputText::construct(x_, y_, width_, text_, size, textColor, background_, embeddedFont);
  // One line: the toolkit's field never selects.
  selectable = false;
}

void FlxUIInputText::destroy() {
  listen(false);
  focusGained = nullptr;
  focusLost = nullptr;
  callback = nullptr;
  params = nullptr;
  FlxInputText::destroy();
}

// A handle of 0 means not listening. Repeated calls are harmless: a second "on" keeps the one
// listener, so a key is not handled twice, and a second "off" finds the handle already zeroed.
void FlxUIInputText::listen(bool on) {
  Stage& stage = Stage::current();
  if (!on) {
    if (keyListener_) stage.keyDown.remove(std::exchange(keyListener_, 0));
    return;
  }
  if (keyListener_) return;
  keyListener_ = stage.keyDown.add([this](platform::input::KeyboardEvent& e) { onKeyDown(e); });
}

// Returning early when focused keeps the base class from starting focus again on each press inside
// the field.
void FlxUIInputText::startFocus() {
  if (hasFocus) return;
  FlxInputText::startFocus();
  listen(true);
}

void FlxUIInputText::endFocus() {
  listen(false);
  FlxInputText::endFocus();
}

bool FlxUIInputText::set_hasFocus(bool value) {
  if (value) {
    startFocus();
  } else {
    endFocus();
  }
  // Reports the state actually reached, which need not be the value asked for.
  return hasFocus;
}

// ADD_TEXT is the one action taken over, as the source of typed characters; the others are dropped
// because onKeyDown handles those keys. The enum type is compared first, since an index alone
// could match an action of another enum.
void FlxUIInputText::dispatchTypingAction(const runtime::EnumValue& action) {
  if (action.enumInfo() != &text::TypingAction::info() || action.index() != text::TypingAction::ADD_TEXT) return;
  onTextInput(action.params()[0].toString());
}

void FlxUIInputText::update(double elapsed) {
  // Calls FlxSprite's update directly, passing over FlxInputText's, because this class does its
  // own caret blinking and pointer focus.
  FlxSprite::update(elapsed);
  _caretTimer += elapsed;
  // The caret blinks in a 1.2 second cycle, shown for the first half: at 1.5 seconds the remainder
  // is 0.3 and it shows, at 0.9 it is hidden.
  if (_caret) _caret->visible = std::fmod(_caretTimer, 1.2) < 0.6 && hasFocus && editable && isCaretLineVisible();
  if (!visible) return;
  // The hit box follows the text before the pointer is tested against it.
  regenGraphic();
  updateFocusByMouse();
}

void FlxUIInputText::updateFocusByMouse() {
  if (!FlxG::mouse || !FlxG::mouse->get_justPressed()) return;
  // Remembered before the focus changes, so that focusGained and focusLost run on a real change
  // and not on each press.
  const bool had = hasFocus;
  if (FlxG::mouse->overlaps(this, getDefaultCamera())) {
    const int32_t caret = caretUnderMouse();
    startFocus();
    set_caretIndex(caret);
    // A second press soon after the first, at the same place of the
    // field, selects the word it landed in.
    const int32_t now = FlxG::game ? FlxG::game->ticks : 0;
    // Presses at ticks 1000 and 1400 on the same caret index count as a double press; 1000 and
    // 1500 do not. The field must have had focus before the second press.
    if (had && lastPress_ != kNoPress && now - lastPress_ < 500 && caret == lastPressCaret_) {
      updatePointerDoublePress(*FlxG::mouse);
      // Forgetting the press makes a quick third one count as a new first press.
      lastPress_ = kNoPress;
    } else {
      lastPress_ = now;
      lastPressCaret_ = caret;
    }
    if (!had && focusGained) FlxUI::guard(name, [&] { focusGained->call(); });
    return;
  }
  lastPress_ = kNoPress;
  endFocus();
  if (had && focusLost) FlxUI::guard(name, [&] { focusLost->call(); });
}

// The point is handed back with put() after its coordinates have been read. The index found may
// lie inside a pair, hence the boundary step.
int32_t FlxUIInputText::caretUnderMouse() {
  math::FlxPoint p = getRelativePosition(*FlxG::mouse);
  const int32_t index = getCharAtPosition(p->x, p->y);
  p->put();
  return onBoundary(u16::fromUtf8(text), index);
}

// The text can be shortened without moving the caret: a stored index of 5 in a text of 3 units
// becomes 3 and is written back. Editing methods start from this index to stay in range.
int32_t FlxUIInputText::clampedCaret() {
  const int32_t caret = onBoundary(u16::fromUtf8(text), _caretIndex);
  if (caret != _caretIndex) set_caretIndex(caret);
  return caret;
}

// Inserting "b" into "ac" at 1 gives "abc"; an index of 9 appends, and one inside a pair inserts
// before that pair.
std::string FlxUIInputText::insertSubstring(const std::string& original, const std::string& insert, int32_t index) {
  std::u16string s = u16::fromUtf8(original);
  index = onBoundary(s, index);
  s.insert(size_t(index), u16::fromUtf8(insert));
  return u16::toUtf8(s);
}

std::string FlxUIInputText::filter(const std::string& typed) const {
  std::string clean;
  size_t i = 0;
  while (i < typed.size()) {
    // decode moves i past the character it reads, which is what advances the loop. Codes below
    // 0x20 and 0x7F are dropped, so tabs and line breaks cannot enter the single line.
    const uint32_t cp = u16::decode(typed, i);
    if (cp >= 0x20 && cp != 0x7F) u16::appendUtf8(clean, cp);
  }
  return filterText(clean);
}

void FlxUIInputText::selectAll() {
  // The length is taken after conversion because bytes would overshoot: "é" is two bytes in UTF-8
  // but one unit.
  setSelection(0, int32_t(u16::fromUtf8(text).size()));
}

std::string FlxUIInputText::selectedText() const {
  const std::u16string s = u16::fromUtf8(text);
  const int32_t begin = std::clamp(get_selectionBeginIndex(), 0, int32_t(s.size()));
  // Using begin as the lower limit keeps the length from going negative.
  const int32_t end = std::clamp(get_selectionEndIndex(), begin, int32_t(s.size()));
  return u16::toUtf8(s.substr(size_t(begin), size_t(end - begin)));
}

// Both ends are read before set_text replaces the text they index. Taking 1 to 3 out of "hello"
// leaves "hlo" with the caret at 1.
void FlxUIInputText::removeSelection() {
  std::u16string s = u16::fromUtf8(text);
  const int32_t begin = onBoundary(s, get_selectionBeginIndex());
  const int32_t end = std::clamp(get_selectionEndIndex(), begin, int32_t(s.size()));
  s.erase(size_t(begin), size_t(end - begin));
  set_text(u16::toUtf8(s));
  set_caretIndex(begin);
}

// Filtering comes first, so input with nothing acceptable leaves the selection alone. The
// selection is removed before the room is counted, so it frees space: with maxLength 5, typing
// "xyz" over two units of "hello" inserts "xy".
int32_t FlxUIInputText::insertAtCaret(const std::string& typed) {
  std::u16string piece = u16::fromUtf8(filter(typed));
  if (piece.empty()) return 0;
  // What is typed over a selection takes its place.
  if (hasSelection() && editable) removeSelection();
  const int32_t caret = clampedCaret();
  const std::u16string current = u16::fromUtf8(text);
  if (maxLength > 0) {
    const int32_t room = maxLength - int32_t(current.size());
    if (room <= 0) return 0;
    // The cut also respects pairs: with room for one unit, a two-unit character is dropped whole
    // and 0 is returned.
    if (int32_t(piece.size()) > room) piece.resize(size_t(onBoundary(piece, room)));
  }
  if (piece.empty()) return 0;
  std::u16string next = current;
  next.insert(size_t(caret), piece);
  set_text(u16::toUtf8(next));
  set_caretIndex(caret + int32_t(piece.size()));
  return int32_t(piece.size());
}

// Characters are inserted one at a time, so "ab" arriving in one event gives two "input" reports.
// Those that filter or maxLength refuse give none.
void FlxUIInputText::onTextInput(const std::string& typed) {
  if (!hasFocus) return;
  clampedCaret();
  if (!editable || ctrlHeld_) return;
  size_t i = 0;
  while (i < typed.size()) {
    const uint32_t cp = u16::decode(typed, i);
    // Skipping a backslash cannot stall the loop, as decode has already moved i on.
    if (cp == '\\') continue;
    std::string one;
    u16::appendUtf8(one, cp);
    if (insertAtCaret(one) > 0) onChange(INPUT_ACTION);
  }
}

// Needs a caret above 0, which onKeyDown checks. With the caret after a pair at 3, two units go
// and the caret lands on 1.
void FlxUIInputText::removeBackward() {
  const int32_t caret = clampedCaret();
  std::u16string s = u16::fromUtf8(text);
  const int32_t n = widthBefore(s, caret);
  s.erase(size_t(caret - n), size_t(n));
  set_text(u16::toUtf8(s));
  set_caretIndex(caret - n);
}

// Needs a caret before the end of the text. The caret keeps its index because the following text
// moves up to it.
void FlxUIInputText::removeForward() {
  const int32_t caret = clampedCaret();
  std::u16string s = u16::fromUtf8(text);
  s.erase(size_t(caret), size_t(widthAfter(s, caret)));
  set_text(u16::toUtf8(s));
  set_caretIndex(caret);
}

void FlxUIInputText::onKeyDown(const platform::input::KeyboardEvent& event) {
  if (!hasFocus) return;
  // Recorded before the key is handled, so each return below leaves the right state for
  // onTextInput.
  ctrlHeld_ = event.ctrlKey();
  if (ctrlHeld_ && event.keyCode == KeyCode::A) return selectAll();
  // Backspace, Delete, Left and Right act on the selection as a whole; other keys, such as Home,
  // End and Enter, go on to the common handling below.
  if (hasSelection()) {
    switch (event.keyCode) {
      case KeyCode::BACKSPACE:
      case KeyCode::DELETE:
        if (!editable) return;
        removeSelection();
        return onChange(event.keyCode == KeyCode::BACKSPACE ? BACKSPACE_ACTION : DELETE_ACTION);
      // The caret goes to the selection's side it was moved to.
      case KeyCode::LEFT: set_caretIndex(get_selectionBeginIndex()); return;
      case KeyCode::RIGHT: set_caretIndex(get_selectionEndIndex()); return;
      default: break;
    }
  }
  const int32_t caret = clampedCaret();
  const std::u16string s = u16::fromUtf8(text);
  const int32_t length = int32_t(s.size());
  switch (event.keyCode) {
    case KeyCode::BACKSPACE:
      if (caret > 0 && editable) {
        removeBackward();
        onChange(BACKSPACE_ACTION);
      }
      return;
    // Enter edits nothing, so it is reported even when the field is not editable.
    case KeyCode::ENTER: return onChange(ENTER_ACTION);
    case KeyCode::END: set_caretIndex(length); return;
    case KeyCode::HOME: set_caretIndex(0); return;
    case KeyCode::LEFT:
      if (caret > 0) set_caretIndex(caret - widthBefore(s, caret));
      return;
    case KeyCode::RIGHT:
      if (caret < length) set_caretIndex(caret + widthAfter(s, caret));
      return;
    case KeyCode::DELETE:
      if (length > 0 && caret < length && editable) {
        removeForward();
        onChange(DELETE_ACTION);
      }
      return;
    // Shift, Control, Escape, backslash and every other key: characters
    // come from text events.
    default: return;
  }
}

// Enter reaches the callback but not the screen's change event. The event reads the text again
// after the callback, so it carries any change the callback made.
void FlxUIInputText::onChange(const std::string& action) {
  if (callback) FlxUI::guard(name, [&] { callback->call(std::array{Dynamic(text), Dynamic(action)}); });
  if (!broadcastToFlxUI) return;
  if (action == INPUT_ACTION || action == BACKSPACE_ACTION || action == DELETE_ACTION) broadcast(CHANGE_EVENT);
}

void FlxUIInputText::broadcast(const std::string& event) {
  FlxUI::event(event, Dynamic(runtime::Ref<FlxUIInputText>(this)), Dynamic(text), params);
}

namespace {
// String objects whose addresses the registration can take, copied from the character constants.
std::string kChange = FlxUIInputText::CHANGE_EVENT, kBackspace = FlxUIInputText::BACKSPACE_ACTION,
            kDelete = FlxUIInputText::DELETE_ACTION, kEnter = FlxUIInputText::ENTER_ACTION,
            kInput = FlxUIInputText::INPUT_ACTION;
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxUIInputText;
  const Dynamic none;
  runtime::ClassBuilder<T>("flixel.addons.ui.FlxUIInputText", "flixel.text.FlxInputText")
      .constructor<double, double, double, std::optional<std::string>, int32_t, uint32_t, uint32_t, bool>(
          {Dynamic(0), Dynamic(0), Dynamic(150), none, Dynamic(8), Dynamic(0xFF000000u),
           Dynamic(0xFFFFFFFFu), Dynamic(true)})
      .staticField("CHANGE_EVENT", &kChange)
      .staticField("BACKSPACE_ACTION", &kBackspace)
      .staticField("DELETE_ACTION", &kDelete)
      .staticField("ENTER_ACTION", &kEnter)
      .staticField("INPUT_ACTION", &kInput)
      .field("name", &T::name)
      .field("params", &T::params)
      .field("broadcastToFlxUI", &T::broadcastToFlxUI)
      .field("maxLength", &T::maxLength)
      .field("focusGained", &T::focusGained)
      .field("focusLost", &T::focusLost)
      .field("callback", &T::callback)
      .property("hasFocus", &T::get_hasFocus, &T::set_hasFocus)
      .property("caretIndex", &T::get_caretIndex, &T::set_caretIndex)
      .method("onChange", &T::onChange)
      .method("filter", &T::filter)
      .method("insertAtCaret", &T::insertAtCaret)
      .staticMethod("insertSubstring", &T::insertSubstring);
}

}  // namespace flixel::addons::ui
