#include "runtime/Map.h"

namespace runtime {

std::string MapObject::toString() const {
  std::string out = "{";
  bool first = true;
  for (const auto& key : keys()) {
    if (!first) out += ", ";
    first = false;
    out += key.toString() + " => " + get(key).toString();
  }
  return out + "}";
}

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

Dynamic ObjectMap::get(const Dynamic& key) const {
  auto it = entries.find(key.asObject());
  return it == entries.end() ? Dynamic() : it->second.second;
}

void ObjectMap::set(const Dynamic& key, Dynamic value) {
  Object* k = key.asObject();
  entries[k] = {Ref<Object>(k), std::move(value)};
}

std::vector<Dynamic> ObjectMap::keys() const {
  std::vector<Dynamic> out;
  for (const auto& [k, v] : entries) out.emplace_back(k);
  return out;
}

}  // namespace runtime
