#pragma once
// The number rules every layer shares: float to Int, rounding, the text form
// of floats, reading numbers from text, and 32-bit Int arithmetic that wraps
// instead of overflowing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime::num {

// Truncation toward zero to 32 bits: beyond the range the low 32 bits of the
// 64-bit truncation, both infinities 0, NaN -2147483648.
int32_t floatToInt(double f) noexcept;
// floor(f + 0.5) followed by floatToInt.
int32_t roundToInt(double f) noexcept;
// Truncation toward zero for numbers a script hands to code that needs a
// 32-bit integer (a frame rate, a grid size, a row): NaN gives 0, values
// past the range (the infinities too) the nearest end of it. Unlike
// floatToInt nothing wraps, so a huge number never turns into a small or
// negative one.
inline int32_t checkedInt(double f) noexcept {
  if (!(f == f)) return 0;
  if (f >= 2147483647.0) return INT32_MAX;
  if (f <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(f);
}

// "%.15g" with "Infinity", "-Infinity" and "NaN" for the special values.
std::string formatFloat(double f);

// The float-result rule: whole numbers from -1 up to 256 are carried as Int.
bool isSmallWhole(double f) noexcept;

// Leading decimal integer (white space skipped, optional sign, digits up to
// the first other character); 0 when there are no digits.
int32_t leadingInt(std::string_view s) noexcept;
// Leading decimal float (sign, digits, fraction, exponent); 0 when none.
double leadingFloat(std::string_view s) noexcept;

// The standard library's integer parse: leading white space, a sign, "0x"
// hexadecimal or decimal digits; nothing when no digit is found.
std::optional<int32_t> parseInt(std::string_view s) noexcept;
// The standard library's float parse: NaN when nothing numeric leads.
double parseFloat(std::string_view s) noexcept;

inline int32_t add(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t sub(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t mul(int32_t a, int32_t b) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t neg(int32_t a) noexcept { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
// Integer remainder; throws "Mod by 0 Error." for a zero divisor.
int32_t mod(int32_t a, int32_t b);
// Integer division truncating toward zero; throws "Division by 0 Error." for 0.
int32_t div(int32_t a, int32_t b);
inline int32_t shl(int32_t a, int32_t n) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) << (n & 31));
}
inline int32_t shr(int32_t a, int32_t n) noexcept { return a >> (n & 31); }
inline int32_t ushr(int32_t a, int32_t n) noexcept {
  return static_cast<int32_t>(static_cast<uint32_t>(a) >> (n & 31));
}

}  // namespace runtime::num
