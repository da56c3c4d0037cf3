// A script stuck in a loop cannot freeze the game: each entry from the game
// (loading, a hook, a call with extras, a callback the engine makes later)
// ends with the host's usual error once the call's time budget is used up,
// the host is closed, and the game's next frame and the other scripts go on.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "flixel/FlxG.h"
#include "flixel/GameProbe.h"
#include "runtime/Function.h"
#include "runtime/ScriptBudget.h"
#include "tempra/backend/MusicBeatState.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/IrisErrors.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/support/ContentRoot.h"
#include "tesmara/iris/Iris.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using runtime::ScriptBudget;
using tempra::data::scripts::Globals;
using tempra::data::scripts::TempraIris;
using tesmara::iris::Iris;

// Searches for the budget message inside the text, since a report may carry more than that
// message.
bool tooLong(const std::string& text) { return text.find(ScriptBudget::tooLong) != std::string::npos; }

// Gives every test a running game, a very short script budget and a recorder for script errors.
// Hosts made through text() are kept so that TearDown can stop them, and the statics changed here
// are put back.
class HostBudgetTest : public game_test::ContentRootTest {
 protected:
  void SetUp() override {
    // The game comes up before the content root and goes down after it, so TearDown runs in the
    // reverse order.
    game = std::make_unique<probe::Game>(probe::initial<probe::ProbeState>());
    ContentRootTest::SetUp();
    savedLimit = ScriptBudget::limitSeconds;
    // Short enough that each endless loop below ends quickly; the limit is static, hence the saved
    // copy.
    ScriptBudget::limitSeconds = 0.02;
    savedError = iris_test::recordIrisErrors(errors);
  }
  void TearDown() override {
    // Hosts are stopped while the recorder is still installed. The old handler must be back before
    // the fixture dies, because the recorder writes into its errors vector.
    for (auto& host : hosts) host->stop();
    hosts.clear();
    Iris::error = savedError;
    ScriptBudget::limitSeconds = savedLimit;
    ContentRootTest::TearDown();
    game.reset();
  }
  Ref<TempraIris> text(const std::string& source) {
    Ref<TempraIris> made = TempraIris::fromString(source);
    hosts.push_back(made);
    return made;
  }
  // A host beside the stuck one, which must keep working.
  void expectOthersGoOn() {
    // A fresh host both loads and answers after the stuck one, so a used-up budget must not carry
    // over to the next entry.
    Ref<TempraIris> other = text("function answer() return 42;");
    EXPECT_EQ(other->call("answer").asInt(), 42);
  }

  std::unique_ptr<probe::Game> game;
  std::vector<Ref<TempraIris>> hosts;
  std::vector<std::string> errors;
  Dynamic savedError;
  double savedLimit = 0;
};

TEST_F(HostBudgetTest, AnEndlessLoopAtLoadEndsTheLoadAndClosesTheHost) {
  // answer is declared before the loop, yet it must not be callable: a load that ran out of time
  // closes the whole host, not just the rest of the file.
  Ref<TempraIris> h = text("function answer() return 1;\nwhile (true) {}");
  ASSERT_FALSE(h->parsingException.isNull());
  EXPECT_TRUE(tooLong(h->parsingException.toString())) << h->parsingException.toString();
  EXPECT_TRUE(h->call("answer") == Globals::Function_Continue);
  EXPECT_FALSE(h->exists("answer"));
  expectOthersGoOn();
}

TEST_F(HostBudgetTest, AnEndlessHookIsReportedOnceAndTheHostClosed) {
  // Four ways to stay stuck: a plain loop, a loop inside try, recursion that starts again from its
  // own catch, and a long run of caught throws. In the last three the script's catch must not be
  // able to swallow the budget error and carry on.
  const char* hooks[] = {
      "function hook() { while (true) {} }",
      "function hook() { try { while (true) {} } catch (e : Dynamic) { trace(e); } }",
      "function hook() { function f() { try f() catch (e : Dynamic) f(); } f(); }",
      "function hook() { for (i in 0...2147483647) try throw i catch (e : Dynamic) {} }",
  };
  for (const char* source : hooks) {
    errors.clear();
    Ref<TempraIris> h = text(std::string(source) + "\nfunction answer() return 1;");
    ASSERT_TRUE(h->parsingException.isNull()) << source;
    EXPECT_TRUE(h->call("hook") == Globals::Function_Continue) << source;
    // One report per stuck call: the calls after it find the host closed and add nothing.
    ASSERT_EQ(errors.size(), 1u) << source;
    EXPECT_TRUE(tooLong(errors[0])) << errors[0];
    // The next hook finds a closed host at once.
    EXPECT_TRUE(h->call("hook") == Globals::Function_Continue) << source;
    EXPECT_TRUE(h->call("answer") == Globals::Function_Continue) << source;
    EXPECT_EQ(errors.size(), 1u) << source;
    expectOthersGoOn();
  }
}

TEST_F(HostBudgetTest, ACallWithExtrasOutOfTimeClosesTheHost) {
  Ref<TempraIris> h = text("function hook() { while (true) {} }\nfunction answer() return 1;");
  // executeFunc signals failure with null, where call gives Function_Continue.
  EXPECT_TRUE(h->executeFunc("hook").isNull());
  EXPECT_TRUE(h->executeFunc("answer").isNull());
  EXPECT_FALSE(h->exists("answer"));
  expectOthersGoOn();
}

TEST_F(HostBudgetTest, ACallbackTheEngineMakesLaterHasABudgetOfItsOwn) {
  Ref<TempraIris> h = text(
      "ticks = 0;\n"
      "function later() { new FlxTimer().start(0.01, function(t) { ticks++; while (true) {} }, 0); }\n"
      "function answer() return 1;");
  // later returns at once. The loop runs inside the timer's callback during the frames below, long
  // after this call's budget has ended. The 0 loops make the timer repeat, so more ticks would
  // follow the first.
  h->call("later");
  game->frames(5, 20);
  // Only the first tick ran: the timer's later calls find the script closed.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(tooLong(errors[0])) << errors[0];
  EXPECT_TRUE(h->call("answer") == Globals::Function_Continue);
  // The game's own error list stays empty, so the stuck callback was dealt with before it reached
  // the game loop.
  EXPECT_TRUE(game->errors.empty()) << game->errors[0];
  expectOthersGoOn();
}

TEST_F(HostBudgetTest, AScreensStuckScriptLeavesTheNextFramesToTheGame) {
  write("content/scripts/menus/Stuck.hx", "updates = 0;\nfunction onUpdate(elapsed) { updates++; while (true) {} }");
  auto screen = runtime::make<tempra::backend::MusicBeatState>();
  // The screen is put in as the running state by hand, without a state switch, and is taken out
  // again at the end.
  game->game->_state = Ref<flixel::FlxState>(screen.get());
  screen->setUpScript(std::string("Stuck"));
  ASSERT_TRUE(screen->script);
  const int before = game->steps();
  game->frames(4, 20);
  // Of the four frames asked for, more than two must really have run although the first update got
  // stuck.
  EXPECT_GT(game->steps(), before + 2);
  // Counts budget reports alone: the first onUpdate gives one, and later frames find the script
  // closed.
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(), tooLong), 1);
  EXPECT_TRUE(game->errors.empty()) << game->errors[0];
  game->game->_state = nullptr;
}

}  // namespace
