/*
 * Decodes values from a byte buffer through one cursor, position_, that reads and skips move
 * forward. They call require before moving it, so a read that runs out of input leaves the
 * position unchanged. Text reads also pass their bytes through decodeUtf8.
 */
#include "runtime/ByteReader.h"

#include <algorithm>

#include "runtime/Error.h"
#include "runtime/Utf16.h"

namespace runtime {

void ByteReader::construct(Ref<Bytes> bytes) {
  // A null buffer becomes an empty one, because readZeroEnded dereferences bytes_ before it checks
  // anything.
  bytes_ = bytes ? std::move(bytes) : makeBytes();
  position_ = 0;
}

void ByteReader::require(size_t count) const {
  // Comparing with the bytes left avoids overflow in position_ + count. At offset 8 of 10, a count
  // of 2 passes and 3 throws.
  if (count <= length() - std::min(position_, length())) return;
  throw Error("Unexpected end of input: " + std::to_string(count) + " byte(s) needed at offset " +
              std::to_string(position_) + " of " + std::to_string(length()));
}

uint8_t ByteReader::readUInt8() {
  require(1);
  return bytes_->data[position_++];
}

uint16_t ByteReader::readUInt16() {
  require(2);
  const uint8_t* p = bytes_->data.data() + position_;
  position_ += 2;
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t ByteReader::readUInt32() {
  require(4);
  const uint8_t* p = bytes_->data.data() + position_;
  position_ += 4;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

std::string ByteReader::readString(size_t count) {
  require(count);
  const char* p = reinterpret_cast<const char*>(bytes_->data.data() + position_);
  position_ += count;
  return decodeUtf8(std::string_view(p, count));
}

std::string ByteReader::readZeroEnded() {
  const auto& data = bytes_->data;
  auto start = data.begin() + std::ptrdiff_t(std::min(position_, data.size()));
  auto zero = std::find(start, data.end(), uint8_t(0));
  // Asks for one byte more than remains, so this always throws: 3 bytes without a zero request 4.
  if (zero == data.end()) require(size_t(zero - start) + 1);
  std::string name = readString(size_t(zero - start));
  ++position_;
  return name;
}

void ByteReader::skip(size_t count) {
  require(count);
  position_ += count;
}

std::string ByteReader::decodeUtf8(std::string_view raw) {
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size();) utf16::appendUtf8(out, utf16::decode(raw, i));
  return out;
}

}  // namespace runtime
