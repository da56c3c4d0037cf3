/*
 * Keeps the entries and the list of names in step, and marks each change with a stamp from one
 * counter shared by all maps.
 */
#include "tempra/modchart/NamedMap.h"

#include <algorithm>
#include <atomic>

#include "runtime/ChangeCount.h"

namespace tempra::modchart {

using runtime::Dynamic;

namespace {

std::atomic<uint64_t> lastStamp{0};

}  // namespace

NamedMap::NamedMap() { changed(); }

void NamedMap::changed() {
  // `fetch_add` returns the old count, so the first stamp is 1 and 0 never belongs to a
  // constructed map.
  stamp_ = lastStamp.fetch_add(1, std::memory_order_relaxed) + 1;
  runtime::changes::note();
}

void NamedMap::set(const Dynamic& key, Dynamic value) {
  std::string name = key.toString();
  auto [it, added] = entries.insert_or_assign(name, std::move(value));
  // Replacing a value keeps the name's original place in the order.
  if (added) order_.emplace_back(it->first);
  changed();
}

bool NamedMap::remove(const Dynamic& key) {
  const std::string name = key.toString();
  if (!entries.erase(name)) return false;
  changed();
  order_.erase(std::find_if(order_.begin(), order_.end(), [&](const Dynamic& k) { return k.stringRef() == name; }));
  return true;
}

std::vector<Dynamic> NamedMap::keys() const { return order_; }

void NamedMap::clear() {
  entries.clear();
  order_.clear();
  changed();
}

}  // namespace tempra::modchart
