#pragma once
// The Lua host: one Lua script file in its own sandboxed LuaJIT state
// (llua::LuaState), whose global functions the game calls by name
// ("onCreate", "onUpdate", ...). The file runs once when the host is built,
// before any of the host's globals exist; then the default globals are
// written and "onCreate" is called. A file that cannot be read or fails
// while it runs leaves a closed host: calls answer Function_Continue, reads
// give null. Script errors never leave a host; a call that overran its time
// budget or ran out of memory closes it, as a failed file does.
// The game's functions for scripts (sprites, properties, tweens, sound...)
// are not registered yet: a script that calls one gets a Lua error.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "llua/LuaState.h"
#include "runtime/Map.h"
#include "tempra/data/scripts/TempraScript.h"

struct lua_State;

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

  // A dotted path given as its names: the first is a script object's tag
  // or else a field of the gameplay screen, each further name a field of
  // the value before it (a map's entry of that key). With `getProperty`
  // the walk stops before the last name and gives its holder; null once a
  // step finds nothing.
  static runtime::Dynamic getPropertyLoopThingWhatever(const std::vector<std::string>& path,
                                                       bool checkForTextsToo = true, bool getProperty = true);

 private:
  // The globals every script finds once its file has run.
  void setLuaDefaults();
  // Reports the error of a failed call; closes the host when the call
  // overran its budget or its memory.
  void failed(int status);

  runtime::Ref<llua::LuaState> state_;
};

}  // namespace tempra::data::scripts
