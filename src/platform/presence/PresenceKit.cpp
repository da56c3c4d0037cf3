#include "platform/presence/PresenceKit.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/presence/PipeBackend.h"

namespace platform::presence {

namespace {

std::recursive_mutex& callLock() {
  static std::recursive_mutex lock;
  return lock;
}

std::shared_ptr<PresenceKit::Backend> makeDefault() { return std::make_shared<PipeBackend>(); }

std::shared_ptr<PresenceKit::Backend>& slot() {
  static std::shared_ptr<PresenceKit::Backend> backend = makeDefault();
  return backend;
}

// The client thread and what wakes it.
struct ClientThread {
  std::mutex lock;
  std::condition_variable wake;
  bool stop = false;
  std::thread thread;
  // A process that ends without its exit event still stops the thread.
  ~ClientThread() {
    {
      std::lock_guard<std::mutex> guard(lock);
      stop = true;
    }
    wake.notify_all();
    if (thread.joinable()) thread.join();
  }
};

ClientThread& client() {
  // The thread uses the lock and the backend until it is joined, so both
  // are made first and outlive it at exit.
  callLock();
  slot();
  static ClientThread state;
  return state;
}

}  // namespace

void PresenceKit::setBackend(std::shared_ptr<Backend> backend) {
  std::lock_guard<std::recursive_mutex> guard(callLock());
  slot() = backend ? std::move(backend) : makeDefault();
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

void PresenceKit::runClient(const Options& options, std::function<std::chrono::milliseconds()> interval,
                            std::function<void()> starting, std::function<void()> started) {
  ClientThread& state = client();
  // Never two client threads.
  if (state.thread.joinable()) stopClient();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    state.stop = false;
  }
  state.thread = std::thread([options, interval = std::move(interval), starting = std::move(starting),
                              started = std::move(started)] {
    if (starting) starting();
    PresenceKit::start(options);
    if (started) started();
    ClientThread& state = client();
    std::unique_lock<std::mutex> guard(state.lock);
    while (!state.stop) {
      guard.unlock();
      PresenceKit::process();
      guard.lock();
      state.wake.wait_for(guard, interval(), [&] { return state.stop; });
    }
  });
}

void PresenceKit::stopClient() {
  ClientThread& state = client();
  {
    std::lock_guard<std::mutex> guard(state.lock);
    state.stop = true;
  }
  state.wake.notify_all();
  if (state.thread.joinable()) state.thread.join();
  shutdown();
}

bool PresenceKit::clientRunning() { return client().thread.joinable(); }

}  // namespace platform::presence
