/*
 * Drives a real application through SDL, mostly without a visible window, and checks what its
 * stage delivers and what it draws. Made-up events go into SDL's own queue, `pumpEvents` reads and
 * stamps them, and `frame` hands them to the stage's listeners before the frame event. Tests add
 * listeners through `listen`, which notes how to remove each one for TearDown. Where no GL context
 * or X display is available the tests skip, apart from the key stamp arithmetic, which needs no
 * window.
 */
#include "platform/app/Application.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/app/Stage.h"
#include "platform/app/TestScene.h"
#include "platform/gl/GLDevice.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/system/Clock.h"
#include "platform/system/Log.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

// Last among the headers: X's macros clash with names above.
#include <SDL2/SDL_syswm.h>

namespace platform::app {
namespace {

// Each test opens its own application; the shared test context is closed
// first, since one process has one video driver at a time.
class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::GlTestContext::release(); }
  void TearDown() override {
    // The listeners refer to locals of the test body, which are gone by now. They come off before
    // the application closes, so that no event sent while closing can reach them.
    for (auto& clear : clears) clear();
    app.close();
  }

  // Gives false when the application cannot be opened, so that a machine without GL skips the test
  // and does not fail it.
  bool openOffscreen(int width = 64, int height = 64) {
    WindowConfig c;
    c.width = width;
    c.height = height;
    try {
      app.open(c, RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }

  template <class E>
  void listen(input::EventDispatcher<E>& d, std::function<void(E&)> f) {
    auto id = d.add(std::move(f));
    // Only a reference to the dispatcher is kept, so it has to live until TearDown has run these.
    clears.push_back([&d, id] { d.remove(id); });
  }

  std::vector<std::function<void()>> clears;
  Application app;
};

void pushKey(Uint32 type, SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  // SDL copies the event into its queue, so a local one is enough. The modifiers travel in the
  // event itself, and no key has to be held down.
  SDL_PushEvent(&e);
}

void pushMouse(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

TEST_F(ApplicationTest, InjectedEventsArriveInOrderWithCodesAndStampsBeforeTheFrame) {
  if (!openOffscreen()) GTEST_SKIP() << "no GL context can be made here";
  Stage& s = app.stage();
  std::vector<std::string> log;
  std::vector<int64_t> stamps;
  // All the listeners write into one log, which makes the order between different kinds of event
  // visible. The frame listener takes no stamp, so seven log lines go with six stamps.
  listen<input::KeyboardEvent>(s.keyDown, [&](input::KeyboardEvent& e) {
    log.push_back("down " + std::to_string(e.keyCode) + "/" + std::to_string(e.charCode) +
                  (e.ctrlKey() ? " ctrl" : ""));
    stamps.push_back(e.stamp);
  });
  listen<input::KeyboardEvent>(s.keyUp, [&](input::KeyboardEvent& e) {
    log.push_back("up " + std::to_string(e.keyCode));
    stamps.push_back(e.stamp);
  });
  listen<input::TextEvent>(s.textInput, [&](input::TextEvent& e) {
    log.push_back("text " + e.text);
    stamps.push_back(e.stamp);
  });
  listen<input::MouseEvent>(s.mouseDown, [&](input::MouseEvent& e) {
    log.push_back("left down " + std::to_string(int(e.stageX)) + "," + std::to_string(int(e.stageY)));
    stamps.push_back(e.stamp);
  });
  listen<input::MouseEvent>(s.rightMouseUp, [&](input::MouseEvent& e) {
    log.push_back("right up");
    stamps.push_back(e.stamp);
  });
  listen<input::MouseEvent>(s.mouseWheel, [&](input::MouseEvent& e) {
    log.push_back("wheel " + std::to_string(e.delta));
    stamps.push_back(e.stamp);
  });
  listen<input::Event>(s.enterFrame, [&](input::Event&) { log.push_back("frame"); });

  // Together with `read` below, this brackets the moment of reading: every stamp must lie between
  // the two, although delivery happens only later in `frame`.
  const int64_t before = system::Clock::nanos();
  pushKey(SDL_KEYDOWN, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  SDL_strlcpy(text.text.text, "a", sizeof text.text.text);
  SDL_PushEvent(&text);
  pushMouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
  pushMouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 11, 21);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;
  SDL_PushEvent(&wheel);
  pushKey(SDL_KEYUP, SDLK_F1, SDL_SCANCODE_F1, 0);
  app.pumpEvents();
  const int64_t read = system::Clock::nanos();
  EXPECT_TRUE(log.empty()) << "reading queues; nothing is delivered yet";
  app.frame();

  // The A key arrives with key code 65, the capital letter, and character code 97, the small one.
  // F1 arrives as 112.
  EXPECT_EQ(log, (std::vector<std::string>{"down 65/97 ctrl", "text a", "left down 10,20", "right up", "wheel -2",
                                           "up 112", "frame"}));
  ASSERT_EQ(stamps.size(), 6u);
  for (size_t i = 0; i < stamps.size(); ++i) {
    EXPECT_GE(stamps[i], before);
    EXPECT_LE(stamps[i], read) << "stamped when read, not when delivered";
    if (i) {
      EXPECT_GE(stamps[i], stamps[i - 1]);
    }
  }
  // The position is that of the last mouse event, the release of the right button, so releases
  // move it too.
  EXPECT_EQ(s.mouseX(), 11);
  EXPECT_EQ(s.mouseY(), 21);
}

// A key read late (the frame was busy) is stamped at the X server's time of
// it: the middle of the server's millisecond on the platform clock, never
// after the read; a server time off the last second keeps the read's instant.
TEST(KeyStampFromServerTime, IsTheServersMillisecondOnThePlatformClock) {
  // The value of the monotonic clock at the platform clock's zero; subtracting it turns a
  // monotonic time into a platform one.
  const int64_t origin = system::Clock::steadyOrigin();
  // A read 0.7 ms into some millisecond of the monotonic clock, past the
  // 32 bits of the server's count.
  const int64_t readMono = int64_t(5'000'000'123) * 1'000'000 + 700'000;
  const int64_t read = readMono - origin;
  // The server's count keeps only the low 32 bits: 5'000'000'123 less 4'294'967'296 leaves
  // 705'032'827.
  const uint32_t readMs = uint32_t((readMono / 1'000'000) & 0xFFFFFFFF);
  struct Case {
    const char* what;
    uint32_t serverMs;
    int64_t expectedMono;  // 0: the read's own instant
  } cases[] = {
      {"40 ms before the read", readMs - 40, (readMono / 1'000'000 - 40) * 1'000'000 + 500'000},
      {"in the read's own millisecond, before it", readMs, (readMono / 1'000'000) * 1'000'000 + 500'000},
      {"a second before the read", readMs - 1000, (readMono / 1'000'000 - 1000) * 1'000'000 + 500'000},
      {"over a second before: another clock", readMs - 1001, 0},
      {"after the read: another clock", readMs + 3, 0},
  };
  // The 500'000 in the expected times is half a millisecond in nanoseconds. The table steps over
  // the edge of the accepted range: 1000 ms back is still converted, while 1001 ms back, or 3 ms
  // ahead, falls back to the read's instant.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t expected = c.expectedMono ? c.expectedMono - origin : read;
    EXPECT_EQ(Application::keyStampFromServerTime(c.serverMs, read), expected);
  }
  // The millisecond's middle lies past a read early in that millisecond.
  const int64_t early = (readMono / 1'000'000) * 1'000'000 + 200'000 - origin;
  // This read is 0.2 ms into its millisecond, so the middle at 0.5 ms would lie 0.3 ms in the
  // future; the result is held at the read.
  EXPECT_EQ(Application::keyStampFromServerTime(readMs, early), early);
  // The server's 32 bits wrap every 49.7 days; a time just before the wrap
  // read just after it is 2 ms back.
  const int64_t wrapped = (int64_t(1) << 32) * 1'000'000 + 1'000'000 + 100'000 - origin;
  // The read's own count is 1 after the wrap, and 1 less 0xFFFFFFFF is 2 in 32-bit arithmetic. A
  // plain comparison would put the server's time far ahead and reject it.
  EXPECT_EQ(Application::keyStampFromServerTime(0xFFFFFFFFu, wrapped),
            ((int64_t(1) << 32) - 1) * 1'000'000 + 500'000 - origin);
}

TEST_F(ApplicationTest, RunStopsAtTheFrameLimitAndOnQuitWithOneExitEvent) {
  if (!openOffscreen()) GTEST_SKIP() << "no GL context can be made here";
  int frames = 0, exits = 0, exitCode = -1;
  listen<input::Event>(app.stage().enterFrame, [&](input::Event&) { ++frames; });
  listen<ExitEvent>(app.stage().exit, [&](ExitEvent& e) {
    ++exits;
    exitCode = e.code;
  });
  // A high frame rate keeps the waits between frames short, at 5 ms.
  app.stage().setFrameRate(200);
  // One frame outside `run`, so that the total of 4 below tells a limit on this run's frames from
  // one on all frames so far.
  app.frame();
  EXPECT_EQ(app.run(3), 0);
  EXPECT_EQ(frames, 4) << "the limit counts the frames of this run";

  // Added after the counting listener and so called after it: in the frame that raises the count
  // from 5 to 6 it already sees 6 and quits there.
  listen<input::Event>(app.stage().enterFrame, [&](input::Event&) {
    if (frames == 6) app.quit(7);
  });
  EXPECT_EQ(app.run(), 7);
  EXPECT_EQ(frames, 6);
  // The exit event went out when the first run ended, with that run's code 0. The second run
  // returns 7 but sends no other.
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(exitCode, 0) << "the first run ended the application";
}

TEST_F(ApplicationTest, AQuitEventEndsTheLoop) {
  if (!openOffscreen()) GTEST_SKIP() << "no GL context can be made here";
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  app.stage().setFrameRate(200);
  // The limit of 100 is only a backstop; a frame count below it shows that the quit event ended
  // the loop.
  EXPECT_EQ(app.run(100), 0);
  EXPECT_LT(app.frameCount(), 100);
}

// Both ways of running draw the same picture.
TEST_F(ApplicationTest, WindowAndOffscreenDrawTheTestScene) {
  for (RunMode mode : {RunMode::Window, RunMode::Offscreen}) {
    SCOPED_TRACE(mode == RunMode::Window ? "window" : "offscreen");
    const char* display = std::getenv("DISPLAY");
    // Without a display only the window round is passed over; the offscreen round still runs.
    if (mode == RunMode::Window && (!display || !*display)) continue;
    WindowConfig c;
    c.width = TestScene::kWidth;
    c.height = TestScene::kHeight;
    c.resizable = false;
    try {
      app.open(c, mode);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      // A failure to open offscreen means this machine has no GL. With a display present, a window
      // that fails to open is a real failure, yet the offscreen round is still tried.
      if (mode == RunMode::Offscreen) GTEST_SKIP() << e.what();
      ADD_FAILURE() << e.what();
      continue;
    }
    EXPECT_EQ(app.offscreen(), mode == RunMode::Offscreen);
    EXPECT_EQ(app.renderContextType(), "opengl");
    {
      // The inner block destroys the scene while the device is still there, before `close` below.
      TestScene scene(app.device());
      app.device().setTarget(nullptr);
      scene.draw();
      // Both rounds are held against the same stored picture, which is what makes them equal to
      // each other.
      EXPECT_TRUE(testsupport::matchesGolden(app.device().readPixels(), "test-scene"));
    }
    app.close();
  }
}

// A window asked for past what its display takes is made as large as the
// display, with a warning; an X error the server reports reaches the log
// and the process goes on, where Xlib's own handler would end it.
TEST_F(ApplicationTest, WindowSizesAreClampedAndXErrorsAreLogged) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no X display";
  WindowConfig c;
  c.width = 64;
  c.height = 64;
  try {
    app.open(c, RunMode::Window);
    testsupport::GlTestContext::keepDriverLoaded();
  } catch (const std::exception& e) {
    GTEST_SKIP() << e.what();
  }
  // SDL can choose another driver even when DISPLAY is set, and the calls below need a real X
  // window.
  if (std::string(SDL_GetCurrentVideoDriver()) != "x11") GTEST_SKIP() << "not on X";
  std::vector<std::string> lines;
  // The sink writes into a local vector, so it is taken out again before the test ends.
  system::Log::setSink([&](system::Log::Level, const std::string& text) { lines.push_back(text); });
  SDL_Rect bounds{};
  ASSERT_EQ(SDL_GetDisplayBounds(0, &bounds), 0);
  struct Case {
    int w, h;
  };
  // X carries window sizes in 16 bits, where 65536 would turn into 0. The last case goes over the
  // display by a single pixel, and in width only.
  for (const Case& size : {Case{100000, 100000}, Case{65536, 65536}, Case{bounds.w + 1, 10}}) {
    SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
    lines.clear();
    app.resizeWindow(size.w, size.h);
    SDL_PumpEvents();
    EXPECT_LE(app.windowWidth(), bounds.w);
    EXPECT_LE(app.windowHeight(), bounds.h);
    // A fatal check, because `lines[0]` is read next.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("The window cannot be"), std::string::npos) << lines[0];
  }
  app.resizeWindow(100, 80);
  app.frame();

  // A request the server refuses: a window of no width.
  SDL_SysWMinfo info;
  // SDL looks at this version to know which layout of the structure the caller was built with, so
  // it must be filled in before the query.
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(static_cast<SDL_Window*>(app.nativeWindow()), &info));
  // Looked up at run time, so that the test needs no link to Xlib.
  void* x11 = SDL_LoadObject("libX11.so.6");
  ASSERT_NE(x11, nullptr);
  using Resize = int (*)(Display*, ::Window, unsigned, unsigned);
  using Sync = int (*)(Display*, int);
  auto resize = reinterpret_cast<Resize>(SDL_LoadFunction(x11, "XResizeWindow"));
  auto sync = reinterpret_cast<Sync>(SDL_LoadFunction(x11, "XSync"));
  ASSERT_TRUE(resize && sync);
  // Drops what the resizes above logged, so that the first line is one from the request below.
  lines.clear();
  resize(info.info.x11.display, info.info.x11.window, 0, 0);
  // Xlib buffers requests and learns of errors only later. XSync sends the request and waits until
  // the server has dealt with it, so the error has been reported before the sink is removed. The 0
  // keeps events that are waiting in the queue.
  sync(info.info.x11.display, 0);
  system::Log::setSink(nullptr);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines[0].find("X error: "), std::string::npos) << lines[0];
  app.frame();
  EXPECT_TRUE(app.isOpen());
}

}  // namespace
}  // namespace platform::app
