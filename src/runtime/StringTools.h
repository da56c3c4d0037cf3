#pragma once
// The text helpers scripts reach as "StringTools" (and as static extensions
// on String values). Lengths and positions count UTF-16 units.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {

class StringTools {
 public:
  // White space is the characters 9 to 13 and the blank.
  static bool isSpace(const std::string& s, int32_t pos);
  static std::string ltrim(const std::string& s);
  static std::string rtrim(const std::string& s);
  static std::string trim(const std::string& s) { return ltrim(rtrim(s)); }
  static bool startsWith(const std::string& s, const std::string& start);
  static bool endsWith(const std::string& s, const std::string& end);
  static bool contains(const std::string& s, const std::string& value);
  // Every occurrence of `sub` replaced; an empty `sub` puts `by` between
  // every unit.
  static std::string replace(const std::string& s, const std::string& sub, const std::string& by);
  // Upper-case hexadecimal of the 32 bits, at least `digits` long.
  static std::string hex(int32_t n, const Dynamic& digits = Dynamic());
  // `c` added in front (or behind) until the text is at least `length`
  // units long; an empty `c` adds nothing.
  static std::string lpad(const std::string& s, const std::string& c, int32_t length);
  static std::string rpad(const std::string& s, const std::string& c, int32_t length);
};

// The pieces of `text` between each `separator`: n separators give n + 1
// pieces, empty ones included (an empty text is one empty piece).
std::vector<std::string> splitText(const std::string& text, char separator);

}  // namespace runtime
