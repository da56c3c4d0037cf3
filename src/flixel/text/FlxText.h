#pragma once
// A sprite whose picture is text. A platform text field lays the text out;
// setters only mark the picture stale, and the next size query or draw
// renders the field (borders, shadows and range formats included) into a
// cached graphic of its own, reused while its size stays the same.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxSprite.h"
#include "flixel/text/FlxTextFormat.h"
#include "flixel/text/FlxTextFormatMarkerPair.h"
#include "flixel/text/FlxTextFormatRange.h"
#include "platform/text/TextFormat.h"
#include "runtime/Enum.h"

namespace platform::text {
class TextField;
}
namespace flixel::graphics::atlas {
class FlxAtlas;
}

namespace flixel::text {

class FlxText : public FlxSprite {
  RUNTIME_OBJECT(FlxText)
 public:
  using TextField = platform::text::TextField;
  using TextFormat = platform::text::TextFormat;
  using Style = runtime::Ref<runtime::EnumValue>;

  static constexpr int VERTICAL_GUTTER = 4;
  // Glyphs are drawn at most 1000 pixels high; a size past this bound is
  // refused with an error, as is a field wider or higher than a picture's
  // side. A text whose picture would still pass the bounds of a bitmap is
  // left undrawn with one warning.
  static constexpr int32_t kMaxSize = 2048;

  FlxText();
  ~FlxText() override;
  void construct(double x = 0, double y = 0, double fieldWidth = 0, const std::optional<std::string>& text = {},
                 int32_t size = 8, bool embeddedFont = true);
  void destroy() override;
  void draw() override;

  FlxText* setFormat(const std::optional<std::string>& font = {}, int32_t size = 8, uint32_t color = 0xFFFFFFFF,
                     const std::optional<std::string>& alignment = {}, Style borderStyle = nullptr,
                     uint32_t borderColor = 0, bool embeddedFont = true);
  FlxText* setBorderStyle(Style style, uint32_t color = 0, double size = 1, double quality = 1);

  // Range formats and markup.
  FlxText* addFormat(runtime::Ref<FlxTextFormat> format, int32_t start = -1, int32_t end = -1);
  FlxText* removeFormat(runtime::Ref<FlxTextFormat> format, std::optional<int32_t> start = {},
                        std::optional<int32_t> end = {});
  FlxText* clearFormats();
  virtual FlxText* applyMarkup(const std::string& input,
                               const std::vector<runtime::Ref<FlxTextFormatMarkerPair>>& rules);
  virtual void applyFormats(TextFormat& formatAdjusted, bool useBorderColor = false);
  void copyTextFormat(const TextFormat& from, TextFormat& to, bool withAlign = true) const;

  virtual void regenGraphic();
  void drawTextFieldTo(BitmapData& target);
  void copyTextWithOffset(double x, double y);
  void applyBorderStyle();
  void applyBorderTransparency();
  void updateDefaultFormat();
  TextFormat dtfCopy() const;
  bool stampOnAtlas(graphics::atlas::FlxAtlas* atlas);

  // Sprite behaviour that must see the current text first.
  double get_width() const override;
  double get_height() const override;
  void updateHitbox() override;
  runtime::Ref<math::FlxRect> getScreenBounds(runtime::Ref<math::FlxRect> rect = nullptr,
                                              FlxCamera* camera = nullptr) override;
  void drawSimple(FlxCamera* camera) override;
  void drawComplex(FlxCamera* camera) override;
  void drawFrame(bool force = false) override;
  void calcFrame(bool runOnCpp = false) override;
  void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                         double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0,
                         double blueOffset = 0, double alphaOffset = 0) override;
  void updateColorTransform() override;
  uint32_t set_color(uint32_t value) override;
  runtime::Ref<graphics::FlxGraphic> set_graphic(runtime::Ref<graphics::FlxGraphic> value) override;
  runtime::Ref<FlxFramesCollection> set_frames(runtime::Ref<FlxFramesCollection> value) override;
  bool set_antialiasing(bool value) override;

  // Properties.
  std::string get_text() const { return text; }
  virtual std::string set_text(const std::string& value);
  int32_t get_size() const;
  virtual int32_t set_size(int32_t value);
  std::optional<std::string> get_font() const { return _font; }
  virtual std::optional<std::string> set_font(const std::optional<std::string>& value);
  bool get_embedded() const;
  std::optional<std::string> get_systemFont() const;
  virtual std::optional<std::string> set_systemFont(const std::optional<std::string>& value);
  bool get_bold() const;
  virtual bool set_bold(bool value);
  bool get_italic() const;
  virtual bool set_italic(bool value);
  bool get_underline() const;
  bool set_underline(bool value);
  double get_letterSpacing() const;
  double set_letterSpacing(double value);
  bool get_wordWrap() const;
  bool set_wordWrap(bool value);
  std::string get_alignment() const;
  std::string set_alignment(const std::optional<std::string>& value);
  double get_fieldWidth() const;
  virtual double set_fieldWidth(double value);
  double get_fieldHeight() const;
  virtual double set_fieldHeight(double value);
  bool get_autoSize() const;
  bool set_autoSize(bool value);
  math::FlxPoint get_shadowOffset() const { return _shadowOffset; }
  Style set_borderStyle(Style value);
  uint32_t set_borderColor(uint32_t value);
  double set_borderSize(double value);
  double set_borderQuality(double value);

  std::string text;
  Style borderStyle;
  uint32_t borderColor = 0;
  double borderSize = 1;
  double borderQuality = 1;
  runtime::Ref<TextField> textField;
  bool _autoHeight = true;
  math::FlxPoint _shadowOffset;
  math::FlxPoint _graphicOffset;
  std::optional<TextFormat> _defaultFormat;
  std::optional<TextFormat> _formatAdjusted;
  std::vector<runtime::Ref<FlxTextFormatRange>> _formatRanges;
  std::optional<std::string> _font;
  bool _regen = true;
  runtime::Ref<BitmapData> _borderPixels;
  std::optional<ColorTransform> _borderColorTransform;
  bool _hasBorderAlpha = false;

 private:
  void clearPixels();
  // False, with one warning until the text fits again, when a picture of
  // that size cannot be made.
  bool pictureFits(double width, double height);
  bool warnedTooLarge_ = false;
  void makeTextGraphic(int width, int height, double textWidth, double textHeight);
  BitmapData* passTarget();
};

}  // namespace flixel::text
