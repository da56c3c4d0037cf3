#pragma once
// How a log entry is presented (prefix, colour, size, emphasis) and whether
// logging it throws. The log itself shows nothing: it hands each entry to the
// listeners of its style's `onLog`.

#include <string>

#include "flixel/util/FlxSignal.h"

namespace runtime {
class Array;
}

namespace flixel::system::debug::log {

class LogStyle : public runtime::Object {
  RUNTIME_OBJECT(LogStyle)
 public:
  using OnLog = flixel::util::FlxTypedSignal<void(runtime::Dynamic, runtime::Dynamic)>;

  // Every argument may be null for its default; `callback` becomes the first
  // listener of `onLog`.
  void construct(const std::string& prefix = "", const std::string& color = "FFFFFF", int32_t size = 12,
                 bool bold = false, bool italic = false, bool underlined = false,
                 runtime::Dynamic errorSound = {}, bool openConsole = false,
                 runtime::Ref<runtime::Function> callbackFunction = nullptr,
                 runtime::Ref<runtime::Function> callback = nullptr, bool throwException = false);

  // The prefix, then the entries' text forms (HTML-escaped) joined by blanks.
  std::string toLogString(const runtime::Array* data) const;
  std::string toHtmlString(const runtime::Array* data) const;

  runtime::Ref<flixel::util::FlxBaseSignal> get_onLog() const { return onLog.signal(); }
  runtime::Ref<flixel::util::FlxBaseSignal> set_onLog(runtime::Ref<flixel::util::FlxBaseSignal> signal);

  // The predefined styles; assignable, so a script can replace one.
  static runtime::Ref<LogStyle>& NORMAL();
  static runtime::Ref<LogStyle>& WARNING();
  static runtime::Ref<LogStyle>& ERROR();
  static runtime::Ref<LogStyle>& NOTICE();
  static runtime::Ref<LogStyle>& CONSOLE();

  std::string prefix;
  std::string color = "FFFFFF";
  int32_t size = 12;
  bool bold = false;
  bool italic = false;
  bool underlined = false;
  runtime::Dynamic errorSound;
  bool openConsole = false;
  // Kept for callers that read it; the log never calls it.
  runtime::Ref<runtime::Function> callbackFunction;
  OnLog onLog;
  bool throwException = false;
};

}  // namespace flixel::system::debug::log
