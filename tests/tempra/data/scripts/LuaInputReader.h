#pragma once
// A script that reads the Lua input functions for a test: one global
// `read(f, a)` calling the function named `f` with `a`, and the readings
// the input tests compare, as short letter codes.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/system/frontEnds/InputFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Dynamic.h"
#include "tempra/data/scripts/TempraLua.h"

namespace lua_test {

class LuaInputReader {
 public:
  static constexpr const char* kPath = "scripts/input.lua";
  static constexpr const char* kSource = "function read(f, a) return _G[f](a) end";

  // One engine step's input work: the just-states age, actions read anew.
  static void step() {
    ++flixel::FlxG::game->stepCount;
    flixel::FlxG::inputs->update();
  }

  runtime::Dynamic read(const std::string& function, const runtime::Dynamic& argument) {
    return reader->call("read", runtime::makeArray({runtime::Dynamic(function), argument}).get());
  }
  bool truth(const std::string& function, const runtime::Dynamic& argument) {
    const runtime::Dynamic value = read(function, argument);
    EXPECT_TRUE(value.isBool()) << function << "(" << argument.toString() << ")";
    return value.isTrue();
  }
  // keyJustPressed, keyPressed, keyReleased of `name` as "jpr", "-" for
  // false.
  std::string keys(const std::string& name) {
    return letters({"keyJustPressed", "keyPressed", "keyReleased"}, "jpr", runtime::Dynamic(name));
  }
  // mouseClicked, mousePressed, mouseReleased of `button` as "cpr", "-"
  // for false.
  std::string mouse(const runtime::Dynamic& button) {
    return letters({"mouseClicked", "mousePressed", "mouseReleased"}, "cpr", button);
  }

  runtime::Ref<tempra::data::scripts::TempraLua> reader;

 private:
  std::string letters(const std::array<const char*, 3>& functions, const char* marks,
                      const runtime::Dynamic& argument) {
    std::string out;
    for (size_t i = 0; i < functions.size(); ++i) out += truth(functions[i], argument) ? marks[i] : '-';
    return out;
  }
};

}  // namespace lua_test
