// Any bytes as what the desktop chat client sends back, fed whole and in
// pieces whose sizes the first byte picks: reading never throws, both
// feedings give the same replies and the same verdict, nothing is read once
// the stream is found malformed, and what is held of an unfinished frame
// never exceeds one frame.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/presence/PeerFrames.h"

namespace {

using platform::presence::PeerReader;
using platform::presence::PeerReply;

bool same(const PeerReply& a, const PeerReply& b) {
  return a.kind == b.kind && a.code == b.code && a.message == b.message && a.payload == b.payload;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = size_t(data[0] % 16) + 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    PeerReader whole;
    const std::vector<PeerReply> all = whole.feed(bytes);
    PeerReader cut;
    std::vector<PeerReply> pieces;
    for (size_t at = 0; at < bytes.size(); at += piece) {
      const bool wasBroken = cut.broken();
      std::vector<PeerReply> got = cut.feed(bytes.substr(at, piece));
      if (wasBroken && !got.empty()) std::abort();
      if (cut.pending() > 8 + PeerReader::kMaxPayload) std::abort();
      for (PeerReply& r : got) pieces.push_back(std::move(r));
    }
    if (whole.broken() != cut.broken() || all.size() != pieces.size()) std::abort();
    for (size_t i = 0; i < all.size(); ++i)
      if (!same(all[i], pieces[i])) std::abort();
    for (const PeerReply& r : all)
      if (r.payload.size() > PeerReader::kMaxPayload) std::abort();
  } catch (...) {
    std::abort();
  }
  return 0;
}
