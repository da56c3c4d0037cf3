#pragma once
// Maps keyed by text, by Int or by object identity. Their order is not
// promised; callers that show entries sort them.

#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"

namespace runtime {

class MapObject : public Object {
  RUNTIME_OBJECT(MapObject)
 public:
  virtual Dynamic get(const Dynamic& key) const = 0;
  virtual void set(const Dynamic& key, Dynamic value) = 0;
  virtual bool exists(const Dynamic& key) const = 0;
  virtual bool remove(const Dynamic& key) = 0;
  virtual std::vector<Dynamic> keys() const = 0;
  virtual void clear() = 0;
  virtual size_t size() const = 0;
  std::string toString() const override;
};

class StringMap : public MapObject {
  RUNTIME_OBJECT(StringMap)
 public:
  Dynamic get(const Dynamic& key) const override;
  void set(const Dynamic& key, Dynamic value) override { entries[key.toString()] = std::move(value); }
  bool exists(const Dynamic& key) const override { return entries.count(key.toString()) > 0; }
  bool remove(const Dynamic& key) override { return entries.erase(key.toString()) > 0; }
  std::vector<Dynamic> keys() const override;
  void clear() override { entries.clear(); }
  size_t size() const override { return entries.size(); }

  std::unordered_map<std::string, Dynamic> entries;
};

class IntMap : public MapObject {
  RUNTIME_OBJECT(IntMap)
 public:
  Dynamic get(const Dynamic& key) const override;
  void set(const Dynamic& key, Dynamic value) override { entries[key.asInt()] = std::move(value); }
  bool exists(const Dynamic& key) const override { return entries.count(key.asInt()) > 0; }
  bool remove(const Dynamic& key) override { return entries.erase(key.asInt()) > 0; }
  std::vector<Dynamic> keys() const override;
  void clear() override { entries.clear(); }
  size_t size() const override { return entries.size(); }

  std::unordered_map<int32_t, Dynamic> entries;
};

class ObjectMap : public MapObject {
  RUNTIME_OBJECT(ObjectMap)
 public:
  Dynamic get(const Dynamic& key) const override;
  void set(const Dynamic& key, Dynamic value) override;
  bool exists(const Dynamic& key) const override { return entries.count(key.asObject()) > 0; }
  bool remove(const Dynamic& key) override { return entries.erase(key.asObject()) > 0; }
  std::vector<Dynamic> keys() const override;
  void clear() override { entries.clear(); }
  size_t size() const override { return entries.size(); }

  // The key is kept alive by the entry.
  std::unordered_map<Object*, std::pair<Ref<Object>, Dynamic>> entries;
};

}  // namespace runtime
