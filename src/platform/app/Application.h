#pragma once
// The application: one window (or offscreen surface) with its GL context and
// device, and the frame loop that feeds the stage. Between frames the loop
// waits for events in slices of about a millisecond and stamps each one as it
// arrives (a key on X with the X server's own time of it, which a long frame
// does not delay); the events reach the stage's listeners in order at the
// start of the next frame, just before the frame event.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/app/RunMode.h"
#include "platform/geom/Rectangle.h"
#include "platform/app/WindowConfig.h"

namespace platform::gl {
class GLDevice;
}

namespace platform::app {

class Stage;

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // The open application, or null.
  static Application* current();
  // The application's metadata by key ("company", "file", "name", ...),
  // filled at start-up; readable without a window.
  static std::map<std::string, std::string>& meta();
  // A key event's stamp from the X server's time of it, `serverMs`
  // (milliseconds of the system's monotonic clock, 32 bits wide), given the
  // instant `pumpNs` the event was read (platform::system::Clock
  // nanoseconds): the middle of that millisecond, never after the read; the
  // read's instant when the server's time does not fall in the second before
  // it (a server on another clock).
  static int64_t keyStampFromServerTime(uint32_t serverMs, int64_t pumpNs);

  // Opens the window, or the offscreen surface when asked or when there is
  // no display. Throws runtime::Error when no GL context can be made.
  void open(const WindowConfig& config, RunMode mode = RunMode::Auto);
  // Tears the window and context down; the destructor does it too.
  void close();
  bool isOpen() const;
  bool offscreen() const;

  Stage& stage();
  gl::GLDevice& device();

  // Runs frames at the stage's frame rate until quit() or, when frameLimit
  // is positive, that many frames of this run. Returns the exit code.
  int run(int frameLimit = 0);
  // One frame at once: reads pending events, delivers the queue, dispatches
  // the frame event with the screen as the target, presents.
  void frame();
  // Reads and stamps what the platform has pending, without delivering it.
  void pumpEvents();
  // Delivers every queued event to the stage, in arrival order.
  void deliverEvents();
  int frameCount() const;

  // Ends run() after the current frame; the stage's exit event fires once.
  void quit(int code = 0);
  // Ends the process now: the stage's exit event fires first (once, as for
  // `quit`), so whatever listens to it (save slots) finishes its work.
  [[noreturn]] static void exitProcess(int code);
  bool quitRequested() const;

  // Where the platform places its input-method window while text is typed,
  // in drawable pixels; kept for an offscreen surface too.
  void setTextInputRect(const geom::Rectangle& rect);
  const geom::Rectangle& textInputRect() const;
  void setCursorVisible(bool visible);
  bool cursorVisible() const;
  void setFullscreen(bool fullscreen);
  bool fullscreen() const;
  void resizeWindow(int width, int height);
  void setTitle(const std::string& title);
  // The window's title as the platform shows it; "" without a window.
  std::string title() const;
  // The window's top-left corner and size in screen pixels; 0 without one.
  int windowX() const;
  int windowY() const;
  int windowWidth() const;
  int windowHeight() const;
  void moveWindow(int x, int y);
  // The resolution of the screen the window is on (the first screen
  // without a window); 0 where the platform does not say.
  int screenWidth() const;
  int screenHeight() const;
  // The display's refresh rate; 60 where it does not say.
  double displayRefreshRate() const;
  // "opengl" while a context is open, else "".
  std::string renderContextType() const;
  // The SDL window, for platform code that needs it (message boxes).
  void* nativeWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform::app
