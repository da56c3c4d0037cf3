#pragma once
// A JSON description given as already parsed data or as a string that is an
// asset ID or the JSON text itself. A string is tried as an ID first.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Object.h"

namespace flixel::system {

class FlxJsonAsset : public runtime::Object {
  RUNTIME_OBJECT(FlxJsonAsset)
 public:
  static runtime::Dynamic fromDataString(const std::string& text);
  static runtime::Dynamic fromPath(const std::string& path);
  static runtime::Dynamic getData(const runtime::Dynamic& asset);
};

}  // namespace flixel::system
