/*
 * A host wraps a front object with its own interpreter, fills it with variables and runs the
 * script's top-level code once, during construction. Afterwards the owner reaches the script by
 * name, and each run or call is charged to the interpreter's budget account, which can end in the
 * host being stopped. A null front object is the one sign of a host that cannot run, whether it
 * was refused a place, had no readable file or was stopped, and the access methods test for it
 * first. Failures end up as text or a neutral result, not as exceptions for the caller.
 */
#include "tempra/data/scripts/TempraIris.h"

#include <cstdio>
#include <exception>
#include <iostream>

#include "flixel/FlxG.h"
#include "flixel/FlxState.h"
#include "flixel/addons/display/FlxRuntimeShader.h"
#include "flixel/system/frontEnds/AssetFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/PosInfos.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptBudget.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/InterpEX.h"
#include "tempra/states/PlayState.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/iris/Iris.h"
#include "tesmara/iris/IrisConfig.h"

namespace tempra::data::scripts {

using runtime::Dynamic;
using runtime::Symbol;
using tesmara::iris::Iris;

namespace {

// The position is filled in by hand, so the log shows the method and line passed in and not this
// helper's own.
void traceAt(const std::string& text, const char* method, int line) {
  runtime::PosInfos pos;
  pos.fileName = "source/tempra/data/scripts/TempraIris";
  pos.lineNumber = line;
  pos.className = "tempra.data.scripts.TempraIris";
  pos.methodName = method;
  runtime::Trace::trace(Dynamic(text), &pos);
}

// The running gameplay state, when it is the current state: a song that
// ended leaves its instance behind, and nothing may reach that one.
states::PlayState* runningGame() {
  states::PlayState* game = states::PlayState::get_instance();
  if (game && static_cast<flixel::FlxState*>(game) == flixel::FlxG::get_state()) return game;
  return nullptr;
}

// The text of whatever a run threw.
std::string thrownText(const runtime::Error& e) {
  // An interpreter error formats itself. For others the thrown value is preferred, and what()
  // serves only when that value is null.
  if (tesmara::hscript::Error* err = tesmara::hscript::Error::of(e)) return err->toString();
  return e.value().isNull() ? std::string(e.what()) : e.value().toString();
}

// Each entry of a map or an object, in its own order.
template <class F>
void eachEntry(const Dynamic& from, F&& f) {
  if (auto* map = from.as<runtime::StringMap>()) {
    // The pairs are copied first, so f may change the map without upsetting the loop. A value that
    // is neither a map nor an object, such as the default null, gives no entries.
    std::vector<std::pair<std::string, Dynamic>> copy(map->entries.begin(), map->entries.end());
    for (const auto& [key, value] : copy) f(key, value);
  } else if (runtime::Anon* anon = from.asAnon()) {
    for (const auto& [field, value] : anon->fields()) f(field.str(), value);
  }
}

// Within a call from the game: a script that used up the call's time budget
// is stopped, or every later call would take as long. Its error has been
// reported already.
void stopIfOutOfTime(TempraIris& host) {
  if (runtime::ScriptBudget::spent()) host.stop();
}

// The account the budget charges the script's calls to; null without an
// interpreter.
runtime::ScriptBudget::Account* accountOf(const runtime::Ref<tesmara::hscript::Interp>& interp) {
  return interp ? &interp->budgetAccount : nullptr;
}

}  // namespace

runtime::Ref<runtime::StringMap> TempraIris::defaultVars = runtime::make<runtime::StringMap>();
runtime::Ref<runtime::Array> TempraIris::exts =
    runtime::makeArray({runtime::Dynamic("hx"), runtime::Dynamic("hxs"), runtime::Dynamic("hscript")});

void TempraIris::construct(const std::string& script, const std::optional<std::string>& name,
                           const Dynamic& additionalVars) {
  const std::string chosen = name.value_or("Script");
  parsingException = Dynamic();
  TempraScript::construct();
  scriptType = "hscript";
  scriptName = chosen;
  std::string why;
  // A refused host returns before it has a front object, so it behaves as a stopped one: get gives
  // null and call gives Function_Continue. The reason is kept for each refused host, but traced
  // only when take asks for it.
  if (bool tell = false; !running.take(chosen, why, tell)) {
    parsingException = Dynamic(why);
    if (tell) traceAt(why, "construct", 88);
    return;
  }
  auto config = runtime::make<tesmara::iris::IrisConfig>(Dynamic(chosen), Dynamic(false), Dynamic(false));
  _script = runtime::make<Iris>(script, Dynamic(config));
  // The parent object is fixed here. Without a current state the interpreter gets null as its
  // parent.
  flixel::FlxState* state = flixel::FlxG::get_state();
  _script->interp = runtime::make<InterpEX>(state ? Dynamic(static_cast<runtime::Object*>(state)) : Dynamic());
  _script->interp->budgetAccount.name = chosen;
  // The order matters: set writes through the front object, so that and its interpreter must exist
  // first. The caller's variables follow the defaults so that they win, and both come before the
  // run because top-level code may use them.
  setDefaultVars();
  eachEntry(additionalVars, [this](const std::string& key, const Dynamic& value) { set(key, value); });
  tryExecute();
}

Dynamic TempraIris::tryExecute() {
  if (!_script) return {};
  std::string text;
  // This reference keeps the interpreter, and the account inside it, alive even if the script
  // stops its own host while running. It is declared before the scope, so it is also released
  // after it.
  const runtime::Ref<tesmara::hscript::Interp> interp = _script->interp;
  runtime::ScriptBudget::Scope budget(accountOf(interp));
  try {
    return _script->execute();
  } catch (const runtime::Error& e) {
    text = thrownText(e);
  } catch (const std::exception& e) {
    text = e.what();
  }
  parsingException = Dynamic(text);
  if (states::PlayState* game = runningGame())
    game->addTextToDebug("[" + scriptName + "]: PARSING ERROR: " + text, 0xFFFF0000u);
  traceAt("fialed to exucutue my willy! " + text, "tryExecute", 332);
  stopIfOutOfTime(*this);
  return {};
}

// The extension is the outer loop, so it outranks the place: with "a.hxs" in a mod folder and
// "a.hx" in the shared assets, the shared "a.hx" is returned. Callers must still test the result,
// since an unchanged path can mean that nothing was found.
std::string TempraIris::getPath(const std::string& path, bool global) {
  for (const Dynamic& extension : exts->items) {
    const std::string ext = extension.toString();
    // With the dot, so that a base name that merely ends in "hx" is still
    // looked up.
    const std::string suffix = "." + ext;
    if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
      return path;
    const std::string file = path + suffix;
    // A refused name ends the whole search, with no further extension tried.
    if (!ContentFiles::allowed(file)) return path;
    if (std::string mod = Paths::modFolders(file, global); ContentFiles::exists(mod)) return mod;
    if (std::string shared = Paths::getSharedPath(file); ContentFiles::exists(shared)) return shared;
    const std::string lib = Paths::getPath(file);
    auto& assets = flixel::FlxG::assets;
    if (assets && assets->exists && assets->exists(lib, std::nullopt)) return lib;
  }
  return path;
}

runtime::Ref<TempraIris> TempraIris::fromFile(const std::string& path, const std::optional<std::string>& name,
                                              const Dynamic& additionalVars) {
  std::optional<std::string> text;
  // A refused path and a failed read both leave the text unset. An empty file is different: its
  // text is set, and it runs as an empty script.
  if (ContentFiles::allowed(path)) text = ContentFiles::getContent(path);
  if (!text) {
    // This form of construction takes no place among the running scripts and executes nothing, so
    // only the name and the reason are filled in.
    auto host = runtime::make<TempraIris>();
    host->scriptName = name.value_or(path);
    host->parsingException = Dynamic("Cannot read the script file \"" + path + "\"");
    return host;
  }
  return runtime::make<TempraIris>(*text, std::optional<std::string>(name.value_or(path)), additionalVars);
}

runtime::Ref<TempraIris> TempraIris::fromString(const std::string& text, const std::string& name,
                                                const Dynamic& additionalVars) {
  return runtime::make<TempraIris>(text, std::optional<std::string>(name), additionalVars);
}

bool TempraIris::exists(const std::string& variable) { return _script && _script->exists(variable); }

Dynamic TempraIris::get(const std::string& variable) { return _script ? _script->get(variable) : Dynamic(); }

void TempraIris::set(const std::string& variable, Dynamic value) {
  if (_script) _script->set(variable, value, true);
}

Dynamic TempraIris::call(const std::string& func, runtime::Array* args) {
  if (!_script || !_script->exists(func)) return Globals::Function_Continue;
  // The script may stop this host during the call, which clears _script. The local references keep
  // the front object and interpreter alive until the call has returned.
  runtime::Ref<Iris> keep = _script;
  const runtime::Ref<tesmara::hscript::Interp> interp = keep->interp;
  // A script the frame's or the song's time bound closed runs no more.
  if (interp && interp->budgetAccount.closed()) {
    stop();
    return Globals::Function_Continue;
  }
  runtime::ScriptBudget::Scope budget(accountOf(interp));
  Dynamic result = keep->callForValue(func, args ? Dynamic(runtime::Ref<runtime::Array>(args)) : Dynamic());
  stopIfOutOfTime(*this);
  // Owners compare the answer with the Globals constants, so a function that returns nothing must
  // count as "carry on".
  if (result.isNull()) return Globals::Function_Continue;
  return result;
}

Dynamic TempraIris::executeFunc(const std::string& func, runtime::Array* args, const Dynamic& theObject,
                                runtime::StringMap* extraVars) {
  // A map passed by the caller is used directly, not copied, which is why the caller sees "this"
  // added to it. Without one, a fresh map takes its place.
  runtime::Ref<runtime::StringMap> extra(extraVars);
  if (!extra) extra = runtime::make<runtime::StringMap>();
  if (!_script || !exists(func)) return {};
  const Dynamic target = get(func);
  // A global that exists but holds, say, a number is not callable and gives null.
  if (!runtime::Reflect::isFunction(target)) return {};
  runtime::Ref<Iris> keep = _script;
  runtime::Ref<tesmara::hscript::Interp> interp = keep->interp;
  // This must come before the loop below, so that the script's former "this" is saved and put back
  // like the other variables.
  if (!theObject.isNull()) extra->set(Dynamic("this"), theObject);
  std::vector<std::pair<std::string, Dynamic>> saved;
  // Each old value is read before it is overwritten. If the script has x = 1 and the call brings x
  // = 5, the pair (x, 1) is saved, the function sees 5, and the last loop sets x to 1 again.
  for (const auto& [key, value] : extra->entries) {
    saved.emplace_back(key, get(key));
    set(key, value);
  }
  Dynamic result;
  // The early return skips putting the saved values back; after stop there is no front object left
  // for set to write to.
  if (interp && interp->budgetAccount.closed()) {
    stop();
    return {};
  }
  runtime::ScriptBudget::Scope budget(accountOf(interp));
  // What a failure leaves half-done in the interpreter is put back, as the
  // front object's own calls do.
  const int32_t depth = interp ? interp->depth : 0;
  const bool inTry = interp ? interp->inTry : false;
  const size_t declared = interp ? interp->declared.size() : 0;
  // A throw can leave the interpreter deep inside a block. If 4 variables were declared at the
  // start and 7 at the failure, the list is cut back to 4; it is never grown. The catch branches
  // use this, while a normal return needs no repair.
  auto restore = [&] {
    if (!interp) return;
    interp->depth = depth;
    interp->inTry = inTry;
    if (interp->declared.size() > declared) interp->declared.resize(declared);
  };
  try {
    // A call of this host: its errors are this function's to handle.
    std::optional<tesmara::hscript::Interp::ActiveRun> active;
    if (interp) active.emplace(*interp);
    result = runtime::Reflect::callMethod(theObject, target, args ? runtime::Args(args->items) : runtime::Args());
  } catch (const runtime::Error& e) {
    restore();
    std::cout << thrownText(e) << std::endl;
    result = Dynamic();
  } catch (const std::exception& e) {
    restore();
    std::cout << e.what() << std::endl;
    result = Dynamic();
  }
  // This runs after failures too, since the catch branches fall through to it. A name that did not
  // exist before was saved as null and stays defined with that value.
  for (const auto& [key, value] : saved) set(key, value);
  stopIfOutOfTime(*this);
  return result;
}


// The member is cleared before destroy runs, so anything destroy sets off finds the host already
// stopped and a nested stop returns at once. The local reference keeps the front object alive
// until then. The running place is given back here and not only when the host is deleted.
void TempraIris::stop() {
  if (!_script) return;
  runtime::Ref<Iris> script = std::move(_script);
  _script = nullptr;
  running.release();
  script->destroy();
}

runtime::Ref<flixel::addons::display::FlxRuntimeShader> TempraIris::newShader(
    const std::optional<std::string>& fragFile, const std::optional<std::string>& vertFile) {
  using flixel::addons::display::FlxRuntimeShader;
  runtime::Ref<FlxRuntimeShader> shader;
  try {
    // A missing name gives no source for that half, while a refused path throws. The throw lands
    // in the catch below, so it ends in the default shader and a trace rather than an error in the
    // script.
    auto source = [](const std::optional<std::string>& name, const char* ext) -> std::optional<std::string> {
      if (!name) return std::nullopt;
      const std::string key = "shaders/" + *name + ext;
      if (!ContentFiles::allowed(key)) throw runtime::Error("Refused shader path \"" + key + "\"");
      return Paths::getContent(Paths::modFolders(key));
    };
    const std::optional<std::string> frag = source(fragFile, ".frag");
    const std::optional<std::string> vert = source(vertFile, ".vert");
    shader = runtime::make<FlxRuntimeShader>(frag, vert);
    shader->label = fragFile ? "shaders/" + *fragFile + ".frag" : vertFile ? "shaders/" + *vertFile + ".vert" : "";
  } catch (const runtime::Error& e) {
    traceAt("Shader compilation error:" + thrownText(e), "setDefaultVars", 574);
  } catch (const std::exception& e) {
    traceAt(std::string("Shader compilation error:") + e.what(), "setDefaultVars", 574);
  }
  // Reached with null only when something above threw, so callers get a shader object even after a
  // failed build.
  if (!shader) shader = runtime::make<FlxRuntimeShader>();
  return shader;
}

// The values in braces are defaults for the last parameters when a script leaves them out. They
// must match the C++ defaults in number and order: fromString with just a text gets the name
// "Script" and null variables.
RUNTIME_REGISTER() {
  using I = TempraIris;
  const runtime::Dynamic none;
  runtime::ClassBuilder<I>("tempra.data.scripts.TempraIris", "tempra.data.scripts.TempraScript")
      .constructor<std::string, std::optional<std::string>, Dynamic>({Dynamic("Script"), none})
      .staticMethod("getPath", &I::getPath, {runtime::Dynamic(true)})
      .staticMethod("fromFile", &I::fromFile, {none, none})
      .staticMethod("fromString", &I::fromString, {runtime::Dynamic("Script"), none})
      .staticMethod("InitLogger", &I::InitLogger)
      .staticMethod("newShader", &I::newShader, {none, none})
      .staticField("defaultVars", &I::defaultVars)
      .staticField("exts", &I::exts)
      .field("_script", &I::_script)
      .field("parsingException", &I::parsingException)
      .method("tryExecute", &I::tryExecute)
      .method("executeFunc", &I::executeFunc, {none, none, none})
      .method("exists", &I::exists);
}

}  // namespace tempra::data::scripts
