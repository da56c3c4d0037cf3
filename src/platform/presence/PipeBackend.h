#pragma once
// The default presence backend: the desktop chat client's local socket,
// "discord-ipc-0" to "discord-ipc-9" in the user's runtime folder. Every
// call returns at once: connecting, writing and reading never block, and
// `process` retries a connection that is not there yet or was lost. The
// latest presence is sent again whenever the peer becomes ready, so one
// sent before that, or before a reconnection, is not lost.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/presence/PeerFrames.h"
#include "platform/presence/PresenceKit.h"

namespace platform::presence {

class PipeBackend : public PresenceKit::Backend {
 public:
  // The folders looked in, in order: XDG_RUNTIME_DIR, TMPDIR, TMP, TEMP,
  // then "/tmp".
  static std::vector<std::string> defaultFolders();

  explicit PipeBackend(std::vector<std::string> folders = defaultFolders());
  ~PipeBackend() override;

  void start(const PresenceKit::Options& options) override;
  void process() override;
  void presence(const PresenceKit::Presence& presence) override;
  void shutdown() override;

  // Codes the handlers get when the connection ends without the peer's own.
  static constexpr int kPipeClosed = 1;
  static constexpr int kBadReply = 2;
  // Bytes read in one `process`, and bytes held unsent before the peer
  // counts as gone.
  static constexpr size_t kReadBudget = 256 * 1024;
  static constexpr size_t kMaxOutbox = 1024 * 1024;

 private:
  void connect();
  void drop();
  void send(Opcode opcode, const std::string& payload);
  void flush();
  void sendLatest();
  // Received replies, or the end of the connection.
  std::vector<PeerReply> receive(bool& ended);

  std::vector<std::string> folders_;
  std::optional<PresenceKit::Options> options_;
  int fd_ = -1;
  bool ready_ = false;
  std::string outbox_;
  PeerReader reader_;
  std::optional<PresenceKit::Presence> latest_;
  bool unsent_ = false;
  uint64_t nonce_ = 0;
};

}  // namespace platform::presence
