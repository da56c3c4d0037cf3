#pragma once
// Rich presence: what the player is doing, for the desktop chat client.
// `initialize` starts a client thread that starts the presence layer and
// then lets it run its handlers every two seconds; screens send presences
// from the main thread. `shutdown` stops that thread before the layer.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Args.h"
#include "runtime/Object.h"
#include "platform/presence/PresenceKit.h"

struct lua_State;

namespace tempra::api {

using platform::presence::PresenceKit;

class DiscordClient : public runtime::Object {
  RUNTIME_OBJECT(DiscordClient)
 public:
  // The application id the presence is shown under.
  static const std::string kClientID;

  static std::vector<std::string> discordPresences;
  // Written and read on the main thread only.
  static bool isInitialized;
  // Between two runs of the layer's handlers; tests shorten it.
  static std::chrono::milliseconds processInterval;
  // Milliseconds since the Unix epoch; tests install a fake.
  static std::function<double()> now;

  // Does not wait for the client thread.
  static void initialize();
  static void changePresence(const std::string& details, const std::optional<std::string>& state,
                             const std::optional<std::string>& smallImageKey = {},
                             std::optional<bool> hasStartTimestamp = {}, std::optional<double> endTimestamp = {});
  static void shutdown();
  // Makes "changePresence" a global of the Lua state that forwards its first
  // five arguments here; those the script leaves out arrive as null.
  static void addLuaCallbacks(lua_State* lua);

  static void onReady();
  static void onError(int errorCode, const std::string& message);
  static void onDisconnected(int errorCode, const std::string& message);

  // What `changePresence` sends.
  static PresenceKit::Presence presenceRecord(const std::string& details, const std::optional<std::string>& state,
                                              const std::optional<std::string>& smallImageKey,
                                              std::optional<bool> hasStartTimestamp,
                                              std::optional<double> endTimestamp);
  // Whether the client thread is running.
  static bool running();
};

}  // namespace tempra::api
