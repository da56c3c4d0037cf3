#pragma once
// What fitting a note to its frame (its hitbox, origin and offsets, as the
// modchart placement does each frame) read and what it left. The fit is a
// function of these inputs alone, and writes nothing but these outputs: a
// note whose values all still equal those of its last fit would be fitted to
// the same values again, so the fit can be skipped.

#include <cstdint>
#include <optional>

namespace tempra::objects {

class Note;

struct FittedFrame {
  // Inputs: the scale, the frame's size and the note type's offsets.
  double scaleX, scaleY;
  int32_t frameWidth, frameHeight;
  double typeOffsetX, typeOffsetY;
  // Outputs: the hitbox, the origin and the offsets.
  double width, height, originX, originY, offsetX, offsetY;

  // The note's values now; none for a note whose fit may do more than write
  // them: one of a class of its own, or whose origin or offsets are points
  // that report their changes.
  static std::optional<FittedFrame> of(const Note& note);
  // Whether `of(note)` would give these values, bit for bit (NaN and the
  // sign of zero included).
  bool holdsFor(const Note& note) const;
};

}  // namespace tempra::objects
