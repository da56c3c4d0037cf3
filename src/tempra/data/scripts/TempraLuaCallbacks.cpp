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

// Wraps typed C++ functions so that Lua scripts can call them, and enters them by name in a host's
// Lua state. Bound takes a function pointer's type apart into result, host and script arguments;
// the undefined general template makes any function that does not take the host first fail to
// compile. Table rows hold only a name, a count and a maker, so nothing is bound until
// addCallbacks walks them with a host. A script's call then runs the made closure, which holds the
// host and forwards the arguments to the API function.
template <class F>
struct Bound;

// A function of the API, for one host: the host goes first, the script's
// arguments follow in the function's kinds. The call keeps the host alive
// while it runs (a script may drop the last other hold on its own host).
template <class R, class... P>
struct Bound<R (*)(TempraLua&, P...)> {
  // Counts the script's arguments only, without the host: setSoundVolume(TempraLua&, LuaText,
  // double) gives 2, and getScore(TempraLua&) gives 0.
  static constexpr int32_t arity = int32_t(sizeof...(P));
  // The function is a template argument and not a runtime value, so each API function gets its own
  // closure type and the closure has nothing to store but the host.
  template <R (*Fn)(TempraLua&, P...)>
  static runtime::Ref<runtime::Function> make(TempraLua& host) {
    // A plain pointer, so a registered function does not by itself keep its host alive. The host
    // must therefore still exist whenever the function is called; the hold below covers only the
    // time from entry to return.
    TempraLua* self = &host;
    // The parameters are spelled out as P and the result as R, so the wrapper has exactly the API
    // function's signature minus the host. A void function works too, since returning a void
    // expression is allowed.
    return llua::luaFunction([self](P... arguments) -> R {
      // Must come before the call into Fn. As a local it is released after the result has been
      // built, so if it is the last hold the host goes away only once Fn has finished; nothing
      // after that point may touch self.
      const runtime::Ref<TempraLua> keep(self);
      // The arguments are the closure's own copies, used once, so they can be moved into Fn; texts
      // and game values need no second copy.
      return Fn(*self, std::move(arguments)...);
    });
  }
};

// Gives functions of every signature one common maker type, from a host to a function object,
// which is what lets rows with different arguments share one array. getGlobals already has that
// shape, so its row names it directly and its count of 1 is not compared with anything here.
template <auto Fn, int32_t Parameters>
runtime::Ref<runtime::Function> bound(TempraLua& host) {
  // Stops the build when a row and its function drift apart. LUA_FUNCTION(setSoundVolume, 2)
  // passes because the function takes a text and a number after the host; writing 3 there, or
  // adding a parameter to the function alone, does not compile.
  static_assert(Bound<decltype(Fn)>::arity == Parameters, "a row's count differs from its function's");
  // The word template is required because Bound depends on Fn; without it the following < would be
  // read as a comparison.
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
    LUA_FUNCTION(loadSong, 2),
    LUA_FUNCTION(clearUnusedMemory, 0),
    LUA_FUNCTION(loadGraphic, 4),
    LUA_FUNCTION(loadFrames, 3),
    LUA_FUNCTION(getProperty, 1),
    LUA_FUNCTION(setProperty, 2),
    LUA_FUNCTION(getPropertyFromGroup, 3),
    LUA_FUNCTION(setPropertyFromGroup, 4),
    LUA_FUNCTION(removeFromGroup, 3),
    LUA_FUNCTION(getPropertyFromClass, 2),
    LUA_FUNCTION(setPropertyFromClass, 3),
    LUA_FUNCTION(getObjectOrder, 1),
    LUA_FUNCTION(setObjectOrder, 2),
    LUA_FUNCTION(doTweenX, 5),
    LUA_FUNCTION(doTweenY, 5),
    LUA_FUNCTION(doTweenAngle, 5),
    LUA_FUNCTION(doTweenAlpha, 5),
    LUA_FUNCTION(doTweenZoom, 5),
    LUA_FUNCTION(doTweenColor, 5),
    LUA_FUNCTION(noteTweenX, 5),
    LUA_FUNCTION(noteTweenY, 5),
    LUA_FUNCTION(noteTweenAngle, 5),
    LUA_FUNCTION(noteTweenDirection, 5),
    LUA_FUNCTION(mouseClicked, 1),
    LUA_FUNCTION(mousePressed, 1),
    LUA_FUNCTION(mouseReleased, 1),
    LUA_FUNCTION(noteTweenAngle, 5),
    LUA_FUNCTION(noteTweenAlpha, 5),
    LUA_FUNCTION(cancelTween, 1),
    LUA_FUNCTION(runTimer, 3),
    LUA_FUNCTION(cancelTimer, 1),
    LUA_FUNCTION(addScore, 1),
    LUA_FUNCTION(addMisses, 1),
    LUA_FUNCTION(addHits, 1),
    LUA_FUNCTION(setScore, 1),
    LUA_FUNCTION(setMisses, 1),
    LUA_FUNCTION(setHits, 1),
    LUA_FUNCTION(getScore, 0),
    LUA_FUNCTION(getMisses, 0),
    LUA_FUNCTION(getHits, 0),
    LUA_FUNCTION(setHealth, 1),
    LUA_FUNCTION(addHealth, 1),
    LUA_FUNCTION(getHealth, 0),
    LUA_FUNCTION(getColorFromHex, 1),
    LUA_FUNCTION(keyJustPressed, 1),
    LUA_FUNCTION(keyPressed, 1),
    LUA_FUNCTION(keyReleased, 1),
    LUA_FUNCTION(addCharacterToList, 2),
    LUA_FUNCTION(precacheImage, 1),
    LUA_FUNCTION(triggerEvent, 3),
    LUA_FUNCTION(startCountdown, 1),
    LUA_FUNCTION(endSong, 0),
    LUA_FUNCTION(restartSong, 1),
    LUA_FUNCTION(exitSong, 1),
    LUA_FUNCTION(getSongPosition, 0),
    LUA_FUNCTION(getCharacterX, 1),
    LUA_FUNCTION(setCharacterX, 2),
    LUA_FUNCTION(getCharacterY, 1),
    LUA_FUNCTION(setCharacterY, 2),
    LUA_FUNCTION(cameraSetTarget, 1),
    LUA_FUNCTION(cameraShake, 3),
    LUA_FUNCTION(cameraFlash, 4),
    LUA_FUNCTION(cameraFade, 4),
    LUA_FUNCTION(setRatingPercent, 1),
    LUA_FUNCTION(setRatingName, 1),
    LUA_FUNCTION(setRatingFC, 1),
    LUA_FUNCTION(getMouseX, 1),
    LUA_FUNCTION(getMouseY, 1),
    LUA_FUNCTION(getMidpointX, 1),
    LUA_FUNCTION(getMidpointY, 1),
    LUA_FUNCTION(getGraphicMidpointX, 1),
    LUA_FUNCTION(getGraphicMidpointY, 1),
    LUA_FUNCTION(getScreenPositionX, 1),
    LUA_FUNCTION(getScreenPositionY, 1),
    LUA_FUNCTION(characterPlayAnim, 3),
    LUA_FUNCTION(characterDance, 1),
    LUA_FUNCTION(makeLuaSprite, 4),
    LUA_FUNCTION(makeAnimatedLuaSprite, 5),
    LUA_FUNCTION(makeGraphic, 4),
    LUA_FUNCTION(addAnimationByPrefix, 5),
    LUA_FUNCTION(addAnimation, 5),
    LUA_FUNCTION(addAnimationByIndices, 5),
    LUA_FUNCTION(objectPlayAnimation, 4),
    LUA_FUNCTION(setScrollFactor, 3),
    LUA_FUNCTION(addLuaSprite, 2),
    LUA_FUNCTION(setGraphicSize, 4),
    LUA_FUNCTION(scaleObject, 4),
    LUA_FUNCTION(updateHitbox, 1),
    LUA_FUNCTION(updateHitboxFromGroup, 2),
    LUA_FUNCTION(isNoteChild, 2),
    LUA_FUNCTION(removeLuaSprite, 2),
    LUA_FUNCTION(setObjectCamera, 2),
    LUA_FUNCTION(setBlendMode, 2),
    LUA_FUNCTION(screenCenter, 2),
    LUA_FUNCTION(objectsOverlap, 2),
    LUA_FUNCTION(getPixelColor, 3),
    LUA_FUNCTION(getRandomInt, 3),
    LUA_FUNCTION(getRandomFloat, 3),
    LUA_FUNCTION(getRandomBool, 1),
    LUA_FUNCTION(startVideo, 1),
    LUA_FUNCTION(playMusic, 3),
    LUA_FUNCTION(playSound, 3),
    LUA_FUNCTION(stopSound, 1),
    LUA_FUNCTION(pauseSound, 1),
    LUA_FUNCTION(resumeSound, 1),
    LUA_FUNCTION(soundFadeIn, 4),
    LUA_FUNCTION(soundFadeOut, 3),
    LUA_FUNCTION(soundFadeCancel, 1),
    LUA_FUNCTION(getSoundVolume, 1),
    LUA_FUNCTION(setSoundVolume, 2),
    LUA_FUNCTION(getSoundTime, 1),
    LUA_FUNCTION(setSoundTime, 2),
    LUA_FUNCTION(debugPrint, 5),
    LUA_FUNCTION(close, 1),
    LUA_FUNCTION(changePresence, 5),
    LUA_FUNCTION(makeLuaText, 5),
    LUA_FUNCTION(setTextString, 2),
    LUA_FUNCTION(setTextSize, 2),
    LUA_FUNCTION(setTextWidth, 2),
    LUA_FUNCTION(setTextBorder, 3),
    LUA_FUNCTION(setTextColor, 2),
    LUA_FUNCTION(setTextFont, 2),
    LUA_FUNCTION(setTextItalic, 2),
    LUA_FUNCTION(setTextAlignment, 2),
    LUA_FUNCTION(getTextString, 1),
    LUA_FUNCTION(getTextSize, 1),
    LUA_FUNCTION(getTextFont, 1),
    LUA_FUNCTION(getTextWidth, 1),
    LUA_FUNCTION(addLuaText, 1),
    LUA_FUNCTION(removeLuaText, 2),
    LUA_FUNCTION(initSaveData, 2),
    LUA_FUNCTION(flushSaveData, 1),
    LUA_FUNCTION(getDataFromSave, 2),
    LUA_FUNCTION(setDataFromSave, 3),
    LUA_FUNCTION(getTextFromFile, 2),
    LUA_FUNCTION(luaSpriteMakeGraphic, 4),
    LUA_FUNCTION(luaSpriteAddAnimationByPrefix, 5),
    LUA_FUNCTION(luaSpriteAddAnimationByIndices, 5),
    LUA_FUNCTION(luaSpritePlayAnimation, 3),
    LUA_FUNCTION(setLuaSpriteCamera, 2),
    LUA_FUNCTION(setLuaSpriteScrollFactor, 3),
    LUA_FUNCTION(scaleLuaSprite, 3),
    LUA_FUNCTION(getPropertyLuaSprite, 2),
    LUA_FUNCTION(setPropertyLuaSprite, 3),
    LUA_FUNCTION(musicFadeIn, 3),
    LUA_FUNCTION(musicFadeOut, 2),
    LUA_FUNCTION(stringStartsWith, 2),
    LUA_FUNCTION(stringEndsWith, 2),
};

#undef LUA_FUNCTION

}  // namespace

// A view of the static array, valid for the whole run and without any host. It lists rows as
// written, so noteTweenAngle appears twice, and a reader must test a row's maker before calling
// it.
std::span<const TempraLua::CallbackRow> TempraLua::callbackTable() { return kCallbacks; }

// Makes a fresh set of functions for this host on each call, since every closure carries the host
// it was made for; functions made for one host must not be entered in another's state.
void TempraLua::addCallbacks() {
  // Table order matters, as a later row of the same name is entered over the earlier one. Both
  // tests come before the maker runs, so a row without a maker is skipped and a host without a Lua
  // state makes and enters nothing.
  for (const CallbackRow& row : kCallbacks)
    if (row.make && lua) llua::Lua_helper::add_callback(lua, row.name, runtime::Dynamic(row.make(*this)));
}

}  // namespace tempra::data::scripts
