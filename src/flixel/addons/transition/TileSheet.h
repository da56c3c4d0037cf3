#pragma once
// The built-in transition tile sheets: one row of seventeen 32 x 32 frames,
// from empty to full, a white shape growing from the central 2 x 2 pixels.
// Pixels are opaque white or transparent white, nothing between.

#include <functional>

#include "platform/image/Image.h"

namespace flixel::addons::transition {

// `inside(frame, dx, dy)`: whether a pixel whose centre lies (dx, dy) from
// the frame's centre is covered in that frame (1 … 15; 0 is empty, 16 full).
platform::image::Image makeTileSheet(const std::function<bool(int frame, double dx, double dy)>& inside);

}  // namespace flixel::addons::transition
