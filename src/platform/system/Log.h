#pragma once
// Platform diagnostics in the engine's log styles ("[WARNING] " and so on),
// on standard error unless a sink is installed (the engine's log or a test).

#include <functional>
#include <string>

namespace platform::system {

class Log {
 public:
  enum class Level { Notice, Warning, Error };
  using Sink = std::function<void(Level level, const std::string& text)>;

  static void notice(const std::string& text) { write(Level::Notice, text); }
  static void warn(const std::string& text) { write(Level::Warning, text); }
  static void error(const std::string& text) { write(Level::Error, text); }
  static void write(Level level, const std::string& text);
  // An empty sink restores standard error.
  static void setSink(Sink sink);
  static std::string prefix(Level level);
};

}  // namespace platform::system
