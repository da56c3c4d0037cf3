/*
 * Tests the presence client against a recording backend, so no real service is contacted.
 * `RecordingKit` takes the place of the library behind `PresenceKit` and keeps what
 * `DiscordClient` sends, either directly from the test or from the client's own thread. Tests that
 * start that thread wait on the kit's condition variable for progress, then shut the client down
 * before checking the final counts. The client's state is static, so the fixture saves and
 * restores the parts the tests change.
 */
#include "tempra/api/DiscordClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include <lua.hpp>

#include "llua/Lua_helper.h"
#include "platform/system/Log.h"
#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"

namespace {

using tempra::api::DiscordClient;
using tempra::api::PresenceKit;

// Keeps every call the layer passes on, and whether two ever overlapped.
struct RecordingKit : PresenceKit::Backend {
  // Guards the lists, the counters and `onProcess`, which the test and the client thread both use.
  std::mutex lock;
  std::condition_variable changed;
  std::vector<PresenceKit::Presence> presences;
  std::vector<PresenceKit::Options> starts;
  int processes = 0, shutdowns = 0;
  // The number of backend calls under way. It is atomic because it is changed outside `lock`.
  std::atomic<int> inside{0};
  // Stays true once set, so a single collision still shows at the end of a test.
  std::atomic<bool> overlapped{false};
  // Set to run the handlers from the next `process`.
  std::function<void(const PresenceKit::Handlers&)> onProcess;

  // Marks a backend call as under way for as long as it lives. `fetch_add` returns the count
  // before adding, so anything above 0 means another call had not yet left.
  struct Enter {
    explicit Enter(RecordingKit& k) : kit(k) {
      if (kit.inside.fetch_add(1) > 0) kit.overlapped = true;
    }
    ~Enter() { kit.inside.fetch_sub(1); }
    RecordingKit& kit;
  };

  void start(const PresenceKit::Options& options) override {
    // Must come before the lock. Taken after it, the mutex would let callers in one at a time and
    // hide the very overlap being looked for.
    Enter e(*this);
    std::lock_guard<std::mutex> g(lock);
    starts.push_back(options);
    changed.notify_all();
  }
  void process() override {
    Enter e(*this);
    std::function<void(const PresenceKit::Handlers&)> run;
    PresenceKit::Handlers handlers;
    {
      std::lock_guard<std::mutex> g(lock);
      ++processes;
      // Taking the function out leaves `onProcess` empty, so it runs for one `process` call only.
      run = std::exchange(onProcess, nullptr);
      // The handlers come from the latest `start`, and stay empty if there was none.
      if (!starts.empty()) handlers = starts.back().handlers;
      changed.notify_all();
    }
    // Handlers send presences from inside `process`, as the library does.
    inside.fetch_sub(1);
    // Runs after the lock is released, because a handler may call `presence`, which takes the same
    // non-recursive mutex and would deadlock.
    if (run) run(handlers);
    // Restores the count that the destructor of `e` will take off again; without it `inside` would
    // drop to -1 and later overlaps could be missed.
    inside.fetch_add(1);
  }
  void presence(const PresenceKit::Presence& p) override {
    Enter e(*this);
    std::lock_guard<std::mutex> g(lock);
    presences.push_back(p);
    changed.notify_all();
  }
  void shutdown() override {
    Enter e(*this);
    std::lock_guard<std::mutex> g(lock);
    ++shutdowns;
  }
  // Waits up to 5 seconds and returns the predicate's last answer, so a stuck client fails the
  // test instead of hanging it. The predicate runs with `lock` held: it may read the fields
  // directly but must not lock again.
  template <class Pred>
  bool waitFor(Pred pred) {
    std::unique_lock<std::mutex> g(lock);
    return changed.wait_for(g, std::chrono::seconds(5), pred);
  }
};

class DiscordClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kit = std::make_shared<RecordingKit>();
    PresenceKit::setBackend(kit);
    interval = DiscordClient::processInterval;
    now = DiscordClient::now;
    wasInitialized = DiscordClient::isInitialized;
    // The client thread logs too, hence the separate mutex. The sink captures the fixture, so it
    // has to be removed before the fixture is destroyed.
    platform::system::Log::setSink([this](platform::system::Log::Level, const std::string& text) {
      std::lock_guard<std::mutex> g(logLock);
      lines.push_back(text);
    });
  }
  void TearDown() override {
    // Comes first so that the client thread is gone before its sink, backend and settings are
    // changed. It also runs after tests that never started the client or have already shut it
    // down.
    DiscordClient::shutdown();
    platform::system::Log::setSink({});
    PresenceKit::setBackend(nullptr);
    DiscordClient::processInterval = interval;
    DiscordClient::now = now;
    DiscordClient::isInitialized = wasInitialized;
  }
  // Returns a copy, so the caller can look through it while the sink goes on adding lines.
  std::vector<std::string> log() {
    std::lock_guard<std::mutex> g(logLock);
    return lines;
  }

  std::shared_ptr<RecordingKit> kit;
  std::chrono::milliseconds interval{};
  std::function<double()> now;
  bool wasInitialized = false;
  std::mutex logLock;
  std::vector<std::string> lines;
};

using Text = std::optional<std::string>;
using Time = std::optional<int64_t>;

TEST_F(DiscordClientTest, ChangePresenceBuildsTheRecord) {
  // The clock counts milliseconds and the record holds whole seconds: 1700000123456 becomes
  // 1700000123.
  DiscordClient::now = [] { return 1700000123456.0; };
  struct Case {
    const char* name;
    Text state, small;
    std::optional<bool> hasStart;
    std::optional<double> end;
    Time startStamp, endStamp;
  };
  // The end is a length in milliseconds added to the start: 1700000123456 + 90000 gives 1700000213
  // in seconds. With no start it is added to 0, so 90000 gives 90 and -5000 gives -5. An end of
  // zero stays 0 even when there is a start, and an absent `hasStart` acts like false.
  const Case cases[] = {
      {"bare", {}, {}, {}, {}, 0, 0},
      {"timed", "s", "k", true, 90000.0, 1700000123, 1700000213},
      {"negative end", "s", {}, {}, -5000.0, 0, -5},
      {"end without start counts from the epoch", {}, {}, false, 90000.0, 0, 90},
      {"zero end", {}, {}, true, 0.0, 1700000123, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No client thread runs in this test, so the list is used without the lock.
    kit->presences.clear();
    DiscordClient::changePresence("d", c.state, c.small, c.hasStart, c.end);
    ASSERT_EQ(kit->presences.size(), 1u);
    const PresenceKit::Presence& p = kit->presences[0];
    EXPECT_EQ(p.details, Text("d"));
    EXPECT_EQ(p.state, c.state);
    EXPECT_EQ(p.largeImageKey, Text("icon"));
    EXPECT_EQ(p.largeImageText, Text("Engine Version: 0.2"));
    EXPECT_EQ(p.smallImageKey, c.small);
    EXPECT_EQ(p.startTimestamp, c.startStamp);
    EXPECT_EQ(p.endTimestamp, c.endStamp);
  }
}

// Goes through the registered call with one argument in place of five. The missing ones must take
// their defaults: no state, no small image and both timestamps 0.
TEST_F(DiscordClientTest, ScriptsMayLeaveTrailingArgumentsOut) {
  const runtime::StaticInfo* call =
      runtime::Registry::findClass("tempra.api.DiscordClient")->staticMember(runtime::Symbol("changePresence"));
  ASSERT_TRUE(call && call->call);
  const runtime::Dynamic args[] = {runtime::Dynamic("a")};
  call->call(args);
  ASSERT_EQ(kit->presences.size(), 1u);
  const PresenceKit::Presence& p = kit->presences[0];
  EXPECT_EQ(p.details, Text("a"));
  EXPECT_FALSE(p.state || p.smallImageKey);
  EXPECT_EQ(p.startTimestamp, Time(0));
  EXPECT_EQ(p.endTimestamp, Time(0));
}

TEST_F(DiscordClientTest, LuaScriptsCallChangePresenceWithWhatTheyPass) {
  lua_State* l = luaL_newstate();
  llua::Lua_helper::set_callback_handler(&llua::Lua_helper::callback_handler);
  DiscordClient::addLuaCallbacks(l);
  DiscordClient::now = [] { return 1700000123456.0; };
  // `luaL_dostring` gives 0 on success; otherwise the error message is on top of the stack, which
  // is what gets printed.
  ASSERT_EQ(luaL_dostring(l, "changePresence('a'); changePresence('d', 's', 'k', true, 90000)"), 0)
      << lua_tostring(l, -1);
  lua_close(l);
  ASSERT_EQ(kit->presences.size(), 2u);
  const PresenceKit::Presence& a = kit->presences[0];
  EXPECT_EQ(a.details, Text("a"));
  EXPECT_FALSE(a.state || a.smallImageKey);
  EXPECT_EQ(a.startTimestamp, Time(0));
  EXPECT_EQ(a.endTimestamp, Time(0));
  const PresenceKit::Presence& d = kit->presences[1];
  EXPECT_EQ(d.state, Text("s"));
  EXPECT_EQ(d.smallImageKey, Text("k"));
  EXPECT_EQ(d.startTimestamp, Time(1700000123));
  // The same sum as in the direct call, which shows that the boolean and the number arrive from
  // Lua intact.
  EXPECT_EQ(d.endTimestamp, Time(1700000213));
}

// Calls the handler directly, without a client thread, so the one presence can only come from it.
TEST_F(DiscordClientTest, OnReadySendsTheModPresenceAndNothingElse) {
  DiscordClient::onReady();
  ASSERT_EQ(kit->presences.size(), 1u);
  const PresenceKit::Presence& p = kit->presences[0];
  EXPECT_EQ(p.details, Text("mod"));
  EXPECT_EQ(p.largeImageText, Text("mod"));
  EXPECT_EQ(p.largeImageKey, Text("icon"));
  EXPECT_FALSE(p.state || p.smallImageKey || p.startTimestamp || p.endTimestamp);
}

// Both handlers take the code first and the message second, and differ only in the word in front.
TEST_F(DiscordClientTest, HandlersLogCodeAndMessage) {
  DiscordClient::onError(5, "boom");
  DiscordClient::onDisconnected(5, "boom");
  EXPECT_EQ(log(), (std::vector<std::string>{"Error! 5 : boom", "Disconnected! 5 : boom"}));
}

TEST_F(DiscordClientTest, TheClientThreadStartsTheLayerAndProcessesUntilShutDown) {
  // A short pause lets several rounds of `process` pass quickly.
  DiscordClient::processInterval = std::chrono::milliseconds(5);
  DiscordClient::initialize();
  EXPECT_TRUE(DiscordClient::isInitialized);
  // Three rounds show that the thread loops and does not stop after its first call.
  ASSERT_TRUE(kit->waitFor([&] { return kit->processes >= 3; }));
  {
    std::lock_guard<std::mutex> g(kit->lock);
    ASSERT_EQ(kit->starts.size(), 1u);
    const PresenceKit::Options& options = kit->starts[0];
    // Checks only the form of the id: 19 characters, all of them digits.
    EXPECT_EQ(options.clientID.size(), 19u);
    EXPECT_EQ(options.clientID.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_TRUE(options.handlers.onReady && options.handlers.onError && options.handlers.onDisconnected);
  }
  // The handlers run on the client thread from inside `process`.
  {
    // The client thread reads `onProcess` under this lock, so it must be set under it as well. The
    // block ends before the wait below, which takes the lock itself.
    std::lock_guard<std::mutex> g(kit->lock);
    kit->onProcess = [](const PresenceKit::Handlers& h) { h.onReady(); };
  }
  ASSERT_TRUE(kit->waitFor([&] { return !kit->presences.empty(); }));
  DiscordClient::shutdown();
  EXPECT_FALSE(DiscordClient::running());
  int processes;
  {
    std::lock_guard<std::mutex> g(kit->lock);
    processes = kit->processes;
    EXPECT_EQ(kit->shutdowns, 1);
  }
  // 30 ms is six times the interval, so a thread that was still alive would very likely raise the
  // count.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  std::lock_guard<std::mutex> g(kit->lock);
  EXPECT_EQ(kit->processes, processes);
  const std::vector<std::string> lines = log();
  ASSERT_GE(lines.size(), 3u);
  // The initialized and starting lines may come in either order, so whichever of the first two is
  // not the former must be the latter.
  EXPECT_EQ(lines[0] == "Discord Client initialized" ? lines[1] : lines[0], "Discord Client starting...");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Discord Client started."), lines.end());
}

TEST_F(DiscordClientTest, ShutdownWakesASleepingClientAtOnce) {
  DiscordClient::processInterval = std::chrono::hours(1);
  DiscordClient::initialize();
  // Waiting for the first round makes sure that the client has reached its loop, where the next
  // pause lasts an hour.
  ASSERT_TRUE(kit->waitFor([&] { return kit->processes >= 1; }));
  const auto before = std::chrono::steady_clock::now();
  DiscordClient::shutdown();
  // Far below the hour, so `shutdown` must have cut the pause short. The wide margin allows for
  // slow machines.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  EXPECT_FALSE(DiscordClient::running());
}

TEST_F(DiscordClientTest, PresencesFromTheMainThreadNeverOverlapTheClientThread) {
  // With no pause the client thread calls `process` as often as it can, which gives the 2000
  // presences below the best chance of colliding with it.
  DiscordClient::processInterval = std::chrono::milliseconds(0);
  DiscordClient::initialize();
  for (int i = 0; i < 2000; ++i) DiscordClient::changePresence("d", std::nullopt);
  DiscordClient::shutdown();
  EXPECT_FALSE(kit->overlapped);
  // Read without the lock, which is possible because `shutdown` has already stopped the other
  // thread.
  EXPECT_GE(kit->presences.size(), 2000u);
}

// The limits are in bytes, as `size` counts them, so a title with non-ASCII letters reaches 91
// sooner than its length on screen suggests.
TEST_F(DiscordClientTest, JokeTitlesAreThirtyOfModestLength) {
  ASSERT_EQ(DiscordClient::discordPresences.size(), 30u);
  for (const std::string& title : DiscordClient::discordPresences) {
    EXPECT_GE(title.size(), 5u) << title;
    EXPECT_LE(title.size(), 91u) << title;
  }
}

// Creating the class through the registry must throw a `runtime::Error` that names it. `FAIL` is
// reached only if the call returns normally.
TEST_F(DiscordClientTest, ConstructingByNameIsRefused) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.api.DiscordClient");
  ASSERT_TRUE(cls);
  try {
    runtime::Type::createInstance(cls, {});
    FAIL() << "constructed";
  } catch (const runtime::Error& e) {
    EXPECT_NE(e.value().toString().find("DiscordClient"), std::string::npos) << e.value().toString();
  }
}

}  // namespace
