// The display add-ons against what they stand for:
// - a full-screen backdrop of 64 x 64 tiles against plain sprites making the
//   same quads: time per draw, the ratio, batches per camera (one) and heap
//   allocations per draw (none);
// - a 1280 x 720 tiled sprite: batches and triangles per draw (one, two);
// - typing a 600-character paragraph's line breaks in (`start`) against one
//   layout of it: the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/display/FlxBackdrop.h"
#include "flixel/addons/display/FlxTiledSprite.h"
#include "flixel/addons/text/FlxTypeText.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawBaseItem.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "flixel/system/FlxAssets.h"
#include "platform/display/BitmapData.h"
#include "platform/text/TextField.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

// Runs the callable once; the end time is read in the return expression, after it has finished.
template <class F>
double secondsOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Follows the linked draw list from its head; an empty list has a null head and gives 0.
size_t batchesOn(const flixel::FlxCamera& camera) {
  size_t n = 0;
  for (auto* item = camera.drawStackHead(); item; item = item->next) ++n;
  return n;
}

void BM_BackdropAgainstPlainSprites(benchmark::State& state) {
  flixel::FlxG::renderTile = true;
  flixel::FlxG::renderBlit = false;
  auto tile = make<platform::display::BitmapData>(64, 64, true, 0xFF3366AAu);
  auto camera = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  // The sprites get a camera of their own, so the batches counted for the backdrop don't include
  // theirs.
  auto plainCamera = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  auto backdrop = make<flixel::addons::display::FlxBackdrop>(Dynamic(tile));
  backdrop->set_camera(camera.get());
  backdrop->setPosition(-13, -7);
  // 22 columns from x = -77 reach 1331 and 13 rows from y = -71 reach 761, so the 286 quads cover
  // the 1280 x 720 view past its right and bottom edges.
  const size_t quads = 22 * 13;
  std::vector<Ref<flixel::FlxSprite>> sprites;
  for (size_t i = 0; i < quads; ++i) {
    // The column is i % 22 and the row is i / 22, divided as integers before the conversion to
    // double. For i = 23 both are 1, which puts the sprite at (-13, -7), the backdrop's own
    // position.
    auto sprite = make<flixel::FlxSprite>(-13.0 - 64 + 64.0 * double(i % 22),
                                          -7.0 + 64.0 * double(i / 22) - 64, Dynamic(tile));
    sprite->set_camera(plainCamera.get());
    sprites.push_back(sprite);
  }
  // An untimed first draw of each sprite, so first-use work is not charged to the loop.
  for (auto& s : sprites) s->draw();
  // Made last, after the sprites took their points from the pools.
  camera->clearDrawStack();
  backdrop->draw();
  double backdropSeconds = 0, plainSeconds = 0;
  long allocated = 0;
  size_t batches = 0;
  for (auto _ : state) {
    // Both lists are emptied outside the timed parts. Without this, items would pile up from pass
    // to pass and the batch count would no longer describe one draw.
    camera->clearDrawStack();
    plainCamera->clearDrawStack();
    const long before = allocations;
    backdropSeconds += secondsOf([&] { backdrop->draw(); });
    // Read right after the backdrop's draw, which keeps the sprites' allocations out of the total.
    allocated += allocations - before;
    batches = batchesOn(*camera);
    plainSeconds += secondsOf([&] {
      for (auto& s : sprites) s->draw();
    });
  }
  camera->clearDrawStack();
  plainCamera->clearDrawStack();
  const double draws = double(state.iterations());
  // Total seconds over draws, in microseconds: 0.5 s over 1,000 draws gives 500.
  state.counters["backdrop us/draw"] = backdropSeconds / draws * 1e6;
  state.counters["sprites us/draw"] = plainSeconds / draws * 1e6;
  state.counters["ratio"] = plainSeconds > 0 ? backdropSeconds / plainSeconds : 0;
  state.counters["batches/camera"] = double(batches);
  state.counters["allocs/draw"] = double(allocated) / draws;
  if (allocated != 0) state.SkipWithError("the backdrop draw allocated");
  if (batches != 1) state.SkipWithError("the backdrop needed more than one batch");
  // The sprites and the backdrop are destroyed only after both draw lists were cleared above.
  backdrop->destroy();
  for (auto& s : sprites) s->destroy();
}
BENCHMARK(BM_BackdropAgainstPlainSprites)->Unit(benchmark::kMicrosecond);

void BM_FullScreenTiledSprite(benchmark::State& state) {
  flixel::FlxG::renderTile = true;
  flixel::FlxG::renderBlit = false;
  auto camera = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  // The 48-pixel tile fits 15 times into 720 but 26 and two thirds times into 1280, so the last
  // column is cut. One quad per tile would take 27 x 15 = 405 quads, where the check below accepts
  // just two triangles.
  auto tiled = make<flixel::addons::display::FlxTiledSprite>(
      Dynamic(make<platform::display::BitmapData>(48, 48, true, 0xFF33AA66u)), 1280, 720);
  tiled->set_camera(camera.get());
  size_t batches = 0;
  int triangles = 0;
  for (auto _ : state) {
    camera->clearDrawStack();
    tiled->set_scrollX(tiled->scrollX + 1);  // rebuilt every frame, as a scrolling pattern is
    tiled->draw();
    batches = batchesOn(*camera);
    // An empty list or a first item of another type makes the cast null, and the resulting 0
    // triangles fail the check after the loop.
    auto* batch = dynamic_cast<flixel::graphics::tile::FlxDrawTrianglesItem*>(camera->drawStackHead());
    triangles = batch ? batch->get_numTriangles() : 0;
  }
  camera->clearDrawStack();
  state.counters["batches/draw"] = double(batches);
  state.counters["triangles/draw"] = triangles;
  // These are the values of the last pass, since each pass overwrites them.
  if (batches != 1 || triangles != 2) state.SkipWithError("not one batch of two triangles");
  tiled->destroy();
}
BENCHMARK(BM_FullScreenTiledSprite)->Unit(benchmark::kMicrosecond);

// Joins words with single spaces until the text is long enough, then cuts it to the exact length,
// even inside a word: paragraph(5) builds "the quick" and returns "the q". The 14 in the index
// must match the number of words in the array.
std::string paragraph(size_t length) {
  const std::string words[] = {"the",  "quick", "brown", "fox",  "jumps",  "over",    "a",
                               "lazy", "dog",   "while", "five", "boxing", "wizards", "watch"};
  std::string out;
  for (size_t i = 0; out.size() < length; ++i) {
    if (!out.empty()) out += ' ';
    out += words[i % 14];
  }
  return out.substr(0, length);
}

void BM_TypeTextStartAgainstOneLayout(benchmark::State& state) {
  flixel::system::FlxAssets::registerDefaultFonts();
  const std::string text = paragraph(600);
  auto typer = make<flixel::addons::text::FlxTypeText>(0, 0, 400, text, 16);
  // Same width of 400 and size of 16 as the typer, so both break the same text under the same
  // limits.
  auto layout = make<flixel::text::FlxText>(0, 0, 400, std::string(), 16);
  double startSeconds = 0, layoutSeconds = 0;
  int lines = 0;
  for (auto _ : state) {
    typer->resetText(text);
    startSeconds += secondsOf([&] { typer->start(0.04, true); });
    // Emptied outside the timed part, so that the timed call below changes the text instead of
    // setting the same string again.
    layout->set_text(std::string());
    layoutSeconds += secondsOf([&] {
      layout->set_text(text);
      // Asking for the line count inside the timed part also charges any layout work put off until
      // the lines are needed.
      lines = layout->textField->numLines();
    });
  }
  state.counters["start us"] = startSeconds / double(state.iterations()) * 1e6;
  state.counters["layout us"] = layoutSeconds / double(state.iterations()) * 1e6;
  state.counters["ratio"] = layoutSeconds > 0 ? startSeconds / layoutSeconds : 0;
  state.counters["lines"] = lines;
  typer->destroy();
  layout->destroy();
}
BENCHMARK(BM_TypeTextStartAgainstOneLayout)->Unit(benchmark::kMillisecond);

}  // namespace
