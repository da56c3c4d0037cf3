#pragma once
// The application window from the game and its scripts: title, position,
// the screen's resolution, and changing the game's logical size.

#include <optional>
#include <string>
#include <vector>

#include "flixel/math/FlxPoint.h"
#include "runtime/Object.h"

namespace platform::app {
class Application;
}
namespace flixel {
class FlxCamera;
}

namespace tempra::utils {

class WindowUtil : public runtime::Object {
  RUNTIME_OBJECT(WindowUtil)
 public:
  using Text = std::optional<std::string>;

  // The application's main window; null before it opens.
  static platform::app::Application* getWindow();
  static std::string get_defaultAppTitle();
  static void setTitle(const Text& title = {}, std::optional<bool> append = {});
  // Ends the process with code 0 after the exit event, so saves flush.
  [[noreturn]] static void crashTheFuckingGame();
  static flixel::math::FlxPoint getCenterWindowPoint();
  // A null point is refused with a warning.
  static void centerWindowOnPoint(flixel::math::FlxPoint point);
  static int32_t get_monitorResolutionWidth();
  static int32_t get_monitorResolutionHeight();
  // Sizes of 0 or less are refused with a warning.
  static void setGameDimensions(int32_t width, int32_t height,
                                const std::vector<runtime::Ref<flixel::FlxCamera>>& cameras);
};

}  // namespace tempra::utils
