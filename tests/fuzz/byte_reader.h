#pragma once
// Turns a fuzz input into a stream of small decisions: bytes, indices near
// the interesting range (with a few far outside it) and short texts. Past
// the end every read gives zero.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  // -8..245, or far beyond either end.
  int index() {
    const uint8_t b = byte();
    if (b == 255) return 1 << 20;
    if (b == 254) return -(1 << 20);
    return int(b) - 8;
  }
  // Up to `maxLength` raw bytes, valid UTF-8 or not.
  std::string text(size_t maxLength) {
    // The length byte is read first: what is left is counted after it.
    const size_t wanted = byte() % (maxLength + 1);
    const size_t length = std::min<size_t>(wanted, size_ - at_);
    std::string out(reinterpret_cast<const char*>(data_ + at_), length);
    at_ += length;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

}  // namespace fuzzsupport
