// Reading a Sparrow atlas of 1,000 SubTextures against a bare XML parse of
// the same text (the reader's own cost is the difference), and finding the
// cached graphic of a bitmap with 10 against 5,000 graphics in the cache
// (the lookup goes through an index by bitmap, so the ratio stays near 1).
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxAtlasFrames.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxAtlasFrames;
using platform::display::BitmapData;

const std::string& atlasText() {
  static const std::string text = [] {
    std::string s = "<TextureAtlas imagePath=\"sheet.png\">\n";
    for (int i = 0; i < 1000; ++i) {
      int x = (i % 40) * 50, y = (i / 40) * 50;
      s += "  <SubTexture name=\"note" + std::to_string(10000 + i) + "\" x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) +
           "\" width=\"48\" height=\"48\" frameX=\"-1\" frameY=\"-1\" frameWidth=\"50\" "
           "frameHeight=\"50\"" +
           (i % 3 == 0 ? " rotated=\"true\"" : "") + "/>\n";
    }
    return s + "</TextureAtlas>\n";
  }();
  return text;
}

void BM_PugixmlParseBaseline(benchmark::State& state) {
  const std::string& text = atlasText();
  for (auto _ : state) {
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    benchmark::DoNotOptimize(doc.first_child());
  }
}
BENCHMARK(BM_PugixmlParseBaseline)->Unit(benchmark::kMicrosecond);

void BM_FromSparrow1000(benchmark::State& state) {
  const std::string& text = atlasText();
  auto bitmap = runtime::make<BitmapData>(2000, 1250, true, 0u);
  for (auto _ : state) {
    // A fresh uncached graphic each time, so the atlas is read and not reused.
    runtime::Ref<FlxGraphic> graphic = FlxGraphic::fromBitmapData(bitmap, false, std::nullopt, false);
    runtime::Ref<FlxAtlasFrames> atlas =
        FlxAtlasFrames::fromSparrow(runtime::Dynamic(graphic), runtime::Dynamic(text));
    benchmark::DoNotOptimize(atlas->get_numFrames());
    atlas->destroy();
  }
}
BENCHMARK(BM_FromSparrow1000)->Unit(benchmark::kMicrosecond);

void BM_FromBitmapDataLookup(benchmark::State& state) {
  FlxG::bitmap->reset();
  std::vector<runtime::Ref<BitmapData>> bitmaps;
  for (int64_t i = 0; i < state.range(0); ++i) {
    bitmaps.push_back(runtime::make<BitmapData>(1, 1, true, 0u));
    FlxGraphic::fromBitmapData(bitmaps.back());
  }
  const runtime::Ref<BitmapData>& probe = bitmaps[bitmaps.size() / 2];
  for (auto _ : state) benchmark::DoNotOptimize(FlxGraphic::fromBitmapData(probe).get());
  FlxG::bitmap->reset();
}
BENCHMARK(BM_FromBitmapDataLookup)->Arg(10)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
