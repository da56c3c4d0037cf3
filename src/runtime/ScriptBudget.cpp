#include "runtime/ScriptBudget.h"

#include <atomic>
#include <cstdint>
#include <ctime>

namespace runtime {

namespace {

// Monotonic, in nanoseconds; the coarse clock is plenty for a budget of
// seconds and costs far less than the precise one. Its coarse steps are
// fair over many short game calls: a call sees a step in proportion to the
// time it takes.
int64_t systemClock() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &t);
  return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

ScriptBudget::Clock clock = &systemClock;

int depth = 0;
// The outermost call's budgets, and whether its clock has started: the
// clock starts at the call's first check, so a call that never loops nor
// calls reads no clock at all.
double limit = 0;
double wallLimit = 0;
bool started = false;
int64_t startedAt = 0;
// Script time of the call before `segmentStart`, and whether script time is
// running now (not inside a game function).
int64_t scriptTime = 0;
int64_t segmentStart = 0;
bool counting = true;
bool expired = false;
// Stops asked for so far, counted by the signal handlers; the outermost
// call notes the count it began with, so a stop ends the call that runs when
// it comes and no call after it (the program still closes cleanly, with its
// scripts' last hooks).
std::atomic<unsigned> stopsAsked{0};
unsigned stopsAtStart = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free, "the signal handler must not take a lock");

int64_t nanoseconds(double seconds) { return int64_t(seconds * 1e9); }

void pause() {
  if (started) scriptTime += clock() - segmentStart;
  counting = false;
}

void resume() {
  if (started) segmentStart = clock();
  counting = true;
}

}  // namespace

double ScriptBudget::limitSeconds = 2.0;
double ScriptBudget::wallLimitSeconds = 30.0;
const char* const ScriptBudget::tooLong = "took too long";

ScriptBudget::Scope::Scope() {
  if (depth++ > 0) {
    if (!counting) {
      resume();
      resumed_ = true;
    }
    return;
  }
  expired = false;
  started = false;
  counting = true;
  scriptTime = 0;
  limit = limitSeconds;
  wallLimit = wallLimitSeconds;
  countdown_ = 1;
  stopsAtStart = stopsAsked.load(std::memory_order_relaxed);
}

ScriptBudget::Scope::~Scope() {
  if (--depth > 0) {
    if (resumed_) pause();
    return;
  }
  expired = false;
  counting = true;
  countdown_ = kClockEvery;
}

ScriptBudget::Native::Native() {
  if (depth == 0 || !counting) return;
  pause();
  paused_ = true;
}

ScriptBudget::Native::~Native() {
  if (paused_ && depth > 0) resume();
}

bool ScriptBudget::lookAgain() {
  countdown_ = kClockEvery;
  if (depth == 0) return false;
  if (!expired) {
    const int64_t time = clock();
    if (!started) {
      started = true;
      startedAt = time;
      segmentStart = time;
    }
    const int64_t used = scriptTime + (counting ? time - segmentStart : 0);
    expired = stopsAsked.load(std::memory_order_relaxed) != stopsAtStart || used >= nanoseconds(limit) ||
              time - startedAt >= nanoseconds(wallLimit);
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

void ScriptBudget::setClock(Clock replacement) { clock = replacement ? replacement : &systemClock; }

}  // namespace runtime
