#pragma once
// Strings are UTF-8 inside the engine but measured and indexed in UTF-16
// units wherever scripts and text fields see them. Invalid UTF-8 bytes count
// as one unit each (U+FFFD), so every byte string has a length.

#include <cstdint>
#include <string>
#include <string_view>

namespace runtime::utf16 {

// The number of UTF-16 units.
int32_t length(std::string_view s);
// The UTF-8 byte offset of unit index `index` (clamped to the string); an
// index inside a surrogate pair gives the start of its character.
size_t byteOffset(std::string_view s, int32_t index);
// The UTF-16 unit index of a UTF-8 byte offset.
int32_t unitIndex(std::string_view s, size_t byteOffset);
// The unit at `index`, or -1 out of range.
int32_t charCodeAt(std::string_view s, int32_t index);
// The character for a code unit or code point, as UTF-8.
std::string fromCharCode(int32_t code);
// By unit positions: `len` < 0 means to the end; a negative `pos` counts
// from the end.
std::string substr(std::string_view s, int32_t pos, int32_t len = -1);
// From `start` up to but not including `end`; negatives read 0, swapped
// bounds are exchanged.
std::string substring(std::string_view s, int32_t start, int32_t end);
// Unit index of the first occurrence at or after `from`, or -1.
int32_t indexOf(std::string_view s, std::string_view needle, int32_t from = 0);
int32_t lastIndexOf(std::string_view s, std::string_view needle);
// Lower and upper case of ASCII and of the Latin-1 and Greek/Cyrillic
// letters that have simple case mappings.
std::string toLowerCase(std::string_view s);
std::string toUpperCase(std::string_view s);

// Whole strings between UTF-8 and UTF-16 units (text fields keep UTF-16);
// malformed input becomes U+FFFD.
std::u16string fromUtf8(std::string_view s);
std::string toUtf8(std::u16string_view s);

// Decodes one code point at byte `i`, advancing `i`; invalid bytes give
// U+FFFD and advance by one.
uint32_t decode(std::string_view s, size_t& i);
void appendUtf8(std::string& out, uint32_t codePoint);

}  // namespace runtime::utf16
