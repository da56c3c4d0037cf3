/*
 * Converts and tests values for scripts by handing the work to the number, Math and Type helpers,
 * and registers the entries under "Std".
 */
#include "runtime/Std.h"

#include "runtime/Enum.h"
#include "runtime/Math.h"
#include "runtime/Numbers.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Type.h"

namespace runtime {

int32_t Std::toInt(double f) { return num::floatToInt(f); }

Dynamic Std::parseInt(const std::string& s) {
  auto v = num::parseInt(s);
  // A failed parse becomes a null value, so a script can tell it from a parsed 0.
  return v ? Dynamic(*v) : Dynamic();
}

double Std::parseFloat(const std::string& s) { return num::parseFloat(s); }

bool Std::isOfType(const Dynamic& v, const Dynamic& type) {
  if (const ClassInfo* cls = type.asClass()) return Type::isOfType(v, cls);
  // A type that is no class is tried as an enumeration; the value belongs to it only when both
  // point to the same EnumInfo.
  auto* enm = type.as<EnumInfo>();
  EnumValue* value = v.asEnum();
  return enm && value && value->enumInfo() == enm;
}

int32_t Std::random(int32_t max) {
  if (max <= 0) return 0;
  // The cast cuts the fraction: a draw of 0.99 with max 6 gives 5.94, hence 5.
  return static_cast<int32_t>(Math::random() * max);
}

RUNTIME_REGISTER() {
  StaticsBuilder("Std")
      .rawStaticMethod("string", 1,
                       [](Args a) { return Dynamic(a.empty() ? std::string("null") : a[0].toString()); })
      .staticMethod("int", &Std::toInt)
      .staticMethod("parseInt", &Std::parseInt)
      .staticMethod("parseFloat", &Std::parseFloat)
      .staticMethod("isOfType", &Std::isOfType)
      .staticMethod("random", &Std::random);
}

}  // namespace runtime
