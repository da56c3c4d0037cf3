#pragma once
// The engine's version number and its display text, held as `FlxG.VERSION`.

#include <cstdint>
#include <string>

#include "runtime/Object.h"

namespace flixel::system {

class FlxVersion : public runtime::Object {
  RUNTIME_OBJECT(FlxVersion)
 public:
  // The source revision the engine was built from; empty when unknown.
  static std::string sha;
  static constexpr const char* kEngineName = "Zindle Engine";

  void construct(int32_t major, int32_t minor, int32_t patch);
  // "<engine name> <major>.<minor>.<patch>", followed by "@" and the first
  // seven characters of `sha` when there is one.
  std::string toString() const override;

  int32_t major = 0;
  int32_t minor = 0;
  int32_t patch = 0;
};

}  // namespace flixel::system
