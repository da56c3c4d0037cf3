#pragma once
// The window record: size, title, rate and the rendering-context attributes,
// with the "--window-<attribute>=<value>" command-line overrides.

#include <optional>
#include <string>
#include <vector>

namespace platform::app {

struct WindowConfig {
  int width = 1280;
  int height = 720;
  std::optional<int> x;
  std::optional<int> y;
  std::string title = "Vs. Zindle";
  double frameRate = 60;
  bool resizable = true;
  bool fullscreen = false;
  bool borderless = false;
  bool hidden = false;
  bool maximized = false;
  bool minimized = false;
  bool alwaysOnTop = false;
  bool allowHighDPI = false;
  // Rendering context.
  int antialiasing = 0;
  unsigned background = 0;
  int colorDepth = 32;
  bool depth = true;
  bool stencil = true;
  bool hardware = true;
  bool vsync = false;

  // Applies every "--window-<name>=<value>" argument (names as above, any
  // case); other arguments are left alone. Unknown names and unreadable
  // values are logged and skipped. Returns the arguments it did not use.
  std::vector<std::string> applyArguments(const std::vector<std::string>& args);
  // One attribute by name; false when the name or value is not understood.
  bool set(const std::string& name, const std::string& value);
};

}  // namespace platform::app
