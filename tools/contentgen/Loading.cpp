// The loading screen's picture: a moon over a hill, drawn on transparency
// so the screen's own green shows round it.

#include "Output.h"

namespace contentgen {

void makeLoading(Output& out) {
  constexpr uint32_t kInk = 0x0B0A18;
  auto picture = blank(960, 720);
  Pen().noLine().fill(0xFFE27A, 0.35).circle(480, 300, 250).into(picture);
  Pen().line(10, kInk).fill(0xF2EEFF).circle(480, 300, 170).into(picture);
  Pen().noLine().fill(0xC9C2E8).circle(420, 250, 34).circle(540, 340, 24).into(picture);
  Pen().line(10, kInk).fill(0x2B1F4E).roundRect(60, 520, 840, 260, 120).into(picture);
  text(picture, "LOADING", 480, 590, 72, 0xF2EEFF, true, true);
  out.picture("assets/shared/images/tempay.png", picture);
}

}  // namespace contentgen
