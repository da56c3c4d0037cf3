#pragma once
// How long scripts may run. Scripts run on the main thread inside the game's
// frame, so an endless loop in one would freeze the game for good. Every
// entry from the game into a script holds a Scope; the interpreters ask
// `exceeded()` at their loop heads and calls (and every call from a script
// into the game's own code, a `Native` scope, counts as one such check) and,
// once it says so, end the script with an error that the script itself
// cannot catch. A stop asked for by a signal ends the call that is running
// when it comes the same way, so the program can still close cleanly.
//
// The bounds, each counted from a call's first check:
//
// - A hook (any call while the game is not loading) may take
//   `limitSeconds` in all, the game's functions it calls included: a loop of
//   game functions ends as soon as a loop of the script's own.
// - While the game loads (a state being built, a script starting: see
//   `Loading`) the game's functions do not count against `limitSeconds`, so
//   a stage that precaches its pictures and sounds is not taken for an
//   endless loop; the whole call, game functions included, may take
//   `loadLimitSeconds`, and all calls of one load together
//   `loadTotalSeconds`.
// - Within a frame of the game (a `Frame`), the hooks of one frame
//   together may take `frameLimitSeconds`: a call that starts with less than
//   that left ends when it is used up (but may take `sliceSeconds` in any
//   case), so a hundred looping scripts cost the frame little more than one.
//   At the frame's end, while the scripts still open took more than the
//   frame's bound, the one that took most is closed.
// - Over the song, hooks may use `shareOfTime` of the game's time, with
//   `reserveSeconds` saved up for a burst; past it the script that took most
//   of late is closed, so no script holds the game at a crawl.
//
// A script is known by its Account, which the interpreter that runs it holds
// and hands to each Scope: time is charged to the innermost one. A script
// closed by these bounds reads `closed()` on its account, with the reason
// logged once; its host stops it at its next call. A script whose call runs
// out of time is marked the same way (its host stops it at once).

#include <cstdint>
#include <string>

namespace runtime {

class ScriptBudget {
 public:
  // Seconds one outermost call may take: in a hook in all, while loading of
  // the script's own time.
  static double limitSeconds;
  // Seconds one outermost call may take in all while loading (never less
  // than `limitSeconds`), and all calls of one load together.
  static double loadLimitSeconds;
  static double loadTotalSeconds;
  // Seconds the hooks of one frame may take together, and the least a call
  // may take whatever is left.
  static double frameLimitSeconds;
  static double sliceSeconds;
  // The part of the game's time hooks may use over the song, and the
  // seconds above it they may have used at any moment.
  static double shareOfTime;
  static double reserveSeconds;
  // The end of the error text a script is stopped with.
  static const char* const tooLong;

  // One script's time, as the frame's and the song's bounds see it. Its
  // holder gives it a name for the messages.
  class Account {
   public:
    Account() = default;
    ~Account();
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    std::string name;
    // True once a bound closed the script, or one of its calls ran out of
    // time.
    bool closed() const { return closed_; }

   private:
    friend class ScriptBudget;
    int64_t frame_ = 0;
    double recent_ = 0;
    bool listed_ = false;
    bool closed_ = false;
  };

  // A call from the game into a script. Scopes nest (a script calls the
  // game, which calls a script): the inner ones share the outermost's
  // budget, and one inside a `Native` scope counts its time again. An
  // account names the script that runs (none: the one outside it).
  class Scope {
   public:
    explicit Scope(Account* account = nullptr);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool resumed_ = false;
    bool pushed_ = false;
  };

  // A call from a script into the game's own code; one check of the budget,
  // and while loading its time is not the script's. Nothing outside a
  // Scope.
  class Native {
   public:
    Native();
    ~Native();
    Native(const Native&) = delete;
    Native& operator=(const Native&) = delete;

   private:
    bool paused_ = false;
  };

  // While one lives, outermost calls are load calls. A fresh one (a state
  // being built) starts a new load, whose calls share `loadTotalSeconds`.
  class Loading {
   public:
    explicit Loading(bool fresh = false);
    ~Loading();
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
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

  // One frame of the game, while it lives: the frame's and the song's
  // bounds apply to the hooks it calls, and are judged as it ends. Calls
  // outside a frame (a test's, the first state's creation) are bound by
  // their own limits alone.
  class Frame {
   public:
    Frame();
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
  };
  // Forgets the past frames and the load (tests).
  static void forgetFrames();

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
  // Charges the time since the last charge to the innermost script.
  static void charge(int64_t now);
  static void close(Account& account, const std::string& why);
  // Closes the scripts past the frame's or the song's bound.
  static void judgeFrame();
};

}  // namespace runtime
