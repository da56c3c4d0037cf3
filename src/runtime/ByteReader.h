#pragma once
// Reads little-endian integers and zero-ended UTF-8 names from a byte
// buffer, front to back. Reading past the end throws one runtime::Error
// ("Unexpected end of input ...") instead of inventing bytes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/Bytes.h"

namespace runtime {

class ByteReader : public Object {
  RUNTIME_OBJECT(ByteReader)
 public:
  void construct(Ref<Bytes> bytes);

  size_t position() const { return position_; }
  size_t length() const { return bytes_ ? bytes_->data.size() : 0; }
  bool atEnd() const { return position_ >= length(); }

  uint8_t readUInt8();
  int8_t readInt8() { return static_cast<int8_t>(readUInt8()); }
  uint16_t readUInt16();
  int16_t readInt16() { return static_cast<int16_t>(readUInt16()); }
  uint32_t readUInt32();
  int32_t readInt32() { return static_cast<int32_t>(readUInt32()); }
  // `count` bytes decoded as UTF-8; malformed sequences become U+FFFD.
  std::string readString(size_t count);
  // The bytes up to the next zero byte, decoded as UTF-8; the zero is
  // consumed and not part of the result.
  std::string readZeroEnded();
  void skip(size_t count);

  // Malformed UTF-8 in `raw` replaced by U+FFFD, valid text unchanged.
  static std::string decodeUtf8(std::string_view raw);

 private:
  // Throws unless `count` more bytes are there.
  void require(size_t count) const;

  Ref<Bytes> bytes_;
  size_t position_ = 0;
};

}  // namespace runtime
