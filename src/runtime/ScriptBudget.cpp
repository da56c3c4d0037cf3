#include "runtime/ScriptBudget.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Trace.h"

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

int64_t nanoseconds(double seconds) {
  // Far limits (a benchmark moves them out of reach) stay far.
  if (seconds >= 1e9) return INT64_MAX / 4;
  return seconds <= 0 ? 0 : int64_t(seconds * 1e9);
}

int depth = 0;
int loadingDepth = 0;
// The outermost call: whether it is a load call, and whether its clock has
// started. The clock starts at the call's first check, so a call that never
// loops nor calls reads no clock at all.
bool loadingCall = false;
bool started = false;
int64_t startedAt = 0;
// The wall time the call may take and ends at, and (while loading) the
// script time it may take.
int64_t allowed = 0;
int64_t deadline = 0;
int64_t scriptLimit = 0;
// Script time of the call before `segmentStart`, and whether script time is
// running now (not inside a game function while loading).
int64_t scriptTime = 0;
int64_t segmentStart = 0;
bool counting = true;
bool expired = false;
// When the clock was last looked at, and the checks asked since: checks
// slower than `kSlowCheck` on average each read the clock.
int64_t lookedAt = 0;
unsigned checksSinceLook = 1;
constexpr int64_t kSlowCheck = 50'000;
// Stops asked for so far, counted by the signal handlers; the outermost
// call notes the count it began with, so a stop ends the call that runs when
// it comes and no call after it (the program still closes cleanly, with its
// scripts' last hooks).
std::atomic<unsigned> stopsAsked{0};
unsigned stopsAtStart = 0;
static_assert(std::atomic<unsigned>::is_always_lock_free, "the signal handler must not take a lock");

// The scripts running now, innermost last (a null where one went while it
// ran), and the accounts charged of late, for the judging at a frame's end.
// Made on first use and never freed: an account may go at exit after
// everything here.
struct Accounts {
  std::vector<ScriptBudget::Account*> running, charged;
};
Accounts& accounts() {
  static auto* lists = new Accounts();
  return *lists;
}
std::vector<ScriptBudget::Account*>& running() { return accounts().running; }
std::vector<ScriptBudget::Account*>& charged() { return accounts().charged; }
// When the time not yet charged to the innermost script began.
int64_t chargedUntil = 0;

// The frames: whether one is under way, whether one was seen, when the last
// began, the time its hooks took, and what the song's share has left.
int frameDepth = 0;
bool framesSeen = false;
int64_t frameStart = 0;
int64_t frameUsed = 0;
int64_t credit = 0;
// The time the load under way took.
int64_t loadUsed = 0;

// How much of its past counts against an account at each frame: a script
// is judged by the last few dozen frames.
constexpr double kRecentKept = 0.9;

void pause() {
  if (started) scriptTime += clock() - segmentStart;
  counting = false;
}

void resume() {
  if (started) segmentStart = clock();
  counting = true;
}

// The wall time the outermost call may take from its first check, fixed as
// it begins.
int64_t allowance() {
  const int64_t limit = nanoseconds(ScriptBudget::limitSeconds);
  const int64_t slice = nanoseconds(ScriptBudget::sliceSeconds);
  if (loadingCall) {
    const int64_t left = nanoseconds(ScriptBudget::loadTotalSeconds) - loadUsed;
    return std::min(std::max(nanoseconds(ScriptBudget::loadLimitSeconds), limit), std::max(left, slice));
  }
  if (frameDepth == 0) return limit;
  return std::min(limit, std::max(nanoseconds(ScriptBudget::frameLimitSeconds) - frameUsed, slice));
}

void start(int64_t now) {
  started = true;
  startedAt = segmentStart = chargedUntil = now;
  deadline = now + allowed;
}

std::string secondsText(int64_t ns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", double(ns) / 1e9);
  return text;
}

}  // namespace

double ScriptBudget::limitSeconds = 2.0;
// A stage precaching every picture of the bundled content (118 of them,
// 14 MB of PNG) takes 1.4 s in a debug build: an honest stage with several
// times as many pictures, and its sounds, stays well within one load call's
// bound, while a loop of game functions at load ends within 10 s and all of
// one load's within 30 s.
double ScriptBudget::loadLimitSeconds = 10.0;
double ScriptBudget::loadTotalSeconds = 30.0;
// A hook's honest work is well under a millisecond; a frame of one second
// is a hitch the player sees once, and a slice leaves room for the honest
// scripts that run after a hungry one in the same frame.
double ScriptBudget::frameLimitSeconds = 1.0;
double ScriptBudget::sliceSeconds = 0.01;
// The game at half its pace at worst, a burst of 3 s allowed.
double ScriptBudget::shareOfTime = 0.5;
double ScriptBudget::reserveSeconds = 3.0;
const char* const ScriptBudget::tooLong = "took too long";

ScriptBudget::Account::~Account() {
  if (listed_) std::erase(charged(), this);
  std::replace(running().begin(), running().end(), this, static_cast<Account*>(nullptr));
}

ScriptBudget::Scope::Scope(Account* account) {
  if (depth++ > 0) {
    if (!counting) {
      resume();
      resumed_ = true;
    }
    if (account && running().back() != account) {
      if (started) charge(clock());
      running().push_back(account);
      pushed_ = true;
    }
    return;
  }
  expired = false;
  started = false;
  counting = true;
  scriptTime = 0;
  loadingCall = loadingDepth > 0;
  allowed = allowance();
  scriptLimit = nanoseconds(limitSeconds);
  running().assign(1, account);
  countdown_ = 1;
  stopsAtStart = stopsAsked.load(std::memory_order_relaxed);
}

ScriptBudget::Scope::~Scope() {
  if (--depth > 0) {
    if (pushed_) {
      if (started) charge(clock());
      running().pop_back();
    }
    if (resumed_) pause();
    return;
  }
  if (started) {
    const int64_t now = clock();
    if (loadingCall) {
      loadUsed += now - startedAt;
    } else if (frameDepth > 0) {
      charge(now);
      frameUsed += now - startedAt;
    }
  }
  running().clear();
  expired = false;
  counting = true;
  countdown_ = kClockEvery;
}

ScriptBudget::Native::Native() {
  if (depth == 0) return;
  if (--countdown_ == 0) lookAgain();
  if (!loadingCall || !counting) return;
  pause();
  paused_ = true;
}

ScriptBudget::Native::~Native() {
  if (paused_ && depth > 0) resume();
}

ScriptBudget::Loading::Loading(bool fresh) {
  if (fresh) loadUsed = 0;
  ++loadingDepth;
}

ScriptBudget::Loading::~Loading() { --loadingDepth; }

bool ScriptBudget::lookAgain() {
  countdown_ = kClockEvery;
  if (depth == 0) return false;
  if (!expired) {
    const int64_t time = clock();
    // Checks far apart (each a slow game function) are each looked at, so
    // a few of them cannot run far past the deadline; the first is, to
    // tell.
    if (!started) {
      start(time);
      countdown_ = 1;
    } else if (time - lookedAt > int64_t(checksSinceLook) * kSlowCheck) {
      countdown_ = 1;
    }
    checksSinceLook = countdown_;
    lookedAt = time;
    const int64_t used = scriptTime + (counting ? time - segmentStart : 0);
    expired = stopsAsked.load(std::memory_order_relaxed) != stopsAtStart || time >= deadline ||
              (loadingCall && used >= scriptLimit);
    // The script that runs when the time is up is closed.
    if (expired && !running().empty() && running().back()) running().back()->closed_ = true;
  }
  // Once out of time, every check says so.
  if (expired || allowed <= 0) countdown_ = 1;
  return expired;
}

bool ScriptBudget::spent() { return depth > 0 && expired; }

bool ScriptBudget::active() { return depth > 0; }

// Not while loading: the load has bounds of its own.
void ScriptBudget::charge(int64_t now) {
  Account* account = running().empty() ? nullptr : running().back();
  if (account && !loadingCall && frameDepth > 0) {
    account->frame_ += now - chargedUntil;
    if (!account->listed_) {
      account->listed_ = true;
      charged().push_back(account);
    }
  }
  chargedUntil = now;
}

void ScriptBudget::close(Account& account, const std::string& why) {
  account.closed_ = true;
  Trace::trace(Dynamic("Script \"" + account.name + "\" closed: " + why));
}

ScriptBudget::Frame::Frame() {
  const int64_t now = clock();
  const int64_t reserve = nanoseconds(reserveSeconds);
  // The song's share grows with the game's time, up to the reserve.
  credit = framesSeen ? std::min(credit + int64_t(shareOfTime * double(now - frameStart)), reserve) : reserve;
  framesSeen = true;
  frameStart = now;
  frameUsed = 0;
  ++frameDepth;
}

ScriptBudget::Frame::~Frame() {
  if (--frameDepth > 0) return;
  credit -= frameUsed;
  judgeFrame();
  frameUsed = 0;
}

void ScriptBudget::judgeFrame() {
  // While the scripts still open took more than the frame's bound, the one
  // that took most goes. Nearly every frame is far within it.
  int64_t openTime = 0;
  for (Account* account : charged())
    if (!account->closed_) openTime += account->frame_;
  const int64_t frameLimit = nanoseconds(frameLimitSeconds);
  if (openTime > frameLimit) {
    std::vector<Account*> open;
    for (Account* account : charged())
      if (!account->closed_) open.push_back(account);
    std::sort(open.begin(), open.end(), [](const Account* a, const Account* b) { return a->frame_ > b->frame_; });
    for (Account* account : open) {
      if (openTime <= frameLimit) break;
      close(*account, "the scripts took " + secondsText(openTime) + " of one frame (at most " +
                          secondsText(frameLimit) + "), this one " + secondsText(account->frame_));
      openTime -= account->frame_;
    }
  }
  // Past the song's share, the one that took most of late goes; the rest
  // start again from an empty reserve.
  if (credit < 0) {
    Account* most = nullptr;
    const auto weight = [](const Account* a) { return a->recent_ + double(a->frame_); };
    for (Account* account : charged())
      if (!account->closed_ && (!most || weight(account) > weight(most))) most = account;
    if (most)
      close(*most, "the scripts took more than " + std::to_string(int(shareOfTime * 100 + 0.5)) +
                       "% of the game's time, this one the most of late");
    credit = 0;
  }
  std::erase_if(charged(), [](Account* account) {
    account->recent_ = account->recent_ * kRecentKept + double(account->frame_);
    account->frame_ = 0;
    // A script that takes no time is judged again from nothing.
    if (account->recent_ >= 1000) return false;
    account->recent_ = 0;
    account->listed_ = false;
    return true;
  });
}

void ScriptBudget::forgetFrames() {
  framesSeen = false;
  frameUsed = 0;
  loadUsed = 0;
  for (Account* account : charged()) {
    account->frame_ = 0;
    account->recent_ = 0;
    account->listed_ = false;
  }
  charged().clear();
}

void ScriptBudget::requestStop() { stopsAsked.fetch_add(1, std::memory_order_relaxed); }

bool ScriptBudget::stopRequested() { return stopsAsked.load(std::memory_order_relaxed) != 0; }

void ScriptBudget::clearStop() {
  stopsAsked.store(0, std::memory_order_relaxed);
  stopsAtStart = 0;
}

void ScriptBudget::setClock(Clock replacement) { clock = replacement ? replacement : &systemClock; }

}  // namespace runtime
