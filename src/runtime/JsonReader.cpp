// JSON text to Dynamic values, over simdjson's On-Demand parser.
//
// Numbers: an integer that fits 32 bits is an Int; anything else (a fraction,
// an exponent, a larger integer) is a Float, except that a whole value from
// -1 to 255 is carried as an Int like every other value of the runtime
// (Dynamic(double)), so "1.0" and "1" read the same: type tests and saved
// data treat small whole numbers as Int whatever text produced them.

#include <simdjson.h>

#include <cstdlib>
#include <string>
#include <type_traits>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"
#include "runtime/Json.h"
#include "runtime/Utf16.h"

namespace runtime::json {

namespace {

namespace od = simdjson::ondemand;
using simdjson::error_code;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isStructural(char c) { return c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}'; }

[[noreturn]] void failAt(std::string_view text, size_t offset, std::string_view what) {
  if (offset > text.size()) offset = text.size();
  int line = 1;
  size_t lineStart = 0;
  for (size_t i = 0; i < offset; ++i) {
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  // Columns count characters, not bytes: continuation bytes are skipped.
  int column = 1;
  for (size_t i = lineStart; i < offset; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  throw Error("Invalid JSON: " + std::string(what) + " at line " + std::to_string(line) + ", column " +
              std::to_string(column) + " (offset " + std::to_string(offset) + ")");
}

std::string_view describe(error_code code) {
  switch (code) {
    case simdjson::EMPTY: return "empty text";
    case simdjson::UTF8_ERROR: return "invalid UTF-8";
    case simdjson::UNCLOSED_STRING: return "unterminated string";
    case simdjson::UNESCAPED_CHARS: return "control character in a string";
    case simdjson::STRING_ERROR: return "invalid escape in a string";
    case simdjson::NUMBER_ERROR: return "invalid number";
    case simdjson::T_ATOM_ERROR:
    case simdjson::F_ATOM_ERROR:
    case simdjson::N_ATOM_ERROR: return "invalid literal";
    case simdjson::INCORRECT_TYPE:
    case simdjson::TAPE_ERROR: return "unexpected character, or a missing comma, colon or bracket";
    case simdjson::INCOMPLETE_ARRAY_OR_OBJECT: return "unexpected end of text";
    case simdjson::TRAILING_CONTENT: return "unexpected text after the value";
    case simdjson::DEPTH_ERROR: return "nesting too deep";
    default: return simdjson::error_message(code);
  }
}

// Offset of the first byte that is not valid UTF-8.
size_t firstInvalidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    size_t start = i;
    if (utf16::decode(text, i) == 0xFFFD && text.substr(start, 3) != "\xEF\xBF\xBD") return start;
  }
  return text.size();
}

// The first parsing stage reports no position; find it for the errors it
// can raise by scanning the strings of the text.
size_t locateScanError(std::string_view text, error_code code) {
  if (code == simdjson::UTF8_ERROR) return firstInvalidUtf8(text);
  bool inString = false;
  size_t open = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!inString) {
      if (c == '"') inString = true, open = i;
    } else if (c == '\\') {
      ++i;
    } else if (c == '"') {
      inString = false;
    } else if (c < 0x20 && code == simdjson::UNESCAPED_CHARS) {
      return i;
    }
  }
  return inString ? open : text.size();
}

// Offset of the first token after the first one (for trailing text after a
// lone scalar).
size_t secondToken(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i < text.size() && text[i] == '"') {
    for (++i; i < text.size() && text[i] != '"'; ++i)
      if (text[i] == '\\') ++i;
    ++i;
  } else {
    while (i < text.size() && !isSpace(text[i]) && !isStructural(text[i])) ++i;
  }
  while (i < text.size() && isSpace(text[i])) ++i;
  return i;
}

// The length of the JSON number at the start of `s`, 0 when there is none.
size_t numberLength(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - start;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0') ++i;
  else if (digits() == 0) return 0;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (digits() == 0) return 0;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return 0;
  }
  return i;
}

Dynamic fromInt64(int64_t i) {
  if (i >= INT32_MIN && i <= INT32_MAX) return Dynamic(static_cast<int32_t>(i));
  return Dynamic(static_cast<double>(i));
}

class Reader {
 public:
  Reader(std::string_view text, const simdjson::padded_string& padded, od::document& doc)
      : text_(text), padded_(padded), doc_(doc) {}

  Dynamic readDocument() {
    if (take<bool>(doc_.is_scalar())) return readRootScalar();
    od::value root = take<od::value>(doc_.get_value());
    Dynamic result = readValue(root, 0);
    const char* rest = nullptr;
    if (doc_.current_location().get(rest) == simdjson::SUCCESS)
      failAt(text_, offsetOf(rest), describe(simdjson::TRAILING_CONTENT));
    return result;
  }

 private:
  // simdjson checks what follows a lone number or literal but not a lone
  // string, so the rest is checked here for every kind.
  Dynamic readRootScalar() {
    size_t rest = secondToken(text_);
    if (rest < text_.size()) failAt(text_, rest, describe(simdjson::TRAILING_CONTENT));
    return readScalar(doc_, take<od::json_type>(doc_.type()));
  }

  Dynamic readValue(od::value& v, int depth) {
    od::json_type type = take<od::json_type>(v.type());
    if (type != od::json_type::array && type != od::json_type::object) return readScalar(v, type);
    if (depth >= kMaxDepth) fail("nesting deeper than " + std::to_string(kMaxDepth) + " levels");
    return type == od::json_type::array ? readArray(v, depth + 1) : readObject(v, depth + 1);
  }

  Dynamic readArray(od::value& v, int depth) {
    auto array = makeArray();
    for (auto element : take<od::array>(v.get_array())) {
      od::value item = take<od::value>(std::move(element));
      array->items.push_back(readValue(item, depth));
    }
    return Dynamic(array);
  }

  Dynamic readObject(od::value& v, int depth) {
    auto anon = make<Anon>();
    for (auto member : take<od::object>(v.get_object())) {
      od::field field = take<od::field>(std::move(member));
      Symbol name(take<std::string_view>(field.unescaped_key()));
      anon->set(name, readValue(field.value(), depth));
    }
    return Dynamic(anon);
  }

  // `V` is a value inside the text or the document itself (a lone scalar).
  template <class V>
  Dynamic readScalar(V& v, od::json_type type) {
    scalarStart_ = currentOffset();
    Dynamic value = parseScalar(v, type);
    scalarStart_ = kNone;
    return value;
  }

  template <class V>
  Dynamic parseScalar(V& v, od::json_type type) {
    switch (type) {
      case od::json_type::string: return Dynamic(take<std::string_view>(v.get_string()));
      case od::json_type::boolean: return Dynamic(take<bool>(v.get_bool()));
      case od::json_type::number: return readNumber(v);
      case od::json_type::null:
        if (!take<bool>(v.is_null())) fail(simdjson::N_ATOM_ERROR);
        return Dynamic();
      default: fail(simdjson::TAPE_ERROR);
    }
  }

  template <class V>
  Dynamic readNumber(V& v) {
    od::number n;
    error_code e = v.get_number().get(n);
    if (e == simdjson::NUMBER_ERROR) return readWideNumber(v);
    if (e) fail(e);
    switch (n.get_number_type()) {
      case od::number_type::signed_integer: return fromInt64(n.get_int64());
      case od::number_type::unsigned_integer: return Dynamic(static_cast<double>(n.get_uint64()));
      default: return Dynamic(n.get_double());
    }
  }

  // simdjson refuses integers wider than 64 bits and numbers beyond the
  // double range, though both are valid JSON: those read as the nearest
  // double (an infinity when too large).
  template <class V>
  Dynamic readWideNumber(V& v) {
    std::string_view token;
    if constexpr (std::is_same_v<decltype(v.raw_json_token()), std::string_view>) token = v.raw_json_token();
    else token = take<std::string_view>(v.raw_json_token());
    while (!token.empty() && isSpace(token.back())) token.remove_suffix(1);
    size_t length = numberLength(token);
    if (length == 0 || length != token.size()) fail(simdjson::NUMBER_ERROR);
    return Dynamic(std::strtod(std::string(token).c_str(), nullptr));
  }

  template <class T, class R>
  T take(R&& result) {
    T value{};
    if (error_code e = std::forward<R>(result).get(value)) fail(e);
    return value;
  }

  size_t offsetOf(const char* p) const { return static_cast<size_t>(p - padded_.data()); }

  size_t currentOffset() {
    const char* p = nullptr;
    if (doc_.current_location().get(p) != simdjson::SUCCESS) return text_.size();
    return offsetOf(p);
  }

  // Scalars are consumed before their errors show, so those point at the
  // scalar's start; structural errors point at the current token, and when
  // only white space is left the text simply ended too soon.
  [[noreturn]] void fail(error_code e) {
    size_t at = scalarStart_ != kNone ? scalarStart_ : currentOffset();
    size_t end = at;
    while (end < text_.size() && isSpace(text_[end])) ++end;
    if (end == text_.size() && e != simdjson::DEPTH_ERROR) e = simdjson::INCOMPLETE_ARRAY_OR_OBJECT;
    failAt(text_, at, describe(e));
  }
  [[noreturn]] void fail(std::string_view what) { failAt(text_, currentOffset(), what); }

  static constexpr size_t kNone = static_cast<size_t>(-1);

  std::string_view text_;
  const simdjson::padded_string& padded_;
  od::document& doc_;
  size_t scalarStart_ = kNone;
};

}  // namespace

Dynamic parse(std::string_view text) {
  // One parser per thread keeps its buffers between files.
  thread_local od::parser parser;
  simdjson::padded_string padded(text);
  od::document doc;
  if (error_code e = parser.iterate(padded).get(doc)) failAt(text, locateScanError(text, e), describe(e));
  try {
    return Reader(text, padded, doc).readDocument();
  } catch (const simdjson::simdjson_error& e) {
    failAt(text, text.size(), describe(e.error()));
  }
}

}  // namespace runtime::json
