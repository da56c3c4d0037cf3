/*
 * Keeps listeners as shared entries sorted by falling priority; the `removed` flag lets a dispatch
 * walking its copy see what left the real list meanwhile.
 */
#include "platform/video/VideoEvent.h"

#include <algorithm>

namespace platform::video {

VideoEvent::Id VideoEvent::add(Listener listener, bool once, int priority) {
  auto entry = std::make_shared<Entry>(Entry{nextId_++, priority, once, false, std::move(listener)});
  // Goes before the first lower priority: into 5, 0, 0 a new 3 lands second and a new 0 last.
  auto at = std::find_if(entries_.begin(), entries_.end(),
                         [priority](const auto& e) { return e->priority < priority; });
  entries_.insert(at, std::move(entry));
  return nextId_ - 1;
}

bool VideoEvent::remove(Id id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return false;
  (*it)->removed = true;
  entries_.erase(it);
  return true;
}

void VideoEvent::removeAll() {
  for (auto& entry : entries_) entry->removed = true;
  entries_.clear();
}

void VideoEvent::dispatch() {
  if (entries_.empty()) return;
  const std::vector<std::shared_ptr<Entry>> snapshot = entries_;
  for (const auto& entry : snapshot) {
    if (entry->removed) continue;
    // Dropped before the call, so a dispatch nested inside the listener does not run it twice.
    if (entry->once) remove(entry->id);
    // The listener may remove itself, which must not free what runs.
    Listener listener = entry->listener;
    listener();
  }
}

}  // namespace platform::video
