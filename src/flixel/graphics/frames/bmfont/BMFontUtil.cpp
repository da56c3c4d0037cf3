/*
 * Reads integers, comma lists and key=value attributes out of font description text. Callers walk
 * a line with `forEachAttribute` and turn the values into numbers with `readInt` or the helpers
 * built on it. The attribute pattern is one shared object that holds the state of the latest
 * match, so walks must not be nested.
 */
#include "flixel/graphics/frames/bmfont/BMFontUtil.h"

#include <limits>

#include "runtime/Bind.h"
#include "runtime/ByteReader.h"
#include "runtime/EReg.h"
#include "runtime/Error.h"
#include "runtime/Utf16.h"

namespace flixel::graphics::frames::bmfont {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c) {
  if (isDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Stops at the first character that is not a hex digit. More than 32 bits wrap instead of
// saturating, and "0xFFFFFFFF" gives -1; negating while unsigned avoids signed overflow.
int32_t readHex(std::string_view s, size_t i, bool negative) {
  uint32_t value = 0;
  for (; i < s.size() && hexValue(s[i]) >= 0; ++i) value = value * 16 + uint32_t(hexValue(s[i]));
  return static_cast<int32_t>(negative ? 0u - value : value);
}

}  // namespace

runtime::Ref<runtime::EReg>& BMFontUtil::attFinder() {
  // Group 2 holds the optional quote and `\\2` demands the same at the end, so a quoted value may
  // contain blanks: `face="My Font" size=32` gives My Font and 32.
  static runtime::Ref<runtime::EReg> pattern = runtime::make<runtime::EReg>("(\\w+?)=(\"?)(.*?)\\2(?=\\s|$)");
  return pattern;
}

void BMFontUtil::forEachAttribute(const std::string& raw, const AttributeCallback& callback) {
  // The pattern engine refuses malformed UTF-8; such bytes read as U+FFFD.
  const std::string text = runtime::ByteReader::decodeUtf8(raw);
  const int32_t length = runtime::utf16::length(text);
  int32_t position = 0;
  while (true) {
    // Fetched anew each round, so a pattern replaced during the callback serves the next match,
    // while this reference keeps the current one alive. A null pattern ends the walk.
    runtime::Ref<runtime::EReg> pattern = attFinder();
    if (!pattern || !pattern->matchSub(text, position)) return;
    callback(pattern->matched(1).toString(), pattern->matched(3).toString());
    // The next start is worked out in UTF-16 units from what follows the match: in "id=0 file=a"
    // 11 units less the remaining 7 give 4.
    position = length - runtime::utf16::length(pattern->matchedRight());
  }
}

void BMFontUtil::forEachAttributeDynamic(const std::string& text,
                                         const runtime::Ref<runtime::Function>& callback) {
  forEachAttribute(text, [&](const std::string& key, const std::string& value) {
    if (!callback) return;
    const runtime::Dynamic args[] = {runtime::Dynamic(key), runtime::Dynamic(value)};
    callback->call(args);
  });
}

std::optional<int32_t> BMFontUtil::readInt(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isBlank(s[i])) ++i;
  const size_t start = i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const bool signedText = i > start;
  // The length test asks for at least one character after the prefix; a bare "0x" falls through to
  // the decimal branch and reads as 0.
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X') &&
      s.size() - start >= (signedText ? 4u : 3u))
    return readHex(s, i + 2, negative);
  if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
  int64_t value = 0;
  // The negative limit is one larger in magnitude, 2147483648, which needs 64 bits until the sign
  // is applied. Clamping after each digit also keeps long digit runs from overflowing.
  const int64_t limit =
      negative ? -int64_t(std::numeric_limits<int32_t>::min()) : std::numeric_limits<int32_t>::max();
  for (; i < s.size() && isDigit(s[i]); ++i) value = std::min(limit, value * 10 + (s[i] - '0'));
  return static_cast<int32_t>(negative ? -value : value);
}

std::vector<int32_t> BMFontUtil::intList(std::string_view text, size_t count) {
  std::vector<int32_t> values(count, 0);
  size_t start = 0;
  for (size_t i = 0; i < count; ++i) {
    const size_t comma = text.find(',', start);
    // An empty part reads as 0, so "1,,3" with a count of 4 gives 1, 0, 3, 0.
    values[i] = intOrZero(text.substr(start, comma == std::string_view::npos ? text.npos : comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return values;
}

// The reference is borrowed: the caller's `Ref` must outlive its use.
runtime::ByteReader& BMFontUtil::input(const runtime::Ref<runtime::ByteReader>& reader) {
  if (!reader) throw runtime::Error("A byte reader is needed");
  return *reader;
}

RUNTIME_REGISTER() {
  using U = BMFontUtil;
  BMFontUtil::attFinder();
  runtime::ClassBuilder<U>("flixel.graphics.frames.bmfont.BMFontUtil")
      .staticProperty(
          "attFinder", +[]() { return BMFontUtil::attFinder(); },
          +[](runtime::Ref<runtime::EReg> value) { BMFontUtil::attFinder() = std::move(value); })
      .staticMethod("forEachAttribute", &U::forEachAttributeDynamic);
}

}  // namespace flixel::graphics::frames::bmfont
