#include "runtime/ScriptBudget.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace runtime {

namespace {

// Monotonic, in nanoseconds; the coarse clock is plenty for a budget of
// seconds and costs far less than the precise one.
int64_t now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int depth = 0;
// The outermost call's budget, and whether its clock has started: the
// deadline is set at the call's first check, so a call that never loops
// nor calls reads no clock at all.
double limit = 0;
bool started = false;
int64_t deadline = 0;
bool expired = false;
// Stops asked for so far, counted by the signal handlers; the outermost
// call notes the count it began with, so a stop ends the call that runs when
// it comes and no call after it (the program still closes cleanly, with its
// scripts' last hooks).
std::atomic<unsigned> stopsAsked{0};
unsigned stopsAtStart = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free, "the signal handler must not take a lock");

}  // namespace

double ScriptBudget::limitSeconds = 2.0;
const char* const ScriptBudget::tooLong = "took too long";

ScriptBudget::Scope::Scope() {
  if (depth++ > 0) return;
  expired = false;
  started = false;
  limit = limitSeconds;
  countdown_ = 1;
  stopsAtStart = stopsAsked.load(std::memory_order_relaxed);
}

ScriptBudget::Scope::~Scope() {
  if (--depth > 0) return;
  expired = false;
  countdown_ = kClockEvery;
}

bool ScriptBudget::lookAgain() {
  countdown_ = kClockEvery;
  if (depth == 0) return false;
  if (!expired) {
    const int64_t time = now();
    if (!started) {
      started = true;
      deadline = time + int64_t(limit * 1e9);
    }
    expired = stopsAsked.load(std::memory_order_relaxed) != stopsAtStart || time >= deadline;
  }
  // Once out of time, every check says so.
  if (expired || limit <= 0) countdown_ = 1;
  return expired;
}

bool ScriptBudget::spent() { return depth > 0 && expired; }

bool ScriptBudget::active() { return depth > 0; }

void ScriptBudget::requestStop() { stopsAsked.fetch_add(1, std::memory_order_relaxed); }

bool ScriptBudget::stopRequested() { return stopsAsked.load(std::memory_order_relaxed) != 0; }

void ScriptBudget::clearStop() {
  stopsAsked.store(0, std::memory_order_relaxed);
  stopsAtStart = 0;
}

}  // namespace runtime
