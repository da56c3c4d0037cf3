#pragma once
// The Lua host: one Lua script file in its own sandboxed LuaJIT state
// (llua::LuaState), whose global functions the game calls by name
// ("onCreate", "onUpdate", ...). The file runs once when the host is built,
// before any of the host's globals exist; then the default globals are
// written and "onCreate" is called. A file that cannot be read or fails
// while it runs leaves a closed host: calls answer Function_Continue, reads
// give null. Script errors never leave a host; a call that overran its time
// budget or ran out of memory closes it, as a failed file does.
//
// Once the file has run, the host enters the game's functions for scripts
// in its own state, one row of `callbackTable` after the other: each runs
// for this host, so its messages follow this script's switches and its
// argument errors end this script's call. Rows of functions the game does
// not offer yet leave their names nil.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "platform/display/BlendMode.h"
#include "llua/LuaState.h"
#include "runtime/Map.h"
#include "tempra/data/scripts/TempraScript.h"

struct lua_State;

namespace runtime {
class Function;
}
namespace tempra::states {
class PlayState;
}

namespace tempra::data::scripts {

class TempraLua : public TempraScript {
  RUNTIME_OBJECT(TempraLua)
 public:
  ~TempraLua() override;
  // A host with no script: closed from the start.
  void construct() { scriptType = "lua"; }
  // Runs the Lua file at `path` (relative to the game's folder); the host
  // takes `name`, or the path, as its name once the file has run.
  void construct(const std::string& path, const std::optional<std::string>& name = {});

  // Run before every script: removes what would let a script run commands
  // or end the process.
  static const std::string CLENSE;

  // When set, receives the text of a Lua error inside `call` instead of the
  // log.
  std::function<void(const std::string&)> errorHandler;
  // Null once the host is closed.
  lua_State* lua = nullptr;
  // The state's handle, as scripts and reflection see it.
  runtime::Ref<llua::LuaState> get_lua() const { return lua ? state_ : nullptr; }
  runtime::Ref<flixel::FlxCamera> camTarget;
  bool gonnaClose = false;
  runtime::Ref<runtime::StringMap> accessedProps;

  void stop() override;
  void scriptTrace(const std::string& text) override;
  void set(const std::string& variable, runtime::Dynamic value) override;
  runtime::Dynamic get(const std::string& variable) override;
  runtime::Dynamic call(const std::string& func, runtime::Array* args = nullptr) override;

  // A script message: shown on the gameplay screen and logged, unless the
  // script's "luaDebugMode" is off (and `alwaysShow` is not set), or it is a
  // deprecation warning with "luaDeprecatedWarnings" off.
  void luaTrace(const std::string& text, bool alwaysShow = false, bool isDeprecation = false);
  // Whether the global reads as the text "true".
  bool getBool(const std::string& variable);
  // The text on top of the Lua stack, popped; null when it is not a text or
  // a number (a table is popped all the same).
  std::optional<std::string> getErrorMessage();
  static bool resultIsAllowed(lua_State* state, int index);
  // "camhud"/"hud" and "camother"/"other" (any case) name the gameplay
  // screen's HUD and top cameras; anything else its game camera.
  static flixel::FlxCamera* cameraFromString(const std::string& name);
  static runtime::Dynamic getTextObject(const std::string& name);

  // ---- names scripts give ----
  // A colour as a script writes it: six hexadecimal digits ("FF0000",
  // opaque) or "0x" and the full ARGB value ("0x80FF0000"). The digits after
  // "0x" are read up to the first other character; none give 0.
  static uint32_t colorFromText(const std::optional<std::string>& text);
  // "add", "multiply", ... (any case, spaces around ignored); anything else
  // draws normally.
  static platform::display::BlendMode blendModeFromString(const std::optional<std::string>& name);
  // "pac", "packer" and "packeratlas" (any case, spaces ignored) name the
  // packer text atlas; anything else the Sparrow XML one.
  static bool isPackerSheet(const std::optional<std::string>& sheetType);
  // The sprite takes the atlas frames of images/<image> of that kind.
  static void loadFrames(flixel::FlxSprite* sprite, const std::string& image, const std::optional<std::string>& sheetType);
  // The ease of that name ("quadOut", any case, spaces ignored); linear for
  // any other.
  static runtime::Ref<runtime::Function> getFlxEaseByString(const std::optional<std::string>& name);

  // The running song's script sprite (or text) of that tag: killed, taken
  // out of the gameplay screen when it was added, destroyed, and its tag
  // freed. An unknown tag changes nothing.
  void resetSpriteTag(const std::string& tag);
  void resetTextTag(const std::string& tag);

  // ---- tweens and timers ----
  // Script tweens and timers live by tag in the running song, one of each
  // kind per tag; cancelling one reports nothing.
  static void cancelTween(const std::string& tag);
  static void cancelTimer(const std::string& tag);
  // Cancels the tag's tween, then finds what `vars` names (a dotted path,
  // texts too); null when nothing.
  static runtime::Dynamic tweenShit(const std::string& tag, const std::string& vars);

  // ---- property paths ----
  // Scripts name values with dotted paths ("boyfriend.x", "members[2].alpha",
  // "variables.foo"). The first name is a script object's tag, else a field
  // of the target screen (the game-over overlay while the player is dead,
  // else the running gameplay state); each further name a field of the
  // value before it. A step that finds nothing gives null, and so do all
  // after it; writes there change nothing. Classes and objects hidden from
  // scripts read null and take no write.

  // The script object of the tag, else the target screen's field of that
  // name (which may carry index steps).
  static runtime::Dynamic getObjectDirectly(const std::string& tag, bool checkForTextsToo = true);
  // The path given as its names. With `getProperty` the walk stops before
  // the last name and gives its holder; without, the value of the whole
  // path. One name gives its object either way.
  static runtime::Dynamic getPropertyLoopThingWhatever(const std::vector<std::string>& path,
                                                       bool checkForTextsToo = true, bool getProperty = true);
  // The same walk for the game's own events, from the gameplay state that
  // runs them (its script objects first, then its fields).
  static runtime::Dynamic walkPath(states::PlayState* game, const std::vector<std::string>& path,
                                   bool checkForTextsToo = true, bool getProperty = true);
  // One step: "name" (a map's entry, else a field) or "name[i][j]..." (the
  // field, then each index in turn; null past the end).
  static runtime::Dynamic getVarInArray(const runtime::Dynamic& instance, const std::string& variable);
  // One step written: true for "name"; for "name[i]..." the list that took
  // the value (writing past the end grows it), null when none did.
  static runtime::Dynamic setVarInArray(const runtime::Dynamic& instance, const std::string& variable,
                                        const runtime::Dynamic& value);
  // Dotted names inside one object, without index steps; only the last
  // name of a read looks into a map.
  runtime::Dynamic getGroupStuff(const runtime::Dynamic& holder, const std::string& path);
  void setGroupStuff(const runtime::Dynamic& holder, const std::string& path, const runtime::Dynamic& value);

  // ---- the functions scripts call ----
  // One row per registration, in the order they are made: the name, how
  // many arguments the function takes (further ones are dropped, missing
  // ones arrive empty) and the maker of this host's function; null where
  // the game does not offer the function yet.
  struct CallbackRow {
    const char* name;
    int32_t parameters;
    runtime::Ref<runtime::Function> (*make)(TempraLua& host);
  };
  static std::span<const CallbackRow> callbackTable();

  // The gameplay state while it is the current screen; null otherwise (a
  // host made by an editor, a song that ended).
  static states::PlayState* runningGame();

 private:
  // The globals every script finds once its file has run.
  void setLuaDefaults();
  // Enters every offered function of `callbackTable` in this state.
  void addCallbacks();
  // The usual hook call (a function found by name, plain numbers and truth
  // values in and out) as one protected call; false, with nothing done,
  // when the call needs the full way.
  bool callPlain(const std::string& func, runtime::Array* args, runtime::Dynamic& result);
  // Reports the error of a failed call; closes the host when the call
  // overran its budget or its memory.
  void failed(int status);

  runtime::Ref<llua::LuaState> state_;
};

}  // namespace tempra::data::scripts
