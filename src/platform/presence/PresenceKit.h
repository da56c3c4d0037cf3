#pragma once
// The rich-presence layer: the four calls of a presence library and the
// handlers it calls back, over a replaceable backend. The default backend
// speaks to the desktop chat client over its local socket and does nothing
// while none answers; tests install a recording one.
//
// Calls from the main thread and the client thread are serialised here, so
// a backend is never entered by two threads at once; no backend call waits
// for the peer.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::presence {

class PresenceKit {
 public:
  struct Handlers {
    std::function<void()> onReady;
    std::function<void(int code, const std::string& message)> onError;
    std::function<void(int code, const std::string& message)> onDisconnected;
  };
  struct Options {
    std::string clientID;
    Handlers handlers;
  };
  // One presence; an absent text reaches the library as null, an absent
  // time as 0.
  struct Presence {
    std::optional<std::string> details;
    std::optional<std::string> state;
    std::optional<std::string> largeImageKey;
    std::optional<std::string> largeImageText;
    std::optional<std::string> smallImageKey;
    std::optional<int64_t> startTimestamp;
    std::optional<int64_t> endTimestamp;
  };

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void start(const Options& options) {}
    // Runs pending handlers on the calling thread.
    virtual void process() {}
    virtual void presence(const Presence& presence) {}
    virtual void shutdown() {}
  };

  // Null restores the default backend.
  static void setBackend(std::shared_ptr<Backend> backend);

  static void start(const Options& options);
  static void process();
  static void presence(const Presence& presence);
  static void shutdown();

  // The client thread: runs `starting`, starts the layer with `options`,
  // runs `started`, then calls `process` every `interval` (read anew each
  // time) until `stopClient`. A running client thread is stopped first.
  static void runClient(const Options& options, std::function<std::chrono::milliseconds()> interval,
                        std::function<void()> starting = {}, std::function<void()> started = {});
  // Wakes the client thread, ends its `process` calls and joins it; then
  // shuts the layer down.
  static void stopClient();
  static bool clientRunning();

 private:
  static std::shared_ptr<Backend> backend();
};

}  // namespace platform::presence
