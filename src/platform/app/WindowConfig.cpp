/*
 * Turns option text into typed window settings. applyArguments() splits each prefixed argument
 * into a name and a value and passes them to set(), which picks a parser by the lower-cased name.
 * A field is written only once its value has been accepted, so a rejected value leaves the earlier
 * setting in place, and a later argument overrides an earlier one.
 */
#include "platform/app/WindowConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "platform/system/Log.h"

namespace platform::app {

namespace {

constexpr std::string_view kPrefix = "--window-";

std::string lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values, which a plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::optional<bool> parseBool(const std::string& v) {
  std::string l = lower(v);
  if (l == "true" || l == "1" || l == "yes" || l == "on") return true;
  if (l == "false" || l == "0" || l == "no" || l == "off") return false;
  return std::nullopt;
}

std::optional<long long> parseInt(const std::string& v, int base = 10) {
  std::string s = v;
  // from_chars does not accept a base prefix, so it is removed here; "#FF8800" and "0xFF8800" both
  // give 16746496.
  if (base == 16 && (s.rfind("0x", 0) == 0 || s.rfind("0X", 0) == 0)) s = s.substr(2);
  if (base == 16 && !s.empty() && s[0] == '#') s = s.substr(1);
  long long out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, base);
  // The whole text must be a number: "12px" stops early and is refused, as is a value too large
  // for long long.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return out;
}

std::optional<double> parseNumber(const std::string& v) {
  // On empty text strtod converts nothing and leaves the end pointer at the start, which would
  // pass the check below as 0.
  if (v.empty()) return std::nullopt;
  char* end = nullptr;
  double out = std::strtod(v.c_str(), &end);
  if (end != v.c_str() + v.size()) return std::nullopt;
  return out;
}

bool assignBool(bool& field, const std::string& v) {
  auto b = parseBool(v);
  if (b) field = *b;
  return b.has_value();
}

bool assignInt(int& field, const std::string& v, long long lo, long long hi) {
  auto n = parseInt(v);
  // The range is checked on the wide value, before the cast to int could change it.
  if (!n || *n < lo || *n > hi) return false;
  field = static_cast<int>(*n);
  return true;
}

}  // namespace

bool WindowConfig::set(const std::string& rawName, const std::string& value) {
  const std::string name = lower(rawName);
  if (name == "width") return assignInt(width, value, 1, 16384);
  if (name == "height") return assignInt(height, value, 1, 16384);
  if (name == "x" || name == "y") {
    // Negative positions are accepted. The fields are optional, so assignInt(), which takes a
    // plain int, does not fit.
    auto n = parseInt(value);
    if (!n || *n < -100000 || *n > 100000) return false;
    (name == "x" ? x : y) = static_cast<int>(*n);
    return true;
  }
  if (name == "title") {
    title = value;
    return true;
  }
  if (name == "framerate" || name == "fps") {
    auto n = parseNumber(value);
    // Phrased as a negated range so that NaN, which strtod can return, fails too.
    if (!n || !(*n > 0 && *n <= 1000)) return false;
    frameRate = *n;
    return true;
  }
  if (name == "resizable") return assignBool(resizable, value);
  if (name == "fullscreen") return assignBool(fullscreen, value);
  if (name == "borderless") return assignBool(borderless, value);
  if (name == "hidden") return assignBool(hidden, value);
  if (name == "maximized") return assignBool(maximized, value);
  if (name == "minimized") return assignBool(minimized, value);
  if (name == "alwaysontop") return assignBool(alwaysOnTop, value);
  if (name == "allowhighdpi") return assignBool(allowHighDPI, value);
  if (name == "antialiasing") return assignInt(antialiasing, value, 0, 16);
  if (name == "colordepth") return assignInt(colorDepth, value, 16, 32);
  if (name == "depth") return assignBool(depth, value);
  if (name == "stencil") return assignBool(stencil, value);
  if (name == "hardware") return assignBool(hardware, value);
  if (name == "vsync") return assignBool(vsync, value);
  if (name == "background") {
    auto n = parseInt(value, 16);
    // Eight hex digits fill the unsigned field exactly; a minus sign parses but is refused here.
    if (!n || *n < 0 || *n > 0xFFFFFFFFLL) return false;
    background = static_cast<unsigned>(*n);
    return true;
  }
  return false;
}

std::vector<std::string> WindowConfig::applyArguments(const std::vector<std::string>& args) {
  std::vector<std::string> rest;
  for (const std::string& arg : args) {
    if (arg.rfind(kPrefix, 0) != 0) {
      rest.push_back(arg);
      continue;
    }
    std::string body = arg.substr(kPrefix.size());
    // Only the first equals sign splits, so "--window-title=a=b" sets the title "a=b". Without
    // one, the whole body is the name.
    size_t eq = body.find('=');
    std::string name = body.substr(0, eq);
    // A flag without a value switches a yes/no attribute on.
    std::string value = eq == std::string::npos ? "true" : body.substr(eq + 1);
    // A prefixed argument counts as consumed even when it is refused, so it does not appear in the
    // returned list.
    if (!set(name, value)) system::Log::warn("Ignored the window option \"" + arg + "\"");
  }
  return rest;
}

}  // namespace platform::app
