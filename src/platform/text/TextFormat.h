#pragma once
// A text format: every member optional. Applying a format changes only the
// members it sets.

#include <cstdint>
#include <optional>
#include <string>

namespace platform::text {

enum class TextFormatAlign : uint8_t { LEFT, CENTER, RIGHT, JUSTIFY, START, END };

struct TextFormat {
  std::optional<std::string> font;
  std::optional<double> size;
  std::optional<uint32_t> color;  // RGB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<std::string> url;
  std::optional<std::string> target;
  std::optional<TextFormatAlign> align;
  std::optional<double> letterSpacing;
  std::optional<double> leading;

  // Takes every member `other` sets.
  void merge(const TextFormat& other);
  bool operator==(const TextFormat&) const = default;
};

}  // namespace platform::text
