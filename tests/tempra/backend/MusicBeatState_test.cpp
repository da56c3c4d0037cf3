/*
 * Drives a music screen by setting Conductor::songPosition and calling update(), then checks its
 * counters and the order of its events. BeatProbe, Member and the recording script write into one
 * shared log, so a single comparison shows who was called and when. chart() loads a song and its
 * tempo map, and at() moves the clock to a step and updates once. Song, tempo and tempo map are
 * global, so a test sets up what it needs before it makes its probe. Other tests cover the
 * screen's script, the saved full-screen flag and the drawing order.
 */
#include "tempra/backend/MusicBeatState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/util/FlxSave.h"
#include "runtime/Anon.h"
#include "runtime/Json.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/RecordingScript.h"
#include "tempra/support/ScreenGame.h"

namespace {

using runtime::Dynamic;
using tempra::backend::MusicBeatState;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::data::scripts::Globals;
using tempra::states::PlayState;

// Writes its step, beat and section events into a shared log.
class BeatProbe : public MusicBeatState {
 public:
  // Logs before calling the base, because the base method is what goes on to the beat and the
  // script; the log then reads in the order of the events.
  void stepHit() override {
    log->push_back("stepHit " + std::to_string(curStep));
    MusicBeatState::stepHit();
  }
  // Logs the step and not the beat, so "beatHit 12" is the third beat. The base is not called
  // here, nor in sectionHit.
  void beatHit() override { log->push_back("beatHit " + std::to_string(curStep)); }
  void sectionHit() override { log->push_back("sectionHit " + std::to_string(curSection)); }
  std::vector<std::string>* log = nullptr;
};

// A member that logs its update.
class Member : public flixel::FlxBasic {
 public:
  void update(double) override { log->push_back("member.update"); }
  void destroy() override {
    log->push_back("member.destroy");
    FlxBasic::destroy();
  }
  std::vector<std::string>* log = nullptr;
};

class MusicBeatStateTest : public game_test::ScreenGameTest {
 protected:
  // 120 BPM (125 ms steps) with sections of the given beats (null: none
  // given); a section may change the tempo.
  void chart(const std::string& sections, double bpm = 120) {
    // A section without sectionBeats counts as four beats, so "{}" in a chart stands for 16 steps.
    PlayState::SONG = runtime::json::parse("{\"bpm\": " + std::to_string(bpm) + ", \"notes\": " + sections + "}");
    // At 120 BPM a beat lasts 500 ms and a step a quarter of that, the 125 ms that at() counts in.
    Conductor::set_bpm(bpm);
    Conductor::mapBPMChanges(PlayState::SONG);
  }
  runtime::Ref<BeatProbe> probe() {
    auto state = runtime::make<BeatProbe>();
    state->log = &log;
    return state;
  }
  // Puts the clock at a step of 125 ms and runs one update.
  static void at(MusicBeatState& state, double step) {
    Conductor::songPosition = step * 125;
    // An elapsed time of 0 is enough, since the step is worked out from songPosition and not from
    // the time passed.
    state.update(0);
  }
  std::vector<std::string> log;
};

TEST_F(MusicBeatStateTest, CountersFollowTheClockAcrossATempoChangeLessTheNoteOffset) {
  chart("[{\"sectionBeats\": 4}, {}, {\"changeBPM\": true, \"bpm\": 60}, {}]");
  struct Row {
    double position;
    int32_t offset;
    int32_t step;
    double decStep;
    int32_t beat;
  };
  // The first two sections fill 32 steps of 125 ms, so the tempo changes at 4000 ms. From there a
  // step lasts 250 ms: 4500 ms is 32 + 500 / 250 = step 34. With an offset of 50, 1000 ms becomes
  // 950 / 125 = 7.6, which is step 7 and beat 1.
  const Row rows[] = {
      {1000, 0, 8, 8, 2},
      {1000, 50, 7, 7.6, 1},
      {4000, 0, 32, 32, 8},
      {4500, 0, 34, 34, 8},
  };
  for (const Row& r : rows) {
    // A new probe for each row, so no counter carries over from the row before.
    auto state = probe();
    ClientPrefs::noteOffset = r.offset;
    Conductor::songPosition = r.position;
    state->updateCurStep();
    state->updateBeat();
    EXPECT_EQ(state->curStep, r.step) << r.position << " " << r.offset;
    EXPECT_NEAR(state->curDecStep, r.decStep, 1e-9) << r.position << " " << r.offset;
    EXPECT_EQ(state->curBeat, r.beat) << r.position << " " << r.offset;
    EXPECT_NEAR(state->curDecBeat, r.decStep / 4, 1e-9) << r.position << " " << r.offset;
  }
}

TEST_F(MusicBeatStateTest, StepsBeatsAndSectionsFireAsTheClockMoves) {
  // 10 steps, then 16, then 16.
  chart("[{\"sectionBeats\": 2.5}, {}, {}, {}]");
  struct Case {
    const char* name;
    std::vector<double> steps;     // visited in order; the log is the last one's
    // Makes the screen believe it is in another section, to tell a seek back that lands in a later
    // section from one that lands in an earlier one. -1 leaves curSection as it is.
    int32_t forceSection = -1;     // curSection set before the last step
    std::vector<std::string> events;
    int32_t section;
  };
  // The sections begin at steps 0, 10, 26 and 42. A jump fires the step it lands on and not those
  // it crosses: 3 to 9 passes 4 and 8 without a beat. Going forward, each section crossed fires,
  // so 1 to 26 gives sections 1 and 2. Going back, the section is worked out anew and fires at
  // most once, and only if it is later than the one held: 26 to 12 gives none, but 30 to 27 with 0
  // forced gives section 2.
  const Case cases[] = {
      {"a jump fires one step, no beat", {3, 9}, -1, {"stepHit 9"}, 0},
      {"a jump to a multiple of 4 fires its beat", {3, 12}, -1, {"stepHit 12", "beatHit 12", "sectionHit 1"}, 1},
      {"step 0 never fires", {5, 0}, -1, {}, 0},
      {"2.5 beats last 10 steps", {9, 10}, -1, {"stepHit 10", "sectionHit 1"}, 1},
      {"no beats given last 16", {10, 25}, -1, {"stepHit 25"}, 1},
      {"... and end at 26", {25, 26}, -1, {"stepHit 26", "sectionHit 2"}, 2},
      {"two sections in a frame", {1, 26}, -1, {"stepHit 26", "sectionHit 1", "sectionHit 2"}, 2},
      {"a seek back recomputes, no event", {26, 12}, -1, {"stepHit 12", "beatHit 12"}, 1},
      {"a seek back to a later section fires once", {30, 27}, 0, {"stepHit 27", "sectionHit 2"}, 2},
  };
  for (const Case& c : cases) {
    auto state = probe();
    for (size_t i = 0; i < c.steps.size(); ++i) {
      if (i + 1 == c.steps.size()) {
        // The earlier steps only bring the screen into position, so their events are dropped.
        log.clear();
        if (c.forceSection >= 0) state->curSection = c.forceSection;
      }
      at(*state, c.steps[i]);
    }
    EXPECT_EQ(log, c.events) << c.name;
    EXPECT_EQ(state->curSection, c.section) << c.name;
  }
}

TEST_F(MusicBeatStateTest, WithoutAChartSectionsStandStillAndBeatsCountFour) {
  PlayState::SONG = Dynamic();
  Conductor::set_bpm(120);
  // Emptied as well, since the tempo map is global and a charted test may have left changes in it.
  Conductor::bpmChangeMap = runtime::makeArray();
  auto state = probe();
  // Step 40 would be in section 2 if sections of 16 steps were counted, so the 0 below shows that
  // none are.
  at(*state, 40);
  EXPECT_EQ(log, (std::vector<std::string>{"stepHit 40", "beatHit 40"}));
  EXPECT_EQ(state->curSection, 0);
  EXPECT_EQ(state->getBeatsOnSection(), 4);
}

TEST_F(MusicBeatStateTest, SectionLengthsThatWouldBreakTheCountCountAsFour) {
  // A length is used only if it is a number, not negative, and its steps fit 32 bits: 6e8 beats
  // would be 2.4e9 steps. Zero is kept as it is, and the text "8" is not converted but counts as
  // 4.
  struct Case {
    const char* name;
    Dynamic beats;
    double counted;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"2.5", Dynamic(2.5), 2.5},
      {"0", Dynamic(0), 0},
      {"negative", Dynamic(-2), 4},
      {"infinite", Dynamic(inf), 4},
      {"not a number", Dynamic(std::nan("")), 4},
      {"more than 32-bit steps", Dynamic(6e8), 4},
      {"a text", Dynamic("8"), 4},
  };
  for (const Case& c : cases) {
    auto section = runtime::makeAnon({{"sectionBeats", c.beats}});
    PlayState::SONG = Dynamic(runtime::makeAnon(
        {{"bpm", Dynamic(120)}, {"notes", Dynamic(runtime::makeArray({Dynamic(section)}))}}));
    auto state = probe();
    EXPECT_EQ(state->getBeatsOnSection(), c.counted) << c.name;
  }
  // A negative section cannot hold the count back: the next section begins
  // 16 steps in.
  auto negative = runtime::makeAnon({{"sectionBeats", Dynamic(-100)}});
  PlayState::SONG = Dynamic(runtime::makeAnon(
      {{"bpm", Dynamic(120)}, {"notes", Dynamic(runtime::makeArray({Dynamic(negative), Dynamic(negative)}))}}));
  Conductor::set_bpm(120);
  Conductor::bpmChangeMap = runtime::makeArray();
  auto state = probe();
  at(*state, 40);
  // Both sections count 16 steps and so does the stretch after the chart, so the ends are 16, 32
  // and 48. Step 40 is in the third of these, section 2, which ends at 48.
  EXPECT_EQ(state->curSection, 2);
  EXPECT_EQ(state->stepsToDo, 48);
}

TEST_F(MusicBeatStateTest, AClockThatGivesNoStepLeavesTheCountersWhereTheyAre) {
  chart("[{}]");
  struct Case {
    const char* name;
    double position;
    double stepCrotchet;
  };
  const Case cases[] = {
      {"no step length", 1000, 0},
      {"a position that is not a number", std::nan(""), 125},
      {"an endless position", std::numeric_limits<double>::infinity(), 125},
  };
  for (const Case& c : cases) {
    auto state = probe();
    // Brings the counters to a known 6 while the clock still works, so that a reset to 0 would
    // show.
    at(*state, 6);
    Conductor::bpmChangeMap = runtime::makeArray();
    // Set directly, past set_bpm, because a step length of 0 is the case to test.
    Conductor::stepCrotchet = c.stepCrotchet;
    Conductor::songPosition = c.position;
    state->update(0);
    EXPECT_EQ(state->curStep, 6) << c.name;
    EXPECT_EQ(state->curDecStep, 6) << c.name;
    // Restores the 125 ms step, which the next case needs to reach step 6.
    Conductor::set_bpm(120);
  }
}

TEST_F(MusicBeatStateTest, AFarPositionHoldsTheStepAtItsLimitAndTheSectionsCatchUp) {
  // 536870911 beats are 2147483644 steps, the longest section that still fits 32 bits. The highest
  // step, 2147483647, lies beyond it, and the end of the next section would overflow, so stepsToDo
  // is held at the limit.
  chart("[{\"sectionBeats\": 536870911}]");
  auto state = probe();
  Conductor::songPosition = 1e300;
  state->update(0);
  EXPECT_EQ(state->curStep, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(state->stepsToDo, std::numeric_limits<int32_t>::max());
}

TEST_F(MusicBeatStateTest, AJumpFarAheadLandsInItsSectionAtOnceAndFiresItOnceMore) {
  std::string longChart = "[";
  for (int i = 0; i < 2000; ++i) longChart += std::string(i ? "," : "") + "{\"sectionBeats\": 1}";
  longChart += "]";
  // 8 steps, then 16, then 16 past the chart's end.
  const std::string shortChart = "[{\"sectionBeats\": 2}, {}]";
  const int32_t most = std::numeric_limits<int32_t>::max();
  struct Case {
    // Keeps a reference, so the chart strings above must outlive the table.
    const char* name;
    const std::string& sections;
    double step;
    int32_t section, stepsToDo;
    size_t hits;
  };
  // In the short chart section n begins at 8 + 16 * (n - 1), which puts step 600 at the very start
  // of section 38, ending at 616. Step 1e6 falls in section 62500, ending at 1000008. Step 8e9 is
  // first held at the 32-bit limit. In the long chart 2000 sections of 4 steps end at 8000, and
  // (1000000 - 8000) / 16 = 62000 more make section 64000.
  const Case cases[] = {
      {"a seek across 38 sections fires each", shortChart, 600, 38, 616, 38},
      {"a jump of a million steps", shortChart, 1e6, 62500, 1000008, MusicBeatState::kMostSectionHits + 1},
      {"a position of 1e12 ms", shortChart, 8e9, 134217728, most, MusicBeatState::kMostSectionHits + 1},
      {"a long chart is walked to its end, then counted", longChart, 1e6, 64000, 1000016,
       MusicBeatState::kMostSectionHits + 1},
  };
  for (const Case& c : cases) {
    chart(c.sections);
    auto state = probe();
    log.clear();
    at(*state, c.step);
    EXPECT_EQ(state->curSection, c.section) << c.name;
    EXPECT_EQ(state->stepsToDo, c.stepsToDo) << c.name;
    // Counts the section events alone. On a far jump they stop at kMostSectionHits plus one, so a
    // wild clock cannot flood a screen with thousands of calls.
    EXPECT_EQ(size_t(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e.rfind("sectionHit", 0) == 0; })),
              c.hits)
        << c.name;
    // And back, or far behind and back: the count is the section's again.
    for (double step : {8.0, -8e9, 8.0}) at(*state, step);
    // Step 8 is the start of section 1 in the short chart, whose first section has 8 steps, and of
    // section 2 in the long one, with 4 steps each.
    EXPECT_EQ(state->curSection, c.sections == shortChart ? 1 : 2) << c.name;
  }
}

TEST_F(MusicBeatStateTest, AScreensScriptHearsCreateUpdateAndStepsButNoBeatsOrEnd) {
  chart("[{\"sectionBeats\": 1}, {}]");
  auto state = probe();
  auto member = runtime::make<Member>();
  member->log = &log;
  state->add(member.get());
  auto script = runtime::make<game_test::RecordingScript>();
  script->mirror = &log;
  traces.clear();
  // A script already held and a name with no file: the script stays and
  // hears "onCreate" at the end.
  state->script = script;
  state->setUpScript(std::string("Missing"));
  EXPECT_TRUE(state->scripted);
  EXPECT_EQ(state->scriptName, "Missing");
  EXPECT_EQ(state->script.get(), script.get());
  EXPECT_EQ(log, (std::vector<std::string>{"script call onCreate []"}));
  EXPECT_TRUE(traces.empty()) << "a missing screen script logs nothing";

  log.clear();
  Conductor::songPosition = 4 * 125;
  state->update(0.25);
  // The first section has one beat, so step 4 is also the start of section 1. The script hears the
  // step after the beat has fired but before the section, and its onUpdate comes before the
  // members update.
  EXPECT_EQ(log, (std::vector<std::string>{"stepHit 4", "beatHit 4", "script call onStepHit [4]", "sectionHit 1",
                                           "script call onUpdate [0.25]", "member.update"}));

  log.clear();
  state->destroy();
  // The script is let go without a call, unlike in MusicBeatSubstate, where it hears onDestroy
  // before the members are destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"member.destroy"})) << "no onDestroy";
  EXPECT_EQ(state->script, nullptr);
}

TEST_F(MusicBeatStateTest, AFoundScriptIsLoadedTracedAndHearsCreate) {
  write("content/scripts/menus/Title.hx", "function onCreate() {}");
  auto state = probe();
  state->setUpScript(std::string("Title"));
  ASSERT_NE(state->script, nullptr);
  EXPECT_EQ(state->script->scriptName, "content/scripts/menus/Title.hx");
  EXPECT_EQ(traces, (std::vector<std::string>{"is [content/scripts/menus/Title.hx] custom? [false]",
                                              "Title script [content/scripts/menus/Title.hx] found!"}));
  EXPECT_TRUE(state->isHardcodedState());
  // A found script alone leaves the screen hardcoded; it takes this flag on the script to change
  // that.
  state->script->customMenu = true;
  EXPECT_FALSE(state->isHardcodedState());
  // A second reference, so the script can still be stopped once the screen has let go of it.
  auto loaded = state->script;
  state->script = nullptr;
  EXPECT_TRUE(state->isHardcodedState());
  // A script that was never stopped stays in its own cycles.
  loaded->stop();
}

TEST_F(MusicBeatStateTest, ScriptResultsReachTheScreenAsContinueOrStop) {
  auto state = probe();
  EXPECT_TRUE(state->callOnScript("onAnything") == Globals::Function_Continue) << "no script";
  auto script = runtime::make<game_test::RecordingScript>();
  state->script = script;
  struct Case {
    const char* name;
    Dynamic result;
    Dynamic seen;
  };
  // Only null and Function_Halt are changed on the way, both to Function_Continue. Any other
  // result reaches the caller as it is.
  const Case cases[] = {
      {"null", Dynamic(), Globals::Function_Continue},
      {"Function_Continue", Globals::Function_Continue, Globals::Function_Continue},
      {"Function_Halt", Globals::Function_Halt, Globals::Function_Continue},
      {"Function_Stop", Globals::Function_Stop, Globals::Function_Stop},
      {"another value", Dynamic("x"), Dynamic("x")},
  };
  for (const Case& c : cases) {
    script->results["hook"] = c.result;
    EXPECT_TRUE(state->callOnScript("hook") == c.seen) << c.name;
    // The last argument makes no difference here: even Function_Stop still comes through.
    EXPECT_TRUE(state->callOnScript("hook", nullptr, true) == c.seen) << c.name << ", stops ignored";
  }
  state->setOnScript("v", Dynamic(3));
  EXPECT_EQ(script->log.back(), "set v");
  state->destroy();
}

TEST_F(MusicBeatStateTest, TheSavedFullScreenFlagFollowsTheWindowOnceTheSlotHasData) {
  auto state = probe();
  flixel::FlxG::save = runtime::make<flixel::util::FlxSave>();
  state->update(0);
  EXPECT_EQ(flixel::FlxG::save->data, nullptr) << "an unbound slot is left alone";
  flixel::FlxG::save->bind("fullscreen-test", Dynamic());
  ASSERT_NE(flixel::FlxG::save->data, nullptr);
  // Set to true by hand, so that in a windowed run the update has a wrong value to overwrite.
  flixel::FlxG::save->data->set(runtime::Symbol("fullscreen"), Dynamic(true));
  state->update(0);
  EXPECT_TRUE(flixel::FlxG::save->data->get(runtime::Symbol("fullscreen")) == Dynamic(flixel::FlxG::get_fullscreen()));
  // Clears the slot's data, so the flag does not stay behind under this name.
  flixel::FlxG::save->erase();
}

TEST_F(MusicBeatStateTest, RefreshZDrawsHigherIndicesLater) {
  auto state = probe();
  std::vector<runtime::Ref<flixel::FlxBasic>> members;
  // Added out of order, so the order checked below must come from refreshZ. Members are drawn from
  // first to last, so a higher zIndex ends up on top.
  for (int z : {3, -1, 2, 0}) {
    members.push_back(runtime::make<flixel::FlxBasic>());
    members.back()->zIndex = z;
    state->add(members.back().get());
  }
  state->refreshZ(state.get());
  std::vector<int> order;
  for (const auto& m : state->members) order.push_back(m->zIndex);
  EXPECT_EQ(order, (std::vector<int>{-1, 0, 2, 3}));
}

}  // namespace
