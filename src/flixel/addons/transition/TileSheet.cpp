/*
 * Starts from a fully transparent sheet and turns on the pixels that the given shape covers, frame
 * by frame.
 */
#include "flixel/addons/transition/TileSheet.h"

namespace flixel::addons::transition {

platform::image::Image makeTileSheet(const std::function<bool(int frame, double dx, double dy)>& inside) {
  constexpr int kSide = 32, kFrames = 17;
  platform::image::Image image;
  image.width = kSide * kFrames;
  image.height = kSide;
  image.pixels.assign(size_t(image.width * image.height), 0x00FFFFFF);
  for (int frame = 1; frame < kFrames; ++frame)
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        // Half a pixel is added to reach the centre: x = 0 gives -15.5 and x = 31 gives 15.5,
        // symmetric about the middle.
        const double dx = x + 0.5 - kSide / 2.0, dy = y + 0.5 - kSide / 2.0;
        // The last frame is filled without asking the shape.
        if (frame == kFrames - 1 || inside(frame, dx, dy))
          image.pixels[size_t(y * image.width + frame * kSide + x)] = 0xFFFFFFFF;
      }
  return image;
}

}  // namespace flixel::addons::transition
