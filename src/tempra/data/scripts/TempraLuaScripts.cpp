// The Lua functions by which the scripts of one song see and drive each
// other: listing them, calling into one or all, reading and writing another
// script's globals, starting and dropping scripts. A script is the host in
// the gameplay state's Lua list whose name is the file's path, as the game
// resolved it.

#include <lua.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "llua/LuaError.h"
#include "llua/LuaFunction.h"
#include "llua/LuaState.h"
#include "runtime/Array.h"
#include "runtime/Map.h"
#include "tempra/ContentFiles.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/ScriptStarts.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts::lua_api {

using runtime::Ref;

namespace {

constexpr const char* kMissingScript = "Script doesn't exist!";

// A missing text where the function needs one, as Lua's own functions
// report it.
const std::string& required(const LuaText& text, int position, const char* function) {
  if (!text)
    throw llua::LuaError("bad argument #" + std::to_string(position) + " to '" + function +
                         "' (string expected, got nil)");
  return *text;
}

// The file a script name stands for, or none. Every place tried passes the
// rule of the game's reads: inside the content root, no "..", no absolute
// path.
std::optional<std::string> resolve(const LuaText& file) {
  if (!file) return std::nullopt;
  const std::string& name = *file;
  const bool hasExtension = name.size() >= 4 && name.compare(name.size() - 4, 4, ".lua") == 0;
  const std::string candidate = hasExtension ? name : name + ".lua";
  if (!ContentFiles::allowed(candidate)) return std::nullopt;
  for (const std::string& path :
       {Paths::modFolders(candidate), candidate, std::string(Paths::CORE_DIRECTORY) + "/shared/" + candidate})
    if (ContentFiles::exists(path)) return path;
  return std::nullopt;
}

// The hosts running now, held, in start order: a call may change the list.
std::vector<Ref<TempraScript>> runningHosts() {
  std::vector<Ref<TempraScript>> hosts;
  states::PlayState* game = TempraLua::runningGame();
  if (!game || !game->luaArray) return hosts;
  for (const Dynamic& item : game->luaArray->items)
    if (auto* host = item.as<TempraScript>()) hosts.emplace_back(host);
  return hosts;
}

Ref<TempraScript> firstNamed(const std::string& path) {
  for (Ref<TempraScript>& host : runningHosts())
    if (host->scriptName == path) return std::move(host);
  return nullptr;
}

Ref<TempraScript> firstRunning(const LuaText& file) {
  const std::optional<std::string> path = resolve(file);
  return path ? firstNamed(*path) : nullptr;
}

// The file, or none after telling the script (in debug mode) so.
std::optional<std::string> resolveOrTell(TempraLua& self, const LuaText& file) {
  std::optional<std::string> path = resolve(file);
  if (!path) self.luaTrace(kMissingScript);
  return path;
}

Ref<runtime::Array> argumentList(const Dynamic& args) {
  if (runtime::Array* list = args.asArray()) return Ref<runtime::Array>(list);
  return runtime::makeArray();
}

// A Lua value as another script hands it over: a number (also a text that
// reads as one), a text or a truth value; anything else none.
Dynamic plainValue(lua_State* l, int index) {
  switch (lua_type(l, index)) {
    case LUA_TNUMBER:
      return Dynamic(double(lua_tonumber(l, index)));
    case LUA_TSTRING:
      // Read where it lies: converting a key in place would end a walk.
      if (lua_isnumber(l, index)) return Dynamic(double(lua_tonumber(l, index)));
      return Dynamic(std::string_view(lua_tostring(l, index)));
    case LUA_TBOOLEAN:
      return Dynamic(lua_toboolean(l, index) != 0);
    default:
      return {};
  }
}

// Runs `body` in another script's state as one protected call; a failure
// there (a raising `__index`, say) reads as nothing.
template <class F>
void inState(TempraScript& host, F&& body) {
  auto* lua = dynamic_cast<TempraLua*>(&host);
  const Ref<llua::LuaState> state = lua ? lua->get_lua() : nullptr;
  if (!state) return;
  if (state->run(body) == 0) return;
  if (lua_State* t = state->thread()) lua_pop(t, 1);
}

using Pairs = std::vector<std::pair<Dynamic, Dynamic>>;

Pairs plainGlobals(TempraScript& host) {
  Pairs pairs;
  inState(host, [&](lua_State* l) {
    pairs.clear();
    lua_pushnil(l);
    while (lua_next(l, LUA_GLOBALSINDEX) != 0) {
      Dynamic key = plainValue(l, -2);
      Dynamic value = plainValue(l, -1);
      if (!key.isNull() && !value.isNull()) pairs.emplace_back(std::move(key), std::move(value));
      lua_pop(l, 1);
    }
  });
  return pairs;
}

void pushPlain(lua_State* l, const Dynamic& value) {
  if (value.isBool())
    lua_pushboolean(l, value.asBool() ? 1 : 0);
  else if (value.isNumber())
    lua_pushnumber(l, value.asFloat());
  else
    lua_pushstring(l, value.toString().c_str());
}

// getGlobals(file): a new table of the script's number, text and truth
// value globals under number, text and truth value keys; nil when the
// script does not run.
class GlobalsCopy : public llua::LuaStackFunction {
 public:
  int32_t argCount() const override { return 1; }
  int callFromLua(lua_State* l) override {
    const Ref<TempraScript> host = firstRunning(llua::luaParameter<LuaText>(l, 1));
    if (!host) return 0;
    const Pairs pairs = plainGlobals(*host);
    lua_createtable(l, 0, int(pairs.size()));
    for (const auto& [key, value] : pairs) {
      pushPlain(l, key);
      pushPlain(l, value);
      lua_rawset(l, -3);
    }
    return 1;
  }
  // Outside Lua the copy can only be keyed by text.
  Dynamic call(runtime::Args args) override {
    const Ref<TempraScript> host =
        firstRunning(args.size() > 0 && !args[0].isNull() ? LuaText(args[0].toString()) : LuaText());
    if (!host) return {};
    auto copy = runtime::make<runtime::StringMap>();
    for (const auto& [key, value] : plainGlobals(*host)) copy->set(Dynamic(key.toString()), value);
    return Dynamic(copy);
  }
};

}  // namespace

Dynamic getRunningScripts(TempraLua&) {
  auto names = runtime::makeArray();
  for (const Ref<TempraScript>& host : runningHosts()) names->items.emplace_back(host->scriptName);
  return Dynamic(names);
}

void callOnLuas(TempraLua& self, LuaText hook, Dynamic args, bool noStops, std::optional<bool> skipSelf,
                Dynamic excluded) {
  const std::string& name = required(hook, 1, "callOnLuas");
  states::PlayState* game = TempraLua::runningGame();
  if (!game) return;
  auto exclusions = runtime::makeArray();
  if (runtime::Array* list = excluded.asArray())
    for (const Dynamic& item : list->items) exclusions->items.emplace_back(item.toString());
  // The name the script goes by now, which it may have changed.
  const Dynamic own = self.get("scriptName");
  if (skipSelf.value_or(true) && !own.isNull() && !exclusions->contains(Dynamic(own.toString())))
    exclusions->items.emplace_back(own.toString());
  game->callOnLuas(name, argumentList(args).get(), noStops, exclusions.get());
}

void callScript(TempraLua&, LuaText file, LuaText hook, Dynamic args) {
  required(file, 1, "callScript");
  const std::string& name = required(hook, 2, "callScript");
  if (const Ref<TempraScript> host = firstRunning(file)) host->call(name, argumentList(args).get());
}

Dynamic getGlobalFromScript(TempraLua&, LuaText file, LuaText global) {
  required(file, 1, "getGlobalFromScript");
  const std::string& name = required(global, 2, "getGlobalFromScript");
  const Ref<TempraScript> host = firstRunning(file);
  Dynamic value;
  if (host)
    inState(*host, [&](lua_State* l) {
      lua_getfield(l, LUA_GLOBALSINDEX, name.c_str());
      value = plainValue(l, -1);
    });
  return value;
}

void setGlobalFromScript(TempraLua&, LuaText file, LuaText global, Dynamic value) {
  // A nil name has no global to set.
  if (!global) return;
  const std::optional<std::string> path = resolve(file);
  if (!path) return;
  for (const Ref<TempraScript>& host : runningHosts())
    if (host->scriptName == *path) host->set(*global, value);
}

runtime::Ref<runtime::Function> getGlobals(TempraLua&) { return runtime::make<GlobalsCopy>(); }

bool isRunning(TempraLua&, LuaText file) { return firstRunning(file) != nullptr; }

void addLuaScript(TempraLua& self, LuaText file, bool allowDuplicate) {
  const std::optional<std::string> path = resolveOrTell(self, file);
  states::PlayState* game = TempraLua::runningGame();
  if (!path || !game) return;
  // A script that is still starting runs, though no list shows it yet.
  if (!allowDuplicate && (ScriptStart::starting(*path) || firstNamed(*path))) {
    self.luaTrace("The script \"" + *path + "\" is already running!");
    return;
  }
  if (!mayStartScript(*game, *path, [&](const std::string& error) { self.luaTrace(error, true); })) return;
  // A file that fails is kept all the same, closed.
  const Ref<TempraLua> added = runtime::make<TempraLua>(*path, *path);
  game->luaArray->items.emplace_back(added);
  game->funkyScripts->items.emplace_back(added);
}

void removeLuaScript(TempraLua& self, LuaText file, bool keepRunning) {
  const std::optional<std::string> path = resolveOrTell(self, file);
  states::PlayState* game = TempraLua::runningGame();
  if (!path || keepRunning || !game) return;
  if (const Ref<TempraScript> host = firstNamed(*path)) game->removeLua(host.get());
}

}  // namespace tempra::data::scripts::lua_api
