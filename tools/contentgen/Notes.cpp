// Notes, receptors, hold pieces, hit splashes and hold covers, in the
// regular and the hurt look, and the two note skins that name them.

#include <array>
#include <cmath>

#include "Output.h"

namespace contentgen {
namespace {

struct Lane {
  const char* colour;      // colour word of the note prefixes
  const char* direction;   // receptor words
  const char* holdEnd;     // hold-end prefix
  uint32_t rgb;
  double degrees;          // turn of the up-pointing arrow
};
// Left, down, up, right.
const std::array<Lane, 4> kLanes = {{
    {"purple", "left", "pruple end hold", 0xA25CE6, -90},
    {"blue", "down", "blue hold end", 0x3DA8F5, 180},
    {"green", "up", "green hold end", 0x3FD86B, 0},
    {"red", "right", "red hold end", 0xF2475C, 90},
}};

std::string upper(std::string s) {
  for (auto& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Note and receptor frames are 160 px square: shown at 0.7 they fill a
// 112 px lane.
constexpr int kNote = 160;

Bitmap arrow(uint32_t body, uint32_t rim, double degrees, double size = 148, int canvas = kNote, double glow = 0) {
  auto b = blank(canvas, canvas);
  double c = canvas / 2.0;
  if (glow > 0) Pen().noLine().fill(lighten(body, 0.5), 0.35).circle(c, c, size / 2 * glow).into(b);
  Pen().line(9, rim).fill(body).poly(arrowShape(size - 12)).into(b, c, c, 1, degrees);
  // A soft highlight on the upper part of the head.
  Pen().noLine().fill(0xFFFFFF, 0.28).poly(arrowShape((size - 12) * 0.55)).into(b, c, c - size * 0.1, 1, degrees);
  return b;
}

Bitmap hurtArrow(double degrees, double size = 148, int canvas = kNote, double glow = 0) {
  auto b = arrow(0x2B2330, 0xD6304A, degrees, size, canvas, glow);
  double c = canvas / 2.0, k = size * 0.16;
  Pen p;
  p.line(10, 0xFF5A6E);
  p.poly({{c - k, c - k}, {c + k, c + k}}).poly({{c + k, c - k}, {c - k, c + k}}).into(b);
  return b;
}

// Hold pieces are 43 px tall so the stretched pieces meet without gaps.
constexpr int kHoldWidth = 50, kHoldHeight = 43;

Bitmap holdPiece(uint32_t rgb) {
  auto b = blank(kHoldWidth, kHoldHeight);
  fill(b, 6, 0, kHoldWidth - 12, kHoldHeight, 0xFF000000 | darken(rgb, 0.35));
  fill(b, 10, 0, kHoldWidth - 20, kHoldHeight, 0xFF000000 | rgb);
  fill(b, 14, 0, 6, kHoldHeight, 0xFF000000 | lighten(rgb, 0.4));
  return b;
}

Bitmap holdEnd(uint32_t rgb) {
  auto b = blank(kHoldWidth, kHoldHeight);
  Pen().noLine().fill(darken(rgb, 0.35)).roundRect(6, -20, kHoldWidth - 12, kHoldHeight + 20, 19).into(b);
  Pen().noLine().fill(rgb).roundRect(10, -20, kHoldWidth - 20, kHoldHeight + 16, 15).into(b);
  fill(b, 14, 0, 6, kHoldHeight - 12, 0xFF000000 | lighten(rgb, 0.4));
  return b;
}

void noteAtlas(Output& out, const std::string& name, bool hurt) {
  Atlas atlas;
  for (const auto& lane : kLanes) {
    uint32_t body = hurt ? 0x2B2330 : lane.rgb;
    atlas.add(lane.colour, {hurt ? hurtArrow(lane.degrees) : arrow(lane.rgb, darken(lane.rgb, 0.55), lane.degrees)},
              true);
    atlas.add(std::string(lane.colour) + " hold piece", {holdPiece(hurt ? 0x6A2233 : body)}, true);
    atlas.add(lane.holdEnd, {holdEnd(hurt ? 0x6A2233 : body)}, true);
  }
  for (const auto& lane : kLanes) {
    std::string dir = lane.direction;
    atlas.add("arrow" + upper(dir), {arrow(0x8C9BB4, 0x3A4258, lane.degrees)});
    uint32_t base = hurt ? 0x6A2233 : lane.rgb;
    atlas.add(dir + " press", {arrow(lighten(base, 0.45), darken(base, 0.4), lane.degrees, 136),
                               arrow(lighten(base, 0.55), darken(base, 0.4), lane.degrees, 128)});
    std::vector<Bitmap> confirm;
    for (int i = 0; i < 4; ++i) {
      double size = 150 + 6 * (i < 2 ? i : 3 - i);
      confirm.push_back(hurt ? hurtArrow(lane.degrees, size, 210, 1.25 - 0.05 * i)
                             : arrow(lighten(lane.rgb, 0.25), 0xFFFFFF, lane.degrees, size, 210, 1.3 - 0.06 * i));
    }
    atlas.add(dir + " confirm", confirm);
  }
  out.atlas(kImages + name, atlas);
}

// The quantised skins' notes: every lane in one red, so that the colour a
// division's hue shift gives is the same in every lane.
void quantNoteAtlas(Output& out) {
  constexpr uint32_t kBody = 0xF2475C;
  Atlas atlas;
  for (const auto& lane : kLanes) atlas.add(lane.colour, {arrow(kBody, darken(kBody, 0.55), lane.degrees)}, true);
  out.atlas(kImages + "QUANTNOTE_assets", atlas);
}

// Splash frames are 285 px square: set up at a receptor with its -20
// offset, a splash centres on it.
constexpr int kSplash = 285;

std::vector<Bitmap> burst(uint32_t rgb, int seed) {
  Random random(seed);
  std::vector<Bitmap> frames;
  constexpr int kFrames = 5;
  double c = kSplash / 2.0;
  for (int f = 0; f < kFrames; ++f) {
    auto b = blank(kSplash, kSplash);
    double t = (f + 1.0) / kFrames;
    double alpha = 1 - 0.8 * t;
    Pen().line(14 * (1 - t) + 3, rgb, alpha).circle(c, c, 40 + 85 * t).into(b);
    Pen pen;
    pen.noLine().fill(lighten(rgb, 0.4), alpha);
    for (int i = 0; i < 8; ++i) {
      double a = (i * 45 + random.range(-10, 10)) * 3.14159265358979 / 180;
      double r = 30 + 100 * t;
      pen.circle(c + r * std::cos(a), c + r * std::sin(a), 10 * (1 - t) + 3);
    }
    pen.into(b);
    frames.push_back(b);
  }
  return frames;
}

void splashAtlas(Output& out, const std::string& name, int look) {
  Atlas atlas;
  int seed = 11;
  for (const auto& lane : kLanes) {
    uint32_t rgb = look == 0 ? lane.rgb : look == 1 ? 0xF0F0F0 : 0xC0283F;
    atlas.add(std::string("note splash ") + lane.colour, burst(rgb, seed++));
  }
  out.atlas(kImages + name, atlas);
}

// Covers are placed like splashes but keep no offset: 324 px frames centre
// them on the receptor.
constexpr int kCover = 324;

Bitmap coverFrame(uint32_t rgb, double size, double alpha, double spin) {
  auto b = blank(kCover, kCover);
  double c = kCover / 2.0;
  Pen().noLine().fill(lighten(rgb, 0.3), alpha * 0.5).circle(c, c, size * 0.6).into(b);
  Pen().noLine().fill(0xFFFFFF, alpha).poly(starShape(0, 0, size * 0.5, size * 0.2)).into(b, c, c, 1, spin);
  return b;
}

void coverAtlas(Output& out) {
  Atlas atlas;
  for (const auto& lane : kLanes) {
    std::string colour = lane.colour;
    atlas.add(colour + "start", {coverFrame(lane.rgb, 30, 0.6, 0), coverFrame(lane.rgb, 55, 0.8, 10),
                                 coverFrame(lane.rgb, 75, 1, 20)});
    std::vector<Bitmap> loop, end;
    for (int i = 0; i < 4; ++i) loop.push_back(coverFrame(lane.rgb, 70 + 6 * (i % 2), 1, 30 + 18 * i));
    for (int i = 0; i < 4; ++i) end.push_back(coverFrame(lane.rgb, 80 + 18 * i, 0.8 - 0.18 * i, 100 + 15 * i));
    atlas.add(colour + "loop", loop);
    atlas.add(colour + "end", end);
  }
  out.atlas(kImages + "noteHoldCovers", atlas);
}

}  // namespace

void makeNotes(Output& out) {
  noteAtlas(out, "NOTE_assets", false);
  noteAtlas(out, "HURTNOTE_assets", true);
  quantNoteAtlas(out);
  splashAtlas(out, "noteSplashes", 0);
  splashAtlas(out, "QUANTnoteSplashes", 1);
  splashAtlas(out, "HURTnoteSplashes", 2);
  coverAtlas(out);
  // The quant skin draws the same atlas: quant colours come from the tint.
  out.text("assets/shared/noteskins/default.json",
           "{\n\t\"globalSkin\": \"NOTE_assets\",\n\t\"noteSplashSkin\": \"noteSplashes\",\n"
           "\t\"noteCoverSkin\": \"noteHoldCovers\",\n\t\"hasQuants\": true,\n\t\"isQuants\": false,\n"
           "\t\"isPixel\": false,\n\t\"antialiasing\": true\n}\n");
  out.text("assets/shared/noteskins/QUANTdefault.json",
           "{\n\t\"globalSkin\": \"NOTE_assets\",\n\t\"noteSplashSkin\": \"QUANTnoteSplashes\",\n"
           "\t\"noteCoverSkin\": \"noteHoldCovers\",\n\t\"hasQuants\": false,\n\t\"isQuants\": true,\n"
           "\t\"isPixel\": false,\n\t\"antialiasing\": true\n}\n");
}

}  // namespace contentgen
