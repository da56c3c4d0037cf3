/*
 * Turns the game's presence requests into records for the presence layer and wires that layer's
 * callbacks to the log. A call from C++, Lua or the runtime's scripts ends in `changePresence`,
 * which builds a record through `presenceRecord` and hands it on at once; no copy is kept here.
 * `initialize` passes the id, the handlers and the polling interval to the layer, which runs them
 * on its own thread. The static fields are shared by all callers, so tests that replace the clock
 * or the interval affect everyone.
 */
#include "tempra/api/DiscordClient.h"

#include <cmath>

#include "Main.h"
#include "llua/LuaFunction.h"
#include "llua/Lua_helper.h"
#include "platform/system/Log.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Function.h"

namespace tempra::api {

namespace {

void log(const std::string& text) { platform::system::Log::notice(text); }

// Adapts an untyped script call to `changePresence`. Missing trailing arguments and explicit nulls
// are treated alike: a call with one argument, "Menu", gives details "Menu" and leaves the state,
// image key and both times absent.
runtime::Dynamic changePresenceFromScript(runtime::Args a) {
  // The bounds check lets the code below ask for any of the five positions, whatever the script
  // passed.
  auto at = [&](size_t i) { return i < a.size() ? a[i] : runtime::Dynamic(); };
  auto text = [&](size_t i) -> std::optional<std::string> {
    const runtime::Dynamic v = at(i);
    if (v.isNull()) return std::nullopt;
    return v.toString();
  };
  const runtime::Dynamic start = at(3), end = at(4);
  // Details is the one text that cannot be absent in `changePresence`, so a null becomes the
  // literal word "null" here, as it does in the Lua binding.
  DiscordClient::changePresence(text(0).value_or("null"), text(1), text(2),
                                start.isNull() ? std::nullopt : std::optional<bool>(start.asBool()),
                                end.isNull() ? std::nullopt : std::optional<double>(end.asFloat()));
  return runtime::Dynamic();
}

}  // namespace

const std::string DiscordClient::kClientID = "1187426539021758464";

std::vector<std::string> DiscordClient::discordPresences = {
    "Lanterns Over the Quarry",
    "Static on Channel Nine",
    "Ode to a Misplaced Umbrella",
    "Gravel",
    "The Lighthouse Keeper Forgot the Words",
    "Sixteen Steps Down to the Boiler Room",
    "Marmalade Thunder",
    "A Very Long Walk Home Under Orange Streetlights While the Bus Drives Past Without Stopping",
    "Pocketful of Fuses",
    "Neon Heron",
    "Quiet, the Kettle Is Singing",
    "Parade of Wet Cardboard",
    "Second Verse, Same Raccoon",
    "Tin Can Telephone Serenade",
    "Undertow Waltz",
    "Midnight at the Laundromat",
    "Chalk Outline of a Dance",
    "Orbit",
    "The Vending Machine Knows My Name",
    "Forty Winks and a Drumroll",
    "Crooked Antenna Blues",
    "Paper Moon Over Parking Lot C",
    "Hiccup Symphony",
    "Rust Belt Lullaby",
    "Whistling Past the Server Room",
    "Confetti in the Gutter",
    "Snail Mail Shuffle",
    "Someone Left the Metronome Running",
    "Bruised Tangerine",
    "Last Train to Nowhere in Particular",
};

bool DiscordClient::isInitialized = false;
std::chrono::milliseconds DiscordClient::processInterval{2000};
// Wall-clock time rather than a steady clock, because the presence timestamps count from the Unix
// epoch. Present-day milliseconds fit a double exactly, so no precision is lost.
std::function<double()> DiscordClient::now = [] {
  using namespace std::chrono;
  return double(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
};

// Set `processInterval` before calling this, as its value is read here. The client's own log lines
// come from callbacks handed to the layer, so their order relative to "initialized" is not fixed.
void DiscordClient::initialize() {
  PresenceKit::Options options;
  options.clientID = kClientID;
  options.handlers.onReady = &DiscordClient::onReady;
  options.handlers.onError = &DiscordClient::onError;
  options.handlers.onDisconnected = &DiscordClient::onDisconnected;
  // The interval is captured by value, so the client thread does not read the static field while
  // another thread may be changing it. A later change therefore takes effect only for a client
  // started afterwards.
  PresenceKit::runClient(
      options, [interval = processInterval] { return interval; }, [] { log("Discord Client starting..."); },
      [] { log("Discord Client started."); });
  log("Discord Client initialized");
  // Records that a start was requested, not that the thread is up; `running` asks the layer for
  // that. `shutdown` leaves the flag as it is.
  isInitialized = true;
}

void DiscordClient::addLuaCallbacks(lua_State* lua) {
  using llua::LuaText;
  // The typed lambda has Lua's arguments converted before it runs. The name registered here is
  // what Lua scripts call, so changing it breaks them.
  llua::Lua_helper::add_callback(
      lua, "changePresence",
      runtime::Dynamic(llua::luaFunction([](LuaText details, LuaText state, LuaText smallImageKey,
                                            std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp) {
        changePresence(details.value_or("null"), state, smallImageKey, hasStartTimestamp, endTimestamp);
      })));
}

bool DiscordClient::running() { return PresenceKit::clientRunning(); }

void DiscordClient::shutdown() { PresenceKit::stopClient(); }

// Builds the record without sending it, so its result can be checked on its own. Callers give the
// end as a duration in milliseconds, while the record carries whole seconds. An absent time
// becomes 0 in the record rather than staying absent.
PresenceKit::Presence DiscordClient::presenceRecord(const std::string& details,
                                                    const std::optional<std::string>& state,
                                                    const std::optional<std::string>& smallImageKey,
                                                    std::optional<bool> hasStartTimestamp,
                                                    std::optional<double> endTimestamp) {
  const double start = hasStartTimestamp.value_or(false) ? now() : 0;
  double end = endTimestamp.value_or(0);
  // Shifts a positive duration by the start. With a start requested, `now` at 1700000000500 and an
  // end of 90000, the sum is 1700000090500, and the record gets 1700000000 and 1700000090. Zero is
  // left alone so that it keeps meaning no end time.
  if (end > 0) end = start + end;
  PresenceKit::Presence presence;
  presence.details = details;
  presence.state = state;
  presence.largeImageKey = "icon";
  presence.largeImageText = "Engine Version: " + Main::OSK_VERSION;
  presence.smallImageKey = smallImageKey;
  // Division comes before truncation, so the fraction of a second is dropped, not rounded.
  presence.startTimestamp = int64_t(std::trunc(start / 1000));
  presence.endTimestamp = int64_t(std::trunc(end / 1000));
  return presence;
}

void DiscordClient::changePresence(const std::string& details, const std::optional<std::string>& state,
                                   const std::optional<std::string>& smallImageKey,
                                   std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp) {
  PresenceKit::presence(presenceRecord(details, state, smallImageKey, hasStartTimestamp, endTimestamp));
}

// Sends a fixed presence once the layer reports that it is ready. It bypasses `presenceRecord`, so
// state, small image and times stay absent. A presence sent by a screen before this moment is
// followed by this one.
void DiscordClient::onReady() {
  PresenceKit::Presence presence;
  presence.details = "mod";
  presence.largeImageKey = "icon";
  presence.largeImageText = "mod";
  PresenceKit::presence(presence);
}

void DiscordClient::onError(int errorCode, const std::string& message) {
  log("Error! " + std::to_string(errorCode) + " : " + message);
}

// Only logs; nothing here restarts the client or changes `isInitialized`.
void DiscordClient::onDisconnected(int errorCode, const std::string& message) {
  log("Disconnected! " + std::to_string(errorCode) + " : " + message);
}

// These strings are the names scripts use to find the class and its members, so they must stay in
// step with the scripts rather than with the C++ names.
RUNTIME_REGISTER() {
  using D = DiscordClient;
  runtime::ClassBuilder<D> builder("tempra.api.DiscordClient");
  // An instance is the client loop itself, which never returns: made by
  // name on the main thread it would freeze the game.
  builder.info()->setConstructor([](runtime::Args) -> runtime::Ref<runtime::Object> {
    throw runtime::Error(std::string(
        "DiscordClient cannot be constructed; DiscordClient.initialize() starts the client on its own thread"));
  });
  builder.staticField("discordPresences", &D::discordPresences)
      .staticField("isInitialized", &D::isInitialized)
      .staticMethod("initialize", &D::initialize)
      .staticMethod("shutdown", &D::shutdown)
      // Scripts leave trailing arguments out; each arrives as null.
      .rawStaticMethod("changePresence", 5, &changePresenceFromScript)
      .staticMethod("onReady", &D::onReady)
      .staticMethod("onError", &D::onError)
      .staticMethod("onDisconnected", &D::onDisconnected);
}

}  // namespace tempra::api
