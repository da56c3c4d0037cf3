#pragma once
// A map from names to values that keeps the order in which names entered
// it: submodifiers register in the order their owner lists them, and the
// timeline walks its modifiers in registration order. Scripts see it as a
// plain string map; `find` looks a name up without building a key.
//
// Every change gives the map a new stamp, one no map has had before, so a
// reader that noted (map, stamp) knows its look-ups still hold without
// looking again.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/Map.h"

namespace tempra::modchart {

class NamedMap : public runtime::StringMap {
 public:
  NamedMap();
  void set(const runtime::Dynamic& key, runtime::Dynamic value) override;
  bool remove(const runtime::Dynamic& key) override;
  std::vector<runtime::Dynamic> keys() const override;
  void clear() override;

  // The value under a name, null when there is none.
  const runtime::Dynamic* find(const std::string& name) const {
    auto it = entries.find(name);
    return it == entries.end() ? nullptr : &it->second;
  }
  template <class T>
  T* findAs(const std::string& name) const {
    const runtime::Dynamic* found = find(name);
    return found ? found->as<T>() : nullptr;
  }
  // The names in order of entry.
  const std::vector<runtime::Dynamic>& order() const { return order_; }
  uint64_t stamp() const { return stamp_; }

 private:
  void changed();

  std::vector<runtime::Dynamic> order_;
  uint64_t stamp_ = 0;
};

}  // namespace tempra::modchart
