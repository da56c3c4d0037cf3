/*
 * Checks the overlay counterpart of the music screen: how it finds and prepares its script, which
 * events an update fires and in what order, and what its end looks like. SetUp() builds an overlay
 * with one logging member and a recording script, but leaves the script unattached; tests that
 * want it assign overlay->script first. Overlay, member and script share one log, so a comparison
 * shows their order.
 */
#include "tempra/backend/MusicBeatSubstate.h"

#include <gtest/gtest.h>

#include "runtime/Json.h"
#include "runtime/Reflect.h"
#include "tempra/data/Conductor.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/RecordingScript.h"
#include "tempra/support/ScreenGame.h"

namespace {

using runtime::Dynamic;
using tempra::backend::MusicBeatSubstate;
using tempra::data::Conductor;

class OverlayProbe : public MusicBeatSubstate {
 public:
  void stepHit() override {
    log->push_back("stepHit " + std::to_string(curStep));
    // The base passes the step on to the script, so the probe's own line comes first in the log.
    MusicBeatSubstate::stepHit();
  }
  std::vector<std::string>* log = nullptr;
};

class Member : public flixel::FlxBasic {
 public:
  void update(double) override { log->push_back("member.update"); }
  void destroy() override {
    log->push_back("member.destroy");
    FlxBasic::destroy();
  }
  std::vector<std::string>* log = nullptr;
};

class MusicBeatSubstateTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    // A chart with sections: an overlay still counts none.
    tempra::states::PlayState::SONG = runtime::json::parse("{\"bpm\": 120, \"notes\": [{\"sectionBeats\": 1}, {}]}");
    Conductor::set_bpm(120);
    Conductor::bpmChangeMap = runtime::makeArray();
    overlay = runtime::make<OverlayProbe>();
    overlay->log = &log;
    auto m = runtime::make<Member>();
    m->log = &log;
    overlay->add(m.get());
    script = runtime::make<game_test::RecordingScript>();
    script->mirror = &log;
    traces.clear();
  }
  // Stopped as a screen's destroy would: a script that never stops stays in
  // its own cycles. Stopping twice does nothing.
  void TearDown() override {
    // Null after destroy(), hence the check. It may also be a script loaded from a file rather
    // than the recording one, so both are stopped.
    if (overlay->script) overlay->script->stop();
    script->stop();
    ScreenGameTest::TearDown();
  }
  runtime::Ref<OverlayProbe> overlay;
  runtime::Ref<game_test::RecordingScript> script;
  std::vector<std::string> log;
};

TEST_F(MusicBeatSubstateTest, TheScriptGetsTheOverlayBeforeItsCreateAndAMissingFileIsTracedOnce) {
  overlay->script = script;
  overlay->setUpScript(std::string("Pause"));
  EXPECT_TRUE(overlay->scripted);
  // The names go in before onCreate, so the script can already use "this", add and close in it.
  EXPECT_EQ(log, (std::vector<std::string>{"script set add", "script set close", "script set this",
                                           "script call onCreate []"}));
  EXPECT_EQ(traces, (std::vector<std::string>{"Pause script [scripts/menus/substates/Pause] is null!"}));
  EXPECT_EQ(script->get("this").as<MusicBeatSubstate>(), overlay.get());
  // Reading a method as a value may give a new closure each time, so the two are compared by
  // object and method and not by identity.
  EXPECT_TRUE(runtime::Reflect::compareMethods(script->get("close"),
                                               runtime::Reflect::getProperty(Dynamic(overlay), runtime::Symbol("close"))));
}

TEST_F(MusicBeatSubstateTest, AnOverlayWithoutAFileBehavesAsOneWithoutAScript) {
  // Without a name the overlay uses "Placeholder" and looks for that file.
  overlay->setUpScript(std::nullopt);
  EXPECT_EQ(overlay->scriptName, "Placeholder");
  EXPECT_EQ(overlay->script, nullptr);
  EXPECT_EQ(traces, (std::vector<std::string>{"Placeholder script [scripts/menus/substates/Placeholder] is null!"}));
  Conductor::songPosition = 8 * 125;
  overlay->update(0);
  EXPECT_EQ(log, (std::vector<std::string>{"stepHit 8", "member.update"}));
}

TEST_F(MusicBeatSubstateTest, AFoundScriptIsLoadedWithTheOverlayInIt) {
  write("assets/shared/scripts/menus/substates/Pause.hxs", "function onCreate() {}");
  overlay->setUpScript(std::string("Pause"));
  ASSERT_NE(overlay->script, nullptr);
  EXPECT_EQ(overlay->script->scriptName, "assets/shared/scripts/menus/substates/Pause.hxs");
  ASSERT_FALSE(traces.empty());
  EXPECT_EQ(traces.back(), "Pause script [assets/shared/scripts/menus/substates/Pause.hxs] found!");
  EXPECT_EQ(overlay->script->get("this").as<MusicBeatSubstate>(), overlay.get());
  // Lets go of the script that was loaded here, so TearDown() finds none left on the overlay.
  overlay->destroy();
}

TEST_F(MusicBeatSubstateTest, BeatsComeBeforeStepsAndNoSectionsAreCounted) {
  overlay->script = script;
  struct Case {
    double step;
    std::vector<std::string> events;
  };
  // The rows share one overlay, so their order matters: the second 3 fires nothing because the
  // step has not changed. Step 8 is beat 8 / 4 = 2, which the script hears before the step, and
  // the beat at 4 is skipped. Going back to step 0 fires nothing. The chart's second section
  // begins at step 4, yet no section event appears.
  const Case cases[] = {
      {3, {"stepHit 3", "script call onStepHit [3]", "script call onUpdate [0.5]", "member.update"}},
      {3, {"script call onUpdate [0.5]", "member.update"}},
      {8,
       {"stepHit 8", "script call onBeatHit [2]", "script call onStepHit [8]", "script call onUpdate [0.5]",
        "member.update"}},
      {0, {"script call onUpdate [0.5]", "member.update"}},
  };
  for (const Case& c : cases) {
    log.clear();
    Conductor::songPosition = c.step * 125;
    overlay->update(0.5);
    EXPECT_EQ(log, c.events) << c.step;
  }
}

TEST_F(MusicBeatSubstateTest, TheScriptHearsTheEndBeforeTheMembersGo) {
  overlay->script = script;
  overlay->destroy();
  // The script is called while the members still exist, so its onDestroy can use them.
  EXPECT_EQ(log, (std::vector<std::string>{"script call onDestroy []", "member.destroy"}));
  EXPECT_EQ(overlay->script, nullptr);
}

}  // namespace
