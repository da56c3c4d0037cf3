// The whole table of game functions for Lua scripts: every registration in
// its order with its count of arguments, and what a fresh host holds of it.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <set>
#include <string>
#include <vector>

#include "runtime/Function.h"
#include "tempra/data/scripts/LuaGameFixture.h"

namespace {

using tempra::data::scripts::TempraLua;

// Checks the table of callbacks offered to Lua against a fixed list, then against what a newly
// loaded script's state really holds. The list is compared row by row with
// TempraLua::callbackTable(), so position, name and count of arguments are all pinned. The second
// test makes a function from each row and compares its own argument count with the row's, which
// ties the fixed list to the functions by way of the table. It also walks the globals of the live
// state, where a name registered twice can appear only once. A change to the table therefore needs
// the same change here, at the same position.
struct Registration {
  const char* name;
  int32_t parameters;
};

// Every registration a host makes, in order, with the arguments each takes.
const Registration kRegistrations[] = {
    {"getRunningScripts", 0},
    {"callOnLuas", 5},
    {"callScript", 3},
    {"getGlobalFromScript", 2},
    {"setGlobalFromScript", 3},
    {"getGlobals", 1},
    {"isRunning", 1},
    {"addLuaScript", 2},
    {"removeLuaScript", 2},
    {"loadSong", 2},
    {"clearUnusedMemory", 0},
    {"loadGraphic", 4},
    {"loadFrames", 3},
    {"getProperty", 1},
    {"setProperty", 2},
    {"getPropertyFromGroup", 3},
    {"setPropertyFromGroup", 4},
    {"removeFromGroup", 3},
    {"getPropertyFromClass", 2},
    {"setPropertyFromClass", 3},
    {"getObjectOrder", 1},
    {"setObjectOrder", 2},
    {"doTweenX", 5},
    {"doTweenY", 5},
    {"doTweenAngle", 5},
    {"doTweenAlpha", 5},
    {"doTweenZoom", 5},
    {"doTweenColor", 5},
    {"noteTweenX", 5},
    {"noteTweenY", 5},
    {"noteTweenAngle", 5},
    {"noteTweenDirection", 5},
    {"mouseClicked", 1},
    {"mousePressed", 1},
    {"mouseReleased", 1},
    {"noteTweenAngle", 5},
    {"noteTweenAlpha", 5},
    {"cancelTween", 1},
    {"runTimer", 3},
    {"cancelTimer", 1},
    {"addScore", 1},
    {"addMisses", 1},
    {"addHits", 1},
    {"setScore", 1},
    {"setMisses", 1},
    {"setHits", 1},
    {"getScore", 0},
    {"getMisses", 0},
    {"getHits", 0},
    {"setHealth", 1},
    {"addHealth", 1},
    {"getHealth", 0},
    {"getColorFromHex", 1},
    {"keyJustPressed", 1},
    {"keyPressed", 1},
    {"keyReleased", 1},
    {"addCharacterToList", 2},
    {"precacheImage", 1},
    {"triggerEvent", 3},
    {"startCountdown", 1},
    {"endSong", 0},
    {"restartSong", 1},
    {"exitSong", 1},
    {"getSongPosition", 0},
    {"getCharacterX", 1},
    {"setCharacterX", 2},
    {"getCharacterY", 1},
    {"setCharacterY", 2},
    {"cameraSetTarget", 1},
    {"cameraShake", 3},
    {"cameraFlash", 4},
    {"cameraFade", 4},
    {"setRatingPercent", 1},
    {"setRatingName", 1},
    {"setRatingFC", 1},
    {"getMouseX", 1},
    {"getMouseY", 1},
    {"getMidpointX", 1},
    {"getMidpointY", 1},
    {"getGraphicMidpointX", 1},
    {"getGraphicMidpointY", 1},
    {"getScreenPositionX", 1},
    {"getScreenPositionY", 1},
    {"characterPlayAnim", 3},
    {"characterDance", 1},
    {"makeLuaSprite", 4},
    {"makeAnimatedLuaSprite", 5},
    {"makeGraphic", 4},
    {"addAnimationByPrefix", 5},
    {"addAnimation", 5},
    {"addAnimationByIndices", 5},
    {"objectPlayAnimation", 4},
    {"setScrollFactor", 3},
    {"addLuaSprite", 2},
    {"setGraphicSize", 4},
    {"scaleObject", 4},
    {"updateHitbox", 1},
    {"updateHitboxFromGroup", 2},
    {"isNoteChild", 2},
    {"removeLuaSprite", 2},
    {"setObjectCamera", 2},
    {"setBlendMode", 2},
    {"screenCenter", 2},
    {"objectsOverlap", 2},
    {"getPixelColor", 3},
    {"getRandomInt", 3},
    {"getRandomFloat", 3},
    {"getRandomBool", 1},
    {"startVideo", 1},
    {"playMusic", 3},
    {"playSound", 3},
    {"stopSound", 1},
    {"pauseSound", 1},
    {"resumeSound", 1},
    {"soundFadeIn", 4},
    {"soundFadeOut", 3},
    {"soundFadeCancel", 1},
    {"getSoundVolume", 1},
    {"setSoundVolume", 2},
    {"getSoundTime", 1},
    {"setSoundTime", 2},
    {"debugPrint", 5},
    {"close", 1},
    {"changePresence", 5},
    {"makeLuaText", 5},
    {"setTextString", 2},
    {"setTextSize", 2},
    {"setTextWidth", 2},
    {"setTextBorder", 3},
    {"setTextColor", 2},
    {"setTextFont", 2},
    {"setTextItalic", 2},
    {"setTextAlignment", 2},
    {"getTextString", 1},
    {"getTextSize", 1},
    {"getTextFont", 1},
    {"getTextWidth", 1},
    {"addLuaText", 1},
    {"removeLuaText", 2},
    {"initSaveData", 2},
    {"flushSaveData", 1},
    {"getDataFromSave", 2},
    {"setDataFromSave", 3},
    {"getTextFromFile", 2},
    {"luaSpriteMakeGraphic", 4},
    {"luaSpriteAddAnimationByPrefix", 5},
    {"luaSpriteAddAnimationByIndices", 5},
    {"luaSpritePlayAnimation", 3},
    {"setLuaSpriteCamera", 2},
    {"setLuaSpriteScrollFactor", 3},
    {"scaleLuaSprite", 3},
    {"getPropertyLuaSprite", 2},
    {"setPropertyLuaSprite", 3},
    {"musicFadeIn", 3},
    {"musicFadeOut", 2},
    {"stringStartsWith", 2},
    {"stringEndsWith", 2},
};

// Adds a reader of the Lua globals to the shared fixture, which supplies the scripts. It finds
// callbacks by how they are built, not by a list of names, so a callback in the state that the
// table lacks shows up as well.
class LuaApiTableTest : public lua_test::LuaGameTest {
 protected:
  // The globals of the host's state that are callbacks: functions of the
  // game that carry their own name.
  static std::set<std::string> callbackGlobals(lua_State* l) {
    std::set<std::string> names;
    // A nil key starts the traversal. Each lua_next then pops a key and pushes the next key with
    // its value; at the end it pops the last key and pushes nothing, which leaves the stack as it
    // was found.
    lua_pushnil(l);
    while (lua_next(l, LUA_GLOBALSINDEX) != 0) {
      // The key's type is tested before it is read as text, because lua_tostring turns a number
      // key into a string in place and that would confuse the next lua_next. lua_getupvalue pushes
      // a value only when it succeeds, so it comes last and the pop of that value stays inside
      // this branch.
      if (lua_type(l, -2) == LUA_TSTRING && lua_iscfunction(l, -1) && lua_getupvalue(l, -1, 1)) {
        // The stack now holds the key at -3, the function at -2 and its first upvalue at -1.
        // Library functions such as print are C functions too; one whose first upvalue isn't its
        // own name as a string is left out.
        if (lua_type(l, -1) == LUA_TSTRING && std::string(lua_tostring(l, -1)) == lua_tostring(l, -3))
          names.insert(lua_tostring(l, -3));
        lua_pop(l, 1);
      }
      // Drops the value but keeps the key, which lua_next needs to find the following entry.
      lua_pop(l, 1);
    }
    return names;
  }
};

TEST_F(LuaApiTableTest, TheTableHoldsEveryRegistrationInOrderWithItsCount) {
  const auto table = TempraLua::callbackTable();
  // Stops the test on a mismatch, since the loop below uses one index for both lists and would
  // read past the end of the shorter one.
  ASSERT_EQ(table.size(), std::size(kRegistrations));
  for (size_t i = 0; i < table.size(); ++i) {
    // Compares the characters, not the pointers, of the two C strings. The message counts from
    // one, so index 30 is reported as registration 31.
    EXPECT_STREQ(table[i].name, kRegistrations[i].name) << "registration " << i + 1;
    EXPECT_EQ(table[i].parameters, kRegistrations[i].parameters) << table[i].name;
  }
  std::vector<size_t> twice;
  for (size_t i = 0; i < table.size(); ++i)
    if (std::string(table[i].name) == "noteTweenAngle") twice.push_back(i + 1);
  // One name is registered twice with the same count, at positions 31 and 36 counted from one. The
  // table must keep both rows and not fold them together.
  EXPECT_EQ(twice, (std::vector<size_t>{31, 36}));
}

TEST_F(LuaApiTableTest, AFreshHostHoldsOneCallbackGlobalPerName) {
  // The script sets only a number, so it adds nothing that callbackGlobals would count.
  auto host = alone("x = 1");
  ASSERT_NE(host->lua, nullptr);
  std::set<std::string> offered, waiting;
  for (const auto& row : TempraLua::callbackTable()) {
    if (row.make) {
      // A set folds the repeated noteTweenAngle into one entry, just as a second assignment to the
      // same Lua global leaves one value.
      offered.insert(row.name);
      // Runs for both noteTweenAngle rows, although only one function can stay under that global.
      EXPECT_EQ(row.make(*host)->argCount(), row.parameters) << row.name;
    } else {
      waiting.insert(row.name);
    }
  }
  const std::set<std::string> globals = callbackGlobals(host->lua);
  // Equality works in both directions: it fails for an offered name the state lacks and for a
  // callback global the table doesn't name.
  EXPECT_EQ(globals, offered);
  EXPECT_TRUE(waiting.empty()) << "every function is offered";
  // The list has 157 rows and one repeated name, which leaves 156. A new function with a new name
  // raises this number as well as the list.
  EXPECT_EQ(globals.size(), 156u) << "every name once, however many registrations it has";
  for (const std::string& name : waiting) {
    lua_getglobal(host->lua, name.c_str());
    EXPECT_TRUE(lua_isnil(host->lua, -1)) << name << " is not offered and stays nil";
    lua_pop(host->lua, 1);
  }
}

}  // namespace
