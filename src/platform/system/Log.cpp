/*
 * Passes each message to the installed sink or, while that is empty, to standard error.
 */
#include "platform/system/Log.h"

#include <cstdio>

namespace platform::system {

namespace {

Log::Sink& sink() {
  static Log::Sink s;
  return s;
}

}  // namespace

std::string Log::prefix(Level level) {
  switch (level) {
    case Level::Notice: return "[NOTICE] ";
    case Level::Warning: return "[WARNING] ";
    case Level::Error: return "[ERROR] ";
  }
  return "";
}

void Log::write(Level level, const std::string& text) {
  if (const Sink& s = sink()) {
    // The sink gets the level and the bare text; the prefix is added only for standard error.
    s(level, text);
    return;
  }
  std::fprintf(stderr, "%s%s\n", prefix(level).c_str(), text.c_str());
}

void Log::setSink(Sink s) { sink() = std::move(s); }

}  // namespace platform::system
