/*
 * Turns serialised text into Dynamic values by recursive descent: readValue takes one tag
 * character and hands over to the reader for that kind, which calls readValue again for nested
 * parts. All of them advance the shared cursor pos_. The tables strings_ and cache_ grow during
 * the read, and R and r tags refer to entries by number, so changing when an entry is added
 * changes what later references mean. Malformed input ends the read by throwing Error.
 */
#include "runtime/Unserializer.h"

#include <cmath>
#include <limits>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bytes.h"
#include "runtime/Date.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Registry.h"

namespace runtime {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '%') return 62;
  if (c == ':') return 63;
  return -1;
}

// Accepts the ASCII run from '+' to '9' and the exponent letter. It only finds where a number
// ends; making sense of it is left to num::parseFloat.
bool isFloatChar(char c) { return isDigit(c) || c == '+' || c == ',' || c == '-' || c == '.' || c == '/' || c == 'e' || c == 'E'; }

// "+" is a space; "%" and two more characters spell a byte.
std::string decodeText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < s.size()) {
      out += static_cast<char>(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

Dynamic Unserializer::run(std::string_view text) { return Unserializer(text).unserialize(); }

Dynamic Unserializer::unserialize() { return readValue(); }

void Unserializer::invalidChar(size_t at) const {
  if (at >= text_.size()) throw Error("Unexpected end of data at position " + std::to_string(at));
  throw Error("Invalid char " + std::string(1, text_[at]) + " at position " + std::to_string(at));
}

void Unserializer::countNodes(size_t n) {
  nodes_ += n;
  if (nodes_ > kMaxValues) throw Error("Data holds too many values");
}

// Takes a container's reference number before its contents are read, so an outer container numbers
// lower than those inside it. In "aoy1:ai1gr1h" the array takes slot 0 and the record slot 1, and
// r1 then gives the record as second element.
size_t Unserializer::reserveSlot() {
  cache_.push_back({Dynamic(), true});
  return cache_.size() - 1;
}

// The slot is an index because cache_ may reallocate while the contents are read; the reference to
// the entry is taken only here, when no read can intervene.
Dynamic Unserializer::complete(size_t slot, Dynamic value) {
  Cached& entry = cache_[slot];
  entry.value = value;
  entry.open = false;
  return value;
}

// For values that get their number once fully read, unlike containers: whatever an enumeration
// value's arguments add to cache_ numbers lower than the value itself.
Dynamic Unserializer::remember(Dynamic value) {
  cache_.push_back({value, false});
  return value;
}

Dynamic Unserializer::readValue() {
  size_t at = pos_;
  if (atEnd()) invalidChar(at);
  countNodes(1);
  char tag = text_[pos_++];
  switch (tag) {
    case 'n': return Dynamic();
    case 'z': return Dynamic(0);
    case 't': return Dynamic(true);
    case 'f': return Dynamic(false);
    case 'k': return Dynamic(std::numeric_limits<double>::quiet_NaN());
    case 'm': return Dynamic(-std::numeric_limits<double>::infinity());
    case 'p': return Dynamic(std::numeric_limits<double>::infinity());
    case 'i': return Dynamic(readInt());
    case 'd': return Dynamic(readFloat());
    case 'y': return Dynamic(readString());
    case 'R': {
      int32_t index = readInt();
      // strings_ and cache_ are numbered separately, both from 0. The sign is tested before the
      // cast, which would turn -1 into a huge index.
      if (index < 0 || static_cast<size_t>(index) >= strings_.size()) throw Error("Invalid string reference");
      return Dynamic(strings_[static_cast<size_t>(index)]);
    }
    case 'r': {
      int32_t index = readInt();
      // An open entry is an enclosing container whose value is still null, so "ar0h" is refused
      // here.
      if (index < 0 || static_cast<size_t>(index) >= cache_.size() || cache_[static_cast<size_t>(index)].open)
        throw Error("Invalid reference");
      return cache_[static_cast<size_t>(index)].value;
    }
    case 'o':
    case 'a':
    case 'l':
    case 'b':
    case 'q':
    case 'M': return readContainer(tag);
    case 'v': return readDate();
    case 's': return readBytes();
    case 'w': return readEnum(false);
    case 'j': return readEnum(true);
    default: invalidChar(at);
  }
}

Dynamic Unserializer::readContainer(char tag) {
  // Open containers and enumeration values share this level, so it bounds how deep the recursion
  // goes.
  if (++depth_ > kMaxDepth) throw Error("Data nested deeper than 512 levels");
  size_t slot = reserveSlot();
  Dynamic value;
  switch (tag) {
    case 'o': value = readRecord(); break;
    case 'a':
    case 'l': value = readArray(); break;
    case 'b': value = readStringMap(); break;
    case 'q': value = readIntMap(); break;
    default: value = readObjectMap(); break;
  }
  --depth_;
  return complete(slot, value);
}

Dynamic Unserializer::readRecord() {
  auto record = makeAnon();
  for (;;) {
    if (atEnd()) throw Error("Invalid object");
    if (peek() == 'g') break;
    Dynamic key = readValue();
    if (!key.isString()) throw Error("Invalid object key");
    record->set(Symbol(key.stringRef()), readValue());
  }
  ++pos_;
  return Dynamic(record);
}

Dynamic Unserializer::readArray() {
  auto array = makeArray();
  for (;;) {
    if (atEnd()) invalidChar(pos_);
    char c = peek();
    if (c == 'h') break;
    if (c == 'u') {
      ++pos_;
      int32_t count = readInt();
      // The limit covers the null runs of the whole read, not of one array, and is checked before
      // the resize allocates. "ai1u2i5h" gives 1, null, null, 5.
      if (count < 0 || nullRuns_ + static_cast<size_t>(count) > kMaxNullRun) throw Error("Invalid array length");
      nullRuns_ += static_cast<size_t>(count);
      array->items.resize(array->items.size() + static_cast<size_t>(count));
      continue;
    }
    array->items.push_back(readValue());
  }
  ++pos_;
  return Dynamic(array);
}

Dynamic Unserializer::readStringMap() {
  auto map = make<StringMap>();
  for (;;) {
    if (atEnd()) invalidChar(pos_);
    if (peek() == 'h') break;
    Dynamic key = readValue();
    if (!key.isString()) throw Error("Invalid map key");
    Dynamic value = readValue();
    map->entries[key.stringRef()] = std::move(value);
  }
  ++pos_;
  return Dynamic(map);
}

Dynamic Unserializer::readIntMap() {
  auto map = make<IntMap>();
  // Each entry is a colon, a bare integer and a value: "q:1i10:2i20h" maps 1 to 10 and 2 to 20. A
  // text that is cut off here fails the 'h' test below.
  while (peek() == ':') {
    ++pos_;
    int32_t key = readInt();
    map->entries[key] = readValue();
  }
  if (peek() != 'h') throw Error("Invalid IntMap format");
  ++pos_;
  return Dynamic(map);
}

Dynamic Unserializer::readObjectMap() {
  auto map = make<ObjectMap>();
  for (;;) {
    if (atEnd()) invalidChar(pos_);
    if (peek() == 'h') break;
    Dynamic key = readValue();
    if (!key.isObject() && !key.isString()) throw Error("Invalid map key");
    map->set(key, readValue());
  }
  ++pos_;
  return Dynamic(map);
}

Dynamic Unserializer::readEnum(bool byIndex) {
  if (++depth_ > kMaxDepth) throw Error("Data nested deeper than 512 levels");
  std::string name = readText();
  const EnumInfo* info = Registry::findEnum(name);
  if (!info) throw Error("Enum not found " + name);
  int index;
  if (byIndex) {
    if (atEnd()) invalidChar(pos_);
    ++pos_;
    int32_t i = readInt();
    if (i < 0 || static_cast<size_t>(i) >= info->constructors().size())
      throw Error("Unknown enum index " + name + "@" + std::to_string(i));
    index = i;
  } else {
    index = info->indexOf(readText());
    if (index < 0) throw Error("Unknown enum constructor for " + name);
  }
  if (peek() != ':') throw Error("Invalid enum format");
  ++pos_;
  int32_t count = readInt();
  if (count < 0) throw Error("Invalid enum format");
  std::vector<Dynamic> args;
  // No space is reserved from count: each argument has to be present in the text, so a huge count
  // fails when readValue reaches the end.
  for (int32_t i = 0; i < count; ++i) args.push_back(readValue());
  Dynamic value(info->createByIndex(index, args));
  --depth_;
  return remember(value);
}

Dynamic Unserializer::readDate() {
  // Nineteen characters starting with four digits and '-' are a text date; "1234567890" has a
  // digit in fifth place and is read as a number. The length test keeps the look-ahead inside the
  // text.
  bool isText = pos_ + 19 <= text_.size();
  for (size_t i = 0; isText && i < 4; ++i) isText = isDigit(text_[pos_ + i]);
  Dynamic value;
  if (isText && text_[pos_ + 4] == '-') {
    value = Dynamic(Date::fromString(text_.substr(pos_, 19)));
    pos_ += 19;
  } else {
    value = Dynamic(makeDate(readFloat()));
  }
  return remember(value);
}

Dynamic Unserializer::readBytes() {
  int32_t length = readInt();
  // The colon test must precede the subtraction: it proves that pos_ lies inside the text, so the
  // remaining size cannot wrap below zero.
  if (length < 0 || peek() != ':' || text_.size() - pos_ - 1 < static_cast<size_t>(length))
    throw Error("Invalid bytes length");
  ++pos_;
  std::string_view chars = text_.substr(pos_, static_cast<size_t>(length));
  pos_ += chars.size();
  // A last group of one character cannot hold a byte.
  if (chars.size() % 4 == 1) throw Error("Invalid bytes length");
  std::vector<uint8_t> bytes;
  bytes.reserve(chars.size() * 3 / 4);
  uint32_t acc = 0;
  int bits = 0;
  for (char c : chars) {
    int v = base64Value(c);
    if (v < 0) throw Error("Invalid bytes");
    // Each character adds six bits, and a byte leaves once eight are held. "QUI" has the values
    // 16, 20, 8: after two characters 1044 >> 4 = 65, after the third 264 >> 2 = 66. Bits left at
    // the end are dropped.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>(acc >> bits));
      acc &= (1u << bits) - 1;
    }
  }
  Dynamic value(makeBytes(std::move(bytes)));
  return remember(value);
}

std::string Unserializer::readString() {
  int32_t length = readInt();
  if (length < 0 || peek() != ':' || text_.size() - pos_ - 1 < static_cast<size_t>(length))
    throw Error("Invalid string length");
  ++pos_;
  // The length counts characters as written, before decoding: "y4:a%20" yields two characters. The
  // decoded text goes into strings_, so an R reference needs no second decoding.
  std::string text = decodeText(text_.substr(pos_, static_cast<size_t>(length)));
  pos_ += static_cast<size_t>(length);
  strings_.push_back(text);
  return text;
}

// A text item: "y" or a string table reference.
std::string Unserializer::readText() {
  Dynamic value = readValue();
  if (!value.isString()) throw Error("Invalid enum format");
  return value.stringRef();
}

// No digits give 0. The arithmetic is unsigned so that large values wrap instead of overflowing a
// signed type, and -2147483648 comes out exact.
int32_t Unserializer::readInt() {
  bool negative = peek() == '-';
  if (negative) ++pos_;
  uint32_t value = 0;
  while (!atEnd() && isDigit(text_[pos_])) value = value * 10 + static_cast<uint32_t>(text_[pos_++] - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

double Unserializer::readFloat() {
  size_t start = pos_;
  while (!atEnd() && isFloatChar(text_[pos_])) ++pos_;
  return num::parseFloat(text_.substr(start, pos_ - start));
}

}  // namespace runtime
