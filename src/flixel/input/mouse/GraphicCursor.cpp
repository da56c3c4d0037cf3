/*
 * Paints the arrow pixel by pixel while the bitmap is constructed. construct() tests a pixel's
 * centre against the kArrow polygon, then tests its four neighbours to choose outline or fill.
 * Skipped pixels keep the transparent background.
 */
#include "flixel/input/mouse/GraphicCursor.h"

#include <array>

#include "runtime/Bind.h"

namespace flixel::input::mouse {

const std::string GraphicCursor::resourceName = "__ASSET__:bitmap_flixel_input_mouse__FlxMouse_GraphicCursor";

namespace {

constexpr uint32_t kOutline = 0xFF1E1E1E;
constexpr uint32_t kFill = 0xFFD2D2D2;

struct Vertex {
  double x, y;
};

// The arrow's outline, clockwise from the tip.
constexpr std::array<Vertex, 7> kArrow{{{0, 0}, {20, 20}, {11.5, 20.5}, {16.5, 30}, {12.5, 31.5}, {7.5, 22}, {0, 28}}};

// Even-odd test: an edge crossed to the right of the point flips the result. Comparing y first
// keeps horizontal edges away from the division. For (1.5, 5.5) just the diagonal counts, crossed
// at x = 5.5, so the point is inside.
bool insideArrow(double px, double py) {
  bool inside = false;
  for (size_t i = 0, j = kArrow.size() - 1; i < kArrow.size(); j = i++) {
    const Vertex& a = kArrow[i];
    const Vertex& b = kArrow[j];
    if ((a.y > py) != (b.y > py) && px < (b.x - a.x) * (py - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

bool covered(int x, int y) {
  if (x < 0 || y < 0 || x >= GraphicCursor::WIDTH || y >= GraphicCursor::HEIGHT) return false;
  return insideArrow(x + 0.5, y + 0.5);
}

}  // namespace

void GraphicCursor::construct(int, int) {
  BitmapData::construct(WIDTH, HEIGHT, true, 0);
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      // The tip's centre (0.5, 0.5) lies exactly on the diagonal, where the strict < rejects it,
      // so pixel (0, 0) is let in by hand.
      if (!covered(x, y) && !(x == 0 && y == 0)) continue;
      const bool edge = !covered(x - 1, y) || !covered(x + 1, y) || !covered(x, y - 1) || !covered(x, y + 1);
      setPixel32(x, y, edge ? kOutline : kFill);
    }
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<GraphicCursor>("flixel.input.mouse.GraphicCursor")
      .constructor<int, int>({0, 0})
      .staticField("resourceName", &GraphicCursor::resourceName);
}

}  // namespace flixel::input::mouse
