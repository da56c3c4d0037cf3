#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace platform::display {

uint64_t EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  listeners_.push_back({nextId_, type, std::move(listener)});
  return nextId_++;
}

void EventDispatcher::removeEventListener(uint64_t id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(),
                     [&](const Entry& e) { return e.type == type; });
}

void EventDispatcher::dispatchEvent(const std::string& type) {
  runtime::Ref<EventDispatcher> keep(this);  // a listener may drop the last reference
  std::vector<Entry> snapshot = listeners_;
  for (const auto& e : snapshot) {
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                  [&](const Entry& l) { return l.id == e.id; });
    if (e.type == type && stillThere) e.listener(type);
  }
}

}  // namespace platform::display
