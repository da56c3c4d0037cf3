#pragma once
// How long one call from the game into a script may run. Scripts run on the
// main thread inside the game's frame, so an endless loop in one would freeze
// the game for good. Every entry from the game into a script holds a Scope;
// the interpreters ask `exceeded()` at their loop heads and calls and, once
// it says so, end the script with an error that the script itself cannot
// catch. A stop asked for by a signal ends the call that is running when it
// comes the same way, so the program can still close cleanly.
//
// Only the script's own time counts: while a script is inside one of the
// game's functions (a `Native` scope: loading a picture, decoding a sound,
// reading a file) the budget's clock stands still, so a stage that precaches
// its assets is not taken for an endless loop; a script the game function
// calls back counts again. So that a loop of slow game functions still ends,
// the whole call, game functions included, may take at most
// `wallLimitSeconds`.

#include <cstdint>

namespace runtime {

class ScriptBudget {
 public:
  // Seconds of script time one outermost call may take, counted from its
  // first check (a loop pass or call of the script), so an entry that runs
  // straight through reads no clock.
  static double limitSeconds;
  // Seconds one outermost call may take in all, counted the same way.
  static double wallLimitSeconds;
  // The end of the error text a script is stopped with.
  static const char* const tooLong;

  // A call from the game into a script. Scopes nest (a script calls the
  // game, which calls a script): the inner ones share the outermost's
  // budget, and one inside a `Native` scope counts its time again.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool resumed_ = false;
  };

  // A call from a script into the game's own code; its time does not count
  // against the script's budget. Nothing outside a Scope.
  class Native {
   public:
    Native();
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

   private:
    bool paused_ = false;
  };

  // True once the call in progress has used its budget, or a stop was asked
  // for while it ran; always false outside a call. Asked at every loop pass
  // and call of a script, so it is a countdown: the clock and the stops are
  // looked at only every so many checks.
  static bool exceeded() { return --countdown_ == 0 && lookAgain(); }
  // True once `exceeded()` has said so in the call in progress: the call is
  // being ended. Reads no clock.
  static bool spent();
  // Whether a call into a script is in progress.
  static bool active();

  // Safe to call from a signal handler.
  static void requestStop();
  static bool stopRequested();
  // Forgets a stop that was asked for (tests).
  static void clearStop();

  // The clock the budget reads, in nanoseconds of a monotonic clock; tests
  // put a fake one in place (null puts the system's back).
  using Clock = int64_t (*)();
  static void setClock(Clock clock);

 private:
  // The clock is the kernel's coarse one (a few milliseconds of resolution,
  // read for a few nanoseconds), looked at every this many checks: the cost
  // stays out of the way of a loop step, and a loop whose every pass calls
  // something slow of the game's is still stopped soon after its deadline.
  static constexpr unsigned kClockEvery = 16;
  static inline unsigned countdown_ = kClockEvery;
  static bool lookAgain();
};

}  // namespace runtime
