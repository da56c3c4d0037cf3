#pragma once
// What a watch row watches: a field of an object, a fixed value, an
// expression of the console's interpreter, or a function's result.

#include <string>

#include "runtime/Dynamic.h"
#include "runtime/Enum.h"
#include "runtime/Function.h"
#include "tesmara/hscript/Expr.h"

namespace flixel::system::debug::watch {

// The registered enumeration "flixel.system.debug.watch.WatchEntryData";
// its constructor indices are the `Kind` values.
struct WatchEntryData {
  enum Kind { FIELD = 0, QUICK = 1, EXPRESSION = 2, FUNCTION = 3 };

  static const runtime::EnumInfo* info();
  static runtime::Ref<runtime::EnumValue> field(const runtime::Dynamic& object, const std::string& field);
  static runtime::Ref<runtime::EnumValue> quick(const std::string& value);
  static runtime::Ref<runtime::EnumValue> expression(const std::string& expression,
                                                     const runtime::Ref<tesmara::hscript::Expr>& parsed);
  static runtime::Ref<runtime::EnumValue> function(const runtime::Ref<runtime::Function>& function);
};

}  // namespace flixel::system::debug::watch
