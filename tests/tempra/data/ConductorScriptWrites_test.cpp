// What a script may write into the song clock, as both script hosts write
// a class's statics: a position however far ahead or behind, but no
// position, beat or step that no song can have, and none of the chart
// model's constants.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/GameFixture.h"
#include "tempra/data/Conductor.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::Conductor;

// The class is looked up on the first call and kept, so both tests pass the same class value to
// Reflect.
const Dynamic& conductor() {
  static const Dynamic cls(runtime::Registry::findClass("tempra.data.Conductor"));
  return cls;
}

TEST(ConductorScriptWrites, AClockNoSongCanHaveIsRefusedWithOneWarningEach) {
  const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* field;
    double value;
    bool taken;
  };
  // The limits are tried from both sides: a crotchet of 3.99 is refused and 4 taken, a
  // stepCrotchet of 0.99 refused and 1 taken. The position has no range, so 1e12 and -1e12 pass
  // and just NaN and the infinities fail.
  const Case cases[] = {
      {"songPosition", 1e12, true},    {"songPosition", -1e12, true},  {"songPosition", nan, false},
      {"songPosition", inf, false},    {"songPosition", -inf, false},  {"crotchet", 0, false},
      {"crotchet", 1e-300, false},     {"crotchet", -600, false},      {"crotchet", 3.99, false},
      {"crotchet", nan, false},        {"crotchet", inf, false},       {"crotchet", 4, true},
      {"crotchet", 1e6, true},         {"stepCrotchet", 0, false},     {"stepCrotchet", 1e-300, false},
      {"stepCrotchet", 0.99, false},   {"stepCrotchet", -inf, false},  {"stepCrotchet", 1, true},
      {"stepCrotchet", 150, true},
  };
  // The clock is static and outlives this test, so its values are kept here and put back at the
  // end.
  const double position = Conductor::songPosition, crotchet = Conductor::crotchet, step = Conductor::stepCrotchet;
  for (const Case& c : cases) {
    // Each case starts from the same clock; otherwise a value taken by one case, such as 1e12,
    // would be the starting value of the next.
    Conductor::songPosition = 1000;
    Conductor::crotchet = 600;
    Conductor::stepCrotchet = 150;
    const double before = runtime::Reflect::getProperty(conductor(), Symbol(c.field)).asFloat();
    // A new collector for each case keeps the counts apart: a taken value must leave it empty, a
    // refused one must leave exactly one line.
    tempra_test::LogLines warnings(flixel::system::debug::log::LogStyle::WARNING());
    runtime::Reflect::setProperty(conductor(), Symbol(c.field), Dynamic(c.value));
    const double now = runtime::Reflect::getProperty(conductor(), Symbol(c.field)).asFloat();
    // A refused NaN is compared with the earlier finite value, never with itself, which matters
    // because NaN is unequal to everything.
    EXPECT_EQ(now, c.taken ? c.value : before) << c.field << " " << c.value;
    EXPECT_EQ(warnings.lines.size(), c.taken ? 0u : 1u) << c.field << " " << c.value;
  }
  tempra_test::LogLines warnings(flixel::system::debug::log::LogStyle::WARNING());
  runtime::Reflect::setProperty(conductor(), Symbol("stepCrotchet"), Dynamic(1e-300));
  runtime::Reflect::setProperty(conductor(), Symbol("songPosition"), Dynamic(nan));
  // The two lines must come in the order of the writes, and each must name the refused value:
  // 1e-300 as a number, and NaN spelled so.
  EXPECT_EQ(warnings.lines,
            (std::vector<std::string>{
                "A step length (stepCrotchet) of 1e-300 is ignored: it must be a finite number of at least 1 ms",
                "A song position of NaN is ignored: it must be a finite number"}));
  Conductor::songPosition = position;
  Conductor::crotchet = crotchet;
  Conductor::stepCrotchet = step;
}

TEST(ConductorScriptWrites, TheChartModelsConstantsAreNotAScriptsToChange) {
  for (const char* name : {"ROWS_PER_BEAT", "BEATS_PER_MEASURE", "ROWS_PER_MEASURE", "MAX_NOTE_ROW"}) {
    const Dynamic before = runtime::Reflect::getProperty(conductor(), Symbol(name));
    try {
      runtime::Reflect::setProperty(conductor(), Symbol(name), Dynamic(10000000));
      // Reached when the write did not throw; the loop then still goes on to compare the value and
      // try the remaining names.
      ADD_FAILURE() << name << " was written";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), "Conductor." + std::string(name) + " is a constant: a script cannot change it");
    }
    EXPECT_TRUE(runtime::Reflect::getProperty(conductor(), Symbol(name)) == before) << name;
  }
  // The C++ constants are read directly as well, so a write that slipped past Reflect would show
  // here: 192 rows are four beats of 48.
  EXPECT_EQ(Conductor::ROWS_PER_BEAT, 48);
  EXPECT_EQ(Conductor::ROWS_PER_MEASURE, 192);
}

}  // namespace
