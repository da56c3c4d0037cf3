// The chart editor's own pictures: the snap marker beside the strum line,
// one frame per snap the editor offers, and the arrow of an event marker.

#include <string>
#include <vector>

#include "Output.h"

namespace contentgen {

void makeChartEditor(Output& out) {
  // Snaps in the editor's order; each frame names its snap on a chip whose
  // colour moves from warm (coarse) to cool (fine).
  const int snaps[] = {4, 8, 12, 16, 20, 24, 32, 48, 64, 96, 192};
  std::vector<Bitmap> frames;
  const int count = int(sizeof snaps / sizeof snaps[0]);
  for (int i = 0; i < count; ++i) {
    auto frame = blank(30, 24);
    const uint32_t chip = mix(0xFFF25C3A, 0xFF3A8CF2, double(i) / (count - 1));
    Pen().line(2, 0x101018).fill(chip & 0xFFFFFF).roundRect(1, 1, 28, 22, 6).into(frame);
    text(frame, std::to_string(snaps[i]), 15, 3, snaps[i] >= 100 ? 12 : 15, 0xFFFFFF, true, true);
    frames.push_back(frame);
  }
  Atlas quant;
  quant.add("chart_quant", frames);
  out.atlas(kImages + "editors/chart_quant", quant);

  // A diamond with a flag: it reads as "something happens here" at the
  // grid's cell size and is told apart from the four note arrows.
  auto arrow = blank(40, 40);
  Pen().line(3, 0x101018).fill(0xE8E8F0).poly({{20, 2}, {38, 20}, {20, 38}, {2, 20}}).into(arrow);
  Pen().noLine().fill(0x7A4FD8).poly({{20, 9}, {31, 20}, {20, 31}, {9, 20}}).into(arrow);
  Pen().noLine().fill(0xFFFFFF).rect(18, 13, 4, 10).rect(18, 25, 4, 4).into(arrow);
  out.picture(kImages + "editors/eventArrow.png", arrow);
}

}  // namespace contentgen
