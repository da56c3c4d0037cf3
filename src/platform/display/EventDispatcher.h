#pragma once
// Named events with plain listeners: enough for frame ticks, loading
// progress and the signals display objects send each other.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/Object.h"

namespace platform::display {

class EventDispatcher : public runtime::Object {
  RUNTIME_OBJECT(EventDispatcher)

 public:
  using Listener = std::function<void(const std::string& type)>;

  // Returns an id for `removeEventListener`.
  uint64_t addEventListener(const std::string& type, Listener listener);
  void removeEventListener(uint64_t id);
  bool hasEventListener(const std::string& type) const;
  // Listeners added or removed while dispatching take effect next time.
  void dispatchEvent(const std::string& type);

 private:
  struct Entry {
    uint64_t id;
    std::string type;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace platform::display
