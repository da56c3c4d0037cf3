/*
 * Plays the listening end of a Unix socket, with each call working directly on the caller's
 * thread. The constructor sets up folder and listener and reports failure only through `ok`, so
 * tests check that first. A client may connect before `accept` is called, since the kernel queues
 * it; after `accept`, `read` and `write` use that one connection until `hangUp` or the next
 * `accept`.
 */
#pragma once
// A stand-in for the desktop chat client: listens on "discord-ipc-0" in a
// fresh temporary folder, takes one connection at a time and reads and
// writes whole frames, with timeouts so that a fault fails instead of
// hanging.

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/presence/PeerFrames.h"

namespace presence_test {

struct Frame {
  uint32_t opcode = 0;
  std::string payload;
};

class FakePeer {
 public:
  FakePeer() {
    std::string base = std::filesystem::temp_directory_path().string() + "/presence-XXXXXX";
    // mkdtemp fills in the X's within `base` itself. On failure the folder stays empty, which
    // makes `ok_` false and keeps the destructor from removing anything.
    folder_ = ::mkdtemp(base.data()) ? base : std::string();
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder_ + "/discord-ipc-0";
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ok_ = !folder_.empty() && listener_ >= 0 &&
          ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
          ::listen(listener_, 4) == 0;
  }
  ~FakePeer() {
    hangUp();
    if (listener_ >= 0) ::close(listener_);
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  bool ok() const { return ok_; }
  const std::string& folder() const { return folder_; }

  // Takes the next connection; false when none comes within the time.
  bool accept(std::chrono::milliseconds within = std::chrono::seconds(5)) {
    if (!readable(listener_, within)) return false;
    // The old connection is dropped only when a new one is waiting, so an `accept` that times out
    // leaves it usable.
    hangUp();
    connection_ = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    return connection_ >= 0;
  }
  bool pendingConnection() { return readable(listener_, std::chrono::milliseconds(0)); }
  void hangUp() {
    if (connection_ >= 0) ::close(connection_);
    connection_ = -1;
  }

  // The time limit applies to each wait for bytes, not to the whole frame.
  std::optional<Frame> read(std::chrono::milliseconds within = std::chrono::seconds(5)) {
    std::string header;
    if (!readExactly(header, 8, within)) return std::nullopt;
    Frame frame;
    uint32_t length = 0;
    for (int i = 0; i < 4; ++i) {
      // Lowest byte first: 02 00 00 00 gives 2. The cast to uint8_t keeps bytes above 0x7F from
      // being sign-extended.
      frame.opcode |= uint32_t(uint8_t(header[i])) << (8 * i);
      length |= uint32_t(uint8_t(header[4 + i])) << (8 * i);
    }
    if (!readExactly(frame.payload, length, within)) return std::nullopt;
    return frame;
  }
  // Whether nothing more arrives within the time.
  bool quiet(std::chrono::milliseconds within) { return !readable(connection_, within); }

  void write(platform::presence::Opcode opcode, const std::string& payload) {
    writeRaw(platform::presence::encodeFrame(opcode, payload));
  }
  void writeRaw(const std::string& bytes) {
    size_t at = 0;
    while (at < bytes.size()) {
      // `send` may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed
      // connection into an error instead of a SIGPIPE that ends the test program.
      const ssize_t n = ::send(connection_, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
      if (n <= 0) return;
      at += size_t(n);
    }
  }

 private:
  static bool readable(int fd, std::chrono::milliseconds within) {
    if (fd < 0) return false;
    pollfd p{fd, POLLIN, 0};
    // poll also reports a hang-up, so a closed connection counts as readable and the `recv` after
    // it returns 0.
    return ::poll(&p, 1, int(within.count())) > 0;
  }
  bool readExactly(std::string& out, size_t count, std::chrono::milliseconds within) {
    out.clear();
    while (out.size() < count) {
      if (!readable(connection_, within)) return false;
      char buffer[4096];
      // Asks for no more than is missing, so the start of the next frame stays in the socket.
      const ssize_t n = ::recv(connection_, buffer, std::min(sizeof buffer, count - out.size()), 0);
      if (n <= 0) return false;
      out.append(buffer, size_t(n));
    }
    return true;
  }

  std::string folder_;
  int listener_ = -1;
  int connection_ = -1;
  bool ok_ = false;
};

}  // namespace presence_test
