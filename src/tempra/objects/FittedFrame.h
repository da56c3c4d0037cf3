#pragma once
// What the hitbox of a note's last fit to its frame was made from and what
// it came to. The hitbox is a function of the scale and the frame's size
// alone; the fit then puts the origin and offsets where the hitbox and the
// note type's offsets say. A note whose hitbox still is what the same scale
// and frame made it last time, and whose origin and offsets are still where
// they go for it, would be fitted to the same values again.

#include <cstdint>

namespace tempra::objects {

struct FittedFrame {
  double scaleX, scaleY;
  int32_t frameWidth, frameHeight;
  double width, height;
};

}  // namespace tempra::objects
