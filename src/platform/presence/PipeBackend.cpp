#include "platform/presence/PipeBackend.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform::presence {

std::vector<std::string> PipeBackend::defaultFolders() {
  std::vector<std::string> folders;
  for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR", "TMP", "TEMP"})
    if (const char* value = std::getenv(name); value && *value) folders.emplace_back(value);
  folders.emplace_back("/tmp");
  return folders;
}

PipeBackend::PipeBackend(std::vector<std::string> folders) : folders_(std::move(folders)) {}

PipeBackend::~PipeBackend() { drop(); }

void PipeBackend::start(const PresenceKit::Options& options) {
  options_ = options;
  connect();
}

void PipeBackend::connect() {
  if (fd_ >= 0 || !options_) return;
  for (const std::string& folder : folders_) {
    for (int i = 0; i < 10; ++i) {
      const std::string path = folder + "/discord-ipc-" + std::to_string(i);
      sockaddr_un address{};
      if (path.size() >= sizeof address.sun_path) continue;
      address.sun_family = AF_UNIX;
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) return;
      // A local socket connects at once or not at all; a full backlog is
      // tried again at the next `process`.
      if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        fd_ = fd;
        ready_ = false;
        reader_ = PeerReader();
        outbox_.clear();
        send(Opcode::Handshake, handshakePayload(options_->clientID));
        return;
      }
      ::close(fd);
    }
  }
}

void PipeBackend::drop() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  ready_ = false;
  unsent_ = latest_.has_value();
  outbox_.clear();
}

void PipeBackend::send(Opcode opcode, const std::string& payload) {
  if (fd_ < 0) return;
  outbox_ += encodeFrame(opcode, payload);
  flush();
}

// A presence replaces the one before, so while the peer has not taken the
// last frame only the newest presence waits: what is held stays small
// however fast presences come.
void PipeBackend::sendLatest() {
  if (!ready_ || !unsent_ || !latest_ || !outbox_.empty()) return;
  unsent_ = false;
  send(Opcode::Frame, activityPayload(*latest_, int64_t(::getpid()), ++nonce_));
}

void PipeBackend::flush() {
  while (fd_ >= 0 && !outbox_.empty()) {
    const ssize_t n = ::send(fd_, outbox_.data(), outbox_.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n > 0) {
      outbox_.erase(0, size_t(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      // A full socket keeps the rest for the next `process`; a broken one
      // is found there by the read.
      return;
    }
  }
}

std::vector<PeerReply> PipeBackend::receive(bool& ended) {
  std::vector<PeerReply> replies;
  ended = false;
  char buffer[4096];
  // A peer that talks without end is read on at the next `process`.
  size_t budget = kReadBudget;
  while (fd_ >= 0 && budget > 0) {
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) {
      budget -= std::min(budget, size_t(n));
      for (PeerReply& reply : reader_.feed(std::string_view(buffer, size_t(n)))) replies.push_back(std::move(reply));
      if (reader_.broken()) return replies;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return replies;
    } else {
      ended = true;
      return replies;
    }
  }
  return replies;
}

void PipeBackend::process() {
  if (!options_) return;
  if (fd_ < 0) connect();
  if (fd_ < 0) return;
  flush();
  sendLatest();
  bool ended = false;
  const std::vector<PeerReply> replies = receive(ended);
  const bool broken = reader_.broken();
  // The handlers may send a presence, which lands here again: the replies
  // are taken in full first.
  const PresenceKit::Handlers handlers = options_->handlers;
  for (const PeerReply& reply : replies) {
    switch (reply.kind) {
      case PeerReply::Kind::Ready:
        if (ready_) break;
        ready_ = true;
        unsent_ = latest_.has_value();
        sendLatest();
        if (handlers.onReady) handlers.onReady();
        break;
      case PeerReply::Kind::Error:
        if (handlers.onError) handlers.onError(reply.code, reply.message);
        break;
      case PeerReply::Kind::Close:
        drop();
        if (handlers.onDisconnected) handlers.onDisconnected(reply.code, reply.message);
        return;
      case PeerReply::Kind::Ping:
        send(Opcode::Pong, reply.payload);
        break;
      case PeerReply::Kind::Other:
        break;
    }
  }
  // Answers a peer never reads would pile up without end.
  const bool deaf = outbox_.size() > kMaxOutbox;
  if (broken || ended || deaf) {
    drop();
    if (handlers.onDisconnected)
      handlers.onDisconnected(broken ? kBadReply : kPipeClosed, broken ? "Malformed reply" : "Pipe closed");
    return;
  }
  sendLatest();
}

void PipeBackend::presence(const PresenceKit::Presence& presence) {
  latest_ = presence;
  unsent_ = true;
  sendLatest();
}

void PipeBackend::shutdown() {
  drop();
  options_.reset();
  latest_.reset();
}

}  // namespace platform::presence
