/*
 * Carries a script from source text to calls of its functions. construct sets up the
 * configuration, parser and interpreter; execute parses if needed and runs the tree; call then
 * finds functions among the interpreter's variables. A static map holds scripts by name: execute
 * enters them, destroy removes them, and fixScriptName picks a name the map does not have yet.
 * After destroy the interpreter is null, so execute throws, while call, get and set do nothing.
 */
#include "tesmara/iris/Iris.h"

#include <exception>

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptBudget.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/iris/ErrorSeverityTools.h"
#include "tesmara/iris/utils/UsingEntry.h"

namespace tesmara::iris {
namespace {

using runtime::Args;
using runtime::Dynamic;
using runtime::Symbol;

// Returns a reference, so a missing argument needs a null that outlives the call, hence the
// static.
const Dynamic& at(Args a, size_t i) {
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
}

const char* const kDestroyed = "Attempt to run script failed, script is probably destroyed.";

// The map is registered as a static field, so its value may have been replaced by something that
// is not a map; a new empty one then takes its place. Fetch it again after running script code
// instead of keeping the reference.
runtime::StringMap& instanceMap() {
  auto* map = Iris::instances.as<runtime::StringMap>();
  if (!map) {
    Iris::instances = Dynamic(runtime::make<runtime::StringMap>());
    map = Iris::instances.as<runtime::StringMap>();
  }
  return *map;
}

// Reports a failed `call` through `Iris.error`; when that cannot take it,
// the line goes to standard output, so `call` itself never throws.
void reportCallError(const std::string& message, const Dynamic& pos) {
  if (Iris::error.asFunction()) {
    try {
      Iris::log(Iris::error, Dynamic(message), pos);
      return;
    } catch (const runtime::Error&) {
    } catch (const std::exception&) {
    }
  }
  Iris::writeLogLine(ErrorSeverityTools::value(ErrorSeverity::ERROR), Dynamic(message), pos);
}

// What a failing call leaves behind in the interpreter, put back when the
// call came from outside any run. The caller's locals (what is left of the
// last run: names whose binding went back to "no local") are moved aside
// for the call, which does not see them anyway, so nothing is copied.
class InterpState {
 public:
  InterpState(hscript::Interp* in, bool outsideRun) : interp_(in), active_(outsideRun) {
    // During a run the locals belong to code that is still executing, so they are left alone.
    if (!active_) return;
    depth_ = in->depth;
    inTry_ = in->inTry;
    declared_ = in->declared.size();
    locals_ = std::move(in->locals);
    // A moved-from container may still hold entries, so it is emptied explicitly.
    in->locals.clear();
  }
  ~InterpState() {
    if (!active_) return;
    // Only a failure needs this. declared is cut back and never extended: with 3 entries before
    // the call and 5 at the error, the last 2 go.
    if (failed_) {
      interp_->depth = depth_;
      interp_->inTry = inTry_;
      if (interp_->declared.size() > declared_) interp_->declared.resize(declared_);
    }
    // Put back after success and failure alike, because the constructor took them in both cases.
    interp_->locals = std::move(locals_);
  }
  void failed() { failed_ = true; }

 private:
  // Not owned: callInto holds its own reference, declared before this object and so released after
  // it.
  hscript::Interp* interp_;
  bool active_;
  bool failed_ = false;
  int32_t depth_ = 0;
  bool inTry_ = false;
  size_t declared_ = 0;
  hscript::Locals locals_;
};

}  // namespace

Dynamic Iris::instances = Dynamic(runtime::make<runtime::StringMap>());

Iris::Iris() = default;
Iris::~Iris() = default;

// ---- The script ----

void Iris::construct(const std::string& code, const Dynamic& configValue) {
  interpErrStr = "Careful, the interpreter hasn't been initialized";
  scriptCode.clear();
  config = nullptr;
  Dynamic given = configValue;
  // Without a configuration the script is called Iris and both flags are on.
  if (given.isNull()) given = Dynamic(runtime::make<IrisConfig>(Dynamic("Iris"), Dynamic(true), Dynamic(true)));
  scriptCode = code;
  config = IrisConfig::from(given);
  // Must be settled before parsing and running, since the name is both the origin given to the
  // parser and the key in the map. Only executed scripts are in the map, so two that were merely
  // constructed can share a name.
  config->name = fixScriptName(config->name);
  parser = runtime::make<hscript::Parser>();
  interp = runtime::make<hscript::Interp>();
  interp->showPosOnLog = false;
  parser->allowTypes = true;
  parser->allowMetadata = true;
  parser->allowJSON = true;
  // Comes before execute so that the script's top-level code already finds Std, Math and trace.
  if (config->autoPreset) preset();
  if (config->autoRun) execute();
}

std::string Iris::get_name() const { return config ? config->name : std::string(); }

// The tree is cached: after a change of scriptCode, execute keeps running the old one until
// parse(true) is called. If parsing throws, the earlier tree stays.
Ref<hscript::Expr> Iris::parse(bool force) {
  if (force || !expr) {
    if (!parser) throw runtime::Error(kDestroyed);
    expr = parser->parseString(scriptCode, Dynamic(config->name));
  }
  return expr;
}

Dynamic Iris::execute() {
  if (!interp) throw runtime::Error(kDestroyed);
  if (!expr) parse();
  // Entered before the run, so the script can be found while it executes, and it stays entered if
  // the run throws. A parse error comes earlier and leaves the map as it was.
  instanceMap().entries[config->name] = Dynamic(this);
  // Read after parsing, because the package name is taken from the parser.
  config->packageName = parser ? parser->packageName : Dynamic();
  // The script may destroy itself while running, which clears interp; these two references keep
  // both objects alive until the run has ended.
  Ref<Iris> self(this);
  Ref<hscript::Interp> running = interp;
  runtime::ScriptBudget::Scope budget(&running->budgetAccount);
  ++running_;
  // Lowers the count on an exception too. It refers to a member, so it must be declared after
  // self, which is then released later.
  struct Leave {
    int32_t& count;
    ~Leave() { --count; }
  } leave{running_};
  return running->execute(expr);
}

// Null means the call failed; a function that returned null still gives an IrisCall.
Ref<IrisCall> Iris::call(const std::string& fun, const Dynamic& argsValue) {
  Dynamic f, result;
  if (!callInto(fun, argsValue, f, result)) return nullptr;
  return runtime::make<IrisCall>(fun, std::move(f), std::move(result));
}

// A failed call and a function that returned null look the same here. Use call where the
// difference matters.
Dynamic Iris::callForValue(const std::string& fun, const Dynamic& args) {
  Dynamic f, result;
  callInto(fun, args, f, result);
  return result;
}

bool Iris::callInto(const std::string& fun, const Dynamic& argsValue, Dynamic& f, Dynamic& result) {
  if (!interp) return false;
  Ref<Iris> self(this);
  Ref<hscript::Interp> in = interp;
  // Anything but an array counts as no arguments.
  runtime::Array* given = argsValue.asArray();
  Args args = given ? Args(given->items) : Args();
  // Holds the array for the whole call, even if the script drops its own last reference to it.
  Ref<runtime::Array> keepArgs(given);
  if (in->variables) {
    auto it = in->variables->entries.find(fun);
    if (it != in->variables->entries.end()) f = it->second;
  }
  bool isFunction = false;
  runtime::ScriptBudget::Scope budget(&in->budgetAccount);
  // Declared outside the try, so the catch blocks can mark the failure before the destructor
  // restores the state.
  InterpState state(in.get(), running_ == 0);
  try {
    isFunction = !f.isNull() && runtime::Reflect::isFunction(f);
    // Thrown only to reach the handler below, so a missing name, which leaves f null, is reported
    // like any other failed call.
    if (!isFunction) throw runtime::Error("Tried to call a non-function, for \"" + fun + "\"");
    hscript::Interp::ActiveRun active(*in);
    result = runtime::Reflect::callMethod(Dynamic(), f, args);
    return true;
  } catch (const runtime::Error& e) {
    state.failed();
    if (hscript::Error* err = hscript::Error::of(e)) {
      reportCallError(hscript::Printer::errorToString(err, false), in->posInfos());
    } else {
      // If no function was entered, the interpreter's position would belong to some earlier code,
      // so the report names just the script.
      reportCallError(e.value().toString(),
                      isFunction ? in->posInfos() : getDefaultPos(Dynamic(config ? config->name : "Iris")));
    }
  } catch (const std::exception& e) {
    state.failed();
    reportCallError(e.what(), isFunction ? in->posInfos() : getDefaultPos(Dynamic(config->name)));
  }
  return false;
}

// A variable holding null exists as well, which get alone cannot tell from a missing one.
bool Iris::exists(const std::string& name) const {
  return interp && interp->variables && interp->variables->entries.count(name) > 0;
}

Dynamic Iris::get(const std::string& name) const {
  if (!interp || !interp->variables) return Dynamic();
  auto it = interp->variables->entries.find(name);
  return it == interp->variables->entries.end() ? Dynamic() : it->second;
}

void Iris::set(const std::string& name, const Dynamic& value, bool allowOverride) {
  if (!interp || !interp->variables) return;
  // With allowOverride false an existing entry is kept even if its value is null.
  if (!allowOverride && interp->variables->entries.count(name) > 0) return;
  interp->variables->entries[name] = value;
}

void Iris::preset() {
  set("Std", Dynamic(runtime::Registry::findClass("Std")));
  set("StringTools", Dynamic(runtime::Registry::findClass("StringTools")));
  set("Math", Dynamic(runtime::Registry::findClass("Math")));
  // Held weakly: the script's variables must not keep their script alive.
  runtime::WeakRef<Iris> weak(this);
  set("trace", Dynamic(runtime::makeFunction([weak](Args a) {
        // A function value can outlive its script, so self may be null here, and interp is null
        // after destroy. Either way the position falls back to the default.
        Iris* self = weak.get();
        Dynamic pos = self && self->interp ? self->interp->posInfos()
                                           : getDefaultPos(self && self->config ? Dynamic(self->config->name) : Dynamic());
        // trace("a", 1, 2) logs "a" and stores [1, 2] in the position's customParams.
        if (a.size() > 1) {
          static const Symbol customParams("customParams");
          runtime::Reflect::setField(pos, customParams, Dynamic(runtime::makeArray({a.begin() + 1, a.end()})));
        }
        // Iris::print is read at each trace, so a replacement takes effect at once, also for
        // scripts already running.
        log(Iris::print, at(a, 0), pos);
        return Dynamic();
      })));
}

void Iris::destroy() {
  if (config) {
    runtime::StringMap& map = instanceMap();
    map.entries.erase(config->name);
  }
  // The local reference keeps the interpreter alive through close, even if something there clears
  // the member.
  if (Ref<hscript::Interp> in = interp) in->close();
  interp = nullptr;
  parser = nullptr;
}

std::string Iris::fixScriptName(const std::string& name) {
  runtime::StringMap& map = instanceMap();
  std::string result = name;
  // The number is appended to the original name each time: with Iris and Iris_1 taken, the result
  // is Iris_2 and not Iris_1_2.
  for (int n = 1; map.entries.count(result) > 0; ++n) result = name + "_" + std::to_string(n);
  return result;
}

void Iris::destroyAll() {
  runtime::StringMap& map = instanceMap();
  // The names are copied first, because destroy erases from the map and would invalidate an
  // iterator over it.
  std::vector<std::string> names;
  names.reserve(map.entries.size());
  for (const auto& [name, script] : map.entries) names.push_back(name);
  for (const std::string& name : names) {
    runtime::StringMap& now = instanceMap();
    auto it = now.entries.find(name);
    // Destroying one script may have removed another, so each name is looked up afresh.
    if (it == now.entries.end()) continue;
    // Holds the script while destroy erases its map entry.
    Ref<Iris> script(it->second.as<Iris>());
    if (script && script->interp) script->destroy();
  }
  // Drops what the loop left behind, such as entries that are not scripts.
  instances = Dynamic(runtime::make<runtime::StringMap>());
}

// The braces after a method give the defaults for its last arguments: from a script, set overrides
// and parse does not force unless told otherwise. name has only a getter, so it changes through
// config.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Iris>("tesmara.iris.Iris")
      .constructor<std::string, Dynamic>({Dynamic()})
      .field("config", &Iris::config)
      .getter("name", &Iris::get_name)
      .field("scriptCode", &Iris::scriptCode)
      .field("interp", &Iris::interp)
      .field("parser", &Iris::parser)
      .field("expr", &Iris::expr)
      .field("interpErrStr", &Iris::interpErrStr)
      .method("parse", &Iris::parse, {Dynamic(false)})
      .method("execute", &Iris::execute)
      .method("call", &Iris::call, {Dynamic()})
      .method("exists", &Iris::exists)
      .method("get", &Iris::get)
      .method("set", &Iris::set, {Dynamic(true)})
      .method("preset", &Iris::preset)
      .method("destroy", &Iris::destroy)
      .staticMethod("fixScriptName", &Iris::fixScriptName)
      .staticMethod("destroyAll", &Iris::destroyAll)
      .staticField("instances", &Iris::instances)
      .staticMethod("getDefaultPos", &Iris::getDefaultPos, {Dynamic()})
      .staticField("logLevel", &Iris::logLevel)
      .staticField("print", &Iris::print)
      .staticField("error", &Iris::error)
      .staticField("warn", &Iris::warn)
      .staticField("fatal", &Iris::fatal)
      .staticField("registeredUsingEntries", &Iris::registeredUsingEntries)
      .staticMethod("addBlocklistImport", &Iris::addBlocklistImport)
      .staticMethod("addProxyImport", &Iris::addProxyImport)
      .staticMethod("getProxiedImport", &Iris::getProxiedImport)
      .staticMethod("registerUsingGlobal", &Iris::registerUsingGlobal);
}

}  // namespace tesmara::iris
