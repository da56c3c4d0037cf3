// The string library's pattern functions run on our matcher: every ordinary
// pattern gives what LuaJIT's own gives (results and error messages, side by
// side in the same run), and a pattern that backtracks without end is ended
// by the script's time budget instead of hanging the game.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <string>

#include "fuzz/lua_patterns_check.h"
#include "runtime/ScriptBudget.h"

namespace {

using runtime::ScriptBudget;

// Each a chunk returning what the functions gave; run in both states.
const char* const kCases[] = {
    // find: plain text, classes, anchors, captures, positions, starts.
    R"~(return string.find("hello world", "o w"))~",
    R"~(return ("hello"):find("l"))~",
    R"~(return string.find("hello", "l+"))~",
    R"~(return ("hello"):find(""), ("hello"):find("", 10), ("hello"):find("", -2), ("hello"):find("l", -100))~",
    R"~(return string.find("a.b", ".", 1, true), string.find("a.b", "."), string.find("a+b", "+", 1, 1))~",
    R"~(return string.find("key = value", "(%w+)%s*=%s*(%w+)"))~",
    R"~(return string.find("   x", "^%s*()"))~",
    R"~(return string.find("THE (quick) fox", "%((%a+)%)"))~",
    R"~(return string.find("f(a(b)c)d", "%b()"), string.find("((", "%b()"), string.find("x", "%bxy"))~",
    R"~(return string.find("THE (quick) fox", "%f[%a]%a+", 5), string.find("x", "%f[%z]"))~",
    R"~(return string.find("abab", "(ab)%1"), string.find("ab", "()a()"), string.find("ab", "()%1"))~",
    R"~(return string.find("abc", "b", 2.7), string.find("abc", "b", "2"), string.find("abc", "c", -1.5))~",
    R"~(return string.find(123, 2), string.find(1e15, "e"), string.find("abc", "b", 2 ^ 40))~",
    R"~(return string.find("a\0b", "%z"), string.find("a\0b", "\0"), string.find("a\0b", "b\0c"))~",
    R"~(return ("\152\223b ab~"):gsub("%g*", "<%0>"), ("a b\127"):gsub("%G", "."), string.find("x\200!", "[%g]+"))~",
    R"~(return string.find("a\0b", "[%z]"), string.find("a\0b", "a\0x"), string.find("h\233llo", "%a+"))~",
    R"~(return string.find("x$y", "$y"), string.find("xy", "y$"), string.find("x^y", "x^y"), string.find("^x", "^^x"))~",
    R"~(return string.find("aaa", "a-b"), string.find("aaab", "a-b"), string.find("ab", ".-"), string.find("aaa", "a*"))~",
    R"~(return string.find("aaa", "^a?a?a?a?$"), string.find("", "^$"), string.find("", "x*"), string.find("", "x"))~",
    // Sets.
    R"~(return string.find("_id9 x", "[%a_][%w_]*"), string.find("a b", "[^%s]+"), string.find("a]b", "[]]"))~",
    R"~(return string.find("]]a", "[^]]"), string.find("z-", "[a-z-]+"), string.find("a]", "[%]]"), string.find("-", "[-a]"))~",
    R"~(return string.find("b-", "[a-]"), string.find("5", "[0-9]"), string.find("m", "[z-a]"), string.find("^", "[^^]"))~",
    // Every byte against every class and its complement.
    R"~(local all = {} for i = 0, 255 do all[#all + 1] = string.char(i) end
       local s, out = table.concat(all), {}
       for c in ("acdlpsuwxzACDLPSUWXZ.q%"):gmatch(".") do
         out[#out + 1] = select(2, s:gsub("%" .. c, ""))
         out[#out + 1] = select(2, s:gsub("[%" .. c .. "]", ""))
       end
       return table.concat(out, " "))~",
    // match.
    R"~(return string.match("2024-01-02", "(%d+)-(%d+)-(%d+)"))~",
    R"~(return ("hello"):match(".-(l+)(.*)"), ("abc"):match("()b()"), ("abc"):match("^(b)"), ("abc"):match("b", 3))~",
    R"~(return ("  trim me  "):match("^%s*(.-)%s*$"), ("abc"):match(""), ("abc"):match("b", -1), ("x"):match("(x)", 5))~",
    // gmatch: captures, empty matches, a literal '^', positions.
    R"~(local t = {} for k, v in ("a=1, b=2, c=3"):gmatch("(%w+)=(%w+)") do t[#t + 1] = k .. v end
       return table.concat(t, ","))~",
    R"~(local n = 0 for w in ("abc"):gmatch("x*") do n = n + 1 end return n)~",
    R"~(local t = {} for w in ("one two  three"):gmatch("%a+") do t[#t + 1] = w end return table.concat(t, "|"))~",
    R"~(local t = {} for w in ("^a^a"):gmatch("^a") do t[#t + 1] = w end return table.concat(t, "|"))~",
    R"~(local t = {} for p in string.gmatch("abc", "()") do t[#t + 1] = p end return table.concat(t, ","))~",
    R"~(local t = {} for a in ("aXbXXc"):gmatch("[^X]*") do t[#t + 1] = "<" .. a .. ">" end return table.concat(t))~",
    // gsub: texts, "%" forms, functions, tables, counts, anchors.
    R"~(return ("hello world"):gsub("o", "0"))~",
    R"~(return ("hello"):gsub("", "-"))~",
    R"~(return ("hello world"):gsub("(%w+)", "<%1>"))~",
    R"~(return ("hello"):gsub("l", "%%"), ("abc"):gsub("%w", "%0%0"), ("abc"):gsub("b", "x%"), ("abc"):gsub("b", "%x"))~",
    R"~(return ("abc"):gsub("b", 5), ("abc"):gsub(".", "%1"), ("hello world from Lua"):gsub("(%w+) (%w+)", "%2 %1"))~",
    R"~(return ("abc"):gsub("%w", {a = "A", b = 2}))~",
    R"~(return ("abc"):gsub("%w", function(c) if c == "b" then return nil end return c:upper() end))~",
    R"~(return ("abc abc abc"):gsub("abc", "x", 2), ("abc"):gsub("", "", -1), ("abc"):gsub("b", "x", "1.5"))~",
    R"~(return ("abc"):gsub("^a", "x"), ("aaa"):gsub("^a", "x"), ("abc"):gsub("x*", "-"), ("abc"):gsub("$", "!"))~",
    R"~(return ("f(a)g(b)"):gsub("%b()", "[]"), ("THE (quick)"):gsub("%f[%w]%w+", "W"), ("abc"):gsub("()", "%1"))~",
    // Errors, each in its own call.
    R"~(return pcall(string.find, "abc", "[a"))~",
    R"~(return pcall(string.find, "abc", "%"))~",
    R"~(return pcall(string.find, "x", "%f"))~",
    R"~(return pcall(string.find, "x", "%b"))~",
    R"~(return pcall(string.find, "x", "(()"))~",
    R"~(return pcall(string.find, "x", "x)"), pcall(string.match, "x", "x)"))~",
    R"~(return pcall(string.find, "aa", "(a)%2"))~",
    R"~(return pcall(string.find, "aa", "%1"))~",
    R"~(return pcall(string.find, ("x"):rep(40), ("(x)"):rep(33)))~",
    R"~(return pcall(string.find, ("a"):rep(300), ("a?"):rep(300)))~",
    R"~(return pcall(string.find, "abc", "b", {}))~",
    R"~(return pcall(string.find, nil, "b"))~",
    R"~(return pcall(string.match, "abc"))~",
    R"~(return pcall(string.gmatch, "abc"))~",
    R"~(return pcall(string.gsub, "abc", "b", nil))~",
    R"~(return pcall(string.gsub, "abc", "b", "%2"))~",
    R"~(return pcall(string.gsub, "abc", "(b)", "%2"))~",
    R"~(return pcall(string.gsub, "abc", "%w", {a = true}))~",
    R"~(return pcall(string.gsub, "abc", "%w", function() return {} end))~",
    R"~(return pcall(string.gsub, "abc", "%w", function() error("from the replacement") end))~",
    R"~(local ok, e = pcall(string.find, "abc", "[a") return ok, e, pcall(function() return ("x"):find("%") end))~",
};

// Each chunk's outcome is turned into one line of text and the two lines are compared, so the
// values, their types and the wording of errors caught by `pcall` all have to agree.
TEST(LuaPatterns, OrdinaryPatternsGiveWhatLuaJITsOwnGive) {
  // One judge serves the whole table. The chunks keep their variables local, so no case depends on
  // the ones before it.
  fuzz::PatternJudge judge;
  for (const char* code : kCases) {
    SCOPED_TRACE(code);
    const std::string ours = judge.ours(code);
    EXPECT_EQ(ours, judge.theirs(code));
    // A chunk that does not compile would fail alike on both sides and pass the comparison above,
    // so outcomes that begin with "load" are ruled out. `rfind` with position 0 matches only at
    // the start of the text.
    EXPECT_EQ(ours.rfind("load", 0), std::string::npos) << "the case is no chunk";
  }
  // And a few by their known values, lest both be wrong alike.
  EXPECT_EQ(judge.ours(R"~(return ("hello"):find("l+"))~"), "ok 3 4");
  // Strings are shown in quotes and numbers bare, so a capture "3" and a position 3 cannot be
  // taken for each other.
  EXPECT_EQ(judge.ours(R"~(return ("key=val"):match("(%w+)=(%w+)"))~"), "ok \"key\" \"val\"");
  // `gsub` returns the new text and then the number of replacements, here one comma.
  EXPECT_EQ(judge.ours(R"~(return ("a,b"):gsub(",", ";"))~"), "ok \"a;b\" 1");
}

// Each of these subjects holds no "b", so the match can only fail, and a backtracking matcher
// first tries every way of sharing the letters among the repeated items. For 32 letters and 32
// items that is about 1.8 * 10^18 ways from the first position alone, so only the budget can end
// the test in reasonable time.
TEST(LuaPatterns, PatternsThatBacktrackWithoutEndAreEndedByTheBudget) {
  const double saved = ScriptBudget::limitSeconds;
  // Twenty milliseconds keep the test short. The limit is static, so the saved value is put back
  // at the end.
  ScriptBudget::limitSeconds = 0.02;
  // `find`, `match`, `gmatch` and `gsub` each get a case, since each has to obey the budget. The
  // "a-" items take as little as they can first, but go through the same divisions as "a*". The
  // `gsub` case has 16 captures, which stays below Lua's limit of 32; with more than that it would
  // end in a pattern error and not in the budget's.
  const char* const endless[] = {
      R"~(return string.find(("a"):rep(32), ("a*"):rep(32) .. "b"))~",
      R"~(return string.match(("a"):rep(32), ("a*"):rep(32) .. "b"))~",
      R"~(for m in string.gmatch(("a"):rep(32), ("a-"):rep(32) .. "b") do end)~",
      R"~(return string.gsub(("a"):rep(32), ("(a*)"):rep(16) .. "b", "x"))~",
      // A script's own `pcall` does not keep the loop alive.
      R"~(while true do pcall(string.find, ("a"):rep(40), ("a*"):rep(40) .. "b") end)~",
  };
  for (const char* code : endless) {
    SCOPED_TRACE(code);
    // A new judge for each pattern, so that a state which has overrun does not carry over into the
    // next case.
    fuzz::PatternJudge judge;
    const std::string outcome = judge.ours(code);
    // The error must leave the chunk itself. In the last case that means getting past a `pcall`
    // inside an endless loop, which would go on forever if catching the error were enough to
    // continue.
    EXPECT_EQ(outcome.rfind("error: ", 0), 0u) << outcome;
    // The loop's next instruction after the match's error raises again.
    EXPECT_NE(outcome.find(ScriptBudget::tooLong), std::string::npos) << outcome;
    // The state also remembers that its last call ran out of time, apart from the message the
    // script produced.
    EXPECT_TRUE(judge.oursState().overran());
    // The ordinary limit is back for the follow-up call, so that a slow machine cannot fail it;
    // what is tested is that the same state works again after an overrun.
    ScriptBudget::limitSeconds = saved;
    // The pattern is of the same kind as the endless ones but finds its "b": "a*" takes the two
    // letters and the match covers positions 1 to 3.
    EXPECT_EQ(judge.ours(R"~(return ("aab"):find("a*b"))~"), "ok 1 3") << "the next call has its own budget";
    // Lowered again for the next pattern in the table.
    ScriptBudget::limitSeconds = 0.02;
  }
  // The checks in the loop are all EXPECT ones, which do not leave the function, so this line is
  // reached even after a failure.
  ScriptBudget::limitSeconds = saved;
}

}  // namespace
