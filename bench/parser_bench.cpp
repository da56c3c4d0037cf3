// Parsing a generated 200 KB script (functions, loops, literals) against
// LuaJIT loading the same statements written in Lua, in the same run, so the
// ratio of the two is the figure to watch.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <string>

#include "tesmara/hscript/Parser.h"

namespace {

// 204,800 bytes. The size is tested before each function is added, so the script ends at or
// slightly past this, by less than one function.
constexpr size_t kTargetSize = 200 * 1024;

// The same program in both languages, one function per step.
struct Sources {
  std::string script;
  std::string lua;
};

// Built on the first call and kept for the whole run, so both benchmarks read the same text and
// neither times its generation.
const Sources& sources() {
  static const Sources s = [] {
    Sources out;
    for (int i = 0; out.script.size() < kTargetSize; ++i) {
      std::string n = std::to_string(i);
      out.script += "function step" + n + "(a, b) {\n"
                    "  var total = 0;\n"
                    "  for (k in 0...10) {\n"
                    "    if (k % 2 == 0) total += k * a; else total -= b;\n"
                    "  }\n"
                    "  while (total > 100) total = total / 2;\n"
                    "  var name = \"step" + n + "\";\n"
                    "  return [total, 1.5, 0x1F, name];\n"
                    "}\n";
      // Only the script's size ends the loop, so Lua gets the same number of functions but a
      // different number of bytes. The script's 0...10 leaves out its upper end, hence 0, 9 here.
      out.lua += "function step" + n + "(a, b)\n"
                 "  local total = 0\n"
                 "  for k = 0, 9 do\n"
                 "    if k % 2 == 0 then total = total + k * a else total = total - b end\n"
                 "  end\n"
                 "  while total > 100 do total = total / 2 end\n"
                 "  local name = \"step" + n + "\"\n"
                 "  return {total, 1.5, 0x1F, name}\n"
                 "end\n";
    }
    return out;
  }();
  return s;
}

void ParseScript(benchmark::State& state) {
  const std::string& text = sources().script;
  auto parser = runtime::make<tesmara::hscript::Parser>();
  parser->allowJSON = parser->allowTypes = parser->allowMetadata = true;
  for (auto _ : state) {
    // One parser serves every iteration, so its line counter is put back to the start for each
    // pass.
    parser->line = 1;
    benchmark::DoNotOptimize(parser->parseString(text).get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void LoadLuaBaseline(benchmark::State& state) {
  const std::string& text = sources().lua;
  lua_State* L = luaL_newstate();
  for (auto _ : state) {
    // Loading compiles the chunk without running it and pushes one value: the function, or the
    // message if it fails.
    if (luaL_loadbuffer(L, text.data(), text.size(), "bench") != 0) state.SkipWithError(lua_tostring(L, -1));
    // Drops that value; otherwise the stack would grow by one entry per iteration.
    lua_settop(L, 0);
  }
  lua_close(L);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(LoadLuaBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseScript)->Unit(benchmark::kMillisecond);

}  // namespace
