#pragma once
// Classes and enumerations by name: lookup, construction, instance tests and
// the kind of a value.

#include <string>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Dynamic.h"

namespace runtime {

class ClassInfo;
class EnumInfo;

class Type {
 public:
  enum class ValueType { TNull, TInt, TFloat, TBool, TObject, TFunction, TClass, TEnum, TUnknown };

  static const ClassInfo* resolveClass(const std::string& name);
  static const EnumInfo* resolveEnum(const std::string& name);
  static const ClassInfo* getClass(const Dynamic& v);
  static std::string getClassName(const ClassInfo* cls);
  static const ClassInfo* getSuperClass(const ClassInfo* cls);
  static std::vector<std::string> getInstanceFields(const ClassInfo* cls);
  static std::vector<std::string> getClassFields(const ClassInfo* cls);

  // A null or missing argument takes the constructor's declared default.
  static Dynamic createInstance(const ClassInfo* cls, Args args = {});
  static Dynamic createEmptyInstance(const ClassInfo* cls);

  static const EnumInfo* getEnum(const Dynamic& v);
  static Dynamic createEnum(const EnumInfo* e, const std::string& ctor, Args args = {});
  static Dynamic createEnumIndex(const EnumInfo* e, int index, Args args = {});
  static std::string enumConstructor(const Dynamic& v);
  static int enumIndex(const Dynamic& v);
  static std::vector<Dynamic> enumParameters(const Dynamic& v);
  static bool enumEq(const Dynamic& a, const Dynamic& b);
  static std::vector<std::string> getEnumConstructs(const EnumInfo* e);

  // The kind of value; `cls` and `enm` receive the class or enumeration of
  // TClass and TEnum values.
  static ValueType typeOf(const Dynamic& v, const ClassInfo** cls = nullptr, const EnumInfo** enm = nullptr);
  // The same as a value of the registered enumeration "ValueType", whose
  // TClass and TEnum carry the class or enumeration, so two descriptors
  // compare structurally.
  static Dynamic typeOfValue(const Dynamic& v);
  static const EnumInfo* valueTypeEnum();
  // Instance-of: the value's class is `cls` or derives from it. The built-in
  // names "Int", "Float" (Int counts), "Bool", "String", "Array" and
  // "Dynamic" (anything not null) are tested by value kind.
  static bool isOfType(const Dynamic& v, const ClassInfo* cls);
};

}  // namespace runtime
