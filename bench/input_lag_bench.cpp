// Lag from a key press to its event stamp, under a real X server (Xvfb):
// another connection presses keys through XTest at known moments while the
// application runs its frame loop. Compared with a loop that reads events
// once a frame, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Stage.h"
#include "platform/system/Clock.h"

#ifdef ZINDLE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif

namespace {

using platform::system::Clock;

#ifdef ZINDLE_HAVE_XTEST

constexpr int kPresses = 40;

// Shared by the pressing thread, which appends, and the key listener, which reads; the mutex
// guards the vector. Entry n is the time of press n, in nanoseconds.
struct Presser {
  std::mutex mutex;
  std::vector<int64_t> pressedAt;
};

// Presses and releases A at random moments within frames.
void pressKeys(Presser& p, std::atomic<bool>& stop) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return;
  const KeyCode a = XKeysymToKeycode(dpy, XK_a);
  std::mt19937 rng(7);
  // The 17 ms spread is about one frame at 60 Hz, so presses fall at varying points within a
  // frame. The fixed seed gives both loops the same waits.
  std::uniform_int_distribution<int> wait(20, 37);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  for (int i = 0; i < kPresses && !stop; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(wait(rng)));
    {
      std::lock_guard<std::mutex> lock(p.mutex);
      // Stamped just before the event is sent, so the lag includes its trip through the server.
      p.pressedAt.push_back(Clock::nanos());
      XTestFakeKeyEvent(dpy, a, True, 0);
      XFlush(dpy);
    }
    // The key must be up again before the next press, or that press would not be a new one.
    std::this_thread::sleep_for(std::chrono::milliseconds(8));
    XTestFakeKeyEvent(dpy, a, False, 0);
    XFlush(dpy);
  }
  XCloseDisplay(dpy);
}

// Moves the pointer to a point inside the 320 by 180 window requested at the origin, then runs ten
// frames so the application can take in the change.
void focusPointer(platform::app::Application& app) {
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return;
  XTestFakeMotionEvent(dpy, -1, 100, 100, 0);
  XFlush(dpy);
  XCloseDisplay(dpy);
  for (int i = 0; i < 10; ++i) app.frame();
}

// Arg 1: the application's loop (1 ms slices); arg 0: reading once a frame.
void BM_KeyPressToStamp(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("needs an X display (run under xvfb-run)");
    return;
  }
  const bool sliced = state.range(0) == 1;
  platform::app::Application app;
  platform::app::WindowConfig config;
  config.width = 320;
  config.height = 180;
  config.x = 0;
  config.y = 0;
  try {
    app.open(config, platform::app::RunMode::Window);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  focusPointer(app);
  platform::app::Stage& stage = app.stage();
  for (auto _ : state) {
    Presser presser;
    std::vector<double> lags;
    auto id = stage.keyDown.add([&](platform::input::KeyboardEvent& e) {
      // Presses and events are paired by order alone, so a repeat counted here would shift every
      // later pair.
      if (e.repeat || e.keyCode != 65) return;
      std::lock_guard<std::mutex> lock(presser.mutex);
      // Nanoseconds to milliseconds: pressed at 5,000,000 and stamped at 6,500,000 gives 1.5.
      if (lags.size() < presser.pressedAt.size()) lags.push_back((e.stamp - presser.pressedAt[lags.size()]) / 1e6);
    });
    std::atomic<bool> stop{false};
    std::thread thread(pressKeys, std::ref(presser), std::ref(stop));
    // 120 frames last about 2 s at 60 Hz; the presses need at most 200 + 40 * (37 + 8) = 2000 ms
    // of sleep.
    const int frames = 60 * 2;
    if (sliced) {
      app.run(frames);
    } else {
      auto next = std::chrono::steady_clock::now();
      for (int i = 0; i < frames; ++i) {
        app.frame();
        // Advancing a fixed deadline keeps the time spent in a frame from adding to the period.
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
      }
    }
    stop = true;
    // The thread and the listener hold references to this iteration's locals, so both must be gone
    // before it ends.
    thread.join();
    stage.keyDown.remove(id);
    double sum = 0, worst = 0;
    for (double l : lags) {
      sum += l;
      worst = std::max(worst, l);
    }
    state.counters["presses"] = static_cast<double>(lags.size());
    state.counters["mean_lag_ms"] = lags.empty() ? 0 : sum / lags.size();
    state.counters["max_lag_ms"] = worst;
    if (lags.empty()) state.SkipWithError("no key press arrived (is the window focused?)");
  }
}
BENCHMARK(BM_KeyPressToStamp)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

#else

// Keeps the benchmark's name in builds without XTest and reports why it cannot run.
void BM_KeyPressToStamp(benchmark::State& state) {
  for (auto _ : state) state.SkipWithError("built without XTest (libxtst-dev)");
}
BENCHMARK(BM_KeyPressToStamp);

#endif

}  // namespace
