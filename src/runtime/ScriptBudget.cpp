#include "runtime/ScriptBudget.h"

#include <atomic>
#include <chrono>

namespace runtime {

namespace {

using Clock = std::chrono::steady_clock;

int depth = 0;
Clock::time_point deadline;
unsigned ticks = 0;
bool expired = false;
// Stops asked for so far, counted by the signal handlers; the outermost
// call notes the count it began with, so a stop ends the call that runs when
// it comes and no call after it (the program still closes cleanly, with its
// scripts' last hooks).
std::atomic<unsigned> stopsAsked{0};
unsigned stopsAtStart = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free, "the signal handler must not take a lock");

// Reading the clock costs more than a loop step of a script; once every
// this many checks keeps the cost out of the way and still stops a loop
// within microseconds of its deadline.
constexpr unsigned kClockEvery = 256;

}  // namespace

double ScriptBudget::limitSeconds = 2.0;
const char* const ScriptBudget::tooLong = "took too long";

ScriptBudget::Scope::Scope() {
  if (depth++ > 0) return;
  expired = false;
  ticks = 0;
  stopsAtStart = stopsAsked.load(std::memory_order_relaxed);
  deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(limitSeconds));
}

ScriptBudget::Scope::~Scope() {
  if (--depth == 0) expired = false;
}

bool ScriptBudget::exceeded() {
  if (depth == 0) return false;
  if (expired) return true;
  if (stopsAsked.load(std::memory_order_relaxed) != stopsAtStart) return expired = true;
  if (++ticks % kClockEvery != 0 && limitSeconds > 0) return false;
  expired = Clock::now() >= deadline;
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
