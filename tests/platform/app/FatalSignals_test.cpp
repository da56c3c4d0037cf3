#include "platform/app/FatalSignals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/TempFolder.h"

namespace platform::app {
namespace {

// Reaches through a null pointer the optimiser cannot see through. The
// undefined-behaviour checks are off here, or a sanitizer build would end
// the process before the signal this is for.
[[gnu::noinline, gnu::no_sanitize("undefined")]] void writeThroughNull() {
  volatile int* volatile p = nullptr;
  *p = 1;
}

[[gnu::noinline, gnu::no_sanitize("undefined")]] int divideByZero() {
  volatile int dividend = 7, zero = 0;
  return dividend / zero;
}

struct Crash {
  const char* name;
  int signal;
  void (*cause)();
  const char* reported;
};

const Crash kCrashes[] = {
    {"NullWrite", SIGSEGV, writeThroughNull, "SIGSEGV"},
    {"IntegerDivision", SIGFPE, [] { std::exit(divideByZero()); }, "SIGFPE"},
    {"Abort", SIGABRT, [] { std::abort(); }, "SIGABRT"},
    {"BusError", SIGBUS, [] { std::raise(SIGBUS); }, "SIGBUS"},
};

std::string reportIn(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return "";
}

class FatalSignalsTest : public testing::TestWithParam<Crash> {};

TEST_P(FatalSignalsTest, TheProcessEndsByTheSignalAfterWritingAReportAndSayingWhere) {
  testsupport::TempFolder tmp("fatal");
  // Death tests run in a fresh start of this program, which makes a folder
  // of its own: the child writes into the parent's, named through the
  // environment it inherits.
  const char* const kFolder = "ZINDLE_FATAL_FOLDER";
  if (GTEST_FLAG_GET(internal_run_death_test).empty())
    ::setenv(kFolder, (tmp.path() + "/crash-" + GetParam().name + "/").c_str(), 1);
  const std::string folder = std::getenv(kFolder);
  const Crash& crash = GetParam();
  EXPECT_EXIT(
      {
        FatalSignals::install(folder);
        crash.cause();
      },
      testing::KilledBySignal(crash.signal),
      std::string("Fatal signal: ") + crash.reported + ".*the crash report is in .*/crash_.*_signal\\.txt");

  const std::string report = reportIn(folder);
  EXPECT_EQ(report.rfind(std::string("Fatal signal: ") + crash.reported, 0), 0u) << report;
  const size_t stack = report.find("\nCallstack:\n");
  ASSERT_NE(stack, std::string::npos) << report;
  EXPECT_GT(report.size(), stack + 12) << "the backtrace has frames";
}

INSTANTIATE_TEST_SUITE_P(Signals, FatalSignalsTest, testing::ValuesIn(kCrashes),
                         [](const testing::TestParamInfo<Crash>& info) { return info.param.name; });

}  // namespace
}  // namespace platform::app
