/*
 * Trims, searches, replaces, pads and splits texts, and writes numbers in hexadecimal. The work is
 * done on UTF-8 bytes wherever the result is the same, and goes through UTF-16 units only where a
 * position, a length or a single unit matters. The functions share no state and return new values,
 * leaving their input as it was. The registration block exposes the class to scripts, while
 * splitText serves C++ callers only.
 */
#include "runtime/StringTools.h"

#include "runtime/StaticsBuilder.h"
#include "runtime/Utf16.h"

namespace runtime {
namespace {

// Testing bytes is enough: those of a multi-byte UTF-8 character are negative or above 127,
// depending on the sign of char, and fail both tests.
bool spaceByte(char c) { return (c > 8 && c < 14) || c == ' '; }

}  // namespace

bool StringTools::isSpace(const std::string& s, int32_t pos) {
  int32_t c = utf16::charCodeAt(s, pos);
  return (c > 8 && c < 14) || c == 32;
}

std::string StringTools::ltrim(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && spaceByte(s[i])) ++i;
  return s.substr(i);
}

std::string StringTools::rtrim(const std::string& s) {
  size_t n = s.size();
  while (n > 0 && spaceByte(s[n - 1])) --n;
  return s.substr(0, n);
}

bool StringTools::startsWith(const std::string& s, const std::string& start) {
  // With position 0, rfind can match only at the very start and does not scan the rest.
  return s.rfind(start, 0) == 0;
}

bool StringTools::endsWith(const std::string& s, const std::string& end) {
  // The size test comes first because the subtraction would wrap around for an `end` longer than
  // the text.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool StringTools::contains(const std::string& s, const std::string& value) {
  return s.find(value) != std::string::npos;
}

std::string StringTools::replace(const std::string& s, const std::string& sub, const std::string& by) {
  // An empty `sub` would match without moving forward and keep the loop below from ending. With
  // "-" as `by`, "abc" becomes "a-b-c".
  if (sub.empty()) {
    std::u16string units = utf16::fromUtf8(s);
    std::string out;
    for (size_t i = 0; i < units.size(); ++i) {
      if (i) out += by;
      out += utf16::toUtf8(std::u16string(1, units[i]));
    }
    return out;
  }
  std::string out;
  size_t start = 0;
  // The search runs on the source and not on the output, so a `by` that contains `sub` is not
  // replaced again: "aa" with "a" turned into "aa" gives "aaaa".
  for (size_t at; (at = s.find(sub, start)) != std::string::npos; start = at + sub.size())
    out.append(s, start, at - start).append(by);
  return out.append(s, start, std::string::npos);
}

std::string StringTools::hex(int32_t n, const Dynamic& digits) {
  static const char kDigits[] = "0123456789ABCDEF";
  // Unsigned, so the shift brings in zeros and the loop ends for negative numbers too: -1 gives
  // "FFFFFFFF". The loop body runs at least once, which makes 0 come out as "0".
  auto v = static_cast<uint32_t>(n);
  std::string out;
  do {
    out.insert(out.begin(), kDigits[v & 15]);
    v >>= 4;
  } while (v);
  // Pads but does not cut: 255 gives "00FF" for 4 digits and "FF" for 1.
  if (!digits.isNull())
    while (static_cast<int32_t>(out.size()) < digits.asInt()) out.insert(out.begin(), '0');
  return out;
}

std::string StringTools::lpad(const std::string& s, const std::string& c, int32_t length) {
  if (c.empty()) return s;
  std::string pad;
  int32_t have = utf16::length(s), step = utf16::length(c);
  // Whole copies of `c` are added, so the result can pass `length`: "5" padded with "ab" to 4
  // becomes "abab5", 5 units long.
  for (; have < length; have += step) pad += c;
  return pad + s;
}

std::string StringTools::rpad(const std::string& s, const std::string& c, int32_t length) {
  if (c.empty()) return s;
  std::string out = s;
  int32_t have = utf16::length(s), step = utf16::length(c);
  for (; have < length; have += step) out += c;
  return out;
}

RUNTIME_REGISTER() {
  StaticsBuilder("StringTools")
      .staticMethod("isSpace", &StringTools::isSpace)
      .staticMethod("ltrim", &StringTools::ltrim)
      .staticMethod("rtrim", &StringTools::rtrim)
      .staticMethod("trim", &StringTools::trim)
      .staticMethod("startsWith", &StringTools::startsWith)
      .staticMethod("endsWith", &StringTools::endsWith)
      .staticMethod("contains", &StringTools::contains)
      .staticMethod("replace", &StringTools::replace)
      .staticMethod("hex", &StringTools::hex)
      .staticMethod("lpad", &StringTools::lpad)
      .staticMethod("rpad", &StringTools::rpad);
}

std::vector<std::string> splitText(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, from)) {
    pieces.push_back(text.substr(from, at - from));
    from = at + 1;
  }
  pieces.push_back(text.substr(from));
  return pieces;
}

}  // namespace runtime
