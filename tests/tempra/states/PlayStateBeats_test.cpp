/*
 * Drives a gameplay state by setting its step, beat or section counter by hand and calling the
 * matching hit method, then checks what followed. A recording script host writes the hooks and
 * variables it receives into a shared log, which shows their order, while zoom, camera position,
 * tempo and animations are read from the objects themselves. Table tests build a new state and
 * host for each row. Cameras, preferences and Conductor values outlive a row, so a test whose rows
 * depend on them sets them again each time.
 */
#include <gtest/gtest.h>

#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/sound/FlxSound.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/objects/PlayField.h"
#include "tempra/states/GameplayFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::states::PlayState;

// Writes its beat hook into the shared log, after whatever the scripts wrote.
class LoggingHUD : public tempra::huds::BaseHUD {
 public:
  void beatHit() override {
    if (log) log->push_back("hud beatHit");
  }
  // Not owned, so the log must outlive this object. While it is null the hook writes nothing.
  std::vector<std::string>* log = nullptr;
};

// Tests pick the sections by index, 0 to 5: opponent, player with alternate animations,
// girlfriend, a change to 150 bpm, and two tempos that cannot be played, 1e-300 and 0.
const char* kChart = R"({"song": "Beat Test", "bpm": 120, "speed": 2, "needsVoices": true, "notes": [
  {"mustHitSection": false, "sectionBeats": 4},
  {"mustHitSection": true, "altAnim": true, "sectionBeats": 4},
  {"gfSection": true, "sectionBeats": 4},
  {"changeBPM": true, "bpm": 150, "sectionBeats": 4},
  {"changeBPM": true, "bpm": 1e-300, "sectionBeats": 4},
  {"changeBPM": true, "bpm": 0, "sectionBeats": 4}]})";

class BeatsTest : public gameplay_test::GameplayTest {
 protected:
  // The one host sits in both script lists, yet the logs expect each hook from it once. Each call
  // replaces script, so variables from an earlier row, such as whosTurn, are gone.
  Ref<PlayState> scripted() {
    chart(kChart, 0);
    auto s = cast();
    script = host("h");
    s->funkyScripts->items = {Dynamic(script)};
    s->hscriptArray->items = {Dynamic(script)};
    return s;
  }
  // Sets the counters without running a hook. The division drops the remainder, so steps 8 and 9
  // both belong to beat 2.
  static void at(PlayState& s, int step) {
    s.curStep = step;
    s.curBeat = step / 4;
  }
  Ref<playstate_test::RecordingHost> script;
};

// Step 8 starts beat 2, so one stepHit call does the whole beat first: curBeat is published before
// onBeatHit, then the display gets its turn, and only then come the step's own variable and hook.
TEST_F(BeatsTest, AStepOnABeatRunsTheBeatFirstAndTheDisplayAfterTheScripts) {
  auto s = scripted();
  auto display = runtime::make<LoggingHUD>(s.get());
  display->log = &log;
  s->playHUD = display;
  log.clear();
  at(*s, 8);
  s->stepHit();
  EXPECT_EQ(log, (std::vector<std::string>{"h set curBeat", "h call onBeatHit", "hud beatHit", "h set curStep",
                                           "h call onStepHit"}));
  EXPECT_EQ(script->vars["curBeat"].asInt(), 2);
  EXPECT_EQ(script->vars["curStep"].asInt(), 8);
  log.clear();
  s->stepHit();
  EXPECT_TRUE(log.empty()) << "the same step and beat are handled once";
}

// Step 9 runs its hook a second time because step 8 came in between, and no beat hook goes with
// it. Step 4 does start a beat, but beat 1 lies behind the one already handled, so again only the
// step hook runs.
TEST_F(BeatsTest, BeatsGoOnlyForwardsWhileStepsRepeatAfterMovingBack) {
  auto s = scripted();
  at(*s, 9);
  s->stepHit();
  at(*s, 8);
  s->stepHit();
  at(*s, 9);
  log.clear();
  s->stepHit();
  EXPECT_EQ(log, (std::vector<std::string>{"h set curStep", "h call onStepHit"}));
  at(*s, 4);
  log.clear();
  s->stepHit();
  EXPECT_EQ(log, (std::vector<std::string>{"h set curStep", "h call onStepHit"})) << "beat 1 is behind beat 2";
}

// The bump is 0.015 for the game camera and 0.03 for the display camera, times camZoomingMult, so
// a factor of 2 gives 0.03 and 0.06. It comes when the beat is a multiple of beatsPerZoom, such as
// 6 for every 3 beats, and both the state's flag and the preference are on.
TEST_F(BeatsTest, ZoomBumpsComeEveryFourthBeatWhileZoomingIsOn) {
  struct Case {
    const char* name;
    bool zooming, pref;
    int beat;
    double mult;
    int perZoom;
    double gameAdd, hudAdd;
  };
  const Case cases[] = {
      {"beat 4", true, true, 4, 1, 4, 0.015, 0.03},
      {"beat 8, twice as strong", true, true, 8, 2, 4, 0.03, 0.06},
      {"beat 5", true, true, 5, 1, 4, 0, 0},
      {"zooming off", false, true, 4, 1, 4, 0, 0},
      {"preference off", true, false, 4, 1, 4, 0, 0},
      {"every 0 beats acts as 4", true, true, 4, 1, 0, 0.015, 0.03},
      {"every 3 beats", true, true, 6, 1, 3, 0.015, 0.03},
  };
  for (const Case& c : cases) {
    auto s = scripted();
    s->camZooming = c.zooming;
    s->camZoomingMult = c.mult;
    s->beatsPerZoom = c.perZoom;
    ClientPrefs::camZooms = c.pref;
    // The rows share the two cameras, so the zoom left by the row before has to go.
    game->set_zoom(1);
    hud->set_zoom(1);
    s->curBeat = c.beat;
    s->beatHit();
    EXPECT_NEAR(game->zoom, 1 + c.gameAdd, 1e-12) << c.name;
    EXPECT_NEAR(hud->zoom, 1 + c.hudAdd, 1e-12) << c.name;
    // The replacement for 0 is stored in the state, not just used for this beat.
    if (c.perZoom == 0) {
      EXPECT_EQ(s->beatsPerZoom, 4) << c.name;
    }
  }
}

TEST_F(BeatsTest, AZoomChainFiresOnTheNextFourEvenBeatsAndShakesForHalfABeatEach) {
  auto s = scripted();
  ClientPrefs::camZooms = true;
  Conductor::set_bpm(150);
  // The first value holds the two zoom amounts and the two shake strengths, the second the number
  // of repeats, 4, and their spacing in beats, 2.
  s->triggerEventNote("Camera Zoom Chain", "0.02, 0.04, 0.005, 0.006", "4, 2");
  std::vector<std::string> events;
  // Notes the current beat with each onEvent call, so the list shows when the chain's events fire
  // as well as what they carry.
  script->onCall = [&](const std::string& f) {
    if (f == "onEvent") events.push_back(std::to_string(s->curBeat) + " " + script->lastArgs);
  };
  // Runs on past beat 10, where a fifth repeat would show up if the chain did not stop after four.
  for (int beat = 1; beat <= 11; ++beat) {
    s->curBeat = beat;
    s->beatHit();
  }
  // Each repeat sends the zoom before the shake. The shake lasts 0.4 s, which is one beat at 150
  // bpm (60 / 150).
  EXPECT_EQ(events, (std::vector<std::string>{
                        "2 [Add Camera Zoom,0.02,0.04]", "2 [Screen Shake,0.4, 0.005,0.4, 0.006]",
                        "4 [Add Camera Zoom,0.02,0.04]", "4 [Screen Shake,0.4, 0.005,0.4, 0.006]",
                        "6 [Add Camera Zoom,0.02,0.04]", "6 [Screen Shake,0.4, 0.005,0.4, 0.006]",
                        "8 [Add Camera Zoom,0.02,0.04]", "8 [Screen Shake,0.4, 0.005,0.4, 0.006]"}));
  EXPECT_EQ(s->totalBeat, 0);
  // The totals are 1.08 and 1.16, so beats 4 and 8 add no ordinary bump to the chain's own.
  EXPECT_NEAR(game->zoom, 1 + 4 * 0.02, 1e-12);
  EXPECT_NEAR(hud->zoom, 1 + 4 * 0.04, 1e-12);
}

// With an offset of 10 the song position 1010 corresponds to 1000 in the audio. Music at 1025 or
// 975 is therefore 25 ms off and gets resynced, while a difference of exactly 20 is still allowed.
// A vocal has the same limit.
TEST_F(BeatsTest, MusicOrVocalsMoreThanTwentyMillisecondsOffAreResynced) {
  struct Case {
    const char* name;
    double musicOff, vocalOff;
    bool resynced;
  };
  const Case cases[] = {
      {"in step", 0, 0, false},
      {"music 20 ms off", 20, 0, false},
      {"music 25 ms off", 25, 0, true},
      {"music 25 ms early", -25, 0, true},
      {"a vocal 20 ms off", 0, 20, false},
      {"a vocal 25 ms off", 0, 25, true},
  };
  for (const Case& c : cases) {
    auto s = scripted();
    // The offset is static, so each row puts the old value back at its end.
    const double offset = Conductor::offset;
    Conductor::offset = 10;
    Conductor::songPosition = 1010;
    auto music = runtime::make<flixel::sound::FlxSound>();
    music->loadData(nullptr);
    music->set_time(1000 + c.musicOff);
    flixel::FlxG::sound->music = music;
    s->vocals = runtime::make<tempra::backend::VocalGroup>();
    auto voice = runtime::make<flixel::sound::FlxSound>();
    voice->loadData(nullptr);
    s->vocals->add(voice.get());
    voice->set_time(1000 + c.vocalOff);
    at(*s, 3);
    s->stepHit();
    // A resync takes the song position from the music.
    EXPECT_EQ(Conductor::songPosition != 1010, c.resynced) << c.name;
    Conductor::offset = offset;
  }
}

// Section 3 sets 150 bpm, so a beat lasts 60000 / 150 = 400 ms and a step a quarter of that, 100
// ms.
TEST_F(BeatsTest, SectionsPublishTheirDataAndTempoAndPastTheEndOnlyTheHook) {
  auto s = scripted();
  s->curSection = 3;
  s->sectionHit();
  EXPECT_DOUBLE_EQ(Conductor::get_bpm(), 150);
  EXPECT_DOUBLE_EQ(script->vars["curBpm"].asFloat(), 150);
  EXPECT_DOUBLE_EQ(script->vars["crotchet"].asFloat(), 400);
  EXPECT_DOUBLE_EQ(script->vars["stepCrotchet"].asFloat(), 100);
  EXPECT_EQ(script->vars["curSection"].asInt(), 3);
  // The tempos of sections 4 and 5 are not taken over, so the published beat length stays at 400
  // as well.
  for (int unplayable : {4, 5}) {
    s->curSection = unplayable;
    s->sectionHit();
    EXPECT_DOUBLE_EQ(Conductor::get_bpm(), 150) << "section " << unplayable << " keeps the tempo before it";
    EXPECT_DOUBLE_EQ(script->vars["crotchet"].asFloat(), 400) << unplayable;
  }
  s->curSection = 1;
  s->sectionHit();
  EXPECT_TRUE(script->vars["mustHitSection"].isTrue());
  EXPECT_TRUE(script->vars["altAnim"].isTrue());
  EXPECT_FALSE(script->vars["gfSection"].isTrue());

  // The chart ends at section 5, so section 9 has no data. No variable may be set, which leaves
  // the hook alone in the log, and the camera point placed at (5, 6) must not move.
  s->curSection = 9;
  s->camFollow = flixel::math::FlxPoint::get(5, 6);
  log.clear();
  s->sectionHit();
  s->moveCameraSection();
  EXPECT_EQ(log, (std::vector<std::string>{"h call onSectionHit"}));
  EXPECT_EQ(script->lastArgs, "[9]");
  EXPECT_DOUBLE_EQ(s->camFollow->x, 5);
  EXPECT_DOUBLE_EQ(s->camFollow->y, 6);
}

// The expected point is the aimed character's camera position plus a nudge of
// baseCameraDisplacement, here 20, in the direction sung. Y grows downwards, so singDOWN adds 20
// and singUP takes 20 away; singLEFT-alt counts as left and idle gives no nudge. whosTurn names
// the side of the section, so it stays dad even when the camera aims at the girlfriend.
TEST_F(BeatsTest, TheCameraAimsAtTheSectionsSingerNudgedWhereItSings) {
  struct Case {
    const char* name;
    int section;
    const char* anim;  // played by the aimed character
    bool targetGf;
    double nudgeX, nudgeY;
    const char* turn;
    bool frame = false;   // aimed by the frame update rather than directly
    bool forced = false;  // the camera held where an event put it
  };
  const Case cases[] = {
      {"opponent section", 0, "idle", false, 0, 0, "dad"},
      {"player section, left alt", 1, "singLEFT-alt", false, -20, 0, "boyfriend"},
      {"player section, down", 1, "singDOWN", false, 0, 20, "boyfriend"},
      {"girlfriend section, right", 2, "singRIGHT", false, 20, 0, "gf"},
      {"opponent section aimed at the girlfriend", 0, "singUP", true, 0, -20, "dad"},
      {"frame update, camera on a forced position", 1, "singDOWN", false, 0, 0, "", true, true},
      {"frame update, camera free", 1, "singDOWN", false, 0, 20, "boyfriend", true, false},
  };
  for (const Case& c : cases) {
    auto s = scripted();
    // The list has a single entry, so the missing y offset must count as 0.
    s->girlfriendCameraOffset = runtime::makeArray({Dynamic(7)});
    s->gf->cameraPosition = runtime::makeArray({Dynamic(3), Dynamic(4)});
    s->boyfriend->cameraPosition = runtime::makeArray({Dynamic(30), Dynamic(40)});
    s->boyfriend->baseCameraDisplacement = s->gf->baseCameraDisplacement = 20;
    // The player field's owner is aimed at, not the player slot.
    auto owner = character("bf", true, 900, 300);
    // Both have the same camera offsets but stand at (900, 300) and (700, 100), so aiming at the
    // wrong one shows.
    owner->cameraPosition = s->boyfriend->cameraPosition;
    s->playerStrums = runtime::make<tempra::objects::PlayField>(0, 0, 4, owner.get(), true);
    s->opponentStrums = runtime::make<tempra::objects::PlayField>(0, 0, 4, s->dad.get(), false);
    // An explicit target takes the place of the opponent as the character aimed at.
    if (c.targetGf) s->camCurTarget = s->gf;
    tempra::objects::Character* aimed = c.section == 2 || c.targetGf ? s->gf.get()
                                        : c.section == 1             ? owner.get()
                                                                     : s->dad.get();
    aimed->playAnim(c.anim, true);
    s->curSection = c.section;
    log.clear();
    if (c.frame) {
      // The frame update aims the camera only while no event holds it.
      s->generatedMusic = true;
      s->isCameraOnForcedPos = c.forced;
      // A start point far from the characters shows whether the update moved the camera.
      s->camFollow = flixel::math::FlxPoint::get(-500, -600);
      s->update(0);
      // A held camera stays where it was and whosTurn is not published, so the checks after this
      // block do not apply.
      if (c.forced) {
        EXPECT_DOUBLE_EQ(s->camFollow->x, -500) << c.name;
        EXPECT_DOUBLE_EQ(s->camFollow->y, -600) << c.name;
        EXPECT_TRUE(script->vars["whosTurn"].isNull()) << c.name;
        continue;
      }
    } else {
      s->moveCameraSection();
    }
    double x, y;
    if (c.section == 2) {
      // In the girlfriend's section the base is her midpoint plus her own offset (3, 4) plus the
      // stage's (7, 0).
      x = s->gf->getMidpoint()->x + 3 + 7;
      y = s->gf->getMidpoint()->y + 4 + 0;
    } else {
      // The base point comes from the state's own method, so these rows check which character is
      // chosen and the nudge, not the base itself.
      flixel::math::FlxPoint p = s->getCharacterCameraPos(aimed);
      x = p->x;
      y = p->y;
    }
    EXPECT_DOUBLE_EQ(s->camFollow->x, x + c.nudgeX) << c.name;
    EXPECT_DOUBLE_EQ(s->camFollow->y, y + c.nudgeY) << c.name;
    EXPECT_EQ(script->vars["whosTurn"].toString(), c.turn) << c.name;
    // The frame's own hooks come after the camera's.
    if (!c.frame) {
      EXPECT_EQ(script->lastArgs, std::string("[") + c.turn + "]") << c.name;
    }
  }
}

TEST_F(BeatsTest, SnappingMovesTargetAndFollowerAtOnce) {
  auto s = scripted();
  s->camFollowPos = runtime::make<flixel::FlxObject>();
  s->snapCamFollowToPos(12, -34);
  EXPECT_DOUBLE_EQ(s->camFollow->x, 12);
  EXPECT_DOUBLE_EQ(s->camFollow->y, -34);
  EXPECT_DOUBLE_EQ(s->camFollowPos->x, 12);
  EXPECT_DOUBLE_EQ(s->camFollowPos->y, -34);
}

// Heights of 50, 10 and 30 end up rising with downscroll and falling without it. Plain objects are
// enough here, because the sort goes by y.
TEST_F(BeatsTest, BeatsSortTheNotesByHeightTheWayTheScrollRuns) {
  for (bool down : {false, true}) {
    auto s = scripted();
    ClientPrefs::downScroll = down;
    s->generatedMusic = true;
    s->notes = runtime::make<flixel::group::FlxTypedGroup>();
    for (double y : {50.0, 10.0, 30.0}) {
      auto o = runtime::make<flixel::FlxObject>(0, y);
      s->notes->add(o.get());
    }
    s->curBeat = 1;
    s->beatHit();
    std::vector<double> ys;
    // The cast holds because only FlxObjects were added to the group.
    for (const auto& m : s->notes->members) ys.push_back(static_cast<flixel::FlxObject*>(m.get())->y);
    EXPECT_EQ(ys, down ? (std::vector<double>{10, 30, 50}) : (std::vector<double>{50, 30, 10})) << down;
  }
}

// The girlfriend dances when the beat is a multiple of danceEveryNumBeats times gfSpeed: 2 is a
// multiple of 1 x 2, 3 is not, and a product of 0 never matches. While singing or stunned she
// keeps her animation even on a matching beat.
TEST_F(BeatsTest, BoppersDanceOnTheirDivisorUnlessSingingOrStunned) {
  struct Case {
    const char* name;
    int beat, gfEvery, gfSpeed;
    const char* gfAnim;
    bool gfStunned, gfDances;
  };
  const Case cases[] = {
      {"beat 2 of every 1 x 2", 2, 1, 2, "hey", false, true},
      {"beat 3 of every 1 x 2", 3, 1, 2, "hey", false, false},
      {"singing", 2, 1, 1, "singUP", false, false},
      {"stunned", 2, 1, 1, "hey", true, false},
      {"a speed of 0 never divides", 2, 1, 0, "hey", false, false},
  };
  for (const Case& c : cases) {
    auto s = scripted();
    s->gf->danceEveryNumBeats = c.gfEvery;
    s->gfSpeed = c.gfSpeed;
    s->gf->stunned = c.gfStunned;
    // Starting from an animation other than idle is what makes a dance visible.
    s->gf->playAnim(c.gfAnim, true);
    s->boyfriend->danceEveryNumBeats = 2;
    s->boyfriend->playAnim("hey", true);
    s->curBeat = c.beat;
    s->handleBoppers();
    EXPECT_EQ(playing(*s->gf) == "idle", c.gfDances) << c.name;
    // The player's divisor is 2 with no speed factor, so the girlfriend's speed, singing or stun
    // must not change when he dances.
    EXPECT_EQ(playing(*s->boyfriend) == "idle", c.beat % 2 == 0) << c.name;
  }
}

}  // namespace
