#pragma once
// Listeners of one event type. Higher priority first; equal priorities in
// registration order. A listener added during a dispatch first hears the next
// event; one removed during a dispatch hears nothing more.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::input {

template <class E>
class EventDispatcher {
 public:
  using Listener = std::function<void(E&)>;
  using Id = uint64_t;

  Id add(Listener listener, int priority = 0) {
    auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, std::move(listener), false});
    auto at = std::find_if(entries_.begin(), entries_.end(),
                           [priority](const auto& e) { return e->priority < priority; });
    entries_.insert(at, entry);
    return entry->id;
  }

  bool remove(Id id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return false;
    (*it)->removed = true;
    entries_.erase(it);
    return true;
  }

  void clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
  }

  bool has(Id id) const {
    return std::any_of(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  }
  size_t size() const { return entries_.size(); }

  void dispatch(E& event) {
    if (entries_.empty()) return;
    // Listeners may add, remove or dispatch again while they run, so each
    // dispatch walks a copy of the list. The copies are kept per nesting
    // depth and reused, so a warm dispatch allocates nothing.
    const size_t depth = depth_++;
    struct Leave {
      EventDispatcher& d;
      size_t depth;
      ~Leave() {
        d.snapshots_[depth].clear();
        --d.depth_;
      }
    };
    if (snapshots_.size() <= depth) snapshots_.resize(depth + 1);
    snapshots_[depth] = entries_;
    Leave leave{*this, depth};
    // Indexed, since a nested dispatch may grow `snapshots_`.
    for (size_t i = 0; i < snapshots_[depth].size(); ++i) {
      Entry& entry = *snapshots_[depth][i];
      if (entry.removed) continue;
      entry.listener(event);
      if (event.isImmediatePropagationStopped()) break;
    }
  }

 private:
  struct Entry {
    Id id;
    int priority;
    Listener listener;
    bool removed;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  std::vector<std::vector<std::shared_ptr<Entry>>> snapshots_;
  size_t depth_ = 0;
  Id nextId_ = 1;
};

}  // namespace platform::input
