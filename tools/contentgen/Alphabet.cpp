// The alphabet atlas that menu rows and dialogue text are spelt with: one
// animation per glyph, three frames that boil a little. Bold glyphs are
// light letters in a dark rim, hung from one top line; plain glyphs are
// ink letters standing on one bottom line. A few glyphs are nudged by the
// text layout itself (raised, lowered or shifted sideways), so their
// frames carry the matching room above, below or beside the letter.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Output.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace contentgen {
namespace {

constexpr uint32_t kInk = 0x231C3D, kRim = 0x14102A, kLight = 0xFFFFFF;
constexpr double kBoldSize = 60, kPlainSize = 56, kRimWidth = 4;
constexpr int kCanvasW = 240, kCanvasH = 200;
constexpr double kOriginX = 60, kOriginY = 30;
// Each frame moves the letter by one pixel at most, so crops add one.
const Pt kBoil[] = {{0, 0}, {1, 0}, {0, 1}};

const std::string kSymbols = "|~#$%()*+-:;<=>@[]^_.,'!?";

struct Ink {
  int left = kCanvasW, top = kCanvasH, right = 0, bottom = 0;  // right and bottom exclusive
  bool empty() const { return right <= left || bottom <= top; }
};

Ink inkOf(const Bitmap& b) {
  Ink ink;
  const uint32_t* px = b->data();
  for (int y = 0; y < b->height(); ++y)
    for (int x = 0; x < b->width(); ++x)
      if ((px[y * b->width() + x] >> 24) > 24) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x + 1);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  return ink;
}

Bitmap letter(const std::string& ch, double size, uint32_t rgb, bool bold) {
  auto b = blank(kCanvasW, kCanvasH);
  text(b, ch, kOriginX, kOriginY, size, rgb, bold);
  return b;
}

void paste(const Bitmap& target, const Bitmap& source, double dx, double dy) {
  target->copyPixels(*source, source->rect(), platform::geom::Point{dx, dy}, nullptr, nullptr, true);
}

// The glyph drawn for one frame, on the full canvas.
Bitmap boldFrame(const Bitmap& rim, const Bitmap& face, const Pt& boil) {
  auto b = blank(kCanvasW, kCanvasH);
  paste(b, rim, 0, 0);
  paste(b, face, boil.x, boil.y);
  return b;
}

Bitmap rimOf(const std::string& ch) {
  auto dark = letter(ch, kBoldSize, kRim, true);
  auto rim = blank(kCanvasW, kCanvasH);
  for (int i = 0; i < 24; ++i) {
    double a = i * 2 * 3.14159265358979 / 24;
    for (double r : {kRimWidth, kRimWidth / 2}) paste(rim, dark, std::round(r * std::cos(a)), std::round(r * std::sin(a)));
  }
  return rim;
}

// Where a glyph's frames are cut from the canvas, and the blank columns
// added on either side.
struct Cut {
  int top, bottom;
  int padLeft = 0, padRight = 0;
};

void addGlyph(Atlas& atlas, const std::string& prefix, const std::vector<Bitmap>& canvases, Cut cut) {
  Ink ink = inkOf(canvases[0]);
  if (ink.empty()) throw std::runtime_error("glyph without ink: " + prefix);
  int left = ink.left - 1, right = ink.right + 2;
  int top = std::min(cut.top, ink.top), bottom = std::max(cut.bottom, ink.bottom + 1);
  int w = right - left, h = bottom - top;
  std::vector<Bitmap> frames;
  for (const auto& canvas : canvases) {
    auto frame = blank(w + cut.padLeft + cut.padRight, h);
    frame->copyPixels(*canvas, {double(left), double(top), double(w), double(h)},
                      platform::geom::Point{double(cut.padLeft), 0});
    frames.push_back(frame);
  }
  atlas.add(prefix, frames);
}

class Bold {
 public:
  Bold() { top_ = inkOf(boldFrame(rimOf("H"), letter("H", kBoldSize, kLight, true), kBoil[0])).top; }

  void add(Atlas& atlas, const std::string& prefix, const std::string& ch, Cut cut) const {
    auto rim = rimOf(ch);
    auto face = letter(ch, kBoldSize, kLight, true);
    std::vector<Bitmap> canvases;
    for (const Pt& boil : kBoil) canvases.push_back(boldFrame(rim, face, boil));
    addGlyph(atlas, prefix, canvases, cut);
  }
  // Hung from the top line, `drop` pixels lower; the bottom follows the ink.
  Cut hung(int drop = 0) const { return {top_ + drop, 0}; }

 private:
  int top_;
};

class Plain {
 public:
  Plain() { bottom_ = inkOf(letter("g", kPlainSize, kInk, false)).bottom; }

  void add(Atlas& atlas, const std::string& prefix, const std::string& ch, Cut cut) const {
    auto face = letter(ch, kPlainSize, kInk, false);
    std::vector<Bitmap> canvases;
    for (const Pt& boil : kBoil) {
      auto b = blank(kCanvasW, kCanvasH);
      paste(b, face, boil.x, boil.y);
      canvases.push_back(b);
    }
    addGlyph(atlas, prefix, canvases, cut);
  }
  // Standing on the bottom line, `lift` pixels higher; the top follows the ink.
  Cut standing(int lift = 0) const { return {kCanvasH, bottom_ - lift}; }

 private:
  int bottom_;
};

std::string plainSymbolPrefix(char c) {
  switch (c) {
    case '!': return "exclamation point";
    case '#': return "hashtag";
    case '\'': return "apostraphie";
    case ',': return "comma";
    case '.': return "period";
    case '?': return "question mark";
    default: return std::string(1, c);
  }
}

std::string boldSymbolPrefix(char c) {
  switch (c) {
    case '!': return "EXCLAMATION POINT bold";
    case '\'': return "APOSTRAPHIE bold";
    case '.': return "PERIOD bold";
    case '?': return "QUESTION MARK bold";
    default: return std::string("bold ") + c;
  }
}

}  // namespace

void makeAlphabet(Output& out) {
  Atlas atlas;
  const Plain plain;
  const Bold bold;
  for (char c = 'a'; c <= 'z'; ++c) plain.add(atlas, std::string(1, c) + " lowercase", std::string(1, c), plain.standing());
  for (char c = 'A'; c <= 'Z'; ++c) plain.add(atlas, std::string(1, c) + " capital", std::string(1, c), plain.standing());
  for (char c = 'A'; c <= 'Z'; ++c) bold.add(atlas, std::string(1, c) + " bold", std::string(1, c), bold.hung());
  for (char c = '0'; c <= '9'; ++c) {
    plain.add(atlas, std::string(1, c), std::string(1, c), plain.standing());
    bold.add(atlas, std::string("bold") + c, std::string(1, c), bold.hung());
  }
  for (char c : kSymbols) {
    std::string ch(1, c);
    // The layout raises the plain apostrophe by 20 and the minus by 16.
    int lift = c == '\'' ? 20 : c == '-' ? 16 : 0;
    plain.add(atlas, plainSymbolPrefix(c), ch, plain.standing(lift));
    if (c == '_') continue;  // bold text spells it as a blank
    // Bold: the full stop is lowered by 45, the minus by 20; the apostrophe
    // is raised by 20 and the brackets by 5. The opening bracket is moved
    // 65 px left and drawn 58 px right of that, the closing one moved 20 px
    // left and drawn 12 px left of that: blank columns put both back on
    // the cursor, and let the next letter follow the opening one closely.
    Cut cut = bold.hung(c == '.' ? 45 : c == '-' ? 20 : c == '\'' ? -20 : c == '(' || c == ')' ? -5 : 0);
    if (c == '(') cut.padLeft = 7, cut.padRight = 58;
    if (c == ')') cut.padLeft = 32;
    bold.add(atlas, boldSymbolPrefix(c), ch, cut);
  }
  out.atlas(kImages + "alphabet", atlas);
}

}  // namespace contentgen
