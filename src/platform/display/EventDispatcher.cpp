/*
 * Stores listeners in the order they were added and calls those whose type matches. Dispatch
 * serves this node alone; it does not walk up to parents. Listeners may add or remove others while
 * an event runs.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

namespace platform::display {

// Both overloads draw on the same counter, so an id names one listener whichever kind it is.
uint64_t EventDispatcher::addEventListener(const std::string& type, Listener listener) {
  listeners_.push_back({nextId_, type, std::move(listener)});
  return nextId_++;
}

uint64_t EventDispatcher::addEventListener(const std::string& type, EventListener listener) {
  listeners_.push_back({nextId_, type, nullptr, std::move(listener)});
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
  Event event(type);
  dispatchEvent(event);
}

void EventDispatcher::dispatchEvent(Event& event) {
  runtime::Ref<EventDispatcher> keep(this);  // a listener may drop the last reference
  // Set just once, so an event passed on to another node keeps its first target while
  // currentTarget follows.
  if (!event.target) event.target = this;
  event.currentTarget = this;
  std::vector<Entry> snapshot;
  // Listeners added during the dispatch are not in this copy and wait for the next event.
  for (const auto& e : listeners_)
    if (e.type == event.type) snapshot.push_back(e);
  for (const auto& e : snapshot) {
    if (event.immediatePropagationStopped()) break;
    // One removed by an earlier listener is not called any more.
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                  [&](const Entry& l) { return l.id == e.id; });
    if (!stillThere) continue;
    if (e.eventListener)
      e.eventListener(event);
    else
      e.listener(event.type);
  }
}

}  // namespace platform::display
