/*
 * Wraps the two bounds in a range object and pairs it with a shared format; the bounds are stored
 * without being ordered or checked.
 */
#include "flixel/text/FlxTextFormatRange.h"

#include "runtime/Bind.h"

namespace flixel::text {

void FlxTextFormatRange::construct(runtime::Ref<FlxTextFormat> f, int32_t start, int32_t end) {
  range = runtime::make<util::helpers::FlxRange<int32_t>>(start, end);
  format = std::move(f);
}

RUNTIME_REGISTER() {
  using T = FlxTextFormatRange;
  runtime::ClassBuilder<T>("flixel.text.FlxTextFormatRange")
      .constructor<runtime::Ref<FlxTextFormat>, int32_t, int32_t>()
      .field("range", &T::range)
      .field("format", &T::format);
}

}  // namespace flixel::text
