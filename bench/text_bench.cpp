// Text sprites: drawing a 200-character text whose look did not change must
// not rasterise again (reported as rasterisations per frame, which must be
// 0, against the cost of one forced rasterisation of the same text), and the
// time of one rasterisation of a wrapped 1,000-character paragraph.
#include <benchmark/benchmark.h>

#include <string>

#include "flixel/FlxG.h"
#include "flixel/system/FlxAssets.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "platform/text/TextField.h"
#include "support/BuiltContent.h"

namespace {

using flixel::text::FlxText;

class CountingText : public FlxText {
  RUNTIME_OBJECT(CountingText)
 public:
  void applyFormats(TextFormat& scratch, bool useBorderColor = false) override {
    if (!useBorderColor) ++paints;
    FlxText::applyFormats(scratch, useBorderColor);
  }
  long paints = 0;
};

std::string words(size_t length) {
  static const std::string source = "the quick brown fox jumps over the lazy dog ";
  std::string out;
  while (out.size() < length) out += source;
  out.resize(length);
  return out;
}

// The bundled fonts, from the built content: without them every text falls
// back to a face with no glyphs and the figures measure nothing.
void useBundledFonts() {
  flixel::system::frontEnds::AssetFrontEnd::setContentRoot(benchsupport::builtContent());
}

runtime::Ref<CountingText> makeText(size_t length, double fieldWidth) {
  flixel::system::FlxAssets::registerDefaultFonts();
  flixel::FlxG::renderTile = true;
  auto text = runtime::make<CountingText>(0, 0, fieldWidth, words(length), 16);
  text->regenGraphic();
  text->paints = 0;
  return text;
}

// A frame of an unchanged text: the size queries and regeneration a draw
// makes, with nothing stale.
void BM_UnchangedText(benchmark::State& state) {
  useBundledFonts();
  auto text = makeText(200, 300);
  long frames = 0;
  for (auto _ : state) {
    text->regenGraphic();
    benchmark::DoNotOptimize(text->get_width() + text->get_height());
    ++frames;
  }
  state.counters["rasterisations_per_frame"] = double(text->paints) / double(frames);
}
BENCHMARK(BM_UnchangedText);

// The baseline: the same text forced to rasterise every frame.
void BM_ForcedText(benchmark::State& state) {
  useBundledFonts();
  auto text = makeText(200, 300);
  for (auto _ : state) {
    text->_regen = true;
    text->regenGraphic();
  }
  state.counters["rasterisations_per_frame"] = double(text->paints) / double(state.iterations());
}
BENCHMARK(BM_ForcedText)->Unit(benchmark::kMillisecond);

// One rasterisation of a 1,000-character paragraph wrapped at 400 pixels:
// two texts of that length take turns, so every frame lays out and paints
// anew (a text set to its own value would not repaint).
void BM_WrappedParagraph(benchmark::State& state) {
  useBundledFonts();
  auto text = makeText(1000, 400);
  const std::string texts[2] = {words(1000), words(999) + "!"};
  size_t frame = 0;
  for (auto _ : state) {
    text->set_text(texts[++frame % 2]);
    text->regenGraphic();
  }
  state.counters["rasterisations_per_frame"] = double(text->paints) / double(frame);
  state.counters["lines"] = text->textField->numLines();
}
BENCHMARK(BM_WrappedParagraph)->Unit(benchmark::kMillisecond);

}  // namespace
