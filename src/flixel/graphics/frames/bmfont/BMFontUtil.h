#pragma once
// What every bitmap-font reader shares: the integer rule for values read
// from text, and the walk over the key=value attributes of a text line.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Object.h"

namespace runtime {
class ByteReader;
class EReg;
class Function;
}  // namespace runtime

namespace flixel::graphics::frames::bmfont {

class BMFontUtil : public runtime::Object {
  RUNTIME_OBJECT(BMFontUtil)
 public:
  using AttributeCallback = std::function<void(const std::string& key, const std::string& value)>;

  // The attribute pattern, compiled once; scripts may replace it.
  static runtime::Ref<runtime::EReg>& attFinder();

  // Calls `callback(key, value)` for every attribute of `text`, in order,
  // with the current `attFinder`. Not re-entrant: the match lives in the
  // pattern, and its end is read after the callback returns.
  static void forEachAttribute(const std::string& text, const AttributeCallback& callback);
  static void forEachAttributeDynamic(const std::string& text,
                                      const runtime::Ref<runtime::Function>& callback);

  // Leading blanks skipped; "0x" (after an optional sign) reads hexadecimal
  // digits and always counts; otherwise decimal digits, saturating at the
  // 32-bit limits. Nothing when no number is there.
  static std::optional<int32_t> readInt(std::string_view text);
  // The readers' form of it: no number is 0.
  static int32_t intOrZero(std::string_view text) { return readInt(text).value_or(0); }
  // False only for exactly "0".
  static bool flag(std::string_view text) { return text != "0"; }
  // The parts of `text` between commas, each read by `intOrZero`; parts
  // past `count` are ignored and missing ones are 0.
  static std::vector<int32_t> intList(std::string_view text, size_t count);
  // The reader a registered `fromBytes` was handed; an error for none.
  static runtime::ByteReader& input(const runtime::Ref<runtime::ByteReader>& reader);
};

}  // namespace flixel::graphics::frames::bmfont
