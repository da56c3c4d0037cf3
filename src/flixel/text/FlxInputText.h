#pragma once
// A text sprite the user can edit: a caret and a selection over its text
// (indices in UTF-16 units), a character filter and letter case, the
// editing commands and caret moves its manager sends, and signals for text,
// scroll, focus and enter changes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/text/FlxInputTextManager.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/IFlxInputText.h"
#include "flixel/text/MoveCursorAction.h"
#include "flixel/text/TypingCommand.h"

namespace flixel::input {
class FlxPointer;
}
namespace flixel::input::touch {
class FlxTouch;
}

namespace flixel::text {

class FlxInputText : public FlxText, public IFlxInputText {
  RUNTIME_OBJECT(FlxInputText)
 public:
  static constexpr int GUTTER = 2;
  static const char* const DELIMITERS[13];
  // Made by the plug-in front end at engine start; a field created before
  // that makes it.
  static runtime::Ref<FlxInputTextManager> globalManager;

  FlxInputText();
  ~FlxInputText() override;
  void construct(double x = 0, double y = 0, double fieldWidth = 0, const std::optional<std::string>& text = {},
                 int32_t size = 8, uint32_t textColor = 0xFF000000, uint32_t backgroundColor = 0xFFFFFFFF,
                 bool embeddedFont = true, runtime::Ref<FlxInputTextManager> manager = nullptr);
  void destroy() override;
  void update(double elapsed) override;

  // Driven by the manager.
  void startFocus() override;
  void endFocus() override;
  void dispatchTypingAction(const runtime::EnumValue& action) override;
  bool isEditable() const override { return editable; }

  void addText(const std::string& newText);
  void replaceSelectedText(const std::optional<std::string>& newText);
  void replaceText(int32_t start, int32_t end, const std::optional<std::string>& newText);
  std::string filterText(const std::string& newText) const;
  void runCommand(TypingCommand::Tag command);
  void moveCursor(MoveCursorAction::Tag move, bool shift);
  void setSelection(int32_t begin, int32_t end);
  void updateSelection(bool keepScroll = false);
  void restartCaretTimer() { _caretTimer = 0; }
  void setManager(runtime::Ref<FlxInputTextManager> newManager);

  // Pointer input and the caret.
  bool updateMouseInput(double elapsed);
  bool updateTouchInput(double elapsed);
  bool checkPointerOverlap(input::FlxPointer& pointer);
  math::FlxPoint getRelativePosition(input::FlxPointer& pointer);
  void updatePointerPress(input::FlxPointer& pointer);
  void updatePointerMove(input::FlxPointer& pointer);
  void updatePointerDrag(input::FlxPointer& pointer, double elapsed);
  void updatePointerRelease(input::FlxPointer& pointer);
  void updatePointerDoublePress(input::FlxPointer& pointer);
  // The field's bounds in window pixels, where the platform puts its
  // input-method window; the main camera when none is given.
  platform::geom::Rectangle getLimeBounds(FlxCamera* camera = nullptr);
  void updateCaretPosition();
  void updateCaretSize();
  // One highlight box per visible line holding part of the selection.
  void updateSelectionBoxes();
  void regenBackground();
  void updateBackgroundPosition();
  // Cuts the sprite's clip rectangle to the field's visible area (grown by
  // the border thickness for the border sprite).
  void clipSprite(FlxSprite* sprite, bool border = false);
  void draw() override;
  void regenGraphic() override;
  void applyFormats(TextFormat& formatAdjusted, bool useBorderColor = false) override;
  runtime::Ref<math::FlxRect> set_clipRect(runtime::Ref<math::FlxRect> rect) override;
  bool set_background(bool value);
  double set_x(double value) override;
  double set_y(double value) override;

  // Geometry.
  std::optional<platform::geom::Rectangle> getCharBoundaries(int32_t index) const;
  int32_t getLineIndexOfChar(int32_t index) const;
  double getLineY(int32_t line) const;
  double getScrollVOffset() const;
  int32_t getCharAtPosition(double x, double y) const;
  int32_t getCharIndexOnDifferentLine(int32_t charIndex, int32_t line) const;
  bool isCaretLineVisible() const;
  double getCaretOffsetX();

  // Properties.
  std::string set_text(const std::string& value) override;
  int32_t get_caretIndex() const { return _caretIndex; }
  int32_t set_caretIndex(int32_t value);
  int32_t get_selectionBeginIndex() const { return std::min(_selectionIndex, _caretIndex); }
  int32_t get_selectionEndIndex() const { return std::max(_selectionIndex, _caretIndex); }
  runtime::Ref<runtime::EnumValue> set_filterMode(runtime::Ref<runtime::EnumValue> value);
  int32_t set_forceCase(int32_t value);
  int32_t get_maxChars() const;
  int32_t set_maxChars(int32_t value);
  bool get_multiline() const;
  bool set_multiline(bool value);
  bool get_passwordMode() const;
  bool set_passwordMode(bool value);
  int32_t get_scrollH() const;
  int32_t set_scrollH(int32_t value);
  int32_t get_scrollV() const;
  int32_t set_scrollV(int32_t value);
  int32_t get_bottomScrollV() const;
  int32_t get_maxScrollH() const;
  int32_t get_maxScrollV() const;
  uint32_t set_backgroundColor(uint32_t value);
  uint32_t set_fieldBorderColor(uint32_t value);
  int32_t set_fieldBorderThickness(int32_t value);
  uint32_t set_caretColor(uint32_t value);
  int32_t set_caretWidth(int32_t value);
  uint32_t set_selectionColor(uint32_t value);
  uint32_t set_color(uint32_t value) override;
  // Changes that alter the line height or field size also rebuild the
  // caret and the background.
  bool set_bold(bool value) override;
  bool set_italic(bool value) override;
  int32_t set_size(int32_t value) override;
  std::optional<std::string> set_font(const std::optional<std::string>& value) override;
  std::optional<std::string> set_systemFont(const std::optional<std::string>& value) override;
  double set_fieldWidth(double value) override;
  double set_fieldHeight(double value) override;
  bool set_useSelectedTextFormat(bool value);
  uint32_t set_selectedTextColor(uint32_t value);

  bool background = false;
  uint32_t backgroundColor = 0xFFFFFFFF;
  uint32_t caretColor = 0xFF000000;
  int32_t caretWidth = 1;
  bool editable = true;
  uint32_t fieldBorderColor = 0xFF000000;
  int32_t fieldBorderThickness = 1;
  runtime::Ref<runtime::EnumValue> filterMode;
  int32_t forceCase = 0;
  bool hasFocus = false;
  bool mouseWheelEnabled = true;
  util::FlxTypedSignal<void(std::string)> onEnter;
  util::FlxTypedSignal<void(bool)> onFocusChange;
  util::FlxTypedSignal<void(int32_t, int32_t)> onScrollChange;
  util::FlxTypedSignal<void(std::string, std::string)> onTextChange;
  bool selectable = true;
  uint32_t selectedTextColor = 0xFFFFFFFF;
  uint32_t selectionColor = 0xFF000000;
  bool useSelectedTextFormat = true;
  runtime::Ref<FlxInputTextManager> manager;
  runtime::Ref<FlxSprite> _backgroundSprite;
  runtime::Ref<FlxSprite> _fieldBorderSprite;
  runtime::Ref<FlxSprite> _caret;
  std::vector<runtime::Ref<FlxSprite>> _selectionBoxes;
  int32_t _caretIndex = -1;
  double _caretTimer = 0;
  bool _justGainedFocus = false;
  bool _regenBackground = false;
  bool _regenCaretSize = false;
  TextFormat _selectionFormat;
  int32_t _selectionIndex = -1;
  // Weak: a camera removed during a drag must not be reached.
  runtime::WeakRef<FlxCamera> _pointerCamera;
  // No press yet: a release early in the run is not a double press.
  static constexpr int32_t kNoPress = -1000000;
  int32_t _lastPressTime = kNoPress;
  double _scrollVCounter = 0;
  bool _mouseDown = false;
  runtime::Ref<input::touch::FlxTouch> _currentTouch;
  std::optional<double> _lastTouchX;
  std::optional<double> _lastTouchY;

 private:
  std::u16string units() const;
  int32_t length() const;
  bool isDelimiter(int32_t index) const;
  void deleteSelection(int32_t start, int32_t end, const char* kind);
  void drawSprite(FlxSprite* sprite);
};

}  // namespace flixel::text
