#pragma once
// Lua scripts of a song under a real content root: a gameplay state with
// its characters and cameras made the current screen of a game on a fake
// clock, and hosts started from files as the song starts them (appended to
// the state's Lua list and its list of all scripts).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flixel/GameProbe.h"
#include "runtime/Array.h"
#include "tempra/data/scripts/ModchartSprite.h"
#include "tempra/data/scripts/TempraLua.h"
#include "tempra/states/GameplayFixture.h"

namespace lua_test {

class LuaGameTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    game_ = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    GameplayTest::SetUp();
    play = cast();
    play->camGame = game;
    enter();
  }
  void TearDown() override {
    for (auto& host : hosts) host->stop();
    hosts.clear();
    leave();
    play = nullptr;
    GameplayTest::TearDown();
    game_.reset();
  }

  // The gameplay state becomes the current screen, or stops being it.
  void enter() { game_->game->_state = runtime::Ref<flixel::FlxState>(play.get()); }
  void leave() { game_->game->_state = runtime::Ref<flixel::FlxState>(runtime::make<probe::ProbeState>()); }

  // Writes the file and starts it as the song does.
  runtime::Ref<tempra::data::scripts::TempraLua> start(const std::string& path, const std::string& text) {
    write(path, text);
    auto host = runtime::make<tempra::data::scripts::TempraLua>(path);
    hosts.push_back(host);
    play->luaArray->items.emplace_back(host);
    play->funkyScripts->items.emplace_back(host);
    return host;
  }
  // A script on its own, in no list of the state.
  runtime::Ref<tempra::data::scripts::TempraLua> alone(const std::string& text,
                                                       const std::string& path = "scripts/alone.lua") {
    write(path, text);
    auto host = runtime::make<tempra::data::scripts::TempraLua>(path);
    hosts.push_back(host);
    return host;
  }
  // Runs a chunk in a script of its own with the debug messages on; its
  // result comes back.
  runtime::Dynamic run(const std::string& chunk, bool deprecations = false) {
    auto host = start("scripts/chunk" + std::to_string(++chunks_) + ".lua", "function chunk()\n" + chunk + "\nend");
    host->set("luaDebugMode", runtime::Dynamic(true));
    host->set("luaDeprecatedWarnings", runtime::Dynamic(deprecations));
    return host->call("chunk");
  }
  // The script sprite of that tag, or null.
  tempra::data::scripts::ModchartSprite* sprite(const std::string& tag) {
    return play->modchartSprites->get(runtime::Dynamic(tag)).as<tempra::data::scripts::ModchartSprite>();
  }
  size_t traced(const std::string& prefix) const {
    return size_t(std::count_if(traces.begin(), traces.end(),
                                [&](const std::string& line) { return line.rfind(prefix, 0) == 0; }));
  }
  size_t tracedContaining(const std::string& part) const {
    return size_t(std::count_if(traces.begin(), traces.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    }));
  }
  static bool holds(const runtime::Array& list, const runtime::Object* object) {
    return std::any_of(list.items.begin(), list.items.end(),
                       [object](const runtime::Dynamic& item) { return item.asObject() == object; });
  }

  runtime::Ref<tempra::states::PlayState> play;
  std::vector<runtime::Ref<tempra::data::scripts::TempraLua>> hosts;

 private:
  std::unique_ptr<probe::Game> game_;
  int chunks_ = 0;
};

}  // namespace lua_test
