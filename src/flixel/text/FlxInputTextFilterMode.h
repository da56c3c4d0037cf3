#pragma once
// The character filters of an editable text field: NONE, ALPHABET, NUMERIC,
// ALPHANUMERIC, REG(pattern) and CHARS(characters).

#include <string>

#include "runtime/EReg.h"
#include "runtime/Enum.h"

namespace flixel::text {

struct FlxInputTextFilterMode {
  enum Tag : int { NONE, ALPHABET, NUMERIC, ALPHANUMERIC, REG, CHARS };
  static const runtime::EnumInfo& info();
  static runtime::Ref<runtime::EnumValue> of(Tag tag);
  static runtime::Ref<runtime::EnumValue> reg(runtime::Ref<runtime::EReg> pattern);
  static runtime::Ref<runtime::EnumValue> chars(const std::string& characters);
  // The text without the characters the mode rejects; an unknown mode
  // raises "Unknown filterMode (<mode>)".
  static std::string apply(const runtime::EnumValue* mode, const std::string& text);
};

}  // namespace flixel::text
