// What the character editor shows besides the stage: its pixel backdrop (a
// small picture the editor draws eight times larger, unsmoothed), and the
// sheet its built-in template names, a plain grey figure with the five
// poses the template lists.

#include <cmath>

#include "Output.h"

namespace contentgen {
namespace {

// The pixel backdrop: 320 x 192 pixels of hard-edged sky, hills and a
// checkered ground whose grass edge lies where the editor's characters
// stand.
Bitmap pixelBackdrop() {
  const int w = 320, h = 192;
  auto b = blank(w, h, 0xFF5CA8F0);
  const uint32_t sky[] = {0xFF4A8FE0, 0xFF5CA8F0, 0xFF74B8F4, 0xFF8CC8F8};
  for (int band = 0; band < 4; ++band) fill(b, 0, band * 24, w, 24, sky[band]);
  // Clouds: stacked rectangles, two tones.
  const int clouds[][2] = {{20, 14}, {120, 30}, {230, 10}, {280, 44}};
  for (const auto& c : clouds) {
    fill(b, c[0], c[1] + 4, 36, 8, 0xFFFFFFFF);
    fill(b, c[0] + 8, c[1], 18, 6, 0xFFFFFFFF);
    fill(b, c[0] + 2, c[1] + 12, 32, 2, 0xFFD8E8F8);
  }
  // Far hills in steps, then the near ones.
  for (int x = 0; x < w; ++x) {
    const int far = 96 + int(10 * std::sin(x / 23.0)) + int(6 * std::sin(x / 7.0 + 1));
    fill(b, x, far - (far % 2), 1, h, 0xFF2E8A5A);
    const int near = 116 + int(8 * std::sin(x / 31.0 + 2));
    fill(b, x, near - (near % 2), 1, h, 0xFF3FA66A);
  }
  // The ground: a grass edge and a checkered earth below it.
  fill(b, 0, 134, w, 6, 0xFF5CD05C);
  fill(b, 0, 140, w, 2, 0xFF2E8A3A);
  for (int y = 142; y < h; y += 8)
    for (int x = 0; x < w; x += 8) fill(b, x, y, 8, 8, ((x + y) / 8) % 2 ? 0xFFB8702E : 0xFF8C5020);
  // A few flowers on the edge.
  for (int x = 12; x < w; x += 44) {
    fill(b, x, 130, 2, 4, 0xFF2E8A3A);
    fill(b, x - 1, 127, 4, 3, x % 3 ? 0xFFF0E040 : 0xFFF06090);
  }
  return b;
}

enum class Point { None, Left, Down, Up, Right };

// A grey figure on its frame: head, body and arms, one arm towards
// `point`, bobbing by `bob` pixels.
Bitmap mannequin(Point point, double bob) {
  const int w = 300, h = 420;
  auto b = blank(w, h);
  const double cx = w / 2.0, floor = h - 10;
  const double hip = floor - 150 + bob * 0.4, shoulder = hip - 130 + bob, head = shoulder - 52;
  Pen()
      .line(4, 0x2A2A2A)
      .fill(0x8E8E8E)
      .roundRect(cx - 34, hip, 28, floor - hip, 10)
      .roundRect(cx + 6, hip, 28, floor - hip, 10)
      .into(b);
  double lx = -40, ly = 90, rx = 40, ry = 90;
  switch (point) {
    case Point::Left:
      lx = -110, ly = -10;
      break;
    case Point::Right:
      rx = 110, ry = -10;
      break;
    case Point::Up:
      lx = -30, ly = -100, rx = 30, ry = -100;
      break;
    case Point::Down:
      lx = -60, ly = 120, rx = 60, ry = 120;
      break;
    case Point::None:
      break;
  }
  Pen()
      .line(20, 0xA1A1A1)
      .poly({{cx - 40, shoulder + 16}, {cx - 40 + lx * 0.8, shoulder + 16 + ly * 0.8}})
      .poly({{cx + 40, shoulder + 16}, {cx + 40 + rx * 0.8, shoulder + 16 + ry * 0.8}})
      .into(b);
  Pen().line(4, 0x2A2A2A).fill(0xA1A1A1).roundRect(cx - 48, shoulder, 96, hip - shoulder + 14, 22).into(b);
  Pen().line(4, 0x2A2A2A).fill(0xB8B8B8).circle(cx, head, 44).into(b);
  // A visor that turns with the pose.
  const double look = point == Point::Left ? -12 : point == Point::Right ? 12 : 0;
  const double lift = point == Point::Up ? -8 : point == Point::Down ? 8 : 0;
  Pen().noLine().fill(0x3A3A3A).roundRect(cx - 30 + look, head - 10 + lift, 60, 16, 8).into(b);
  return b;
}

}  // namespace

void makeCharacterEditor(Output& out) {
  out.picture(kImages + "SonicP2/GreenHill.png", pixelBackdrop());

  Atlas sheet;
  std::vector<Bitmap> idle;
  for (int i = 0; i < 4; ++i) idle.push_back(mannequin(Point::None, 6 * std::sin(i * 3.14159265 / 4)));
  sheet.add("Dad idle dance", idle);
  const std::pair<const char*, Point> poses[] = {
      {"LEFT", Point::Left}, {"DOWN", Point::Down}, {"UP", Point::Up}, {"RIGHT", Point::Right}};
  for (const auto& [word, point] : poses)
    sheet.add(std::string("Dad Sing Note ") + word, {mannequin(point, -2), mannequin(point, 0)});
  out.atlas(kImages + "characters/template", sheet);
}

}  // namespace contentgen
