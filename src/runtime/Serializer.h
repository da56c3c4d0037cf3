#pragma once
// The text serialisation of plain data that save files use: null, numbers,
// booleans, texts, dates, records, arrays, maps, byte buffers and values of
// registered enumerations. Anything else (callbacks, class instances,
// classes) is refused with an error "Cannot serialize ...", so a record that
// cannot be written whole is never written in part.
//
// Texts go through a string table: a text written before is written again
// as a reference to its first occurrence. A container, date, byte buffer
// or enumeration value reached a second time is written as a reference to
// its first writing ("r" and its place in the reader's object cache), so
// data whose parts share children is written in the size of its parts: a
// list of 40 levels that each hold the level below twice is 40 values, not
// 2^40. Data without sharing is written as before, with no reference.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "runtime/Dynamic.h"

namespace runtime {

class Anon;
class Array;
class Bytes;
class EnumValue;
class MapObject;

class Serializer {
 public:
  // Containers nested deeper than this are refused. A value that contains
  // itself is refused too: the reader takes no reference to a container it
  // is still reading.
  static constexpr int kMaxDepth = 512;

  // The text of one value; throws runtime::Error for values it cannot write.
  static std::string run(const Dynamic& value);

  void serialize(const Dynamic& value);
  const std::string& toString() const { return out_; }
  std::string take() { return std::move(out_); }

 private:
  void writeInt(int32_t i);
  void writeFloat(double f);
  void writeString(const std::string& s);
  void writeObject(Object& o);
  void writeRecord(const Anon& record);
  void writeArray(const Array& array);
  void writeMap(const MapObject& map);
  void writeDate(double time);
  void writeBytes(const Bytes& bytes);
  void writeEnum(const EnumValue& value);
  // Writes "r" and the index when `o` was written before; throws when it
  // is being written now (it contains itself).
  bool writeReference(const Object& o);
  void remember(const Object& o, bool open);

  std::string out_;
  std::unordered_map<std::string, int32_t> strings_;
  // Objects in the reader's cache order: containers take their index as
  // they open, dates, byte buffers and enumeration values once written.
  // The data being written holds every one of them, so no address is
  // reused while the writer runs.
  struct Written {
    int32_t index;
    bool open;
  };
  std::unordered_map<const Object*, Written> objects_;
  int32_t nextObject_ = 0;
  int depth_ = 0;
};

}  // namespace runtime
