#pragma once
// Listeners of one video event. Higher priority first; equal priorities in
// the order added. A listener added for once is dropped before it runs. A
// dispatch walks a copy of the list, so listeners may add, remove or clear
// listeners while it runs: one removed meanwhile is not called, one added
// first hears the next dispatch. The owner stays alive through a dispatch.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform::video {

class VideoEvent {
 public:
  using Listener = std::function<void()>;
  using Id = uint64_t;

  Id add(Listener listener, bool once = false, int priority = 0);
  bool remove(Id id);
  void removeAll();
  size_t size() const { return entries_.size(); }
  void dispatch();

 private:
  struct Entry {
    Id id;
    int priority;
    bool once;
    bool removed;
    Listener listener;
  };
  std::vector<std::shared_ptr<Entry>> entries_;
  Id nextId_ = 1;
};

}  // namespace platform::video
