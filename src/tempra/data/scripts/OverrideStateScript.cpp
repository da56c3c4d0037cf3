#include "tempra/data/scripts/OverrideStateScript.h"

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/PosInfos.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/data/scripts/Globals.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;

namespace {

// True, or a number other than 0.
bool truthy(const Dynamic& value) {
  if (value.isBool()) return value.asBool();
  return value.isNumber() && value.asFloat() != 0;
}

void traceCustom(const std::string& name, bool custom) {
  runtime::PosInfos pos;
  pos.fileName = "source/tempra/data/scripts/OverrideStateScript";
  pos.lineNumber = 20;
  pos.className = "tempra.data.scripts.OverrideStateScript";
  pos.methodName = "new";
  runtime::Trace::trace(Dynamic("is [" + name + "] custom? [" + (custom ? "true" : "false") + "]"), &pos);
}

}  // namespace

void OverrideStateScript::construct(const std::string& script, const std::string& name, bool,
                                    const Dynamic& additionalVars) {
  TempraIris::construct();
  scriptName = name;
  source = script;
  if (runtime::Anon* extra = additionalVars.asAnon())
    for (const auto& [field, value] : extra->fields()) set(field.str(), value);
  customMenu = truthy(call("customMenu", nullptr));
  traceCustom(scriptName, customMenu);
  flixel::FlxState* state = flixel::FlxG::get_state();
  const Dynamic current = state ? Dynamic(runtime::Ref<flixel::FlxState>(state)) : Dynamic();
  set("state", current);
  for (const char* member : {"add", "remove", "insert", "members"})
    set(member, state ? runtime::Reflect::getProperty(current, Symbol(member)) : Dynamic());
}

runtime::Ref<OverrideStateScript> OverrideStateScript::fromFile(const std::string& file,
                                                                const std::optional<std::string>& name,
                                                                const Dynamic& additionalVars) {
  std::string text = ContentFiles::getContent(file).value_or("");
  return runtime::make<OverrideStateScript>(text, name.value_or(file), true, additionalVars);
}

void OverrideStateScript::set(const std::string& variable, Dynamic value) {
  globals_->set(Dynamic(variable), std::move(value));
}

Dynamic OverrideStateScript::get(const std::string& variable) { return globals_->get(Dynamic(variable)); }

Dynamic OverrideStateScript::call(const std::string& func, runtime::Array* args) {
  Dynamic target = get(func);
  if (!runtime::Reflect::isFunction(target)) return Globals::Function_Continue;
  try {
    Dynamic result = args ? runtime::Reflect::callMethod(Dynamic(), target, args->items)
                          : runtime::Reflect::callMethod(Dynamic(), target, {});
    return result.isNull() ? Globals::Function_Continue : result;
  } catch (const runtime::Error& e) {
    // A script's failure is its own: reported, never passed to the screen.
    if (flixel::FlxG::log) flixel::FlxG::log->error(Dynamic(scriptName + ": " + func + ": " + e.what()));
    return Globals::Function_Continue;
  }
}

RUNTIME_REGISTER() {
  using S = OverrideStateScript;
  runtime::ClassBuilder<S>("tempra.data.scripts.OverrideStateScript", "tempra.data.scripts.TempraIris")
      .constructor<std::string, std::string, bool, Dynamic>({Dynamic("Script"), Dynamic(true), Dynamic()})
      .field("customMenu", &S::customMenu)
      .staticMethod("fromFile", &S::fromFile, {Dynamic(), Dynamic()});
}

}  // namespace tempra::data::scripts
