#pragma once
// The program's main function: fixes the metadata and the one window, shows
// the engine's loading screen while the libraries load, then puts `Main` on
// the display root and runs the event loop.
//
// Besides the "--window-<attribute>=<value>" overrides the process takes
// --headless (no window), --frames N (stop after N frames) and
// --screenshot FILE (the last frame as PNG).

#include <string>
#include <vector>

#include "platform/app/RunMode.h"
#include "platform/app/WindowConfig.h"
#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace platform::display {
class Stage;
}

class ApplicationMain : public runtime::Object {
  RUNTIME_OBJECT(ApplicationMain)
 public:
  // The process's arguments after the program name; the entry sets them.
  static std::vector<std::string> arguments;

  static int main();
  // Returns the event loop's result once it ends.
  static int create(const runtime::Dynamic& config = {});
  static void start(platform::display::Stage& stage);

  // The window the program asks for, `config`'s fields laid over it
  // (window attributes and context attributes by name; others ignored).
  static platform::app::WindowConfig windowConfig(const runtime::Dynamic& config);
  // The metadata entries, in the order they are set.
  static void setMetadata();
};
