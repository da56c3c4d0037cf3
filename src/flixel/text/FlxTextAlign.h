#pragma once
// Text alignment as the strings scripts use, and its mapping to the text
// field's alignment (unknown strings and unmapped values read as left).

#include <optional>
#include <string>

#include "platform/text/TextFormat.h"

namespace flixel::text {

struct FlxTextAlign {
  static constexpr const char* LEFT = "left";
  static constexpr const char* CENTER = "center";
  static constexpr const char* RIGHT = "right";
  static constexpr const char* JUSTIFY = "justify";

  static platform::text::TextFormatAlign toOpenFL(const std::optional<std::string>& align);
  static std::string fromOpenFL(std::optional<platform::text::TextFormatAlign> align);
};

}  // namespace flixel::text
