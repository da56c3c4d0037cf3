/*
 * Drives the scripted screen and the scripted overlay and checks which script hooks they call and
 * in what order. The first test builds them by class name against script files on disk. The others
 * run them inside a game, two with a recording script set on the object by hand and one with no
 * script at all. Expected hook lists are compared whole, so an extra, missing or reordered call
 * fails.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/addons/transition/FlxTransitionableState.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/editors/HScriptState.h"
#include "tempra/states/editors/HScriptSubstate.h"
#include "tempra/support/RecordingScript.h"
#include "tempra/support/ScreenGame.h"

namespace {

using game_test::RecordingScript;
using runtime::Dynamic;
using runtime::Ref;
using tempra::data::Conductor;
using tempra::states::editors::HScriptState;
using tempra::states::editors::HScriptSubstate;

// The remembered script names are static and outlive a test, so the fixture saves both, clears
// them for the test and puts them back afterwards.
class HScriptShellTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
    stateName_ = HScriptState::currentGlobalScript;
    substateName_ = HScriptSubstate::currentGlobalScript;
    HScriptState::currentGlobalScript.reset();
    HScriptSubstate::currentGlobalScript.reset();
  }
  void TearDown() override {
    ScreenGameTest::TearDown();
    // Restored after the base teardown, so nothing that runs there can overwrite the saved names.
    HScriptState::currentGlobalScript = stateName_;
    HScriptSubstate::currentGlobalScript = substateName_;
  }
  // Made by name, as a mod makes it.
  template <class T>
  Ref<T> make(const char* cls, std::vector<Dynamic> args) {
    // `args` is taken by value, so the data pointed to here lives until the constructor has
    // returned.
    Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass(cls),
                                                 runtime::Args(args.data(), args.size()));
    return Ref<T>(made.as<T>());
  }
  // Matches part of a line, so a test can check both ends of a message without spelling out the
  // path between them.
  bool traced(const std::string& text) const {
    return std::any_of(traces.begin(), traces.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  // Calls from the new step's hooks on, with the song clock at `step`.
  std::vector<std::string> stepTo(int step, RecordingScript& script) {
    script.log.clear();
    // The extra 1 puts the clock just past the boundary, so rounding can't leave it in the step
    // before: with a stepCrotchet of 150, step 4 gives 601.
    Conductor::songPosition = step * Conductor::stepCrotchet + 1;
    frame();
    std::vector<std::string> calls = script.calls();
    // The per-frame hooks would sit among the step hooks in the list. The prefix test at position
    // 0 drops both onUpdate and onUpdatePost.
    calls.erase(
        std::remove_if(calls.begin(), calls.end(),
                       [](const std::string& c) { return c == "update" || c.rfind("onUpdate", 0) == 0; }),
        calls.end());
    return calls;
  }

 private:
  std::optional<std::string> stateName_, substateName_;
};

TEST_F(HScriptShellTest, EachClassRemembersItsOwnLastNameAndLooksForPlaceholderWithoutOne) {
  write("assets/shared/scripts/menus/Intro.hx", "");
  write("assets/shared/scripts/menus/substates/Pop.hx", "");

  auto placeholder = make<HScriptSubstate>("tempra.states.editors.HScriptSubstate", {});
  // The fallback name is used for the lookup but not remembered.
  EXPECT_FALSE(HScriptSubstate::currentGlobalScript);
  EXPECT_TRUE(traced("Placeholder script [")) << "looked for Placeholder";
  EXPECT_TRUE(traced("] is null!"));
  EXPECT_EQ(placeholder->script, nullptr);
  placeholder->destroy();

  auto named = make<HScriptState>("tempra.states.editors.HScriptState", {Dynamic("Intro")});
  EXPECT_TRUE(traced("Intro script [assets/shared/scripts/menus/Intro.hx] found!"));
  ASSERT_NE(named->script, nullptr);
  EXPECT_EQ(named->scriptName, "Placeholder") << "the base constructor resets it";
  EXPECT_FALSE(named->scripted);
  EXPECT_EQ(named->script->get("script").as<runtime::Object>(), named->script.get());
  named->destroy();

  auto sub = make<HScriptSubstate>("tempra.states.editors.HScriptSubstate", {Dynamic("Pop")});
  EXPECT_TRUE(traced("Pop script [assets/shared/scripts/menus/substates/Pop.hx] found!"));
  sub->destroy();
  traces.clear();
  // Built without a name after the overlay took "Pop": it finds "Intro" again, which it could not
  // if the two classes shared one name.
  auto again = make<HScriptState>("tempra.states.editors.HScriptState", {});
  EXPECT_EQ(HScriptState::currentGlobalScript.value_or(""), "Intro")
      << "naming the overlay left the screen's name";
  EXPECT_NE(again->script, nullptr);
  again->destroy();
}

TEST_F(HScriptShellTest, TheScreenWrapsItsHooksRoundTheBaseAndStopsItsScriptOnDestroy) {
  auto script = runtime::make<RecordingScript>();
  // The script is set between construction and the screen's creation, so the recording includes
  // the create hooks.
  start(flixel::FlxGame::InitialState::fromMaker([script] {
    auto made = runtime::make<HScriptState>(std::string("Nothing"));
    made->script = script;
    return Ref<flixel::FlxState>(made);
  }));
  frame();
  auto* screen = dynamic_cast<HScriptState*>(state());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->get_instance().get(), screen);
  // The raw log also holds variable sets, which shows that `add` and `game` are in place before
  // the script's create runs.
  std::vector<std::string> created(script->log.begin(), script->log.begin() + 4);
  EXPECT_EQ(created,
            (std::vector<std::string>{"set add", "set game", "call create []", "call onCreatePost []"}));
  EXPECT_EQ(script->get("game").as<HScriptState>(), screen);

  // Step 4 opens beat 1: the screen's base beat tells the script nothing.
  EXPECT_EQ(stepTo(4, *script),
            (std::vector<std::string>{"stepHit", "beatHit", "onBeatHitPost", "onStepHit", "onStepHitPost"}));
  // Step 5 falls inside beat 1, four steps to a beat, so no beat hook is expected.
  EXPECT_EQ(stepTo(5, *script), (std::vector<std::string>{"stepHit", "onStepHit", "onStepHitPost"}));
  script->log.clear();
  frame();
  EXPECT_EQ(script->calls(), (std::vector<std::string>{"update", "onUpdate", "onUpdatePost"}));

  script->log.clear();
  screen->destroy();
  EXPECT_EQ(script->calls(), std::vector<std::string>{"onDestroy"});
  EXPECT_EQ(screen->script, nullptr);
  // The screen was destroyed by hand above, so the game must not keep pointing at it.
  game->_state = nullptr;
}

TEST_F(HScriptShellTest, TheOverlayHearsItsBaseBeatAndTheOverlayEndOnce) {
  // The screen underneath has no script, so the recorded calls come from the overlay.
  start(flixel::FlxGame::InitialState::fromMaker(
      [] { return Ref<flixel::FlxState>(runtime::make<tempra::backend::MusicBeatState>()); }));
  frame();
  auto script = runtime::make<RecordingScript>();
  auto overlay = runtime::make<HScriptSubstate>(std::string("Nothing"));
  overlay->script = script;
  state()->openSubState(overlay.get());
  frame();
  // Step 8 opens beat 2. Unlike the screen, the overlay also passes onBeatHit to its script,
  // between beatHit and onBeatHitPost.
  EXPECT_EQ(stepTo(8, *script), (std::vector<std::string>{"stepHit", "beatHit", "onBeatHit", "onBeatHitPost",
                                                          "onStepHit", "onStepHitPost"}));
  script->log.clear();
  overlay->close();
  // The closing is checked after a further frame, and the exact list shows onDestroy arriving
  // once.
  frame();
  EXPECT_EQ(script->calls(), std::vector<std::string>{"onDestroy"});
}

// No file is written for "Missing", so the screen must get through its frames with a null script
// and no logged error.
TEST_F(HScriptShellTest, WithoutAScriptTheScreenRunsOnlyTheBase) {
  start(flixel::FlxGame::InitialState::fromMaker(
      [] { return Ref<flixel::FlxState>(runtime::make<HScriptState>(std::string("Missing"))); }));
  frames(3);
  auto* screen = dynamic_cast<HScriptState*>(state());
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->script, nullptr);
  EXPECT_TRUE(screen->members.empty() || screen->members.size() <= 1);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
