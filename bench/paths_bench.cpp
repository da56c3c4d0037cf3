// The game's lookup and tracked loads against the file-system and map
// operations underneath them, and the main memory GPU caching saves.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>

#include "flixel/FlxG.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/display/BitmapData.h"
#include "platform/image/PngCodec.h"
#include "runtime/Map.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/ClientPrefs.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using tempra::Paths;
using Clock = std::chrono::steady_clock;

// A content root with a current mod and 20 global mods, none holding the
// benchmark's key, and one 1024 x 1024 picture per name asked for.
struct Root {
  // Creates mod0 to mod20, 21 folders, with mod0 as the current mod and the others as global mods.
  // The content root and the mod lists are process-wide, so the benchmarks here all run against
  // this folder.
  Root() {
    path = benchsupport::scratchFolder("paths-bench");
    for (int i = 0; i <= 20; ++i) fs::create_directories(path + "/content/mod" + std::to_string(i));
    flixel::system::frontEnds::AssetFrontEnd::setContentRoot(path);
    Paths::currentModDirectory = "mod0";
    Paths::globalMods.clear();
    for (int i = 1; i <= 20; ++i) Paths::globalMods.push_back("mod" + std::to_string(i));
  }
  // Writes a square PNG of one colour below the root, creating its parent folders first. The pixel
  // count is widened to size_t before multiplying, so it is not computed in int.
  void picture(const std::string& relative, int side) {
    fs::create_directories(fs::path(path + "/" + relative).parent_path());
    platform::image::Image image{side, side, std::vector<uint32_t>(size_t(side) * side, 0xFF336699)};
    platform::image::PngCodec::save(image, path + "/" + relative);
  }
  std::string path;
};

// Made on first use and shared, so pictures written by one benchmark are still on disk for the
// next.
Root& root() {
  static Root r;
  return r;
}

void BM_ModLookupOfAMissingKeyAgainstBareStats(benchmark::State& state) {
  Root& r = root();
  std::vector<std::string> candidates;
  // The same 21 folders the mod settings name, as full paths. They are built before the loop so
  // that joining strings is not charged to the bare stats.
  for (int i = 0; i <= 20; ++i) candidates.push_back(r.path + "/content/mod" + std::to_string(i) + "/images/none.png");
  Clock::duration lookup{}, bare{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(Paths::modFolders("images/none.png"));
    auto t1 = Clock::now();
    struct stat st;
    int found = 0;
    for (const std::string& c : candidates) found += ::stat(c.c_str(), &st) == 0;
    benchmark::DoNotOptimize(found);
    // The clock is read before either total is updated, so the bookkeeping falls outside both
    // measured spans.
    bare += Clock::now() - t1;
    lookup += t1 - t0;
  }
  double n = double(state.iterations());
  state.counters["lookup_ns"] = std::chrono::duration<double, std::nano>(lookup).count() / n;
  state.counters["stats_ns"] = std::chrono::duration<double, std::nano>(bare).count() / n;
  state.counters["ratio"] = state.counters["lookup_ns"] / state.counters["stats_ns"];
}
BENCHMARK(BM_ModLookupOfAMissingKeyAgainstBareStats);

// A file that is there: the lexical rule, one stat and the kept verdict on
// where its links lead, against the stat alone.
void BM_ExistingFileAgainstABareStat(benchmark::State& state) {
  Root& r = root();
  // The picture only has to exist; the timed calls never decode it, so 2 x 2 is enough.
  r.picture("content/mod0/images/there.png", 2);
  // exists takes a path relative to the content root, while stat needs the full one.
  const std::string relative = "content/mod0/images/there.png", full = r.path + "/" + relative;
  // One untimed call first, so the verdict on links is already kept when timing starts.
  tempra::ContentFiles::exists(relative);
  Clock::duration lookup{}, bare{};
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(tempra::ContentFiles::exists(relative));
    auto t1 = Clock::now();
    struct stat st;
    benchmark::DoNotOptimize(::stat(full.c_str(), &st));
    bare += Clock::now() - t1;
    lookup += t1 - t0;
  }
  double n = double(state.iterations());
  state.counters["exists_ns"] = std::chrono::duration<double, std::nano>(lookup).count() / n;
  state.counters["stat_ns"] = std::chrono::duration<double, std::nano>(bare).count() / n;
  state.counters["ratio"] = state.counters["exists_ns"] / state.counters["stat_ns"];
}
BENCHMARK(BM_ExistingFileAgainstABareStat);

void BM_TrackedImageAgainstAMapLookup(benchmark::State& state) {
  Root& r = root();
  r.picture("assets/shared/images/tracked.png", 4);
  tempra::data::ClientPrefs::gpuCaching = false;
  // The first request does the real loading outside the loop; the loop then times requests for a
  // picture that has been loaded before.
  Paths::image("tracked");
  std::unordered_map<std::string, int> map{{"assets/shared/images/tracked.png", 1}};
  Clock::duration image{}, lookup{};
  // Read after that first load, so only probes made inside the loop are counted.
  uint64_t probes = tempra::ContentFiles::probes();
  for (auto _ : state) {
    auto t0 = Clock::now();
    benchmark::DoNotOptimize(Paths::image("tracked"));
    auto t1 = Clock::now();
    // The map is keyed by std::string, so each find also builds a string from the literal, and
    // that cost is part of map_ns.
    benchmark::DoNotOptimize(map.find("assets/shared/images/tracked.png"));
    lookup += Clock::now() - t1;
    image += t1 - t0;
    // Each request starts from an empty list, and the clearing happens after both spans have been
    // measured.
    Paths::localTrackedAssets.clear();
  }
  double n = double(state.iterations());
  state.counters["image_ns"] = std::chrono::duration<double, std::nano>(image).count() / n;
  state.counters["map_ns"] = std::chrono::duration<double, std::nano>(lookup).count() / n;
  // The divisor is held to at least 1 ns, so a tiny map time cannot inflate the ratio: 80 ns
  // against 0.5 ns reports 80, not 160.
  state.counters["ratio"] = state.counters["image_ns"] / std::max(1.0, double(state.counters["map_ns"]));
  state.counters["disk_probes/request"] = double(tempra::ContentFiles::probes() - probes) / n;
}
BENCHMARK(BM_TrackedImageAgainstAMapLookup);

// Bytes in use through malloc, as glibc reports them. Large blocks, such as the 4 MB of a 1024 x
// 1024 picture, may be mapped on their own and then appear only in hblkhd, so both fields are
// added.
size_t heapInUse() {
  malloc_trim(0);
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

struct Usage {
  double heap = 0;    // growth of the whole process heap
  double pixels = 0;  // pixel copies the graphics keep in main memory
};

// Loads 20 pictures of 1024 x 1024. A software GL driver (Mesa llvmpipe)
// keeps its textures in the process heap too, so there the heap figure
// shows little difference; the pixel figure is what the engine keeps.
Usage loadTwenty(bool gpu) {
  tempra::data::ClientPrefs::gpuCaching = gpu;
  // Emptied before the first reading, so pictures from an earlier pass neither count as already in
  // use nor get served again without loading.
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  size_t before = heapInUse();
  Usage usage;
  for (int i = 0; i < 20; ++i) {
    runtime::Ref<flixel::graphics::FlxGraphic> g = Paths::image("big" + std::to_string(i));
    // A picture that failed to load adds nothing. One whose pixels stay in memory adds 1024 * 1024
    // * 4 = 4,194,304 bytes, so twenty come to 83,886,080.
    if (g && g->bitmap->pixelsInMemory()) usage.pixels += double(g->width) * g->height * 4;
  }
  // Read while the pictures are still tracked but after each local reference has gone, so it shows
  // what the engine itself holds. Doubles let the growth come out negative.
  usage.heap = double(heapInUse()) - double(before);
  Paths::clearStoredMemory();
  Paths::clearUnusedMemory();
  return usage;
}

void BM_MainMemoryOfTwentyGraphicsGpuAgainstCpu(benchmark::State& state) {
  Root& r = root();
  platform::app::Application app;
  try {
    platform::app::WindowConfig c;
    c.width = c.height = 64;
    app.open(c, platform::app::RunMode::Offscreen);
  } catch (const std::exception&) {
    // A machine that cannot open an offscreen window reports a skip here, before the device is set
    // or any picture is written.
    state.SkipWithError("no GL context");
    return;
  }
  flixel::graphics::FlxGraphic::setDevice(&app.device());
  // The names must match the ones loadTwenty asks for, big0 to big19.
  for (int i = 0; i < 20; ++i) r.picture("assets/shared/images/big" + std::to_string(i) + ".png", 1024);
  Usage gpu, cpu;
  for (auto _ : state) {
    gpu = loadTwenty(true);
    cpu = loadTwenty(false);
  }
  // The device belongs to the local app, which is destroyed on return, so the static pointer is
  // cleared first.
  flixel::graphics::FlxGraphic::setDevice(nullptr);
  state.counters["gpu_heap_bytes"] = gpu.heap;
  state.counters["cpu_heap_bytes"] = cpu.heap;
  // When the CPU pass shows no growth the ratio is reported as 0, which avoids dividing by zero or
  // by a negative figure.
  state.counters["heap_ratio"] = cpu.heap > 0 ? gpu.heap / cpu.heap : 0;
  state.counters["gpu_pixel_bytes"] = gpu.pixels;
  state.counters["cpu_pixel_bytes"] = cpu.pixels;
  state.counters["pixel_ratio"] = cpu.pixels > 0 ? gpu.pixels / cpu.pixels : 0;
}
// The results are byte counts, not times, so one pass is enough.
BENCHMARK(BM_MainMemoryOfTwentyGraphicsGpuAgainstCpu)->Iterations(1);

}  // namespace
