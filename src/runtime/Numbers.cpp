/*
 * Conversions between double, Int and text, plus the two divisions that can fail. The text readers
 * share `skipSpace`, and the float readers share `floatSpan`; text after the number is ignored.
 * Integer digits are gathered in unsigned arithmetic, so long input wraps instead of overflowing.
 */
#include "runtime/Numbers.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "runtime/Error.h"

namespace runtime::num {

int32_t floatToInt(double f) noexcept {
  // NaN and the infinities must leave first, as casting them to an integer is undefined.
  if (std::isnan(f)) return INT32_MIN;
  if (std::isinf(f)) return 0;
  double t = std::trunc(f);
  // Values past the 64-bit range keep no meaningful low bits; fmod keeps the
  // low 32 bits of the exact integer, which is what a wider truncation gives.
  if (t >= 9.2233720368547758e18 || t < -9.2233720368547758e18) {
    // `fmod` is exact and keeps the sign of its first operand, so a negative remainder is moved up
    // by 2^32: -2048 becomes 4294965248, which reads as -2048 in 32 bits.
    double low = std::fmod(t, 4294967296.0);
    if (low < 0) low += 4294967296.0;
    return static_cast<int32_t>(static_cast<uint32_t>(low));
  }
  // Going through int64 keeps the cast defined, and the unsigned steps keep the low 32 bits:
  // 4294967298 gives 2.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t))));
}

int32_t roundToInt(double f) noexcept { return floatToInt(std::floor(f + 0.5)); }

std::string formatFloat(double f) {
  if (std::isnan(f)) return "NaN";
  if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
  char buf[32];
  // Fifteen digits hide binary rounding noise, so 0.1 + 0.2 prints as "0.3". The longest result
  // fits the buffer.
  std::snprintf(buf, sizeof buf, "%.15g", f);
  return buf;
}

bool isSmallWhole(double f) noexcept { return f >= -1 && f < 256 && f == std::floor(f); }

namespace {

size_t skipSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  return i;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the float text starting at `i` (sign, digits, fraction,
// exponent), 0 when no digit is found.
size_t floatSpan(std::string_view s, size_t i) {
  size_t j = i;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
  // Counted on both sides of the point, so "5." and ".5" are numbers but "." is not.
  size_t digits = 0;
  while (j < s.size() && isDigit(s[j])) ++j, ++digits;
  if (j < s.size() && s[j] == '.') {
    ++j;
    while (j < s.size() && isDigit(s[j])) ++j, ++digits;
  }
  if (digits == 0) return 0;
  if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
    size_t k = j + 1;
    if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
    // The exponent joins the span only when a digit follows; "2e+" is read as 2.
    if (k < s.size() && isDigit(s[k])) {
      while (k < s.size() && isDigit(s[k])) ++k;
      j = k;
    }
  }
  return j - i;
}

}  // namespace

int32_t leadingInt(std::string_view s) noexcept {
  size_t i = skipSpace(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint32_t value = 0;
  while (i < s.size() && isDigit(s[i])) value = value * 10 + static_cast<uint32_t>(s[i++] - '0');
  // Negating as unsigned lets "-2147483648" through, whose magnitude does not fit a signed Int.
  return static_cast<int32_t>(negative ? 0u - value : value);
}

double leadingFloat(std::string_view s) noexcept {
  size_t i = skipSpace(s);
  size_t n = floatSpan(s, i);
  if (n == 0) return 0;
  // `strtod` needs terminated text, which a view does not promise. The copy also holds it to the
  // span, so forms such as hexadecimal are not read.
  std::string text(s.substr(i, n));
  return std::strtod(text.c_str(), nullptr);
}

std::optional<int32_t> parseInt(std::string_view s) noexcept {
  size_t i = skipSpace(s);
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  uint32_t value = 0;
  size_t digits = 0;
  // "0xFF" gives 255 and "0xFFFFFFFF" wraps to -1. A bare "0x" has no digits after the prefix and
  // gives nothing.
  if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    i += 2;
    while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) {
      char c = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i++])));
      value = value * 16 + static_cast<uint32_t>(isDigit(c) ? c - '0' : c - 'a' + 10);
      ++digits;
    }
  } else {
    while (i < s.size() && isDigit(s[i])) value = value * 10 + static_cast<uint32_t>(s[i++] - '0'), ++digits;
  }
  if (digits == 0) return std::nullopt;
  return static_cast<int32_t>(negative ? 0u - value : value);
}

double parseFloat(std::string_view s) noexcept {
  size_t i = skipSpace(s);
  size_t n = floatSpan(s, i);
  if (n == 0) return std::nan("");
  std::string text(s.substr(i, n));
  return std::strtod(text.c_str(), nullptr);
}

int32_t mod(int32_t a, int32_t b) {
  if (b == 0) throw Error(Dynamic("Mod by 0 Error."));
  // The lowest Int divided by -1 overflows, so -1 is handled apart here and in `div`, where `neg`
  // wraps.
  if (b == -1) return 0;
  return a % b;
}

int32_t div(int32_t a, int32_t b) {
  if (b == 0) throw Error(Dynamic("Division by 0 Error."));
  if (b == -1) return neg(a);
  return a / b;
}

}  // namespace runtime::num
