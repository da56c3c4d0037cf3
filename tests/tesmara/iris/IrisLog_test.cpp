// The script log: line layout, colours, colour detection from the
// environment, the sequence builders and the default position record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "IrisTestSupport.h"
#include "runtime/Array.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "tesmara/iris/ErrorSeverityTools.h"
#include "tesmara/iris/utils/Ansi.h"

namespace {

using namespace iris_test;
using runtime::Symbol;
using tesmara::iris::ErrorSeverity;
using tesmara::iris::ErrorSeverityTools;
using tesmara::iris::utils::Ansi;

// Every expected sequence starts with these two characters, and the type is std::string so that it
// can be joined to plain literals with +.
const std::string ESC = "\x1b[";

// Sets `colorSupported` for the test and puts null back.
class Colours {
 public:
  explicit Colours(bool on) { Ansi::colorSupported = Dynamic(on); }
  // Null means "not decided yet": the next use that needs the answer looks at the environment
  // again, so a forced value can't reach a later test.
  ~Colours() { Ansi::colorSupported = Dynamic(); }
};

// The `customParams` field is added only when `extra` is given, so a record without extras has no
// such field at all. `line` is a Dynamic so that a case can pass -1 as easily as a real line.
Dynamic pos(const std::string& file, Dynamic line, Dynamic extra = Dynamic()) {
  auto record = runtime::makeAnon({{Symbol("fileName"), Dynamic(file)}, {Symbol("lineNumber"), line}});
  if (!extra.isNull()) record->set(Symbol("customParams"), extra);
  return Dynamic(record);
}

// Works only because the log functions write to stdout. The result includes the trailing newline,
// so the expected texts end in \n.
std::string lineOf(const Dynamic& fn, const Dynamic& x, const Dynamic& where) {
  testing::internal::CaptureStdout();
  Iris::log(fn, x, where);
  return testing::internal::GetCapturedStdout();
}

TEST(IrisLog, LinesWithoutColours) {
  Colours off(false);
  struct Case {
    // The address of the static is kept, so the function is read from it when the case runs.
    Dynamic* fn;
    Dynamic message;
    Dynamic where;
    const char* line;
  };
  Dynamic extra(runtime::makeArray({Dynamic(1), Dynamic("b")}));
  // A negative line number drops out of the brackets while 0 is printed. Extra parameters follow
  // the message after commas, and an empty array adds nothing. In the last case the message
  // carries its own sequence, and with colours off it is removed too, leaving "ab".
  const Case cases[] = {
      {&Iris::print, Dynamic("hello"), pos("main", Dynamic(12)), "[main:12]: hello\n"},
      {&Iris::warn, Dynamic("hello"), pos("main", Dynamic(12)), "[WARN:main:12]: hello\n"},
      {&Iris::error, Dynamic("hello"), pos("main", Dynamic(12)), "[ERROR:main:12]: hello\n"},
      {&Iris::fatal, Dynamic("hello"), pos("main", Dynamic(12)), "[FATAL:main:12]: hello\n"},
      {&Iris::print, Dynamic("a"), Dynamic(), "[Iris]: a\n"},
      {&Iris::print, Dynamic("a"), pos("main", Dynamic(-1)), "[main]: a\n"},
      {&Iris::print, Dynamic("a"), pos("main", Dynamic(0)), "[main:0]: a\n"},
      {&Iris::print, Dynamic("x"), pos("main", Dynamic(1), extra), "[main:1]: x,1,b\n"},
      {&Iris::print, Dynamic("x"), pos("main", Dynamic(1), Dynamic(runtime::makeArray())), "[main:1]: x\n"},
      {&Iris::warn, Dynamic(), pos("main", Dynamic(1)), "[WARN:main:1]: null\n"},
      {&Iris::warn, Dynamic("a" + ESC + "1mb"), pos("main", Dynamic(1)), "[WARN:main:1]: ab\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(lineOf(*c.fn, c.message, c.where), c.line) << c.line;
}

TEST(IrisLog, WithColoursOnlyTheBracketsAreColoured) {
  Colours on(true);
  Dynamic where = pos("main", Dynamic(12));
  EXPECT_EQ(lineOf(Iris::warn, Dynamic("hi"), where), ESC + "38;5;3m[WARN:main:12]" + ESC + "0m: hi\n");
  EXPECT_EQ(lineOf(Iris::error, Dynamic("hi"), where), ESC + "38;5;1m[ERROR:main:12]" + ESC + "0m: hi\n");
  // Fatal puts bold in front of the same colour as error, and a single reset ends both before the
  // colon.
  EXPECT_EQ(lineOf(Iris::fatal, Dynamic("hi"), where),
            ESC + "1m" + ESC + "38;5;1m[FATAL:main:12]" + ESC + "0m: hi\n");
  EXPECT_EQ(lineOf(Iris::print, Dynamic("hi"), where), "[main:12]: hi\n");
}

// The four short-hands look up `logLevel` when they are called and pass the severity first and the
// message second. The severity behind `print` has an empty prefix, which gives "|7".
TEST(IrisLog, ReplacingLogLevelReroutesTheShortHands) {
  Dynamic saved = Iris::logLevel;
  std::vector<std::string> seen;
  Iris::logLevel = Dynamic(runtime::makeFunction([&](runtime::Args a) {
    seen.push_back(ErrorSeverityTools::getPrefix(a[0]) + "|" + a[1].toString());
    return Dynamic();
  }));
  for (Dynamic* fn : {&Iris::print, &Iris::warn, &Iris::error, &Iris::fatal}) Iris::log(*fn, Dynamic(7), Dynamic());
  // The replacement holds a reference to the local `seen`, so it has to leave the static before
  // this function returns.
  Iris::logLevel = saved;
  EXPECT_EQ(seen, (std::vector<std::string>{"|7", "WARN|7", "ERROR|7", "FATAL|7"}));
}

// The record carries line -1, which the log lays out as a position without a line number, so the
// default shows just the file name in brackets.
TEST(IrisLog, TheDefaultPositionRecord) {
  struct Case {
    Dynamic file;
    const char* expected;
  };
  for (const Case& c : {Case{Dynamic(), "Iris"}, Case{Dynamic("main"), "main"}}) {
    Dynamic p = Iris::getDefaultPos(c.file);
    EXPECT_EQ(runtime::Reflect::field(p, Symbol("fileName")).toString(), c.expected);
    EXPECT_EQ(runtime::Reflect::field(p, Symbol("lineNumber")).asInt(), -1);
    EXPECT_EQ(runtime::Reflect::field(p, Symbol("className")).toString(), "UnknownClass");
    EXPECT_EQ(runtime::Reflect::field(p, Symbol("methodName")).toString(), "unknownFunction");
    EXPECT_TRUE(runtime::Reflect::field(p, Symbol("customParams")).isNull());
  }
}

// NONE has a colour number of its own although its prefix is empty, and a null severity is
// answered with "UNKNOWN" and 0 instead of an error.
TEST(IrisLog, SeverityLabelsAndColours) {
  struct Case {
    Dynamic severity;
    const char* prefix;
    int colour;
  };
  const Case cases[] = {
      {ErrorSeverityTools::value(ErrorSeverity::NONE), "", 9},
      {ErrorSeverityTools::value(ErrorSeverity::WARN), "WARN", 3},
      {ErrorSeverityTools::value(ErrorSeverity::ERROR), "ERROR", 1},
      {ErrorSeverityTools::value(ErrorSeverity::FATAL), "FATAL", 1},
      {Dynamic(), "UNKNOWN", 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorSeverityTools::getPrefix(c.severity), c.prefix);
    EXPECT_EQ(ErrorSeverityTools::getColor(c.severity), c.colour) << c.prefix;
  }
}

// The builders put their sequence in front of the text; `reset` puts it behind, so that it closes
// what came before. `fg` uses the 256-colour form with the number as it is, while `bg` adds 40 to
// it: 2 becomes 42.
TEST(IrisLog, SequenceBuilders) {
  EXPECT_EQ(Ansi::fg("x", 208), ESC + "38;5;208mx");
  EXPECT_EQ(Ansi::reset("x"), "x" + ESC + "0m");
  EXPECT_EQ(Ansi::attr("x", 1), ESC + "1mx");
  EXPECT_EQ(Ansi::bg("x", 2), ESC + "42mx");
  EXPECT_EQ(Ansi::clearScreen(), ESC + "2J");
  EXPECT_EQ(Ansi::clearLine(), ESC + "K");
  Colours off(false);
  // Only sequences ending in m are dropped. The input holds colour 3, a, reset, colour 1, b and a
  // clear-line; the first four pieces shrink to "a", the b stays, and the clear-line at the end
  // survives because it isn't a colour.
  EXPECT_EQ(Ansi::stripColor(Ansi::reset(Ansi::fg("a", 3)) + ESC + "38;5;1mb" + ESC + "K"), "ab" + ESC + "K");
}

// Sets the environment of a case and puts the runner's back afterwards.
class Environment {
 public:
  static constexpr const char* kNames[] = {"TERM", "TERM_PROGRAM", "COLORTERM", "ANSICON", "ConEmuANSI",
                                           "WT_SESSION"};
  Environment() {
    for (const char* name : kNames) {
      // The value is copied before `unsetenv`, since the pointer from `getenv` may not outlive a
      // change to the environment. A variable that wasn't set gets no entry, which keeps "unset"
      // apart from "set but empty" when the destructor restores it.
      if (const char* v = std::getenv(name)) saved_[name] = v;
      unsetenv(name);
    }
  }
  ~Environment() {
    for (const char* name : kNames) {
      auto it = saved_.find(name);
      if (it != saved_.end())
        setenv(name, it->second.c_str(), 1);
      else
        unsetenv(name);
    }
    Ansi::colorSupported = Dynamic();
  }
  // The other names are cleared first, so nothing from the previous case leaks in, and the stored
  // answer is set to null last, or the next case would be judged by the old one.
  void only(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const char* name : kNames) unsetenv(name);
    for (auto [name, value] : values) setenv(name, value, 1);
    Ansi::colorSupported = Dynamic();
  }

 private:
  std::map<std::string, std::string> saved_;
};

TEST(IrisLog, ColourSupportFollowsTheEnvironment) {
  Environment env;
  struct Case {
    std::initializer_list<std::pair<const char*, const char*>> vars;
    bool colours;
    const char* what;
  };
  // "dumb" wins even against a variable that would otherwise speak for colours. A TERM that
  // matches nothing doesn't settle the matter: "foo" alone gives false, but "foo" with ANSICON
  // gives true. COLORTERM counts by being present, even when empty.
  const Case cases[] = {
      {{{"TERM", "dumb"}, {"WT_SESSION", "1"}}, false, "dumb first"},
      {{{"TERM", "xterm-256color"}}, true, "-256color"},
      {{{"TERM", "foo-256"}}, true, "-256"},
      {{{"TERM", "SCREEN"}}, true, "case ignored"},
      {{{"TERM", "linux"}}, true, "linux"},
      {{{"TERM", "foo"}}, false, "foo alone"},
      {{{"TERM", "axterm"}}, false, "^xterm is anchored"},
      {{{"COLORTERM", ""}}, true, "COLORTERM empty"},
      {{{"TERM_PROGRAM", "Apple_Terminal"}}, true, "Apple_Terminal"},
      {{{"TERM_PROGRAM", "iTerm.app"}}, true, "iTerm.app"},
      {{{"TERM_PROGRAM", "other"}}, false, "another program"},
      {{{"TERM", "foo"}, {"ANSICON", "x"}}, true, "ANSICON"},
      {{}, false, "nothing set"},
  };
  for (const Case& c : cases) {
    env.only(c.vars);
    // `stripColor` is what triggers the detection here, as `only` has just left the answer null.
    // With colours it returns the text untouched, without them just "x".
    EXPECT_EQ(Ansi::stripColor(ESC + "1mx"), c.colours ? ESC + "1mx" : "x") << c.what;
    EXPECT_EQ(Ansi::colorSupported.isTrue(), c.colours) << c.what << ": the result is kept";
  }
  // Fatal is used because its line would carry the most sequences; none may be left when detection
  // itself, not a forced value, has said no.
  env.only({{"TERM", "foo"}});
  Dynamic where = pos("main", Dynamic(1));
  std::string line = lineOf(Iris::fatal, Dynamic("x"), where);
  EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
}

}  // namespace
