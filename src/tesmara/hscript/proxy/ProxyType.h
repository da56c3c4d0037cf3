#pragma once
// What a script gets when it imports `Type`: the runtime's type functions,
// with the enumeration functions also answering for the values of
// enumerations a script declared (`tesmara::hscript::EnumValue`) from their
// own fields. Given a value of the wrong kind, those raise an error.

#include <string>

#include "runtime/Dynamic.h"

namespace tesmara::hscript {

class ProxyType {
 public:
  static runtime::Dynamic getEnumName(const runtime::Dynamic& e);
  static runtime::Dynamic enumEq(const runtime::Dynamic& a, const runtime::Dynamic& b);
  static runtime::Dynamic enumConstructor(const runtime::Dynamic& e);
  static runtime::Dynamic enumIndex(const runtime::Dynamic& e);
  static runtime::Dynamic enumParameters(const runtime::Dynamic& e);
};

}  // namespace tesmara::hscript
