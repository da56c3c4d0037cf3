/*
 * Draws formatted text into a bitmap that the sprite code then shows like any other picture.
 * Setters change the text field or the default format and raise _regen; the bitmap is rebuilt
 * later by regenGraphic(), which drawing, size queries and hitbox updates call first. A rebuild
 * measures the field, reuses or replaces the graphic, paints the border passes and then the text
 * on top. Border passes, text and the final camera drawing share _matrix, so their order matters.
 * Many setters test for a missing text field or format, since they can run before construct() has
 * made them or after destroy().
 */
#include "flixel/text/FlxText.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/atlas/FlxAtlas.h"
#include "flixel/graphics/atlas/FlxNode.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/frames/FlxImageFrame.h"
#include "flixel/math/FlxMatrix.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/FlxAssetType.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/text/FlxTextAlign.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/Utf16.h"

namespace flixel::text {

using math::FlxPoint;
using platform::text::TextFieldAutoSize;
using runtime::Dynamic;
using runtime::Ref;
using Border = FlxTextBorderStyle;

namespace {
// Turns a multiplier into a colour byte, rounding halves up: 0.5 gives 127.5, which becomes 128.
// Clamping comes before the cast, so 1.2 gives 255 instead of wrapping.
uint8_t channelOf(double multiplier) {
  const double v = std::floor(multiplier * 255 + 0.5);
  return uint8_t(std::clamp(v, 0.0, 255.0));
}
}  // namespace

namespace {

// Only the upper bound is checked; zero and negative sizes pass.
void refuseSize(int32_t size) {
  if (size > FlxText::kMaxSize)
    throw runtime::Error("Refused text size " + std::to_string(size) + ": a text size may be at most " +
                         std::to_string(FlxText::kMaxSize));
}

void refuseExtent(const char* what, double value) {
  // NaN needs its own test because every comparison with it is false. Negative values pass, since
  // the field setters read zero or less as a request for automatic sizing.
  if (std::isnan(value) || value > platform::display::BitmapData::kMaxSide)
    throw runtime::Error(std::string("Refused text field ") + what + " " + runtime::num::formatFloat(value) +
                         ": a text field may be at most " + std::to_string(platform::display::BitmapData::kMaxSide) +
                         " pixels " + (what[0] == 'w' ? "wide" : "high"));
}

}  // namespace

FlxText::FlxText() = default;
FlxText::~FlxText() = default;

void FlxText::construct(double x_, double y_, double fieldWidth, const std::optional<std::string>& text_,
                        int32_t size, bool embeddedFont) {
  _hasBorderAlpha = false;
  _regen = true;
  _formatRanges.clear();
  _graphicOffset = FlxPoint::get(0, 0);
  _shadowOffset = FlxPoint::get(1, 1);
  borderQuality = 1;
  borderSize = 1;
  _autoHeight = true;
  // Written directly, not through set_borderColor(), which would see an alpha byte of 0 and turn
  // _hasBorderAlpha on.
  borderColor = 0;
  borderStyle = Border::of(Border::NONE);
  text.clear();
  // The text field is created further down, so overrides that test textField return early or only
  // store their value if the base constructor reaches them.
  FlxSprite::construct(x_, y_);

  // An empty text still puts one space into the field, while the text member stays empty.
  std::string working = " ";
  if (text_ && !text_->empty()) {
    set_text(*text_);
    working = *text_;
  } else {
    set_text("");
  }

  textField = runtime::make<TextField>();
  textField->selectable = false;
  textField->multiline = true;
  textField->wordWrap = true;
  // The size goes straight into the format below without set_size(), so it has to be checked here.
  refuseSize(size);
  _defaultFormat = TextFormat{};
  _defaultFormat->size = size;
  _defaultFormat->color = 0xFFFFFF;
  // These two setters push the format into the field, so both the field and _defaultFormat must
  // exist by now.
  set_letterSpacing(0);
  set_font(system::FlxAssets::FONT_DEFAULT);
  _formatAdjusted = TextFormat{};
  textField->defaultTextFormat = *_defaultFormat;
  textField->set_text(working);
  set_fieldWidth(fieldWidth);
  // Has to follow set_font(), which switches embedFonts on whatever the caller asked for.
  textField->embedFonts = embeddedFont;
  textField->set_height(working.empty() ? 1 : 10);
  set_antialiasing(antialiasing);
  set_allowCollisions(util::FlxDirectionFlags::NONE);
  set_moves(false);
  drawFrame();
}

void FlxText::destroy() {
  // With the field and the formats gone first, setters reached from the base destroy() find
  // nothing to update.
  textField.reset();
  _font.reset();
  _defaultFormat.reset();
  _formatAdjusted.reset();
  // The points go back to their pool and the pointers are cleared, so a second destroy() cannot
  // return them twice.
  if (_shadowOffset) _shadowOffset->put();
  if (_graphicOffset) _graphicOffset->put();
  _shadowOffset = nullptr;
  _graphicOffset = nullptr;
  FlxSprite::destroy();
}

void FlxText::draw() {
  // The picture must be current before the base class draws, because drawSimple() and
  // drawComplex() use the finished pixels.
  regenGraphic();
  FlxSprite::draw();
}

// ------------------------------------------------------------------ format

FlxText* FlxText::setFormat(const std::optional<std::string>& font, int32_t size, uint32_t color_,
                            const std::optional<std::string>& alignment, Style style, uint32_t border,
                            bool embeddedFont) {
  // With embeddedFont a missing font selects the default one; without it a missing font keeps the
  // current font and the current embedFonts setting.
  if (embeddedFont) {
    set_font(font);
  } else if (font) {
    set_systemFont(font);
  }
  set_size(size);
  set_color(color_);
  if (alignment) set_alignment(alignment);
  // A null style means no border, and size and quality return to 1 on each call.
  setBorderStyle(style ? style : Border::of(Border::NONE), border, 1, 1);
  updateDefaultFormat();
  return this;
}

FlxText* FlxText::setBorderStyle(Style style, uint32_t color_, double size, double quality) {
  // The style goes first because the other three setters raise _regen only when the current style
  // is not NONE.
  set_borderStyle(std::move(style));
  set_borderColor(color_);
  set_borderSize(size);
  set_borderQuality(quality);
  return this;
}

// Sets the format both for text entered later and for the text already there. The second call also
// paints over range formats in the field; applyFormats() puts them back at the next rebuild.
void FlxText::updateDefaultFormat() {
  if (!textField || !_defaultFormat) return;
  textField->defaultTextFormat = *_defaultFormat;
  textField->setTextFormat(*_defaultFormat);
  _regen = true;
}

// Copies the field's default format, not _defaultFormat. leading and letterSpacing stay unset in
// the copy, and without a field the result is an empty format.
FlxText::TextFormat FlxText::dtfCopy() const {
  TextFormat copy;
  if (!textField) return copy;
  const TextFormat& d = textField->defaultTextFormat;
  copy.font = d.font;
  copy.size = d.size;
  copy.color = d.color;
  copy.bold = d.bold;
  copy.italic = d.italic;
  copy.underline = d.underline;
  copy.url = d.url;
  copy.target = d.target;
  copy.align = d.align;
  return copy;
}

// ------------------------------------------------------------ regeneration

void FlxText::regenGraphic() {
  // Returns at once unless something changed, which makes it cheap enough for size getters to
  // call.
  if (!textField || !_regen) return;
  const int oldWidth = graphic ? graphic->width : 0;
  const int oldHeight = graphic ? graphic->height : VERTICAL_GUTTER;
  const double textWidth = textField->get_width();
  // With automatic height the measured text decides, plus the gutter; otherwise the height given
  // to the field is used, even if the text is taller.
  const double textHeight = _autoHeight ? textField->textHeight() + VERTICAL_GUTTER : textField->get_height();

  // Room for the border is added to the text size. An outline needs it on both sides: a 100x20
  // text with borderSize 2 gets a 104x24 bitmap. SHADOW_XY needs it on one side per axis, so (-3,
  // 2) adds 3 and 2.
  double extraWidth = 0, extraHeight = 0;
  const bool unitShadow = _shadowOffset->x == 1 && _shadowOffset->y == 1;
  switch (Border::tag(borderStyle.get())) {
    case Border::SHADOW:
      extraWidth = unitShadow ? std::abs(borderSize) : std::abs(_shadowOffset->x);
      extraHeight = unitShadow ? std::abs(borderSize) : std::abs(_shadowOffset->y);
      break;
    case Border::SHADOW_XY:
      extraWidth = std::abs(Border::argX(borderStyle.get()));
      extraHeight = std::abs(Border::argY(borderStyle.get()));
      break;
    case Border::OUTLINE:
    case Border::OUTLINE_FAST:
      extraWidth = extraHeight = 2 * std::abs(borderSize);
      break;
    case Border::NONE:
      break;
  }
  // A bitmap needs at least one pixel on each side.
  const double wanted[2] = {std::max(1.0, std::ceil(textWidth + extraWidth)),
                            std::max(1.0, std::ceil(textHeight + extraHeight))};
  if (!pictureFits(wanted[0], wanted[1])) {
    // Drawn again only once something changes.
    _regen = false;
    return;
  }
  const int newWidth = int(wanted[0]);
  const int newHeight = int(wanted[1]);

  // The bitmap is reused when its size still matches or when the text has no height. Otherwise a
  // new graphic is made, which also resets the sprite's size and _flashRect.
  const bool keep = graphic && graphic->bitmap &&
                    (textField->textHeight() == 0 || (newWidth == oldWidth && newHeight == oldHeight));
  if (keep) {
    clearPixels();
  } else {
    makeTextGraphic(newWidth, newHeight, textWidth, textHeight);
  }

  // The order matters: the matrix starts clean, the border passes are drawn in border colours, a
  // translucent border is merged in, then the real colours are restored and the text goes on top.
  // The alignment is copied just once here, as applyFormats() leaves it alone.
  if (_formatAdjusted && _defaultFormat && graphic && graphic->bitmap) {
    copyTextFormat(*_defaultFormat, *_formatAdjusted, true);
    _matrix->identity();
    applyBorderStyle();
    applyBorderTransparency();
    applyFormats(*_formatAdjusted, false);
    drawTextFieldTo(*graphic->bitmap);
  }
  // Cleared at the end, because steps above can raise it again.
  _regen = false;
  set_frame(frame.get());
}

// Checks the bitmap limit first and then the device's texture limit; a limit of 0 or less is not
// applied. The warning appears once and is armed again when a size fits, so a text that stays too
// large does not fill the log.
bool FlxText::pictureFits(double width, double height) {
  std::string refused = platform::display::BitmapData::sizeRefusal(width, height);
  const int max = graphics::FlxGraphic::deviceMaxTextureSize();
  if (refused.empty() && max > 0 && (width > max || height > max))
    refused = "the largest texture this device draws is " + std::to_string(max) + " pixels a side";
  if (refused.empty()) {
    warnedTooLarge_ = false;
    return true;
  }
  // Without a log the flag stays down, so a later refusal can still be reported.
  if (!warnedTooLarge_ && FlxG::log) {
    warnedTooLarge_ = true;
    std::string shown = text.substr(0, 40);
    if (shown.size() < text.size()) shown += "...";
    FlxG::log->warn("The text \"" + shown + "\" is not drawn: its picture would be " +
                    runtime::num::formatFloat(width) + "x" + runtime::num::formatFloat(height) + " (" + refused + ")");
  }
  return false;
}

// Used only when the bitmap is kept, so graphic->bitmap exists and _flashRect still describes it.
void FlxText::clearPixels() {
  graphic->bitmap->fillRect(_flashRect, 0x00000000);
  if (!_hasBorderAlpha) return;
  // A border buffer made for another size is replaced, not reused.
  if (!_borderPixels || _borderPixels->width() != frameWidth || _borderPixels->height() != frameHeight) {
    // Also reached when the border became translucent after the graphic was made and no buffer
    // exists yet. Both sides are at least 1.
    _borderPixels = runtime::make<BitmapData>(std::max(1, frameWidth), std::max(1, frameHeight), true, 0x00000000);
  } else {
    _borderPixels->fillRect(_flashRect, 0x00000000);
  }
}

void FlxText::makeTextGraphic(int width_, int height_, double textWidth, double textHeight) {
  // A unique key keeps two texts of the same size from sharing, and painting over, one cached
  // bitmap.
  const std::string key = FlxG::bitmap->getUniqueKey(std::string("text"));
  makeGraphic(width_, height_, 0x00000000, false, key);
  // The sprite takes the size of the text alone, so the border does not enlarge the hitbox. A
  // 100x20 text in a 104x24 bitmap stays 100x20.
  set_width(std::ceil(textWidth));
  set_height(std::ceil(textHeight));
  // Cloned while the bitmap is still blank, which gives an empty buffer of the same size.
  if (_hasBorderAlpha) _borderPixels = graphic->bitmap->clone();
  if (_autoHeight) textField->set_height(height_);
  _flashRect = {0, 0, double(width_), double(height_)};
}

// The shift by one pixel is undone afterwards, so callers find the matrix as they left it, and
// border passes and text get the same shift.
void FlxText::drawTextFieldTo(BitmapData& target) {
  _matrix->translate(-1, -1);
  target.draw(*textField, _matrix.get());
  _matrix->translate(1, 1);
}

// A translucent border is collected in its own buffer so that it can be faded as a whole; an
// opaque one goes straight to the bitmap.
FlxText::BitmapData* FlxText::passTarget() { return _hasBorderAlpha && _borderPixels ? _borderPixels.get() : graphic->bitmap.get(); }

// The move stays in the matrix. Callers must either restore tx and ty or give the next offset
// relative to this one.
void FlxText::copyTextWithOffset(double x_, double y_) {
  _matrix->translate(x_, y_);
  drawTextFieldTo(*passTarget());
}

// First sets _graphicOffset, the distance by which the text moves right and down to make room for
// a border on its left or top. drawSimple() and drawComplex() subtract it again, so the text keeps
// its place on screen. Then the border copies are drawn.
void FlxText::applyBorderStyle() {
  const Border::Tag kind = Border::tag(borderStyle.get());
  const bool unitShadow = _shadowOffset->x == 1 && _shadowOffset->y == 1;
  const double sx = Border::argX(borderStyle.get()), sy = Border::argY(borderStyle.get());
  switch (kind) {
    case Border::NONE:
      _graphicOffset->set(0, 0);
      break;
    case Border::SHADOW:
      if (unitShadow) {
        // A positive shadow grows right and down into the extra space and needs no shift. With
        // borderSize -2 the text moves by (2, 2).
        const double d = borderSize < 0 ? -borderSize : 0;
        _graphicOffset->set(d, d);
      } else {
        _graphicOffset->set(std::max(_shadowOffset->x, 0.0), std::max(_shadowOffset->y, 0.0));
      }
      break;
    case Border::SHADOW_XY:
      // For SHADOW_XY(-3, 2) the text moves 3 to the right and not at all vertically.
      _graphicOffset->set(sx < 0 ? -sx : 0, sy < 0 ? -sy : 0);
      break;
    case Border::OUTLINE:
    case Border::OUTLINE_FAST: {
      const double d = borderSize < 0 ? -borderSize : 0;
      _graphicOffset->set(d, d);
      break;
    }
  }
  math::FlxMatrix& m = *_matrix;
  // This move is not undone here, because the main text drawn afterwards needs it too.
  m.translate(_graphicOffset->x, _graphicOffset->y);
  if (kind == Border::NONE) return;
  // Colours the whole field for the border; regenGraphic() has to restore the real colours before
  // it draws the text.
  applyFormats(*_formatAdjusted, true);

  switch (kind) {
    case Border::SHADOW:
      if (unitShadow) {
        const double tx = m.tx, ty = m.ty;
        // Quality 1 draws one copy per whole pixel, farthest first: borderSize 3 gives offsets 3,
        // 2 and 1. Lower quality draws a single copy at the full distance. With borderSize 0 at
        // quality 1 the loop does not run, so nothing is divided by zero.
        const int iterations = borderQuality < 1 ? 1 : int(std::abs(borderSize) * borderQuality);
        for (int i = iterations; i >= 1; --i) {
          copyTextWithOffset(borderSize / iterations * i, borderSize / iterations * i);
          // copyTextWithOffset() moved the matrix, and the next offset counts from the starting
          // point again.
          m.tx = tx;
          m.ty = ty;
        }
      } else {
        int iterations = 1;
        double step = borderSize;
        if (borderQuality >= 1) {
          iterations = int(std::abs(borderSize) * borderQuality);
          step = iterations > 0 ? borderSize / iterations : 0;
        }
        for (int i = 0; i < iterations; ++i) copyTextWithOffset(step, step);
        m.translate(-_shadowOffset->x * borderSize, -_shadowOffset->y * borderSize);
      }
      break;
    case Border::SHADOW_XY: {
      const double tx = m.tx, ty = m.ty;
      // The longer axis sets the number of copies. (4, 2) at quality 1 gives four, from (4, 2)
      // down to (1, 0.5).
      const int iterations = borderQuality < 1 ? 1 : int(std::max(std::abs(sx), std::abs(sy)) * borderQuality);
      for (int i = iterations; i >= 1; --i) {
        copyTextWithOffset(sx / iterations * i, sy / iterations * i);
        m.tx = tx;
        m.ty = ty;
      }
      break;
    }
    case Border::OUTLINE: {
      // At least one ring is drawn. A borderSize of 4 at quality 0.5 gives two, at distances 4 and
      // 2.
      const int iterations = int(std::max(1.0, borderSize * borderQuality));
      for (int i = iterations; i >= 1; --i) {
        const double d = borderSize / iterations * i;
        // Each step is relative to the last. Together they visit the eight places around the text,
        // from (-d, -d) clockwise to (-d, 0); the translate(d, 0) below leads back to the centre.
        const double ring[8][2] = {{-d, -d}, {d, 0}, {d, 0}, {0, d}, {0, d}, {-d, 0}, {-d, 0}, {0, -d}};
        for (const auto& o : ring) copyTextWithOffset(o[0], o[1]);
        m.translate(d, 0);
      }
      break;
    }
    case Border::OUTLINE_FAST: {
      const int iterations = int(std::max(1.0, borderSize * borderQuality));
      for (int i = iterations; i >= 1; --i) {
        const double d = borderSize / iterations * i;
        // Visits only the four corners, half the copies of OUTLINE. The last one is (-d, d), so
        // translate(d, -d) returns to the centre.
        const double corners[4][2] = {{-d, -d}, {2 * d, 0}, {0, 2 * d}, {-2 * d, 0}};
        for (const auto& o : corners) copyTextWithOffset(o[0], o[1]);
        m.translate(d, -d);
      }
      break;
    }
    case Border::NONE:
      break;
  }
}

void FlxText::applyBorderTransparency() {
  // Must run between the border passes and the main text, or the text would end up under the
  // border.
  if (!_hasBorderAlpha || !_borderPixels) return;
  if (!_borderColorTransform) _borderColorTransform = ColorTransform{};
  // The copies in the buffer were drawn without the border's alpha, so overlapping ones do not add
  // up; the alpha is applied once here. A top byte of 0x80 gives 128/255, about 0.5.
  _borderColorTransform->alphaMultiplier = double((borderColor >> 24) & 0xFF) / 255;
  _borderPixels->colorTransform(_borderPixels->rect(), *_borderColorTransform);
  graphic->bitmap->draw(*_borderPixels);
}

// letterSpacing is not copied, and align only on request, so that a range format cannot change the
// alignment of the text.
void FlxText::copyTextFormat(const TextFormat& from, TextFormat& to, bool withAlign) const {
  to.font = from.font;
  to.bold = from.bold;
  to.italic = from.italic;
  to.underline = from.underline;
  to.size = from.size;
  to.color = from.color;
  to.leading = from.leading;
  if (withAlign) to.align = from.align;
}

// Sets the default format on the whole text and then the ranges over it, in list order. The border
// run uses border colours with the alpha byte removed, since alpha is handled by
// applyBorderTransparency().
void FlxText::applyFormats(TextFormat& scratch, bool useBorderColor) {
  if (!textField || !_defaultFormat) return;
  copyTextFormat(*_defaultFormat, scratch, false);
  scratch.color = useBorderColor ? std::optional<uint32_t>(borderColor & 0xFFFFFF) : _defaultFormat->color;
  textField->setTextFormat(scratch);
  const int length = textField->length();
  for (const Ref<FlxTextFormatRange>& r : _formatRanges) {
    // The list is sorted by start, so once one range begins after the last character, the rest do
    // too. With length 5, start 4 is applied and start 5 ends the loop.
    if (length - 1 < r->range->start) break;
    const FlxTextFormat& f = *r->format;
    copyTextFormat(f.format, scratch, false);
    scratch.color = useBorderColor ? std::optional<uint32_t>(f.borderColor & 0xFFFFFF) : f.format.color;
    // -1 stands for the end of the text and is passed on; other ends are cut to the current
    // length, as the text may have become shorter since the range was added.
    const int end = r->range->end == -1 ? -1 : std::min(r->range->end, length);
    textField->setTextFormat(scratch, r->range->start, end);
  }
}

// ------------------------------------------------------- formats and markup

FlxText* FlxText::addFormat(Ref<FlxTextFormat> format, int32_t start, int32_t end) {
  // Refused here rather than at paint time, where the error would surface
  // inside some later frame far from its cause.
  if (start < -1 || (end != -1 && end < start))
    throw runtime::Error("FlxText.addFormat: invalid range " + std::to_string(start) + ", " + std::to_string(end));
  _formatRanges.push_back(runtime::make<FlxTextFormatRange>(std::move(format), start, end));
  // applyFormats() stops at the first range beyond the text, which needs ascending starts. The
  // sort is stable, so of two ranges with the same start the one added later is also applied
  // later.
  std::stable_sort(_formatRanges.begin(), _formatRanges.end(),
                   [](const Ref<FlxTextFormatRange>& a, const Ref<FlxTextFormatRange>& b) {
                     return a->range->start < b->range->start;
                   });
  _regen = true;
  return this;
}

FlxText* FlxText::removeFormat(Ref<FlxTextFormat> format, std::optional<int32_t> start, std::optional<int32_t> end) {
  // Runs backwards so that erasing an entry, or adding one behind the current position, leaves the
  // indexes still to visit unchanged.
  for (int i = int(_formatRanges.size()) - 1; i >= 0; --i) {
    Ref<FlxTextFormatRange> r = _formatRanges[size_t(i)];
    if (r->format != format) continue;
    auto& range = *r->range;
    // Both bounds are needed for a partial removal; with one or none, each range of this format is
    // removed whole.
    if (start && end) {
      const int s = *start, e = *end;
      if (s >= range.end || e <= range.start) continue;
      if (range.start < s && e < range.end) {
        // The old end is saved first, as the next line overwrites it.
        const int tail = range.end;
        range.end = s;
        addFormat(format, e + 1, tail);
        continue;
      }
      // The removal covers the front: taking 3 to 7 out of 5 to 10 leaves 7 to 10.
      if (s <= range.start && e < range.end) {
        range.start = e;
        continue;
      }
      // The removal covers the back: taking 5 to 9 out of 2 to 8 leaves 2 to 5.
      if (range.start < s && range.end <= e) {
        range.end = s;
        continue;
      }
    }
    // Reached without two bounds, or when they cover the whole range.
    _formatRanges.erase(std::find(_formatRanges.begin(), _formatRanges.end(), r));
  }
  _regen = true;
  return this;
}

FlxText* FlxText::clearFormats() {
  _formatRanges.clear();
  // Emptying the list does not change the field, so the default format is set over the old ranges.
  updateDefaultFormat();
  return this;
}

FlxText* FlxText::applyMarkup(const std::string& input8, const std::vector<Ref<FlxTextFormatMarkerPair>>& rules) {
  // An empty rule list leaves text and formats as they are; input8 is not set either.
  if (rules.empty()) return this;
  clearFormats();
  // Positions are counted in UTF-16 units, not UTF-8 bytes, so an accented letter before a marker
  // counts as one.
  std::u16string input = runtime::utf16::fromUtf8(input8);
  // The three lists run in parallel: entry k holds one span's start, end and rule.
  std::vector<int> starts, ends;
  std::vector<FlxTextFormatMarkerPair*> applied;
  for (const Ref<FlxTextFormatMarkerPair>& rule : rules) {
    if (!rule || !rule->marker || !rule->format) continue;
    const std::u16string marker = runtime::utf16::fromUtf8(*rule->marker);
    if (marker.empty() || input.find(marker) == std::u16string::npos) continue;
    // Markers alternate between opening and closing. One left open gets the end -1, so its format
    // runs to the end of the text.
    bool open = false;
    for (size_t i = 0; i < input.size(); ++i) {
      if (input.compare(i, marker.size(), marker) != 0) continue;
      if (open) {
        ends.push_back(int(i));
      } else {
        starts.push_back(int(i));
        applied.push_back(rule.get());
      }
      open = !open;
    }
    if (open) ends.push_back(-1);
  }
  for (const Ref<FlxTextFormatMarkerPair>& rule : rules) {
    if (!rule || !rule->marker || rule->marker->empty()) continue;
    const std::u16string marker = runtime::utf16::fromUtf8(*rule->marker);
    // The search resumes at the place of the erased marker, so a marker directly behind it is
    // found as well.
    for (size_t at = input.find(marker); at != std::u16string::npos; at = input.find(marker, at))
      input.erase(at, marker.size());
  }
  // The positions still count the markers, so each one behind a removed marker moves back by its
  // length; -1 is not a position and stays.
  auto shiftAfter = [&](int pivot, int by) {
    for (int& s : starts)
      if (s > pivot) s -= by;
    for (int& e : ends)
      if (e != -1 && e > pivot) e -= by;
  };
  for (size_t k = 0; k < starts.size(); ++k) {
    const int length = int(runtime::utf16::fromUtf8(*applied[k]->marker).size());
    // For a*bc*d with the marker * the span is 1 to 4. Taking out the opening marker moves the end
    // to 3, and the closing marker has nothing behind it. The text becomes abcd, with 1 to 3
    // covering bc.
    shiftAfter(starts[k], length);
    if (ends[k] != -1) shiftAfter(ends[k], length);
  }
  set_text(runtime::utf16::toUtf8(input));
  for (size_t k = 0; k < starts.size(); ++k) addFormat(applied[k]->format, starts[k], ends[k]);
  return this;
}

// ------------------------------------------------------ size and drawing

double FlxText::get_width() const {
  // A pending change can alter the size, so even this const getter may redraw the picture first.
  const_cast<FlxText*>(this)->regenGraphic();
  return FlxSprite::get_width();
}

double FlxText::get_height() const {
  const_cast<FlxText*>(this)->regenGraphic();
  return FlxSprite::get_height();
}

void FlxText::updateHitbox() {
  regenGraphic();
  FlxSprite::updateHitbox();
}

Ref<math::FlxRect> FlxText::getScreenBounds(Ref<math::FlxRect> rect, FlxCamera* camera) {
  regenGraphic();
  return FlxSprite::getScreenBounds(std::move(rect), camera);
}

void FlxText::drawSimple(FlxCamera* camera) {
  // Subtracting _graphicOffset cancels the shift made inside the bitmap for a border on the left
  // or top.
  getScreenPosition(_point, camera)->subtractPoint(offset)->subtractPoint(_graphicOffset);
  if (isPixelPerfectRender(camera)) _point->floor();
  _flashPoint = {_point->x, _point->y};
  camera->copyPixels(_frame.get(), framePixels.get(), &_flashRect, _flashPoint, &colorTransform, blend,
                     antialiasing, shader.get());
}

// Scales and rotates around origin: the matrix moves origin to zero, transforms, and then adds it
// back with the screen position. regenGraphic() uses the same _matrix, so no rebuild may happen
// before drawPixels().
void FlxText::drawComplex(FlxCamera* camera) {
  math::FlxMatrix& m = *_matrix;
  _frame->prepareMatrix(m, 0, checkFlipX(), checkFlipY());
  m.translate(-origin->x, -origin->y);
  m.scale(scale->x, scale->y);
  // Frames with baked rotation already show the angle and must not be turned again.
  if (bakedRotationAngle <= 0) {
    updateTrig();
    if (angle != 0) m.rotateWithTrig(_cosAngle, _sinAngle);
  }
  getScreenPosition(_point, camera)->subtractPoint(offset)->subtractPoint(_graphicOffset)->addPoint(origin);
  m.translate(_point->x, _point->y);
  if (isPixelPerfectRender(camera)) {
    // Only the final position is rounded down; scale and rotation stay exact.
    m.tx = std::floor(m.tx);
    m.ty = std::floor(m.ty);
  }
  camera->drawPixels(_frame.get(), framePixels.get(), m, &colorTransform, blend, antialiasing, shader.get());
}

void FlxText::drawFrame(bool force) {
  // A pending rebuild counts as forced too, so a caller passing false cannot skip it.
  _regen = _regen || force;
  FlxSprite::drawFrame(_regen);
}

void FlxText::calcFrame(bool runOnCpp) {
  if (!textField) return;
  // With tile rendering the pixels are prepared only when the caller asks for them through
  // runOnCpp.
  if (FlxG::renderTile && !runOnCpp) return;
  regenGraphic();
  FlxSprite::calcFrame(runOnCpp);
}

void FlxText::setColorTransform(double rm, double gm, double bm, double, double ro, double go, double bo,
                                double ao) {
  // The colour multipliers go into the text's own colour, so the base gets 1 for each; otherwise
  // the tint would apply twice. Multipliers 1, 0.5 and 0 give 0xFF8000. The alpha multiplier is
  // ignored here.
  FlxSprite::setColorTransform(1, 1, 1, 1, ro, go, bo, ao);
  if (!_defaultFormat) return;
  _defaultFormat->color = uint32_t(channelOf(rm)) << 16 | uint32_t(channelOf(gm)) << 8 | channelOf(bm);
  updateDefaultFormat();
}

// Only alpha is passed on, since the colour is already part of the drawn text.
void FlxText::updateColorTransform() {
  colorTransform.alphaMultiplier = alpha;
  dirty = true;
}

uint32_t FlxText::set_color(uint32_t value) {
  if (!_defaultFormat) return color = value;
  // Only the lower 24 bits are compared, because the format holds no alpha. An equal colour causes
  // no rebuild.
  if (_defaultFormat->color == (value & 0xFFFFFF)) return value;
  _defaultFormat->color = value & 0xFFFFFF;
  color = value;
  updateDefaultFormat();
  return value;
}

Ref<graphics::FlxGraphic> FlxText::set_graphic(Ref<graphics::FlxGraphic> value) {
  // The reference keeps the old graphic alive through the base call. Each new size creates a
  // graphic with its own key, so unused ones would pile up in the cache if they were not removed
  // here.
  Ref<graphics::FlxGraphic> old = graphic;
  Ref<graphics::FlxGraphic> result = FlxSprite::set_graphic(std::move(value));
  if (old && old != graphic && FlxG::bitmap) FlxG::bitmap->removeIfNoUse(old.get());
  return result;
}

Ref<FlxSprite::FlxFramesCollection> FlxText::set_frames(Ref<FlxFramesCollection> value) {
  Ref<FlxFramesCollection> result = FlxSprite::set_frames(std::move(value));
  // Frames set from outside stay visible until the next change; a pending rebuild would replace
  // them at once.
  _regen = false;
  return result;
}

bool FlxText::set_antialiasing(bool value) {
  if (textField) _regen = true;
  return FlxSprite::set_antialiasing(value);
}

bool FlxText::stampOnAtlas(graphics::atlas::FlxAtlas* atlas) {
  // The atlas must receive the current picture, so pending changes are drawn first. A null atlas,
  // a missing bitmap or a node that could not be added gives false and leaves the frames alone.
  regenGraphic();
  if (!atlas || !graphic || !graphic->bitmap) return false;
  Ref<graphics::atlas::FlxNode> node = atlas->addNode(runtime::toDynamic(graphic->bitmap), graphic->key);
  if (!node) return false;
  set_frames(node->getImageFrame());
  return true;
}

// -------------------------------------------------------------- properties

std::string FlxText::set_text(const std::string& value) {
  text = value;
  if (!textField) return value;
  // Compares what the field reports before and after, so setting the same text again causes no
  // rebuild. Before the field exists the text is only stored.
  const std::string old = textField->get_text();
  textField->set_text(value);
  if (textField->get_text() != old) _regen = true;
  return value;
}

int32_t FlxText::get_size() const { return _defaultFormat ? int32_t(_defaultFormat->size.value_or(0)) : 0; }

int32_t FlxText::set_size(int32_t value) {
  if (!_defaultFormat) return value;
  // Checked before the format is touched, so a refused size leaves the old one in force.
  refuseSize(value);
  _defaultFormat->size = value;
  updateDefaultFormat();
  return value;
}

// Null selects the default font. A name that is a font asset is replaced by the asset's string or
// its fontName; if neither is found, the name is used as given.
std::optional<std::string> FlxText::set_font(const std::optional<std::string>& value) {
  if (!textField || !_defaultFormat) return _font;
  textField->embedFonts = true;
  std::string name = system::FlxAssets::FONT_DEFAULT;
  if (value) {
    name = *value;
    using system::frontEnds::FlxAssetType;
    if (FlxG::assets && FlxG::assets->exists && FlxG::assets->getAssetUnsafe &&
        FlxG::assets->exists(*value, FlxAssetType::FONT)) {
      // A font asset stands for the family it registered.
      const Dynamic font = FlxG::assets->getAssetUnsafe(*value, FlxAssetType::FONT, true);
      if (font.isString()) {
        name = font.stringRef();
      } else if (!font.isNull()) {
        const Dynamic family = runtime::Reflect::getProperty(font, runtime::Symbol("fontName"));
        if (family.isString()) name = family.stringRef();
      }
    }
  }
  _defaultFormat->font = name;
  updateDefaultFormat();
  _font = _defaultFormat->font;
  return _font;
}

bool FlxText::get_embedded() const { return textField && textField->embedFonts; }

std::optional<std::string> FlxText::get_systemFont() const {
  return _defaultFormat ? _defaultFormat->font : std::nullopt;
}

std::optional<std::string> FlxText::set_systemFont(const std::optional<std::string>& value) {
  if (!textField || !_defaultFormat) return value;
  // Device fonts and embedded fonts exclude each other, so this clears the flag that set_font()
  // raises.
  textField->embedFonts = false;
  _defaultFormat->font = value;
  updateDefaultFormat();
  return value;
}

bool FlxText::get_bold() const { return _defaultFormat && _defaultFormat->bold.value_or(false); }
bool FlxText::get_italic() const { return _defaultFormat && _defaultFormat->italic.value_or(false); }
bool FlxText::get_underline() const { return _defaultFormat && _defaultFormat->underline.value_or(false); }

bool FlxText::set_bold(bool value) {
  // Unset counts as false, so setting false on a fresh format changes nothing and avoids a
  // rebuild.
  if (_defaultFormat && get_bold() != value) {
    _defaultFormat->bold = value;
    updateDefaultFormat();
  }
  return value;
}

bool FlxText::set_italic(bool value) {
  if (_defaultFormat && get_italic() != value) {
    _defaultFormat->italic = value;
    updateDefaultFormat();
  }
  return value;
}

bool FlxText::set_underline(bool value) {
  if (_defaultFormat && get_underline() != value) {
    _defaultFormat->underline = value;
    updateDefaultFormat();
  }
  return value;
}

double FlxText::get_letterSpacing() const {
  return _defaultFormat ? _defaultFormat->letterSpacing.value_or(0) : 0;
}

double FlxText::set_letterSpacing(double value) {
  if (!_defaultFormat) return value;
  _defaultFormat->letterSpacing = value;
  updateDefaultFormat();
  return value;
}

bool FlxText::get_wordWrap() const { return textField && textField->wordWrap; }

bool FlxText::set_wordWrap(bool value) {
  if (textField && textField->wordWrap != value) {
    textField->wordWrap = value;
    _regen = true;
  }
  return value;
}

std::string FlxText::get_alignment() const {
  return FlxTextAlign::fromOpenFL(_defaultFormat ? _defaultFormat->align : std::nullopt);
}

std::string FlxText::set_alignment(const std::optional<std::string>& value) {
  if (_defaultFormat) {
    _defaultFormat->align = FlxTextAlign::toOpenFL(value);
    updateDefaultFormat();
  }
  // A null value comes back as an empty string, though the format holds whatever toOpenFL() made
  // of it.
  return value.value_or("");
}

double FlxText::get_fieldWidth() const { return textField ? textField->get_width() : 0; }
double FlxText::get_fieldHeight() const { return textField ? textField->get_height() : 0; }

// Zero or less lets the field grow with its text, without wrapping and with automatic height. A
// positive width turns autosizing off before it is set, so the field does not replace it, and
// leaves _autoHeight as it was.
double FlxText::set_fieldWidth(double value) {
  if (!textField) return value;
  refuseExtent("width", value);
  if (value <= 0) {
    set_wordWrap(false);
    textField->set_autoSize(TextFieldAutoSize::LEFT);
    _autoHeight = true;
  } else {
    textField->set_autoSize(TextFieldAutoSize::NONE);
    set_wordWrap(true);
    textField->set_width(value);
  }
  _regen = true;
  return value;
}

double FlxText::set_fieldHeight(double value) {
  if (!textField) return value;
  refuseExtent("height", value);
  if (value <= 0) {
    // The field keeps its old height for now; makeTextGraphic() sets it when a new bitmap is made.
    _autoHeight = true;
  } else {
    _autoHeight = false;
    textField->set_height(value);
  }
  _regen = true;
  return value;
}

bool FlxText::get_autoSize() const { return textField && textField->get_autoSize() != TextFieldAutoSize::NONE; }

bool FlxText::set_autoSize(bool value) {
  if (textField) {
    textField->set_autoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
    _regen = true;
  }
  return value;
}

FlxText::Style FlxText::set_borderStyle(Style value) {
  if (value != borderStyle) _regen = true;
  borderStyle = std::move(value);
  return borderStyle;
}

uint32_t FlxText::set_borderColor(uint32_t value) {
  if (value != borderColor && Border::tag(borderStyle.get()) != Border::NONE) _regen = true;
  borderColor = value;
  // Updated even while the style is NONE, so a style chosen later finds the right value.
  // 0x80FF0000 turns it on and 0xFFFF0000 turns it off.
  _hasBorderAlpha = ((value >> 24) & 0xFF) < 255;
  return value;
}

double FlxText::set_borderSize(double value) {
  if (value != borderSize && Border::tag(borderStyle.get()) != Border::NONE) _regen = true;
  return borderSize = value;
}

double FlxText::set_borderQuality(double value) {
  // Clamped before the comparison, so setting 5 when the quality is already 1 causes no rebuild.
  value = std::clamp(value, 0.0, 1.0);
  if (value != borderQuality && Border::tag(borderStyle.get()) != Border::NONE) _regen = true;
  return borderQuality = value;
}

namespace {
// Registration needs the address of a variable. Writing to this copy does not change the constant
// that the drawing code uses.
int32_t kVerticalGutter = FlxText::VERTICAL_GUTTER;
}  // namespace

RUNTIME_REGISTER() {
  using T = FlxText;
  // Default lists shorter than the parameter list fill the last parameters: setBorderStyle() still
  // needs its style, and addFormat() its format, with -1 and -1 as the range.
  const Dynamic none, zero(0), yes(true), eight(8), one(1.0), white(0xFFFFFFFFu), noColor(0u);
  runtime::ClassBuilder<T>("flixel.text.FlxText", "flixel.FlxSprite")
      .constructor<double, double, double, std::optional<std::string>, int32_t, bool>(
          {zero, zero, zero, none, eight, yes})
      .staticField("VERTICAL_GUTTER", &kVerticalGutter)
      .property("text", &T::get_text, &T::set_text)
      .property("size", &T::get_size, &T::set_size)
      .property("font", &T::get_font, &T::set_font)
      .getter("embedded", &T::get_embedded)
      .property("systemFont", &T::get_systemFont, &T::set_systemFont)
      .property("bold", &T::get_bold, &T::set_bold)
      .property("italic", &T::get_italic, &T::set_italic)
      .property("underline", &T::get_underline, &T::set_underline)
      .property("letterSpacing", &T::get_letterSpacing, &T::set_letterSpacing)
      .property("wordWrap", &T::get_wordWrap, &T::set_wordWrap)
      .property("alignment", &T::get_alignment, &T::set_alignment)
      .property("fieldWidth", &T::get_fieldWidth, &T::set_fieldWidth)
      .property("fieldHeight", &T::get_fieldHeight, &T::set_fieldHeight)
      .property("autoSize", &T::get_autoSize, &T::set_autoSize)
      .getter("shadowOffset", &T::get_shadowOffset)
      .field("borderStyle", &T::borderStyle)
      .setter("borderStyle", &T::set_borderStyle)
      .field("borderColor", &T::borderColor)
      .setter("borderColor", &T::set_borderColor)
      .field("borderSize", &T::borderSize)
      .setter("borderSize", &T::set_borderSize)
      .field("borderQuality", &T::borderQuality)
      .setter("borderQuality", &T::set_borderQuality)
      .field("textField", &T::textField)
      .field("_autoHeight", &T::_autoHeight)
      .field("_graphicOffset", &T::_graphicOffset)
      .field("_regen", &T::_regen)
      .field("_hasBorderAlpha", &T::_hasBorderAlpha)
      .field("_borderPixels", &T::_borderPixels)
      .method("setFormat", &T::setFormat, {none, eight, white, none, none, noColor, yes})
      .method("setBorderStyle", &T::setBorderStyle, {noColor, one, one})
      .method("addFormat", &T::addFormat, {Dynamic(-1), Dynamic(-1)})
      .method("removeFormat", &T::removeFormat, {none, none})
      .method("clearFormats", &T::clearFormats)
      .method("applyMarkup", &T::applyMarkup)
      .method("regenGraphic", &T::regenGraphic)
      .method("copyTextWithOffset", &T::copyTextWithOffset)
      .method("applyBorderStyle", &T::applyBorderStyle)
      .method("applyBorderTransparency", &T::applyBorderTransparency)
      .method("updateDefaultFormat", &T::updateDefaultFormat)
      .method("stampOnAtlas", &T::stampOnAtlas);
}

}  // namespace flixel::text
