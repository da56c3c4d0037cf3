// A mod script as a new user writes it, run the way the game's host runs
// one, and the memory a script leaves behind once it is destroyed.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "IrisTestSupport.h"
#include "runtime/Array.h"
#include "tesmara/hscript/Interp.h"
#include "tesmara/hscript/ScriptFunction.h"
#include "tesmara/iris/utils/Ansi.h"

namespace {

using namespace iris_test;
using tesmara::iris::utils::Ansi;

std::string fixture(const char* name) {
  std::ifstream in(std::string(ZINDLE_FIXTURES) + "/hscript/" + name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string line; std::getline(s, line);) out.push_back(line);
  return out;
}

using IrisModScript = IrisTest;

TEST_F(IrisModScript, EachProblemGivesOneReadableLineAndTheWorkingHookStillAnswers) {
  Ansi::colorSupported = Dynamic(false);
  testing::internal::CaptureStdout();
  auto mod = script(fixture("mod_hooks.hx"), "mod_hooks");
  mod->preset();
  mod->execute();
  auto created = mod->call("onCreate");
  auto beat = mod->call("onBeatHit", Dynamic(runtime::makeArray({Dynamic(2)})));
  auto update = mod->call("onUpdate", Dynamic(runtime::makeArray({Dynamic(0.5)})));
  auto again = mod->call("onUpdate", Dynamic(runtime::makeArray({Dynamic(0.25)})));
  std::string out = testing::internal::GetCapturedStdout();
  Ansi::colorSupported = Dynamic();

  EXPECT_TRUE(created);
  EXPECT_FALSE(beat);
  ASSERT_TRUE(update);
  EXPECT_EQ(update->returnValue.toString(), "NIGHT WALK 0.5");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->returnValue.toString(), "NIGHT WALK 0.25");
  EXPECT_EQ(lines(out), (std::vector<std::string>{
                            "[WARN:mod_hooks:2]: Import of class flixel.FlxSpirte could not be added",
                            "[mod_hooks:8]: loaded Night Walk",
                            "[ERROR:mod_hooks:12]: Unknown variable: FlxSpirte",
                        }));
}

// Top-level functions, an inner function that calls itself, and a timer
// whose callback refers to the timer: each round makes cycles that only
// destroying the script may break.
const char* const kRound = R"(
import flixel.util.FlxTimer;
function helper(x) return x * 2;
function run() {
  function fact(n) return n <= 1 ? 1 : n * fact(n - 1);
  var timer = new FlxTimer();
  timer.start(10, function(t) { timer.cancel(); });
  kept = timer;
  return fact(5) + helper(1);
}
result = run();
)";

TEST_F(IrisModScript, DestroyedScriptsLeaveNothingBehind) {
  int64_t functionsBefore = tesmara::hscript::ScriptFunction::live();
  std::vector<runtime::WeakRef<runtime::Object>> timers, interps;
  for (int round = 0; round < 1000; ++round) {
    auto s = script(kRound, "memory", true);
    ASSERT_EQ(s->get("result").asInt(), 122);
    timers.emplace_back(s->get("kept").asObject());
    interps.emplace_back(s->interp.get());
    s->destroy();
  }
  EXPECT_EQ(tesmara::hscript::ScriptFunction::live(), functionsBefore);
  size_t alive = 0;
  for (auto& w : timers) alive += w ? 1 : 0;
  for (auto& w : interps) alive += w ? 1 : 0;
  EXPECT_EQ(alive, 0u);
}

}  // namespace
