#include "runtime/ScriptBudget.h"

#include <atomic>
#include <chrono>
#include <csignal>

namespace runtime {

namespace {

using Clock = std::chrono::steady_clock;

int depth = 0;
Clock::time_point deadline;
unsigned ticks = 0;
bool expired = false;
volatile std::sig_atomic_t stopAsked = 0;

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
  deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                std::chrono::duration<double>(limitSeconds));
}

ScriptBudget::Scope::~Scope() {
  if (--depth == 0) expired = false;
}

bool ScriptBudget::exceeded() {
  if (stopAsked) return true;
  if (depth == 0) return false;
  if (expired) return true;
  if (++ticks % kClockEvery != 0 && limitSeconds > 0) return false;
  expired = Clock::now() >= deadline;
  return expired;
}

bool ScriptBudget::active() { return depth > 0; }

void ScriptBudget::requestStop() { stopAsked = 1; }

bool ScriptBudget::stopRequested() { return stopAsked != 0; }

void ScriptBudget::clearStop() { stopAsked = 0; }

}  // namespace runtime
