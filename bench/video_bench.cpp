// Video frames on their way to the screen. A 320 x 180 clip at 30 frames a
// second plays offscreen into a texture; the processor time spent per shown
// frame (on the main thread, where the upload happens, and in the whole
// process, libvlc's decoding included) is set against a plain upload of a
// frame of the same size through the engine's ordinary texture path, as
// ratios. Copies of a picture's pixels on the processor per decoded frame
// are counted (the pictures go from libvlc's buffers straight to GL).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "../tests/support/ClipWriter.h"
#include "platform/app/Application.h"
#include "platform/audio/BackendChoice.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/Texture.h"
#include "platform/video/Handle.h"
#include "platform/video/MediaRules.h"
#include "platform/video/Video.h"

namespace {

namespace fs = std::filesystem;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double processSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Scene {
  std::unique_ptr<platform::app::Application> app;
  fs::path root;
  testsupport::Clip clip;
};

Scene* scene() {
  static Scene* s = [] {
    auto* sc = new Scene;
    setenv(platform::audio::BackendChoice::kOverrideVariable, "null", 0);
    try {
      sc->app = std::make_unique<platform::app::Application>();
      platform::app::WindowConfig c;
      c.width = 64;
      c.height = 64;
      sc->app->open(c, platform::app::RunMode::Offscreen);
    } catch (const std::exception&) {
      sc->app.reset();
      return sc;
    }
    sc->root = fs::temp_directory_path() / ("zindle-video-bench-" + std::to_string(::getpid()));
    sc->clip.width = 320;
    sc->clip.height = 180;
    sc->clip.fps = 30;
    sc->clip.frames = 90;
    sc->clip.write(sc->root / "assets/videos/bench.mp4");
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(scene()->root, ec);
    });
    return sc;
  }();
  return s;
}

void VideoFrameAgainstPlainUpload(benchmark::State& state) {
  Scene* s = scene();
  if (!s->app || !platform::video::Handle::instance()) {
    state.SkipWithError("no GL context or no libvlc here");
    return;
  }
  platform::gl::GLDevice& device = s->app->device();
  const int w = s->clip.width, h = s->clip.height;
  double mainPerFrame = 0, processPerFrame = 0, plainPerFrame = 0, copies = 0, uploads = 0;
  for (auto _ : state) {
    auto video = runtime::make<platform::video::Video>();
    video->onDisk = [root = s->root](const std::string& path) { return (root / path).string(); };
    auto texture = device.createTexture();
    video->onFormatSetup.add([&] { video->setTexture(texture); });
    bool ended = false;
    video->onEndReached.add([&] { ended = true; });
    video->load("assets/videos/bench.mp4", {platform::video::MediaRules::MUTED});
    video->play();
    double mainSeconds = 0;
    const double process0 = processSeconds();
    while (!ended) {
      const double t0 = threadSeconds();
      video->update();
      mainSeconds += threadSeconds() - t0;
      std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    const double processTotal = processSeconds() - process0;
    const auto counts = video->counts();
    video->dispose();
    mainPerFrame += mainSeconds / double(counts.shown);
    processPerFrame += processTotal / double(counts.shown);
    copies = double(counts.cpuCopies) / double(counts.decoded);
    uploads = double(counts.shown) / double(counts.decoded);

    // The same frames through the ordinary path: straight pixels in,
    // premultiplied on the processor, uploaded.
    std::vector<uint32_t> pixels(size_t(w) * size_t(h), 0xFF336699);
    auto plain = device.createTexture();
    plain->upload(pixels.data(), w, h);
    const double p0 = threadSeconds();
    for (uint64_t i = 0; i < counts.shown; ++i) {
      pixels[i % pixels.size()] ^= 1;
      plain->upload(pixels.data(), w, h);
    }
    plainPerFrame += (threadSeconds() - p0) / double(counts.shown);
  }
  state.counters["ratio main thread/plain upload"] = mainPerFrame / plainPerFrame;
  state.counters["ratio process/plain upload"] = processPerFrame / plainPerFrame;
  state.counters["cpu copies/decoded frame"] = copies;
  state.counters["uploads/decoded frame"] = uploads;
}

BENCHMARK(VideoFrameAgainstPlainUpload)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
