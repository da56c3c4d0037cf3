// The small Lua functions: text and colour helpers, the debug print that
// always shows, a script closing itself, and the rich-presence status.

#include <string>

#include "llua/LuaError.h"
#include "runtime/Array.h"
#include "tempra/api/DiscordClient.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"
#include "tempra/states/PlayState.h"

namespace tempra::data::scripts::lua_api {

namespace {

const std::string& textArgument(const LuaText& text, int position, const char* function) {
  if (text) return *text;
  throw llua::LuaError(std::string("bad argument #") + std::to_string(position) + " to '" + function +
                       "' (string expected, got nil)");
}

}  // namespace

bool stringStartsWith(TempraLua&, LuaText str, LuaText start) {
  return textArgument(str, 1, "stringStartsWith").starts_with(textArgument(start, 2, "stringStartsWith"));
}

bool stringEndsWith(TempraLua&, LuaText str, LuaText end) {
  return textArgument(str, 1, "stringEndsWith").ends_with(textArgument(end, 2, "stringEndsWith"));
}

int32_t getColorFromHex(TempraLua&, LuaText color) { return int32_t(TempraLua::colorFromText(color)); }

void debugPrint(TempraLua& self, Dynamic text1, Dynamic text2, Dynamic text3, Dynamic text4, Dynamic text5) {
  std::string line;
  for (const Dynamic* value : {&text1, &text2, &text3, &text4, &text5})
    if (!value->isNull()) line += value->toString();
  self.luaTrace(line, true);
}

// The host runs the call that asked this; the gameplay state stops it once
// that call is over.
void close(TempraLua& self, bool printMessage) {
  states::PlayState* game = TempraLua::runningGame();
  if (self.gonnaClose || !game || !game->closeLuas) return;
  if (printMessage) self.luaTrace("Stopping lua script: " + self.scriptName);
  game->closeLuas->items.emplace_back(static_cast<runtime::Object*>(&self));
  self.gonnaClose = true;
}

void changePresence(TempraLua&, LuaText details, LuaText state, LuaText smallImageKey,
                    std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp) {
  api::DiscordClient::changePresence(details.value_or("null"), state, smallImageKey, hasStartTimestamp,
                                     endTimestamp);
}

}  // namespace tempra::data::scripts::lua_api
