#pragma once
// Where a thing shows in a drawn frame: drawn again with the thing hidden,
// the frame differs exactly where it showed. Picture tests use it to say
// that a label lies inside its button, that a title stands clear of the
// display around it, or that nothing is drawn over an open list.

#include <functional>
#include <ostream>

#include "platform/image/Image.h"

namespace flixel {
class FlxBasic;
}

namespace testsupport {

// Screen pixels [left, right) x [top, bottom).
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool empty() const { return right <= left || bottom <= top; }
  // Inside `outer` grown by `slack` pixels on each side.
  bool within(const PixelBox& outer, int slack = 0) const;
  bool overlaps(const PixelBox& other) const;
};
std::ostream& operator<<(std::ostream& out, const PixelBox& box);

// The pixels a rectangle in screen units covers, rounded outwards.
PixelBox boxOf(double x, double y, double width, double height);

// Around the pixels of `area` (the whole frame when empty) where two
// frames of one size differ.
PixelBox changedBox(const platform::image::Image& a, const platform::image::Image& b,
                    const PixelBox& area = {});

// The frame `redraw` gives with `thing` shown and with it hidden, compared
// over `area`; `thing` is shown again after.
PixelBox whereShown(flixel::FlxBasic& thing, const std::function<platform::image::Image()>& redraw,
                    const PixelBox& area = {});

}  // namespace testsupport
