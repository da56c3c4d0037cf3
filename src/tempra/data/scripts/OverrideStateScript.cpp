/*
 * Loads a script that may replace a whole menu and asks it whether it does. Construction runs the
 * base set-up, calls the script's customMenu function, records the answer, and only then hands
 * over the current state and its group functions. fromFile wraps this for content files.
 */
#include "tempra/data/scripts/OverrideStateScript.h"

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "runtime/Bind.h"
#include "runtime/PosInfos.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;

namespace {

// True, or a number other than 0.
bool truthy(const Dynamic& value) {
  // Null, text and objects count as false.
  if (value.isBool()) return value.asBool();
  return value.isNumber() && value.asInt() != 0;
}

void traceCustom(const std::string& name, bool custom) {
  // The position is filled in by hand, so the trace carries these fixed values instead of a C++
  // location.
  runtime::PosInfos pos;
  pos.fileName = "source/tempra/data/scripts/OverrideStateScript";
  pos.lineNumber = 20;
  pos.className = "tempra.data.scripts.OverrideStateScript";
  pos.methodName = "new";
  runtime::Trace::trace(Dynamic("is [" + name + "] custom? [" + (custom ? "true" : "false") + "]"), &pos);
}

}  // namespace

// The unnamed flag is accepted but has no effect.
void OverrideStateScript::construct(const std::string& script, const std::optional<std::string>& name, bool,
                                    const Dynamic& additionalVars) {
  customMenu = false;
  TempraIris::construct(script, std::optional<std::string>(name.value_or("Script")), additionalVars);
  auto none = runtime::makeArray();
  customMenu = truthy(call("customMenu", none.get()));
  traceCustom(scriptName, customMenu);
  // Only now: during its top-level code and `customMenu` the script reaches
  // the screen through its parent object instead.
  flixel::FlxState* state = flixel::FlxG::get_state();
  // With no current state the names are still set, to null.
  const Dynamic current = state ? Dynamic(static_cast<runtime::Object*>(state)) : Dynamic();
  set("state", current);
  // Read once: a later change of state does not update what the script holds.
  for (const char* member : {"add", "remove", "insert", "members"})
    set(member, state ? runtime::Reflect::getProperty(current, Symbol(member)) : Dynamic());
}

runtime::Ref<OverrideStateScript> OverrideStateScript::fromFile(const std::string& file,
                                                                const std::optional<std::string>& name,
                                                                const Dynamic& additionalVars) {
  std::string text;
  // A refused or unreadable file gives an empty script, not a null result.
  if (ContentFiles::allowed(file)) text = ContentFiles::getContent(file).value_or("");
  // Without a name, the file path identifies the script.
  return runtime::make<OverrideStateScript>(text, std::optional<std::string>(name.value_or(file)), true,
                                            additionalVars);
}

RUNTIME_REGISTER() {
  using S = OverrideStateScript;
  runtime::ClassBuilder<S>("tempra.data.scripts.OverrideStateScript", "tempra.data.scripts.TempraIris")
      .constructor<std::string, std::optional<std::string>, bool, Dynamic>(
          {Dynamic("Script"), Dynamic(true), Dynamic()})
      .field("customMenu", &S::customMenu)
      .staticMethod("fromFile", &S::fromFile, {Dynamic(), Dynamic()});
}

}  // namespace tempra::data::scripts
