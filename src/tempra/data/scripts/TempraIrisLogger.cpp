#include <cstdint>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

namespace {

using flixel::FlxG;
using flixel::system::debug::log::LogStyle;
using runtime::Dynamic;
using runtime::Reflect;
using runtime::Symbol;

// The front object's log functions are statics read and written by name, so
// that a replacement made here reaches every caller of the interpreter.
const runtime::ClassInfo* irisClass() { return runtime::Type::resolveClass("tesmara.iris.Iris"); }

struct Route {
  const char* name;         // the static replaced
  const char* label;        // between the file and the line
  const char* severity;     // handed on to `logLevel`
  uint32_t colour;          // of the debug text line; 0 keeps its own
  LogStyle* (*style)();     // of the engine log line; null writes none
};

void route(const Route& how, const Dynamic& x, const Dynamic& pos) {
  std::string file = "null", line = "null";
  if (!pos.isNull()) {
    file = Reflect::field(pos, Symbol("fileName")).toString();
    line = Reflect::field(pos, Symbol("lineNumber")).toString();
  }
  const std::string message = "[" + file + how.label + line + " -> " + x.toString();
  // The gameplay state's debug text exists only while a song runs; a song
  // that ended leaves its instance behind, which must not be reached.
  states::PlayState* play = states::PlayState::get_instance();
  if (play && static_cast<flixel::FlxState*>(play) == FlxG::get_state()) {
    const Dynamic state(static_cast<runtime::Object*>(play));
    if (Reflect::hasField(state, Symbol("addTextToDebug"))) {
      const Dynamic args[] = {Dynamic(message), how.colour ? Dynamic(int32_t(how.colour)) : Dynamic()};
      Reflect::call(state, Symbol("addTextToDebug"), how.colour ? runtime::Args(args, 2) : runtime::Args(args, 1));
    }
  }
  if (how.style && FlxG::log) FlxG::log->advanced(Dynamic(message), how.style(), true);
  const runtime::ClassInfo* iris = irisClass();
  const runtime::EnumInfo* severities = runtime::Type::resolveEnum("tesmara.iris.ErrorSeverity");
  if (!iris || !severities) return;
  const Dynamic logLevel = Reflect::field(Dynamic(iris), Symbol("logLevel"));
  if (!Reflect::isFunction(logLevel)) return;
  const Dynamic args[] = {runtime::Type::createEnum(severities, how.severity), x, pos};
  Reflect::callMethod(Dynamic(), logLevel, args);
}

// A warning is handed on as an error and an error as plain output: the
// console line keeps the severity the game gives it, not the interpreter's.
const Route kRoutes[] = {
    {"warn", "]: WARN: ", "ERROR", 0xFFFFFF00, [] { return LogStyle::WARNING().get(); }},
    {"error", "]: ERROR: ", "NONE", 0xFFFF0000, [] { return LogStyle::ERROR().get(); }},
    {"print", "]: TRACE: ", "NONE", 0, nullptr},
};

}  // namespace

void TempraIris::InitLogger() {
  const runtime::ClassInfo* iris = irisClass();
  if (!iris) return;
  for (const Route& how : kRoutes) {
    if (!iris->staticMember(Symbol(how.name))) continue;
    Reflect::setField(Dynamic(iris), Symbol(how.name),
                      Dynamic(runtime::makeFunction(
                          [&how](runtime::Args a) {
                            route(how, a.empty() ? Dynamic() : a[0], a.size() > 1 ? a[1] : Dynamic());
                            return Dynamic();
                          },
                          2)));
  }
}

}  // namespace tempra::data::scripts
