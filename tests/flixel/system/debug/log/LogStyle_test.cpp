/*
 * Checks log styles from three sides: the fields of the predefined ones, the plain and HTML
 * strings a style builds from an array of values, and the listener a callback turns into. The
 * string cases pin the format: prefix first, values joined by single spaces, markup characters
 * escaped.
 */
#include "flixel/system/debug/log/LogStyle.h"

#include <gtest/gtest.h>

#include "runtime/Array.h"

namespace {

using flixel::system::debug::log::LogStyle;
using runtime::Dynamic;

TEST(LogStyle, PredefinedStyles) {
  struct Case {
    runtime::Ref<LogStyle> style;
    const char* prefix;
    const char* color;
    Dynamic errorSound;
    bool openConsole;
  } cases[] = {
      {LogStyle::NORMAL(), "", "FFFFFF", Dynamic(), false},
      {LogStyle::WARNING(), "[WARNING] ", "D9F85C", Dynamic("flixel/sounds/beep"), true},
      {LogStyle::ERROR(), "[ERROR] ", "FF8888", Dynamic("flixel/sounds/beep"), true},
      {LogStyle::NOTICE(), "[NOTICE] ", "5CF878", Dynamic(), false},
      {LogStyle::CONSOLE(), "> ", "5A96FA", Dynamic(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.style->prefix, c.prefix);
    EXPECT_EQ(c.style->color, c.color) << c.prefix;
    // Dynamic() stands for a style without a sound, so this comparison has to hold for null as
    // well as for a path.
    EXPECT_TRUE(c.style->errorSound == c.errorSound) << c.prefix;
    EXPECT_EQ(c.style->openConsole, c.openConsole) << c.prefix;
    EXPECT_EQ(c.style->size, 12);
    EXPECT_FALSE(c.style->bold || c.style->italic || c.style->underlined || c.style->throwException);
  }
}

TEST(LogStyle, ToLogStringJoinsAndEscapes) {
  auto style = runtime::make<LogStyle>("[P] ");
  struct Case {
    std::vector<Dynamic> data;
    const char* expected;
  } cases[] = {
      {{}, "[P] "},
      {{Dynamic(1), Dynamic(), Dynamic("a<b")}, "[P] 1 null a&lt;b"},
      {{Dynamic("x & y > 'z' \"q\"")}, "[P] x &amp; y &gt; 'z' \"q\""},
      {{Dynamic(2.5), Dynamic(true)}, "[P] 2.5 true"},
  };
  for (const Case& c : cases) EXPECT_EQ(style->toLogString(runtime::makeArray(c.data).get()), c.expected);
  EXPECT_EQ(LogStyle::CONSOLE()->toLogString(runtime::makeArray().get()), "> ");
}

TEST(LogStyle, ToHtmlStringWrapsWithTheStyle) {
  auto style = runtime::make<LogStyle>("", "00FF00", 14, true, false, true);
  // Underline is outermost, then bold, then font. Italic is off here, so no tag for it appears
  // between them.
  EXPECT_EQ(style->toHtmlString(runtime::makeArray({Dynamic("Hi")}).get()),
            "<u><b><font size='14' color='#00FF00'>Hi</font></b></u>");
}

TEST(LogStyle, CallbackBecomesFirstListener) {
  int calls = 0;
  auto callback = runtime::makeFunction([&](runtime::Args) {
    ++calls;
    return Dynamic();
  });
  auto style = runtime::make<LogStyle>("", "FFFFFF", 12, false, false, false, Dynamic(), false, nullptr, callback);
  EXPECT_TRUE(style->onLog.has(callback));
  // The function lives in onLog alone; if the field kept it too, one log could reach it twice.
  EXPECT_EQ(style->callbackFunction, nullptr);
  style->onLog.dispatch(Dynamic(), Dynamic());
  EXPECT_EQ(calls, 1);
}

}  // namespace
