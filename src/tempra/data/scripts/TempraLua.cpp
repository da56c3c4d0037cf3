/*
 * Runs one Lua script from load to close and carries values between the game and the script's
 * globals. Construction claims a name in `running`, opens the state, runs `CLENSE` and then the
 * file, and only after that fills in globals and calls "onCreate". A null `lua` marks a closed
 * host, which `set`, `get` and `call` test before anything else. Their Lua work goes through
 * `state_->run` or `callPlain`; a non-zero status ends in `failed`, while C++ exceptions are
 * caught and traced on the spot. A script can close its own host while it runs, so code that has
 * just run one must look at `lua` again.
 */
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaObjects.h"

#include <lua.hpp>

#include <algorithm>
#include <cctype>
#include <exception>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "llua/Convert.h"
#include "llua/Lua_helper.h"
#include "llua/Sandbox.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Numbers.h"
#include "runtime/Reflect.h"
#include "runtime/Trace.h"
#include "tempra/ContentFiles.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/ModchartText.h"
#include "tempra/data/scripts/ScriptStarts.h"
#include "tempra/states/PlayState.h"
#include "tempra/utils/CoolUtil.h"

namespace tempra::data::scripts {

using runtime::Dynamic;

// Names are cleared both as globals and under `package.loaded`, because a library table can be
// reached by either path.
const std::string TempraLua::CLENSE =
    "\r\n\tos.execute = nil;"
    "\r\n\tos.exit = nil;"
    "\r\n\tpackage.loaded.os.execute = nil;"
    "\r\n\tpackage.loaded.os.exit = nil;"
    "\r\n\tprocess = nil;"
    "\r\n\tpackage.loaded.process = nil;"
    "\r\n\r\n\t";

namespace {

// No song and a song without the field both give null, so callers need only one test.
Dynamic chartField(const char* name) {
  const Dynamic& song = states::PlayState::SONG;
  return song.isNull() ? Dynamic() : runtime::Reflect::getProperty(song, runtime::Symbol(name));
}

// A runtime::Error carries a script value, whose text is preferred; other exceptions give their
// `what()`.
std::string errorText(const std::exception& e) {
  if (const auto* error = dynamic_cast<const runtime::Error*>(&e)) return error->value().toString();
  return e.what();
}

}  // namespace

// `state_` is null when the name was refused or no script was given. It stays set after `stop`, so
// `close` may be called here a second time.
TempraLua::~TempraLua() {
  if (state_) state_->close();
}

void TempraLua::construct(const std::string& path, const std::optional<std::string>& name) {
  std::string why;
  // A refused name leaves the host closed, with `state_` and `lua` both null; `tell` decides
  // whether the refusal is logged.
  if (bool tell = false; !running.take(name.value_or(path), why, tell)) {
    if (tell) RUNTIME_TRACE(Dynamic("Error on lua script! " + path + ": " + why));
    return;
  }
  state_ = llua::LuaState::open();
  if (!state_) {
    RUNTIME_TRACE(Dynamic("Error on lua script! " + path + ": no memory for a Lua state"));
    return;
  }
  // From here the host counts as open, so functions reached while the file runs can already use
  // it.
  lua = state_->main();
  llua::Lua_helper::install_callback_handler();
  const std::string shownName = name.value_or(path);
  state_->budgetAccount().name = shownName;
  // Its file's own code may start scripts too, before "onCreate" does.
  const ScriptStart started(shownName);
  try {
    // The sandbox is built already; the chunk still runs, whatever comes of
    // it.
    if (state_->run([](lua_State* l) {
          if (llua::Sandbox::loadText(l, CLENSE.data(), CLENSE.size(), "=CLENSE") == 0) lua_call(l, 0, 0);
        }) != 0)
      lua_pop(lua, 1);
    // Only files inside the game's folder, by the rule every read of
    // content follows; messages name the file as the game knows it.
    std::optional<std::string> message;
    if (const std::optional<std::string> text = ContentFiles::getContent(path)) {
      // Lua takes a chunk name that starts with "@" as a file name, so an error in "@a/b.lua"
      // reads "a/b.lua:3: ..." instead of quoting the source.
      const std::string chunkName = "@" + path;
      const int status = state_->run([&](lua_State* l) {
        // A failed load leaves its message on the stack; raising it sends syntax errors down the
        // same status path as errors at run time.
        if (llua::Sandbox::loadText(l, text->data(), text->size(), chunkName.c_str()) != 0) lua_error(l);
        lua_call(l, 0, 0);
      });
      // If the file closed its own host, there is no stack left to read; `message` stays empty and
      // the `lua` test after the try block ends construction.
      if (status != 0 && lua) {
        // An error value that is not text fails the file all the same.
        message = llua::Lua_helper::read_stack_text(lua, -1).value_or(std::string("(error object is a ") +
                                                                      luaL_typename(lua, -1) + " value)");
        lua_pop(lua, 1);
      }
    } else {
      message = "cannot open " + path;
    }
    // The message was copied out of Lua and popped, so it outlives the state that `stop` closes.
    if (message) {
      RUNTIME_TRACE(Dynamic("Error on lua script! " + *message));
      utils::CoolUtil::popUpBox("Error on lua script!", *message);
      stop();
      return;
    }
  } catch (const std::exception& e) {
    RUNTIME_TRACE(Dynamic(errorText(e)));
    return;
  }
  if (!lua) return;
  scriptType = "lua";
  scriptName = shownName;
  RUNTIME_TRACE(Dynamic("lua file loaded succesfully:" + path));
  accessedProps = runtime::make<runtime::StringMap>();
  setLuaDefaults();
  addCallbacks();
  call("onCreate", runtime::makeArray({}).get());
}

// Each global goes through `set`, so one that fails is reported and the rest still follow; if the
// failure closed the host, the remaining calls return at once.
void TempraLua::setLuaDefaults() {
  set("Function_StopLua", Globals::Function_Halt);
  set("luaDebugMode", Dynamic(false));
  set("luaDeprecatedWarnings", Dynamic(true));
  set("inChartEditor", Dynamic(false));
  // Runs before the lines below, so where both write the same global, the value from here on wins.
  setDefaultVars();
  set("require", Dynamic(false));
  for (const char* zero : {"cameraX", "cameraY"}) set(zero, Dynamic(0));
  set("screenWidth", Dynamic(flixel::FlxG::width));
  set("screenHeight", Dynamic(flixel::FlxG::height));
  for (const char* zero : {"score", "misses", "hits", "rating"}) set(zero, Dynamic(0));
  for (const char* empty : {"ratingName", "ratingFC"}) set(empty, Dynamic(std::string()));
  for (const char* no : {"mustHitSection", "altAnim", "gfSection"}) set(no, Dynamic(false));
  const Dynamic keys = chartField("keys");
  // Without a chart or its "keys" there are no lanes and no strum globals. With 4 keys the loop
  // writes 16 of them, "defaultPlayerStrumX0" to "defaultOpponentStrumY3".
  const int lanes = keys.isNull() ? 0 : runtime::num::checkedInt(keys.asFloat());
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
    // A null field is passed on as null and not turned into text.
    const Dynamic value = chartField(field);
    set(variable, value.isNull() ? Dynamic() : Dynamic(value.toString()));
  }
  set("buildTarget", Dynamic("windows"));
}

void TempraLua::stop() {
  // A second stop does nothing, so closing and releasing the name happen once per open host.
  if (!lua) return;
  // Still null when the file failed, since the map is made only after it has run.
  if (accessedProps) accessedProps->clear();
  // Cleared before the close, so code reached from there already finds the host closed. `state_`
  // is kept because `callPlain` still asks it for its main thread after a call that stopped the
  // host.
  lua = nullptr;
  // A call into the state still on the stack closes it when it returns.
  state_->close();
  running.release();
}

void TempraLua::scriptTrace(const std::string& text) { luaTrace(text); }

void TempraLua::failed(int status) {
  // Must come before `stop`: once `lua` is null no message can be read. Reading also pops the
  // error value; one that has no text is reported as "null".
  const std::optional<std::string> message = getErrorMessage();
  const std::string text = message.value_or("null");
  // Errors from `set` and `get` reach the handler as well, since they end here too.
  if (errorHandler)
    errorHandler(text);
  else
    RUNTIME_TRACE(Dynamic("ERROR: " + text));
  // `pastTotal` singles out the limit shared by the running scripts. The shift turns bytes into
  // megabytes: 268435456 >> 20 is 256.
  if (status == LUA_ERRMEM && state_->pastTotal())
    RUNTIME_TRACE(Dynamic("ERROR: the Lua scripts running hold " +
                          std::to_string(llua::LuaState::kTotalMemoryCap >> 20) +
                          " MB in all, the most they may: " + scriptName + " is stopped"));
  // An ordinary script error leaves the host open. `lua` is tested again because the error handler
  // may have closed it.
  if (lua && (state_->overran() || status == LUA_ERRMEM)) stop();
}

void TempraLua::set(const std::string& variable, Dynamic value) {
  if (!lua) return;
  try {
    // Converting and storing can both raise a Lua error, so both stay inside the protected run.
    const int status = state_->run([&](lua_State* l) {
      llua::Convert::toLua(l, value);
      lua_setglobal(l, variable.c_str());
    });
    if (status != 0) failed(status);
  } catch (const std::exception& e) {
    RUNTIME_TRACE(Dynamic(errorText(e)));
  }
}

Dynamic TempraLua::get(const std::string& variable) {
  if (!lua) return {};
  Dynamic value;
  try {
    const int status = state_->run([&](lua_State* l) {
      lua_getglobal(l, variable.c_str());
      // Converted while the value is still on this stack; if anything raises first, `value` stays
      // null.
      value = llua::Convert::fromLua(l, -1);
    });
    if (status != 0) failed(status);
  } catch (const std::exception& e) {
    RUNTIME_TRACE(Dynamic(errorText(e)));
  }
  return value;
}

Dynamic TempraLua::call(const std::string& func, runtime::Array* args) {
  if (!lua) return Globals::Function_Continue;
  // A function of this script that the game called on its own overran.
  if (state_->overran()) {
    // Closes the host before any more of its code can run; the caller gets the answer of a script
    // that does not object.
    stop();
    return Globals::Function_Continue;
  }
  Dynamic result;
  try {
    // The short way is tried first. A null result, whether the hook returned nothing or failed,
    // becomes Function_Continue.
    if (callPlain(func, args, result)) return result.isNull() ? Globals::Function_Continue : result;
    const int count = args ? int(args->items.size()) : 0;
    const int status = state_->run([&](lua_State* l) {
      lua_getglobal(l, func.c_str());
      // A hook the script does not define is no error: the status is 0, `result` stays null and
      // the answer is Function_Continue.
      if (!lua_isfunction(l, -1)) return;
      // Lua assures a C function only 20 free stack slots, so a long argument list has to ask for
      // more.
      luaL_checkstack(l, count + 1, "too many arguments");
      // Each argument takes its own place, as nil where it has no Lua form.
      for (int i = 0; i < count; ++i) llua::Convert::toLua(l, args->items[size_t(i)]);
      // Exactly one result is kept: further ones are dropped, and a function that returns nothing
      // yields nil.
      lua_call(l, count, 1);
      result = llua::Convert::fromLua(l, -1);
    });
    if (status != 0) {
      failed(status);
      return Globals::Function_Continue;
    }
  } catch (const std::exception& e) {
    RUNTIME_TRACE(Dynamic(errorText(e)));
    return Globals::Function_Continue;
  }
  return result.isNull() ? Globals::Function_Continue : result;
}

bool TempraLua::callPlain(const std::string& func, runtime::Array* args, Dynamic& result) {
  llua::LuaState::PlainCall plain;
  plain.byName = true;
  plain.global = func;
  plain.keepResult = true;
  if (args) {
    // Points into the caller's array without copying it, so the array must not be resized or freed
    // during the call.
    plain.args = args->items.data();
    plain.count = args->items.size();
  }
  const int base = lua_gettop(lua);
  if (!state_->callPlain(plain)) return false;
  if (plain.status != 0) {
    failed(plain.status);
    // True although the call failed: the error is already reported, and false would make `call`
    // run the function a second time.
    return true;
  }
  // The handle is asked for anew because the script may have closed its state; if it is still
  // open, the stack returns to its height before the call.
  if (lua_State* l = state_->main()) lua_settop(l, base);
  result = std::move(plain.result);
  return true;
}

void TempraLua::luaTrace(const std::string& text, bool alwaysShow, bool isDeprecation) {
  if (!lua) return;
  // "luaDebugMode" starts false, and is unset while the file first runs, so ordinary messages stay
  // silent until the script turns it on.
  if (!alwaysShow && !getBool("luaDebugMode")) return;
  if (isDeprecation && !getBool("luaDeprecatedWarnings")) return;
  if (states::PlayState* game = states::PlayState::instance.get()) game->addTextToDebug(text, 0xFFFFFFFFu);
  RUNTIME_TRACE(Dynamic(text));
}

bool TempraLua::getBool(const std::string& variable) {
  if (!lua) return false;
  const Dynamic value = get(variable);
  // The comparison is on text, so a script that stores the string "true" switches the flag on as
  // well; an unset global counts as false.
  return !value.isNull() && value.toString() == "true";
}

std::optional<std::string> TempraLua::getErrorMessage() {
  lua_State* l = lua ? state_->thread() : nullptr;
  // Index -1 is not valid on an empty stack, hence the height test.
  if (!l || lua_gettop(l) == 0) return std::nullopt;
  std::optional<std::string> text = llua::Lua_helper::read_stack_text(l, -1);
  lua_settop(l, -2);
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
    // Functions, userdata and threads are refused, and so is an index that holds nothing.
    default:
      return false;
  }
}

flixel::FlxCamera* TempraLua::cameraFromString(const std::string& name) {
  std::string lower = name;
  // The cast to unsigned char matters: `tolower` is undefined for negative values, which plain
  // char can give for bytes above 127.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  states::PlayState* game = states::PlayState::instance.get();
  if (!game) return nullptr;
  if (lower == "camhud" || lower == "hud") return game->camHUD.get();
  if (lower == "camother" || lower == "other") return game->camOther.get();
  return game->camGame.get();
}

namespace {

// Takes a script object out of the game: its tag, its place on the
// gameplay screen (when it was put there) and what it holds.
template <class T>
void resetTag(runtime::StringMap* tags, const std::string& tag) {
  states::PlayState* game = states::PlayState::instance.get();
  if (!game || !tags) return;
  // This reference keeps the object alive until the function returns, past `destroy` and the
  // removal of its tag. It is null for an unknown tag or an entry of another class.
  const runtime::Ref<T> object(tags->get(Dynamic(tag)).as<T>());
  if (!object) return;
  object->kill();
  // Done before `destroy`, so the screen does not go on holding a destroyed object.
  if (object->wasAdded) lua_objects::leaveScreens(object.get());
  object->destroy();
  tags->remove(Dynamic(tag));
}

}  // namespace

void TempraLua::resetSpriteTag(const std::string& tag) {
  states::PlayState* game = states::PlayState::instance.get();
  // Without a gameplay state the map is null, and `resetTag` returns without touching anything.
  resetTag<ModchartSprite>(game ? game->modchartSprites.get() : nullptr, tag);
}

void TempraLua::resetTextTag(const std::string& tag) {
  states::PlayState* game = states::PlayState::instance.get();
  resetTag<ModchartText>(game ? game->modchartTexts.get() : nullptr, tag);
}

states::PlayState* TempraLua::runningGame() {
  states::PlayState* game = states::PlayState::instance.get();
  return game && static_cast<flixel::FlxState*>(game) == flixel::FlxG::get_state() ? game : nullptr;
}

RUNTIME_REGISTER() {
  using L = TempraLua;
  // Member pointers do not carry C++ default arguments, so the defaults are given again here;
  // those of `luaTrace` must stay in step with its declaration.
  runtime::ClassBuilder<L>("tempra.data.scripts.TempraLua", "tempra.data.scripts.TempraScript")
      .constructor<std::string, std::optional<std::string>>({Dynamic()})
      .staticField("CLENSE", &L::CLENSE)
      .field("gonnaClose", &L::gonnaClose)
      .field("camTarget", &L::camTarget)
      .field("accessedProps", &L::accessedProps)
      .getter("lua", &L::get_lua)
      .method("luaTrace", &L::luaTrace, {Dynamic(false), Dynamic(false)})
      .method("getBool", &L::getBool)
      .method("getErrorMessage", &L::getErrorMessage)
      .staticMethod("cameraFromString", &L::cameraFromString)
      .method("resetSpriteTag", &L::resetSpriteTag)
      .method("resetTextTag", &L::resetTextTag);
}

}  // namespace tempra::data::scripts
