// The log statics of the script front object: their default bodies, the
// line layout with its colours, and the default position record.

#include <cstdio>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Convert.h"
#include "runtime/Function.h"
#include "runtime/Enum.h"
#include "runtime/Reflect.h"
#include "tesmara/iris/ErrorSeverityTools.h"
#include "tesmara/iris/Iris.h"
#include "tesmara/iris/utils/Ansi.h"

namespace tesmara::iris {
namespace {

using runtime::Args;
using runtime::Symbol;

// An argument the caller left out reads as null, so a log call without a position ends up with the
// default record. The static null keeps the returned reference valid.
const Dynamic& at(Args a, size_t i) {
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
}

// Makes a short-hand bound to one severity. It turns the value into text before passing it on, so
// a replacement `logLevel` receives a String from here, while a direct call of `logLevel` may
// bring any value.
Dynamic logFunction(ErrorSeverity level) {
  return Dynamic(runtime::makeFunction(
      [level](Args a) {
        Dynamic args[] = {ErrorSeverityTools::value(level), Dynamic(at(a, 0).toString()), at(a, 1)};
        runtime::Reflect::callMethod(Dynamic(), Iris::logLevel, args);
        return Dynamic();
      },
      2));
}

}  // namespace

Dynamic Iris::logLevel = Dynamic(runtime::makeFunction(
    [](Args a) {
      Iris::writeLogLine(at(a, 0), at(a, 1), at(a, 2));
      return Dynamic();
    },
    3));
Dynamic Iris::print = logFunction(ErrorSeverity::NONE);
Dynamic Iris::error = logFunction(ErrorSeverity::ERROR);
Dynamic Iris::warn = logFunction(ErrorSeverity::WARN);
Dynamic Iris::fatal = logFunction(ErrorSeverity::FATAL);

Dynamic Iris::getDefaultPos(const Dynamic& fileName) {
  return Dynamic(runtime::makeAnon({{Symbol("fileName"), fileName.isNull() ? Dynamic("Iris") : fileName},
                                    {Symbol("lineNumber"), Dynamic(-1)},
                                    {Symbol("className"), Dynamic("UnknownClass")},
                                    {Symbol("methodName"), Dynamic("unknownFunction")},
                                    {Symbol("customParams"), Dynamic()}}));
}

void Iris::log(const Dynamic& fn, const Dynamic& x, const Dynamic& pos) {
  Dynamic args[] = {x, pos};
  runtime::Reflect::callMethod(Dynamic(), fn, args);
}

void Iris::writeLogLine(const Dynamic& level, const Dynamic& x, const Dynamic& given) {
  static const Symbol fileName("fileName"), lineNumber("lineNumber"), customParams("customParams");
  Dynamic pos = given.isNull() ? getDefaultPos() : given;
  std::string text = x.toString();
  // Custom parameters that are null or not an array add nothing to the text.
  if (runtime::Array* extra = runtime::Reflect::field(pos, customParams).asArray())
    for (const Dynamic& v : extra->items) {
      text += ',';
      text += v.toString();
    }
  std::string label = ErrorSeverityTools::getPrefix(level);
  if (!label.empty()) label += ":";
  std::string file = runtime::Reflect::field(pos, fileName).toString();
  Dynamic line = runtime::Reflect::field(pos, lineNumber);
  std::string place = "[" + label + file + "]";
  // Line -1 marks an unknown position and is left out, so the default record gives "[Iris]" when
  // the prefix is empty.
  if (!(line == Dynamic(-1))) place = "[" + label + file + ":" + line.toString() + "]";
  if (!label.empty()) {
    // Only the bracketed place is coloured; the reset right after it keeps the message in the
    // terminal's normal colour.
    place = utils::Ansi::fg(place, ErrorSeverityTools::getColor(level)) + utils::Ansi::ESC + "0m";
    runtime::EnumValue* e = level.asEnum();
    // The index alone could match a constructor of some other enum, so the enum itself is compared
    // first.
    if (e && e->enumInfo() == runtime::EnumBinding<ErrorSeverity>::info &&
        e->index() == static_cast<int>(ErrorSeverity::FATAL))
      place = utils::Ansi::ESC + "1m" + place;
  }
  // Runs over the whole line, so colour sequences inside the message also go when the terminal
  // shows none.
  std::string out = utils::Ansi::stripColor(place + ": " + text) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  // Flushed per line so that the last messages are not lost in the buffer if the process dies.
  std::fflush(stdout);
}

}  // namespace tesmara::iris
