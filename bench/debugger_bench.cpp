// The debugger overlay's building blocks against what they stand for:
// - 1,000 resizes of a window: pixels redrawn (bitmap versions changed) and
//   heap allocations, both expected to be none, since the decorations are
//   one-colour strips stretched by scale;
// - a pointer move routed over 1,000 nodes (the hit test, "mouseOver" and
//   "mouseOut", the bubbling walk) against a plain loop over the same nodes'
//   bounds: time per move and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Window.h"
#include "flixel/system/ui/FlxSystemButton.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/PointerRouter.h"
#include "platform/display/Sprite.h"
#include "runtime/Registry.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
using flixel::system::debug::Window;
using platform::display::Bitmap;
using platform::display::BitmapData;
using runtime::make;
using runtime::Ref;

template <class F>
double secondsOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uint64_t pixelVersions(const Window& window) {
  uint64_t sum = 0;
  for (const Bitmap* part : {window._shadow.get(), window._background.get(), window._header.get(), window._handle.get(),
                             window._closeButton->_icon.get()})
    sum += part->bitmapData->version();
  return sum;
}

void BM_WindowResizes(benchmark::State& state) {
  flixel::system::FlxAssets::registerDefaultFonts();
  auto window = make<Window>("Watch", nullptr, 200, 120, true, std::nullopt, true);
  window->resize(300, 300);  // the title's first layout at a width
  long allocated = 0;
  uint64_t redrawn = 0;
  double seconds = 0;
  for (auto _ : state) {
    const uint64_t versions = pixelVersions(*window);
    const long before = allocations;
    seconds += secondsOf([&] {
      for (int i = 0; i < 1000; ++i) window->resize(100 + i % 400, 80 + i % 300);
    });
    allocated += allocations - before;
    redrawn += pixelVersions(*window) - versions;
  }
  const double runs = double(state.iterations());
  state.counters["us/1000 resizes"] = seconds / runs * 1e6;
  state.counters["allocations/1000 resizes"] = double(allocated) / runs;
  state.counters["bitmaps redrawn/1000 resizes"] = double(redrawn) / runs;
}
BENCHMARK(BM_WindowResizes);

void BM_PointerMoveOverAThousandNodes(benchmark::State& state) {
  auto root = make<platform::display::Sprite>();
  root->setStageRoot(true);
  auto pixels = make<BitmapData>(10, 10, true, 0xFFFFFFFFu);
  std::vector<Ref<Bitmap>> nodes;
  std::vector<platform::geom::Rectangle> bounds;
  // Two hundred groups of five in a grid, so that the walk has parents to
  // bubble through.
  for (int group = 0; group < 200; ++group) {
    auto holder = make<platform::display::Sprite>();
    holder->x = (group % 10) * 120;
    holder->y = (group / 10) * 30;
    root->addChild(holder.get());
    for (int i = 0; i < 5; ++i) {
      auto node = make<Bitmap>(pixels);
      node->x = i * 22;
      holder->addChild(node.get());
      nodes.push_back(node);
      bounds.push_back(node->getBounds(root.get()));
    }
  }
  platform::display::PointerRouter router(root.get());
  // Alternating between the first node (painted first, found last) and a
  // spot over nothing, so each move changes the node under the pointer.
  const double points[2][2] = {{bounds[0].x + 5, bounds[0].y + 5}, {1279, 719}};
  double routed = 0, plain = 0;
  int found = 0;
  for (auto _ : state) {
    for (const auto& p : points) {
      routed += secondsOf([&] { router.mouseMove(p[0], p[1]); });
      plain += secondsOf([&] {
        for (size_t i = bounds.size(); i-- > 0;)
          if (bounds[i].contains(p[0], p[1])) {
            ++found;
            break;
          }
      });
    }
  }
  benchmark::DoNotOptimize(found);
  const double moves = 2.0 * double(state.iterations());
  state.counters["us/routed move"] = routed / moves * 1e6;
  state.counters["us/plain loop"] = plain / moves * 1e6;
  state.counters["ratio"] = plain > 0 ? routed / plain : 0;
}
BENCHMARK(BM_PointerMoveOverAThousandNodes);

}  // namespace
