#pragma once
// Maps keyed by text, by Int, by object identity (texts by their content)
// and by enumeration value (compared structurally). Their order is not
// promised; callers that show entries sort them.

#include <unordered_map>
#include <vector>

#include "runtime/Dynamic.h"
#include "runtime/Enum.h"

namespace runtime {

class ArrayIterator;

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
  // The values, and the keys, as iterators over a snapshot.
  Ref<ArrayIterator> iterator() const;
  Ref<ArrayIterator> keyIterator() const;
  // A map met again inside itself is written "{...}" (see TextGuard).
  std::string toString() const override;
};

class StringMap : public MapObject {
  RUNTIME_OBJECT(StringMap)
 public:
  ~StringMap() override;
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
  ~IntMap() override;
  Dynamic get(const Dynamic& key) const override;
  void set(const Dynamic& key, Dynamic value) override { entries[key.asInt()] = std::move(value); }
  bool exists(const Dynamic& key) const override { return entries.count(key.asInt()) > 0; }
  bool remove(const Dynamic& key) override { return entries.erase(key.asInt()) > 0; }
  std::vector<Dynamic> keys() const override;
  void clear() override { entries.clear(); }
  size_t size() const override { return entries.size(); }

  std::unordered_map<int32_t, Dynamic> entries;
};

// Objects by identity; a String counts as an object and is keyed by its
// text. Any other key (null, a number, a Bool) is refused with an error
// rather than filed where other keys would meet it.
class ObjectMap : public MapObject {
  RUNTIME_OBJECT(ObjectMap)
 public:
  ~ObjectMap() override;
  Dynamic get(const Dynamic& key) const override;
  void set(const Dynamic& key, Dynamic value) override;
  bool exists(const Dynamic& key) const override;
  bool remove(const Dynamic& key) override;
  std::vector<Dynamic> keys() const override;
  void clear() override {
    entries.clear();
    texts.clear();
  }
  size_t size() const override { return entries.size() + texts.size(); }

  // The key is kept alive by the entry.
  std::unordered_map<Object*, std::pair<Ref<Object>, Dynamic>> entries;
  std::unordered_map<std::string, Dynamic> texts;
};

// Enumeration values as keys: two values of the same constructor with equal
// arguments are one key. Any other key is refused with an error.
class EnumValueMap : public MapObject {
  RUNTIME_OBJECT(EnumValueMap)
 public:
  ~EnumValueMap() override;
  Dynamic get(const Dynamic& key) const override;
  void set(const Dynamic& key, Dynamic value) override;
  bool exists(const Dynamic& key) const override;
  bool remove(const Dynamic& key) override;
  std::vector<Dynamic> keys() const override;
  void clear() override { entries.clear(); }
  size_t size() const override { return entries.size(); }

 private:
  struct Hash {
    size_t operator()(const Ref<EnumValue>& v) const;
  };
  struct Same {
    bool operator()(const Ref<EnumValue>& a, const Ref<EnumValue>& b) const { return a->equals(*b); }
  };
  std::unordered_map<Ref<EnumValue>, Dynamic, Hash, Same> entries;
};

}  // namespace runtime
