// The table of the game's functions for Lua scripts, in the order a host
// enters them, and how each function is bound to the host that called.

#include <functional>
#include <type_traits>
#include <utility>

#include "llua/LuaFunction.h"
#include "llua/Lua_helper.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/data/scripts/TempraLuaApi.h"

namespace tempra::data::scripts {

namespace {

template <class F>
struct Bound;

// A function of the API, for one host: the host goes first, the script's
// arguments follow in the function's kinds. The call keeps the host alive
// while it runs (a script may drop the last other hold on its own host).
template <class R, class... P>
struct Bound<R (*)(TempraLua&, P...)> {
  static constexpr int32_t arity = int32_t(sizeof...(P));
  template <R (*Fn)(TempraLua&, P...)>
  static runtime::Ref<runtime::Function> make(TempraLua& host) {
    TempraLua* self = &host;
    return llua::luaFunction([self](P... arguments) -> R {
      const runtime::Ref<TempraLua> keep(self);
      return Fn(*self, std::move(arguments)...);
    });
  }
};

template <auto Fn, int32_t Parameters>
runtime::Ref<runtime::Function> bound(TempraLua& host) {
  static_assert(Bound<decltype(Fn)>::arity == Parameters, "a row's count differs from its function's");
  return Bound<decltype(Fn)>::template make<Fn>(host);
}

// A row of a function of TempraLuaApi.h under its own name.
// clang-format off
#define LUA_FUNCTION(name, parameters) {#name, parameters, &bound<&lua_api::name, parameters>}
// clang-format on

// 157 registrations of 156 names: the second noteTweenAngle replaces the
// first. A function the game does not offer yet keeps its place with no
// maker; offering it is writing LUA_FUNCTION at that place.
const TempraLua::CallbackRow kCallbacks[] = {
    LUA_FUNCTION(getRunningScripts, 0),
    LUA_FUNCTION(callOnLuas, 5),
    LUA_FUNCTION(callScript, 3),
    LUA_FUNCTION(getGlobalFromScript, 2),
    LUA_FUNCTION(setGlobalFromScript, 3),
    {"getGlobals", 1, &lua_api::getGlobals},
    LUA_FUNCTION(isRunning, 1),
    LUA_FUNCTION(addLuaScript, 2),
    LUA_FUNCTION(removeLuaScript, 2),
    {"loadSong", 2, nullptr},
    {"clearUnusedMemory", 0, nullptr},
    {"loadGraphic", 4, nullptr},
    {"loadFrames", 3, nullptr},
    LUA_FUNCTION(getProperty, 1),
    LUA_FUNCTION(setProperty, 2),
    LUA_FUNCTION(getPropertyFromGroup, 3),
    LUA_FUNCTION(setPropertyFromGroup, 4),
    LUA_FUNCTION(removeFromGroup, 3),
    LUA_FUNCTION(getPropertyFromClass, 2),
    LUA_FUNCTION(setPropertyFromClass, 3),
    LUA_FUNCTION(getObjectOrder, 1),
    LUA_FUNCTION(setObjectOrder, 2),
    {"doTweenX", 5, nullptr},
    {"doTweenY", 5, nullptr},
    {"doTweenAngle", 5, nullptr},
    {"doTweenAlpha", 5, nullptr},
    {"doTweenZoom", 5, nullptr},
    {"doTweenColor", 5, nullptr},
    {"noteTweenX", 5, nullptr},
    {"noteTweenY", 5, nullptr},
    {"noteTweenAngle", 5, nullptr},
    {"noteTweenDirection", 5, nullptr},
    {"mouseClicked", 1, nullptr},
    {"mousePressed", 1, nullptr},
    {"mouseReleased", 1, nullptr},
    {"noteTweenAngle", 5, nullptr},
    {"noteTweenAlpha", 5, nullptr},
    {"cancelTween", 1, nullptr},
    {"runTimer", 3, nullptr},
    {"cancelTimer", 1, nullptr},
    {"addScore", 1, nullptr},
    {"addMisses", 1, nullptr},
    {"addHits", 1, nullptr},
    {"setScore", 1, nullptr},
    {"setMisses", 1, nullptr},
    {"setHits", 1, nullptr},
    {"getScore", 0, nullptr},
    {"getMisses", 0, nullptr},
    {"getHits", 0, nullptr},
    {"setHealth", 1, nullptr},
    {"addHealth", 1, nullptr},
    {"getHealth", 0, nullptr},
    {"getColorFromHex", 1, nullptr},
    {"keyJustPressed", 1, nullptr},
    {"keyPressed", 1, nullptr},
    {"keyReleased", 1, nullptr},
    {"addCharacterToList", 2, nullptr},
    {"precacheImage", 1, nullptr},
    {"triggerEvent", 3, nullptr},
    {"startCountdown", 1, nullptr},
    {"endSong", 0, nullptr},
    {"restartSong", 1, nullptr},
    {"exitSong", 1, nullptr},
    {"getSongPosition", 0, nullptr},
    {"getCharacterX", 1, nullptr},
    {"setCharacterX", 2, nullptr},
    {"getCharacterY", 1, nullptr},
    {"setCharacterY", 2, nullptr},
    {"cameraSetTarget", 1, nullptr},
    {"cameraShake", 3, nullptr},
    {"cameraFlash", 4, nullptr},
    {"cameraFade", 4, nullptr},
    {"setRatingPercent", 1, nullptr},
    {"setRatingName", 1, nullptr},
    {"setRatingFC", 1, nullptr},
    {"getMouseX", 1, nullptr},
    {"getMouseY", 1, nullptr},
    {"getMidpointX", 1, nullptr},
    {"getMidpointY", 1, nullptr},
    {"getGraphicMidpointX", 1, nullptr},
    {"getGraphicMidpointY", 1, nullptr},
    {"getScreenPositionX", 1, nullptr},
    {"getScreenPositionY", 1, nullptr},
    {"characterPlayAnim", 3, nullptr},
    {"characterDance", 1, nullptr},
    {"makeLuaSprite", 4, nullptr},
    {"makeAnimatedLuaSprite", 5, nullptr},
    {"makeGraphic", 4, nullptr},
    {"addAnimationByPrefix", 5, nullptr},
    {"addAnimation", 5, nullptr},
    {"addAnimationByIndices", 5, nullptr},
    {"objectPlayAnimation", 4, nullptr},
    {"setScrollFactor", 3, nullptr},
    {"addLuaSprite", 2, nullptr},
    {"setGraphicSize", 4, nullptr},
    {"scaleObject", 4, nullptr},
    {"updateHitbox", 1, nullptr},
    {"updateHitboxFromGroup", 2, nullptr},
    {"isNoteChild", 2, nullptr},
    {"removeLuaSprite", 2, nullptr},
    {"setObjectCamera", 2, nullptr},
    {"setBlendMode", 2, nullptr},
    {"screenCenter", 2, nullptr},
    {"objectsOverlap", 2, nullptr},
    {"getPixelColor", 3, nullptr},
    {"getRandomInt", 3, nullptr},
    {"getRandomFloat", 3, nullptr},
    {"getRandomBool", 1, nullptr},
    {"startVideo", 1, nullptr},
    {"playMusic", 3, nullptr},
    {"playSound", 3, nullptr},
    {"stopSound", 1, nullptr},
    {"pauseSound", 1, nullptr},
    {"resumeSound", 1, nullptr},
    {"soundFadeIn", 4, nullptr},
    {"soundFadeOut", 3, nullptr},
    {"soundFadeCancel", 1, nullptr},
    {"getSoundVolume", 1, nullptr},
    {"setSoundVolume", 2, nullptr},
    {"getSoundTime", 1, nullptr},
    {"setSoundTime", 2, nullptr},
    {"debugPrint", 5, nullptr},
    {"close", 1, nullptr},
    {"changePresence", 5, nullptr},
    {"makeLuaText", 5, nullptr},
    {"setTextString", 2, nullptr},
    {"setTextSize", 2, nullptr},
    {"setTextWidth", 2, nullptr},
    {"setTextBorder", 3, nullptr},
    {"setTextColor", 2, nullptr},
    {"setTextFont", 2, nullptr},
    {"setTextItalic", 2, nullptr},
    {"setTextAlignment", 2, nullptr},
    {"getTextString", 1, nullptr},
    {"getTextSize", 1, nullptr},
    {"getTextFont", 1, nullptr},
    {"getTextWidth", 1, nullptr},
    {"addLuaText", 1, nullptr},
    {"removeLuaText", 2, nullptr},
    {"initSaveData", 2, nullptr},
    {"flushSaveData", 1, nullptr},
    {"getDataFromSave", 2, nullptr},
    {"setDataFromSave", 3, nullptr},
    {"getTextFromFile", 2, nullptr},
    {"luaSpriteMakeGraphic", 4, nullptr},
    {"luaSpriteAddAnimationByPrefix", 5, nullptr},
    {"luaSpriteAddAnimationByIndices", 5, nullptr},
    {"luaSpritePlayAnimation", 3, nullptr},
    {"setLuaSpriteCamera", 2, nullptr},
    {"setLuaSpriteScrollFactor", 3, nullptr},
    {"scaleLuaSprite", 3, nullptr},
    {"getPropertyLuaSprite", 2, nullptr},
    {"setPropertyLuaSprite", 3, nullptr},
    {"musicFadeIn", 3, nullptr},
    {"musicFadeOut", 2, nullptr},
    {"stringStartsWith", 2, nullptr},
    {"stringEndsWith", 2, nullptr},
};

#undef LUA_FUNCTION

}  // namespace

std::span<const TempraLua::CallbackRow> TempraLua::callbackTable() { return kCallbacks; }

void TempraLua::addCallbacks() {
  for (const CallbackRow& row : kCallbacks)
    if (row.make && lua) llua::Lua_helper::add_callback(lua, row.name, runtime::Dynamic(row.make(*this)));
}

}  // namespace tempra::data::scripts
