#include "tesmara/iris/Iris.h"

#include <cstdio>
#include <exception>

#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/StringTools.h"
#include "tesmara/hscript/Error.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/hscript/Printer.h"
#include "tesmara/iris/ErrorSeverityTools.h"
#include "tesmara/iris/utils/Ansi.h"
#include "tesmara/iris/utils/UsingEntry.h"

namespace tesmara::iris {
namespace {

using runtime::Args;
using runtime::Dynamic;
using runtime::Symbol;
using utils::UsingEntry;

const Dynamic& at(Args a, size_t i) {
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
}

Dynamic logFunction(ErrorSeverity level) {
  return Dynamic(runtime::makeFunction(
      [level](Args a) {
        Dynamic args[] = {ErrorSeverityTools::value(level), Dynamic(at(a, 0).toString()), at(a, 1)};
        runtime::Reflect::callMethod(Dynamic(), Iris::logLevel, args);
        return Dynamic();
      },
      2));
}

const char* const kDestroyed = "Attempt to run script failed, script is probably destroyed.";

runtime::StringMap& instanceMap() {
  auto* map = Iris::instances.as<runtime::StringMap>();
  if (!map) {
    Iris::instances = Dynamic(runtime::make<runtime::StringMap>());
    map = Iris::instances.as<runtime::StringMap>();
  }
  return *map;
}

// "StringTools": its functions on String values, and `hex` on integers.
class StringToolsUsing : public utils::UsingHandler {
 public:
  Dynamic handle(const Dynamic& o, Symbol f, Args args) override {
    static const Symbol isEof("isEof"), hex("hex");
    if (f == isEof) return Dynamic();
    if (o.isInt() && f == hex) return Dynamic(runtime::StringTools::hex(o.asInt(), at(args, 0)));
    Dynamic out;
    if (o.isString()) utils::callStaticWith(helpers(), f, o, args, out);
    return out;
  }

 private:
  // Looked up on first use, which comes after registration.
  const runtime::ClassInfo* helpers() {
    if (!helpers_) helpers_ = runtime::Registry::findClass("StringTools");
    return helpers_;
  }
  const runtime::ClassInfo* helpers_ = nullptr;
};

// "Lambda": its functions on anything iterable.
class LambdaUsing : public utils::UsingHandler {
 public:
  Dynamic handle(const Dynamic& o, Symbol f, Args args) override {
    static const Symbol iterator("iterator");
    if (!lambda_) lambda_ = runtime::Registry::findClass("Lambda");
    const runtime::ClassInfo* lambda = lambda_;
    const runtime::StaticInfo* s = lambda ? lambda->staticMember(f) : nullptr;
    if (!s || o.isNull()) return Dynamic();
    // Arrays and maps always have an iterator; other values are asked.
    if (!o.asArray() && !o.as<runtime::MapObject>() && runtime::Reflect::getProperty(o, iterator).isNull())
      return Dynamic();
    Dynamic out;
    utils::callStaticWith(lambda, f, o, args, out);
    return out;
  }

 private:
  const runtime::ClassInfo* lambda_ = nullptr;  // looked up on first use
};

Dynamic defaultUsingEntries() {
  auto list = runtime::makeArray();
  list->push(Dynamic(runtime::make<UsingEntry>(Dynamic("StringTools"), Dynamic(runtime::make<StringToolsUsing>()))));
  list->push(Dynamic(runtime::make<UsingEntry>(Dynamic("Lambda"), Dynamic(runtime::make<LambdaUsing>()))));
  return Dynamic(list);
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
    if (!active_) return;
    depth_ = in->depth;
    inTry_ = in->inTry;
    declared_ = in->declared.size();
    locals_ = std::move(in->locals);
    in->locals.clear();
  }
  ~InterpState() {
    if (!active_) return;
    if (failed_) {
      interp_->depth = depth_;
      interp_->inTry = inTry_;
      if (interp_->declared.size() > declared_) interp_->declared.resize(declared_);
    }
    interp_->locals = std::move(locals_);
  }
  void failed() { failed_ = true; }

 private:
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
std::vector<Dynamic> Iris::blockedImports;
std::unordered_map<std::string, Dynamic> Iris::importProxies;
Dynamic Iris::registeredUsingEntries = defaultUsingEntries();

Iris::Iris() = default;
Iris::~Iris() = default;

// ---- The script ----

void Iris::construct(const std::string& code, const Dynamic& configValue) {
  interpErrStr = "Careful, the interpreter hasn't been initialized";
  scriptCode.clear();
  config = nullptr;
  Dynamic given = configValue;
  if (given.isNull()) given = Dynamic(runtime::make<IrisConfig>(Dynamic("Iris"), Dynamic(true), Dynamic(true)));
  scriptCode = code;
  config = IrisConfig::from(given);
  config->name = fixScriptName(config->name);
  parser = runtime::make<hscript::Parser>();
  interp = runtime::make<hscript::Interp>();
  interp->showPosOnLog = false;
  parser->allowTypes = true;
  parser->allowMetadata = true;
  parser->allowJSON = true;
  if (config->autoPreset) preset();
  if (config->autoRun) execute();
}

std::string Iris::get_name() const { return config ? config->name : std::string(); }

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
  instanceMap().entries[config->name] = Dynamic(this);
  config->packageName = parser ? parser->packageName : Dynamic();
  Ref<Iris> self(this);
  Ref<hscript::Interp> running = interp;
  ++running_;
  struct Leave {
    int32_t& count;
    ~Leave() { --count; }
  } leave{running_};
  return running->execute(expr);
}

Ref<IrisCall> Iris::call(const std::string& fun, const Dynamic& argsValue) {
  if (!interp) return nullptr;
  Ref<Iris> self(this);
  Ref<hscript::Interp> in = interp;
  runtime::Array* given = argsValue.asArray();
  Args args = given ? Args(given->items) : Args();
  Ref<runtime::Array> keepArgs(given);
  Dynamic f;
  if (in->variables) {
    auto it = in->variables->entries.find(fun);
    if (it != in->variables->entries.end()) f = it->second;
  }
  bool isFunction = false;
  InterpState state(in.get(), running_ == 0);
  try {
    isFunction = !f.isNull() && runtime::Reflect::isFunction(f);
    if (!isFunction) throw runtime::Error("Tried to call a non-function, for \"" + fun + "\"");
    Dynamic result = runtime::Reflect::callMethod(Dynamic(), f, args);
    return runtime::make<IrisCall>(fun, f, result);
  } catch (const runtime::Error& e) {
    state.failed();
    if (hscript::Error* err = hscript::Error::of(e)) {
      reportCallError(hscript::Printer::errorToString(err, false), in->posInfos());
    } else {
      reportCallError(e.value().toString(),
                      isFunction ? in->posInfos() : getDefaultPos(Dynamic(config ? config->name : "Iris")));
    }
  } catch (const std::exception& e) {
    state.failed();
    reportCallError(e.what(), isFunction ? in->posInfos() : getDefaultPos(Dynamic(config->name)));
  }
  return nullptr;
}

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
        Iris* self = weak.get();
        Dynamic pos = self && self->interp ? self->interp->posInfos()
                                           : getDefaultPos(self && self->config ? Dynamic(self->config->name) : Dynamic());
        if (a.size() > 1) {
          static const Symbol customParams("customParams");
          runtime::Reflect::setField(pos, customParams, Dynamic(runtime::makeArray({a.begin() + 1, a.end()})));
        }
        log(Iris::print, at(a, 0), pos);
        return Dynamic();
      })));
}

void Iris::destroy() {
  if (config) {
    runtime::StringMap& map = instanceMap();
    map.entries.erase(config->name);
  }
  if (Ref<hscript::Interp> in = interp) {
    in->variables = runtime::make<runtime::StringMap>();
    in->imports = runtime::make<runtime::StringMap>();
    in->locals.clear();
    in->declared.clear();
    in->usings = runtime::makeArray();
    in->releaseFunctions();
  }
  interp = nullptr;
  parser = nullptr;
}

std::string Iris::fixScriptName(const std::string& name) {
  runtime::StringMap& map = instanceMap();
  std::string result = name;
  for (int n = 1; map.entries.count(result) > 0; ++n) result = name + "_" + std::to_string(n);
  return result;
}

void Iris::destroyAll() {
  runtime::StringMap& map = instanceMap();
  std::vector<std::string> names;
  names.reserve(map.entries.size());
  for (const auto& [name, script] : map.entries) names.push_back(name);
  for (const std::string& name : names) {
    runtime::StringMap& now = instanceMap();
    auto it = now.entries.find(name);
    if (it == now.entries.end()) continue;
    Ref<Iris> script(it->second.as<Iris>());
    if (script && script->interp) script->destroy();
  }
  instances = Dynamic(runtime::make<runtime::StringMap>());
}

// ---- Log ----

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
  if (runtime::Array* extra = runtime::Reflect::field(pos, customParams).asArray())
    for (const Dynamic& v : extra->items) text += "," + v.toString();
  std::string label = ErrorSeverityTools::getPrefix(level);
  if (!label.empty()) label += ":";
  std::string file = runtime::Reflect::field(pos, fileName).toString();
  Dynamic line = runtime::Reflect::field(pos, lineNumber);
  std::string place = "[" + label + file + "]";
  if (!(line == Dynamic(-1))) place = "[" + label + file + ":" + line.toString() + "]";
  if (!label.empty()) {
    place = utils::Ansi::fg(place, ErrorSeverityTools::getColor(level)) + utils::Ansi::ESC + "0m";
    runtime::EnumValue* e = level.asEnum();
    if (e && e->enumInfo() == runtime::EnumBinding<ErrorSeverity>::info &&
        e->index() == static_cast<int>(ErrorSeverity::FATAL))
      place = utils::Ansi::ESC + "1m" + place;
  }
  std::string out = utils::Ansi::stripColor(place + ": " + text) + "\n";
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
}

// ---- Import registry ----

void Iris::addBlocklistImport(const Dynamic& path) { blockedImports.push_back(path); }

bool Iris::isBlockedImport(const std::string& path) {
  for (const Dynamic& blocked : blockedImports)
    if (blocked.isString() && blocked.stringRef() == path) return true;
  return false;
}

void Iris::addProxyImport(const std::string& path, const Dynamic& value) { importProxies[path] = value; }

Dynamic Iris::getProxiedImport(const std::string& path) {
  auto it = importProxies.find(path);
  return it == importProxies.end() ? Dynamic() : it->second;
}

Ref<UsingEntry> Iris::registerUsingGlobal(const Dynamic& name, const Dynamic& call) {
  auto entry = runtime::make<UsingEntry>(name, call);
  if (runtime::Array* list = registeredUsingEntries.asArray())
    list->push(Dynamic(entry));
  else
    registeredUsingEntries = Dynamic(runtime::makeArray({Dynamic(entry)}));
  return entry;
}

RUNTIME_REGISTER() {
  Iris::importProxies["Type"] = Dynamic(runtime::Registry::defineClass("tesmara.hscript.proxy.ProxyType"));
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
