// Bytes as a subject, a pattern and a way to use it: our pattern functions
// give what LuaJIT's own give (results and errors alike), and a match that
// runs past its time budget ends with the budget's error instead (LuaJIT's
// is then not asked: it might not end).
//
// Input: one byte choosing the function and the start, one byte the
// pattern's length, the pattern, then the subject.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lua_patterns_check.h"
#include "runtime/ScriptBudget.h"

namespace {

const char* const kUse = R"~(
local use, s, p, init = ...
init = tonumber(init)
if use == "find" then return string.find(s, p, init) end
if use == "plain" then return string.find(s, p, init, true) end
if use == "match" then return string.match(s, p, init) end
if use == "gmatch" then
  local t = {}
  for a, b in string.gmatch(s, p) do
    t[#t + 1] = tostring(a) .. "," .. tostring(b)
    if #t > 200 then break end
  end
  return table.concat(t, ";")
end
if use == "gsub" then return string.gsub(s, p, "<%0|%1>", init + 3) end
if use == "gsubf" then return string.gsub(s, p, function(a, b) if b then return a end end) end
return string.gsub(s, p, {a = "A", [""] = "E", b = false})
)~";

const char* const kUses[] = {"find", "plain", "match", "gmatch", "gsub", "gsubf", "gsubt", "find"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static fuzz::PatternJudge* judge = [] {
    runtime::ScriptBudget::limitSeconds = 0.05;
    return new fuzz::PatternJudge();
  }();
  const char* use = kUses[data[0] & 7];
  const std::string init = std::to_string(int(data[0] >> 3) - 8);
  const size_t patternLength = std::min<size_t>(data[1], size - 2);
  const std::string pattern(reinterpret_cast<const char*>(data) + 2, patternLength);
  const std::string subject(reinterpret_cast<const char*>(data) + 2 + patternLength, size - 2 - patternLength);
  const std::string ours = judge->ours(kUse, {use, subject, pattern, init});
  if (ours.find(runtime::ScriptBudget::tooLong) != std::string::npos) return 0;
  const std::string theirs = judge->theirs(kUse, {use, subject, pattern, init});
  if (ours != theirs) {
    std::fprintf(stderr, "%s of \"%s\" in \"%s\" from %s:\n ours:   %s\n theirs: %s\n", use, pattern.c_str(),
                 subject.c_str(), init.c_str(), ours.c_str(), theirs.c_str());
    std::abort();
  }
  return 0;
}
