/*
 * Paints the sprite's own drawing with the matrix, colour, blend, clip and smoothing it is handed;
 * children are not painted here.
 */
#include "platform/display/Sprite.h"

namespace platform::display {

void Sprite::paint(BitmapData& target, const RenderState& s) const {
  graphics_.render(target, s.matrix, s.color, s.blend, s.clip, s.smoothing);
}

}  // namespace platform::display
