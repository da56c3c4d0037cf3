// Little-endian reading: widths and signs, zero-ended names, and one clear
// error at the end of the input.
#include <gtest/gtest.h>

#include "runtime/ByteReader.h"
#include "runtime/Error.h"

namespace {

using runtime::ByteReader;

// Moves the bytes into a runtime buffer and returns a fresh reader at position 0, so each test
// counts positions from its own first byte.
runtime::Ref<ByteReader> over(std::vector<uint8_t> bytes) {
  return runtime::make<ByteReader>(runtime::makeBytes(std::move(bytes)));
}

TEST(ByteReader, ReadsLittleEndianWidthsWithAndWithoutSign) {
  // Low byte first: FE FF is 0xFFFE, or -2 when signed; 00 80 is 0x8000, kept positive by the
  // unsigned read. The last two bytes are both 0x90, read once as 144 and once as 144 - 256 =
  // -112. The reads take exactly these 14 bytes, which is why atEnd holds afterwards.
  auto in = over({0xFE, 0xFF, 0x00, 0x80, 0x78, 0x56, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF, 0x90, 0x90});
  EXPECT_EQ(in->readInt16(), -2);
  EXPECT_EQ(in->readUInt16(), 0x8000);
  EXPECT_EQ(in->readUInt32(), 0x12345678u);
  EXPECT_EQ(in->readInt32(), -1);
  EXPECT_EQ(in->readUInt8(), 0x90);
  EXPECT_EQ(in->readInt8(), -112);
  EXPECT_TRUE(in->atEnd());
}

TEST(ByteReader, ZeroEndedNamesAreCountedInBytes) {
  // "é" is two bytes: the reader must stop right after its zero.
  auto in = over({0xC3, 0xA9, 'a', 0, 'b', 0, 0xFF, 'c', 0, 7});
  // The literal is split because "a" is a hex digit and would otherwise be taken into the \xA9
  // escape.
  EXPECT_EQ(in->readZeroEnded(),
            "\xC3\xA9"
            "a");
  EXPECT_EQ(in->position(), 4u);
  EXPECT_EQ(in->readZeroEnded(), "b");
  EXPECT_EQ(in->readZeroEnded(),
            "\xEF\xBF\xBD"
            "c");  // a stray byte becomes U+FFFD
  EXPECT_EQ(in->readUInt8(), 7);
}

TEST(ByteReader, EveryReadPastTheEndRaisesTheSameError) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*read)(ByteReader&);
  };
  const Case cases[] = {
      {"byte of nothing", {}, [](ByteReader& r) { r.readUInt8(); }},
      {"half a short", {1}, [](ByteReader& r) { r.readInt16(); }},
      {"three of four", {1, 2, 3}, [](ByteReader& r) { r.readInt32(); }},
      {"name without its zero", {'a', 'b'}, [](ByteReader& r) { r.readZeroEnded(); }},
      {"string longer than the rest", {'a'}, [](ByteReader& r) { r.readString(2); }},
      {"skip past the end", {1}, [](ByteReader& r) { r.skip(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = over(c.bytes);
    try {
      c.read(*in);
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      // rfind with start 0 can only match at the front, so this tests for a prefix and lets the
      // message go on with details.
      EXPECT_EQ(std::string(e.what()).rfind("Unexpected end of input", 0), 0u) << e.what();
    }
    EXPECT_EQ(in->position(), 0u);  // a failed read consumes nothing
  }
}

}  // namespace
