#pragma once
// The desktop chat client's local-socket framing: each frame is a 32-bit
// opcode and a 32-bit payload length, both little-endian, then that many
// bytes of JSON. `PeerReader` turns the bytes the peer sends, in whatever
// pieces they arrive, into the replies the presence layer acts on.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presence/PresenceKit.h"

namespace platform::presence {

enum class Opcode : uint32_t { Handshake = 0, Frame = 1, Close = 2, Ping = 3, Pong = 4 };

// A whole frame: header and payload.
std::string encodeFrame(Opcode opcode, std::string_view payload);
// The first frame on a connection.
std::string handshakePayload(const std::string& clientID);
// A presence for the process `pid`; absent texts and zero times are left out.
std::string activityPayload(const PresenceKit::Presence& presence, int64_t pid, uint64_t nonce);
// JSON string literal of `text`, quotes included.
std::string jsonString(std::string_view text);

struct PeerReply {
  enum class Kind {
    Ready,      // the peer accepted the handshake
    Error,      // a reported error: `code`, `message`
    Close,      // the peer ends the connection: `code`, `message`
    Ping,       // answer with a pong carrying `payload`
    Other,      // a well-formed frame the layer has no use for
  };
  Kind kind = Kind::Other;
  int code = 0;
  std::string message;
  std::string payload;
};

class PeerReader {
 public:
  // Larger payloads are refused: no reply of the peer comes near it.
  static constexpr uint32_t kMaxPayload = 64 * 1024;

  // Appends received bytes and returns the replies they complete. Once the
  // stream is malformed (an unknown opcode, a payload over the limit, or
  // one that is not a JSON object) nothing more is read: `broken` tells.
  std::vector<PeerReply> feed(std::string_view bytes);
  bool broken() const { return broken_; }
  // Bytes held of a frame not yet complete.
  size_t pending() const { return buffer_.size(); }

 private:
  std::optional<PeerReply> decode(uint32_t opcode, std::string_view payload);
  std::string buffer_;
  bool broken_ = false;
};

}  // namespace platform::presence
