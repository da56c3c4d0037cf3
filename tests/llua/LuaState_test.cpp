#include "llua/LuaState.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "llua/Lua_helper.h"
#include "llua/Sandbox.h"
#include "runtime/ScriptBudget.h"

namespace {

using llua::LuaState;
using runtime::Ref;

// The status and error text of a chunk run in a fresh sandboxed state.
struct Outcome {
  int status;
  std::string text;
};

Outcome runIn(LuaState* state, const std::string& chunk) {
  Outcome out{0, ""};
  out.status = state->run([&](lua_State* t) {
    if (llua::Sandbox::loadText(t, chunk.data(), chunk.size(), "=probe") != 0) lua_error(t);
    lua_call(t, 0, 1);
    out.text = lua_isstring(t, -1) ? lua_tostring(t, -1) : luaL_typename(t, -1);
  });
  if (out.status != 0) {
    out.text = llua::Lua_helper::read_stack_text(state->thread(), -1).value_or("?");
    lua_pop(state->thread(), 1);
  }
  return out;
}

class LuaStateTest : public ::testing::Test {
 protected:
  void SetUp() override { state = LuaState::open(); }
  void TearDown() override { runtime::ScriptBudget::limitSeconds = 2.0; }
  Ref<LuaState> state;
};

TEST_F(LuaStateTest, AScriptReachesNothingOutsideItsSandbox) {
  const std::filesystem::path sentinel = std::filesystem::temp_directory_path() / "lua-sandbox-sentinel";
  std::filesystem::remove(sentinel);
  const std::string file = sentinel.string();
  const std::string escapes[] = {
      "return io.open('" + file + "', 'w')",
      "return os.remove('" + file + "')",
      "return os.execute('touch " + file + "')",
      "return os.getenv('HOME')",
      "return os.exit(1)",
      "return require('ffi')",
      "return package.loadlib('libc.so.6', 'system')",
      "return debug.getregistry()",
      "return jit.off()",
      "return ffi.C",
      "return loadstring(string.dump(function() return 1 end))()",
      "return load(string.dump(function() return 1 end), 'b', 'b')()",
      "local s = string.dump(function() return 1 end) return load(function() local x = s s = nil return x end)()",
      "return dofile('" + file + "')",
      "return loadfile('" + file + "')",
      "return newproxy(true)",
      "return getfenv(0).io.open",
  };
  for (const std::string& chunk : escapes) {
    const Outcome out = runIn(state.get(), chunk);
    EXPECT_NE(out.status, 0) << chunk << " gave " << out.text;
    EXPECT_FALSE(std::filesystem::exists(sentinel)) << chunk;
  }
}

TEST_F(LuaStateTest, TheAllowedLibrariesWork) {
  const std::pair<const char*, const char*> uses[] = {
      {"return string.rep('ab', 2) .. string.format('%d', 3)", "abab3"},
      {"return (('abc'):gsub('%w', function(c) return c:upper() end)) .. select(2, ('aaa'):gsub('a', 'b'))",
       "ABC3"},
      {"return tostring(pcall(string.gsub, 'a', '%', ''))", "false"},
      {"local t = {3, 1, 2} table.sort(t) return table.concat(t, ',')", "1,2,3"},
      {"return math.floor(2.5) + bit.band(6, 3)", "4"},
      {"return coroutine.wrap(function() coroutine.yield('y') end)()", "y"},
      {"return type(os.time()) .. type(os.clock())", "numbernumber"},
      {"return loadstring('return 1 + 1')()", "2"},
      {"return load('return ...', 'chunk', 't', {})(5)", "5"},
      {"return select('#', pcall(error, 'x'))", "2"},
  };
  for (const auto& [chunk, expected] : uses) EXPECT_EQ(runIn(state.get(), chunk).text, expected) << chunk;
  EXPECT_EQ(runIn(state.get(), "return io").text, "nil");
  EXPECT_EQ(runIn(state.get(), "return package").text, "nil");
}

TEST_F(LuaStateTest, ALoopEndsOnceTheCallUsedItsBudget) {
  runtime::ScriptBudget::limitSeconds = 0.02;
  const char* loops[] = {
      "while true do end",
      "while true do pcall(function() while true do end end) end",
      "local co = coroutine.wrap(function() while true do end end) co()",
      "local function f() return f() end return f()",
      "while true do local ok = pcall(string.rep, 'x', 10) end",
  };
  for (const char* loop : loops) {
    Ref<LuaState> fresh = LuaState::open();
    const Outcome out = runIn(fresh.get(), loop);
    EXPECT_NE(out.status, 0) << loop;
    EXPECT_NE(out.text.find(std::string("the script ") + runtime::ScriptBudget::tooLong), std::string::npos)
        << loop << ": " << out.text;
    EXPECT_TRUE(fresh->overran()) << loop;
  }
  // A call that ends in time leaves the state as it was.
  EXPECT_EQ(runIn(state.get(), "local n = 0 for i = 1, 1000 do n = n + i end return n").text, "500500");
  EXPECT_FALSE(state->overran());
}

TEST_F(LuaStateTest, MemoryRunsOutAtTheCapFast) {
  Ref<LuaState> small = LuaState::open(size_t(8) << 20);
  const char* bombs[] = {
      "local t = {} for i = 1, 1e9 do t[i] = i end",
      "return string.rep('x', 2^30)",
      "local s = 'x' while true do s = s .. s end",
  };
  for (const char* bomb : bombs) {
    const Outcome out = runIn(small.get(), bomb);
    EXPECT_EQ(out.status, LUA_ERRMEM) << bomb << ": " << out.text;
    EXPECT_LE(small->memoryUsed(), small->memoryCap());
  }
  EXPECT_EQ(runIn(small.get(), "collectgarbage() return 'still here'").text, "still here");
  EXPECT_EQ(state->memoryCap(), size_t(256) << 20);
}

// A block of `bytes` taken in the state as a userdata its pages are never
// written to, so the test holds address space, not memory.
int take(LuaState* state, size_t bytes) {
  const int status = state->run([bytes](lua_State* l) {
    lua_newuserdata(l, bytes);
    lua_setglobal(l, "block");
  });
  if (status != 0) lua_pop(state->thread(), 1);
  return status;
}

TEST_F(LuaStateTest, AllStatesTogetherHoldAtMostTheirTotal) {
  const size_t block = size_t(200) << 20;
  std::vector<Ref<LuaState>> states;
  // Each block fits its own state's cap; the states fill the total between them.
  while (LuaState::totalMemoryUsed() + block <= LuaState::kTotalMemoryCap) {
    states.push_back(LuaState::open());
    ASSERT_TRUE(states.back());
    ASSERT_EQ(take(states.back().get(), block), 0);
    EXPECT_FALSE(states.back()->pastTotal());
  }
  Ref<LuaState> last = LuaState::open();
  ASSERT_TRUE(last);
  EXPECT_LT(last->memoryCap(), block) << "what the others leave";
  EXPECT_EQ(take(last.get(), block), LUA_ERRMEM);
  EXPECT_TRUE(last->pastTotal());
  EXPECT_LE(LuaState::totalMemoryUsed(), LuaState::kTotalMemoryCap);
  EXPECT_EQ(runIn(last.get(), "return 'still here'").text, "still here");

  // A state that closes gives its memory back to the others.
  states.front()->close();
  states.erase(states.begin());
  EXPECT_EQ(take(last.get(), block), 0);
}

TEST_F(LuaStateTest, ACloseAskedForDuringACallWaitsForItsEnd) {
  bool closedInside = false;
  state->run([&](lua_State*) {
    state->close();
    closedInside = state->closed();
  });
  EXPECT_TRUE(closedInside);
  EXPECT_TRUE(state->closed());
  EXPECT_EQ(state->main(), nullptr);
}

// A state may take the address of one closed before it; each still finds
// its own handle, from its main thread and from a coroutine.
TEST_F(LuaStateTest, EachStateFindsItsOwnHandleAfterOthersClosed) {
  for (int i = 0; i < 20; ++i) {
    Ref<LuaState> fresh = LuaState::open();
    lua_State* main = fresh->main();
    EXPECT_EQ(LuaState::of(main), fresh.get());
    EXPECT_EQ(LuaState::of(main), fresh.get()) << "found again";
    lua_State* co = lua_newthread(main);
    EXPECT_EQ(LuaState::of(co), fresh.get());
    lua_settop(main, 0);
    fresh->run([&](lua_State*) {
      fresh->close();
      EXPECT_TRUE(LuaState::of(main)->closed()) << "closing";
    });
    EXPECT_TRUE(fresh->closed());
  }
  EXPECT_EQ(LuaState::of(state->main()), state.get());
}

// Standard output is fully buffered when it is a pipe, as under a launcher
// or a log collector; a script's line must leave the process as it is
// printed, not when something else flushes. The child ends without flushing,
// so a line still held in the buffer is lost.
TEST_F(LuaStateTest, PrintedLinesLeaveTheProcessAtOnce) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  std::fflush(stdout);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(out[0]);
    dup2(out[1], STDOUT_FILENO);
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    const Outcome first = runIn(state.get(), "print('one', 2, nil) return 'ok'");
    const Outcome second = runIn(state.get(), "print() print(true) return 'ok'");
    _exit(first.text == "ok" && second.text == "ok" ? 0 : 3);
  }
  close(out[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) printed.append(buffer, size_t(n));
  close(out[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(printed, "one\t2\tnil\n\ntrue\n");
}

// Each resume (and each `gsub` calling its replacement) runs on the native
// stack inside the one before: nested without end they would overflow it.
// They end as a Lua error instead, in a child so that the crash they were
// fails on its own line. Each nesting runs in a fresh state; the child exits
// 0 when every one ended as a Lua error about the native stack and its state
// went on.
[[noreturn]] void nestCoroutinesAndExit() {
  const char* nests[] = {
      "local function nest(n) return coroutine.wrap(function() return nest(n + 1)() end) end "
      "return select(2, pcall(nest(1)))",
      "local function nest(n) local co = coroutine.create(function() return nest(n + 1) end) "
      "local ok, e = coroutine.resume(co) if not ok then error(e, 0) end return e end "
      "return select(2, pcall(nest, 1))",
      "local function nest(n) return coroutine.wrap(function() return pcall(nest(n + 1)) end) end "
      "nest(1)() return 'C stack overflow'",
      "local function nest(s) return (s:gsub('.', function(c) return nest(c) end)) end "
      "return select(2, pcall(nest, 'a'))",
  };
  bool ok = true;
  for (const char* nest : nests) {
    Ref<LuaState> fresh = LuaState::open();
    const Outcome out = runIn(fresh.get(), nest);
    if (out.status != 0 || out.text.find("C stack overflow") == std::string::npos) {
      std::fprintf(stderr, "%s gave %d %s\n", nest, out.status, out.text.c_str());
      ok = false;
    }
    if (runIn(fresh.get(), "return 'goes on'").text != "goes on") ok = false;
  }
  std::exit(ok ? 0 : 1);
}

TEST_F(LuaStateTest, CoroutinesNestedWithoutEndEndAsALuaError) {
  EXPECT_EXIT(nestCoroutinesAndExit(), ::testing::ExitedWithCode(0), "");
}

TEST_F(LuaStateTest, CoroutinesKeepTheirUsualBehaviour) {
  const std::pair<const char*, const char*> uses[] = {
      {"local co = coroutine.create(function(a, b) local c = coroutine.yield(a + b) return c * 2 end) "
       "local ok1, s = coroutine.resume(co, 1, 2) local ok2, d = coroutine.resume(co, 5) "
       "local ok3, e = coroutine.resume(co) "
       "return tostring(ok1) .. s .. tostring(ok2) .. d .. tostring(ok3) .. e .. coroutine.status(co)",
       "true3true10falsecannot resume dead coroutinedead"},
      {"local gen = coroutine.wrap(function() for i = 1, 3 do coroutine.yield(i) end end) "
       "return gen() + gen() + gen()",
       "6"},
      {"local ok, e = pcall(coroutine.wrap(function() error('inside') end)) return e", "probe:1: inside"},
      {"local ok, e = coroutine.resume(coroutine.create(function() error({}) end)) return type(e)", "table"},
      {"return select('#', coroutine.resume(coroutine.create(function() return 1, 2, 3 end)))", "4"},
      {"local ok, e = pcall(coroutine.resume, 5) return tostring(ok)", "false"},
      {"local co co = coroutine.create(function() return coroutine.resume(co) end) "
       "local ok, inner, e = coroutine.resume(co) return tostring(inner) .. ' ' .. e",
       "false cannot resume non-suspended coroutine"},
  };
  for (const auto& [chunk, expected] : uses) EXPECT_EQ(runIn(state.get(), chunk).text, expected) << chunk;
}

}  // namespace
