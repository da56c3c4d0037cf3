/*
 * Measures, cuts, searches and converts UTF-8 strings by UTF-16 unit positions. No positions are
 * stored, so an index is found by walking the string from its start through decode. Cutting and
 * searching work on bytes: byteOffset takes unit positions to byte offsets, and unitIndex takes a
 * search hit back to units. The walks agree on what one character is only because they share
 * decode.
 */
#include "runtime/Utf16.h"

#include <algorithm>

namespace runtime::utf16 {

// Needs i below s.size(). Invalid input consumes one byte only, so the next call judges the
// following byte by itself.
uint32_t decode(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  if (c < 0x80) {
    ++i;
    return c;
  }
  // The lead byte tells how many bytes follow. C0 and C1 are refused because they could only spell
  // ASCII in two bytes, F5 and above because they would pass 10FFFF.
  int extra = c >= 0xF5 ? -1 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC2 ? 1 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's 5, 4 or 3 payload bits. For E2 82 AC, cp runs 2, 0x82, 0x20AC.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    unsigned char cc = byte(i + static_cast<size_t>(k));
    if ((cc & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (cc & 0x3F);
  }
  bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF));
  if (overlong || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::u16string fromUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = decode(s, i);
    // For 0x1F600 the remainder is 0xF600: its top ten bits, 0x3D, give D83D and its low ten,
    // 0x200, give DE00.
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string toUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    // The ++i below consumes the second half of a pair; otherwise the loop would meet it alone and
    // add a U+FFFD.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    else if (cp >= 0xD800 && cp <= 0xDFFF)
      cp = 0xFFFD;
    appendUtf8(out, cp);
  }
  return out;
}

namespace {

int32_t unitsOf(uint32_t cp) { return cp >= 0x10000 ? 2 : 1; }

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

int32_t length(std::string_view s) {
  if (isAscii(s)) return static_cast<int32_t>(s.size());
  int32_t n = 0;
  for (size_t i = 0; i < s.size();) n += unitsOf(decode(s, i));
  return n;
}

// With "a", U+1F600 and "b" the characters start at bytes 0, 1 and 5. Index 3 gives 5; index 2
// lies inside the pair and gives 1.
size_t byteOffset(std::string_view s, int32_t index) {
  if (index <= 0) return 0;
  int32_t units = 0;
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    int32_t u = unitsOf(decode(s, i));
    if (units + u > index) return start;
    units += u;
    if (units == index) return i;
  }
  return s.size();
}

// An offset inside a character counts that whole character.
int32_t unitIndex(std::string_view s, size_t offset) {
  offset = std::min(offset, s.size());
  int32_t units = 0;
  for (size_t i = 0; i < offset;) units += unitsOf(decode(s, i));
  return units;
}

int32_t charCodeAt(std::string_view s, int32_t index) {
  if (index < 0) return -1;
  int32_t units = 0;
  for (size_t i = 0; i < s.size();) {
    uint32_t cp = decode(s, i);
    if (cp >= 0x10000) {
      uint32_t v = cp - 0x10000;
      if (units == index) return static_cast<int32_t>(0xD800 + (v >> 10));
      if (units + 1 == index) return static_cast<int32_t>(0xDC00 + (v & 0x3FF));
      units += 2;
    } else {
      if (units == index) return static_cast<int32_t>(cp);
      ++units;
    }
  }
  return -1;
}

std::string fromCharCode(int32_t code) {
  std::string out;
  if (code < 0 || code > 0x10FFFF) return out;
  appendUtf8(out, static_cast<uint32_t>(code));
  return out;
}

std::string substr(std::string_view s, int32_t pos, int32_t len) {
  int32_t total = length(s);
  if (pos < 0) pos = std::max(0, total + pos);
  // Needs pos already resolved, as the rest is counted from it: on "hello" a pos of -3 becomes 2
  // and an open len becomes 3.
  if (len < 0) len = total - pos;
  if (pos >= total || len <= 0) return {};
  size_t a = byteOffset(s, pos);
  size_t b = byteOffset(s, std::min(total, pos + len));
  return std::string(s.substr(a, b - a));
}

std::string substring(std::string_view s, int32_t start, int32_t end) {
  int32_t total = length(s);
  start = std::clamp(start, 0, total);
  end = std::clamp(end, 0, total);
  if (start > end) std::swap(start, end);
  size_t a = byteOffset(s, start);
  size_t b = byteOffset(s, end);
  return std::string(s.substr(a, b - a));
}

int32_t indexOf(std::string_view s, std::string_view needle, int32_t from) {
  size_t start = byteOffset(s, std::max(0, from));
  // A plain byte search suffices, since in valid UTF-8 one character never matches in the middle
  // of another. An empty needle is found at the start position itself.
  size_t at = s.find(needle, start);
  return at == std::string_view::npos ? -1 : unitIndex(s, at);
}

int32_t lastIndexOf(std::string_view s, std::string_view needle) {
  size_t at = s.rfind(needle);
  return at == std::string_view::npos ? -1 : unitIndex(s, at);
}

namespace {

uint32_t lower(uint32_t c) {
  // The codes left out of the ranges have no partner 32 away: D7 is the multiplication sign and
  // 3A2 is unassigned.
  if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

uint32_t upper(uint32_t c) {
  // The final sigma, 3C2, stays as it is because no letter lies 32 below it.
  if ((c >= 'a' && c <= 'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

template <class F>
std::string mapChars(std::string_view s, F f) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t start = i;
    uint32_t cp = decode(s, i);
    // A genuine U+FFFD takes three bytes, so a single consumed byte marks an invalid one.
    if (cp == 0xFFFD && i - start == 1 && static_cast<unsigned char>(s[start]) >= 0x80) {
      out += s[start];  // keep invalid bytes as they were
      continue;
    }
    appendUtf8(out, f(cp));
  }
  return out;
}

}  // namespace

std::string toLowerCase(std::string_view s) { return mapChars(s, lower); }
std::string toUpperCase(std::string_view s) { return mapChars(s, upper); }

}  // namespace runtime::utf16
