/*
 * Checks the presence wire format in both directions without a socket. The writing tests compare
 * encoded frames and activity JSON with exact texts, so field order counts too. The reading tests
 * feed bytes to a PeerReader and turn the replies into one line with `describe`. A reader keeps
 * unfinished input and its broken state between feeds, so each case starts with a new one.
 */
#include "platform/presence/PeerFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::presence::activityPayload;
using platform::presence::encodeFrame;
using platform::presence::Opcode;
using platform::presence::PeerReader;
using platform::presence::PeerReply;
using Presence = platform::presence::PresenceKit::Presence;

TEST(PeerFramesTest, FramesCarryTheOpcodeAndLengthLittleEndian) {
  const std::string frame = encodeFrame(Opcode::Frame, "{}");
  // Four bytes of opcode (1), four of length (2), then the payload. The explicit size of 10 is
  // needed because the literal contains zero bytes, at which a plain C string would end.
  EXPECT_EQ(frame, std::string("\x01\x00\x00\x00\x02\x00\x00\x00{}", 10));
  EXPECT_EQ(platform::presence::handshakePayload("1187426539021758464"),
            "{\"v\":1,\"client_id\":\"1187426539021758464\"}");
}

TEST(PeerFramesTest, APresenceLeavesOutAbsentTextsAndZeroTimes) {
  struct Case {
    const char* name;
    Presence presence;
    const char* activity;
  };
  Presence full;
  full.details = "Freeplay";
  full.state = "In the \"menus\"\n";
  full.largeImageKey = "icon";
  full.largeImageText = "Engine Version: 0.2";
  full.smallImageKey = "k";
  full.startTimestamp = 1700000123;
  full.endTimestamp = 1700000213;
  // Only an exact zero counts as no time: the start of 0 is left out while the end of -5 is
  // written.
  Presence bare;
  bare.details = "d";
  bare.largeImageKey = "icon";
  bare.startTimestamp = 0;
  bare.endTimestamp = -5;
  const Case cases[] = {
      {"every field", full,
       "{\"state\":\"In the \\\"menus\\\"\\u000a\",\"details\":\"Freeplay\",\"timestamps\":{\"start\":1700000123,"
       "\"end\":1700000213},\"assets\":{\"large_image\":\"icon\",\"large_text\":\"Engine Version: 0.2\","
       "\"small_image\":\"k\"},\"instance\":false}"},
      {"a negative end is still a time", bare,
       "{\"details\":\"d\",\"timestamps\":{\"end\":-5},\"assets\":{\"large_image\":\"icon\"},\"instance\":false}"},
      {"nothing", Presence{}, "{\"instance\":false}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // 42 is the process id, written as a number; 7 is the nonce, written as a string.
    EXPECT_EQ(activityPayload(c.presence, 42, 7),
              std::string("{\"cmd\":\"SET_ACTIVITY\",\"nonce\":\"7\",\"args\":{\"pid\":42,\"activity\":") + c.activity +
                  "}}");
  }
}

std::string describe(const std::vector<PeerReply>& replies) {
  std::string out;
  for (const PeerReply& r : replies) {
    // Indexed by the numeric value of `kind`, so the names must stay in the order of that enum.
    static const char* kinds[] = {"ready", "error", "close", "ping", "other"};
    out += std::string(kinds[int(r.kind)]) + "(" + std::to_string(r.code) + "," + r.message + ")";
  }
  return out;
}

TEST(PeerReaderTest, RepliesComeOutWholeHoweverTheBytesAreCut) {
  const std::string stream =
      encodeFrame(Opcode::Frame, "{\"cmd\":\"DISPATCH\",\"evt\":\"READY\",\"data\":{\"v\":1,\"user\":{\"id\":\"1\"}}}") +
      encodeFrame(Opcode::Frame, "{\"cmd\":\"SET_ACTIVITY\",\"evt\":null,\"data\":{\"details\":\"d\"}}") +
      encodeFrame(Opcode::Frame, "{\"cmd\":\"DISPATCH\",\"evt\":\"ERROR\",\"data\":{\"code\":4000,\"message\":\"no\"}}") +
      encodeFrame(Opcode::Ping, "{\"n\":1}") + encodeFrame(Opcode::Close, "{\"code\":4004,\"message\":\"bye\"}");
  const std::string expected = "ready(0,)other(0,)error(4000,no)ping(0,)close(4004,bye)";
  // A piece of 1 splits every field, 3 cuts across the four-byte numbers, 8 is exactly one header,
  // 9 adds the first payload byte, and the last size hands over all five frames in one feed.
  for (size_t piece : {size_t(1), size_t(3), size_t(8), size_t(9), stream.size()}) {
    SCOPED_TRACE(piece);
    PeerReader reader;
    std::vector<PeerReply> replies;
    for (size_t at = 0; at < stream.size(); at += piece)
      for (PeerReply& r : reader.feed(std::string_view(stream).substr(at, piece))) replies.push_back(std::move(r));
    EXPECT_EQ(describe(replies), expected);
    EXPECT_FALSE(reader.broken());
    EXPECT_EQ(reader.pending(), 0u);
    ASSERT_EQ(replies.size(), 5u);
    // The ping's payload has to survive unchanged, because the answering pong carries it back.
    EXPECT_EQ(replies[3].payload, "{\"n\":1}");
  }
}

TEST(PeerReaderTest, AMalformedStreamStopsTheReaderForGood) {
  // Builds a header alone, so a case can announce any opcode or length: (9, 2) gives 09 00 00 00
  // 02 00 00 00.
  auto header = [](uint32_t opcode, uint32_t length) {
    std::string out;
    for (uint32_t v : {opcode, length})
      for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    return out;
  };
  const std::string ready = encodeFrame(Opcode::Frame, "{\"evt\":\"READY\"}");
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"unknown opcode", header(9, 2) + "{}"},
      {"payload over the limit", header(1, PeerReader::kMaxPayload + 1)},
      {"not JSON", encodeFrame(Opcode::Frame, "{\"evt\":")},
      {"not an object", encodeFrame(Opcode::Frame, "[1,2]")},
      {"trailing bytes", encodeFrame(Opcode::Frame, "{} {}")},
      {"empty payload", encodeFrame(Opcode::Close, "")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PeerReader reader;
    // The good frame ahead of the bad bytes is still delivered, though both come in the same feed.
    EXPECT_EQ(describe(reader.feed(ready + c.bytes)), "ready(0,)");
    EXPECT_TRUE(reader.broken());
    // Once broken, the reader ignores even a valid frame and keeps no bytes of it.
    EXPECT_TRUE(reader.feed(ready).empty());
    EXPECT_EQ(reader.pending(), 0u);
  }
  // The largest payload allowed is read.
  PeerReader reader;
  // The JSON around the padding takes 24 characters, 22 before it and 2 after, so the total is
  // exactly the limit.
  const std::string big = "{\"evt\":\"READY\",\"pad\":\"" + std::string(PeerReader::kMaxPayload - 24, 'x') + "\"}";
  ASSERT_EQ(big.size(), PeerReader::kMaxPayload);
  EXPECT_EQ(describe(reader.feed(encodeFrame(Opcode::Frame, big))), "ready(0,)");
  EXPECT_FALSE(reader.broken());
}

TEST(PeerReaderTest, FieldsOfAnotherTypeCountAsAbsent) {
  PeerReader reader;
  // A code given as text, or one too large for an int such as 99999999999, reads as 0, and a
  // message that is no string reads as empty. The reply itself still counts, and the reader is not
  // broken by it.
  const std::string stream =
      encodeFrame(Opcode::Frame, "{\"evt\":\"ERROR\",\"data\":{\"code\":\"4000\",\"message\":7}}") +
      encodeFrame(Opcode::Close, "{\"code\":99999999999,\"message\":null}") +
      encodeFrame(Opcode::Frame, "{\"evt\":\"READY\",\"data\":[1]}");
  EXPECT_EQ(describe(reader.feed(stream)), "error(0,)close(0,)ready(0,)");
  EXPECT_FALSE(reader.broken());
}

}  // namespace
