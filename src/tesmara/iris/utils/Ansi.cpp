/*
 * Builds terminal escape sequences by joining strings and removes them again where colours are not
 * shown. The builders emit their sequences without asking about support; `stripColor`, applied
 * last, makes that decision and keeps the detected answer in `colorSupported`. Registration
 * publishes the functions together with the map from which `using` learns their receivers.
 */
#include "tesmara/iris/utils/Ansi.h"

#include <cstdlib>

#include "runtime/Bind.h"
#include "runtime/EReg.h"
#include "runtime/Map.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Type.h"

namespace tesmara::iris::utils {
namespace {

// Presence alone counts, whatever the variable holds.
bool isSet(const char* name) { return std::getenv(name) != nullptr; }

// Ignores case and finds the pattern anywhere in the value unless the pattern is anchored.
bool searches(const char* pattern, const std::string& value) {
  auto re = runtime::make<runtime::EReg>(pattern, "i");
  return re->match(value);
}

Dynamic usingMap;

}  // namespace

const std::string Ansi::ESC = "\x1b[";
Dynamic Ansi::colorSupported;

std::string Ansi::reset(const std::string& text) { return text + ESC + "0m"; }
std::string Ansi::attr(const std::string& text, int32_t code) { return ESC + std::to_string(code) + "m" + text; }
// The colour is appended to the digit 4, so 1 gives the code 41; 0 to 7 select the basic
// backgrounds, unlike the 256-colour index that `fg` takes.
std::string Ansi::bg(const std::string& text, int32_t colour) {
  return ESC + "4" + std::to_string(colour) + "m" + text;
}
std::string Ansi::clearScreen() { return ESC + "2J"; }
std::string Ansi::clearLine() { return ESC + "K"; }
std::string Ansi::fg(const std::string& text, int32_t colour) {
  return ESC + "38;5;" + std::to_string(colour) + "m" + text;
}

bool Ansi::detectColorSupport() {
  const char* term = std::getenv("TERM");
  // Checked before everything else, so a "dumb" terminal gets no colours even when "COLORTERM" is
  // set.
  if (term && std::string(term) == "dumb") return false;
  if (term && (searches("-256(color)?$", term) ||
               searches("^screen|^xterm|^vt100|^vt220|^rxvt|color|ansi|cygwin|linux", term)))
    return true;
  const char* program = std::getenv("TERM_PROGRAM");
  if (program && (std::string(program) == "iTerm.app" || std::string(program) == "Apple_Terminal")) return true;
  return isSet("COLORTERM") || isSet("ANSICON") || isSet("ConEmuANSI") || isSet("WT_SESSION");
}

std::string Ansi::stripColor(const std::string& text) {
  // The environment is read once here, so later changes to it have no effect while the stored
  // answer stays.
  if (colorSupported.isNull()) colorSupported = Dynamic(detectColorSupport());
  if (colorSupported.isTrue()) return text;
  auto re = runtime::make<runtime::EReg>("\\x1b\\[[^m]*m", "g");
  return re->replace(text, "");
}

RUNTIME_REGISTER() {
  // Which functions `using` offers on which receivers: the text builders on
  // String values only.
  auto offered = runtime::make<runtime::StringMap>();
  Dynamic stringClass(runtime::Registry::defineClass("String"));
  Dynamic onString(runtime::Type::valueTypeEnum()->createByIndex(
      static_cast<int>(runtime::Type::ValueType::TClass), runtime::Args(&stringClass, 1)));
  // The names share one descriptor. `clearScreen` and `clearLine` are left out because they take
  // no text that could be the receiver.
  for (const char* name : {"reset", "attr", "bg", "fg", "stripColor"}) offered->entries[name] = onString;
  // Kept in a variable of static lifetime because the registration below binds its address.
  usingMap = Dynamic(offered);

  runtime::StaticsBuilder builder("tesmara.iris.utils.Ansi");
  builder.info()->addInterface("tesmara.iris.IrisUsingClass");
  builder.staticField("ESC", &Ansi::ESC)
      .staticMethod("reset", &Ansi::reset)
      .staticMethod("attr", &Ansi::attr)
      .staticMethod("bg", &Ansi::bg)
      .staticMethod("clearScreen", &Ansi::clearScreen)
      .staticMethod("clearLine", &Ansi::clearLine)
      .staticMethod("fg", &Ansi::fg)
      .staticField("colorSupported", &Ansi::colorSupported)
      .staticMethod("stripColor", &Ansi::stripColor)
      .staticField("__irisUsing_tesmara_iris_utils_Ansi", &usingMap);
}

}  // namespace tesmara::iris::utils
