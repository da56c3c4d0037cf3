#pragma once
// The rich-presence layer under `DiscordClient`: the four calls of the
// presence library and the handlers it calls back, over a replaceable
// backend. The default backend does nothing, so the game never reaches
// out to another program; tests install a recording one.
//
// Calls from the main thread and the client thread are serialised here, so
// a backend is never entered by two threads at once.

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tempra::api {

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

  // Null restores the backend that does nothing.
  static void setBackend(std::shared_ptr<Backend> backend);

  static void start(const Options& options);
  static void process();
  static void presence(const Presence& presence);
  static void shutdown();

 private:
  static std::shared_ptr<Backend> backend();
};

}  // namespace tempra::api
