// The default stage (its pictures, its file and its script) and the
// starry scenery the options screens reuse.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Output.h"

namespace contentgen {
namespace {

void starField(const Bitmap& b, int count, uint64_t seed, double maxRadius) {
  Random random(seed);
  Pen pen;
  for (int i = 0; i < count; ++i) {
    double alpha = random.range(0.35, 1);
    pen.noLine().fill(mix(0xFFFFFF, 0xBFD4FF, random.unit()), alpha)
        .circle(random.range(0, b->width()), random.range(0, b->height()), random.range(0.8, maxRadius));
    pen.into(b);
  }
}

}  // namespace

void makeStage(Output& out) {
  const std::string dir = kImages + "stage/";
  auto sky = blank(2400, 1200);
  verticalGradient(sky, 0, 0, 2400, 1200, 0xFF0B1030, 0xFF3B2A66);
  starField(sky, 220, 7, 2.6);
  Pen().noLine().fill(0xF6F1D8, 0.9).circle(1900, 260, 90).into(sky);
  Pen().noLine().fill(0x211A44).poly({{0, 1200}, {0, 880}, {300, 760}, {620, 900}, {980, 720}, {1400, 880},
                                      {1800, 760}, {2400, 900}, {2400, 1200}}).into(sky);
  out.picture(dir + "sky.png", sky);

  auto floor = blank(2600, 500);
  verticalGradient(floor, 0, 0, 2600, 500, 0xFF3A3158, 0xFF14102A);
  for (int x = 0; x < 2600; x += 160) fill(floor, x, 0, 4, 500, 0x40000000);
  fill(floor, 0, 0, 2600, 10, 0xFFB7A6F0);
  out.picture(dir + "floor.png", floor);

  auto lights = blank(2400, 360);
  fill(lights, 0, 0, 2400, 60, 0xFF1A1433);
  for (int i = 0; i < 6; ++i) {
    double cx = 200 + i * 400;
    Pen().noLine().fill(0xFFF3C4, 0.10).poly({{cx - 30, 60}, {cx + 30, 60}, {cx + 160, 360}, {cx - 160, 360}}).into(lights);
    Pen().line(4, 0x0B0A18).fill(0x5A5080).roundRect(cx - 40, 30, 80, 50, 10).into(lights);
    Pen().noLine().fill(0xFFF3C4).ellipse(cx - 26, 66, 52, 14).into(lights);
  }
  out.picture(dir + "lights.png", lights);

  // The backdrop and floor the editors stand characters in front of: the
  // same night as the stage, drawn flatter so offsets read clearly. Wide
  // enough that a player, standing 670 px further left, still has them
  // behind the whole view.
  auto backdrop = blank(2560, 1300);
  verticalGradient(backdrop, 0, 0, 2560, 1300, 0xFF10163A, 0xFF2E2458);
  starField(backdrop, 180, 11, 2.2);
  for (int x = 0; x < 2560; x += 240) fill(backdrop, x, 0, 2, 1300, 0x18FFFFFF);
  out.picture(kImages + "stageback.png", backdrop);

  auto boards = blank(2240, 400);
  verticalGradient(boards, 0, 0, 2240, 400, 0xFF443A66, 0xFF1A1530);
  for (int x = 0; x < 2240; x += 120) fill(boards, x, 0, 3, 400, 0x30000000);
  fill(boards, 0, 0, 2240, 8, 0xFFC2B4F4);
  out.picture(kImages + "stagefront.png", boards);

  // Each singer's picture ends 25 px below the floor's top edge, so all
  // three stand on it, and the group fits the view at the stage's zoom from
  // the girlfriend's camera point a song starts on.
  out.text("assets/shared/stages/stage.json",
           "{\n\t\"directory\": \"\",\n\t\"defaultZoom\": 0.9,\n\t\"isPixelStage\": false,\n"
           "\t\"boyfriend\": [770, 95],\n\t\"girlfriend\": [400, 345],\n\t\"opponent\": [100, 265],\n"
           "\t\"hide_girlfriend\": false,\n\t\"camera_boyfriend\": [0, 0],\n\t\"camera_opponent\": [0, 0],\n"
           "\t\"camera_girlfriend\": [0, 0],\n\t\"camera_speed\": 1\n}\n");
  out.text("assets/shared/stages/stage.hx",
           "function onLoad() {\n"
           "\tvar sky = new BGSprite('stage/sky', -600, -300, 0.9, 0.9);\n"
           "\tadd(sky);\n"
           "\tvar floor = new BGSprite('stage/floor', -650, 720);\n"
           "\tadd(floor);\n"
           "\tvar lights = new BGSprite('stage/lights', -500, 60, 1.3, 1.3);\n"
           "\tadd(lights);\n"
           "}\n");

  // The options screens' night sky: a still star layer and two atlases.
  const std::string polus = kImages + "stage/polus/";
  auto stars = blank(1280, 720);
  starField(stars, 160, 21, 2.2);
  out.picture(polus + "stars.png", stars);

  // The offset screen places these at fixed points, scales and scroll
  // factors, under a camera scrolled to (120, 130) at zoom 0.8 that only
  // zooms in from there. Each layer is drawn over what that view can show
  // of it, 20 px beyond, so the scenery fills the window.
  struct Layer {
    double x, y, scale, scroll;
  };
  struct Seen {
    int left, top, right, bottom;  // in the frame's own pixels
  };
  auto seen = [](const Layer& l) {
    const double viewLeft = -180, viewTop = -110, viewRight = 1460, viewBottom = 830;
    auto local = [&](double view, double at, double scroll) { return (view - (at - scroll)) / l.scale; };
    return Seen{int(std::floor(local(viewLeft, l.x, 120 * l.scroll))), int(std::floor(local(viewTop, l.y, 130 * l.scroll))),
                int(std::ceil(local(viewRight, l.x, 120 * l.scroll))), int(std::ceil(local(viewBottom, l.y, 130 * l.scroll)))};
  };
  // A frame reaching to the view's far edges; only the part in view is painted.
  auto trimmedLayer = [](Atlas& atlas, const std::string& prefix, const Seen& v, const std::function<void(const Bitmap&, int, int)>& paint) {
    const int left = std::max(0, v.left), top = std::max(0, v.top);
    auto painted = blank(v.right - left, v.bottom - top);
    paint(painted, left, top);
    // Rows above the first ink stay out of the sheet.
    const uint32_t* px = painted->data();
    int first = 0;
    while (first < painted->height() - 1) {
      bool ink = false;
      for (int x = 0; x < painted->width() && !ink; ++x) ink = (px[first * painted->width() + x] >> 24) != 0;
      if (ink) break;
      ++first;
    }
    auto kept = blank(painted->width(), painted->height() - first);
    kept->copyPixels(*painted, {0, double(first), double(painted->width()), double(kept->height())}, {0, 0});
    atlas.addTrimmed(prefix, kept, v.right, v.bottom, left, top + first);
  };

  Atlas skyAtlas;
  const Seen skySeen = seen({-1432, -874, 2, 0.3});
  auto deep = blank(skySeen.right, skySeen.bottom);
  verticalGradient(deep, 0, 0, deep->width(), deep->height(), 0xFF070A22, 0xFF2A1E55);
  skyAtlas.add("sky", {deep});
  trimmedLayer(skyAtlas, "stars", seen({-1805, -1500, 2, 1.1}), [](const Bitmap& b, int, int) { starField(b, 120, 33, 3); });
  out.atlas(polus + "sky", skyAtlas);

  // Ridges and ground in view terms: the back ridge rises to about y 260,
  // the front one to 420, and the floor the player stands on starts at 610.
  Atlas ground;
  const Layer backAt{-2169, -85, 1, 0.8}, frontAt{-2067, 75, 1, 0.9}, groundAt{-2010, -39, 1, 1};
  auto ridge = [](const Bitmap& b, uint32_t rgb, double crest, double swing, double waves, double phase, double shiftY) {
    std::vector<Pt> outline{{0, double(b->height())}};
    for (int x = 0; x <= b->width(); x += 40)
      outline.push_back({double(x), crest - shiftY + swing * std::sin(x / double(b->width()) * waves * 6.2831853 + phase)});
    outline.push_back({double(b->width()), double(b->height())});
    Pen().noLine().fill(rgb).poly(outline).into(b);
  };
  const double backShift = backAt.y - 130 * backAt.scroll, frontShift = frontAt.y - 130 * frontAt.scroll;
  trimmedLayer(ground, "bgBack", seen(backAt), [&](const Bitmap& b, int, int top) {
    ridge(b, 0x2B2152, 300, 40, 3, 0.4, backShift + top);
  });
  trimmedLayer(ground, "bgFront", seen(frontAt), [&](const Bitmap& b, int, int top) {
    ridge(b, 0x3D2F6E, 460, 35, 4, 1.7, frontShift + top);
  });
  const double groundShift = groundAt.y - 130 * groundAt.scroll;
  trimmedLayer(ground, "groundnew", seen(groundAt), [&](const Bitmap& b, int, int top) {
    const int surface = std::max(0, int(610 - groundShift - top));
    verticalGradient(b, 0, surface, b->width(), b->height() - surface, 0xFF4A3A80, 0xFF1A1433);
  });
  out.atlas(polus + "bg2", ground);
}

}  // namespace contentgen
