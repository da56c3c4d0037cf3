/*
 * Script-facing maps over hash tables, with the shared walking and printing written once in
 * MapObject on top of the virtual `keys` and `get`. A script call arrives through the handlers in
 * `registerMap`, which fill in absent arguments with null and pass them to the map's own method.
 * There the key is turned into the form the table is keyed by: text, Int, object pointer or
 * enumeration value. The destructors hand the held values, and the keys that are objects, to
 * `releaseContents` before the tables themselves die.
 */
#include "runtime/Map.h"

#include <functional>

#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/ReleaseQueue.h"
#include "runtime/TextGuard.h"

namespace runtime {

// Values are looked up key by key into a fresh array, so a script may change the map during the
// loop without disturbing it. A later change is not seen by that loop.
Ref<ArrayIterator> MapObject::iterator() const {
  auto values = makeArray();
  for (const Dynamic& key : keys()) values->push(get(key));
  return values->iterator();
}

Ref<ArrayIterator> MapObject::keyIterator() const { return makeArray(keys())->iterator(); }

// An empty map gives "{}", and two entries read like "{a => 1, b => 2}", in whatever order the
// table holds them. Only text built in full is reported to `TextGuard::wrote`; the "{...}" of a
// nested meeting returns earlier.
std::string MapObject::toString() const {
  TextGuard guard(this);
  if (!guard.entered()) return "{...}";
  std::string out = "{";
  bool first = true;
  for (const auto& key : keys()) {
    if (!first) out += ", ";
    first = false;
    out += key.toString() + " => " + get(key).toString();
  }
  out += "}";
  TextGuard::wrote(out.size());
  return out;
}

StringMap::~StringMap() {
  releaseContents([this](auto let) {
    for (auto& entry : entries) let(entry.second);
  });
}

IntMap::~IntMap() {
  releaseContents([this](auto let) {
    for (auto& entry : entries) let(entry.second);
  });
}

ObjectMap::~ObjectMap() {
  releaseContents([this](auto let) {
    for (auto& [raw, entry] : entries) {
      // The entry's own reference is dropped once `key` holds the object, so the one passed to
      // `let` does not leave a second behind in the table. The table is keyed by the raw pointer,
      // which is never followed here.
      Dynamic key(entry.first.get());
      entry.first.reset();
      let(key);
      let(entry.second);
    }
    for (auto& entry : texts) let(entry.second);
  });
}

EnumValueMap::~EnumValueMap() {
  releaseContents([this](auto let) {
    // Keys inside the table are const and cannot be emptied in place as ObjectMap does. Second
    // references are collected, the table is cleared, and only then are the keys let go.
    std::vector<Dynamic> keys;
    keys.reserve(entries.size());
    for (auto& [key, value] : entries) {
      keys.emplace_back(key.get());
      let(value);
    }
    entries.clear();
    for (Dynamic& key : keys) let(key);
  });
}

// A missing key and a stored null both read as null; `exists` tells them apart.
Dynamic StringMap::get(const Dynamic& key) const {
  auto it = entries.find(key.toString());
  return it == entries.end() ? Dynamic() : it->second;
}

std::vector<Dynamic> StringMap::keys() const {
  std::vector<Dynamic> out;
  for (const auto& [k, v] : entries) out.emplace_back(k);
  return out;
}

Dynamic IntMap::get(const Dynamic& key) const {
  auto it = entries.find(key.asInt());
  return it == entries.end() ? Dynamic() : it->second;
}

std::vector<Dynamic> IntMap::keys() const {
  std::vector<Dynamic> out;
  for (const auto& [k, v] : entries) out.emplace_back(k);
  return out;
}

namespace {

[[noreturn]] void refuseKey(const char* map, const Dynamic& key) {
  throw Error(std::string("Invalid key for ") + map + ": " + key.toString());
}

}  // namespace

Dynamic ObjectMap::get(const Dynamic& key) const {
  // Strings also count as objects, so this test must come first; otherwise two strings with equal
  // text would be two keys. A null object key simply finds nothing, since `set` never files one.
  if (key.isString()) {
    auto it = texts.find(key.stringRef());
    return it == texts.end() ? Dynamic() : it->second;
  }
  auto it = entries.find(key.asObject());
  return it == entries.end() ? Dynamic() : it->second.second;
}

void ObjectMap::set(const Dynamic& key, Dynamic value) {
  if (key.isString()) {
    texts[key.stringRef()] = std::move(value);
    return;
  }
  Object* k = key.asObject();
  if (!k) refuseKey("ObjectMap", key);
  // The pointer is both the table key and the owned reference beside it, so the address cannot be
  // reused by another object while the entry stands.
  entries[k] = {Ref<Object>(k), std::move(value)};
}

bool ObjectMap::exists(const Dynamic& key) const {
  if (key.isString()) return texts.count(key.stringRef()) > 0;
  return key.asObject() && entries.count(key.asObject()) > 0;
}

bool ObjectMap::remove(const Dynamic& key) {
  if (key.isString()) return texts.erase(key.stringRef()) > 0;
  return key.asObject() && entries.erase(key.asObject()) > 0;
}

std::vector<Dynamic> ObjectMap::keys() const {
  std::vector<Dynamic> out;
  for (const auto& [k, v] : entries) out.emplace_back(k);
  for (const auto& [k, v] : texts) out.emplace_back(k);
  return out;
}

// Arguments are left out of the hash, so equal values hash alike as the table requires. Values of
// one constructor with different arguments collide and are told apart by `Same`, which makes a map
// full of them slow to search.
size_t EnumValueMap::Hash::operator()(const Ref<EnumValue>& v) const {
  return std::hash<const void*>()(v->enumInfo()) ^ (static_cast<size_t>(v->index()) * 0x9E3779B97F4A7C15ull);
}

namespace {

// Null when the key is no enumeration value. Callers test for that before touching the table,
// because `Hash` and `Same` reach through the key and would raise a null reference error.
Ref<EnumValue> enumKey(const Dynamic& key) { return Ref<EnumValue>(key.asEnum()); }

}  // namespace

Dynamic EnumValueMap::get(const Dynamic& key) const {
  auto k = enumKey(key);
  if (!k) return Dynamic();
  auto it = entries.find(k);
  return it == entries.end() ? Dynamic() : it->second;
}

void EnumValueMap::set(const Dynamic& key, Dynamic value) {
  auto k = enumKey(key);
  if (!k) refuseKey("EnumValueMap", key);
  entries[k] = std::move(value);
}

bool EnumValueMap::exists(const Dynamic& key) const {
  auto k = enumKey(key);
  return k && entries.count(k) > 0;
}

bool EnumValueMap::remove(const Dynamic& key) {
  auto k = enumKey(key);
  return k && entries.erase(k) > 0;
}

std::vector<Dynamic> EnumValueMap::keys() const {
  std::vector<Dynamic> out;
  for (const auto& [k, v] : entries) out.emplace_back(k);
  return out;
}

namespace {

// The shared null is static because a reference to it is returned. A script calling `set` with
// just a key therefore stores null under it.
const Dynamic& argAt(Args args, size_t i) {
  static const Dynamic none;
  return i < args.size() ? args[i] : none;
}

// Script `keys` answers with `keyIterator`, not with the C++ vector of the same name.
template <class M>
void registerMap(const char* name) {
  ClassBuilder<M>(name)
      .implements("IMap")
      .template constructor<>()
      .rawMethod("get", 1, [](M* m, Args a) { return m->get(argAt(a, 0)); })
      .rawMethod("set", 2,
                 [](M* m, Args a) {
                   m->set(argAt(a, 0), argAt(a, 1));
                   return Dynamic();
                 })
      .rawMethod("exists", 1, [](M* m, Args a) { return Dynamic(m->exists(argAt(a, 0))); })
      .rawMethod("remove", 1, [](M* m, Args a) { return Dynamic(m->remove(argAt(a, 0))); })
      .rawMethod("keys", 0, [](M* m, Args) { return Dynamic(m->keyIterator()); })
      .rawMethod("iterator", 0, [](M* m, Args) { return Dynamic(m->iterator()); })
      .rawMethod("toString", 0, [](M* m, Args) { return Dynamic(m->toString()); });
}

}  // namespace

RUNTIME_REGISTER() {
  // MapObject is abstract, so it is registered without a constructor, as the interface the four
  // maps name.
  ClassBuilder<MapObject>("IMap");
  registerMap<StringMap>("StringMap");
  registerMap<IntMap>("IntMap");
  registerMap<ObjectMap>("ObjectMap");
  registerMap<EnumValueMap>("EnumValueMap");
}

}  // namespace runtime
