/*
 * Checks what opening and closing a substate does to a gameplay state: frozen timers and tweens,
 * script callbacks, signals, the music position and the rich presence. The fixture builds a state
 * from an empty chart with two recording script hosts, and installs a presence backend that stores
 * what it is sent. Tests set the state's paused flag by hand before openSubState, because the
 * freeze and the resume depend on that flag and not on the substate. The shared log shows which
 * scripts were called and in what order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "flixel/FlxSprite.h"
#include "flixel/FlxSubState.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/util/FlxSignal.h"
#include "platform/presence/PresenceKit.h"
#include "runtime/Anon.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/Conductor.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/states/GameplayFixture.h"

namespace {

using flixel::tweens::FlxTween;
using flixel::util::FlxTimer;
using platform::presence::PresenceKit;
using runtime::Dynamic;
using runtime::Ref;
using tempra::states::PlayState;

// Stores a copy of each presence in sending order, so tests can check both how many were sent and
// what they held.
struct Presences : PresenceKit::Backend {
  void presence(const PresenceKit::Presence& p) override { sent.push_back(p); }
  std::vector<PresenceKit::Presence> sent;
};

Dynamic to(double alpha) { return Dynamic(runtime::makeAnon({{runtime::Symbol("alpha"), Dynamic(alpha)}})); }

class PauseTest : public gameplay_test::GameplayTest {
 protected:
  void SetUp() override {
    GameplayTest::SetUp();
    presences = std::make_shared<Presences>();
    PresenceKit::setBackend(presences);
  }
  // The backend is detached before the base teardown, so nothing done there can reach the
  // recorder.
  void TearDown() override {
    PresenceKit::setBackend(nullptr);
    GameplayTest::TearDown();
  }
  // The Lua host comes first in funkyScripts, and each host is also in the list for its own
  // language. A callback sent to both is therefore logged lua first, while the substate callbacks
  // are logged for hx alone.
  Ref<PlayState> scripted() {
    chart(R"({"song": "Pause Test", "bpm": 120, "speed": 1, "notes": []})", 0);
    auto s = cast();
    hx = host("hx");
    lua = host("lua", "lua");
    s->funkyScripts->items = {Dynamic(lua), Dynamic(hx)};
    s->hscriptArray->items = {Dynamic(hx)};
    s->luaArray->items = {Dynamic(lua)};
    return s;
  }
  std::shared_ptr<Presences> presences;
  Ref<playstate_test::RecordingHost> hx, lua;
};

TEST_F(PauseTest, APauseFreezesTheCountdownAndGlobalTweensAndTheResumeContinuesThem) {
  auto s = scripted();
  s->startingSong = true;
  int ticks = 0;
  // Five loops of 0.5 s keep this timer unfinished for the whole test: one tick comes before the
  // pause and one after it.
  s->startTimer = runtime::make<FlxTimer>();
  s->startTimer->start(0.5, runtime::makeFunction([&](runtime::Args) {
                         ++ticks;
                         return Dynamic();
                       }),
                       5);
  auto sprite = runtime::make<flixel::FlxSprite>();
  Ref<FlxTween> fade = FlxTween::tween(Dynamic(sprite), to(0), 1);
  auto still = runtime::make<flixel::FlxSprite>();
  // Switched off before the pause, yet expected to be active after the resume: resuming does not
  // remember which tweens were running.
  Ref<FlxTween> quiet = FlxTween::tween(Dynamic(still), to(0), 1);
  quiet->set_active(false);
  auto done = runtime::make<FlxTimer>();
  done->start(0.1);
  advance(0.5);
  ASSERT_TRUE(done->finished);
  ASSERT_EQ(ticks, 1);
  // This manager is separate from the global one, so the pause must not reach its tween. It is
  // updated by hand for 0.5 s, half of the tween, which gives alpha 0.5.
  auto own = runtime::make<flixel::tweens::FlxTweenManager>();
  auto elsewhere = runtime::make<flixel::FlxSprite>();
  Ref<FlxTween> other = own->tween(Dynamic(elsewhere), to(0), 1);
  auto music = runtime::make<flixel::sound::FlxSound>();
  music->set_time(700);
  flixel::FlxG::sound->music = music;
  int pauses = 0, resumes = 0;
  s->onPauseSignal->add(runtime::makeFunction([&](runtime::Args) { return ++pauses, Dynamic(); }));
  s->onResumeSignal->add(runtime::makeFunction([&](runtime::Args) { return ++resumes, Dynamic(); }));

  s->paused = true;
  log.clear();
  s->openSubState(runtime::make<flixel::FlxSubState>().get());
  EXPECT_EQ(log, (std::vector<std::string>{"hx call onSubstateOpen"}));
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(s->startTimer->active);
  EXPECT_FALSE(fade->active);
  EXPECT_TRUE(done->finished);
  EXPECT_FALSE(done->active) << "a finished timer is left as it is";
  // Two seconds would finish the fade and add more ticks if anything still ran. Alpha has to stay
  // at the 0.5 it had reached.
  advance(2);
  own->update(0.5);
  EXPECT_EQ(ticks, 1);
  EXPECT_DOUBLE_EQ(sprite->alpha, 0.5);
  EXPECT_TRUE(other->active) << "other managers keep running";
  EXPECT_DOUBLE_EQ(elsewhere->alpha, 0.5);

  // The music stands at 700 and the song position at -800. While startingSong is true the resume
  // must not pull them together.
  const double position = tempra::data::Conductor::songPosition = -800;
  log.clear();
  s->closeSubState();
  EXPECT_EQ(log, (std::vector<std::string>{"lua call onResume", "hx call onResume", "hx call onSubstateClose"}));
  EXPECT_EQ(resumes, 1);
  EXPECT_FALSE(s->paused);
  EXPECT_DOUBLE_EQ(tempra::data::Conductor::songPosition, position) << "before the song the music is left alone";
  EXPECT_TRUE(s->startTimer->active);
  EXPECT_TRUE(quiet->active) << "every unfinished tween comes back active";
  // Half a second is exactly what was left: the second tick comes due and the fade goes from 0.5
  // to 0.
  advance(0.5);
  EXPECT_EQ(ticks, 2) << "the countdown goes on where it stopped";
  EXPECT_DOUBLE_EQ(sprite->alpha, 0);
  ASSERT_EQ(presences->sent.size(), 1u);
  EXPECT_FALSE(presences->sent[0].endTimestamp.value_or(0)) << "the countdown is not over";
}

TEST_F(PauseTest, ASubStateOpenedWithoutAPauseFreezesNothingAndResumesNothing) {
  auto s = scripted();
  Ref<FlxTween> fade = FlxTween::tween(Dynamic(runtime::make<flixel::FlxSprite>()), to(0), 1);
  log.clear();
  // The paused flag is left unset here, so the scripts hear the substate open and close but get no
  // onResume.
  s->openSubState(runtime::make<flixel::FlxSubState>().get());
  EXPECT_TRUE(fade->active);
  s->closeSubState();
  EXPECT_EQ(log, (std::vector<std::string>{"hx call onSubstateOpen", "hx call onSubstateClose"}));
  EXPECT_TRUE(presences->sent.empty());
}

TEST_F(PauseTest, ResumingMidSongPutsMusicAndSongPositionTogether) {
  auto s = scripted();
  s->startingSong = false;
  auto music = runtime::make<flixel::sound::FlxSound>();
  flixel::FlxG::sound->music = music;
  music->set_time(5000);
  // The two start 100 ms apart, five times the tolerance below. The check compares them with each
  // other, so it holds whichever one the resume moves.
  tempra::data::Conductor::songPosition = 5100;
  s->paused = true;
  s->openSubState(runtime::make<flixel::FlxSubState>().get());
  s->closeSubState();
  EXPECT_NEAR(tempra::data::Conductor::songPosition, music->get_time(), 20);
}

TEST_F(PauseTest, FocusChangesUpdateThePresenceOnlyWhileAlive) {
  auto s = scripted();
  s->detailsText = "Playing";
  s->detailsPausedText = "Paused";
  s->songLength = 60000;
  tempra::data::Conductor::songPosition = 1000;
  s->onFocusLost();
  s->onFocus();
  ASSERT_EQ(presences->sent.size(), 2u);
  EXPECT_EQ(presences->sent[0].details.value_or(""), "Paused");
  EXPECT_EQ(presences->sent[1].details.value_or(""), "Playing");
  EXPECT_TRUE(presences->sent[1].endTimestamp.value_or(0)) << "a running song shows when it ends";
  // Health of exactly zero counts as dead too. These four calls must add nothing to the two
  // presences already sent.
  for (double health : {0.0, -1.0}) {
    s->health = health;
    s->onFocusLost();
    s->onFocus();
  }
  // Health goes back above zero first, so that the paused flag alone can hold this update back.
  s->health = 1;
  s->paused = true;
  s->onFocus();
  EXPECT_EQ(presences->sent.size(), 2u) << "dying or paused, the presence stays";
}

TEST_F(PauseTest, LeavingPutsBackTheStagesPixelFlag) {
  for (bool pixel : {false, true}) {
    auto s = scripted();
    s->stageData = Dynamic(runtime::makeAnon({{runtime::Symbol("isPixelStage"), Dynamic(pixel)}}));
    // The flag starts as the opposite of the stage's value, so leaving it untouched would fail in
    // both rounds.
    PlayState::isPixelStage = !pixel;
    tempra::backend::MusicBeatState::transitionInState = Dynamic();
    // With the transition skipped, the callback runs within startOutro: completed is checked
    // without advancing any time.
    flixel::addons::transition::FlxTransitionableState::skipNextTransOut = true;
    bool completed = false;
    s->startOutro(runtime::makeFunction([&](runtime::Args) { return completed = true, Dynamic(); }));
    EXPECT_EQ(PlayState::isPixelStage, pixel);
    EXPECT_TRUE(completed);
  }
}

TEST_F(PauseTest, ThePlayersReceptorsRestDuringThePause) {
  auto s = scripted();
  writeNoteAtlas();
  install();
  s->playFields = runtime::make<flixel::group::FlxTypedGroup>();
  auto mine = runtime::make<tempra::objects::PlayField>(0, 0, 4, s->boyfriend.get(), true, false, true);
  auto theirs = runtime::make<tempra::objects::PlayField>(0, 0, 4, s->dad.get(), false, false, false);
  for (auto* field : {mine.get(), theirs.get()}) {
    field->generateReceptors();
    s->playFields->add(field);
    // Both fields start in the same pose with 0.2 s left on the reset, so a difference after the
    // pause comes from how the fields were set up.
    field->receptor(1)->playAnim("confirm", true);
    field->receptor(1)->resetAnim = 0.2;
  }
  s->paused = true;
  s->openSubState(runtime::make<flixel::FlxSubState>().get());
  EXPECT_EQ(playing(*mine->receptor(1)), "static");
  EXPECT_DOUBLE_EQ(mine->receptor(1)->resetAnim, 0);
  EXPECT_EQ(playing(*theirs->receptor(1)), "confirm") << "fields the player does not control are left alone";
}

}  // namespace
