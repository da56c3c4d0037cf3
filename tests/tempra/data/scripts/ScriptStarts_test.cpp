// Scripts starting scripts, of both kinds: a script that is starting cannot
// be started again, by itself or by a script it starts, and a song holds at
// most a fixed number of scripts, Lua and HScript counted together.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Array.h"
#include "tempra/Paths.h"
#include "tempra/data/scripts/LuaGameFixture.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/data/scripts/TempraLua.h"

namespace {

using flixel::system::debug::log::LogStyle;
using runtime::Dynamic;
using tempra::data::scripts::TempraScript;

class ScriptStartsTest : public lua_test::LuaGameTest {
 protected:
  void SetUp() override {
    LuaGameTest::SetUp();
    tempra::Paths::currentModDirectory = "mod";
    listener_ = LogStyle::ERROR()->onLog.add(
        [this](runtime::Dynamic data, runtime::Dynamic) { errors.push_back(data.toString()); });
  }
  void TearDown() override {
    LogStyle::ERROR()->onLog.remove(listener_);
    // Hosts that scripts started are in no list of the fixture.
    for (const Dynamic& item : play->funkyScripts->items)
      if (auto* host = item.as<TempraScript>()) host->stop();
    tempra::Paths::currentModDirectory.clear();
    LuaGameTest::TearDown();
  }
  size_t erred(const std::string& part) const {
    size_t n = 0;
    for (const std::string& line : errors) n += line.find(part) != std::string::npos;
    return n;
  }

  std::vector<std::string> errors;

 private:
  runtime::Ref<runtime::Function> listener_;
};

// Without the bound these start scripts until the time budget or the stack
// gives out, so each runs in a child that an alarm ends.
TEST_F(ScriptStartsTest, AnHScriptThatIsStartingIsNotStartedAgainByItselfOrByOneItStarts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string dir = "content/mod/scripts/";
  write(dir + "breeder.hx", "function onCreate() { game.initTempraIris('" + dir + "breeder.hx'); }");
  write(dir + "eager.hx", "game.initTempraIris('" + dir + "eager.hx');\nfunction onCreate() {}");
  write(dir + "ping.hx", "function onCreate() { game.initTempraIris('" + dir + "pong.hx'); }");
  write(dir + "pong.hx", "function onCreate() { game.initTempraIris('" + dir + "ping.hx'); }");
  EXPECT_EXIT(
      {
        alarm(20);
        std::string counts;
        for (const char* name : {"breeder.hx", "eager.hx", "ping.hx"}) {
          const size_t before = play->hscriptArray->items.size();
          const bool started = static_cast<bool>(play->initTempraIris(dir + name));
          counts += std::string(name) + (started ? " started " : " refused ") +
                    std::to_string(play->hscriptArray->items.size() - before) + "; ";
        }
        std::fprintf(stderr, "%srefused %zu, listed %zu\n", counts.c_str(),
                     erred("is still starting and is not started again"), play->funkyScripts->items.size());
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0),
      "breeder.hx started 1; eager.hx started 1; ping.hx started 2; refused 3, listed 4");
}

// Each spelling of a path is a name of its own: such a script is held by
// the song's bound, two hundred starts deep, and the stack takes that.
TEST_F(ScriptStartsTest, AScriptStartingItselfUnderEverNewSpellingsStopsAtTheBound) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  write("content/mod/scripts/deep.hx", R"(
var depth = global.exists("depth") ? global.get("depth") : 0;
global.set("depth", depth + 1);
var path = "content/mod/scripts";
for (i in 0...depth + 2) path += "/";
function onCreate() { game.initTempraIris(path + "deep.hx"); }
)");
  EXPECT_EXIT(
      {
        alarm(20);
        play->initTempraIris("content/mod/scripts/deep.hx");
        std::fprintf(stderr, "listed %zu, told %zu\n", play->funkyScripts->items.size(),
                     erred("A song runs at most 200 scripts"));
        std::fflush(stderr);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "listed 200, told 1");
}

TEST_F(ScriptStartsTest, LuaAndHScriptShareTheSongsBoundAndAreToldOnce) {
  write("content/mod/dup.lua", "v = 1");
  write("content/mod/dup.hx", "var v = 1;");
  auto caller =
      start("content/mod/caller.lua", "function run(n) for i = 1, n do addLuaScript('dup', true) end end");
  caller->call("run", runtime::makeArray({Dynamic(120)}).get());
  ASSERT_EQ(play->funkyScripts->items.size(), 121u);
  int started = 0;
  for (int i = 0; i < 100; ++i) started += static_cast<bool>(play->initTempraIris("content/mod/dup.hx"));
  EXPECT_EQ(started, 79) << "the HScripts fill the song up to the bound";
  EXPECT_EQ(play->funkyScripts->items.size(), 200u);
  EXPECT_EQ(play->hscriptArray->items.size(), 79u);
  EXPECT_EQ(erred("A song runs at most 200 scripts: \"content/mod/dup.hx\" was not started"), 1u);
  caller->call("run", runtime::makeArray({Dynamic(5)}).get());
  EXPECT_EQ(play->luaArray->items.size(), 121u) << "nor Lua scripts past it";
  EXPECT_EQ(tracedContaining("A song runs at most 200 scripts"), 0u) << "the song was told once already";
  EXPECT_EQ(erred("A song runs at most"), 1u);
}

TEST_F(ScriptStartsTest, HostsStartedByAnyWayCountTogether) {
  using tempra::data::scripts::kMaxRunningScripts;
  using tempra::data::scripts::RunningScript;
  using tempra::data::scripts::TempraIris;
  // Hosts a script makes for itself, in no list of the song.
  std::vector<runtime::Ref<TempraIris>> hosts;
  while (RunningScript::count() < kMaxRunningScripts)
    hosts.push_back(TempraIris::fromString("function ping() {}", "host"));
  write("content/mod/extra.lua", "v = 1");
  auto lua = runtime::make<tempra::data::scripts::TempraLua>("content/mod/extra.lua");
  EXPECT_EQ(lua->lua, nullptr) << "no Lua state is opened for it";
  auto refused = TempraIris::fromString("function ping() {}", "one more");
  EXPECT_EQ(refused->parsingException.toString(), "At most 300 scripts run at once: \"one more\" was not started");
  EXPECT_FALSE(refused->exists("ping"));
  EXPECT_EQ(tracedContaining("At most 300 scripts run at once: \"content/mod/extra.lua\""), 1u);
  EXPECT_EQ(tracedContaining("At most 300 scripts run at once"), 1u) << "told once, not once a host";
  EXPECT_EQ(RunningScript::count(), kMaxRunningScripts);

  // A host that stops gives its place back, once.
  hosts[0]->stop();
  hosts[0]->stop();
  hosts[1]->stop();
  EXPECT_EQ(RunningScript::count(), kMaxRunningScripts - 2);
  EXPECT_TRUE(TempraIris::fromString("function ping() {}", "again")->exists("ping"));
  for (auto& host : hosts) host->stop();
}

}  // namespace
