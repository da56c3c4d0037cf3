#pragma once
// One markup rule: text between two occurrences of `marker` gets `format`.

#include <optional>
#include <string>

#include "flixel/text/FlxTextFormat.h"

namespace flixel::text {

class FlxTextFormatMarkerPair : public runtime::Object {
  RUNTIME_OBJECT(FlxTextFormatMarkerPair)
 public:
  void construct(runtime::Ref<FlxTextFormat> format, std::optional<std::string> marker);

  runtime::Ref<FlxTextFormat> format;
  std::optional<std::string> marker;
};

}  // namespace flixel::text
