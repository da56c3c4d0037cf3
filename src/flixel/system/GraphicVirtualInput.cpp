/*
 * Paints the pictures of an on-screen pad into one bitmap: two circles at fixed places, then a
 * plate for each button listed in `VirtualInputData`, at the position given there.
 */
#include "flixel/system/GraphicVirtualInput.h"

#include <cstdio>
#include <string>

#include "flixel/system/VirtualInputData.h"
#include "platform/display/Sprite.h"
#include "runtime/Bind.h"

namespace flixel::system {

namespace {

constexpr uint32_t kPlate = 0x4B4B4B;
constexpr uint32_t kMark = 0xE6E6E6;

// (dx, dy) is a unit step towards the tip. Up, (0, -1), at (66, 22.5) gives the tip (66, 10.5) and
// the base corners (78, 28.5) and (54, 28.5).
void drawArrow(platform::display::Graphics& g, double cx, double cy, int dx, int dy) {
  g.beginFill(kMark);
  double s = 12;
  g.moveTo(cx + dx * s, cy + dy * s);
  g.lineTo(cx - dy * s - dx * s * 0.5, cy + dx * s - dy * s * 0.5);
  g.lineTo(cx + dy * s - dx * s * 0.5, cy - dx * s - dy * s * 0.5);
  g.lineTo(cx + dx * s, cy + dy * s);
  g.endFill();
}

// Each button is a rounded plate; directions carry an arrow, letters a dot
// pattern with as many dots as the letter's place (a = 1 ... y = 6).
void drawButton(platform::display::Graphics& g, const std::string& name, double x, double y) {
  g.beginFill(kPlate, 0.8);
  g.drawRoundRect(x, y, 132, 45, 16, 16);
  g.endFill();
  double cx = x + 66, cy = y + 22.5;
  if (name == "up") return drawArrow(g, cx, cy, 0, -1);
  if (name == "down") return drawArrow(g, cx, cy, 0, 1);
  if (name == "left") return drawArrow(g, cx, cy, -1, 0);
  if (name == "right") return drawArrow(g, cx, cy, 1, 0);
  const std::string letters = "abcxy";
  // "x" is at index 3 and gets four dots. A name not found yields -1 + 1 = 0, a plate without a
  // mark.
  int dots = int(letters.find(name)) + 1;
  g.beginFill(kMark);
  // Centres the row: four dots sit at -21, -7, 7 and 21 from the middle.
  for (int i = 0; i < dots; ++i) g.drawCircle(cx + (i - (dots - 1) / 2.0) * 14, cy, 4);
  g.endFill();
}

}  // namespace

void GraphicVirtualInput::construct(int, int, bool transparent, uint32_t) {
  BitmapData::construct(399, 183, transparent, 0);
  auto sprite = runtime::make<platform::display::Sprite>();
  platform::display::Graphics& g = sprite->graphics();
  g.beginFill(kPlate, 0.6);
  g.drawCircle(42, 42, 41);
  g.endFill();
  g.beginFill(kMark, 0.9);
  g.drawCircle(26, 85 + 26, 25);
  g.endFill();
  const std::string& list = VirtualInputData::text();
  size_t start = 0;
  // A line counts only when a newline ends it, the last one included.
  for (size_t end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
    std::string line = list.substr(start, end - start);
    std::string name = line.substr(0, line.find(' '));
    // These two are the circles already drawn above.
    if (name == "base" || name == "thumb") continue;
    double bx = 0, by = 0;
    // Numbers that cannot be read leave the position at 0.
    std::sscanf(line.c_str() + line.find('=') + 1, "%lf %lf", &bx, &by);
    drawButton(g, name, bx, by);
  }
  draw(*sprite);
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<GraphicVirtualInput>("flixel.system.GraphicVirtualInput")
      .constructor<int, int, bool, uint32_t>({0, 0, true, runtime::Dynamic(0xFFFFFFFFu)});
}

}  // namespace flixel::system
