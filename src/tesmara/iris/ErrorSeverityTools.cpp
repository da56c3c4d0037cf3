/*
 * Turns a severity into the label and colour of a log line, and offers both functions to scripts.
 * Both go through indexOf, so a value of a foreign enumeration is not mistaken for a severity.
 */
#include "tesmara/iris/ErrorSeverityTools.h"

#include "runtime/Bind.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"
#include "runtime/StaticsBuilder.h"
#include "tesmara/iris/IrisUsingClass.h"

namespace tesmara::iris {

using runtime::Dynamic;
namespace {

// Has to live as long as the program, since the registration hands out its address as a static
// field.
Dynamic usingMap;

// The index of a severity value; -1 for anything else.
int indexOf(const runtime::Dynamic& severity) {
  // The enumeration is compared as well as the index: another enumeration's second value also has
  // index 1, but must not read as WARN.
  if (runtime::EnumValue* e = severity.asEnum())
    return e->enumInfo() == runtime::EnumBinding<ErrorSeverity>::info ? e->index() : -1;
  return -1;
}

}  // namespace

std::string ErrorSeverityTools::getPrefix(const runtime::Dynamic& severity) {
  if (severity.isNull()) return "UNKNOWN";
  switch (indexOf(severity)) {
    case static_cast<int>(ErrorSeverity::NONE):
      return "";
    default:
      // Any other enumeration value reads as its constructor's name.
      if (runtime::EnumValue* e = severity.asEnum()) return e->name();
      // A value that is no enumeration at all is shown as its text, so the number 5 gives "5".
      return severity.toString();
  }
}

int32_t ErrorSeverityTools::getColor(const runtime::Dynamic& severity) {
  switch (indexOf(severity)) {
    case static_cast<int>(ErrorSeverity::NONE):
      return 9;
    case static_cast<int>(ErrorSeverity::WARN):
      return 3;
    case static_cast<int>(ErrorSeverity::ERROR):
    case static_cast<int>(ErrorSeverity::FATAL):
      return 1;
    default:
      return 0;
  }
}

runtime::Dynamic ErrorSeverityTools::value(ErrorSeverity severity) { return runtime::toDynamic(severity); }

RUNTIME_REGISTER() {
  auto offered = runtime::make<runtime::StringMap>();
  // Only the keys carry information: they repeat the names of the methods registered below, and
  // the values stay null.
  offered->entries["getPrefix"] = Dynamic();
  offered->entries["getColor"] = Dynamic();
  usingMap = Dynamic(offered);
  runtime::StaticsBuilder builder("tesmara.iris.ErrorSeverityTools");
  builder.info()->addInterface(IrisUsingClass::kName);
  builder.staticMethod("getPrefix", &ErrorSeverityTools::getPrefix)
      .staticMethod("getColor", &ErrorSeverityTools::getColor)
      .staticField("__irisUsing_tesmara_iris_ErrorSeverityTools", &usingMap);
}

}  // namespace tesmara::iris
