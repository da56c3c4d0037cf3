/*
 * Fills a platform text format from optional constructor arguments and exposes leading and the
 * border colour to scripts.
 */
#include "flixel/text/FlxTextFormat.h"

#include "runtime/Bind.h"

namespace flixel::text {

void FlxTextFormat::construct(std::optional<uint32_t> fontColor, std::optional<bool> bold,
                              std::optional<bool> italic, std::optional<uint32_t> border,
                              std::optional<bool> underline) {
  format = {};
  // The mask drops the alpha byte: 0xFF112233 is stored as 0x112233. Without a colour the member
  // stays unset.
  if (fontColor) format.color = *fontColor & 0xFFFFFF;
  format.bold = bold;
  format.italic = italic;
  format.underline = underline;
  borderColor = border.value_or(0);
}

int32_t FlxTextFormat::set_leading(int32_t value) {
  // The value is kept twice, so change it through this setter; writing the field alone leaves the
  // format behind.
  format.leading = value;
  return leading = value;
}

RUNTIME_REGISTER() {
  using T = FlxTextFormat;
  const runtime::Dynamic none;
  runtime::ClassBuilder<T>("flixel.text.FlxTextFormat")
      .constructor<std::optional<uint32_t>, std::optional<bool>, std::optional<bool>, std::optional<uint32_t>,
                   std::optional<bool>>({none, none, none, none, none})
      .property("leading", &T::get_leading, &T::set_leading)
      .field("borderColor", &T::borderColor);
}

}  // namespace flixel::text
