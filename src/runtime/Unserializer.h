#pragma once
// Reads the text serialisation that Serializer writes, and the older forms
// of the same format that existing save files hold ("+" as a space, object
// references, linked lists read as arrays, dates as text, enumeration values
// by index).
//
// It builds plain data only: a tag that would make a class instance, name a
// class, or throw a value from the file is refused as an invalid character.
// Enumeration values are made only for enumerations of the registry. A
// reference may point only at a value that is complete, so no file can make
// a record that contains itself.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {

class Unserializer {
 public:
  // Containers nested deeper than this are refused.
  static constexpr int kMaxDepth = 512;
  // Values a read may make. A reference counts once: the writer writes a
  // shared value once too, so data read here is written again in the size
  // it was read in, however many paths lead to its parts.
  static constexpr size_t kMaxValues = size_t(1) << 24;
  // Runs of nulls ("u") may add at most this many elements in one read, so
  // a few bytes of file cannot claim gigabytes.
  static constexpr size_t kMaxNullRun = size_t(1) << 22;

  explicit Unserializer(std::string_view text) : text_(text) {}

  // The value of a whole text; text after the first value is ignored.
  // Throws runtime::Error with the reader's message.
  static Dynamic run(std::string_view text);

  Dynamic unserialize();

 private:
  Dynamic readValue();
  Dynamic readContainer(char tag);
  Dynamic readRecord();
  Dynamic readArray();
  Dynamic readStringMap();
  Dynamic readIntMap();
  Dynamic readObjectMap();
  Dynamic readEnum(bool byIndex);
  Dynamic readDate();
  Dynamic readBytes();
  std::string readString();
  std::string readText();
  int32_t readInt();
  double readFloat();

  bool atEnd() const { return pos_ >= text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }
  [[noreturn]] void invalidChar(size_t at) const;
  size_t reserveSlot();
  Dynamic complete(size_t slot, Dynamic value);
  Dynamic remember(Dynamic value);
  void countNodes(size_t n);

  std::string_view text_;
  size_t pos_ = 0;
  int depth_ = 0;
  size_t nullRuns_ = 0;
  std::vector<std::string> strings_;
  size_t nodes_ = 0;
  struct Cached {
    Dynamic value;
    bool open;  // a container still being read
  };
  std::vector<Cached> cache_;
};

}  // namespace runtime
