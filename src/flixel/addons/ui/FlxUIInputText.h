#pragma once
// The kit's one-line text field. While it has the keyboard it reads the
// stage's raw key-down and text events itself: key-downs are commands
// (backspace, delete, the caret keys, Enter, Ctrl+A), text events the only
// source of typed characters, so Shift and the keyboard layout are honoured
// and a key held with Ctrl types nothing. Ctrl+A selects the whole text and
// a double click the word under the pointer; what is typed or pasted then
// replaces the selection, Backspace and Delete remove it, and a caret key
// drops it. Each change is reported through `onChange`, which tells the
// screen "change_input_text". A press of the left mouse button on the field
// gives it the keyboard with the caret under the pointer, a press elsewhere
// takes the keyboard away.

#include <cstdint>
#include <optional>
#include <string>

#include "flixel/text/FlxInputText.h"
#include "runtime/Array.h"
#include "runtime/Function.h"

namespace platform::input {
class KeyboardEvent;
}

namespace flixel::addons::ui {

class FlxUIInputText : public text::FlxInputText {
  RUNTIME_OBJECT(FlxUIInputText)
 public:
  static constexpr const char* CHANGE_EVENT = "change_input_text";
  static constexpr const char* BACKSPACE_ACTION = "backspace";
  static constexpr const char* DELETE_ACTION = "delete";
  static constexpr const char* ENTER_ACTION = "enter";
  static constexpr const char* INPUT_ACTION = "input";

  ~FlxUIInputText() override;
  void construct(double x = 0, double y = 0, double width = 150, const std::optional<std::string>& text = {},
                 int32_t size = 8, uint32_t textColor = 0xFF000000, uint32_t backgroundColor = 0xFFFFFFFF,
                 bool embeddedFont = true);
  void destroy() override;
  void update(double elapsed) override;

  void startFocus() override;
  void endFocus() override;
  // Typing actions of the manager are not this field's input: it reads the
  // raw events instead (see above).
  void dispatchTypingAction(const runtime::EnumValue& action) override;

  virtual void onKeyDown(const platform::input::KeyboardEvent& event);
  virtual void onTextInput(const std::string& typed);
  // Reports an edit ("input", "backspace", "delete", "enter").
  virtual void onChange(const std::string& action);

  // Giving the field the keyboard takes it from any other field; false
  // releases it.
  bool get_hasFocus() const { return hasFocus; }
  bool set_hasFocus(bool value);

  // `text` with `insert` put in at unit index `index` (clamped).
  static std::string insertSubstring(const std::string& original, const std::string& insert, int32_t index);
  // What the field accepts of `typed` (case, filter mode, no control
  // characters).
  std::string filter(const std::string& typed) const;
  // Inserts at the caret what `maxLength` leaves room for; the number of
  // units inserted.
  int32_t insertAtCaret(const std::string& typed);
  // The caret index under the mouse.
  int32_t caretUnderMouse();
  // The caret within 0 .. length, never between the halves of a pair.
  int32_t clampedCaret();
  bool hasSelection() const { return get_selectionBeginIndex() != get_selectionEndIndex(); }
  void selectAll();
  // The selected part of the text; empty when nothing is selected.
  std::string selectedText() const;

  std::string name;
  runtime::Ref<runtime::Array> params;
  bool broadcastToFlxUI = true;
  // 0: no limit. In UTF-16 units.
  int32_t maxLength = 0;
  runtime::Ref<runtime::Function> focusGained;
  runtime::Ref<runtime::Function> focusLost;
  // Called with (text, action) for every edit and Enter.
  runtime::Ref<runtime::Function> callback;

 protected:
  void broadcast(const std::string& event);
  void removeBackward();
  void removeForward();
  // Takes the selected part out; the caret stays where it began.
  void removeSelection();
  bool ctrlHeld_ = false;

 private:
  void listen(bool on);
  void updateFocusByMouse();
  uint64_t keyListener_ = 0;
  uint64_t textListener_ = 0;
  // The last press on the field, for telling a double click.
  int32_t lastPress_ = kNoPress;
  int32_t lastPressCaret_ = -1;
};

}  // namespace flixel::addons::ui
