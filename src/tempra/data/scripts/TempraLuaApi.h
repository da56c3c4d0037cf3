#pragma once
// The game's functions for Lua scripts, by family, each taking the host of
// the calling script first and then its arguments in their kinds (see
// llua/LuaFunction.h): a missing text arrives null, a number 0, a truth
// value false, an optional one unset. TempraLua's callback table enters
// them by name. With no gameplay state running each gives its empty
// result.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "llua/LuaFunction.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"

namespace tempra::data::scripts {
class TempraLua;
}

namespace tempra::data::scripts::lua_api {

using llua::LuaText;
using runtime::Dynamic;

// ---- sound and music ----
// Script sounds live by tag in the running song, shared by all its
// scripts. Some functions take an empty tag for the music (see each); a tag
// nothing was played under changes nothing and reads 0. A sound's name that
// is absolute or holds a ".." segment plays nothing.
void playMusic(TempraLua& self, LuaText sound, std::optional<double> volume, bool loop);
void playSound(TempraLua& self, LuaText sound, std::optional<double> volume, LuaText tag);
// These three ignore tags shorter than two characters.
void stopSound(TempraLua& self, LuaText tag);
void pauseSound(TempraLua& self, LuaText tag);
void resumeSound(TempraLua& self, LuaText tag);
// An empty tag names the music.
void soundFadeIn(TempraLua& self, LuaText tag, double duration, std::optional<double> fromValue,
                 std::optional<double> toValue);
void soundFadeOut(TempraLua& self, LuaText tag, double duration, std::optional<double> toValue);
void soundFadeCancel(TempraLua& self, LuaText tag);
double getSoundVolume(TempraLua& self, LuaText tag);
void setSoundVolume(TempraLua& self, LuaText tag, double value);
// Milliseconds; an empty tag reads nothing.
double getSoundTime(TempraLua& self, LuaText tag);
void setSoundTime(TempraLua& self, LuaText tag, double value);
// The old names of the music's fades, with a deprecation warning.
void musicFadeIn(TempraLua& self, double duration, std::optional<double> fromValue, std::optional<double> toValue);
void musicFadeOut(TempraLua& self, double duration, std::optional<double> toValue);

// ---- input ----
// "right" and "middle" name those mouse buttons, anything else the left.
bool mouseClicked(TempraLua& self, LuaText button);
bool mousePressed(TempraLua& self, LuaText button);
bool mouseReleased(TempraLua& self, LuaText button);
// The lane names ("left", ...) read the player's note controls, "accept",
// "back", "pause" and "reset" their controls' presses, "space" the key;
// any other name is false.
bool keyJustPressed(TempraLua& self, LuaText name);
bool keyPressed(TempraLua& self, LuaText name);
bool keyReleased(TempraLua& self, LuaText name);
// The mouse on the camera of that name (see TempraLua::cameraFromString).
double getMouseX(TempraLua& self, LuaText camera);
double getMouseY(TempraLua& self, LuaText camera);

// ---- script saves, files and cache ----
// Saves live by name in the running song; a name or folder that is absolute
// or holds a ".." segment binds nothing. Names without a save are reported
// (in debug mode) and read nil.
void initSaveData(TempraLua& self, LuaText name, LuaText folder);
void flushSaveData(TempraLua& self, LuaText name);
Dynamic getDataFromSave(TempraLua& self, LuaText name, LuaText field);
void setDataFromSave(TempraLua& self, LuaText name, LuaText field, Dynamic value);
// Files and images by the rule of every read of content.
Dynamic getTextFromFile(TempraLua& self, LuaText path, bool ignoreModFolders);
void precacheImage(TempraLua& self, LuaText name);
bool clearUnusedMemory(TempraLua& self);

// ---- random values ----
// An exclusion list: pieces between commas, each trimmed. An integer piece
// reads as decimal, or hexadecimal after "0x", up to its first other
// character, and as 0 without digits; a float piece without a number is
// NaN, which excludes nothing.
std::vector<int32_t> intExclusions(std::string_view text);
std::vector<double> floatExclusions(std::string_view text);
int32_t getRandomInt(TempraLua& self, int32_t min, std::optional<int32_t> max, LuaText exclude);
double getRandomFloat(TempraLua& self, double min, std::optional<double> max, LuaText exclude);
bool getRandomBool(TempraLua& self, std::optional<double> chance);

// ---- the rest ----
bool stringStartsWith(TempraLua& self, LuaText str, LuaText start);
bool stringEndsWith(TempraLua& self, LuaText str, LuaText end);
// The colour as a signed ARGB integer (see TempraLua::colorFromText).
int32_t getColorFromHex(TempraLua& self, LuaText color);
// The five values as texts, nil as none, joined; shown even outside debug
// mode.
void debugPrint(TempraLua& self, Dynamic text1, Dynamic text2, Dynamic text3, Dynamic text4, Dynamic text5);
// Queues the calling script to be stopped once the call into it returns.
void close(TempraLua& self, bool printMessage);
void changePresence(TempraLua& self, LuaText details, LuaText state, LuaText smallImageKey,
                    std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp);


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

// ---- sprites, animations and object display ----
// Script sprites live by tag ("." dropped) until removed with destroy, or
// replaced by a new one under their tag. An object is a script object or a
// field of the target screen (see each); a truth value (`Dynamic`) is true
// for any number but 0 and takes its default when nil.
void characterDance(TempraLua& self, LuaText character);
void makeLuaSprite(TempraLua& self, LuaText tag, LuaText image, double x, double y);
void makeAnimatedLuaSprite(TempraLua& self, LuaText tag, LuaText image, double x, double y,
                           std::optional<LuaText> spriteType);
void makeGraphic(TempraLua& self, LuaText obj, int32_t width, int32_t height, LuaText color);
void addAnimationByPrefix(TempraLua& self, LuaText obj, LuaText name, LuaText prefix, std::optional<double> framerate,
                          Dynamic loop);
void addAnimation(TempraLua& self, LuaText obj, LuaText name, llua::LuaInts frames, std::optional<double> framerate,
                  Dynamic loop);
void addAnimationByIndices(TempraLua& self, LuaText obj, LuaText name, LuaText prefix, LuaText indices,
                           std::optional<double> framerate);
void objectPlayAnimation(TempraLua& self, LuaText obj, LuaText name, Dynamic forced, std::optional<int32_t> startFrame);
void setScrollFactor(TempraLua& self, LuaText obj, double scrollX, double scrollY);
void addLuaSprite(TempraLua& self, LuaText tag, Dynamic front);
void removeLuaSprite(TempraLua& self, LuaText tag, Dynamic destroy);
void setGraphicSize(TempraLua& self, LuaText obj, int32_t x, std::optional<int32_t> y, Dynamic updateHitbox);
void scaleObject(TempraLua& self, LuaText obj, double x, double y, Dynamic updateHitbox);
void updateHitbox(TempraLua& self, LuaText obj);
void updateHitboxFromGroup(TempraLua& self, LuaText group, int32_t index);
bool isNoteChild(TempraLua& self, int32_t parentID, int32_t childID);
bool setObjectCamera(TempraLua& self, LuaText obj, std::optional<LuaText> camera);
bool setBlendMode(TempraLua& self, LuaText obj, std::optional<LuaText> blend);
void screenCenter(TempraLua& self, LuaText obj, std::optional<LuaText> pos);
bool objectsOverlap(TempraLua& self, LuaText obj1, LuaText obj2);
int32_t getPixelColor(TempraLua& self, LuaText obj, int32_t x, int32_t y);
void loadGraphic(TempraLua& self, LuaText variable, LuaText image, std::optional<double> gridX,
                 std::optional<double> gridY);
void loadFrames(TempraLua& self, LuaText variable, LuaText image, std::optional<LuaText> spriteType);
double getMidpointX(TempraLua& self, LuaText variable);
double getMidpointY(TempraLua& self, LuaText variable);
double getGraphicMidpointX(TempraLua& self, LuaText variable);
double getGraphicMidpointY(TempraLua& self, LuaText variable);
double getScreenPositionX(TempraLua& self, LuaText variable);
double getScreenPositionY(TempraLua& self, LuaText variable);
// The old names: a deprecation warning, then the new function's effect on a
// script sprite only.
void luaSpriteMakeGraphic(TempraLua& self, LuaText tag, int32_t width, int32_t height, LuaText color);
void luaSpriteAddAnimationByPrefix(TempraLua& self, LuaText tag, LuaText name, LuaText prefix,
                                   std::optional<double> framerate, Dynamic loop);
void luaSpriteAddAnimationByIndices(TempraLua& self, LuaText tag, LuaText name, LuaText prefix, LuaText indices,
                                    std::optional<double> framerate);
void luaSpritePlayAnimation(TempraLua& self, LuaText tag, LuaText name, Dynamic forced);
bool setLuaSpriteCamera(TempraLua& self, LuaText tag, std::optional<LuaText> camera);
void setLuaSpriteScrollFactor(TempraLua& self, LuaText tag, double scrollX, double scrollY);
void scaleLuaSprite(TempraLua& self, LuaText tag, double x, double y);
Dynamic getPropertyLuaSprite(TempraLua& self, LuaText tag, LuaText variable);
void setPropertyLuaSprite(TempraLua& self, LuaText tag, LuaText variable, Dynamic value);

// ---- texts ----
// Script texts live by tag as script sprites do; the other functions find a
// script text, else a text field of the gameplay state, silently.
void makeLuaText(TempraLua& self, LuaText tag, LuaText text, int32_t width, double x, double y);
void addLuaText(TempraLua& self, LuaText tag);
void removeLuaText(TempraLua& self, LuaText tag, Dynamic destroy);
void setTextString(TempraLua& self, LuaText tag, LuaText text);
void setTextSize(TempraLua& self, LuaText tag, int32_t size);
void setTextWidth(TempraLua& self, LuaText tag, double width);
void setTextBorder(TempraLua& self, LuaText tag, int32_t size, LuaText color);
void setTextColor(TempraLua& self, LuaText tag, LuaText color);
void setTextFont(TempraLua& self, LuaText tag, LuaText newFont);
void setTextItalic(TempraLua& self, LuaText tag, bool italic);
void setTextAlignment(TempraLua& self, LuaText tag, std::optional<LuaText> alignment);
Dynamic getTextString(TempraLua& self, LuaText tag);
int32_t getTextSize(TempraLua& self, LuaText tag);
Dynamic getTextFont(TempraLua& self, LuaText tag);
double getTextWidth(TempraLua& self, LuaText tag);

// ---- tweens and timers ----
// Under a tag, one tween and one timer at a time; a new one cancels the old
// unreported. Completions reach every Lua script of the song.
void doTweenX(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease);
void doTweenY(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease);
void doTweenAngle(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease);
void doTweenAlpha(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease);
void doTweenZoom(TempraLua& self, LuaText tag, LuaText vars, Dynamic value, double duration, LuaText ease);
void doTweenColor(TempraLua& self, LuaText tag, LuaText vars, LuaText targetColor, double duration, LuaText ease);
void noteTweenX(TempraLua& self, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease);
void noteTweenY(TempraLua& self, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease);
void noteTweenAngle(TempraLua& self, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease);
void noteTweenDirection(TempraLua& self, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease);
void noteTweenAlpha(TempraLua& self, LuaText tag, int32_t note, Dynamic value, double duration, LuaText ease);
void cancelTween(TempraLua& self, LuaText tag);
void runTimer(TempraLua& self, LuaText tag, std::optional<double> time, std::optional<int32_t> loops);
void cancelTimer(TempraLua& self, LuaText tag);

// ---- song, score, health, characters and camera ----
// The song in play: its chart, flow, counters, health, characters and
// cameras. Counters wrap at 32 bits and health is not clamped here; every
// change of a counter works the rating out again for every script.
void loadSong(TempraLua& self, LuaText name, std::optional<int32_t> difficultyNum);
void startCountdown(TempraLua& self, Dynamic unused);
bool endSong(TempraLua& self);
bool restartSong(TempraLua& self, bool skipTransition);
bool exitSong(TempraLua& self, bool skipTransition);
double getSongPosition(TempraLua& self);
void triggerEvent(TempraLua& self, LuaText name, Dynamic value1, Dynamic value2);
void startVideo(TempraLua& self, LuaText videoFile);
int32_t getScore(TempraLua& self);
int32_t getMisses(TempraLua& self);
int32_t getHits(TempraLua& self);
void addScore(TempraLua& self, int32_t value);
void addMisses(TempraLua& self, int32_t value);
void addHits(TempraLua& self, int32_t value);
void setScore(TempraLua& self, int32_t value);
void setMisses(TempraLua& self, int32_t value);
void setHits(TempraLua& self, int32_t value);
void setRatingPercent(TempraLua& self, double value);
void setRatingName(TempraLua& self, LuaText value);
void setRatingFC(TempraLua& self, LuaText value);
double getHealth(TempraLua& self);
void setHealth(TempraLua& self, double value);
void addHealth(TempraLua& self, double value);
void addCharacterToList(TempraLua& self, LuaText name, LuaText type);
double getCharacterX(TempraLua& self, LuaText type);
void setCharacterX(TempraLua& self, LuaText type, double value);
double getCharacterY(TempraLua& self, LuaText type);
void setCharacterY(TempraLua& self, LuaText type, double value);
void characterPlayAnim(TempraLua& self, LuaText character, LuaText anim, bool forced);
// True exactly for "dad" (this case only), which aims at the opponent.
bool cameraSetTarget(TempraLua& self, LuaText target);
void cameraShake(TempraLua& self, LuaText camera, double intensity, double duration);
void cameraFlash(TempraLua& self, LuaText camera, LuaText color, double duration, bool forced);
// Fades out, never in.
void cameraFade(TempraLua& self, LuaText camera, LuaText color, double duration, bool forced);

}  // namespace tempra::data::scripts::lua_api
