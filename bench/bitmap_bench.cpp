// A 1280 x 720 frame of mixed vector shapes and text, against a plain fill
// of the same bitmap.
#include <benchmark/benchmark.h>

#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace {

using namespace platform;

void BM_PlainFill(benchmark::State& state) {
  auto frame = runtime::make<display::BitmapData>(1280, 720, true, 0u);
  // Starts at opaque black and goes up by one per fill, so successive fills write different
  // values; the alpha byte stays 0xFF for the first 16,777,216 fills.
  uint32_t colour = 0xFF000000;
  for (auto _ : state) {
    frame->fillRect(frame->rect(), colour++);
    benchmark::DoNotOptimize(frame->data());
  }
}
BENCHMARK(BM_PlainFill)->Unit(benchmark::kMillisecond);

runtime::Ref<display::Sprite> scene() {
  // A function-local static, so the font file is registered once however often a scene is built.
  static std::string family =
      text::Font::registerFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  auto root = runtime::make<display::Sprite>();
  auto shapes = runtime::make<display::Shape>();
  auto& g = shapes->graphics();
  for (int i = 0; i < 40; ++i) {
    // Cells of 160 x 144 in 8 columns and 5 rows fill the frame exactly; i = 13 lands in column 5,
    // row 1, at (800, 144).
    double x = (i % 8) * 160, y = (i / 8) * 144;
    g.lineStyle(2, 0x202020);
    g.beginFill(0x3060A0 + i * 997, 0.8);
    // Four kinds of outline in turn, ten of each. The partly transparent fill makes them blend
    // with the background.
    switch (i % 4) {
      case 0: g.drawCircle(x + 70, y + 70, 60); break;
      case 1: g.drawRoundRect(x + 10, y + 10, 140, 120, 30); break;
      case 2: g.drawEllipse(x + 5, y + 30, 150, 80); break;
      default: g.moveTo(x + 80, y + 5), g.lineTo(x + 155, y + 135), g.lineTo(x + 5, y + 135);
    }
    g.endFill();
  }
  geom::Matrix box;
  box.createGradientBox(1280, 100);
  g.beginGradientFill(display::GradientType::LINEAR, {0xFF0000, 0x0000FF}, {1, 0.5}, {0, 255}, &box);
  g.drawRect(0, 620, 1280, 100);
  g.endFill();
  root->addChild(shapes.get());
  // Two columns and three rows of wrapped text in sizes 16 to 36; the last field is at (640, 440).
  // They are added after the shapes and so are drawn over them.
  for (int i = 0; i < 6; ++i) {
    auto field = runtime::make<text::TextField>();
    field->embedFonts = true;
    field->defaultTextFormat.font = family;
    field->defaultTextFormat.size = 16 + i * 4;
    field->defaultTextFormat.color = 0xFFFFFF;
    field->wordWrap = true;
    field->set_width(600);
    field->set_height(200);
    field->set_text("The quick brown fox jumps over the lazy dog, again and again, line " +
                    std::to_string(i));
    field->x = (i % 2) * 640;
    field->y = (i / 2) * 220;
    root->addChild(field.get());
  }
  return root;
}

void BM_MixedFrame(benchmark::State& state) {
  auto frame = runtime::make<display::BitmapData>(1280, 720, true, 0u);
  // Built once outside the loop, so the timing covers drawing the scene and not creating it.
  auto root = scene();
  for (auto _ : state) {
    // Restores an opaque background each pass; otherwise the translucent shapes would build up
    // over the previous frame. This fill is part of the measured time.
    frame->fillRect(frame->rect(), 0xFF000000);
    frame->draw(*root);
    benchmark::DoNotOptimize(frame->data());
  }
}
BENCHMARK(BM_MixedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
