#pragma once
// A format for a range of a text sprite's text: only the members given at
// construction are set; the others leave the text's own format alone.

#include <cstdint>
#include <optional>

#include "platform/text/TextFormat.h"
#include "runtime/Object.h"

namespace flixel::text {

class FlxTextFormat : public runtime::Object {
  RUNTIME_OBJECT(FlxTextFormat)
 public:
  void construct(std::optional<uint32_t> fontColor = {}, std::optional<bool> bold = {},
                 std::optional<bool> italic = {}, std::optional<uint32_t> borderColor = {},
                 std::optional<bool> underline = {});

  int32_t get_leading() const { return leading; }
  int32_t set_leading(int32_t value);

  int32_t leading = 0;
  uint32_t borderColor = 0;
  platform::text::TextFormat format;
};

}  // namespace flixel::text
