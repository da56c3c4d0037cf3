#pragma once
// A text field: text with formats by range, laid out with word wrap,
// shaped through HarfBuzz and painted through FreeType. Indices count
// UTF-16 units. The layout sits inside a 2-pixel gutter on every side.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFormat.h"

namespace platform::text {

enum class TextFieldAutoSize : uint8_t { NONE, LEFT, CENTER, RIGHT };
enum class TextFieldType : uint8_t { DYNAMIC, INPUT };

struct TextLineMetrics {
  double x = 0, width = 0, height = 0, ascent = 0, descent = 0, leading = 0;
};

class TextField : public display::DisplayObject {
  RUNTIME_OBJECT(TextField)

 public:
  static constexpr double GUTTER = 2;

  TextField();
  ~TextField() override;

  // UTF-8 in and out.
  std::string get_text() const;
  void set_text(const std::string& value);
  void appendText(const std::string& value);
  // Replaces the selection with typed text, within `maxChars`.
  void replaceSelectedText(const std::string& value);
  void replaceText(int begin, int end, const std::string& value);
  // Typing into a focused field: both do nothing unless the type is input.
  // `typeText` replaces the selection; `typeKey` applies the editing keys
  // (Backspace, Delete, Left, Right, Home, End).
  void typeText(const std::string& value);
  void typeKey(uint32_t keyCode);
  int length() const { return int(text_.size()); }

  TextFormat defaultTextFormat;
  // -1/-1 formats the whole text, (begin, -1) the one unit at `begin`.
  // A range that does not fit the text is ignored with a warning.
  void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
  // The members shared by the whole range; members that differ are unset.
  TextFormat getTextFormat(int begin = -1, int end = -1) const;

  double get_width() const;
  double get_height() const;
  void set_width(double value);
  void set_height(double value);

  bool wordWrap = false;
  bool multiline = false;
  bool embedFonts = false;
  bool selectable = true;
  bool displayAsPassword = false;
  int maxChars = 0;  // 0: no limit
  TextFieldType type = TextFieldType::DYNAMIC;
  TextFieldAutoSize get_autoSize() const { return autoSize_; }
  void set_autoSize(TextFieldAutoSize mode);
  bool background = false;
  uint32_t backgroundColor = 0xFFFFFF;
  bool border = false;
  uint32_t borderColor = 0x000000;
  uint32_t get_textColor() const;
  void set_textColor(uint32_t rgb);

  double textWidth() const;
  double textHeight() const;
  int numLines() const;
  TextLineMetrics getLineMetrics(int line) const;
  int getLineIndexOfChar(int index) const;
  int getLineOffset(int line) const;
  int getLineLength(int line) const;
  std::string getLineText(int line) const;
  // In field coordinates (gutter included, scrolling not); empty for a unit
  // that shows nothing or lies outside the text.
  geom::Rectangle getCharBoundaries(int index) const;
  int getCharIndexAtPoint(double x, double y) const;
  int getLineIndexAtPoint(double x, double y) const;

  int get_scrollH() const;
  void set_scrollH(int value);
  int get_scrollV() const;
  void set_scrollV(int value);
  int maxScrollH() const;
  int maxScrollV() const;
  int bottomScrollV() const;

  // Also scrolls, as little as it takes, so that the caret (`end`) shows.
  void setSelection(int begin, int end);
  int selectionBeginIndex() const { return selBegin_; }
  int selectionEndIndex() const { return selEnd_; }
  int caretIndex() const { return selEnd_; }

  // Counts the changes to the text and its formats, so that a picture kept
  // of the field can tell it is stale. Settings held in plain members are
  // not counted: such a picture compares them itself.
  uint64_t contentVersion() const { return contentVersion_; }

  geom::Rectangle localBounds() const override;
  void paint(display::BitmapData& target, const display::RenderState& state) const override;

 private:
  struct Layout;
  // Changes only mark what is stale; the first query after them lays out,
  // once, and settles the size and scroll position the changes imply.
  const Layout& flowed() const;  // lines and metrics, not yet aligned
  bool flowIsCurrent() const;
  const Layout& layout() const;  // settled and aligned to the final width
  void flow(Layout& l) const;
  void place(Layout& l) const;
  void reflowed();
  void resized();
  void settle() const;
  void settleSize() const;
  void applyAutoSize();
  void clampScroll();
  void revealCaret();
  void replaceUnits(int begin, int end, const std::u16string& add);

  std::u16string text_;
  std::vector<TextFormat> formats_;  // one per unit, merged over the default
  double width_ = 100;
  double height_ = 100;
  TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
  int scrollH_ = 0;
  int scrollV_ = 1;
  int selBegin_ = 0;
  int selEnd_ = 0;
  mutable std::unique_ptr<Layout> layout_;
  mutable bool unsettled_ = false;  // autosize and scroll clamping are due
  uint64_t contentVersion_ = 0;
};

}  // namespace platform::text
