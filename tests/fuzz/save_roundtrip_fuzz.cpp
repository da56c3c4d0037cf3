// Plain data built from a byte string, written and read back: the value read
// equals the value written under the format's own rules.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "runtime/Registry.h"
#include "runtime/Serializer.h"
#include "runtime/Unserializer.h"
#include "save_compare.h"

namespace {

using runtime::Dynamic;

// The enum is looked up on every call, but constructors are added only while it has none, so
// repeated calls add no duplicates. Each number given here equals the constructor's index, and
// buildNew passes that many arguments.
const runtime::EnumInfo& probeEnum() {
  runtime::EnumInfo* info = runtime::Registry::defineEnum("fuzz.SaveProbe");
  if (info->constructors().empty()) {
    info->addConstructor(runtime::Symbol("NONE"), 0);
    info->addConstructor(runtime::Symbol("ONE"), 1);
    info->addConstructor(runtime::Symbol("TWO"), 2);
  }
  return *info;
}

// Turns the input bytes into values without owning them, so the buffer must outlive it. Past the
// end each byte reads as 0, which makes every build finish: a zero picks null, an empty text, a
// count of zero or the first pooled value.
class Source {
 public:
  Source(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  uint8_t byte() { return empty() ? 0 : data_[pos_++]; }
  uint32_t word() {
    uint32_t v = 0;
    // The first byte ends up highest: 00 00 01 02 gives 258. A word cut short by the end of input
    // is filled with zeros on the low side.
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
  }
  double number() {
    uint64_t bits = (uint64_t(word()) << 32) | word();
    double f;
    // Copying the bits lets any double appear, including infinities, NaN and subnormals.
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // Valid UTF-8 of a few code points, surrogates left out.
  std::string text() {
    std::string out;
    for (int n = byte() % 8; n > 0; --n) {
      uint32_t cp = word() % 0x110000;
      if (cp >= 0xD800 && cp <= 0xDFFF) cp = '+';
      // Few words land below 128 by themselves, so about half the code points are folded into
      // ASCII. The result cannot be a surrogate, so this may follow the check above.
      if (byte() % 2) cp %= 128;
      if (cp < 0x80) {
        out += static_cast<char>(cp);
      } else if (cp < 0x800) {
        // For example, 0xE9 becomes C3 A9: the top bits go into the lead byte and the low six into
        // the second.
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 63));
      } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 63));
        out += static_cast<char>(0x80 | (cp & 63));
      } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 63));
        out += static_cast<char>(0x80 | ((cp >> 6) & 63));
        out += static_cast<char>(0x80 | (cp & 63));
      }
    }
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Values built so far: a later part may hold one of them again, as data
// whose parts share children does.
std::vector<Dynamic>& built() {
  static std::vector<Dynamic> values;
  return values;
}

Dynamic buildNew(Source& in, int depth);

Dynamic build(Source& in, int depth) {
  std::vector<Dynamic>& pool = built();
  // Reuse is tried only when the pool has something, and an empty pool consumes no byte for it.
  if (!pool.empty() && in.byte() % 5 == 0) return pool[in.byte() % pool.size()];
  Dynamic value = buildNew(in, depth);
  // An object joins the pool only once it is complete, so no container can be placed inside
  // itself. That keeps the data free of cycles, which savefuzz::same could not walk to an end.
  if (value.isObject()) pool.push_back(value);
  return value;
}

Dynamic buildNew(Source& in, int depth) {
  // Kinds 0 to 6 have no children, so from depth 7 on no new container starts. A pooled container
  // can still be placed there, so real nesting may go deeper.
  int kind = in.byte() % (depth > 6 ? 7 : 14);
  switch (kind) {
    case 0: return Dynamic();
    case 1: return Dynamic(in.byte() % 2 == 0);
    case 2: return Dynamic(static_cast<int32_t>(in.word()));
    case 3: return Dynamic(in.number());
    // Gives whole floats from -2 to 253: byte 0 lies just below the range written as integers, and
    // the other bytes lie inside it.
    case 4: return Dynamic::rawFloat(static_cast<double>(static_cast<int>(in.byte()) - 2));
    case 5: return Dynamic(in.text());
    case 6: return Dynamic(runtime::makeBytes(std::vector<uint8_t>(in.byte() % 9, in.byte())));
    case 7: {
      auto record = runtime::makeAnon();
      for (int n = in.byte() % 5; n > 0; --n) record->set(runtime::Symbol(in.text()), build(in, depth + 1));
      return Dynamic(record);
    }
    case 8: {
      auto array = runtime::makeArray();
      for (int n = in.byte() % 6; n > 0; --n) array->items.push_back(in.byte() % 3 ? build(in, depth + 1) : Dynamic());
      return Dynamic(array);
    }
    case 9: {
      auto map = runtime::make<runtime::StringMap>();
      // Assignment evaluates its right side first, so the value is built before the key is read. A
      // repeated key keeps the later value.
      for (int n = in.byte() % 4; n > 0; --n) map->entries[in.text()] = build(in, depth + 1);
      return Dynamic(map);
    }
    case 10: {
      auto map = runtime::make<runtime::IntMap>();
      for (int n = in.byte() % 4; n > 0; --n) map->entries[static_cast<int32_t>(in.word())] = build(in, depth + 1);
      return Dynamic(map);
    }
    case 11: return Dynamic(runtime::makeDate(in.byte() % 2 ? std::floor(in.number()) : in.number()));
    case 12: {
      const runtime::EnumInfo& info = probeEnum();
      int index = in.byte() % 3;
      std::vector<Dynamic> args;
      for (int i = 0; i < index; ++i) args.push_back(build(in, depth + 1));
      return Dynamic(info.createByIndex(index, args));
    }
    default: return Dynamic(std::numeric_limits<double>::quiet_NaN());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool registered = (runtime::Registry::registerAll(), probeEnum(), true);
  (void)registered;
  Source in(data, size);
  // The pool is static and would otherwise carry objects from one input into the next, making a
  // result depend on earlier runs.
  built().clear();
  Dynamic value = build(in, 0);
  built().clear();
  std::string written = runtime::Serializer::run(value);
  Dynamic read;
  try {
    read = runtime::Unserializer::run(written);
  } catch (const runtime::Error&) {
    // The text came from the writer itself, so a refusal by the reader is a failure here, not an
    // accepted outcome.
    std::abort();
  }
  // The written value goes first. This comparison cannot tell a shared part from equal copies; the
  // size limit below can, allowing at most 150 bytes for a first text of 100.
  if (!savefuzz::same(value, read)) std::abort();
  // What was read is written in the same size: a shared part stays one.
  if (runtime::Serializer::run(read).size() > written.size() + written.size() / 2) std::abort();
  return 0;
}
