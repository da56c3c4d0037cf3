#pragma once
// One format applied to a range of a text sprite's text: start inclusive,
// end exclusive, in UTF-16 units; -1 as start means from the beginning, -1
// as end with a start of 0 or more covers the one unit at start.

#include "flixel/text/FlxTextFormat.h"
#include "flixel/util/helpers/FlxRange.h"

namespace flixel::text {

class FlxTextFormatRange : public runtime::Object {
  RUNTIME_OBJECT(FlxTextFormatRange)
 public:
  void construct(runtime::Ref<FlxTextFormat> format, int32_t start, int32_t end);

  runtime::Ref<util::helpers::FlxRange<int32_t>> range;
  runtime::Ref<FlxTextFormat> format;
};

}  // namespace flixel::text
