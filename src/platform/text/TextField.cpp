#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/text/Font.h"
#include "platform/text/FontFace.h"
#include "runtime/Trace.h"
#include "runtime/Utf16.h"

namespace platform::text {

namespace {

constexpr double kDefaultSize = 12;

bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isNewline(char16_t c) { return c == u'\n' || c == u'\r'; }

struct Resolved {
  FontFace* face;
  double size;
  uint32_t color;
  bool underline;
  double letterSpacing;
  double leading;
  TextFormatAlign align;
};

}  // namespace

struct TextField::Layout {
  struct Unit {
    double x = 0;        // from the line's start
    double advance = 0;
    int line = 0;
  };
  struct Line {
    int begin = 0, end = 0;  // units, the line break included
    double width = 0, ascent = 0, descent = 0, leading = 0;
    double x = 0, y = 0;     // top-left of the line in the field
  };
  struct Placed {
    FontFace* face;
    uint32_t glyph;
    double size;
    double x, baseline;
    uint32_t color;
    int unit;
  };
  // What the layout was made from; any change rebuilds it.
  double width = -1;
  bool wordWrap = false, password = false, embed = false;

  std::vector<Unit> units;
  std::vector<Line> lines;
  std::vector<Placed> glyphs;
  std::vector<Resolved> formats;
  double textWidth = 0, textHeight = 0;

};

TextField::TextField() = default;
TextField::~TextField() = default;

std::string TextField::get_text() const { return runtime::utf16::toUtf8(text_); }

void TextField::set_text(const std::string& value) {
  text_ = runtime::utf16::fromUtf8(value);
  formats_.assign(text_.size(), defaultTextFormat);
  selBegin_ = std::min(selBegin_, length());
  selEnd_ = std::min(selEnd_, length());
  changed();
}

void TextField::appendText(const std::string& value) { replaceText(length(), length(), value); }

void TextField::replaceSelectedText(const std::string& value) {
  std::u16string add = runtime::utf16::fromUtf8(value);
  int begin = std::min(selBegin_, selEnd_), end = std::max(selBegin_, selEnd_);
  if (maxChars > 0) {
    int room = maxChars - (length() - (end - begin));
    if (room <= 0) return;
    if (int(add.size()) > room) add.resize(size_t(room));
  }
  replaceText(begin, end, runtime::utf16::toUtf8(add));
  selBegin_ = selEnd_ = begin + int(add.size());
}

void TextField::replaceText(int begin, int end, const std::string& value) {
  begin = std::clamp(begin, 0, length());
  end = std::clamp(end, begin, length());
  std::u16string add = runtime::utf16::fromUtf8(value);
  TextFormat f = begin < length() ? formats_[begin] : (begin > 0 ? formats_[begin - 1] : defaultTextFormat);
  text_.replace(size_t(begin), size_t(end - begin), add);
  formats_.erase(formats_.begin() + begin, formats_.begin() + end);
  formats_.insert(formats_.begin() + begin, add.size(), f);
  changed();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
  int n = length();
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
  for (int i = begin; i < end; ++i) formats_[i].merge(format);
  changed();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
  int n = length();
  if (begin == -1) begin = 0, end = end == -1 ? n : end;
  else if (end == -1) end = begin + 1;
  begin = std::clamp(begin, 0, n);
  end = std::clamp(end, begin, n);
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

void TextField::set_width(double value) {
  if (std::isnan(value)) return;
  width_ = std::max(0.0, value);
  changed();
}

void TextField::set_height(double value) {
  if (std::isnan(value)) return;
  height_ = std::max(0.0, value);
  changed();
}

void TextField::set_autoSize(TextFieldAutoSize mode) {
  autoSize_ = mode;
  changed();
}

uint32_t TextField::get_textColor() const { return defaultTextFormat.color.value_or(0); }

void TextField::set_textColor(uint32_t rgb) {
  defaultTextFormat.color = rgb & 0xFFFFFF;
  for (auto& f : formats_) f.color = rgb & 0xFFFFFF;
  changed();
}

void TextField::changed() {
  layout_.reset();
  applyAutoSize();
  clampScroll();
}

void TextField::applyAutoSize() {
  if (autoSize_ == TextFieldAutoSize::NONE) return;
  const Layout& l = layout();
  double w = std::ceil(l.textWidth + 2 * GUTTER);
  double h = std::ceil(l.textHeight + 2 * GUTTER);
  if (!wordWrap && w != width_) {
    if (autoSize_ == TextFieldAutoSize::CENTER) x += (width_ - w) / 2;
    if (autoSize_ == TextFieldAutoSize::RIGHT) x += width_ - w;
    width_ = w;
    layout_.reset();
  }
  height_ = h;
}

const TextField::Layout& TextField::layout() const {
  if (layout_ && layout_->width == width_ && layout_->wordWrap == wordWrap &&
      layout_->password == displayAsPassword && layout_->embed == embedFonts)
    return *layout_;
  auto l = std::make_unique<Layout>();
  l->width = width_, l->wordWrap = wordWrap, l->password = displayAsPassword, l->embed = embedFonts;
  std::u16string shown = text_;
  if (displayAsPassword)
    for (auto& c : shown)
      if (!isNewline(c)) c = u'*';
  size_t n = shown.size();
  l->units.resize(n);
  l->formats.resize(n);
  auto resolve = [&](const TextFormat& f) {
    std::string family = f.font.value_or("");
    FontFace* face = Font::find(family, f.bold.value_or(false), f.italic.value_or(false), !embedFonts);
    if (!face) face = Font::fallback();
    return Resolved{face, std::max(1.0, f.size.value_or(kDefaultSize)), f.color.value_or(0),
                    f.underline.value_or(false), f.letterSpacing.value_or(0), f.leading.value_or(0),
                    f.align.value_or(TextFormatAlign::LEFT)};
  };
  for (size_t i = 0; i < n; ++i) l->formats[i] = resolve(formats_[i]);
  Resolved base = resolve(n ? formats_.back() : defaultTextFormat);

  // Shape runs of one face and size; advances go to each cluster's first unit.
  std::vector<FontFace::Glyph> glyphs;
  std::vector<Resolved*> glyphFormat;
  for (size_t i = 0; i < n;) {
    size_t j = i;
    while (j < n && !isNewline(shown[j]) && l->formats[j].face == l->formats[i].face &&
           l->formats[j].size == l->formats[i].size)
      ++j;
    if (j == i) {
      ++i;
      continue;
    }
    Resolved& f = l->formats[i];
    if (f.face) {
      for (auto& g : f.face->shape(shown, i, j, f.size)) {
        l->units[g.cluster].advance += g.advance;
        glyphs.push_back(g);
        glyphFormat.push_back(&f);
      }
    }
    for (size_t k = i; k < j; ++k)
      if (l->units[k].advance > 0 || !(shown[k] >= 0xDC00 && shown[k] <= 0xDFFF))
        l->units[k].advance += l->formats[k].letterSpacing;
    i = j;
  }

  // Greedy line breaking at spaces; a word longer than the line breaks anywhere.
  double avail = wordWrap ? std::max(1.0, width_ - 2 * GUTTER) : INFINITY;
  auto newLine = [&](int begin) {
    Layout::Line line;
    line.begin = line.end = begin;
    l->lines.push_back(line);
  };
  newLine(0);
  double penX = 0;
  int lastBreak = -1;
  for (size_t i = 0; i < n; ++i) {
    Layout::Line* line = &l->lines.back();
    if (isNewline(shown[i])) {
      bool crlf = shown[i] == u'\r' && i + 1 < n && shown[i + 1] == u'\n';
      l->units[i] = {penX, 0, int(l->lines.size() - 1)};
      if (crlf) l->units[++i] = {penX, 0, int(l->lines.size() - 1)};
      line->end = int(i + 1);
      newLine(int(i + 1));
      penX = 0, lastBreak = -1;
      continue;
    }
    double adv = l->units[i].advance;
    if (penX + adv > avail && int(i) > line->begin && !isSpace(shown[i])) {
      int at = lastBreak > line->begin ? lastBreak : int(i);
      line->end = at;
      newLine(at);
      penX = 0;
      for (int k = at; k < int(i); ++k) {
        l->units[k].x = penX, l->units[k].line = int(l->lines.size() - 1);
        penX += l->units[k].advance;
      }
      lastBreak = -1;
    }
    l->units[i].x = penX;
    l->units[i].line = int(l->lines.size() - 1);
    penX += adv;
    if (isSpace(shown[i])) lastBreak = int(i + 1);
    l->lines.back().end = int(i + 1);
  }

  // Line metrics and vertical placement.
  double y = GUTTER;
  for (auto& line : l->lines) {
    double width = 0;
    for (int i = line.begin; i < line.end; ++i)
      if (!isSpace(shown[i]) && !isNewline(shown[i]))
        width = std::max(width, l->units[i].x + l->units[i].advance);
    line.width = width;
    bool any = false;
    for (int i = line.begin; i < line.end; ++i) {
      const Resolved& f = l->formats[i];
      if (!f.face) continue;
      auto m = f.face->metrics(f.size);
      line.ascent = std::max(line.ascent, m.ascent);
      line.descent = std::max(line.descent, m.descent);
      line.leading = any ? std::max(line.leading, f.leading) : f.leading;
      any = true;
    }
    if (!any && base.face) {
      auto m = base.face->metrics(base.size);
      line.ascent = m.ascent, line.descent = m.descent, line.leading = base.leading;
    }
    line.y = y;
    y += line.ascent + line.descent + line.leading;
    l->textWidth = std::max(l->textWidth, line.width);
  }
  const auto& last = l->lines.back();
  l->textHeight = y - GUTTER - last.leading;
  if (n == 0) l->textWidth = 0, l->textHeight = 0;
  const_cast<TextField*>(this)->layout_ = std::move(l);
  Layout& out = *layout_;

  // Alignment needs the field's final width.
  double room = std::max(0.0, width_ - 2 * GUTTER);
  for (size_t k = 0; k < out.lines.size(); ++k) {
    auto& line = out.lines[k];
    TextFormatAlign align = line.begin < int(n) ? out.formats[line.begin].align : base.align;
    double extra = room - line.width;
    line.x = GUTTER;
    if (extra > 0 && align == TextFormatAlign::CENTER) line.x += extra / 2;
    if (extra > 0 && (align == TextFormatAlign::RIGHT || align == TextFormatAlign::END))
      line.x += extra;
    bool paragraphEnd = line.end == int(n) || (line.end > 0 && isNewline(shown[line.end - 1]));
    if (extra > 0 && align == TextFormatAlign::JUSTIFY && !paragraphEnd) {
      int spaces = 0, lastInk = line.begin;
      for (int i = line.begin; i < line.end; ++i)
        if (!isSpace(shown[i]) && !isNewline(shown[i])) lastInk = i;
      for (int i = line.begin; i < lastInk; ++i) spaces += isSpace(shown[i]);
      if (spaces > 0) {
        double per = extra / spaces, shift = 0;
        for (int i = line.begin; i < line.end; ++i) {
          out.units[i].x += shift;
          if (isSpace(shown[i]) && i < lastInk) shift += per;
        }
      }
    }
  }
  for (size_t g = 0; g < glyphs.size(); ++g) {
    const auto& gl = glyphs[g];
    int u = int(gl.cluster);
    const auto& line = out.lines[out.units[u].line];
    out.glyphs.push_back({glyphFormat[g]->face, gl.id, glyphFormat[g]->size,
                          line.x + out.units[u].x + gl.offsetX, line.y + line.ascent - gl.offsetY,
                          out.formats[u].color, u});
  }
  // Glyphs of one cluster follow each other.
  for (size_t g = 1; g < out.glyphs.size(); ++g)
    if (out.glyphs[g].unit == out.glyphs[g - 1].unit)
      out.glyphs[g].x = out.glyphs[g - 1].x + glyphs[g - 1].advance;
  return out;
}

double TextField::textWidth() const { return layout().textWidth; }
double TextField::textHeight() const { return layout().textHeight; }
int TextField::numLines() const { return int(layout().lines.size()); }

TextLineMetrics TextField::getLineMetrics(int line) const {
  const Layout& l = layout();
  if (line < 0 || line >= int(l.lines.size())) return {};
  const auto& ln = l.lines[line];
  return {ln.x, ln.width, ln.ascent + ln.descent + ln.leading, ln.ascent, ln.descent, ln.leading};
}

int TextField::getLineIndexOfChar(int index) const {
  const Layout& l = layout();
  if (index < 0 || index >= length()) return -1;
  return l.units[index].line;
}

int TextField::getLineOffset(int line) const {
  const Layout& l = layout();
  if (line < 0 || line >= int(l.lines.size())) return -1;
  return l.lines[line].begin;
}

int TextField::getLineLength(int line) const {
  const Layout& l = layout();
  if (line < 0 || line >= int(l.lines.size())) return -1;
  return l.lines[line].end - l.lines[line].begin;
}

std::string TextField::getLineText(int line) const {
  int off = getLineOffset(line);
  if (off < 0) return "";
  return runtime::utf16::toUtf8(std::u16string_view(text_).substr(size_t(off), size_t(getLineLength(line))));
}

geom::Rectangle TextField::getCharBoundaries(int index) const {
  const Layout& l = layout();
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
    if (px >= left && px < left + l.units[i].advance) return i;
  }
  return -1;
}

int TextField::maxScrollH() const {
  return std::max(0, int(std::ceil(layout().textWidth - (width_ - 2 * GUTTER))));
}

int TextField::maxScrollV() const {
  const Layout& l = layout();
  double room = height_ - 2 * GUTTER;
  double used = 0;
  int first = int(l.lines.size());
  for (int i = int(l.lines.size()) - 1; i >= 0; --i) {
    const auto& ln = l.lines[i];
    used += ln.ascent + ln.descent + (i + 1 < int(l.lines.size()) ? ln.leading : 0);
    if (used > room && first < int(l.lines.size())) break;
    first = i;
    if (used > room) break;
  }
  return std::max(1, first + 1);
}

int TextField::bottomScrollV() const {
  const Layout& l = layout();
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

void TextField::set_scrollH(int value) {
  scrollH_ = std::clamp(value, 0, maxScrollH());
}

void TextField::set_scrollV(int value) { scrollV_ = std::clamp(value, 1, maxScrollV()); }

void TextField::clampScroll() {
  scrollV_ = std::clamp(scrollV_, 1, maxScrollV());
  scrollH_ = std::clamp(scrollH_, 0, maxScrollH());
}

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
  if (line + 1 < scrollV_) {
    scrollV_ = line + 1;
  } else {
    const int last = maxScrollV();
    while (line + 1 > bottomScrollV() && scrollV_ < last) ++scrollV_;
  }
  if (x - scrollH_ < GUTTER) {
    scrollH_ = int(std::floor(x - GUTTER));
  } else if (x - scrollH_ > width_ - GUTTER) {
    scrollH_ = int(std::ceil(x - (width_ - GUTTER)));
  }
  clampScroll();
}

void TextField::paint(display::BitmapData& target, const display::RenderState& state) const {
  const geom::Matrix& m = state.matrix;
  bool plain = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
  if (!plain) {
    // Rotated or scaled text: paint upright, then draw that through the matrix.
    int w = std::clamp(int(std::ceil(width_)), 1, display::BitmapData::kMaxSide);
    int h = std::clamp(int(std::ceil(height_)), 1, display::BitmapData::kMaxSide);
    auto upright = runtime::make<display::BitmapData>(w, h, true, 0u);
    display::RenderState s;
    paint(*upright, s);
    target.draw(*upright, &m, &state.color, state.blend, state.clip, true);
    return;
  }
  if (target.disposed()) return;
  int ox = int(std::lround(m.tx)), oy = int(std::lround(m.ty));
  int x0 = std::max(0, ox), y0 = std::max(0, oy);
  int x1 = std::min(target.width(), ox + int(std::ceil(width_)));
  int y1 = std::min(target.height(), oy + int(std::ceil(height_)));
  if (state.clip) {
    x0 = std::max(x0, int(std::floor(state.clip->x))), y0 = std::max(y0, int(std::floor(state.clip->y)));
    x1 = std::min(x1, int(std::ceil(state.clip->right()))), y1 = std::min(y1, int(std::ceil(state.clip->bottom())));
  }
  if (x0 >= x1 || y0 >= y1) return;
  target.mutablePixels();
  auto put = [&](int px, int py, uint32_t rgb, uint32_t coverage) {
    if (px < x0 || py < y0 || px >= x1 || py >= y1 || coverage == 0) return;
    target.blendPixel(px, py, state.color.apply(0xFF000000 | rgb), coverage, state.blend);
  };
  auto fill = [&](double fx, double fy, double fw, double fh, uint32_t rgb) {
    for (int py = int(std::floor(fy)); py < int(std::ceil(fy + fh)); ++py)
      for (int px = int(std::floor(fx)); px < int(std::ceil(fx + fw)); ++px) put(px, py, rgb, 255);
  };
  if (background) fill(ox, oy, width_, height_, backgroundColor);
  if (border) {
    fill(ox, oy, width_, 1, borderColor), fill(ox, oy + height_ - 1, width_, 1, borderColor);
    fill(ox, oy, 1, height_, borderColor), fill(ox + width_ - 1, oy, 1, height_, borderColor);
  }
  const Layout& l = layout();
  int first = std::clamp(scrollV_, 1, int(l.lines.size())) - 1;
  int last = bottomScrollV();
  double dy = oy - (l.lines[first].y - GUTTER);
  double dx = ox - scrollH_;
  for (const auto& g : l.glyphs) {
    int line = l.units[g.unit].line;
    if (line < first || line >= last) continue;
    const auto& bm = g.face->render(g.glyph, g.size);
    int gx = int(std::lround(dx + g.x)) + bm.left;
    int gy = int(std::lround(dy + g.baseline)) - bm.top;
    for (int y = 0; y < bm.height; ++y)
      for (int x = 0; x < bm.width; ++x)
        put(gx + x, gy + y, g.color, bm.coverage[size_t(y) * bm.width + x]);
  }
  for (int i = 0; i < length(); ++i) {
    const auto& f = l.formats[i];
    int line = l.units[i].line;
    if (!f.underline || !f.face || line < first || line >= last || isNewline(text_[i])) continue;
    const auto& ln = l.lines[line];
    auto mt = f.face->metrics(f.size);
    fill(std::round(dx + ln.x + l.units[i].x), std::round(dy + ln.y + ln.ascent + mt.underlinePosition),
         l.units[i].advance, std::round(mt.underlineThickness), f.color);
  }
}

}  // namespace platform::text
