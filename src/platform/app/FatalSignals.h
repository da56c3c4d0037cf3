#pragma once
// A native crash (SIGSEGV, SIGBUS, SIGFPE, SIGABRT) still leaves the player a
// report: the signal and a backtrace go to a crash file in the given folder,
// and standard error says where it is, before the process ends by the same
// signal. Everything the handler needs is prepared when it is installed, so
// the handler itself only calls what is safe inside a signal handler.

#include <string>

namespace platform::app {

class FatalSignals {
 public:
  // Installs the handlers; the report will be `folder` + "crash_<start
  // time>_signal.txt". Installing again moves the report to the new folder.
  static void install(const std::string& folder);
  // The file a fatal signal would write; empty before `install`.
  static std::string reportPath();
};

}  // namespace platform::app
