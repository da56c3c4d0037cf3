#pragma once
// Records the warning lines the engine log sends, as a user would read them
// ("[WARNING] " and the text).

#include <string>
#include <vector>

#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Array.h"

class WarningRecorder {
 public:
  using LogStyle = flixel::system::debug::log::LogStyle;

  WarningRecorder() {
    listener_ = LogStyle::WARNING()->onLog.add([this](runtime::Dynamic data, runtime::Dynamic) {
      // Listeners get the logged value itself; the log line shows it as one entry.
      runtime::Ref<runtime::Array> entries(data.asArray());
      if (!entries) entries = runtime::makeArray({data});
      lines.push_back(LogStyle::WARNING()->toLogString(entries.get()));
    });
  }
  ~WarningRecorder() { LogStyle::WARNING()->onLog.remove(listener_); }
  WarningRecorder(const WarningRecorder&) = delete;
  WarningRecorder& operator=(const WarningRecorder&) = delete;

  std::vector<std::string> lines;

 private:
  runtime::Ref<runtime::Function> listener_;
};
