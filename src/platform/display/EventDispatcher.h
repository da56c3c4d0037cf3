#pragma once
// Named events with plain listeners: enough for frame ticks, loading
// progress and the signals display objects send each other.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/Event.h"
#include "runtime/Object.h"

namespace platform::display {

class EventDispatcher : public runtime::Object {
  RUNTIME_OBJECT(EventDispatcher)

 public:
  using Listener = std::function<void(const std::string& type)>;
  using EventListener = std::function<void(Event& event)>;

  // Returns an id for `removeEventListener`.
  uint64_t addEventListener(const std::string& type, Listener listener);
  uint64_t addEventListener(const std::string& type, EventListener listener);
  void removeEventListener(uint64_t id);
  bool hasEventListener(const std::string& type) const;
  // Listeners added or removed while dispatching take effect next time.
  void dispatchEvent(const std::string& type);
  // Runs this node's listeners for `event` alone, with this node as the
  // current target (and as the target when none is set).
  void dispatchEvent(Event& event);

 private:
  struct Entry {
    uint64_t id;
    std::string type;
    Listener listener{};
    EventListener eventListener{};
  };
  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
};

}  // namespace platform::display
