// What the shell shows before and around the menus: the branding logo, the
// fallback screen and the volume tray.

#include "Output.h"

namespace contentgen {

void makeShell(Output& out) {
  auto logo = blank(720, 360);
  Pen().noLine().fill(0x7B5CE0, 0.9).poly(starShape(360, 150, 120, 52)).into(logo);
  Pen().noLine().fill(0xFFE27A).circle(360, 150, 34).into(logo);
  text(logo, "ZINDLE WORKS", 360, 270, 46, 0xF2EEFF, true, true);
  out.picture(kImages + "branding/zindleworks.png", logo);

  // The fallback screen, shown whole at 1280 x 720.
  auto uhoh = blank(1280, 720, 0xFF000000);
  verticalGradient(uhoh, 0, 0, 1280, 720, 0xFF0D0B22, 0xFF2B1F4E);
  Pen().line(10, 0xF2475C).fill(0x1A1433).circle(640, 260, 110).into(uhoh);
  text(uhoh, "!", 640, 170, 150, 0xF2475C, true, true);
  text(uhoh, "Something went wrong.", 640, 420, 48, 0xFFFFFF, true, true);
  text(uhoh, "Press ENTER to go back to the title.", 640, 500, 28, 0xB8B0E0, false, true);
  out.picture(kImages + "uhoh.png", uhoh);

  auto box = blank(260, 146);
  Pen().line(4, 0x0B0A18).fill(0x221B45, 0.92).roundRect(2, 2, 256, 142, 18).into(box);
  text(box, "VOLUME", 130, 100, 22, 0xE8E2FF, true, true);
  out.picture(kImages + "soundtray/volumebox.png", box);

  // bars_n lights the first n of ten bars, rising left to right.
  for (int n = 1; n <= 10; ++n) {
    auto bars = blank(203, 57);
    for (int i = 0; i < 10; ++i) {
      double h = 12 + i * 4.5;
      uint32_t colour = i < n ? 0xFF8BE0FF : 0xFF3A3360;
      fill(bars, 3 + i * 20, 57 - h, 16, h, colour);
    }
    out.picture(kImages + "soundtray/bars_" + std::to_string(n) + ".png", bars);
  }
}

}  // namespace contentgen
