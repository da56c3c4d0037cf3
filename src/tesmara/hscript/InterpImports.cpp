// The interpreter's imports and static extensions: `import` with its
// blocklist and proxies, `using` with the entries it activates or builds,
// and the step of every method call that asks the active entries first.

#include <algorithm>

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/Tools.h"
#include "tesmara/iris/Iris.h"
#include "tesmara/iris/utils/UsingEntry.h"

namespace tesmara::hscript {

using iris::utils::UsingEntry;
using iris::utils::UsingHandler;
using runtime::Args;
using runtime::Symbol;

namespace {

EnumRef custom(const std::string& message) { return ErrorDef::make(ErrorDef::ECustom, Dynamic(message)); }

const runtime::ClassInfo* registered(const char* name) { return runtime::Registry::findClass(name); }

// Whether a receiver of kind `t` (with its class or enumeration) passes the
// receiver type an extension map asks for.
bool receiverFits(const runtime::EnumValue& wanted, runtime::Type::ValueType t, const runtime::ClassInfo* cls,
                  const runtime::EnumInfo* enm) {
  using VT = runtime::Type::ValueType;
  // A map value from some other enumeration matches no receiver at all, so the function it stands
  // beside is not offered.
  if (wanted.enumInfo() != runtime::Type::valueTypeEnum()) return false;
  auto kind = static_cast<VT>(wanted.index());
  const std::vector<Dynamic>& params = wanted.params();
  // Null when the wanted kind carries no parameter; for TClass and TEnum that means an instance of
  // whatever class or enumeration.
  Dynamic param = params.empty() ? Dynamic() : params[0];
  if (kind == VT::TClass) {
    if (t != VT::TClass) return false;
    if (param.isNull()) return true;
    // The map interface stands for itself and the four map classes.
    static const runtime::ClassInfo* const maps[] = {registered("IMap"), registered("StringMap"),
                                                     registered("IntMap"), registered("ObjectMap"),
                                                     registered("EnumValueMap")};
    // A map asking for IMap lets an IntMap receiver through here; one asking for StringMap goes on
    // to the plain comparison below and turns the same receiver away. `cls` is tested first
    // because a null one would match an empty slot in `maps`.
    if (maps[0] && param.asClass() == maps[0])
      return cls && std::find(std::begin(maps), std::end(maps), cls) != std::end(maps);
    return param == Dynamic(cls);
  }
  if (kind == VT::TEnum) {
    if (t != VT::TEnum) return false;
    return param.isNull() || param == Dynamic(enm);
  }
  // For the remaining kinds the index alone decides, and a parameter is ignored.
  return kind == t;
}

// An entry built from a class's "__irisUsing_" map: the functions the map
// names, on receivers of the type it gives for each.
class TypedUsing : public UsingHandler {
 public:
  void construct(Ref<runtime::MapObject> map, const runtime::ClassInfo* cls) {
    map_ = std::move(map);
    cls_ = cls;
  }

  // Null tells `callUsings` that this entry does not take the call, so both an unlisted name and a
  // receiver of the wrong type pass the call on to the next entry.
  Dynamic handle(const Dynamic& o, Symbol f, Args args) override {
    Dynamic key(f.str());
    if (!map_->exists(key)) return Dynamic();
    // A map value that is no enumeration value sets no condition: the function is then tried on
    // whatever receiver comes.
    if (runtime::EnumValue* wanted = map_->get(key).asEnum()) {
      const runtime::ClassInfo* cls = nullptr;
      const runtime::EnumInfo* enm = nullptr;
      runtime::Type::ValueType t = runtime::Type::typeOf(o, &cls, &enm);
      if (!receiverFits(*wanted, t, cls, enm)) return Dynamic();
    }
    Dynamic out;
    iris::utils::callStaticWith(cls_, f, o, args, out);
    return out;
  }

 private:
  // Shared with the class, not copied: the map is read again on each call, so later changes to it
  // count.
  Ref<runtime::MapObject> map_;
  // A plain pointer that keeps nothing alive; the class record has to outlast the entry.
  const runtime::ClassInfo* cls_ = nullptr;
};

// An entry built from any other class: each of its static functions that
// takes a parameter, on any receiver.
class PlainUsing : public UsingHandler {
 public:
  void construct(const runtime::ClassInfo* cls) { cls_ = cls; }

  Dynamic handle(const Dynamic& o, Symbol f, Args args) override {
    Dynamic out;
    iris::utils::callStaticWith(cls_, f, o, args, out, true);
    return out;
  }

 private:
  const runtime::ClassInfo* cls_ = nullptr;
};

bool contains(const runtime::Array& list, const UsingEntry* entry) {
  // Compared by identity, not by name: two separate entries that share a name count as different.
  return std::any_of(list.items.begin(), list.items.end(),
                     [entry](const Dynamic& v) { return v.asObject() == entry; });
}

}  // namespace

Dynamic Interp::getOrImportClass(const std::string& path) {
  // Proxies are keyed by the full path and win over a class of that path, which is then not looked
  // up.
  auto proxy = iris::Iris::importProxies.find(path);
  if (proxy != iris::Iris::importProxies.end()) return proxy->second;
  return Tools::getClass(path);
}

Dynamic Interp::evalImport(const ExprShape& s) {
  std::string path = s.name.str();
  Dynamic alias = enumArg(s.from.get(), 1);
  std::string suffix = alias.isNull() ? std::string() : " named " + alias.toString();
  // Tested before the names already imported, so a blocked path is reported even when its short
  // name is known.
  if (iris::Iris::isBlockedImport(path))
    error(custom("You cannot add a blacklisted import, for class " + path + suffix));
  size_t dot = path.rfind('.');
  // "a.b.C" is kept under "C"; a path without a dot is its own short name.
  std::string shortName = dot == std::string::npos ? path : path.substr(dot + 1);
  auto known = imports->entries.find(shortName);
  if (known != imports->entries.end()) return known->second;
  Dynamic value = getOrImportClass(path);
  if (value.isNull()) {
    warn(custom("Import" + suffix + " of class " + path + " could not be added"));
    return Dynamic();
  }
  imports->entries[shortName] = value;
  // The alias is added beside the short name, so a script can use either one.
  if (!alias.isNull()) imports->entries[alias.toString()] = value;
  return Dynamic();
}

// Activates the extension `name` for this interpreter: an entry of that name in the shared list is
// reused, and only when there is none is one built from the class.
void Interp::useUsing(const std::string& name) {
  if (!usings) usings = runtime::makeArray();
  runtime::Array* shared = iris::Iris::registeredUsingEntries.asArray();
  if (!shared)
    warn(custom("Iris.registeredUsingEntries is not an array; the using entry " + name +
                " stays with this script alone"));
  if (shared) {
    Ref<runtime::Array> keep(shared);
    for (const Dynamic& item : shared->items) {
      auto* entry = item.as<UsingEntry>();
      if (!entry) {
        warn(custom("Iris.registeredUsingEntries holds " + item.toString() + ", which is not a UsingEntry"));
        continue;
      }
      if (!(entry->name.isString() && entry->name.stringRef() == name)) continue;
      // Repeating the same `using` must not list the entry twice, or its function could be asked
      // twice for one call.
      if (!contains(*usings, entry)) usings->push(item);
      return;
    }
  }
  const runtime::ClassInfo* cls = Tools::getClass(name).asClass();
  if (!cls) {
    warn(custom("Unknown using class " + name));
    return;
  }
  std::string mapName = "__irisUsing_" + name;
  // The first 12 characters are the prefix "__irisUsing_", so only the class path is rewritten:
  // "a.b.Tools" gives "__irisUsing_a_b_Tools".
  std::replace(mapName.begin() + 12, mapName.end(), '.', '_');
  Symbol mapField(mapName);
  Dynamic call;
  // Having the field settles the choice: a class whose map is null or no map adds nothing, rather
  // than being treated as a plain one.
  if (runtime::Reflect::hasField(Dynamic(cls), mapField)) {
    Dynamic map = runtime::Reflect::field(Dynamic(cls), mapField);
    if (map.isNull()) return;
    auto* offered = map.as<runtime::MapObject>();
    if (!offered) {
      warn(custom(cls->name() + "." + mapName + " is not a map, so using " + name + " adds nothing"));
      return;
    }
    call = Dynamic(runtime::make<TypedUsing>(Ref<runtime::MapObject>(offered), cls));
  } else {
    call = Dynamic(runtime::make<PlainUsing>(cls));
  }
  auto entry = runtime::make<UsingEntry>(Dynamic(name), call);
  // Sharing the new entry lets the next `using` of this name find it in the loop above instead of
  // building another.
  if (shared) shared->push(Dynamic(entry));
  usings->push(Dynamic(entry));
}

// Leaves the shared list alone and does not look for an entry of the same name, so registering a
// name twice makes two entries, asked in the order they were added.
Dynamic Interp::registerUsingLocal(const Dynamic& name, const Dynamic& call) {
  auto entry = runtime::make<UsingEntry>(name, call);
  if (!usings) usings = runtime::makeArray();
  usings->push(Dynamic(entry));
  return Dynamic(entry);
}

// Asks the entries in order and stops at the first result that is not null; null means none
// answered. `usings` must already be set, since the list is read without a test.
Dynamic Interp::callUsings(const Dynamic& o, Symbol f, Args args) {
  // An entry may change the list while it runs.
  Ref<runtime::Array> active = usings;
  // The index and the size are read afresh on every pass because a push can move the items; an
  // entry added during the walk is asked in the same walk.
  for (size_t i = 0; i < active->items.size(); ++i) {
    Ref<UsingEntry> entry(active->items[i].as<UsingEntry>());
    if (!entry) continue;
    Dynamic result;
    if (auto* native = dynamic_cast<UsingHandler*>(entry->call.asObject())) {
      // The handler is held on its own, since the code it runs could put something else in
      // `entry->call`.
      Ref<runtime::Function> keep(native);
      result = native->handle(o, f, args);
    } else {
      // A script's handler gets three arguments, the receiver, the function's name as text and one
      // array of the call's arguments, where a native one takes them unpacked.
      Dynamic callArgs[] = {o, Dynamic(f.str()), Dynamic(runtime::makeArray({args.begin(), args.end()}))};
      result = call(Dynamic(), entry->call, callArgs);
    }
    if (!result.isNull()) return result;
  }
  return Dynamic();
}

RUNTIME_REGISTER() {
  runtime::ClassBuilder<Interp>("tesmara.hscript.Interp")
      .method("getOrImportClass", &Interp::getOrImportClass)
      .method("useUsing", &Interp::useUsing)
      .method("registerUsingLocal", &Interp::registerUsingLocal);
}

}  // namespace tesmara::hscript
