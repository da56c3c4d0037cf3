/*
 * Tests the thread that `PresenceKit::runClient` starts, which calls the backend's `process` while
 * the main thread sends presences. CountingBackend records overlapping and late calls for the
 * first two tests; the third uses a real PipeBackend and a FakePeer. The second argument of
 * `runClient` gives the pause between rounds. Backend and client are shared static state, so the
 * fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FakePeer.h"
#include "platform/presence/PipeBackend.h"
#include "platform/presence/PresenceKit.h"

namespace {

using platform::presence::Opcode;
using platform::presence::PipeBackend;
using platform::presence::PresenceKit;
using namespace std::chrono_literals;

class PresenceClientTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The thread is stopped first, so that it is not running when the backend is taken away.
    PresenceKit::stopClient();
    PresenceKit::setBackend(nullptr);
  }
};

// Counts the calls it gets and notes any made while another runs.
struct CountingBackend : PresenceKit::Backend {
  std::atomic<int> inside{0}, processes{0}, processesAfterShutdown{0};
  std::atomic<bool> overlapped{false}, shut{false};
  std::atomic<bool> clientAliveAtShutdown{false};
  void enter() {
    // fetch_add returns the count before the call: 0 for a lone caller, 1 when another is still
    // inside. The flag is never cleared, so one overlap is enough.
    if (inside.fetch_add(1) > 0) overlapped = true;
  }
  void leave() { inside.fetch_sub(1); }
  void start(const PresenceKit::Options&) override {
    enter();
    leave();
  }
  void process() override {
    enter();
    ++processes;
    if (shut) ++processesAfterShutdown;
    // Gives the other thread a chance to run while this call is still inside, which makes a
    // missing lock likely to show.
    std::this_thread::yield();
    leave();
  }
  void presence(const PresenceKit::Presence&) override {
    enter();
    std::this_thread::yield();
    leave();
  }
  void shutdown() override {
    enter();
    shut = true;
    leave();
  }
};

TEST_F(PresenceClientTest, CallsFromBothThreadsNeverOverlap) {
  auto backend = std::make_shared<CountingBackend>();
  PresenceKit::setBackend(backend);
  // With a pause of 0 ms the client thread calls `process` as often as it can against the 5000
  // sends below.
  PresenceKit::runClient({}, [] { return 0ms; });
  PresenceKit::Presence p;
  p.details = "d";
  for (int i = 0; i < 5000; ++i) PresenceKit::presence(p);
  while (backend->processes < 10) std::this_thread::yield();
  PresenceKit::stopClient();
  EXPECT_FALSE(backend->overlapped);
}

TEST_F(PresenceClientTest, StoppingWakesTheThreadAndJoinsItBeforeTheLayerShutsDown) {
  auto backend = std::make_shared<CountingBackend>();
  PresenceKit::setBackend(backend);
  std::atomic<int> started{0};
  PresenceKit::runClient({}, [] { return std::chrono::milliseconds(std::chrono::hours(1)); }, {},
                         [&] { ++started; });
  while (backend->processes < 1) std::this_thread::yield();
  EXPECT_TRUE(PresenceKit::clientRunning());
  // The thread sleeps for an hour; stopping does not wait for that.
  PresenceKit::stopClient();
  EXPECT_FALSE(PresenceKit::clientRunning());
  EXPECT_TRUE(backend->shut);
  EXPECT_EQ(backend->processesAfterShutdown, 0);
  EXPECT_EQ(started, 1);
}

TEST_F(PresenceClientTest, TheClientThreadTalksToThePeerWhileTheMainThreadSends) {
  presence_test::FakePeer peer;
  ASSERT_TRUE(peer.ok());
  PresenceKit::setBackend(std::make_shared<PipeBackend>(std::vector<std::string>{peer.folder()}));
  // The handler runs on the client thread, so `events` needs a lock.
  std::mutex lock;
  std::vector<std::string> events;
  PresenceKit::Options options;
  options.clientID = "1187426539021758464";
  options.handlers.onReady = [&] {
    std::lock_guard<std::mutex> g(lock);
    events.push_back("ready");
    // The handlers send from the client thread, inside `process`.
    PresenceKit::Presence p;
    p.details = "mod";
    // This would hang if a non-recursive lock held around `process` were taken again by the same
    // thread.
    PresenceKit::presence(p);
  };
  PresenceKit::runClient(options, [] { return 1ms; });
  ASSERT_TRUE(peer.accept());
  ASSERT_TRUE(peer.read());
  peer.write(Opcode::Frame, "{\"evt\":\"READY\"}");
  // Empties the socket during the sends and ends after 500 ms without a frame.
  std::thread reader([&] {
    while (peer.read(500ms)) {
    }
  });
  PresenceKit::Presence p;
  for (int i = 0; i < 2000; ++i) {
    p.details = "main " + std::to_string(i);
    PresenceKit::presence(p);
  }
  reader.join();
  // The handler refers to locals of this test, so the thread must end before they do.
  PresenceKit::stopClient();
  std::lock_guard<std::mutex> g(lock);
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
}

}  // namespace
