#pragma once
// The character editor's camera-point marker: an 11 x 11 white plus sign,
// one pixel thick, on a transparent ground. Drawn in code so the editor
// needs no picture file; the requested size is ignored.

#include "platform/display/BitmapData.h"

namespace tempra::states::editors {

class Crosshair : public platform::display::BitmapData {
  RUNTIME_OBJECT(Crosshair)
 public:
  static constexpr int SIZE = 11;

  void construct(int width = 0, int height = 0, bool transparent = true, uint32_t fillRGBA = 0xFFFFFFFF);
};

}  // namespace tempra::states::editors
