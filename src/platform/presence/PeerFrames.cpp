/*
 * Builds and parses the messages exchanged with a presence peer: an 8-byte header of opcode and
 * payload length, both little-endian, followed by JSON. Outgoing payloads are assembled as text
 * and wrapped by encodeFrame. Incoming bytes go to PeerReader::feed, which gathers them in buffer_
 * across calls, cuts out whole frames and has decode turn each into a PeerReply. A malformed frame
 * sets broken_, after which feed ignores further input.
 */
#include "platform/presence/PeerFrames.h"

#include <simdjson.h>

#include <cstdio>

namespace platform::presence {

namespace {

void putU32(std::string& out, uint32_t value) {
  // Shifts fix the byte order on any machine: 300 is written as 2C 01 00 00.
  for (int i = 0; i < 4; ++i) out.push_back(char((value >> (8 * i)) & 0xFF));
}

uint32_t getU32(const char* p) {
  uint32_t value = 0;
  // Without the uint8_t cast a byte such as 0xFF could be a negative char and fill the higher bits
  // with ones.
  for (int i = 0; i < 4; ++i) value |= uint32_t(uint8_t(p[i])) << (8 * i);
  return value;
}

// `first` belongs to the object being built and is passed to each call for it, so a comma appears
// only after a written member. Empty text is left out like absent text.
void addText(std::string& out, bool& first, const char* key, const std::optional<std::string>& value) {
  if (!value || value->empty()) return;
  out += first ? "" : ",";
  first = false;
  out += jsonString(key) + ":" + jsonString(*value);
}

void addTime(std::string& out, bool& first, const char* key, const std::optional<int64_t>& value) {
  // Zero counts as not set, so the epoch itself cannot be sent.
  if (!value || *value == 0) return;
  out += first ? "" : ",";
  first = false;
  out += jsonString(key) + ":" + std::to_string(*value);
}

}  // namespace

std::string jsonString(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    const auto u = uint8_t(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", u);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string encodeFrame(Opcode opcode, std::string_view payload) {
  std::string out;
  out.reserve(8 + payload.size());
  putU32(out, uint32_t(opcode));
  putU32(out, uint32_t(payload.size()));
  out.append(payload);
  return out;
}

std::string handshakePayload(const std::string& clientID) {
  return "{\"v\":1,\"client_id\":" + jsonString(clientID) + "}";
}

std::string activityPayload(const PresenceKit::Presence& p, int64_t pid, uint64_t nonce) {
  std::string activity = "{";
  bool first = true;
  addText(activity, first, "state", p.state);
  addText(activity, first, "details", p.details);
  // Built aside with its own flag, so the member is left out altogether when neither time is set.
  // The assets below work the same way.
  std::string times = "{";
  bool noTimes = true;
  addTime(times, noTimes, "start", p.startTimestamp);
  addTime(times, noTimes, "end", p.endTimestamp);
  if (!noTimes) {
    activity += first ? "" : ",";
    first = false;
    activity += "\"timestamps\":" + times + "}";
  }
  std::string assets = "{";
  bool noAssets = true;
  addText(assets, noAssets, "large_image", p.largeImageKey);
  addText(assets, noAssets, "large_text", p.largeImageText);
  addText(assets, noAssets, "small_image", p.smallImageKey);
  if (!noAssets) {
    activity += first ? "" : ",";
    first = false;
    activity += "\"assets\":" + assets + "}";
  }
  // Written in every case, so a presence with no fields set still gives a valid object,
  // {"instance":false}.
  activity += std::string(first ? "" : ",") + "\"instance\":false}";
  return "{\"cmd\":\"SET_ACTIVITY\",\"nonce\":" + jsonString(std::to_string(nonce)) +
         ",\"args\":{\"pid\":" + std::to_string(pid) + ",\"activity\":" + activity + "}}";
}

std::vector<PeerReply> PeerReader::feed(std::string_view bytes) {
  std::vector<PeerReply> replies;
  if (broken_) return replies;
  buffer_.append(bytes);
  // Counts the bytes used up so far; they are erased together after the loop instead of once per
  // frame.
  size_t at = 0;
  while (buffer_.size() - at >= 8) {
    const uint32_t opcode = getU32(buffer_.data() + at);
    const uint32_t length = getU32(buffer_.data() + at + 4);
    // Tested as soon as the header is complete, so an oversized length is refused before its
    // payload is collected.
    if (opcode > uint32_t(Opcode::Pong) || length > kMaxPayload) {
      broken_ = true;
      break;
    }
    // The frame stays in buffer_ and its header is read again next time. With a length of 20,
    // nothing is decoded until 28 bytes have arrived.
    if (buffer_.size() - at - 8 < length) break;
    std::optional<PeerReply> reply = decode(opcode, std::string_view(buffer_).substr(at + 8, length));
    if (!reply) {
      broken_ = true;
      break;
    }
    replies.push_back(std::move(*reply));
    at += 8 + size_t(length);
  }
  // Replies decoded before the bad frame are still returned; only the unread bytes are dropped.
  if (broken_)
    buffer_.clear();
  else
    buffer_.erase(0, at);
  return replies;
}

std::optional<PeerReply> PeerReader::decode(uint32_t opcode, std::string_view payload) {
  PeerReply reply;
  reply.payload = std::string(payload);
  simdjson::dom::parser parser;
  simdjson::dom::element doc;
  // simdjson's get returns an error code, so true means failure here, and the negated calls below
  // run their body on success.
  if (parser.parse(payload.data(), payload.size()).get(doc)) return std::nullopt;
  simdjson::dom::object root;
  if (doc.get_object().get(root)) return std::nullopt;
  // Only the fields this layer uses are read; one of another type than
  // expected counts as absent.
  std::string evt;
  std::optional<int64_t> code;
  std::optional<std::string> message;
  auto readCodeAndMessage = [&](simdjson::dom::object object) {
    int64_t n;
    if (!object["code"].get_int64().get(n)) code = n;
    std::string_view s;
    // Copied, because the view points into the parser's memory, which ends with this call.
    if (!object["message"].get_string().get(s)) message = std::string(s);
  };
  std::string_view text;
  if (!root["evt"].get_string().get(text)) evt = std::string(text);
  if (opcode == uint32_t(Opcode::Frame)) {
    simdjson::dom::object data;
    // A Frame carries code and message inside "data", a Close at the top level.
    if (!root["data"].get_object().get(data)) readCodeAndMessage(data);
  } else if (opcode == uint32_t(Opcode::Close)) {
    readCodeAndMessage(root);
  }
  // A code outside the range of int becomes 0, the same as a missing one.
  reply.code = code && *code >= INT32_MIN && *code <= INT32_MAX ? int(*code) : 0;
  reply.message = message.value_or("");
  // A Frame with any other event, or an opcode without a case, keeps the kind PeerReply starts
  // with and is still returned.
  switch (Opcode(opcode)) {
    case Opcode::Frame:
      if (evt == "READY") reply.kind = PeerReply::Kind::Ready;
      else if (evt == "ERROR") reply.kind = PeerReply::Kind::Error;
      break;
    case Opcode::Close:
      reply.kind = PeerReply::Kind::Close;
      break;
    case Opcode::Ping:
      reply.kind = PeerReply::Kind::Ping;
      break;
    default:
      break;
  }
  return reply;
}

}  // namespace platform::presence
