/*
 * Holds editable text as UTF-16 units with one format per unit, and lays it out only when a result
 * is needed. Edits change text_ and formats_ together and drop the layout; flow then shapes and
 * breaks the lines, and place aligns them to the final width. Autosize and scroll limits depend on
 * that layout, so settle brings them up to date before a query or a paint reads them. Indexes
 * throughout are UTF-16 units, and formats_ must stay exactly as long as text_.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/PixelIndex.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"

namespace platform::text {

namespace {

constexpr double kDefaultSize = 12;

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isNewline(char16_t c) { return c == u'\n' || c == u'\r'; }
// A control character other than a line break (a tab, most often) takes the
// room of a blank and draws nothing: no font has a picture for it.
bool isBlankControl(char16_t c) { return (c < 0x20 || c == 0x7F) && !isNewline(c); }

// A format with its unset attributes filled in. `face` is null only when no font is registered at
// all.
struct Resolved {
  FontFace* face;
  double size;
  bool underline;
  double letterSpacing;
  double leading;
  TextFormatAlign align;
};

// Whether merging `format` into `unit` changes how the text lays out. Colour,
// link and target only matter when painting.
bool reflows(const TextFormat& unit, const TextFormat& format) {
  // An attribute left unset in `format` counts as no change.
  auto differs = [](const auto& mine, const auto& theirs) { return theirs && mine != theirs; };
  return differs(unit.font, format.font) || differs(unit.size, format.size) ||
         differs(unit.bold, format.bold) || differs(unit.italic, format.italic) ||
         differs(unit.underline, format.underline) || differs(unit.align, format.align) ||
         differs(unit.letterSpacing, format.letterSpacing) || differs(unit.leading, format.leading);
}

}  // namespace

// The result of one layout pass. flow fills everything except the justified x of units, the x of
// lines and the placed glyphs, which place adds and can redo for a new width without shaping
// again.
struct TextField::Layout {
  struct Unit {
    double x = 0;         // from the line's start, justification included
    // Kept apart from x so that place can start afresh from the unjustified position each time.
    double flowX = 0;     // from the line's start, as broken
    double advance = 0;
    int line = 0;
  };
  struct Line {
    int begin = 0, end = 0;  // units, the line break included
    double width = 0, ascent = 0, descent = 0, leading = 0;
    double x = 0, y = 0;     // top-left of the line in the field
  };
  struct Shaped {
    FontFace::Glyph glyph;
    // Points into Layout::formats, so that vector must not be resized once shaping has begun.
    const Resolved* format;
  };
  struct Placed {
    FontFace* face;
    uint32_t glyph;
    double size;
    double x, baseline;
    // The first unit of the glyph's cluster; paint takes the line and the colour from it.
    int unit;
  };
  // What the lines were broken from; the text and its formats are not
  // compared, changing them drops the layout.
  double wrapWidth = -1;
  bool wordWrap = false, password = false, embed = false;
  // The field width the lines were aligned to, when they were.
  bool placed = false;
  double placedWidth = 0;

  // What is drawn, unit for unit as long as text_, so an index into one fits the other.
  std::u16string shown;
  std::vector<Unit> units;
  std::vector<Line> lines;
  std::vector<Shaped> shaped;
  std::vector<Placed> glyphs;
  std::vector<Resolved> formats;
  // Gives height and alignment to a line that holds no units.
  Resolved base{};
  double textWidth = 0, textHeight = 0;
};

TextField::TextField() = default;
TextField::~TextField() = default;

std::string TextField::get_text() const { return runtime::utf16::toUtf8(text_); }

void TextField::set_text(const std::string& value) {
  std::u16string units = runtime::utf16::fromUtf8(value);
  // Compared before text_ is overwritten: contentVersion_ moves only if the text or some unit's
  // format really changes.
  const bool same = units == text_ && std::all_of(formats_.begin(), formats_.end(),
                                                  [this](const TextFormat& f) { return f == defaultTextFormat; });
  text_ = std::move(units);
  formats_.assign(text_.size(), defaultTextFormat);
  // length() already speaks of the new text here, so a selection past its end is pulled back.
  selBegin_ = std::min(selBegin_, length());
  selEnd_ = std::min(selEnd_, length());
  if (!same) ++contentVersion_;
  reflowed();
}

void TextField::appendText(const std::string& value) { replaceText(length(), length(), value); }

void TextField::replaceSelectedText(const std::string& value) {
  std::u16string add = runtime::utf16::fromUtf8(value);
  int begin = std::min(selBegin_, selEnd_), end = std::max(selBegin_, selEnd_);
  if (maxChars > 0) {
    // The selected units are about to go, so their room counts as free: a limit of 10, a text of 8
    // and a selection of 3 leave 10 - (8 - 3) = 5. With no room left nothing changes, and the
    // selection stays in the text.
    int room = maxChars - (length() - (end - begin));
    if (room <= 0) return;
    if (int(add.size()) > room) {
      // Never keep half of a surrogate pair.
      const bool splitsPair = add[size_t(room)] >= 0xDC00 && add[size_t(room)] <= 0xDFFF;
      add.resize(size_t(splitsPair ? room - 1 : room));
    }
  }
  replaceUnits(begin, end, add);
  // The caret ends up behind the inserted text with nothing selected.
  selBegin_ = selEnd_ = begin + int(add.size());
}

void TextField::typeText(const std::string& value) {
  if (type == TextFieldType::INPUT) replaceSelectedText(value);
}

void TextField::typeKey(uint32_t keyCode) {
  if (type != TextFieldType::INPUT) return;
  const int begin = std::min(selBegin_, selEnd_), end = std::max(selBegin_, selEnd_);
  // A step of one character: a surrogate pair moves as one.
  auto low = [this](int i) { return i >= 0 && i < length() && text_[size_t(i)] >= 0xDC00 && text_[size_t(i)] <= 0xDFFF; };
  // With the units "a", high, low, going back from 3 sees a low surrogate at 2 and lands on 1;
  // going ahead from 1 lands on 3. At 0, back gives -1, which is why callers clamp the result.
  auto back = [&](int i) { return i - (low(i - 1) && i >= 2 ? 2 : 1); };
  auto ahead = [&](int i) { return i + (low(i + 1) ? 2 : 1); };
  switch (keyCode) {
    case 8:  // Backspace
      if (begin != end) {
        replaceUnits(begin, end, {});
        selBegin_ = selEnd_ = begin;
      } else if (begin > 0) {
        const int from = std::max(0, back(begin));
        replaceUnits(from, begin, {});
        selBegin_ = selEnd_ = from;
      }
      break;
    case 46:  // Delete
      if (begin != end) {
        replaceUnits(begin, end, {});
        selBegin_ = selEnd_ = begin;
      } else if (begin < length()) {
        replaceUnits(begin, std::min(length(), ahead(begin)), {});
        selBegin_ = selEnd_ = begin;
      }
      break;
    case 37: {  // Left: to the selection's start, or one character back
      const int to = begin != end ? begin : std::max(0, back(begin));
      // Going through setSelection also scrolls the caret into view.
      setSelection(to, to);
      break;
    }
    case 39: {  // Right: to the selection's end, or one character on
      const int to = begin != end ? end : std::min(length(), ahead(end));
      setSelection(to, to);
      break;
    }
    case 36: setSelection(0, 0); break;                // Home
    case 35: setSelection(length(), length()); break;  // End
    default: break;
  }
}

void TextField::replaceText(int begin, int end, const std::string& value) {
  replaceUnits(begin, end, runtime::utf16::fromUtf8(value));
}

// Every partial edit ends here. An out-of-range span is clamped rather than refused, and text and
// formats change by the same number of units.
void TextField::replaceUnits(int begin, int end, const std::u16string& add) {
  begin = std::clamp(begin, 0, length());
  end = std::clamp(end, begin, length());
  // New text takes the format of the first unit it replaces or stands before, at the end that of
  // the last unit, and in an empty text the default. It is copied before the erase below can
  // remove it.
  TextFormat f = begin < length() ? formats_[begin] : (begin > 0 ? formats_[begin - 1] : defaultTextFormat);
  text_.replace(size_t(begin), size_t(end - begin), add);
  formats_.erase(formats_.begin() + begin, formats_.begin() + end);
  formats_.insert(formats_.begin() + begin, add.size(), f);
  // The selection's ends keep their place in the text around the change,
  // so they never point past its end.
  const int added = int(add.size());
  // Replacing [2, 5) with one unit moves an index of 7 to 7 + 1 - 3 = 5, puts 3 or 4 at 3, just
  // behind the new unit, and leaves 2 and lower alone.
  auto follow = [&](int i) {
    if (i >= end) return i + added - (end - begin);
    return i > begin ? begin + added : i;
  };
  selBegin_ = follow(selBegin_);
  selEnd_ = follow(selEnd_);
  ++contentVersion_;
  reflowed();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
  int n = length();
  // Checked on the arguments as given, before -1 is rewritten. (-1, -1) means the whole text, (-1,
  // 4) becomes 0..4 and (3, -1) the single unit 3..4.
  bool valid = begin >= -1 && (end == -1 || end >= begin);
  if (begin == -1) begin = 0, end = end == -1 ? n : end;
  else if (end == -1) end = begin + 1;
  if (!valid || end > n || begin > n) {
    // Painting must not fail over a stale range; report and skip it.
    runtime::Trace::trace(runtime::Dynamic("[WARNING] TextField.setTextFormat: range " +
                                           std::to_string(begin) + ".." + std::to_string(end) +
                                           " does not fit a text of " + std::to_string(n) +
                                           " characters"));
    return;
  }
  // Painting reads colours from the formats, so a change of colour alone
  // keeps the layout.
  bool reflow = false;
  for (int i = begin; i < end; ++i) {
    // The comparison must come before the merge, which would hide the difference.
    reflow = reflow || reflows(formats_[i], format);
    formats_[i].merge(format);
  }
  ++contentVersion_;
  if (reflow) reflowed();
}

// Returns the attributes that all units of the range share; one that varies comes back unset, so
// sizes 12, 14, 12 yield no size. The range is read as in setTextFormat but clamped, not reported.
TextFormat TextField::getTextFormat(int begin, int end) const {
  int n = length();
  if (begin == -1) begin = 0, end = end == -1 ? n : end;
  else if (end == -1) end = begin + 1;
  begin = std::clamp(begin, 0, n);
  end = std::clamp(end, begin, n);
  // An empty range answers with the format at that position, or the default one at the end of the
  // text.
  if (begin == end) return begin < n ? formats_[begin] : defaultTextFormat;
  TextFormat out = formats_[begin];
  auto keep = [](auto& mine, const auto& other) {
    if (mine != other) mine.reset();
  };
  for (int i = begin + 1; i < end; ++i) {
    const TextFormat& f = formats_[i];
    keep(out.font, f.font), keep(out.size, f.size), keep(out.color, f.color);
    keep(out.bold, f.bold), keep(out.italic, f.italic), keep(out.underline, f.underline);
    keep(out.url, f.url), keep(out.target, f.target), keep(out.align, f.align);
    keep(out.letterSpacing, f.letterSpacing), keep(out.leading, f.leading);
  }
  return out;
}

double TextField::get_width() const {
  settleSize();
  return width_;
}

double TextField::get_height() const {
  settleSize();
  return height_;
}

geom::Rectangle TextField::localBounds() const {
  settleSize();
  return {0, 0, width_, height_};
}

void TextField::set_width(double value) {
  // NaN is ignored, as it would poison the later comparisons and clamping.
  if (std::isnan(value)) return;
  width_ = std::max(0.0, value);
  resized();
}

void TextField::set_height(double value) {
  if (std::isnan(value)) return;
  height_ = std::max(0.0, value);
  resized();
}

void TextField::set_autoSize(TextFieldAutoSize mode) {
  autoSize_ = mode;
  resized();
}

uint32_t TextField::get_textColor() const { return defaultTextFormat.color.value_or(0); }

// Recolours the existing units as well as the default for later text. The layout holds no colours,
// so it is kept.
void TextField::set_textColor(uint32_t rgb) {
  const uint32_t color = rgb & 0xFFFFFF;
  defaultTextFormat.color = color;
  bool changed = false;
  for (auto& f : formats_) {
    changed = changed || f.color != color;
    f.color = color;
  }
  if (changed) ++contentVersion_;
}

void TextField::reflowed() {
  // The layout goes first, because resized may settle at once and would otherwise measure the
  // former text.
  layout_.reset();
  resized();
}

void TextField::resized() {
  unsettled_ = true;
  // Centred and right autosize move `x`, which is read directly: settle now.
  bool movesX = autoSize_ == TextFieldAutoSize::CENTER || autoSize_ == TextFieldAutoSize::RIGHT;
  if (movesX && !wordWrap) settle();
}

void TextField::settle() const {
  // Word wrap, password display and embedded fonts are plain members: a
  // change to them shows only as a layout made under other settings.
  if (!unsettled_ && (!layout_ || flowIsCurrent())) return;
  // Cleared before the work: with autosize on, clampScroll comes back here through maxScrollV and
  // settleSize, and a flag still set would recurse without end.
  unsettled_ = false;
  // Settling is what the changes would have done at once; it only finishes
  // their work, so it may run from a query.
  auto* self = const_cast<TextField*>(this);
  // Autosize comes before scrolling, since the scroll limits are computed from the size.
  self->applyAutoSize();
  self->clampScroll();
}

void TextField::settleSize() const {
  // Without autosize the size does not depend on the text, so reading it costs no layout.
  if (autoSize_ != TextFieldAutoSize::NONE) settle();
}

// Fits the field to its text plus a gutter on each side. With word wrap the width is given, as the
// lines were broken to it, and only the height follows.
void TextField::applyAutoSize() {
  if (autoSize_ == TextFieldAutoSize::NONE) return;
  const Layout& l = flowed();
  double w = std::ceil(l.textWidth + 2 * GUTTER);
  double h = std::ceil(l.textHeight + 2 * GUTTER);
  if (!wordWrap && w != width_) {
    // The shift uses the former width, so it comes before the assignment. Shrinking from 100 to 60
    // moves x by 20 for CENTER, keeping the middle in place, and by 40 for RIGHT, keeping the
    // right edge.
    if (autoSize_ == TextFieldAutoSize::CENTER) x += (width_ - w) / 2;
    if (autoSize_ == TextFieldAutoSize::RIGHT) x += width_ - w;
    width_ = w;
  }
  height_ = h;
}

// False as well when there is no layout. The width matters only under word wrap; otherwise a new
// width needs just another place.
bool TextField::flowIsCurrent() const {
  const Layout* l = layout_.get();
  return l && l->wordWrap == wordWrap && l->password == displayAsPassword && l->embed == embedFonts &&
         (!wordWrap || l->wrapWidth == width_);
}

// The returned reference lasts only until the layout is replaced, so a caller that also needs the
// size or scroll settles before taking it.
const TextField::Layout& TextField::flowed() const {
  if (flowIsCurrent()) return *layout_;
  // A layout made under other settings: size and scroll settle again.
  if (layout_) unsettled_ = true;
  auto fresh = std::make_unique<Layout>();
  flow(*fresh);
  layout_ = std::move(fresh);
  return *layout_;
}

const TextField::Layout& TextField::layout() const {
  // Settling may change width_ through autosize, so it must come before the check of the width the
  // lines were placed for.
  settle();
  flowed();
  Layout& l = *layout_;
  if (!l.placed || l.placedWidth != width_) place(l);
  return l;
}

// Works in stages that build on each other: resolve formats, swap in faces for missing characters,
// shape runs, break lines, then measure them. It expects an empty Layout, because advances and
// lines are added to what is there.
void TextField::flow(Layout& l) const {
  l.wrapWidth = width_, l.wordWrap = wordWrap, l.password = displayAsPassword, l.embed = embedFonts;
  std::u16string& shown = l.shown;
  shown = text_;
  // Each unit is masked but line breaks are kept, so lines still end where the text says and unit
  // indexes do not shift.
  if (displayAsPassword)
    for (auto& c : shown)
      if (!isNewline(c)) c = u'*';
  size_t n = shown.size();
  l.units.resize(n);
  l.formats.resize(n);
  auto resolve = [&](const TextFormat& f) {
    std::string family = f.font.value_or("");
    FontFace* face = Font::find(family, f.bold.value_or(false), f.italic.value_or(false), !embedFonts);
    // The family search honours embedFonts; the fallback takes what the registry offers.
    if (!face) face = Font::fallback();
    return Resolved{face, std::max(1.0, f.size.value_or(kDefaultSize)), f.underline.value_or(false),
                    f.letterSpacing.value_or(0), f.leading.value_or(0),
                    f.align.value_or(TextFormatAlign::LEFT)};
  };
  for (size_t i = 0; i < n; ++i) l.formats[i] = resolve(formats_[i]);
  // Taken from the last unit, so the empty line after a final line break keeps the height of the
  // text before it.
  const Resolved& base = l.base = resolve(n ? formats_.back() : defaultTextFormat);

  // A character the chosen face lacks is drawn with a registered face that
  // has it, rather than as the face's missing-glyph box.
  for (size_t i = 0; i < n; ++i) {
    FontFace* face = l.formats[i].face;
    if (!face || isNewline(shown[i]) || isBlankControl(shown[i])) continue;
    char32_t c = shown[i];
    const bool pair = c >= 0xD800 && c <= 0xDBFF && i + 1 < n && shown[i + 1] >= 0xDC00 && shown[i + 1] <= 0xDFFF;
    // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (pair) c = 0x10000 + ((c - 0xD800) << 10) + (shown[i + 1] - 0xDC00);
    if (!face->covers(c)) {
      if (FontFace* other = Font::covering(c, face->bold(), face->italic())) {
        l.formats[i].face = other;
        // Both halves need the same face, or the run would be cut between them and neither half
        // could be shaped.
        if (pair) l.formats[i + 1].face = other;
      }
    }
    if (pair) ++i;
  }

  // Shape runs of one face and size; advances go to each cluster's first unit.
  static const std::u16string kBlank = u" ";
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && !isNewline(shown[j]) && !isBlankControl(shown[j]) && l.formats[j].face == l.formats[i].face &&
           l.formats[j].size == l.formats[i].size)
      ++j;
    // Only a line break or a blank control gives an empty run. The control gets the advance of a
    // space and no glyph; the line break stays at zero.
    if (j == i) {
      if (isBlankControl(shown[i]) && l.formats[i].face)
        for (auto& g : l.formats[i].face->shape(kBlank, 0, 1, l.formats[i].size)) l.units[i].advance += g.advance;
      ++i;
      continue;
    }
    const Resolved& f = l.formats[i];
    if (f.face) {
      for (auto& g : f.face->shape(shown, i, j, f.size)) {
        // Clusters index the whole text. A ligature of two units puts its entire advance on the
        // first and leaves the second at zero.
        l.units[g.cluster].advance += g.advance;
        l.shaped.push_back({g, &f});
      }
    }
    // A low surrogate without an advance of its own is passed over, so a surrogate pair is spaced
    // once, not twice.
    for (size_t k = i; k < j; ++k)
      if (l.units[k].advance > 0 || !(shown[k] >= 0xDC00 && shown[k] <= 0xDFFF))
        l.units[k].advance += l.formats[k].letterSpacing;
    i = j;
  }

  // Greedy line breaking at spaces; a word longer than the line breaks anywhere.
  double avail = wordWrap ? std::max(1.0, width_ - 2 * GUTTER) : INFINITY;
  auto newLine = [&](int begin) {
    Layout::Line line;
    line.begin = line.end = begin;
    l.lines.push_back(line);
  };
  // Records the unit on the line opened last, so newLine must be called before it for a unit that
  // wraps.
  auto at = [&](size_t i, double x) {
    l.units[i].flowX = x;
    l.units[i].line = int(l.lines.size() - 1);
  };
  newLine(0);
  double penX = 0;
  // The index just after the latest space on the current line, or -1 when there is none.
  int lastBreak = -1;
  for (size_t i = 0; i < n; ++i) {
    Layout::Line* line = &l.lines.back();
    if (isNewline(shown[i])) {
      // CR LF is one break: both units stay on the line they end. A text that ends in a break
      // therefore still gets an empty last line.
      bool crlf = shown[i] == u'\r' && i + 1 < n && shown[i + 1] == u'\n';
      l.units[i].advance = 0, at(i, penX);
      if (crlf) l.units[++i].advance = 0, at(i, penX);
      line->end = int(i + 1);
      newLine(int(i + 1));
      penX = 0, lastBreak = -1;
      continue;
    }
    double adv = l.units[i].advance;
    // Spaces never wrap; they hang over the edge. A line must hold one unit before it may break,
    // so even a field narrower than a character makes progress.
    if (penX + adv > avail && int(i) > line->begin && !isSpace(shown[i])) {
      int brk = lastBreak > line->begin ? lastBreak : int(i);
      line->end = brk;
      newLine(brk);
      penX = 0;
      // The part of the word already set moves to the new line. With "aa bbb", 10 per unit and 50
      // available, the last b would reach 60; the break falls at 3, the first two b move to 0 and
      // 10, and the last one follows at 20.
      for (int k = brk; k < int(i); ++k) {
        at(size_t(k), penX);
        penX += l.units[k].advance;
      }
      lastBreak = -1;
    }
    at(i, penX);
    penX += adv;
    if (isSpace(shown[i])) lastBreak = int(i + 1);
    // newLine may have reallocated the vector, leaving `line` dangling, so the end is set through
    // back().
    l.lines.back().end = int(i + 1);
  }

  // Line metrics and vertical placement.
  double y = GUTTER;
  for (auto& line : l.lines) {
    double width = 0;
    // Takes the right edge of the last visible unit, so trailing spaces do not push centred or
    // right-aligned text aside.
    for (int i = line.begin; i < line.end; ++i)
      if (!isSpace(shown[i]) && !isNewline(shown[i]))
        width = std::max(width, l.units[i].flowX + l.units[i].advance);
    line.width = width;
    bool any = false;
    for (int i = line.begin; i < line.end; ++i) {
      const Resolved& f = l.formats[i];
      if (!f.face) continue;
      auto m = f.face->metrics(f.size);
      line.ascent = std::max(line.ascent, m.ascent);
      line.descent = std::max(line.descent, m.descent);
      // The first leading is taken as it is and only later ones are compared; starting from 0 with
      // max would lose a negative leading.
      line.leading = any ? std::max(line.leading, f.leading) : f.leading;
      any = true;
    }
    // Reached by a line without units: the only line of an empty text, or the one after a final
    // break.
    if (!any && base.face) {
      auto m = base.face->metrics(base.size);
      line.ascent = m.ascent, line.descent = m.descent, line.leading = base.leading;
    }
    line.y = y;
    y += line.ascent + line.descent + line.leading;
    l.textWidth = std::max(l.textWidth, line.width);
  }
  const auto& last = l.lines.back();
  // Leading separates lines, so the last one's is not counted: two lines of 10 + 3 with leading 2
  // measure 15 + 15 - 2 = 28.
  l.textHeight = y - GUTTER - last.leading;
  // An empty text measures zero but keeps its one line with real metrics, which gives the caret a
  // place to stand.
  if (n == 0) l.textWidth = 0, l.textHeight = 0;
}

// Alignment needs the field's final width; without word wrap a new width
// only moves the lines, it does not break them again.
void TextField::place(Layout& l) const {
  l.placed = true, l.placedWidth = width_;
  const std::u16string& shown = l.shown;
  const int n = int(shown.size());
  double room = std::max(0.0, width_ - 2 * GUTTER);
  // Starts from the broken positions, so an earlier justification is undone before a new one is
  // added.
  for (auto& u : l.units) u.x = u.flowX;
  for (auto& line : l.lines) {
    // The first unit of a line decides for the whole line.
    TextFormatAlign align = line.begin < n ? l.formats[line.begin].align : l.base.align;
    double extra = room - line.width;
    line.x = GUTTER;
    if (extra > 0 && align == TextFormatAlign::CENTER) line.x += extra / 2;
    if (extra > 0 && (align == TextFormatAlign::RIGHT || align == TextFormatAlign::END))
      line.x += extra;
    // The last line of a paragraph is never stretched.
    bool paragraphEnd = line.end == n || (line.end > 0 && isNewline(shown[line.end - 1]));
    if (extra > 0 && align == TextFormatAlign::JUSTIFY && !paragraphEnd) {
      int spaces = 0, lastInk = line.begin;
      for (int i = line.begin; i < line.end; ++i)
        if (!isSpace(shown[i]) && !isNewline(shown[i])) lastInk = i;
      // Only spaces before the last visible unit share the extra width; stretching trailing ones
      // would leave the right edge ragged.
      for (int i = line.begin; i < lastInk; ++i) spaces += isSpace(shown[i]);
      if (spaces > 0) {
        // With 12 to spare and three spaces, each adds 4: the units after the first move by 4,
        // after the second by 8 and after the third by 12. The shift grows after a space is set,
        // so the space itself stays put.
        double per = extra / spaces, shift = 0;
        for (int i = line.begin; i < line.end; ++i) {
          l.units[i].x += shift;
          if (isSpace(shown[i]) && i < lastInk) shift += per;
        }
      }
    }
  }
  // Built one for one from `shaped`, so the loop at the end can use one index for both.
  l.glyphs.clear();
  l.glyphs.reserve(l.shaped.size());
  for (const auto& s : l.shaped) {
    const auto& gl = s.glyph;
    int u = int(gl.cluster);
    const auto& line = l.lines[l.units[u].line];
    l.glyphs.push_back({s.format->face, gl.id, s.format->size, line.x + l.units[u].x + gl.offsetX,
                        line.y + line.ascent - gl.offsetY, u});
  }
  // Glyphs of one cluster follow each other.
  for (size_t g = 1; g < l.glyphs.size(); ++g)
    if (l.glyphs[g].unit == l.glyphs[g - 1].unit)
      l.glyphs[g].x = l.glyphs[g - 1].x + l.shaped[g - 1].glyph.advance;
}

// Measuring needs the lines broken but not aligned, so this and the other queries on flowed skip
// place.
double TextField::textWidth() const { return flowed().textWidth; }
double TextField::textHeight() const { return flowed().textHeight; }
int TextField::numLines() const { return int(flowed().lines.size()); }

TextLineMetrics TextField::getLineMetrics(int line) const {
  const Layout& l = layout();
  if (line < 0 || line >= int(l.lines.size())) return {};
  const auto& ln = l.lines[line];
  return {ln.x, ln.width, ln.ascent + ln.descent + ln.leading, ln.ascent, ln.descent, ln.leading};
}

int TextField::getLineIndexOfChar(int index) const {
  const Layout& l = flowed();
  if (index < 0 || index >= length()) return -1;
  return l.units[index].line;
}

int TextField::getLineOffset(int line) const {
  const Layout& l = flowed();
  if (line < 0 || line >= int(l.lines.size())) return -1;
  return l.lines[line].begin;
}

int TextField::getLineLength(int line) const {
  const Layout& l = flowed();
  if (line < 0 || line >= int(l.lines.size())) return -1;
  return l.lines[line].end - l.lines[line].begin;
}

// Includes the line break that ends the line; a line out of range gives an empty string.
std::string TextField::getLineText(int line) const {
  int off = getLineOffset(line);
  if (off < 0) return "";
  return runtime::utf16::toUtf8(std::u16string_view(text_).substr(size_t(off), size_t(getLineLength(line))));
}

geom::Rectangle TextField::getCharBoundaries(int index) const {
  const Layout& l = layout();
  // The index is checked against the text before units is read. The rectangle is in layout
  // coordinates, with scrolling not subtracted.
  if (index < 0 || index >= length() || isNewline(text_[index])) return {};
  const auto& u = l.units[index];
  const auto& line = l.lines[u.line];
  return {line.x + u.x, line.y, u.advance, line.ascent + line.descent + line.leading};
}

int TextField::getLineIndexAtPoint(double px, double py) const {
  const Layout& l = layout();
  if (px < 0 || py < 0 || px > width_ || py > height_) return -1;
  double top = l.lines[std::clamp(scrollV_ - 1, 0, int(l.lines.size()) - 1)].y - GUTTER;
  for (size_t i = size_t(std::max(0, scrollV_ - 1)); i < l.lines.size(); ++i) {
    const auto& line = l.lines[i];
    if (py + top < line.y + line.ascent + line.descent + line.leading) return int(i);
  }
  return -1;
}

int TextField::getCharIndexAtPoint(double px, double py) const {
  int line = getLineIndexAtPoint(px, py);
  if (line < 0) return -1;
  const Layout& l = layout();
  for (int i = l.lines[line].begin; i < l.lines[line].end; ++i) {
    double left = l.lines[line].x + l.units[i].x - scrollH_;
    // A unit without an advance, such as the second half of a ligature, is never hit; a point
    // beside the line's text gives -1.
    if (px >= left && px < left + l.units[i].advance) return i;
  }
  return -1;
}

int TextField::maxScrollH() const {
  settleSize();
  return std::max(0, display::ceilPixel(flowed().textWidth - (width_ - 2 * GUTTER)));
}

int TextField::maxScrollV() const {
  settleSize();
  const Layout& l = flowed();
  double room = height_ - 2 * GUTTER;
  double used = 0;
  int first = int(l.lines.size());
  for (int i = int(l.lines.size()) - 1; i >= 0; --i) {
    const auto& ln = l.lines[i];
    used += ln.ascent + ln.descent + (i + 1 < int(l.lines.size()) ? ln.leading : 0);
    // The last line is accepted even when it is taller than the room, so the end of the text can
    // always be reached.
    if (used > room && first < int(l.lines.size())) break;
    first = i;
    if (used > room) break;
  }
  return std::max(1, first + 1);
}

// Counts forward from the first visible line and returns the last one that fits, numbered from 1.
// The first line counts even if it is too tall, and leading matters only once another line
// follows.
int TextField::bottomScrollV() const {
  settle();
  const Layout& l = flowed();
  double room = height_ - 2 * GUTTER;
  int start = std::clamp(scrollV_, 1, int(l.lines.size())) - 1;
  double used = 0;
  int bottom = start + 1;
  for (int i = start; i < int(l.lines.size()); ++i) {
    const auto& ln = l.lines[i];
    used += ln.ascent + ln.descent;
    if (used > room && i > start) break;
    bottom = i + 1;
    used += ln.leading;
  }
  return bottom;
}

int TextField::get_scrollH() const {
  settle();
  return scrollH_;
}

int TextField::get_scrollV() const {
  settle();
  return scrollV_;
}

void TextField::set_scrollH(int value) {
  // Settling first makes the limit belong to the current text and size.
  settle();
  scrollH_ = std::clamp(value, 0, maxScrollH());
}

void TextField::set_scrollV(int value) {
  settle();
  scrollV_ = std::clamp(value, 1, maxScrollV());
}

void TextField::clampScroll() {
  scrollV_ = std::clamp(scrollV_, 1, maxScrollV());
  scrollH_ = std::clamp(scrollH_, 0, maxScrollH());
}

// `begin` may lie behind `end`: the caret is at selEnd_, and editing sorts the two itself.
void TextField::setSelection(int begin, int end) {
  selBegin_ = std::clamp(begin, 0, length());
  selEnd_ = std::clamp(end, 0, length());
  revealCaret();
}

void TextField::revealCaret() {
  const Layout& l = layout();
  if (l.lines.empty()) return;
  // The caret stands before unit selEnd_: after the unit before it, or at
  // the start of the next line when that unit breaks the line.
  int line = 0;
  double x = l.lines[0].x;
  if (selEnd_ < length() && !isNewline(text_[selEnd_])) {
    const auto& u = l.units[selEnd_];
    line = u.line;
    x = l.lines[line].x + u.x;
  } else if (selEnd_ > 0) {
    const auto& u = l.units[selEnd_ - 1];
    if (isNewline(text_[selEnd_ - 1])) {
      line = std::min(u.line + 1, int(l.lines.size()) - 1);
      x = l.lines[line].x;
    } else {
      line = u.line;
      x = l.lines[line].x + u.x + u.advance;
    }
  }
  // Scrolls only as far as needed: a caret line above the view becomes its first line, one below
  // it becomes its last.
  if (line + 1 < scrollV_) {
    scrollV_ = line + 1;
  } else if (line + 1 > bottomScrollV()) {
    // The first line of the lowest view that still shows the caret's line
    // at its bottom, counted as bottomScrollV counts.
    const double room = height_ - 2 * GUTTER;
    double used = 0;
    int first = line;
    for (int i = line; i >= 0; --i) {
      const auto& ln = l.lines[i];
      used += ln.ascent + ln.descent + (i < line ? ln.leading : 0);
      if (used > room && i < line) break;
      first = i;
    }
    scrollV_ = std::min(first + 1, maxScrollV());
  }
  // Sideways the caret is brought just inside the nearer gutter; a caret already between the
  // gutters moves nothing.
  if (x - scrollH_ < GUTTER) {
    scrollH_ = display::floorPixel(x - GUTTER);
  } else if (x - scrollH_ > width_ - GUTTER) {
    scrollH_ = display::ceilPixel(x - (width_ - GUTTER));
  }
  // Trailing spaces are not part of textWidth, so a caret behind them can ask for more than
  // maxScrollH allows.
  clampScroll();
}

void TextField::paint(display::BitmapData& target, const display::RenderState& state) const {
  const Layout& l = layout();
  const geom::Matrix& m = state.matrix;
  // Only pure translation can blend glyph bitmaps straight onto the target's pixels.
  bool plain = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
  if (!plain) {
    // Rotated or scaled text: paint upright, then draw that through the matrix.
    int w = std::clamp(display::ceilPixel(width_), 1, display::BitmapData::kMaxSide);
    int h = std::clamp(display::ceilPixel(height_), 1, display::BitmapData::kMaxSide);
    auto upright = runtime::make<display::BitmapData>(w, h, true, 0u);
    display::RenderState s;
    paint(*upright, s);
    // Colour transform, blend mode and clip are given to this draw and not to the inner paint, so
    // they take effect once.
    target.draw(*upright, &m, &state.color, state.blend, state.clip, true);
    return;
  }
  if (target.disposed()) return;
  int ox = display::pixelIndex(std::round(m.tx)), oy = display::pixelIndex(std::round(m.ty));
  // From here on, x0..x1 and y0..y1 bound the drawing: the field cut to the target and the clip,
  // with the right and bottom edges excluded. The loops below rely on it to stay inside the
  // target.
  int x0 = std::max(0, ox), y0 = std::max(0, oy);
  int x1 = std::min(target.width(), ox + display::ceilPixel(width_));
  int y1 = std::min(target.height(), oy + display::ceilPixel(height_));
  if (state.clip) {
    x0 = std::max(x0, display::floorPixel(state.clip->x)),
    y0 = std::max(y0, display::floorPixel(state.clip->y));
    x1 = std::min(x1, display::ceilPixel(state.clip->right())),
    y1 = std::min(y1, display::ceilPixel(state.clip->bottom()));
  }
  if (x0 >= x1 || y0 >= y1) return;
  target.mutablePixels();
  // The colour transform is the same for every pixel of one colour, so it
  // is applied once per glyph or rectangle, not per pixel.
  auto shade = [&](uint32_t rgb) { return state.color.apply(0xFF000000 | rgb); };
  auto fill = [&](double fx, double fy, double fw, double fh, uint32_t rgb) {
    const uint32_t argb = shade(rgb);
    // Edges are widened to whole pixels, so a partly covered pixel is filled completely.
    int top = std::max(y0, display::floorPixel(fy)), bottom = std::min(y1, display::ceilPixel(fy + fh));
    int left = std::max(x0, display::floorPixel(fx)), right = std::min(x1, display::ceilPixel(fx + fw));
    for (int py = top; py < bottom; ++py)
      for (int px = left; px < right; ++px) target.blendPixel(px, py, argb, 255, state.blend);
  };
  if (background) fill(ox, oy, width_, height_, backgroundColor);
  if (border) {
    fill(ox, oy, width_, 1, borderColor), fill(ox, oy + height_ - 1, width_, 1, borderColor);
    fill(ox, oy, 1, height_, borderColor), fill(ox + width_ - 1, oy, 1, height_, borderColor);
  }
  int first = std::clamp(scrollV_, 1, int(l.lines.size())) - 1;
  // bottomScrollV counts from 1, so its result serves as the excluded end for line indexes from 0.
  int last = bottomScrollV();
  // Puts the top of the first visible line one gutter below the field's top edge.
  double dy = oy - (l.lines[first].y - GUTTER);
  double dx = ox - scrollH_;
  // Read from formats_, not from the layout, which is not rebuilt when only a colour changes.
  auto colorOf = [&](int unit) { return formats_[unit].color.value_or(0); };
  for (const auto& g : l.glyphs) {
    int line = l.units[g.unit].line;
    if (line < first || line >= last) continue;
    const auto& bm = g.face->render(g.glyph, g.size);
    // `left` runs right from the pen and `top` runs up from the baseline, hence the different
    // signs.
    int gx = display::pixelIndex(std::round(dx + g.x)) + bm.left;
    int gy = display::pixelIndex(std::round(dy + g.baseline)) - bm.top;
    // The bounds are turned into bitmap coordinates: with x0 = 10 and gx = 7 the first column
    // drawn is 3.
    int top = std::max(0, y0 - gy), bottom = std::min(bm.height, y1 - gy);
    int left = std::max(0, x0 - gx), right = std::min(bm.width, x1 - gx);
    if (top >= bottom || left >= right) continue;
    const uint32_t argb = shade(colorOf(g.unit));
    for (int y = top; y < bottom; ++y) {
      const uint8_t* row = bm.coverage.data() + size_t(y) * size_t(bm.width);
      for (int x = left; x < right; ++x)
        if (row[x]) target.blendPixel(gx + x, gy + y, argb, row[x], state.blend);
    }
  }
  // Underlines come after the glyphs and are drawn unit by unit, since each unit may have its own
  // face, size and colour.
  for (int i = 0; i < length(); ++i) {
    const auto& f = l.formats[i];
    int line = l.units[i].line;
    if (!f.underline || !f.face || line < first || line >= last || isNewline(text_[i])) continue;
    const auto& ln = l.lines[line];
    auto mt = f.face->metrics(f.size);
    fill(std::round(dx + ln.x + l.units[i].x), std::round(dy + ln.y + ln.ascent + mt.underlinePosition),
         l.units[i].advance, std::round(mt.underlineThickness), colorOf(i));
  }
}

}  // namespace platform::text
