#pragma once
// Registration of a class made only of statics (helper classes, constant
// tables): no instances, no constructor, just static functions and fields.
//
//   RUNTIME_REGISTER() {
//     runtime::StaticsBuilder("flixel.util.FlxSort")
//         .staticField("ASCENDING", &FlxSort::ASCENDING)
//         .staticMethod("byValues", &FlxSort::byValues);
//   }

#include <string>

#include "runtime/Bind.h"

namespace runtime {

class StaticsBuilder : public StaticMembers<StaticsBuilder> {
 public:
  explicit StaticsBuilder(std::string name) : info_(Registry::defineClass(std::move(name))) {}

  ClassInfo* info() const { return info_; }

 private:
  ClassInfo* info_;
};

}  // namespace runtime
