#pragma once
// The game's functions for Lua scripts, by family, each taking the host of
// the calling script first and then its arguments in their kinds (see
// llua/LuaFunction.h): a missing text arrives null, a number 0, a truth
// value false, an optional one unset. TempraLua's callback table enters
// them by name. With no gameplay state running each gives its empty
// result.

#include <cstdint>
#include <optional>

#include "llua/LuaFunction.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace tempra::data::scripts {
class TempraLua;
}

namespace tempra::data::scripts::lua_api {

using llua::LuaText;
using runtime::Dynamic;

// ---- other scripts ----
// A script is named by its file, with or without ".lua": the current mod's
// file first, then one under the content root, then the shared assets'.
Dynamic getRunningScripts(TempraLua& self);
void callOnLuas(TempraLua& self, LuaText hook, Dynamic args, bool noStops, std::optional<bool> skipSelf,
                Dynamic excluded);
void callScript(TempraLua& self, LuaText file, LuaText hook, Dynamic args);
Dynamic getGlobalFromScript(TempraLua& self, LuaText file, LuaText global);
void setGlobalFromScript(TempraLua& self, LuaText file, LuaText global, Dynamic value);
// Made apart: the copy is a Lua table keyed by numbers, texts and truth
// values, which no game value carries.
runtime::Ref<runtime::Function> getGlobals(TempraLua& self);
bool isRunning(TempraLua& self, LuaText file);
void addLuaScript(TempraLua& self, LuaText file, bool allowDuplicate);
void removeLuaScript(TempraLua& self, LuaText file, bool keepRunning);

// ---- property access ----
Dynamic getProperty(TempraLua& self, LuaText path);
bool setProperty(TempraLua& self, LuaText path, Dynamic value);
Dynamic getPropertyFromGroup(TempraLua& self, LuaText group, int32_t index, Dynamic field);
void setPropertyFromGroup(TempraLua& self, LuaText group, int32_t index, Dynamic field, Dynamic value);
void removeFromGroup(TempraLua& self, LuaText group, int32_t index, bool keepAlive);
Dynamic getPropertyFromClass(TempraLua& self, LuaText className, LuaText path);
bool setPropertyFromClass(TempraLua& self, LuaText className, LuaText path, Dynamic value);
int32_t getObjectOrder(TempraLua& self, LuaText tag);
void setObjectOrder(TempraLua& self, LuaText tag, int32_t position);

}  // namespace tempra::data::scripts::lua_api
