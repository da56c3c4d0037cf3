// Reading the text form of 20,000 glyphs against 10,000 (one pass per line,
// so the ratio stays near 2, with the attribute pattern compiled once for
// the whole run), and building a bitmap font of 10,000 glyphs with
// `fromAngelCode` against parsing the same description alone (the
// difference is the cost of cutting the glyph frames).
#include <benchmark/benchmark.h>

#include <set>
#include <string>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxBitmapFont.h"
#include "flixel/graphics/frames/bmfont/BMFont.h"
#include "flixel/graphics/frames/bmfont/BMFontUtil.h"
#include "platform/display/BitmapData.h"
#include "runtime/EReg.h"

namespace {

using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxBitmapFont;
using flixel::graphics::frames::bmfont::BMFont;
using flixel::graphics::frames::bmfont::BMFontUtil;

std::string description(int glyphs) {
  std::string s =
      "info face=\"Bench\" size=16 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
      "padding=0,0,0,0 spacing=1,1\ncommon lineHeight=18 base=14 scaleW=1024 scaleH=1024 pages=1 packed=0\n"
      "page id=0 file=\"bench.png\"\nchars count=" +
      std::to_string(glyphs) + "\n";
  for (int i = 0; i < glyphs; ++i)
    s += "char id=" + std::to_string(33 + i) + " x=" + std::to_string((i % 100) * 10) +
         " y=" + std::to_string((i / 100) % 100 * 10) +
         " width=9 height=9 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15\n";
  return s;
}

void BM_TextForm(benchmark::State& state) {
  const std::string text = description(int(state.range(0)));
  std::set<const runtime::EReg*> patterns;
  for (auto _ : state) {
    patterns.insert(BMFontUtil::attFinder().get());
    benchmark::DoNotOptimize(BMFont::fromText(text)->chars->size());
  }
  state.counters["patterns"] = double(patterns.size());
}
BENCHMARK(BM_TextForm)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ParseOnlyBaseline(benchmark::State& state) {
  const runtime::Dynamic text(description(10000));
  for (auto _ : state) benchmark::DoNotOptimize(BMFont::parse(text)->chars->size());
}
BENCHMARK(BM_ParseOnlyBaseline)->Unit(benchmark::kMillisecond);

void BM_FromAngelCode(benchmark::State& state) {
  const runtime::Dynamic text(description(10000));
  for (auto _ : state) {
    // A fresh uncached graphic each time, so the font is built and not
    // reused; destroying it disposes its bitmap, so that is fresh too.
    state.PauseTiming();
    auto bitmap = runtime::make<platform::display::BitmapData>(1024, 1024, true, 0u);
    runtime::Ref<FlxGraphic> graphic = FlxGraphic::fromBitmapData(bitmap, false, std::nullopt, false);
    state.ResumeTiming();
    runtime::Ref<FlxBitmapFont> font = FlxBitmapFont::fromAngelCode(runtime::Dynamic(graphic), text);
    benchmark::DoNotOptimize(font->frames.size());
    graphic->destroy();
  }
}
BENCHMARK(BM_FromAngelCode)->Unit(benchmark::kMillisecond);

}  // namespace
