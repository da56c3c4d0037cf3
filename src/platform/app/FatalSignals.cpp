#include "platform/app/FatalSignals.h"

#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace platform::app {
namespace {

struct Fatal {
  int signal;
  const char* text;
};

constexpr Fatal kFatal[] = {
    {SIGSEGV, "SIGSEGV (segmentation fault)"},
    {SIGBUS, "SIGBUS (bus error)"},
    {SIGFPE, "SIGFPE (arithmetic fault)"},
    {SIGABRT, "SIGABRT (aborted)"},
};

// Filled before the handlers are installed; the handler only reads them.
char reportFile[4096];
// A stack of its own, so an overflow of the main stack can still report.
alignas(16) char handlerStack[1 << 16];

void put(int fd, const char* text) {
  size_t left = std::strlen(text);
  while (left > 0) {
    const ssize_t n = ::write(fd, text, left);
    if (n <= 0) return;
    text += n;
    left -= size_t(n);
  }
}

const char* describe(int sig) {
  for (const Fatal& f : kFatal)
    if (f.signal == sig) return f.text;
  return "unknown";
}

extern "C" void report(int sig) {
  const char* what = describe(sig);
  const int fd = ::open(reportFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd >= 0) {
    put(fd, "Fatal signal: ");
    put(fd, what);
    put(fd, "\nCallstack:\n");
    void* frames[128];
    backtrace_symbols_fd(frames, backtrace(frames, 128), fd);
    ::fsync(fd);
    ::close(fd);
  }
  put(2, "[ERROR] Fatal signal: ");
  put(2, what);
  put(2, fd >= 0 ? "; the crash report is in " : "; the crash report could not be written to ");
  put(2, reportFile);
  put(2, "\n");
  // The handler was reset to the default on entry: the process ends by the
  // same signal, as it would have without a report.
  ::raise(sig);
}

std::string startStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", std::localtime(&now));
  return stamp;
}

}  // namespace

void FatalSignals::install(const std::string& folder) {
  const std::string path = folder + "crash_" + startStamp() + "_signal.txt";
  if (path.size() >= sizeof reportFile) return;
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  std::memcpy(reportFile, path.c_str(), path.size() + 1);

  // Loads the unwinder now: its first call may allocate, which a handler must not.
  void* warm[4];
  backtrace(warm, 4);

  stack_t alt{};
  alt.ss_sp = handlerStack;
  alt.ss_size = sizeof handlerStack;
  sigaltstack(&alt, nullptr);

  struct sigaction action {};
  action.sa_handler = report;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_ONSTACK | SA_RESETHAND | SA_NODEFER;
  for (const Fatal& f : kFatal) sigaction(f.signal, &action, nullptr);
}

std::string FatalSignals::reportPath() { return reportFile; }

}  // namespace platform::app
