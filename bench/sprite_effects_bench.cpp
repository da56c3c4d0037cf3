// Trails, the cloth sprite and the chainable effects in steady use:
// - a stamping draw of a 1280 x 720 trail area tracking 10 sprites against a
//   plain fill of its bitmap: the ratio, and heap allocations in the draws
//   between stamps (none);
// - one update of a 32 x 32 cloth (3 relaxation passes) against the same
//   steps over plain arrays: the ratio, and allocations per update (none);
// - an effect sprite waving a 256 x 256 target against a plain sprite of
//   that size: the ratio, and over 1,000 frames the graphics cache count
//   (constant) and texture uploads per frame (one). An upload is counted
//   where the renderer would make one: a drawn graphic whose bitmap is new
//   or changed since it was last drawn.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/effects/FlxClothSprite.h"
#include "flixel/addons/effects/FlxTrailArea.h"
#include "flixel/addons/effects/chainable/FlxEffectSprite.h"
#include "flixel/addons/effects/chainable/FlxWaveEffect.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawBaseItem.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/display/BitmapData.h"
#include "support/AllocationCounter.h"

namespace {

using bench::allocations;
using platform::display::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
namespace effects = flixel::addons::effects;

template <class F>
double secondsOf(F&& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void tileMode() {
  flixel::FlxG::renderTile = true;
  flixel::FlxG::renderBlit = false;
  flixel::FlxG::width = 1280;
  flixel::FlxG::height = 720;
}

void BM_TrailAreaStampAgainstPlainFill(benchmark::State& state) {
  tileMode();
  auto camera = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  auto area = make<effects::FlxTrailArea>(0, 0, 1280, 720, 0.8, 2);
  area->set_camera(camera.get());
  std::vector<Ref<flixel::FlxSprite>> sprites;
  for (int i = 0; i < 10; ++i) {
    auto s =
        make<flixel::FlxSprite>(60.0 + 110 * i, 100.0 + 40 * i,
                                Dynamic(make<BitmapData>(64, 64, true, 0xFF2080C0u + uint32_t(i) * 0x1000)));
    if (i % 3 == 1) s->set_angle(30);
    if (i % 3 == 2) s->scale->set(1.5, 1.5);
    sprites.push_back(s);
    area->add(s.get());
  }
  auto plain = make<BitmapData>(1280, 720, true, 0);
  for (int i = 0; i < 4; ++i) area->draw();  // warm: pools, batches, the graphic of the area bitmap
  camera->clearDrawStack();
  double stampSeconds = 0, fillSeconds = 0;
  long between = 0;
  for (auto _ : state) {
    for (auto& s : sprites) s->set_x(s->x + 1);
    const long before = allocations;
    area->draw();  // no stamp: `delay` 2
    between += allocations - before;
    stampSeconds += secondsOf([&] { area->draw(); });
    fillSeconds += secondsOf([&] { plain->fillRect(plain->rect(), 0x10203040u); });
    camera->clearDrawStack();
  }
  const double n = double(state.iterations());
  state.counters["stamp us"] = stampSeconds / n * 1e6;
  state.counters["fill us"] = fillSeconds / n * 1e6;
  state.counters["ratio"] = fillSeconds > 0 ? stampSeconds / fillSeconds : 0;
  state.counters["allocs/draw between stamps"] = double(between) / n;
  if (between != 0) state.SkipWithError("a draw between stamps allocated");
  area->destroy();
}
BENCHMARK(BM_TrailAreaStampAgainstPlainFill)->Unit(benchmark::kMillisecond);

// The cloth's steps written over plain arrays: what the records cost.
struct PlainCloth {
  std::vector<double> x, y, oldx, oldy;
  std::vector<char> pinned;
  std::vector<int> a, b;
  std::vector<double> length;

  explicit PlainCloth(const effects::FlxClothSprite& cloth) {
    for (const auto& p : cloth.points) {
      x.push_back(p.x);
      y.push_back(p.y);
      oldx.push_back(p.oldx);
      oldy.push_back(p.oldy);
      pinned.push_back(p.pinned);
    }
    for (const auto& c : cloth.constraints) {
      a.push_back(int(c.p0 - cloth.points.data()));
      b.push_back(int(c.p1 - cloth.points.data()));
      length.push_back(c.length);
    }
  }
  void update(double elapsed, double fx, double fy, double gx, double gy, int iterations) {
    for (size_t i = 0; i < x.size(); ++i) {
      if (pinned[i]) continue;
      const double vx = (x[i] - oldx[i]) * fx, vy = (y[i] - oldy[i]) * fy;
      oldx[i] = x[i];
      oldy[i] = y[i];
      x[i] += vx + elapsed * gx;
      y[i] += vy + elapsed * gy;
    }
    for (int k = 0; k < iterations; ++k)
      for (size_t c = 0; c < a.size(); ++c) {
        const int p = a[c], q = b[c];
        const double dx = x[q] - x[p], dy = y[q] - y[p];
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d == 0) continue;
        const double f = (length[c] - d) / d * 0.5;
        if (!pinned[p]) {
          x[p] -= dx * f;
          y[p] -= dy * f;
        }
        if (!pinned[q]) {
          x[q] += dx * f;
          y[q] += dy * f;
        }
      }
  }
};

void BM_ClothUpdateAgainstPlainArrays(benchmark::State& state) {
  tileMode();
  auto cloth =
      make<effects::FlxClothSprite>(0, 0, Dynamic(make<BitmapData>(256, 256, true, 0xFF808080u)), 32, 32);
  cloth->meshVelocity->set(0, 200);
  PlainCloth plain(*cloth);
  cloth->update(1.0 / 60);
  double clothSeconds = 0, plainSeconds = 0;
  long allocated = 0;
  for (auto _ : state) {
    const long before = allocations;
    clothSeconds += secondsOf([&] { cloth->update(1.0 / 60); });
    allocated += allocations - before;
    plainSeconds += secondsOf([&] { plain.update(1.0 / 60, 0.99, 0.99, 0, 200, 3); });
  }
  benchmark::DoNotOptimize(plain.y.data());
  const double n = double(state.iterations());
  state.counters["cloth us"] = clothSeconds / n * 1e6;
  state.counters["arrays us"] = plainSeconds / n * 1e6;
  state.counters["ratio"] = plainSeconds > 0 ? clothSeconds / plainSeconds : 0;
  state.counters["allocs/update"] = double(allocated) / n;
  if (allocated != 0) state.SkipWithError("a cloth update allocated");
  cloth->destroy();
}
BENCHMARK(BM_ClothUpdateAgainstPlainArrays)->Unit(benchmark::kMicrosecond);

// The graphics a frame drew, each with the bitmap version it was drawn at;
// held for one frame, so no address is reused meanwhile.
using Drawn = std::vector<std::pair<Ref<flixel::graphics::FlxGraphic>, uint64_t>>;

// Uploads the renderer would make for the batches on the camera: each drawn
// graphic that the last frame did not draw at the same bitmap version.
int uploadsFor(const flixel::FlxCamera& camera, Drawn& last) {
  Drawn now;
  int uploads = 0;
  for (auto* item = camera.drawStackHead(); item; item = item->next) {
    const Ref<flixel::graphics::FlxGraphic>& g = item->graphics;
    if (!g || !g->bitmap) continue;
    const uint64_t version = g->bitmap->version();
    bool current = false;
    for (const auto& [seen, at] : last) current = current || (seen == g && at == version);
    if (!current) ++uploads;
    now.emplace_back(g, version);
  }
  last = std::move(now);
  return uploads;
}

void BM_WaveEffectSpriteAgainstPlainSprite(benchmark::State& state) {
  tileMode();
  auto camera = make<flixel::FlxCamera>(0, 0, 1280, 720, 1);
  auto pixels = make<BitmapData>(256, 256, true, 0);
  for (int y = 0; y < 256; y += 8) pixels->fillRect({0, double(y), 256, 4}, 0xFF3366AAu);
  auto target = make<flixel::FlxSprite>(0, 0, Dynamic(pixels));
  auto plainSprite = make<flixel::FlxSprite>(300, 100, Dynamic(pixels));
  plainSprite->set_camera(camera.get());
  auto chain = make<runtime::Array>();
  chain->push(Dynamic(make<effects::chainable::FlxWaveEffect>()));
  auto sprite = make<effects::chainable::FlxEffectSprite>(target, chain);
  sprite->set_camera(camera.get());
  sprite->setPosition(20, 100);
  double effectSeconds = 0, plainSeconds = 0;
  size_t cacheMin = SIZE_MAX, cacheMax = 0;
  int uploads = 0, frames = 0;
  Drawn drawn;
  for (auto _ : state) {
    for (int frame = 0; frame < 1000; ++frame) {
      camera->clearDrawStack();
      effectSeconds += secondsOf([&] {
        sprite->update(1.0 / 60);
        sprite->draw();
      });
      if (frame > 0) uploads += uploadsFor(*camera, drawn);
      camera->clearDrawStack();
      plainSeconds += secondsOf([&] {
        plainSprite->update(1.0 / 60);
        plainSprite->draw();
      });
      const size_t cached = flixel::FlxG::bitmap->_cache->size();
      if (frame > 0) {
        cacheMin = std::min(cacheMin, cached);
        cacheMax = std::max(cacheMax, cached);
        ++frames;
      }
    }
  }
  camera->clearDrawStack();
  state.counters["effect us/frame"] = effectSeconds / (1000.0 * double(state.iterations())) * 1e6;
  state.counters["plain us/frame"] = plainSeconds / (1000.0 * double(state.iterations())) * 1e6;
  state.counters["ratio"] = plainSeconds > 0 ? effectSeconds / plainSeconds : 0;
  state.counters["cache min"] = double(cacheMin);
  state.counters["cache max"] = double(cacheMax);
  state.counters["uploads/frame"] = frames ? double(uploads) / frames : 0;
  if (cacheMin != cacheMax) state.SkipWithError("the graphics cache count changed");
  if (uploads != frames) state.SkipWithError("not one upload per frame");
  sprite->destroy();
  plainSprite->destroy();
  target->destroy();
}
BENCHMARK(BM_WaveEffectSpriteAgainstPlainSprite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
