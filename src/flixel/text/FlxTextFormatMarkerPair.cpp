/*
 * Stores a format and its marker as given and exposes both to scripts; either may be null, since
 * nothing is checked at construction.
 */
#include "flixel/text/FlxTextFormatMarkerPair.h"

#include "runtime/Bind.h"

namespace flixel::text {

void FlxTextFormatMarkerPair::construct(runtime::Ref<FlxTextFormat> f, std::optional<std::string> m) {
  format = std::move(f);
  marker = std::move(m);
}

RUNTIME_REGISTER() {
  using T = FlxTextFormatMarkerPair;
  runtime::ClassBuilder<T>("flixel.text.FlxTextFormatMarkerPair")
      .constructor<runtime::Ref<FlxTextFormat>, std::optional<std::string>>()
      .field("format", &T::format)
      .field("marker", &T::marker);
}

}  // namespace flixel::text
