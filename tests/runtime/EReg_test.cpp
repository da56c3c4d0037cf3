/*
 * Checks regular expressions over UTF-8 text: matching, groups, replacing, splitting, mapping and
 * escaping, with positions and lengths counted in UTF-16 units. An EReg keeps the result of its
 * last match, and matched, matchedLeft, matchedRight and matchedPos read from that, so a match
 * must come before them. Later tests cover bad patterns, invalid UTF-8 in the subject, long texts
 * and patterns that would backtrack without end. The last one creates and calls the class by name
 * through the registry.
 */
#include "runtime/EReg.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Registry.h"

namespace runtime {
namespace {

// The pattern is compiled during construction, so a bad pattern throws from this call and not from
// the first match.
Ref<EReg> re(const std::string& pattern, const std::string& options = "") {
  return make<EReg>(pattern, options);
}

std::vector<std::string> texts(const Ref<Array>& a) {
  std::vector<std::string> out;
  for (const auto& item : a->items) out.push_back(item.toString());
  return out;
}

// Returns the message of a runtime Error, or "no error" when the call succeeds, so a missing throw
// shows up as a plain text mismatch. Exceptions of other types are not caught here and reach the
// test framework.
std::string errorOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const Error& e) {
    return e.what();
  }
  return "no error";
}

TEST(EReg, OptionsChangeWhatMatches) {
  struct Case {
    const char* pattern;
    const char* options;
    const char* text;
    bool matches;
  };
  // Rows come in pairs that differ only in the option: "i" ignores case, "m" lets ^ and $ match at
  // line breaks, "s" lets a dot match a newline. Some literals are split in two because a
  // following "b" would be read as part of the hex escape.
  const Case cases[] = {
      {"abc", "", "xABCx", false},
      {"abc", "i", "xABCx", true},
      {"\xC3\xA9t\xC3\xA9", "i", "\xC3\x89T\xC3\x89", true},  // caseless beyond ASCII
      {"^b$", "", "a\nb", false},
      {"^b$", "m", "a\nb", true},
      {"a.b", "", "a\nb", false},
      {"a.b", "s", "a\nb", true},
      {"a.b", "", "a\xE6\x97\xA5" "b", true},  // . is one character, not one byte
      {"^\\w+$", "", "\xC3\xA9t\xC3\xA9", true},  // Unicode properties on
      {"^\\p{Han}+$", "", "\xE6\x97\xA5\xE6\x9C\xAC", true},
      {"^\\d$", "", "\xD9\xA3", true},  // an Arabic-Indic digit
      {"abc", "gxqu", "abc", true},     // unknown letters are ignored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " /" + c.options + " on " + c.text);
    EXPECT_EQ(re(c.pattern, c.options)->match(c.text), c.matches);
  }
}

TEST(EReg, GroupsLeftRightAndPosition) {
  auto r = re("(\\d+)-(x)?(\\d*)");
  // Digits "12", the dash and digits "34" match, with the optional x absent. The match starts
  // after "ab" at 2 and covers 5 units, leaving "cd" on the right.
  ASSERT_TRUE(r->match("ab12-34cd"));
  EXPECT_EQ(r->matched(0), Dynamic("12-34"));
  EXPECT_EQ(r->matched(1), Dynamic("12"));
  EXPECT_TRUE(r->matched(2).isNull());  // took no part in the match
  EXPECT_EQ(r->matched(3), Dynamic("34"));
  EXPECT_EQ(r->matchedLeft(), "ab");
  EXPECT_EQ(r->matchedRight(), "cd");
  EXPECT_EQ(r->matchedPos()->get("pos"), Dynamic(2));
  EXPECT_EQ(r->matchedPos()->get("len"), Dynamic(5));
  // The pattern has groups 1 to 3 besides the whole match at 0, so 4 is the first index too high.
  EXPECT_EQ(errorOf([&] { r->matched(4); }), "EReg::matched");
  EXPECT_EQ(errorOf([&] { r->matched(-1); }), "EReg::matched");
}

TEST(EReg, QueriesAfterAFailedMatchThrow) {
  auto r = re("z");
  // Succeeds first so that there is an old result to lose: the failed match after it must clear
  // that result, not leave it readable.
  EXPECT_TRUE(r->match("z"));
  EXPECT_FALSE(r->match("abc"));
  EXPECT_EQ(errorOf([&] { r->matched(0); }), "EReg::matched");
  EXPECT_EQ(errorOf([&] { r->matchedLeft(); }), "No string matched");
  EXPECT_EQ(errorOf([&] { r->matchedPos(); }), "No string matched");
}

TEST(EReg, PositionsAreUtf16Units) {
  // U+1F600 takes two units, U+65E5 one.
  const std::string text = "\xF0\x9F\x98\x80" "a\xE6\x97\xA5" "a";
  auto r = re("a");
  ASSERT_TRUE(r->match(text));
  EXPECT_EQ(r->matchedPos()->get("pos"), Dynamic(2));

  struct Case {
    int32_t pos, len;
    bool found;
    int32_t at;
  };
  // In units the text is: emoji at 0 and 1, "a" at 2, U+65E5 at 3, "a" at 4, five in all. A length
  // of -1 means up to the end. Units 0 and 1 hold no "a", so {0, 2} fails and {0, 3} succeeds. A
  // negative start counts as 0, so {-4, 3} searches units 0 to 2 and finds the "a" at 2.
  const Case cases[] = {
      {0, -1, true, 2}, {3, -1, true, 4}, {4, -1, true, 4}, {5, -1, false, 0},
      {0, 2, false, 0}, {0, 3, true, 2}, {3, 1, false, 0}, {-4, 3, true, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.pos) + "," + std::to_string(c.len));
    ASSERT_EQ(r->matchSub(text, c.pos, c.len), c.found);
    if (c.found) {
      EXPECT_EQ(r->matchedPos()->get("pos"), Dynamic(c.at));
    }
  }
  ASSERT_TRUE(r->matchSub(text, 3));
  // The left part runs from the beginning of the whole text, not from the start position given to
  // matchSub.
  EXPECT_EQ(r->matchedLeft(), "\xF0\x9F\x98\x80" "a\xE6\x97\xA5");
  EXPECT_EQ(r->matchedRight(), "");
}

TEST(EReg, MatchSubStillSeesTheTextBeforeItsStart) {
  // Starting at 1 moves where the search begins but does not cut the text: the lookbehind still
  // sees "a", and ^ does not match at 1 because that is not the beginning of the text.
  auto r = re("(?<=a)b");
  EXPECT_TRUE(r->matchSub("ab", 1));
  EXPECT_FALSE(re("^b")->matchSub("ab", 1));
}

TEST(EReg, ReplaceWithGroupReferences) {
  struct Case {
    const char* pattern;
    const char* options;
    const char* text;
    const char* by;
    const char* result;
  };
  // Without "g" only the first match is replaced. References have one digit, so "$9$10" is group
  // 9, then group 1, then a literal 0: "i", "a", "0". The pattern x* matches empty text at each of
  // the four places in "abc", including the end, which gives "-a-b-c-".
  const Case cases[] = {
      {"(\\w+) (\\w+)", "", "hello world", "$2 $1", "world hello"},
      {"o", "", "foo boo", "0", "f0o boo"},
      {"o", "g", "foo boo", "0", "f00 b00"},
      {"(o)", "g", "foo", "[$1$1]", "f[oo][oo]"},
      {"o", "", "foo", "$$", "f$o"},
      {"(o)", "", "foo", "$$1", "f$1o"},
      {"o", "", "foo", "$1|$0|$a|$", "f$1|$0|$a|$o"},  // no such groups: written as they are
      {"(x)?o", "", "foo", "<$1>", "f<>o"},             // a group that took no part is empty
      {"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)", "", "abcdefghij", "$9$10", "ia0"},
      {"x*", "g", "abc", "-", "-a-b-c-"},
      {"", "g", "\xC3\xA9\xE6\x97\xA5", "|", "|\xC3\xA9|\xE6\x97\xA5|"},  // empty matches step by character
      {"\xC3\xA9", "g", "\xC3\xA9" "a\xC3\xA9", "e", "eae"},
      {"z", "g", "abc", "-", "abc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " /" + c.options + " on " + c.text);
    EXPECT_EQ(re(c.pattern, c.options)->replace(c.text, c.by), c.result);
  }
}

TEST(EReg, SplitAtTheFirstOrEveryMatch) {
  struct Case {
    const char* pattern;
    const char* options;
    const char* text;
    std::vector<std::string> parts;
  };
  // Without "g" the text is cut once and the rest stays whole, so "a,b,c" gives "a" and "b,c". A
  // separator at either end leaves an empty part there, and empty text gives one empty part, never
  // an empty array.
  const Case cases[] = {
      {",", "", "a,b,c", {"a", "b,c"}},
      {",", "g", "a,b,c", {"a", "b", "c"}},
      {"\\s*;\\s*", "g", "a ; b;c ;", {"a", "b", "c", ""}},
      {",", "g", "", {""}},
      {",", "g", "abc", {"abc"}},
      {",", "g", ",a,", {"", "a", ""}},
      {"\xE6\x97\xA5", "g", "a\xE6\x97\xA5" "b\xE6\x97\xA5" "c", {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " /" + c.options + " on " + c.text);
    EXPECT_EQ(texts(re(c.pattern, c.options)->split(c.text)), c.parts);
  }
}

TEST(EReg, MapCallsTheFunctionWithTheMatchInPlace) {
  // The function receives the EReg itself and reads the current match from it. Positions refer to
  // the whole text: in "a1b22" the digits are at 1, 3 and 4. Without "g" the function runs once
  // and "b22" is copied unchanged.
  auto wrap = makeFunction([](Args args) {
    auto* r = args[0].as<EReg>();
    return Dynamic("<" + r->matched(1).toString() + "@" + r->matchedPos()->get("pos").toString() + ">");
  });
  EXPECT_EQ(re("(\\d)", "g")->map("a1b22", wrap), "a<1@1>b<2@3><2@4>");
  EXPECT_EQ(re("(\\d)")->map("a1b22", wrap), "a<1@1>b22");
  EXPECT_EQ(re("(\\d)", "g")->map("", wrap), "");
  EXPECT_EQ(re("(\\d)", "g")->map("none", wrap), "none");
}

TEST(EReg, MapSurvivesACallbackThatReusesThePattern) {
  auto r = re("\\d", "g");
  // The inner match replaces the result stored in r while map is still running on it, so map must
  // not rely on that result to find where to go on. The digit is read first because the inner
  // match would change it.
  auto reuse = makeFunction([r](Args) {
    std::string digit = r->matched(0).toString();
    r->match("other 9 text");
    return Dynamic("[" + digit + "]");
  });
  EXPECT_EQ(r->map("a1b2c3", reuse), "a[1]b[2]c[3]");
}

TEST(EReg, EscapeMakesEveryCharacterLiteral) {
  const std::string tricky = "a.b*c+d?e^f$g(h)i[j]k{l}m|n\\o/p-q";
  EXPECT_EQ(EReg::escape("1+1=2?"), "1\\+1=2\\?");
  auto r = re("^" + EReg::escape(tricky) + "$");
  EXPECT_TRUE(r->match(tricky));
  // Only the first dot is changed to X. An unescaped dot would accept it, so the failure shows
  // that the dot is literal.
  EXPECT_FALSE(r->match("aXb*c+d?e^f$g(h)i[j]k{l}m|n\\o/p-q"));
}

TEST(EReg, BadPatternGivesTheCompilerMessageAndOffset) {
  std::string message = errorOf([] { re("ab(c"); });
  // Offset 4 is the end of "ab(c", the point where the closing parenthesis is found to be missing.
  EXPECT_NE(message.find("missing closing parenthesis"), std::string::npos) << message;
  EXPECT_NE(message.find("at offset 4"), std::string::npos) << message;
  // A pattern must be valid UTF-8, unlike the text it is run on, which may hold stray bytes.
  EXPECT_NE(errorOf([] { re("\xFF"); }).find("UTF-8"), std::string::npos);
}

TEST(EReg, InvalidUtf8InTheSubjectIsMatchedNotRefused) {
  auto r = re("b+", "g");
  // Only "bb" is replaced; the stray bytes on both sides are copied to the result unchanged.
  EXPECT_EQ(r->replace("a\xFF" "bb\xC3", "-"), "a\xFF-\xC3");
  // The same pattern goes on over valid and invalid text in turn, and an
  // invalid byte is a barrier no match crosses.
  EXPECT_EQ(r->replace("abba", "-"), "a-a");
  EXPECT_EQ(r->replace("b\xFF" "b", "-"), "-\xFF-");
  // An invalid byte does not count as a non-word character, so the first split falls at the space
  // and the byte stays inside the first part.
  EXPECT_EQ(texts(re("\\W")->split("a\xFF" "b c")), (std::vector<std::string>{"a\xFF" "b", "c"}));
  EXPECT_TRUE(re("b$")->matchSub("\xFF" "b", 1));
  EXPECT_FALSE(re("a.b")->match("a\xFF" "b"));
}

// Every match of a pattern that matches empty text at each character: as
// many searches as characters, each as long as the step to the next, over
// a long text and with a filter's class.
TEST(EReg, ReplacingEveryMatchOfALongTextGoesOnce) {
  const std::string letters(200000, 'a');
  // The first pattern takes the whole run of letters in one match and leaves the digit. The second
  // finds only empty matches, one before each letter, so it removes nothing and the length must
  // stay the same.
  EXPECT_EQ(re("[^0-9]*", "g")->replace(letters + "1", ""), "1");
  EXPECT_EQ(re("[^a-z]*", "g")->replace(letters, "").size(), letters.size());
}

// Patterns that backtrack without end over a text they nearly match stop
// with the runtime's error instead of holding the caller; every way a
// pattern runs is bounded alike, and a pattern that does not explode still
// goes over a long text.
TEST(EReg, RunawayBacktrackingEndsInAnError) {
  // The final "b" keeps $ from matching after the run of 64 letters. A run of n letters can be
  // divided among the repeats of (a+)+ in 2^(n-1) ways, so trying them all would not end in
  // practice.
  const std::string almost = std::string(64, 'a') + "b";
  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"match", [&] { re("(a+)+$")->match(almost); }},
      {"match of an alternation", [&] { re("^(a|aa)+$")->match(almost); }},
      {"replace of every match, as a text field's filter", [&] { re("(a+)+$", "g")->replace(almost, ""); }},
      {"map", [&] { re("(a+)+$", "g")->map(almost, makeFunction([](Args) { return Dynamic("x"); })); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string message = errorOf(c.run);
    // Checks only for the word "limit"; errorOf returns "no error" if the pattern simply fails to
    // match, which would not contain it.
    EXPECT_NE(message.find("limit"), std::string::npos) << message;
  }
  // The same pattern where it matches at once, and a long text under a
  // pattern that does not explode.
  EXPECT_TRUE(re("(a+)+$")->match(std::string(64, 'a')));
  // About a million characters, to show that the bound on backtracking does not turn away long
  // texts as such.
  const std::string longText(1 << 20, 'a');
  EXPECT_TRUE(re("^[a-z]*$")->match(longText));
  // The group repeats once for each of the 50000 characters, yet they form a single match and so
  // give a single dash.
  EXPECT_EQ(re("(?:x|a)+", "g")->replace(longText.substr(0, 50000), "-"), "-");
}

TEST(EReg, ReachableByName) {
  const ClassInfo* cls = Registry::findClass("EReg");
  ASSERT_NE(cls, nullptr);
  Dynamic args[] = {Dynamic("o"), Dynamic("g")};
  // The arguments go to the constructor as pattern and options. r must stay alive during the calls
  // below, since invoke is given only a raw pointer to the object.
  Ref<Object> r = cls->create(args);
  Dynamic callArgs[] = {Dynamic("foo"), Dynamic("0")};
  EXPECT_EQ(cls->method(Symbol("replace"))->invoke(r.get(), callArgs), Dynamic("f00"));
  // The length is left out, so the call made by name must fill in its default. The search from 2
  // then finds the last "o".
  Dynamic subArgs[] = {Dynamic("foo"), Dynamic(2)};
  EXPECT_EQ(cls->method(Symbol("matchSub"))->invoke(r.get(), subArgs), Dynamic(true));
  Dynamic escapeArg[] = {Dynamic("a.b")};
  // escape is static, so it is called through the class without an object.
  EXPECT_EQ(cls->staticMember(Symbol("escape"))->call(escapeArg), Dynamic("a\\.b"));
}

}  // namespace
}  // namespace runtime
