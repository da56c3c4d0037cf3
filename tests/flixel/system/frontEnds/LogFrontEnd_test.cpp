/*
 * Follows log entries from the forms of LogFrontEnd to the listeners of a LogStyle, along with
 * their source position. It also covers what happens around that path: styles that throw, messages
 * nobody hears, and traces redirected into the log. Styles are shared objects, so listeners and
 * throw flags set by a test have to be undone, which Capture does for its listener.
 */
#include "flixel/system/frontEnds/LogFrontEnd.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Error.h"

namespace {

using flixel::FlxG;
using flixel::system::debug::log::LogStyle;
using flixel::system::frontEnds::LogFrontEnd;
using runtime::Dynamic;
using runtime::Ref;

// Listens to one style for the length of a test.
struct Capture {
  // The listener holds this object's address, so a Capture must stay where it was made until its
  // destructor removes the listener. Copying one would leave two objects removing the same
  // listener.
  explicit Capture(const Ref<LogStyle>& s) : style(s) {
    listener = style->onLog.add([this](Dynamic data, Dynamic pos) {
      entries.push_back(data);
      positions.push_back(pos);
    });
  }
  ~Capture() { style->onLog.remove(listener); }
  Ref<LogStyle> style;
  Ref<runtime::Function> listener;
  std::vector<Dynamic> entries, positions;
};

TEST(LogFrontEnd, FormsReachTheirStyles) {
  struct Case {
    void (LogFrontEnd::*form)(const Dynamic&, const runtime::PosInfos*);
    Ref<LogStyle> style;
  } cases[] = {
      {&LogFrontEnd::add, LogStyle::NORMAL()},
      {&LogFrontEnd::warn, LogStyle::WARNING()},
      {&LogFrontEnd::error, LogStyle::ERROR()},
      {&LogFrontEnd::notice, LogStyle::NOTICE()},
  };
  for (const Case& c : cases) {
    Capture capture(c.style);
    ((*FlxG::log).*c.form)(Dynamic("text"), nullptr);
    ASSERT_EQ(capture.entries.size(), 1u) << c.style->prefix;
    EXPECT_TRUE(capture.entries[0] == Dynamic("text"));
    // A missing position still reaches the listener, as a null value in the second argument.
    EXPECT_TRUE(capture.positions[0].isNull());
  }
}

TEST(LogFrontEnd, ArraysPassUnwrappedAndNullStyleIsNormal) {
  Capture capture(LogStyle::NORMAL());
  auto array = runtime::makeArray({Dynamic(1), Dynamic(2)});
  // The null style falls back to the normal one. The listener gets the very same array object, not
  // a copy or an array around it.
  FlxG::log->advanced(Dynamic(array), nullptr);
  ASSERT_EQ(capture.entries.size(), 1u);
  EXPECT_EQ(capture.entries[0].asObject(), array.get());
}

TEST(LogFrontEnd, PositionReachesListeners) {
  Capture capture(LogStyle::NOTICE());
  runtime::PosInfos pos{"Game.cpp", 42, "Game", "run", {}};
  FlxG::log->notice(Dynamic("n"), &pos);
  ASSERT_EQ(capture.positions.size(), 1u);
  // Listeners receive the position as an anonymous object with named fields, not as the C++
  // struct.
  runtime::Anon* anon = capture.positions[0].asAnon();
  ASSERT_NE(anon, nullptr);
  EXPECT_EQ(anon->get("fileName").toString(), "Game.cpp");
  EXPECT_EQ(anon->get("lineNumber").asInt(), 42);
  EXPECT_EQ(anon->get("methodName").toString(), "run");
}

TEST(LogFrontEnd, ThrowingStyleThrowsAfterListeners) {
  Capture capture(LogStyle::WARNING());
  // This flag lives on the shared style, so it is cleared again below; otherwise later warnings in
  // the same process would throw.
  LogStyle::WARNING()->throwException = true;
  auto data = runtime::makeArray({Dynamic(1), Dynamic(), Dynamic("a<b")});
  try {
    FlxG::log->warn(Dynamic(data));
    ADD_FAILURE() << "no throw";
  } catch (const runtime::Error& e) {
    // The thrown text joins the entries with spaces after the prefix, writes null as a word and
    // escapes "<" as "&lt;". The entry count checked below shows that listeners ran before the
    // throw.
    EXPECT_STREQ(e.what(), "[WARNING] 1 null a&lt;b");
    EXPECT_TRUE(e.value().isString());
  }
  LogStyle::WARNING()->throwException = false;
  EXPECT_EQ(capture.entries.size(), 1u);
}

TEST(LogFrontEnd, UnheardFailuresReachStandardError) {
  struct Case {
    void (LogFrontEnd::*form)(const Dynamic&, const runtime::PosInfos*);
    const char* expected;
  } cases[] = {
      {&LogFrontEnd::warn, "[WARNING] lost? no\n"},
      {&LogFrontEnd::error, "[ERROR] lost? no\n"},
      {&LogFrontEnd::notice, ""},
      {&LogFrontEnd::add, ""},
  };
  // No Capture is active in this loop. Warnings and errors then go to standard error, while
  // notices and normal entries vanish silently.
  for (const Case& c : cases) {
    testing::internal::CaptureStderr();
    ((*FlxG::log).*c.form)(Dynamic("lost? no"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
  // One listener on the style is enough to keep the message off standard error.
  Capture capture(LogStyle::ERROR());
  testing::internal::CaptureStderr();
  FlxG::log->error(Dynamic("heard"));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(LogFrontEnd, RedirectedTracesBecomeNormalEntries) {
  auto log = runtime::make<LogFrontEnd>();
  Capture capture(LogStyle::NORMAL());
  log->set_redirectTraces(true);
  // The extra parameters 2 and 3 are appended to the traced value 1, giving one entry [1,2,3]. The
  // position logged is that of processTraceData, not the one given here.
  runtime::PosInfos pos{"a.hx", 3, "", "", Dynamic(runtime::makeArray({Dynamic(2), Dynamic(3)}))};
  runtime::Trace::trace(Dynamic(1), &pos);
  log->set_redirectTraces(false);
  ASSERT_EQ(capture.entries.size(), 1u);
  runtime::Array* entries = capture.entries[0].asArray();
  ASSERT_NE(entries, nullptr);
  EXPECT_EQ(entries->toString(), "[1,2,3]");
  EXPECT_EQ(capture.positions[0].asAnon()->get("methodName").toString(), "processTraceData");
  EXPECT_EQ(capture.positions[0].asAnon()->get("className").toString(), "flixel.system.frontEnds.LogFrontEnd");
}

TEST(LogFrontEnd, RedirectOffRestoresTheFunctionOfCreation) {
  int original = 0, other = 0;
  auto saved = runtime::Trace::function();
  runtime::Trace::setFunction([&](const Dynamic&, const runtime::PosInfos*) { ++original; });
  // The order matters: the front end remembers the trace function in place when it is made, so
  // "original" must be installed before this line and "other" after it.
  auto log = runtime::make<LogFrontEnd>();
  runtime::Trace::setFunction([&](const Dynamic&, const runtime::PosInfos*) { ++other; });
  // Turning redirection off puts the remembered function back even though it was never on, so "x"
  // reaches original and the later function is dropped.
  log->set_redirectTraces(false);
  runtime::Trace::trace(Dynamic("x"));
  log->set_redirectTraces(true);
  log->set_redirectTraces(false);
  runtime::Trace::trace(Dynamic("y"));
  EXPECT_EQ(original, 2);
  EXPECT_EQ(other, 0);
  EXPECT_FALSE(log->redirectTraces);
  // The lambdas refer to local counters, so the earlier function must be back before they go out
  // of scope.
  runtime::Trace::setFunction(saved);
}

TEST(LogFrontEnd, ClearChangesNothing) {
  Capture capture(LogStyle::NORMAL());
  // The listener stays connected and the style still works after clear().
  FlxG::log->clear();
  FlxG::log->add(Dynamic("still"));
  EXPECT_EQ(capture.entries.size(), 1u);
}

}  // namespace

// The once-only flag is accepted and changes nothing: every entry reaches
// its style's listeners and throws when the style throws, so a repeated
// failure (a missing sound asked for twice) is reported each time.
TEST(LogFrontEndOnce, TheOnceOnlyFlagNeitherSuppressesNorChangesEntries) {
  struct Case {
    Ref<LogStyle> style;
    bool throws;
  } cases[] = {{LogStyle::ERROR(), false}, {LogStyle::WARNING(), false}, {LogStyle::NOTICE(), true}};
  const std::string text = "Could not find a Sound asset with an ID of 'assets/sounds/none.ogg'.";
  for (const Case& c : cases) {
    Capture capture(c.style);
    // Only the notice case throws, which shows that the flag does not hold back repeated throws
    // either.
    c.style->throwException = c.throws;
    for (int i = 0; i < 3; ++i) {
      if (c.throws)
        EXPECT_THROW(FlxG::log->advanced(Dynamic(text), c.style.get(), true), runtime::Error);
      else
        FlxG::log->advanced(Dynamic(text), c.style.get(), true);
    }
    c.style->throwException = false;
    ASSERT_EQ(capture.entries.size(), 3u) << c.style->prefix;
    for (const Dynamic& entry : capture.entries) EXPECT_TRUE(entry == Dynamic(text));
  }
}
