// A Lua script closing itself: queued once, answering until the call into
// it is over, then stopped by the gameplay state and gone from its lists.
#include <gtest/gtest.h>

#include <string>

#include "runtime/Array.h"
#include "tempra/data/scripts/LuaGameFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::scripts::TempraLua;

// Follows a script from its call of close to the moment its Lua state is gone. The tests call a
// host directly to run a function without the state's pass over the scripts, and go through play
// to get that pass, which stops what is queued once it is over. The queue, the two script lists
// and the host's lua pointer are checked together, since a stop has to change all of them. The
// tests keep their own references to the hosts, so a host can still be inspected after the lists
// have dropped it.
class LuaCloseTest : public lua_test::LuaGameTest {
 protected:
  // Counts entries instead of answering yes or no, so a script queued twice by two calls of close
  // would show as 2.
  size_t queued(const TempraLua* host) const {
    size_t n = 0;
    for (const Dynamic& item : play->closeLuas->items) n += item.asObject() == host;
    return n;
  }
  // True when either list holds the host, so a false result proves it is gone from both.
  bool listed(const TempraLua* host) const {
    return holds(*play->luaArray, host) || holds(*play->funkyScripts, host);
  }
};

TEST_F(LuaCloseTest, CloseQueuesOnceAndTheScriptAnswersUntilTheStateStopsIt) {
  auto closing = start("scripts/closing.lua", R"(
    function stopNow() close(true); close(true); after = getRandomInt(5, 5) end
    function ping() pings = (pings or 0) + 1 end
  )");
  auto other = start("scripts/other.lua",
                     "function names() return getRunningScripts() end\n"
                     "function running() return isRunning('scripts/closing.lua') end");
  // close(true) prints its line only in debug mode; the last test makes the same call without it
  // and expects no line.
  closing->set("luaDebugMode", Dynamic(true));
  // A direct call to the host, not through play, so the script is queued but not yet stopped when
  // the checks below run.
  closing->call("stopNow");
  EXPECT_EQ(traced("Stopping lua script: scripts/closing.lua"), 1u) << "the second close prints nothing";
  EXPECT_EQ(queued(closing.get()), 1u);
  EXPECT_EQ(play->closeLuas->items.size(), 1u);
  EXPECT_TRUE(closing->gonnaClose);
  // getRandomInt(5, 5) has one possible result, so the 5 shows that a game function still answered
  // after both calls of close.
  EXPECT_EQ(closing->get("after").asInt(), 5) << "it went on after close";
  ASSERT_NE(closing->lua, nullptr);
  EXPECT_EQ(other->call("running").toString(), "true");

  // The next call through the state reaches it, then stops it.
  play->callOnLuas("ping");
  // The function would have left pings at 1. The 0 comes from reading a host whose Lua state is
  // gone.
  EXPECT_EQ(closing->get("pings").asInt(), 0) << "stopped: reads nothing";
  EXPECT_EQ(closing->lua, nullptr);
  EXPECT_TRUE(play->closeLuas->items.empty());
  EXPECT_FALSE(listed(closing.get()));
  EXPECT_EQ(other->call("running").toString(), "false");
  EXPECT_EQ(other->call("names").toString(), "[scripts/other.lua]");
}

TEST_F(LuaCloseTest, AScriptClosingInAHookStopsOnceTheCallOfEveryScriptIsOver) {
  const char* counting =
      "count = 0\nfunction onUpdate() count = count + 1\n  if quit then close(false) end end";
  // Each script has its own globals: quit is true in the first and nil in the second, so the same
  // function closes only the first. The closing script is started first so that another one is
  // still due after it in the pass.
  auto first = start("scripts/first.lua", std::string("quit = true\n") + counting);
  auto second = start("scripts/second.lua", counting);
  play->callOnLuas("onUpdate");
  EXPECT_EQ(first->lua, nullptr);
  EXPECT_EQ(second->get("count").asInt(), 1) << "the scripts after it were called";
  EXPECT_EQ(traced("Stopping lua script"), 0u) << "not asked to print";
  play->callOnLuas("onUpdate");
  EXPECT_EQ(second->get("count").asInt(), 2);
  EXPECT_FALSE(listed(first.get()));
  // Only the second script remains, which shows that taking the first out cost no other entry.
  EXPECT_EQ(play->luaArray->items.size(), 1u);
}

// A script that closes and then calls other scripts through the state is
// still in its own call when theirs return: it stays queued and answers.
TEST_F(LuaCloseTest, AScriptStillRunningItsCallStaysQueued) {
  auto closing = start("scripts/closing.lua", R"(
    function go() close(false); callOnLuas('ping'); stillHere = getRandomInt(7, 7) end
  )");
  auto pinged = start("scripts/pinged.lua", "pings = 0\nfunction ping() pings = pings + 1 end");
  // The pass for ping runs inside go. Stopping the script at the end of that pass would close a
  // Lua state whose function is still executing, so it must wait for a later pass.
  closing->call("go");
  EXPECT_EQ(pinged->get("pings").asInt(), 1);
  EXPECT_EQ(closing->get("stillHere").asInt(), 7);
  EXPECT_EQ(queued(closing.get()), 1u);
  EXPECT_TRUE(listed(closing.get()));
  // This pass starts from outside the script, with go already returned, so the queued script can
  // now be stopped. The other script is reached again and goes from 1 to 2.
  play->callOnLuas("ping");
  EXPECT_EQ(closing->lua, nullptr);
  EXPECT_FALSE(listed(closing.get()));
  EXPECT_EQ(pinged->get("pings").asInt(), 2);
}

TEST_F(LuaCloseTest, AScriptClosedAsItStartsIsStoppedAtTheNextCall) {
  // onCreate runs while the host is being made, so the script is in the queue before start has put
  // it in the state's lists.
  auto early = start("scripts/early.lua", "function onCreate() close(true) end");
  EXPECT_EQ(queued(early.get()), 1u);
  EXPECT_EQ(traced("Stopping lua script"), 0u) << "outside debug mode";
  // A pass over the other kind of script also stops queued Lua scripts; closing doesn't depend on
  // callOnLuas.
  play->callOnHScripts("onUpdate");
  EXPECT_EQ(early->lua, nullptr);
  EXPECT_FALSE(listed(early.get()));

  // With another screen current, close has no gameplay state to queue the script in, so it must
  // not mark the script as closing either.
  leave();
  auto elsewhere = alone("function quit() close(true) end", "scripts/elsewhere.lua");
  elsewhere->call("quit");
  EXPECT_FALSE(elsewhere->gonnaClose) << "no song to stop it";
  EXPECT_TRUE(play->closeLuas->items.empty());
  enter();
}

}  // namespace
