/*
 * Boxes the pixels in which two frames differ. To place one object, the same scene is drawn with
 * it visible and again with it hidden, and the two frames go through that comparison. Right and
 * bottom edges are exclusive throughout, and an empty box means that no difference was found.
 */
#include "support/DrawnPixels.h"

#include <algorithm>
#include <cmath>

#include "flixel/FlxBasic.h"

namespace testsupport {

bool PixelBox::within(const PixelBox& outer, int slack) const {
  return left >= outer.left - slack && top >= outer.top - slack && right <= outer.right + slack &&
         bottom <= outer.bottom + slack;
}

bool PixelBox::overlaps(const PixelBox& other) const {
  // Boxes that only touch do not overlap: with edges exclusive, 0 to 10 and 10 to 20 share no
  // pixel.
  return !empty() && !other.empty() && left < other.right && other.left < right && top < other.bottom &&
         other.top < bottom;
}

std::ostream& operator<<(std::ostream& out, const PixelBox& box) {
  if (box.empty()) return out << "(nothing)";
  return out << "(" << box.left << ", " << box.top << ") to (" << box.right << ", " << box.bottom << ")";
}

PixelBox boxOf(double x, double y, double width, double height) {
  // For x = 1.5 and width 2 the box runs from 1 to 4, so partly covered pixels count.
  return {int(std::floor(x)), int(std::floor(y)), int(std::ceil(x + width)), int(std::ceil(y + height))};
}

PixelBox changedBox(const platform::image::Image& a, const platform::image::Image& b, const PixelBox& area) {
  PixelBox found{0, 0, 0, 0};
  // Frames of different sizes give the same empty box as equal frames.
  if (a.width != b.width || a.height != b.height) return found;
  const PixelBox whole{0, 0, a.width, a.height};
  // Clamping keeps the pixel index inside the frame; an area wholly outside it leaves loops that
  // never run.
  const PixelBox scan = area.empty()
                            ? whole
                            : PixelBox{std::max(area.left, 0), std::max(area.top, 0),
                                       std::min(area.right, a.width), std::min(area.bottom, a.height)};
  bool any = false;
  for (int y = scan.top; y < scan.bottom; ++y)
    for (int x = scan.left; x < scan.right; ++x) {
      const size_t at = size_t(y) * size_t(a.width) + size_t(x);
      if (a.pixels[at] == b.pixels[at]) continue;
      // Without this start, the minimums below would stay at the initial 0.
      if (!any) found = {x, y, x + 1, y + 1};
      any = true;
      found.left = std::min(found.left, x);
      found.right = std::max(found.right, x + 1);
      found.top = std::min(found.top, y);
      found.bottom = std::max(found.bottom, y + 1);
    }
  return found;
}

PixelBox whereShown(flixel::FlxBasic& thing, const std::function<platform::image::Image()>& redraw,
                    const PixelBox& area) {
  const bool was = thing.visible;
  thing.visible = true;
  const platform::image::Image shown = redraw();
  thing.visible = false;
  const platform::image::Image hidden = redraw();
  thing.visible = was;
  return changedBox(shown, hidden, area);
}

}  // namespace testsupport
