#pragma once
// The text serialisation of plain data that save files use: null, numbers,
// booleans, texts, dates, records, arrays, maps, byte buffers and values of
// registered enumerations. Anything else (callbacks, class instances,
// classes) is refused with an error "Cannot serialize ...", so a record that
// cannot be written whole is never written in part.
//
// Texts go through a string table: a text written before is written again
// as a reference to its first occurrence. Object references are never
// written; a value reachable twice is written twice.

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
  // Containers nested deeper than this are refused, so a record that
  // contains itself fails cleanly instead of exhausting the stack.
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

  std::string out_;
  std::unordered_map<std::string, int32_t> strings_;
  int depth_ = 0;
};

}  // namespace runtime
