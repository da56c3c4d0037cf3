// The heads-up display: the countdown words, the health bar's frame and
// tablet, the time bar, and the health icons (normal and losing face).

#include "Output.h"

namespace contentgen {
namespace {

Bitmap word(const std::string& w, int width, int height, uint32_t rgb) {
  auto b = blank(width, height);
  Pen().line(8, 0x14102A).fill(0x2A2350, 0.85).roundRect(6, 6, width - 12, height - 12, 30).into(b);
  text(b, w, width / 2.0, height / 2.0 - height * 0.3, height * 0.42, rgb, true, true);
  return b;
}

// Two 150 px faces side by side: normal, then losing.
Bitmap icon(uint32_t skin, uint32_t hair, uint32_t rim) {
  auto b = blank(300, 150);
  for (int face = 0; face < 2; ++face) {
    double cx = 75 + face * 150, cy = 80;
    Pen().line(6, 0x14102A).fill(skin).circle(cx, cy, 52).into(b);
    Pen().noLine().fill(hair).ellipse(cx - 54, cy - 70, 108, 52).into(b);
    Pen().line(5, rim).noLine().circle(cx, cy, 60).into(b);
    Pen eyes;
    eyes.noLine().fill(0x14102A);
    if (face == 0) {
      eyes.ellipse(cx - 26, cy - 12, 12, 20).ellipse(cx + 14, cy - 12, 12, 20).into(b);
      Pen().noLine().fill(0x14102A).ellipse(cx - 18, cy + 16, 36, 18).into(b);
    } else {
      eyes.poly({{cx - 30, cy - 14}, {cx - 12, cy - 4}, {cx - 30, cy - 2}})
          .poly({{cx + 30, cy - 14}, {cx + 12, cy - 4}, {cx + 30, cy - 2}})
          .into(b);
      Pen().noLine().fill(0x14102A).poly({{cx - 20, cy + 30}, {cx + 20, cy + 30}, {cx, cy + 18}}).into(b);
      Pen().noLine().fill(0x7FD0FF).ellipse(cx + 26, cy - 2, 8, 14).into(b);
    }
  }
  return b;
}

}  // namespace

void makeHud(Output& out) {
  out.picture(kImages + "get-ready.png", word("GET READY", 600, 200, 0xFFE27A));
  out.picture(kImages + "ready.png", word("READY?", 520, 200, 0xFFFFFF));
  out.picture(kImages + "set.png", word("SET", 420, 200, 0xFFFFFF));
  out.picture(kImages + "go.png", word("GO!", 440, 220, 0x8BF59B));

  // The bar's frame: a 3 px rim around a clear inside, where the fill shows.
  auto guide = blank(600, 20);
  fill(guide, 0, 0, 600, 20, 0xFF0B0A18);
  fill(guide, 3, 3, 594, 14, 0x00000000);
  out.picture(kImages + "hud/healthBarGuide.png", guide);

  // The tablet the bar sits in. The display lays it on at 0.53, 46 px left
  // of and 38 px above the bar, so its clear window (1132 x 38 from
  // (88, 72)) falls on the bar's 600 x 20.
  auto tablet = blank(1308, 182);
  Pen().line(6, 0x0B0A18).fill(0x2A2250, 0.92).roundRect(6, 6, 1296, 170, 56).into(tablet);
  Pen().noLine().fill(0xFFFFFF, 0.12).roundRect(44, 22, 1220, 16, 8).into(tablet);
  Pen().noLine().fill(0x0B0A18).roundRect(76, 62, 1156, 58, 16).into(tablet);
  Pen().line(4, 0x14102A).fill(0x7A4FC4).circle(40, 91, 13).circle(1268, 91, 13).into(tablet);
  fill(tablet, 88, 72, 1132, 38, 0x00000000);
  Atlas bar;
  bar.add("healthbar", {tablet});
  out.atlas(kImages + "hud/healthBarFG", bar);

  auto time = blank(400, 20);
  fill(time, 0, 0, 400, 20, 0xFF0B0A18);
  fill(time, 3, 3, 394, 14, 0xFF2E2A4A);
  out.picture(kImages + "timeBar.png", time);

  out.picture(kImages + "icons/bf.png", icon(0xF3C9A0, 0x3D6FD1, 0x42C6E0));
  out.picture(kImages + "icons/dad.png", icon(0xE8D4F0, 0x24193A, 0x7A4FC4));
  out.picture(kImages + "icons/gf.png", icon(0xF6CDB0, 0x8A2D3E, 0xE0445A));
  out.picture(kImages + "icons/icon-face.png", icon(0xD8D8E0, 0x8E8EA0, 0xB0B0C0));
  // The player's earlier look, which the icon's old-icon swap shows.
  out.picture(kImages + "icons/bf-old.png", icon(0xF3C9A0, 0x2B2B2B, 0xE0B040));
}

}  // namespace contentgen
