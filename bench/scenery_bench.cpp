// Snow as the title screen runs it: 500 live snow particles from the snow
// emitter, each frame. Reports heap allocations per frame once the emitter
// is full (zero) and the update cost per particle against the engine's own
// emitter with plain particles launched from the same ranges, as a ratio.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/effects/particles/FlxTypedEmitter.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "platform/image/PngCodec.h"
#include "support/AllocationCounter.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/objects/SnowEmitter.h"

namespace {

using bench::allocations;
using flixel::effects::particles::FlxTypedEmitter;
using runtime::make;
using runtime::Ref;

constexpr double kFrame = 1.0 / 60;
constexpr int kParticles = 500;

// A content root holding an eight-frame snow sheet, made once.
void snowSheet() {
  static bool made = [] {
    namespace fs = std::filesystem;
    static const fs::path root =
        fs::temp_directory_path() / ("zindle-scenery-bench-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(root, ec);
    });
    fs::create_directories(root / "assets/shared/images");
    std::string xml = "<TextureAtlas imagePath=\"snow_particles.png\">";
    for (int i = 0; i < 8; ++i) {
      char name[16];
      std::snprintf(name, sizeof name, "snow%04d", i);
      xml += "<SubTexture name=\"" + std::string(name) + "\" x=\"" + std::to_string(i * 8) +
             "\" y=\"0\" width=\"8\" height=\"8\"/>";
    }
    xml += "</TextureAtlas>";
    std::ofstream(root / "assets/shared/images/snow_particles.xml") << xml;
    platform::image::Image sheet{64, 8, std::vector<uint32_t>(64 * 8, 0xFFFFFFFF)};
    platform::image::PngCodec::save(sheet, (root / "assets/shared/images/snow_particles.png").string());
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(root.string());
    tempra::data::ClientPrefs::gpuCaching = false;
    return true;
  }();
  (void)made;
}

// The snow emitter's ranges on an engine emitter.
void snowRanges(FlxTypedEmitter& e) {
  e.width = 1280;
  e.launchAngle->set(100, 160);
  e.angularVelocity->start->set(-80, 100);
  e.angularVelocity->end->set(-80, 100);
  e.lifespan->set(10, 10);
  e.speed->start->set(500, 700);
  e.speed->end->set(500, 700);
  e.alpha->start->set(1, 1);
  e.alpha->end->set(0, 1);
}

// Fills the emitter to `kParticles` live particles, then runs `frames`
// frames; processor seconds per particle-frame and allocations per frame.
struct Run {
  double secondsPerParticle = 0;
  double allocationsPerFrame = 0;
};
Run run(FlxTypedEmitter& e, int frames) {
  e.set_maxSize(kParticles);
  e.start(false, 10.0 / kParticles);
  while (e.length < kParticles || e.countLiving() < kParticles - 2) e.update(kFrame);
  for (int i = 0; i < 60; ++i) e.update(kFrame);
  const long before = allocations;
  const std::clock_t t0 = std::clock();
  for (int i = 0; i < frames; ++i) e.update(kFrame);
  const double seconds = double(std::clock() - t0) / CLOCKS_PER_SEC;
  return {seconds / frames / kParticles, double(allocations - before) / frames};
}

void SnowAgainstPlainParticles(benchmark::State& state) {
  snowSheet();
  flixel::FlxG::random = make<flixel::math::FlxRandom>(99);
  double snowCost = 0, plainCost = 0, snowAllocations = 0;
  for (auto _ : state) {
    auto snow = make<tempra::objects::SnowEmitter>(0, -50, 1280);
    Run s = run(*snow, 600);
    snow->destroy();
    auto plain = make<FlxTypedEmitter>(0, -50, kParticles);
    snowRanges(*plain);
    plain->makeParticles(8, 8, 0xFFFFFFFF, kParticles);
    Run p = run(*plain, 600);
    plain->destroy();
    snowCost += s.secondsPerParticle;
    plainCost += p.secondsPerParticle;
    snowAllocations = s.allocationsPerFrame;
  }
  state.counters["ratio snow/plain per particle"] = snowCost / plainCost;
  state.counters["snow allocs/frame"] = snowAllocations;
  state.counters["snow ns/particle"] = snowCost / double(state.iterations()) * 1e9;
}

BENCHMARK(SnowAgainstPlainParticles)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
