#pragma once
// JSON text to and from Dynamic values.
//
// Reading: objects become Anon (members in file order; a repeated key keeps
// its first place and takes the last value), arrays Array, integers that fit
// 32 bits Int, other numbers Float, then strings, Bool and null. Malformed
// text throws runtime::Error naming the line, the column and the byte offset.
//
// Writing: `space` empty gives compact text without any white space; any
// other text is the unit of indentation, with one member or element per line
// and ": " after keys.

#include <functional>
#include <string>
#include <string_view>

#include "runtime/Dynamic.h"

namespace runtime::json {

// Containers nested deeper than this are refused by the reader and the
// writer alike, so hostile files and values that contain themselves cannot
// exhaust the stack.
inline constexpr int kMaxDepth = 512;

Dynamic parse(std::string_view text);

// Called for every value before it is written, with the member name (a
// String), the array index (an Int) or "" for the outermost value; what it
// returns is written instead.
using Replacer = std::function<Dynamic(const Dynamic& key, const Dynamic& value)>;

std::string stringify(const Dynamic& value, std::string_view space = {}, const Replacer& replacer = {});

}  // namespace runtime::json
