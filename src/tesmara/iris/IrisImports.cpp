// The process-wide import registries of the script front object: blocked
// paths, import proxies and the named static extensions, with the two
// default entries.

#include "runtime/Array.h"
#include "runtime/ClassInfo.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/StringTools.h"
#include "tesmara/iris/Iris.h"
#include "tesmara/iris/utils/UsingEntry.h"

namespace tesmara::iris {
namespace {

using runtime::Args;
using runtime::Symbol;
using utils::UsingEntry;

const Dynamic& at(Args a, size_t i) {
  static const Dynamic none;
  return i < a.size() ? a[i] : none;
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

}  // namespace

std::vector<Dynamic> Iris::blockedImports;
std::unordered_map<std::string, Dynamic> Iris::importProxies;
Dynamic Iris::registeredUsingEntries = defaultUsingEntries();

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
}

}  // namespace tesmara::iris
