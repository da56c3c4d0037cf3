/*
 * Writes a value as tagged text by recursive descent: one letter names the kind, then come its
 * length, number or children. Each container hands its children back to serialize, and all of it
 * appends to one output string. Two tables run alongside, one for texts and one for objects, and
 * their indexes must follow the order in which a reader meets the same items. An error leaves the
 * output half written, so run gives text back only when the whole value went through.
 */
#include "runtime/Serializer.h"

#include <cmath>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bytes.h"
#include "runtime/Date.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/ListView.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Registry.h"

namespace runtime {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%:";

// Printable ASCII stands for itself; '%' and '+' are escaped too, because the
// reader turns them into a byte and a space.
bool isPlain(unsigned char c) { return c >= 33 && c <= 126 && c != '%' && c != '+'; }

}  // namespace

std::string Serializer::run(const Dynamic& value) {
  Serializer s;
  s.serialize(value);
  return s.take();
}

void Serializer::serialize(const Dynamic& value) {
  switch (value.type()) {
    case Dynamic::Type::Null: out_ += 'n'; return;
    case Dynamic::Type::Bool: out_ += value.asBool() ? 't' : 'f'; return;
    case Dynamic::Type::Int: writeInt(value.asInt()); return;
    case Dynamic::Type::Float: writeFloat(value.asFloat()); return;
    case Dynamic::Type::String: writeString(value.stringRef()); return;
    case Dynamic::Type::Object: writeObject(*value.asObject()); return;
  }
}

void Serializer::writeInt(int32_t i) {
  if (i == 0) {
    out_ += 'z';
    return;
  }
  out_ += 'i';
  out_ += std::to_string(i);
}

// NaN and the infinities are sorted out first, since the cast to int32_t below is undefined for
// them. A float that counts as a small whole number is written as an integer, so 3.0 becomes "i3"
// and its float type is not kept.
void Serializer::writeFloat(double f) {
  if (std::isnan(f)) {
    out_ += 'k';
  } else if (std::isinf(f)) {
    out_ += f < 0 ? 'm' : 'p';
  } else if (num::isSmallWhole(f)) {
    writeInt(static_cast<int32_t>(f));
  } else {
    out_ += 'd';
    out_ += num::formatFloat(f);
  }
}

void Serializer::writeString(const std::string& s) {
  // The size is read before the insertion, so a new text gets the number of texts before it as its
  // index. Writing "ab", "cd", "ab" gives "y2:ab", "y2:cd", "R0". Field names, string keys and
  // enumeration names share this table.
  auto [it, added] = strings_.try_emplace(s, static_cast<int32_t>(strings_.size()));
  if (!added) {
    out_ += 'R';
    out_ += std::to_string(it->second);
    return;
  }
  // The length counts the escaped characters, not the bytes of the text: "a b" is written as
  // "y5:a%20b". It must agree with the loop below, which uses the same test.
  size_t length = 0;
  for (char ch : s) length += isPlain(static_cast<unsigned char>(ch)) ? 1 : 3;
  out_ += 'y';
  out_ += std::to_string(length);
  out_ += ':';
  out_.reserve(out_.size() + length);
  for (char ch : s) {
    // Unsigned, because a byte above 127 could otherwise be negative and index outside the digit
    // table.
    auto c = static_cast<unsigned char>(ch);
    if (isPlain(c)) {
      out_ += ch;
    } else {
      out_ += '%';
      out_ += kHex[c >> 4];
      out_ += kHex[c & 15];
    }
  }
}

bool Serializer::writeReference(const Object& o) {
  auto it = objects_.find(&o);
  if (it == objects_.end()) return false;
  if (it->second.open) throw Error("Cannot serialize a value that contains itself");
  out_ += 'r';
  out_ += std::to_string(it->second.index);
  return true;
}

// Every object written in full uses up one index, in the order of these calls. Moving a call, or
// skipping one, shifts the number of every later object and makes references point at the wrong
// one.
void Serializer::remember(const Object& o, bool open) { objects_[&o] = {nextObject_++, open}; }

void Serializer::writeObject(Object& o) {
  if (dynamic_cast<Function*>(&o)) throw Error("Cannot serialize function");
  auto* date = dynamic_cast<Date*>(&o);
  auto* bytes = dynamic_cast<Bytes*>(&o);
  auto* value = dynamic_cast<EnumValue*>(&o);
  auto* record = dynamic_cast<Anon*>(&o);
  auto* array = dynamic_cast<Array*>(&o);
  auto* list = dynamic_cast<ListView*>(&o);
  auto* map = dynamic_cast<MapObject*>(&o);
  if (!date && !bytes && !value && !record && !array && !list && !map) throw Error("Cannot serialize " + o.toString());
  // Asked before any output, so a repeated object adds its reference and nothing else.
  if (writeReference(o)) return;
  if (date || bytes || value) {
    if (date) {
      writeDate(date->getTime());
    } else if (bytes) {
      writeBytes(*bytes);
    } else {
      // An enumeration value can hold containers in its arguments.
      if (++depth_ > kMaxDepth) throw Error("Cannot serialize data nested deeper than 512 levels");
      writeEnum(*value);
      --depth_;
    }
    // Remembered after the contents: an array among an enumeration value's arguments takes its
    // index before the value itself does.
    remember(o, false);
    return;
  }
  // A view of an object's list is written as the array of its items.
  Ref<Array> items;
  // `items` keeps the copy alive until it is written. The index is stored under the view's
  // address, so meeting the same view again gives a reference.
  if (list) array = (items = list->copy()).get();
  if (++depth_ > kMaxDepth) throw Error("Cannot serialize data nested deeper than 512 levels");
  remember(o, true);
  if (record) writeRecord(*record);
  else if (array) writeArray(*array);
  else writeMap(*map);
  // Complete from here on: meeting it again now writes a reference, where before it was an error.
  objects_[&o].open = false;
  --depth_;
}

void Serializer::writeRecord(const Anon& record) {
  out_ += 'o';
  record.forEachField([&](std::string_view name, const Dynamic& value) {
    writeString(std::string(name));
    serialize(value);
  });
  out_ += 'g';
}

void Serializer::writeArray(const Array& array) {
  out_ += 'a';
  // A run of nulls is held back and written as one count: null, null, null, 5 gives "au3i5h",
  // while a single null stays "n". The flush after the loop keeps nulls at the end, and with them
  // the array's length.
  size_t nulls = 0;
  auto flushNulls = [&] {
    if (nulls == 1) out_ += 'n';
    else if (nulls > 1) out_ += 'u' + std::to_string(nulls);
    nulls = 0;
  };
  for (const Dynamic& item : array.items) {
    if (item.isNull()) {
      ++nulls;
      continue;
    }
    flushNulls();
    serialize(item);
  }
  flushNulls();
  out_ += 'h';
}

void Serializer::writeMap(const MapObject& map) {
  if (auto* texts = dynamic_cast<const StringMap*>(&map)) {
    out_ += 'b';
    for (const auto& [key, value] : texts->entries) {
      writeString(key);
      serialize(value);
    }
  } else if (auto* ints = dynamic_cast<const IntMap*>(&map)) {
    // Integer keys are written bare after a colon, not as values: 5 mapped to true gives "q:5th".
    out_ += 'q';
    for (const auto& [key, value] : ints->entries) {
      out_ += ':';
      out_ += std::to_string(key);
      serialize(value);
    }
  } else if (auto* objects = dynamic_cast<const ObjectMap*>(&map)) {
    // Keys here are whole values, so an object key takes an index and can be referred to later.
    // The entries keyed by objects come before those keyed by texts.
    out_ += 'M';
    for (const auto& [key, entry] : objects->entries) {
      serialize(Dynamic(entry.first));
      serialize(entry.second);
    }
    for (const auto& [key, value] : objects->texts) {
      serialize(Dynamic(key));
      serialize(value);
    }
  } else {
    throw Error("Cannot serialize " + map.toString());
  }
  out_ += 'h';
}

void Serializer::writeDate(double time) {
  out_ += 'v';
  // The reader takes an empty number as NaN and an overflowing one as an
  // infinity; "NaN" and "Infinity" would not read back.
  if (std::isnan(time)) return;
  if (std::isinf(time)) out_ += time < 0 ? "-1e999" : "1e999";
  else out_ += num::formatFloat(time);
}

void Serializer::writeBytes(const Bytes& bytes) {
  const std::vector<uint8_t>& b = bytes.data;
  size_t n = b.size();
  // Full groups of three bytes give four characters; one byte left over gives two and two give
  // three, with no padding. So 4 bytes make 4 + 2 = 6 characters and 5 bytes make 7.
  size_t length = n / 3 * 4 + (n % 3 == 0 ? 0 : n % 3 + 1);
  out_ += 's';
  out_ += std::to_string(length);
  out_ += ':';
  size_t i = 0;
  for (; i + 3 <= n; i += 3) {
    uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8) | b[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) out_ += kBase64[(v >> shift) & 63];
  }
  // The missing low bits are zero: 8 bits fill two characters of six, 16 bits fill three.
  if (n - i == 1) {
    uint32_t v = uint32_t(b[i]) << 16;
    out_ += kBase64[(v >> 18) & 63];
    out_ += kBase64[(v >> 12) & 63];
  } else if (n - i == 2) {
    uint32_t v = (uint32_t(b[i]) << 16) | (uint32_t(b[i + 1]) << 8);
    out_ += kBase64[(v >> 18) & 63];
    out_ += kBase64[(v >> 12) & 63];
    out_ += kBase64[(v >> 6) & 63];
  }
}

void Serializer::writeEnum(const EnumValue& value) {
  const EnumInfo* info = value.enumInfo();
  // Only enumerations a reader can find again by name.
  if (!info || Registry::findEnum(info->name()) != info) throw Error("Cannot serialize " + value.toString());
  out_ += 'w';
  writeString(info->name());
  writeString(value.name());
  // No closing letter follows the arguments, so their count goes first. A value Red of Color
  // without arguments is "wy5:Colory3:Red:0".
  out_ += ':';
  out_ += std::to_string(value.params().size());
  for (const Dynamic& arg : value.params()) serialize(arg);
}

}  // namespace runtime
