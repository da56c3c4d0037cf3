/*
 * Converts between a millisecond count and local calendar text, using the C library's local time
 * zone. The text holds whole seconds, so a round trip through it drops the milliseconds.
 */
#include "runtime/Date.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "runtime/Error.h"

namespace runtime {

namespace {

bool readNumber(std::string_view text, size_t at, size_t digits, int& out) {
  out = 0;
  for (size_t i = at; i < at + digits; ++i) {
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

std::string Date::toString() const {
  if (!std::isfinite(time_)) return "Invalid Date";
  // Rounding down, not toward zero, keeps times before 1970 in their own second: -500 ms gives -1,
  // where a plain cast would give 0.
  std::time_t seconds = static_cast<std::time_t>(std::floor(time_ / 1000));
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return "Invalid Date";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
  return buf;
}

Ref<Date> Date::fromString(std::string_view text) {
  // Field positions in "YYYY-MM-DD HH:MM:SS".
  int year, month, day, hour, minute, second;
  // The length test comes first, so the separators can be indexed directly; && then stops at the
  // first part that fails.
  bool ok = text.size() == 19 && readNumber(text, 0, 4, year) && text[4] == '-' && readNumber(text, 5, 2, month) &&
            text[7] == '-' && readNumber(text, 8, 2, day) && text[10] == ' ' && readNumber(text, 11, 2, hour) &&
            text[13] == ':' && readNumber(text, 14, 2, minute) && text[16] == ':' && readNumber(text, 17, 2, second);
  if (!ok) throw Error("Invalid date format");
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // -1 makes mktime work out whether daylight saving applies on that date; 0 would read summer
  // times as standard time.
  local.tm_isdst = -1;
  std::time_t seconds = std::mktime(&local);
  return makeDate(static_cast<double>(seconds) * 1000.0);
}

Ref<Date> makeDate(double milliseconds) { return make<Date>(milliseconds); }

}  // namespace runtime
