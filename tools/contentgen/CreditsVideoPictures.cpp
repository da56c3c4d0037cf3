// The pictures of the video credits: the controls hint drawn over the
// video and the small figure that pops up late in the credits and waves.

#include <cmath>

#include "Draw.h"
#include "Output.h"

namespace contentgen {

namespace {

constexpr uint32_t kInk = 0x0B0A18, kPaper = 0xF2EEFF, kSkin = 0xF3C9A0, kShirt = 0x42C6E0, kHair = 0x3D6FD1;

Bitmap cutsceneHint() {
  auto b = blank(1280, 48);
  fill(b, 0, 0, 1280, 48, 0xB00B0A18);
  text(b, "ENTER: skip", 24, 10, 22, kPaper, true);
  return b;
}

// A head and shoulders peeking up, one arm waving through `swing`
// (-1 .. 1).
Bitmap waving(double swing) {
  auto b = blank(260, 240);
  Pen().line(6, kInk).fill(kShirt).roundRect(60, 150, 140, 110, 40).into(b);
  const double angle = swing * 0.6;
  const Pt shoulder{188, 170};
  const Pt hand{shoulder.x + 70 * std::sin(angle + 0.4), shoulder.y - 90 * std::cos(angle + 0.4)};
  Pen().line(20, kShirt).poly({shoulder, hand}).into(b);
  Pen().line(5, kInk).fill(kSkin).circle(hand.x, hand.y, 16).into(b);
  Pen().line(6, kInk).fill(kSkin).circle(130, 100, 62).into(b);
  Pen().noLine().fill(kHair).ellipse(68, 30, 124, 50).into(b);
  Pen()
      .noLine()
      .fill(kInk)
      .ellipse(102, 90, 12, 22)
      .ellipse(146, 90, 12, 22)
      .ellipse(112, 126, 36, 18)
      .into(b);
  return b;
}

}  // namespace

void makeCreditsVideoPictures(Output& out) {
  out.picture(kImages + "menu/common/controls_cutscene.png", cutsceneHint());
  Atlas hi;
  std::vector<Bitmap> frames;
  for (int i = 0; i < 16; ++i) frames.push_back(waving(std::sin(i * 3.14159265 / 4)));
  hi.add("hi", frames);
  out.atlas(kImages + "menu/credits/hi", hi);
}

}  // namespace contentgen
