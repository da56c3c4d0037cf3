#include "tempra/api/PresenceKit.h"

namespace tempra::api {

namespace {

std::recursive_mutex& callLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::shared_ptr<PresenceKit::Backend>& slot() {
  static std::shared_ptr<PresenceKit::Backend> backend = std::make_shared<PresenceKit::Backend>();
  return backend;
}

}  // namespace

void PresenceKit::setBackend(std::shared_ptr<Backend> backend) {
  std::lock_guard<std::recursive_mutex> guard(callLock());
  slot() = backend ? std::move(backend) : std::make_shared<Backend>();
}

std::shared_ptr<PresenceKit::Backend> PresenceKit::backend() { return slot(); }

// Handlers run inside `process` and may send a presence themselves, on the
// same thread: the lock is re-entrant for that.
void PresenceKit::start(const Options& options) {
  std::lock_guard<std::recursive_mutex> guard(callLock());
  backend()->start(options);
}

void PresenceKit::process() {
  std::lock_guard<std::recursive_mutex> guard(callLock());
  backend()->process();
}

void PresenceKit::presence(const Presence& presence) {
  std::lock_guard<std::recursive_mutex> guard(callLock());
  backend()->presence(presence);
}

void PresenceKit::shutdown() {
  std::lock_guard<std::recursive_mutex> guard(callLock());
  backend()->shutdown();
}

}  // namespace tempra::api
