/*
 * Runs PipeBackend against a FakePeer over a real socket, with both ends driven from the test's
 * own thread. A test lets the peer write, calls `process` until a handler has added to `events`,
 * and then reads what the backend sent. Most tests begin with `connectReady`, because presences
 * are held back until the peer has answered the handshake with READY. The later tests end the
 * connection in several ways, or leave it unread.
 */
#include "platform/presence/PipeBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "FakePeer.h"

namespace {

using platform::presence::Opcode;
using platform::presence::PipeBackend;
using platform::presence::PresenceKit;
using presence_test::FakePeer;
using presence_test::Frame;
using namespace std::chrono_literals;

// A backend on the fake peer's folder, with handlers that write what they
// get into `events`.
class PipeBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(peer.ok());
    // The first folder does not exist, so each connection also shows that the backend moves on to
    // the next one in the list.
    backend = std::make_unique<PipeBackend>(std::vector<std::string>{peer.folder() + "/missing", peer.folder()});
    options.clientID = "1187426539021758464";
    options.handlers.onReady = [this] { events.push_back("ready"); };
    options.handlers.onError = [this](int code, const std::string& m) {
      events.push_back("error " + std::to_string(code) + " " + m);
    };
    options.handlers.onDisconnected = [this](int code, const std::string& m) {
      events.push_back("disconnected " + std::to_string(code) + " " + m);
    };
  }
  // Starts and answers the handshake as the desktop client does.
  void connectReady() {
    backend->start(options);
    // The connection and the handshake come from `start` alone; no `process` call is needed for
    // them.
    ASSERT_TRUE(peer.accept());
    std::optional<Frame> hello = peer.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->opcode, uint32_t(Opcode::Handshake));
    EXPECT_EQ(hello->payload, "{\"v\":1,\"client_id\":\"1187426539021758464\"}");
    peer.write(Opcode::Frame, "{\"cmd\":\"DISPATCH\",\"evt\":\"READY\",\"data\":{\"v\":1}}");
    processUntil([&] { return !events.empty(); });
    ASSERT_EQ(events, std::vector<std::string>{"ready"});
    // Leaves the list empty, so a test sees only the events it causes itself.
    events.clear();
  }
  template <class Pred>
  void processUntil(Pred done) {
    // At most 500 rounds with 2 ms between them, about a second. It returns silently when the time
    // is up, so callers check the result themselves.
    for (int i = 0; i < 500 && !done(); ++i) {
      backend->process();
      if (!done()) std::this_thread::sleep_for(2ms);
    }
  }
  static PresenceKit::Presence details(const std::string& text) {
    PresenceKit::Presence p;
    p.details = text;
    return p;
  }
  static std::string activityDetails(const Frame& frame) {
    // Matches only when `details` is the first field of the activity, which holds for presences
    // made by `details` above. The text ends at the next quote, so it must not contain one;
    // anything else gives "?".
    const std::string key = "\"activity\":{\"details\":\"";
    const size_t at = frame.payload.find(key);
    if (frame.opcode != uint32_t(Opcode::Frame) || at == std::string::npos) return "?";
    const size_t from = at + key.size();
    return frame.payload.substr(from, frame.payload.find('"', from) - from);
  }

  // Declared before the backend and so destroyed after it: folder and socket are there until the
  // backend is gone.
  FakePeer peer;
  std::unique_ptr<PipeBackend> backend;
  PresenceKit::Options options;
  std::vector<std::string> events;
};

TEST_F(PipeBackendTest, WithNoPeerEveryCallReturnsAndNothingHappens) {
  // Has only the missing folder to try. The last check makes sure that no connection reached the
  // peer's socket either.
  PipeBackend lonely(std::vector<std::string>{peer.folder() + "/missing"});
  lonely.start(options);
  for (int i = 0; i < 3; ++i) {
    lonely.presence(details("d"));
    lonely.process();
  }
  lonely.shutdown();
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(peer.pendingConnection());
}

TEST_F(PipeBackendTest, TheHandshakeComesFirstAndEachPresenceFollowsOnceReady) {
  backend->start(options);
  ASSERT_TRUE(peer.accept());
  ASSERT_TRUE(peer.read());
  // Before the peer is ready only the latest presence waits.
  backend->presence(details("early"));
  backend->presence(details("later"));
  backend->process();
  // The handshake has been read already, so any byte arriving here would be a presence sent too
  // early.
  EXPECT_TRUE(peer.quiet(50ms));
  peer.write(Opcode::Frame, "{\"cmd\":\"DISPATCH\",\"evt\":\"READY\"}");
  processUntil([&] { return !events.empty(); });
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
  std::optional<Frame> first = peer.read();
  ASSERT_TRUE(first);
  // "early" was replaced, not queued: the first frame after READY already holds "later".
  EXPECT_EQ(activityDetails(*first), "later");
  EXPECT_NE(first->payload.find("\"pid\":" + std::to_string(::getpid())), std::string::npos);
  for (const char* text : {"a", "b", "c"}) {
    backend->presence(details(text));
    // No `process` call lies between the two lines, so a ready backend has to send from within
    // `presence`.
    std::optional<Frame> frame = peer.read();
    ASSERT_TRUE(frame);
    EXPECT_EQ(activityDetails(*frame), text);
  }
}

TEST_F(PipeBackendTest, ThePeersRepliesReachTheHandlers) {
  connectReady();
  peer.write(Opcode::Frame, "{\"cmd\":\"DISPATCH\",\"evt\":\"ERROR\",\"data\":{\"code\":5,\"message\":\"boom\"}}");
  peer.write(Opcode::Ping, "{\"n\":3}");
  // Both frames are in the socket before the first `process`. The loop stops at the error event,
  // so the round that reports it has to answer the ping as well; the ping itself adds no event.
  processUntil([&] { return !events.empty(); });
  EXPECT_EQ(events, std::vector<std::string>{"error 5 boom"});
  std::optional<Frame> pong = peer.read();
  ASSERT_TRUE(pong);
  EXPECT_EQ(pong->opcode, uint32_t(Opcode::Pong));
  EXPECT_EQ(pong->payload, "{\"n\":3}");
}

TEST_F(PipeBackendTest, AnEndedConnectionIsReportedAndMadeAgainWithTheLatestPresence) {
  struct Case {
    const char* name;
    std::function<void(FakePeer&)> end;
    const char* event;
  };
  // A close frame passes on the peer's own code and message, while 1 and 2 are the backend's
  // codes. The sixteen 0xFF bytes are enough for a full header, whose opcode is unknown.
  const Case cases[] = {
      {"the peer closes", [](FakePeer& p) { p.write(Opcode::Close, "{\"code\":4000,\"message\":\"bye\"}"); },
       "disconnected 4000 bye"},
      {"the peer vanishes", [](FakePeer& p) { p.hangUp(); }, "disconnected 1 Pipe closed"},
      {"the peer talks nonsense", [](FakePeer& p) { p.writeRaw(std::string(16, '\xff')); },
       "disconnected 2 Malformed reply"},
  };
  connectReady();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    backend->presence(details(c.name));
    // Taking this frame off the old connection proves it was sent there, so the copy read further
    // down is a second sending and not a delayed first one.
    ASSERT_TRUE(peer.read());
    c.end(peer);
    processUntil([&] { return !events.empty(); });
    EXPECT_EQ(events, std::vector<std::string>{c.event});
    events.clear();
    // The next `process` connects anew, and the presence is not lost.
    processUntil([&] { return peer.pendingConnection(); });
    ASSERT_TRUE(peer.accept());
    std::optional<Frame> hello = peer.read();
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->opcode, uint32_t(Opcode::Handshake));
    peer.write(Opcode::Frame, "{\"evt\":\"READY\"}");
    processUntil([&] { return !events.empty(); });
    events.clear();
    // No `presence` call was made since the reconnection; the backend repeats the last one by
    // itself after READY.
    std::optional<Frame> again = peer.read();
    ASSERT_TRUE(again);
    EXPECT_EQ(activityDetails(*again), c.name);
  }
}

TEST_F(PipeBackendTest, APeerThatNeverReadsHoldsUpNoCallAndLittleMemory) {
  connectReady();
  // 5000 presences of a little over 4000 bytes make about 20 MB, and a sending call that blocked
  // would hang the test, as nothing reads meanwhile.
  const std::string big(4000, 'x');
  // Far more than the socket takes: every call still returns.
  for (int i = 0; i < 5000; ++i) {
    backend->presence(details(big + std::to_string(i)));
    if (i % 100 == 0) backend->process();
  }
  EXPECT_TRUE(events.empty());
  // What arrives is whole frames, the newest last once the peer reads.
  std::string last;
  // Each frame read frees room in the socket, and the `process` after it lets the backend send
  // what it held back. The loop ends after 200 ms of silence.
  while (std::optional<Frame> frame = peer.read(200ms)) {
    last = activityDetails(*frame);
    backend->process();
  }
  // Presences in between may be missing, but the one from the final round, i = 4999, has to
  // arrive.
  EXPECT_EQ(last, big + "4999");
}

}  // namespace
