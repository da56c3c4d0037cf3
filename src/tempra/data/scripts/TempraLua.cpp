#include "tempra/data/scripts/TempraLua.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <exception>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "llua/Convert.h"
#include "llua/Lua_helper.h"
#include "platform/system/MessageBox.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts {

using runtime::Dynamic;

const std::string TempraLua::CLENSE =
    "\r\n\tos.execute = nil;"
    "\r\n\tos.exit = nil;"
    "\r\n\tpackage.loaded.os.execute = nil;"
    "\r\n\tpackage.loaded.os.exit = nil;"
    "\r\n\tprocess = nil;"
    "\r\n\tpackage.loaded.process = nil;"
    "\r\n\r\n\t";

namespace {

// What CLENSE leaves open that runs commands or native code all the same: a
// pipe to a shell, C libraries and the foreign-function library.
const char* const kAlsoClosed =
    "io.popen = nil; package.loaded.io.popen = nil; package.loadlib = nil;"
    "package.preload.ffi = nil; package.loaded.ffi = nil; ffi = nil;"
    "if package.loaders then package.loaders[4] = nil; package.loaders[3] = nil; end";

Dynamic step(const Dynamic& holder, const std::string& name) {
  if (auto* map = holder.as<runtime::MapObject>()) return map->get(Dynamic(name));
  return runtime::Reflect::getProperty(holder, runtime::Symbol(name));
}

Dynamic chartField(const char* name) {
  const Dynamic& song = states::PlayState::SONG;
  return song.isNull() ? Dynamic() : runtime::Reflect::getProperty(song, runtime::Symbol(name));
}

std::string errorText(const std::exception& e) {
  if (const auto* error = dynamic_cast<const runtime::Error*>(&e)) return error->value().toString();
  return e.what();
}

}  // namespace

TempraLua::~TempraLua() {
  if (lua) lua_close(std::exchange(lua, nullptr));
}

void TempraLua::construct(const std::string& path, const std::optional<std::string>& name) {
  lua = luaL_newstate();
  if (!lua) {
    RUNTIME_TRACE(Dynamic("Error on lua script! " + path + ": no memory for a Lua state"));
    return;
  }
  luaL_openlibs(lua);
  llua::Lua_helper::set_callback_handler(&llua::Lua_helper::callback_handler);
  const std::string shownName = name.value_or(path);
  luaL_dostring(lua, CLENSE.c_str());
  luaL_dostring(lua, kAlsoClosed);
  lua_settop(lua, 0);
  try {
    // Only files inside the game's folder, by the rule every read of
    // content follows; messages name the file as the game knows it.
    int status = LUA_ERRFILE;
    if (const std::optional<std::string> text = ContentFiles::getContent(path))
      status = luaL_loadbuffer(lua, text->data(), text->size(), ("@" + path).c_str());
    else
      lua_pushstring(lua, ("cannot open " + path).c_str());
    if (status == 0) status = lua_pcall(lua, 0, LUA_MULTRET, 0);
    if (status != 0 && lua_gettop(lua) > 0 && lua_isstring(lua, 1)) {
      const std::string message = lua_tostring(lua, 1);
      RUNTIME_TRACE(Dynamic("Error on lua script! " + message));
      platform::system::MessageBox::alert(message, "Error on lua script!");
      lua_close(std::exchange(lua, nullptr));
      return;
    }
    lua_settop(lua, 0);
  } catch (const std::exception& e) {
    RUNTIME_TRACE(Dynamic(errorText(e)));
    return;
  }
  scriptType = "lua";
  scriptName = shownName;
  RUNTIME_TRACE(Dynamic("lua file loaded succesfully:" + path));
  accessedProps = runtime::make<runtime::StringMap>();
  setLuaDefaults();
  call("onCreate", runtime::makeArray({}).get());
}

void TempraLua::setLuaDefaults() {
  set("Function_StopLua", Globals::Function_Halt);
  set("luaDebugMode", Dynamic(false));
  set("luaDeprecatedWarnings", Dynamic(true));
  set("inChartEditor", Dynamic(false));
  setDefaultVars();
  set("require", Dynamic(false));
  for (const char* zero : {"cameraX", "cameraY"}) set(zero, Dynamic(0));
  set("screenWidth", Dynamic(flixel::FlxG::width));
  set("screenHeight", Dynamic(flixel::FlxG::height));
  for (const char* zero : {"score", "misses", "hits", "rating"}) set(zero, Dynamic(0));
  for (const char* empty : {"ratingName", "ratingFC"}) set(empty, Dynamic(std::string()));
  for (const char* no : {"mustHitSection", "altAnim", "gfSection"}) set(no, Dynamic(false));
  const Dynamic keys = chartField("keys");
  const int lanes = keys.isNull() ? 0 : int(keys.asFloat());
  for (int i = 0; i < lanes; ++i)
    for (const char* prefix :
         {"defaultPlayerStrumX", "defaultPlayerStrumY", "defaultOpponentStrumX", "defaultOpponentStrumY"})
      set(prefix + std::to_string(i), Dynamic(0));
  states::PlayState* game = states::PlayState::instance.get();
  const std::pair<const char*, double> places[] = {
      {"defaultBoyfriendX", game ? game->BF_X : 0},  {"defaultBoyfriendY", game ? game->BF_Y : 0},
      {"defaultOpponentX", game ? game->DAD_X : 0},  {"defaultOpponentY", game ? game->DAD_Y : 0},
      {"defaultGirlfriendX", game ? game->GF_X : 0}, {"defaultGirlfriendY", game ? game->GF_Y : 0},
  };
  for (const auto& [variable, value] : places) set(variable, Dynamic::rawFloat(value));
  const std::pair<const char*, const char*> names[] = {
      {"boyfriendName", "player1"}, {"dadName", "player2"}, {"gfName", "gfVersion"}};
  for (const auto& [variable, field] : names) {
    const Dynamic value = chartField(field);
    set(variable, value.isNull() ? Dynamic() : Dynamic(value.toString()));
  }
  set("buildTarget", Dynamic("windows"));
}

void TempraLua::stop() {
  if (!lua) return;
  if (accessedProps) accessedProps->clear();
  lua_close(std::exchange(lua, nullptr));
}

void TempraLua::scriptTrace(const std::string& text) { luaTrace(text); }

void TempraLua::set(const std::string& variable, Dynamic value) {
  if (!lua) return;
  llua::Convert::toLua(lua, value);
  lua_setglobal(lua, variable.c_str());
}

Dynamic TempraLua::get(const std::string& variable) {
  if (!lua) return {};
  lua_getglobal(lua, variable.c_str());
  Dynamic value = llua::Convert::fromLua(lua, -1);
  lua_pop(lua, 1);
  return value;
}

Dynamic TempraLua::call(const std::string& func, runtime::Array* args) {
  if (!lua) return Globals::Function_Continue;
  const int base = lua_gettop(lua);
  try {
    lua_getglobal(lua, func.c_str());
    if (!lua_isfunction(lua, -1)) {
      lua_settop(lua, base);
      return Globals::Function_Continue;
    }
    const int count = args ? int(args->items.size()) : 0;
    lua_checkstack(lua, count + 1);
    // Each argument takes its own place, as nil where it has no Lua form.
    for (int i = 0; i < count; ++i) llua::Convert::toLua(lua, args->items[size_t(i)]);
    if (lua_pcall(lua, count, 1, 0) != 0) {
      const std::optional<std::string> message = getErrorMessage();
      lua_settop(lua, base);
      const std::string text = message.value_or("null");
      if (errorHandler)
        errorHandler(text);
      else
        RUNTIME_TRACE(Dynamic("ERROR: " + text));
      return Globals::Function_Continue;
    }
    Dynamic result = llua::Convert::fromLua(lua, -1);
    lua_settop(lua, base);
    return result.isNull() ? Globals::Function_Continue : result;
  } catch (const std::exception& e) {
    // The host may have been stopped by what ran.
    if (lua) lua_settop(lua, base);
    RUNTIME_TRACE(Dynamic(errorText(e)));
    return Globals::Function_Continue;
  }
}

void TempraLua::luaTrace(const std::string& text, bool alwaysShow, bool isDeprecation) {
  if (!lua) return;
  if (!alwaysShow && !getBool("luaDebugMode")) return;
  if (isDeprecation && !getBool("luaDeprecatedWarnings")) return;
  if (states::PlayState* game = states::PlayState::instance.get()) game->addTextToDebug(text, 0xFFFFFFFFu);
  RUNTIME_TRACE(Dynamic(text));
}

bool TempraLua::getBool(const std::string& variable) {
  if (!lua) return false;
  const Dynamic value = get(variable);
  return !value.isNull() && value.toString() == "true";
}

std::optional<std::string> TempraLua::getErrorMessage() {
  if (!lua || lua_gettop(lua) == 0) return std::nullopt;
  std::optional<std::string> text;
  if (lua_type(lua, -1) == LUA_TSTRING || lua_type(lua, -1) == LUA_TNUMBER) text = lua_tostring(lua, -1);
  lua_pop(lua, 1);
  return text;
}

bool TempraLua::resultIsAllowed(lua_State* state, int index) {
  switch (lua_type(state, index)) {
    case LUA_TNIL:
    case LUA_TBOOLEAN:
    case LUA_TNUMBER:
    case LUA_TSTRING:
    case LUA_TTABLE:
      return true;
    default:
      return false;
  }
}

flixel::FlxCamera* TempraLua::cameraFromString(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  states::PlayState* game = states::PlayState::instance.get();
  if (!game) return nullptr;
  if (lower == "camhud" || lower == "hud") return game->camHUD.get();
  if (lower == "camother" || lower == "other") return game->camOther.get();
  return game->camGame.get();
}

Dynamic TempraLua::getPropertyLoopThingWhatever(const std::vector<std::string>& path, bool checkForTextsToo,
                                                bool getProperty) {
  if (path.empty()) return {};
  states::PlayState* screen = states::PlayState::instance.get();
  Dynamic current;
  if (flixel::FlxSprite* tagged = screen ? screen->getLuaObject(path[0], checkForTextsToo) : nullptr)
    current = Dynamic(static_cast<runtime::Object*>(tagged));
  else if (screen)
    current = step(Dynamic(static_cast<runtime::Object*>(screen)), path[0]);
  const size_t end = getProperty ? path.size() - 1 : path.size();
  for (size_t i = 1; i < end && !current.isNull(); ++i) current = step(current, path[i]);
  return current;
}

RUNTIME_REGISTER() {
  using L = TempraLua;
  runtime::ClassBuilder<L>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .constructor<std::string, std::optional<std::string>>({Dynamic()})
      .staticField("CLENSE", &L::CLENSE)
      .field("gonnaClose", &L::gonnaClose)
      .field("camTarget", &L::camTarget)
      .field("accessedProps", &L::accessedProps)
      .method("luaTrace", &L::luaTrace, {Dynamic(false), Dynamic(false)})
      .method("getBool", &L::getBool)
      .method("getErrorMessage", &L::getErrorMessage)
      .staticMethod("cameraFromString", &L::cameraFromString)
      .staticMethod("getPropertyLoopThingWhatever", &L::getPropertyLoopThingWhatever,
                    {Dynamic(true), Dynamic(true)});
}

}  // namespace tempra::data::scripts
