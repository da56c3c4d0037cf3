/*
 * Checks PlayState by building states through the fixture's state() and comparing what they hold,
 * or what their scripts heard, with fixed expectations. Script tests put recording hosts into
 * funkyScripts or a given list, run a hook, and read the fixture's shared log, where a host adds
 * entries such as "a call onTest", so the order of entries proves the order of calls. Tests that
 * run several walks clear the log before the one they measure. Later tests cover script
 * registration, lookup by tag, insertion behind a group, debug text and the display's getters.
 * PlayState's statics outlive a test, so the test that changes two of them puts them back.
 */
#include "tempra/states/PlayState.h"

#include <gtest/gtest.h>

#include "flixel/FlxSprite.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/group/FlxTypedSpriteGroup.h"
#include "runtime/Anon.h"
#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "tempra/data/StageData.h"
#include "tempra/data/scripts/DebugLuaText.h"
#include "tempra/data/scripts/Globals.h"
#include "tempra/data/scripts/TempraIris.h"
#include "tempra/game/Rating.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/Stage.h"
#include "tempra/states/PlayStateFixture.h"
#include "tempra/states/SpeedEvent.h"

namespace {

using playstate_test::RecordingHost;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;
using tempra::data::scripts::Globals;
using tempra::states::PlayState;
using tempra::states::SpeedEvent;

// Reflect takes its target as a Dynamic, so the raw pointer of a Ref is wrapped here before a call
// by name.
Dynamic obj(runtime::Object* o) { return Dynamic(o); }

// An empty subclass gives these tests a suite name of their own, while state(), host() and log
// still come from the shared fixture.
class PlayStateModelTest : public playstate_test::PlayStateTest {};

TEST_F(PlayStateModelTest, ANewStateStartsFromTheInitialValues) {
  auto song = state();
  ASSERT_EQ(song->speedChanges->items.size(), 1u);
  // The first speed change and currentSV must start with equal values yet be two objects, so both
  // go through the same checks below.
  auto* first = song->speedChanges->items[0].as<SpeedEvent>();
  for (SpeedEvent* e : {first, song->currentSV.get()}) {
    EXPECT_EQ(e->position, 0);
    EXPECT_EQ(e->startTime, 0);
    EXPECT_EQ(e->songTime, 0);
    // startSpeed is optional; value_or(-1) turns an unset one into a failed comparison instead of
    // an access to an empty value.
    EXPECT_EQ(e->startSpeed.value_or(-1), 1);
    EXPECT_EQ(e->speed, 1);
  }
  // If both were one object, a later edit of the current speed would also rewrite the first entry
  // of speedChanges.
  EXPECT_NE(first, song->currentSV.get());
  EXPECT_EQ(song->ratingName, "?");
  EXPECT_FALSE(song->ratingFC);
  EXPECT_EQ(song->health, 1);
  EXPECT_EQ(song->healthBounds->min.asFloat(), 0);
  EXPECT_EQ(song->healthBounds->max.asFloat(), 2);
  EXPECT_EQ(song->defaultCamZoom, 1.05);
  EXPECT_EQ(song->songSpeedType, "multiplicative");
  EXPECT_EQ(song->countdownLoops, 5);
  EXPECT_EQ(song->noteKillOffset, 350);
  EXPECT_EQ(song->spawnTime, 3000);
  EXPECT_EQ(song->lastStepHit, -1);
  EXPECT_EQ(song->lastBeatHit, -1);
  EXPECT_EQ(song->noteRows->items.size(), 2u);
  // Each state needs its own ratings list, or hits counted in one song would show up in another.
  // The temporary state lives until the end of this statement, so the two addresses can't coincide
  // through reuse.
  EXPECT_NE(state()->ratingsData.get(), song->ratingsData.get());
}

TEST_F(PlayStateModelTest, StaticsSurviveFromOneInstanceToTheNext) {
  // Both statics are saved first and restored at the end, because later tests in the same process
  // would otherwise see story mode on and three deaths.
  const bool story = PlayState::isStoryMode;
  const int deaths = PlayState::deathCounter;
  auto first = state();
  PlayState::isStoryMode = true;
  PlayState::deathCounter = 3;
  first->destroy();
  // destroy must leave the static instance pointing at the old state; only building the next one
  // may move it.
  EXPECT_EQ(PlayState::instance.get(), first.get());
  auto second = runtime::make<PlayState>();
  EXPECT_TRUE(PlayState::isStoryMode);
  EXPECT_EQ(PlayState::deathCounter, 3);
  PlayState::isStoryMode = story;
  PlayState::deathCounter = deaths;
}

TEST_F(PlayStateModelTest, ReflectionListsTheFieldsInDeclarationOrder) {
  // The order matters as much as the names: a field added to PlayState needs an entry here at the
  // position where it is declared.
  const char* expected[] = {
      "modManager", "speedChanges", "currentSV", "noteRows", "modchartTweens", "modchartSprites", "modchartTimers",
      "modchartSounds", "modchartTexts", "modchartSaves", "modchartObjects", "hscriptGlobals", "variables",
      "isCameraOnForcedPos", "boyfriendMap", "dadMap", "gfMap", "boyfriendGroup", "dadGroup", "gfGroup", "dad", "gf",
      "boyfriend", "BF_X", "BF_Y", "DAD_X", "DAD_Y", "GF_X", "GF_Y", "gfSpeed", "songSpeedTween", "songSpeed",
      "songSpeedType", "noteKillOffset", "stage", "spawnTime", "vocals", "notes", "unspawnNotes", "eventNotes",
      "strumLine", "camFollow", "camFollowPos", "playFields", "opponentStrums", "playerStrums", "extraFields",
      "strumLineNotes", "grpNoteSplashes", "grpNoteCovers", "camZooming", "camZoomingMult", "camZoomingDecay",
      "flashSprite", "curSong", "healthBounds", "health", "songPercent", "combo", "ratingsData", "epics", "sicks",
      "goods", "bads", "shits", "generatedMusic", "endingSong", "startingSong", "updateTime", "healthGain",
      "healthLoss", "instakillOnMiss", "cpuControlled", "practiceMode", "botplaySine", "botplayTxt", "camHUD",
      "camGame", "camOther", "camPause", "cameraSpeed", "defaultScoreAddition", "stageData", "songScore",
      "songHits", "songMisses", "defaultCamZoomAdd", "defaultCamZoom", "defaultHudZoom", "beatsPerZoom",
      "totalBeat", "totalShake", "timeBeat", "gameZ", "hudZ", "gameShake", "hudShake", "shakeTime", "inCutscene",
      "ingameCutscene", "skipCountdown", "countdownSounds", "countdownDelay", "songLength",
      "boyfriendCameraOffset", "opponentCameraOffset", "girlfriendCameraOffset", "storyDifficultyText",
      "detailsText", "detailsPausedText", "keysPressed", "boyfriendIdleTime", "boyfriendIdled", "luaArray",
      "funkyScripts", "hscriptArray", "notetypeScripts", "eventScripts", "script_NOTEOffsets",
      "script_STRUMOffsets", "script_SUSTAINOffsets", "script_SUSTAINENDOffsets", "script_SPLASHOffsets",
      "script_COVERSTARTOffsets", "script_COVERLOOPOffsets", "script_COVERENDOffsets", "luaDebugGroup",
      "introSoundsSuffix", "debugKeysChart", "debugKeysCharacter", "keysArray", "camCurTarget", "onPauseSignal",
      "onResumeSignal", "playHUD", "soundMode", "startTimer", "finishTimer", "countdownGetReady",
      "countdownReady", "countdownSet", "countdownGo", "countdownLoops", "previousFrameTime",
      "lastReportedPlayheadPosition", "songTime", "noteTypeMap", "eventPushedMap", "skipArrowStartTween", "paused",
      "canReset", "startedCountdown", "canPause", "isDead", "transitioning", "totalPlayed", "totalNotesHit",
      "showCombo", "showRating", "preventLuaRemove", "lastStepHit", "lastBeatHit", "lastSection", "closeLuas",
      "ratingName", "ratingPercent", "ratingFC"};
  const runtime::ClassInfo* cls = runtime::Registry::findClass("tempra.states.PlayState");
  const runtime::ClassInfo* base = runtime::Registry::findClass("tempra.backend.MusicBeatState");
  const std::vector<std::string> inherited = base->instanceFields();
  std::vector<std::string> own;
  // A name survives only if the base class doesn't list it and it doesn't resolve to a method.
  // Function fields such as songStartCallback are therefore absent from the expected list and have
  // their own test below.
  for (const std::string& name : cls->instanceFields())
    if (std::find(inherited.begin(), inherited.end(), name) == inherited.end() && !cls->method(Symbol(name)))
      own.push_back(name);
  // Comparing whole vectors makes a missing, extra or moved field fail alike.
  EXPECT_EQ(own, std::vector<std::string>(std::begin(expected), std::end(expected)));
}

TEST_F(PlayStateModelTest, TheFunctionFieldsReadWriteAndCallByName) {
  auto song = state();
  const Dynamic self = obj(song.get());
  int calls = 0;
  // The same function object goes into all three fields. It counts its calls and returns null, so
  // it changes nothing on the state itself.
  auto mine = runtime::makeFunction([&](runtime::Args) {
    ++calls;
    return Dynamic();
  });
  for (const char* name : {"songStartCallback", "songEndCallback", "updateRatingFC"}) {
    runtime::Reflect::setProperty(self, Symbol(name), Dynamic(mine));
    // Identity is compared, not behaviour: reading the field must give back the very function that
    // was stored, not a wrapper around it.
    EXPECT_EQ(runtime::Reflect::getProperty(self, Symbol(name)).asFunction(), mine.get()) << name;
    runtime::Reflect::call(self, Symbol(name), {});
  }
  EXPECT_EQ(calls, 3);
  // The total of three was checked above, so this fourth call doesn't disturb it. With 12 misses
  // set, ratingFC still has to keep its initial false value, since the replacement never writes to
  // it.
  song->songMisses = 12;
  runtime::Reflect::call(self, Symbol("updateRatingFC"), {});
  EXPECT_FALSE(song->ratingFC) << "a script's rule replaces the default";
}

TEST_F(PlayStateModelTest, AccessorsRunOnPropertyAccessOnly) {
  auto song = state();
  const Dynamic self = obj(song.get());
  // setProperty goes through the setter, which rescales noteKillOffset from its initial 350: 350 /
  // 2 = 175.
  runtime::Reflect::setProperty(self, Symbol("songSpeed"), Dynamic(2.0));
  EXPECT_NEAR(song->noteKillOffset, 175, 1e-9);
  // setField stores the raw value and skips the setter. songSpeed becomes 4 while the offset stays
  // at 175; had the setter run, it would be 87.5.
  runtime::Reflect::setField(self, Symbol("songSpeed"), Dynamic(4.0));
  EXPECT_EQ(song->songSpeed, 4);
  EXPECT_NEAR(song->noteKillOffset, 175, 1e-9);
  // strumLineNotes yields an array only through its getter; the raw field behind it is null, so
  // code that reads it with field() gets nothing.
  EXPECT_TRUE(runtime::Reflect::getProperty(self, Symbol("strumLineNotes")).asArray());
  EXPECT_TRUE(runtime::Reflect::field(self, Symbol("strumLineNotes")).isNull());
}

TEST_F(PlayStateModelTest, DestroyTellsEveryScriptOnceInLoadOrderBeforeStoppingIt) {
  auto song = state();
  auto lua = host("a.lua", "lua");
  // All three hosts are in funkyScripts, but only the first is also in luaArray, so a destroy that
  // went over both lists without care would tell it twice.
  for (auto h : {lua, host("b.hx"), host("c.lua", "lua")}) song->funkyScripts->items.emplace_back(h);
  song->luaArray->items.emplace_back(lua);
  // The script tries to remove itself in the middle of its own onDestroy. The walk must survive
  // that and still reach b.hx and c.lua.
  lua->onCall = [&](const std::string&) { song->removeLua(lua.get()); };
  song->destroy();
  // The entries alternate: each script hears onDestroy and is stopped before the next one hears
  // it, rather than all being called first and stopped afterwards.
  EXPECT_EQ(log, (std::vector<std::string>{"a.lua call onDestroy", "a.lua stop", "b.hx call onDestroy", "b.hx stop",
                                           "c.lua call onDestroy", "c.lua stop"}));
  EXPECT_TRUE(song->funkyScripts->items.empty());
  EXPECT_TRUE(song->luaArray->items.empty());
  EXPECT_TRUE(song->hscriptArray->items.empty());
  // destroy has emptied luaArray, so the host is put back by hand to show that removeLua does
  // nothing from then on.
  song->luaArray->items.emplace_back(lua);
  song->removeLua(lua.get());
  EXPECT_EQ(song->luaArray->items.size(), 1u) << "no script leaves luaArray once destroy began";
}

TEST_F(PlayStateModelTest, RefreshZSortsTheStageStablyWithNullsEqual) {
  auto song = state();
  song->stage = runtime::make<tempra::objects::Stage>("none");
  std::vector<Ref<flixel::FlxSprite>> sprites;
  // Two sprites share depth 3 to test stability. Sorting 3, 1, 3, 0 must give the sprites with
  // indices 3, 1, 0, 2: the tied ones, 0 and 2, keep the order in which they were added.
  const int z[] = {3, 1, 3, 0};
  for (int i = 0; i < 4; ++i) {
    sprites.push_back(runtime::make<flixel::FlxSprite>());
    sprites.back()->zIndex = z[i];
    song->stage->add(sprites.back().get());
  }
  // This sprite belongs to the state and not to the stage, so its depth of 9 must not bring it
  // into the stage's members.
  auto outside = runtime::make<flixel::FlxSprite>();
  outside->zIndex = 9;
  song->add(outside.get());
  song->refreshZ();
  std::vector<flixel::FlxBasic*> order;
  for (const auto& m : song->stage->members) order.push_back(m.get());
  EXPECT_EQ(order, (std::vector<flixel::FlxBasic*>{sprites[3].get(), sprites[1].get(), sprites[0].get(),
                                                   sprites[2].get()}));
  // Member lists can hold empty slots. The sort has to accept one and keep it, giving four sprites
  // plus the null; where the null ends up is left open.
  song->stage->members.insert(song->stage->members.begin() + 1, nullptr);
  song->refreshZ();
  EXPECT_EQ(song->stage->members.size(), 5u);
}

TEST_F(PlayStateModelTest, TheInstanceStaysReadableAfterDestroy) {
  auto song = state();
  song->destroy();
  // With the local reference dropped, the state is reached through the static instance alone.
  // destroy must therefore neither clear that reference nor empty ratingsData.
  song = nullptr;
  ASSERT_TRUE(PlayState::instance);
  EXPECT_EQ(PlayState::instance->ratingsData->items.size(), 5u);
}

// ---- calling scripts ----

class CallOnScriptsTest : public playstate_test::PlayStateTest {};

TEST_F(CallOnScriptsTest, AnswersCombineAndHaltEndsTheWalk) {
  const Dynamic C = Globals::Function_Continue, S = Globals::Function_Stop, H = Globals::Function_Halt;
  // One host is made per answer, and called is how many of them should have run before the walk
  // ended.
  struct Case {
    std::vector<Dynamic> answers;
    bool ignoreStops;
    Dynamic result;
    int called;
  };
  // Stop outlasts a later Continue or null, while a plain value such as 7 replaces it. Halt ends
  // the walk and is never returned itself: {S, H, 7} gives Stop after two calls, and {H, S} gives
  // the default Continue after one. With ignoreStops the walk passes Halt, so the same {S, H, 7}
  // makes three calls and gives 7.
  const Case cases[] = {
      {{C, S, C}, false, S, 3}, {{S, H, Dynamic(7)}, false, S, 2}, {{S, H, Dynamic(7)}, true, Dynamic(7), 3},
      {{S, H, Dynamic()}, true, S, 3}, {{H, S}, false, C, 1},       {{S, Dynamic()}, false, S, 2},
  };
  for (const Case& c : cases) {
    auto song = state();
    std::vector<Ref<RecordingHost>> hosts;
    for (size_t i = 0; i < c.answers.size(); ++i) {
      hosts.push_back(host("s" + std::to_string(i)));
      hosts.back()->results["onTest"] = c.answers[i];
      song->funkyScripts->items.emplace_back(hosts.back());
    }
    const Dynamic result = song->callOnScripts("onTest", nullptr, c.ignoreStops);
    EXPECT_TRUE(result == c.result) << result.toString() << " for case with " << c.called << " calls";
    // Summing over all hosts catches one that ran after the walk should have ended, which the
    // result alone might not reveal.
    int called = 0;
    for (const auto& h : hosts) called += h->calls;
    EXPECT_EQ(called, c.called);
  }
}

TEST_F(CallOnScriptsTest, ExclusionsTypeScriptsAndScriptsAddedDuringTheWalk) {
  auto song = state();
  auto a = host("a"), typeScript = host("Hurt Note", "lua"), late = host("late"), b = host("b");
  // Registering the name in notetypeScripts is enough to keep this host out of general walks, even
  // though it also stands in the list.
  song->notetypeScripts->set(Dynamic("Hurt Note"), Dynamic(typeScript));
  for (auto h : {a, typeScript, b}) song->funkyScripts->items.emplace_back(h);
  auto list = runtime::makeArray({Dynamic(a), Dynamic(typeScript), Dynamic(b)});
  // A list passed in by the caller is walked live, so a host appended by a hook is still called in
  // the same walk. The size check lets the append happen once. Walks over the running scripts
  // differ: they keep the list they began with.
  a->onCall = [&](const std::string&) {
    if (list->items.size() == 3) list->items.emplace_back(late);
  };
  auto exclusions = runtime::makeArray({Dynamic("b")});
  song->callOnScripts("onTest", nullptr, false, exclusions.get(), list.get());
  EXPECT_EQ(log, (std::vector<std::string>{"a call onTest", "late call onTest"}));
  log.clear();
  // callScript addresses a script directly, so the type script is called here although
  // callOnScripts passes it over.
  song->callScript(Dynamic(typeScript), "onTest", nullptr);
  // A string is looked up among the scripts by name. An unknown name, or a value that is neither
  // script nor name, gives Continue and calls nobody, which is why the log below has two entries
  // only.
  song->callScript(Dynamic("b"), "onTest", nullptr);
  EXPECT_TRUE(song->callScript(Dynamic("nobody"), "onTest", nullptr) == Globals::Function_Continue);
  EXPECT_TRUE(song->callScript(Dynamic(5), "onTest", nullptr) == Globals::Function_Continue);
  EXPECT_EQ(log, (std::vector<std::string>{"Hurt Note call onTest", "b call onTest"}));
}

TEST_F(CallOnScriptsTest, CallScriptNeverStopsAtAHalt) {
  auto song = state();
  auto a = host("a"), b = host("b");
  a->results["onTest"] = Globals::Function_Halt;
  auto both = runtime::makeArray({Dynamic(a), Dynamic(b)});
  // Given an array, callScript calls each item. The Halt from the first must not keep the second
  // from being called, unlike in callOnScripts.
  song->callScript(Dynamic(both), "onTest", nullptr);
  EXPECT_EQ(b->calls, 1);
}

TEST_F(CallOnScriptsTest, AnEventScriptListedTwiceHearsAHookOnce) {
  auto song = state();
  auto iris = host("custom_events/Flash.hx"), other = host("other");
  song->funkyScripts->items.emplace_back(iris);
  song->funkyScripts->items.emplace_back(other);
  // The host is now reachable through funkyScripts and eventScripts. It must be called at its
  // place in the running list and not again when the event scripts' turn comes.
  song->eventScripts->set(Dynamic("Flash"), Dynamic(iris));
  song->callOnScripts("onBeatHit");
  EXPECT_EQ(log, (std::vector<std::string>{"custom_events/Flash.hx call onBeatHit", "other call onBeatHit"}));
}

// Each walk over the running scripts calls them as they are at that call,
// however they changed since the one before: the walks in between keep the
// list they went over.
TEST_F(CallOnScriptsTest, EachWalkSeesTheRunningScriptsAsTheyAreNow) {
  auto song = state();
  auto a = host("a"), b = host("b"), c = host("c"), d = host("d");
  // A reference to the state's own vector, so the steps below edit the running list directly, with
  // no call that would announce the change.
  std::vector<Dynamic>& running = song->funkyScripts->items;
  struct Step {
    const char* what;
    std::function<void()> change;
    std::vector<std::string> heard;
  };
  // The steps build on one another. Replacing b by d, or d by null, leaves the length at three, so
  // a kept list compared by size alone would be stale. Event scripts come after the running ones:
  // b, no longer in the running list by then, is heard after a and c.
  const Step steps[] = {
      {"first", [&] { running = {Dynamic(a), Dynamic(b)}; }, {"a", "b"}},
      {"unchanged", [] {}, {"a", "b"}},
      {"appended", [&] { running.emplace_back(c); }, {"a", "b", "c"}},
      {"replaced in place", [&] { running[1] = Dynamic(d); }, {"a", "d", "c"}},
      {"a null in its place", [&] { running[1] = Dynamic(); }, {"a", "c"}},
      {"removed", [&] { running.erase(running.begin() + 1); }, {"a", "c"}},
      {"event script", [&] { song->eventScripts->set(Dynamic("E"), Dynamic(b)); }, {"a", "c", "b"}},
      {"event script gone", [&] { song->eventScripts->entries.clear(); }, {"a", "c"}},
      {"emptied", [&] { running.clear(); }, {}},
      {"back again", [&] { running = {Dynamic(c), Dynamic(a)}; }, {"c", "a"}},
  };
  for (const Step& step : steps) {
    step.change();
    log.clear();
    song->callOnScripts("onTest");
    std::vector<std::string> heard;
    // The host's name is the part of a log line before the first space, which works because no
    // name here contains one.
    for (const std::string& line : log) heard.push_back(line.substr(0, line.find(' ')));
    EXPECT_EQ(heard, step.heard) << step.what;
  }
}

// The walk goes over the scripts running when it began: one a hook adds or
// takes away changes the next walk, and another state's walks in between,
// or a walk nested in a hook, leave it alone.
TEST_F(CallOnScriptsTest, AWalkKeepsItsListWhileHooksChangeTheScripts) {
  auto song = state(), other = state();
  auto a = host("a"), b = host("b"), c = host("c"), x = host("x");
  song->funkyScripts->items = {Dynamic(a), Dynamic(b)};
  other->funkyScripts->items = {Dynamic(x)};
  // One walk before the hook is set, so that any list kept from an earlier walk already exists
  // when the hook starts changing things.
  song->callOnScripts("onTest");
  a->onCall = [&](const std::string& event) {
    // The nested walk calls this hook again with onNested; without this return it would start
    // walks without end.
    if (event != "onTest") return;
    other->callOnScripts("onOther");
    song->callOnScripts("onNested");
    // The running list is replaced while the outer walk is still at a. b must still hear onTest,
    // and c must wait for the next walk.
    song->funkyScripts->items = {Dynamic(c)};
  };
  log.clear();
  song->callOnScripts("onTest");
  EXPECT_EQ(log, (std::vector<std::string>{"a call onTest", "x call onOther", "a call onNested",
                                           "b call onNested", "b call onTest"}));
  a->onCall = nullptr;
  log.clear();
  song->callOnScripts("onTest");
  // The other state's walk follows directly, to show that the two states don't share a list: x is
  // heard there and c is not.
  other->callOnScripts("onTest");
  EXPECT_EQ(log, (std::vector<std::string>{"c call onTest", "x call onTest"}));
}

// A hook's changes count for the hosts after it in the same walk: a type
// script registered, or a name put among the exclusions, passes over the
// host of that name still to come, in the running list and a given one.
TEST_F(CallOnScriptsTest, ANameATypeScriptTakesOrAnExclusionGainsDuringTheWalkIsPassedOver) {
  // The four cases pair two lists with two ways of barring a name. In each, the name is still
  // allowed when the walk starts and is barred by a's hook just before its turn.
  struct Case {
    const char* what;
    bool givenList;
    bool excluding;
  };
  const Case cases[] = {{"type script, running list", false, false},
                        {"type script, given list", true, false},
                        {"exclusion, running list", false, true},
                        {"exclusion, given list", true, true}};
  for (const Case& c : cases) {
    auto song = state();
    auto a = host("a"), named = host("Hurt Note"), z = host("z");
    song->funkyScripts->items = {Dynamic(a), Dynamic(named), Dynamic(z)};
    auto given = runtime::makeArray({Dynamic(a), Dynamic(named), Dynamic(z)});
    auto exclusions = runtime::makeArray();
    a->onCall = [&](const std::string&) {
      if (c.excluding) exclusions->items.emplace_back("Hurt Note");
      else song->notetypeScripts->set(Dynamic("Hurt Note"), Dynamic(named));
    };
    log.clear();
    // The type script cases pass no exclusions at all, so there the skip can come only from
    // notetypeScripts. z must still be called: passing over a host doesn't end the walk.
    song->callOnScripts("onTest", nullptr, false, c.excluding ? exclusions.get() : nullptr,
                        c.givenList ? given.get() : nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a call onTest", "z call onTest"})) << c.what;
  }
}

// An item that is no host is still a script when it has a name and a
// `call`: it hears the hook in its place, its answer counts and its name can
// be excluded; nulls are passed over.
TEST_F(CallOnScriptsTest, AScriptObjectThatIsNoHostIsCalledByItsFields) {
  struct Case {
    const char* what;
    bool givenList;
    bool excluded;
    std::vector<std::string> heard;
    Dynamic result;
  };
  const Case cases[] = {
      {"running list", false, false, {"a call onTest", "other call onTest 7", "b call onTest"}, Globals::Function_Stop},
      {"given list", true, false, {"a call onTest", "other call onTest 7", "b call onTest"}, Globals::Function_Stop},
      {"excluded", false, true, {"a call onTest", "b call onTest"}, Globals::Function_Continue},
  };
  for (const Case& c : cases) {
    auto song = state();
    auto a = host("a"), b = host("b");
    // A script object's call receives the hook's name first and the array of arguments second.
    // Logging the 7 shows that the arguments arrive, and returning Stop shows that the answer is
    // counted, because the hosts around it leave the result at Continue.
    auto call = runtime::makeFunction([&](runtime::Args args) {
      runtime::Array* passed = args[1].asArray();
      log.push_back("other call " + args[0].toString() + " " + passed->items[0].toString());
      return Globals::Function_Stop;
    });
    auto other = runtime::makeAnon({{runtime::Symbol("scriptName"), Dynamic("other")},
                                    {runtime::Symbol("call"), Dynamic(call)}});
    // The null sits between the object and b, so b being heard proves that the walk goes past it.
    const std::vector<Dynamic> items = {Dynamic(a), Dynamic(other), Dynamic(), Dynamic(b)};
    song->funkyScripts->items = items;
    auto given = runtime::makeArray(items);
    auto exclusions = runtime::makeArray(c.excluded ? std::vector<Dynamic>{Dynamic("other")} : std::vector<Dynamic>{});
    auto args = runtime::makeArray({Dynamic(7)});
    log.clear();
    const Dynamic result =
        song->callOnScripts("onTest", args.get(), false, exclusions.get(), c.givenList ? given.get() : nullptr);
    EXPECT_EQ(log, c.heard) << c.what;
    EXPECT_TRUE(result == c.result) << c.what << ": " << result.toString();
  }
}

TEST_F(CallOnScriptsTest, VariablesReachTheChosenScripts) {
  auto song = state();
  auto lua = host("l", "lua"), hx = host("h");
  song->funkyScripts->items = {Dynamic(lua), Dynamic(hx)};
  // A host put into funkyScripts by hand isn't sorted by kind, so the two narrower lists that the
  // setters below rely on are filled here too.
  song->luaArray->items = {Dynamic(lua)};
  song->hscriptArray->items = {Dynamic(hx)};
  song->setOnLuas("onlyLua", Dynamic(1));
  song->setOnScripts("everyone", Dynamic(2));
  song->hscriptSetDefault("shared", Dynamic(3));
  EXPECT_EQ(log, (std::vector<std::string>{"l set onlyLua", "l set everyone", "h set everyone", "h set shared"}));
  // The default is also kept in a static map, outside this state, besides being set on the scripts
  // already running.
  EXPECT_EQ(tempra::data::scripts::TempraIris::defaultVars->get(Dynamic("shared")).asInt(), 3);
}

TEST_F(CallOnScriptsTest, AScriptThatFailsToParseIsRegisteredNowhere) {
  auto song = state();
  // The parameter list is never closed, so parsing fails. The call must return an empty reference
  // and leave both script lists as they were; the counts of one below belong to the second script.
  write("scripts/broken.hx", "function onCreate( {");
  write("scripts/fine.hx", "function onCreate() {}");
  EXPECT_FALSE(song->initTempraIris("scripts/broken.hx"));
  auto fine = song->initTempraIris("scripts/fine.hx");
  ASSERT_TRUE(fine);
  EXPECT_EQ(fine->scriptName, "scripts/fine.hx");
  EXPECT_EQ(song->hscriptArray->items.size(), 1u);
  EXPECT_EQ(song->funkyScripts->items.size(), 1u);
  // The play screen's destroy stops it; left running, it stays in its own
  // cycles.
  fine->stop();
}

TEST_F(CallOnScriptsTest, LuaObjectsAreFoundByTagInOrder) {
  auto song = state();
  auto object = runtime::make<flixel::FlxSprite>(), sprite = runtime::make<flixel::FlxSprite>(),
       text = runtime::make<flixel::FlxSprite>();
  // The same tag is put into several maps to show precedence: modchartObjects wins over
  // modchartSprites, which wins over modchartTexts.
  song->modchartTexts->set(Dynamic("t"), Dynamic(text));
  song->modchartSprites->set(Dynamic("t"), Dynamic(sprite));
  EXPECT_EQ(song->getLuaObject("t"), sprite.get());
  song->modchartObjects->set(Dynamic("t"), Dynamic(object));
  EXPECT_EQ(song->getLuaObject("t"), object.get());
  song->modchartTexts->set(Dynamic("only"), Dynamic(text));
  EXPECT_EQ(song->getLuaObject("only"), text.get());
  // Passing false leaves texts out of the search, so a tag known only there finds nothing.
  EXPECT_EQ(song->getLuaObject("only", false), nullptr);
}

TEST_F(CallOnScriptsTest, ObjectsGoBehindAGroupInWhicheverContainerHoldsIt) {
  auto song = state();
  song->stage = runtime::make<tempra::objects::Stage>("none");
  song->setStageData(tempra::data::StageData::generateDefault());
  auto first = runtime::make<flixel::FlxSprite>();
  song->stage->add(first.get());
  // The stage now holds first and dadGroup. Adding behind the group inserts at its index, 1, which
  // moves the group to 2 so that it is drawn after the new sprite.
  song->stage->add(song->dadGroup.get());
  auto prop = runtime::make<flixel::FlxSprite>();
  song->addBehindDad(prop.get());
  ASSERT_EQ(song->stage->members.size(), 3u);
  EXPECT_EQ(song->stage->members[1].get(), prop.get());
  auto stray = runtime::make<flixel::FlxSprite>();
  // gfGroup isn't on the stage, so there is no index to insert at: the stage keeps its three
  // members and a single warning is recorded.
  song->addBehindGF(stray.get());
  EXPECT_EQ(song->stage->members.size(), 3u);
  EXPECT_EQ(warnings.size(), 1u);
}

// ---- debug text and the display ----

class DebugTextTest : public playstate_test::PlayStateTest {};

TEST_F(DebugTextTest, TheNewestLineIsOnTopAndEveryLineGoesAfterSixSeconds) {
  auto song = state();
  song->addTextToDebug("first");
  auto* older = dynamic_cast<tempra::data::scripts::DebugLuaText*>(song->luaDebugGroup->members[0].get());
  ASSERT_TRUE(older);
  // Half a second passes before the second line is added, so the two lines have different ages
  // when the expiry is checked.
  song->luaDebugGroup->update(0.5);
  song->addTextToDebug("second", 0xFFFF0000);
  auto* newer = dynamic_cast<tempra::data::scripts::DebugLuaText*>(song->luaDebugGroup->members[0].get());
  ASSERT_TRUE(newer);
  EXPECT_EQ(newer->y, 10);
  // The older line began at 10 too and was pushed down by exactly the height of the line placed
  // above it.
  EXPECT_EQ(older->y, 10 + newer->get_height());
  EXPECT_EQ(newer->color, 0xFFFF0000u);
  // Twelve steps of 0.5 make 6 seconds for the newer line and 6.5 for the older. Halves add up
  // without rounding error, so the limit is met exactly.
  for (int i = 0; i < 12; ++i) song->luaDebugGroup->update(0.5);
  for (const auto& m : song->luaDebugGroup->members) EXPECT_FALSE(m) << "every line left its group";
}

TEST_F(DebugTextTest, TheBaseDisplayReadsItsParentThroughGetters) {
  auto song = state();
  auto hud = runtime::make<tempra::huds::BaseHUD>(song.get());
  const Dynamic self = obj(hud.get());
  EXPECT_EQ(hud->getVar("name").toString(), "BASE");
  EXPECT_TRUE(hud->getVar("nothing").isNull());
  // The values change after the display was built, so a copy taken at construction would show up
  // as a failure.
  song->curStep = 17;
  song->curBeat = 4;
  song->curSection = 1;
  EXPECT_EQ(hud->getVar("curStep").asInt(), 17);
  EXPECT_EQ(runtime::Reflect::getProperty(self, Symbol("curBeat")).asInt(), 4);
  EXPECT_EQ(runtime::Reflect::getProperty(self, Symbol("curSection")).asInt(), 1);
  // The display has no curStep of its own: the raw field is null, and only the getter reaches the
  // parent's value.
  EXPECT_TRUE(runtime::Reflect::field(self, Symbol("curStep")).isNull());
  EXPECT_EQ(runtime::Reflect::getProperty(self, Symbol("parent")).asObject(), song.get());
  song->playHUD = hud;
  int seen = 0;
  // callHUDFunc hands the current playHUD to the function as its first argument. The comparison
  // adds one only for this very display, so a call with another object would leave seen at zero.
  song->callHUDFunc(Dynamic(runtime::makeFunction([&](runtime::Args a) {
    seen += a[0].asObject() == hud.get();
    return Dynamic();
  })));
  EXPECT_EQ(seen, 1);
}

}  // namespace
