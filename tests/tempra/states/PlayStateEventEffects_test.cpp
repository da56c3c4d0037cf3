/*
 * Fires chart events by name with their two text values and checks what each does to the cameras,
 * the characters, the scroll speed and the scripts. Each test starts from a small cast on a chart
 * without notes, so changes come from the events alone, and advance moves time on for tweens. Much
 * of the checking is about how the text is read: blanks, words and numbers too large for a double
 * fall back to a default or leave the value as it was. The recording hosts share one log, which
 * shows which script hooks ran and in what order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/FlxSprite.h"
#include "flixel/tweens/FlxEase.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/states/GameplayFixture.h"

namespace {

using runtime::Dynamic;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::states::PlayState;

// The speed of 2 is the base that "Change Scroll Speed" multiplies in its test below.
const char* kChart = R"({"song": "Event Test", "bpm": 120, "speed": 2, "notes": []})";

class EventEffectsTest : public gameplay_test::GameplayTest {
 protected:
  // The chart has to be set before the cast is made. The script "h" is listed as a running script;
  // "ev" is only created here, and a test that wants it adds it to eventScripts under an event's
  // name.
  Ref<PlayState> scripted() {
    chart(kChart, 0);
    auto s = cast();
    s->camGame = game;
    script = host("h");
    s->funkyScripts->items = {Dynamic(script)};
    s->hscriptArray->items = {Dynamic(script)};
    eventScript = host("ev");
    return s;
  }
  Ref<playstate_test::RecordingHost> script, eventScript;
};

TEST_F(EventEffectsTest, CameraZoomsAddOnlyBelowTheLimitAndWithThePreference) {
  struct Case {
    const char* name;
    double zoom;
    bool pref;
    const char *v1, *v2;
    double gameAdd, hudAdd;
  };
  // "inf" and "1e999" are not finite as doubles, so both get the defaults. At 1.35 the zoom is at
  // the limit, not below it, and neither camera moves, the display's included.
  const Case cases[] = {
      {"defaults at 1.2", 1.2, true, "", "", 0.015, 0.03},
      {"given amounts", 1, true, "0.1", "0.2", 0.1, 0.2},
      {"at the limit", 1.35, true, "", "", 0, 0},
      {"preference off", 1, false, "", "", 0, 0},
      {"amounts beyond any number", 1, true, "inf", "1e999", 0.015, 0.03},
  };
  for (const Case& c : cases) {
    auto s = scripted();
    ClientPrefs::camZooms = c.pref;
    // Both zooms are set again for each case, so an amount added by the one before cannot carry
    // over.
    game->set_zoom(c.zoom);
    hud->set_zoom(1);
    s->triggerEventNote("Add Camera Zoom", c.v1, c.v2);
    EXPECT_NEAR(game->zoom, c.zoom + c.gameAdd, 1e-12) << c.name;
    EXPECT_NEAR(hud->zoom, 1 + c.hudAdd, 1e-12) << c.name;
  }
}

TEST_F(EventEffectsTest, CameraZoomSetsTheDefaultAndTweensOnlyWithADuration) {
  auto s = scripted();
  s->defaultCamZoom = 0.9;
  game->set_zoom(1);
  // The value is a factor on the current default: 0.9 x 2 = 1.8. The new default also reaches the
  // scripts.
  s->triggerEventNote("Camera Zoom", "2", "");
  EXPECT_DOUBLE_EQ(s->defaultCamZoom, 1.8);
  EXPECT_DOUBLE_EQ(game->zoom, 1) << "without a duration the camera is left to the zoom return";
  EXPECT_DOUBLE_EQ(script->vars["defaultCamZoom"].asFloat(), 1.8);

  s->defaultCamZoom = 1;
  s->triggerEventNote("Camera Zoom", "2", "0.5, quad");
  EXPECT_DOUBLE_EQ(game->zoom, 1);
  // Half of the 0.5 duration: circOut(0.5) is about 0.866, so the zoom is near 1.866 on its way
  // from 1 to 2.
  advance(0.25);
  EXPECT_NEAR(game->zoom, 1 + flixel::tweens::FlxEase::circOut(0.5), 1e-9) << "circOut, the word is not read";
  advance(0.25);
  EXPECT_DOUBLE_EQ(game->zoom, 2);

  // The factor works on the default left by the event before, 2 x 0.5 = 1.
  s->triggerEventNote("Camera Zoom", "0.5", "0");
  EXPECT_DOUBLE_EQ(game->zoom, 1) << "a duration of 0 sets the zoom at once";
  s->triggerEventNote("Camera Zoom", "1e999", "1");
  EXPECT_DOUBLE_EQ(s->defaultCamZoom, 1) << "an endless factor reads as no number: the factor 1";
}

TEST_F(EventEffectsTest, TextValuesFallBackToEachEventsDefaults) {
  auto s = scripted();
  s->isCameraOnForcedPos = true;
  // Two blanks release the camera. One number is enough to hold it, and the blank beside it then
  // counts as 0.
  s->triggerEventNote("Camera Follow Pos", "", "");
  EXPECT_FALSE(s->isCameraOnForcedPos);
  s->triggerEventNote("Camera Follow Pos", "", "40");
  EXPECT_TRUE(s->isCameraOnForcedPos);
  EXPECT_DOUBLE_EQ(s->camFollow->x, 0);
  EXPECT_DOUBLE_EQ(s->camFollow->y, 40);

  // Order of the first value: game zoom, display zoom, game shake, display shake. The second gives
  // the number of beats and their spacing.
  s->triggerEventNote("Camera Zoom Chain", "0.02, 0.04, 0.005, 0.006", "4, 2");
  EXPECT_DOUBLE_EQ(s->gameZ, 0.02);
  EXPECT_DOUBLE_EQ(s->hudZ, 0.04);
  EXPECT_DOUBLE_EQ(s->gameShake, 0.005);
  EXPECT_DOUBLE_EQ(s->hudShake, 0.006);
  EXPECT_TRUE(s->shakeTime);
  EXPECT_EQ(s->totalBeat, 4);
  EXPECT_DOUBLE_EQ(s->timeBeat, 2);
  // With no shake amounts in the list shaking is switched off. The unreadable second value gives
  // the defaults 4 and 1, whereas an unreadable amount keeps the old one.
  s->triggerEventNote("Camera Zoom Chain", "x, 0.05", "y");
  EXPECT_DOUBLE_EQ(s->gameZ, 0.02) << "no number keeps the amount";
  EXPECT_DOUBLE_EQ(s->hudZ, 0.05);
  EXPECT_FALSE(s->shakeTime);
  EXPECT_EQ(s->totalBeat, 4);
  EXPECT_DOUBLE_EQ(s->timeBeat, 1);

  s->triggerEventNote("Screen Shake Chain", "0.01, x", "z");
  EXPECT_DOUBLE_EQ(s->gameShake, 0.01);
  // Still the 0.006 from the first chain event, since "x" is no number.
  EXPECT_DOUBLE_EQ(s->hudShake, 0.006);
  EXPECT_EQ(s->totalShake, 4);

  for (const char* v : {"0", "x", "-3"}) {
    // Starting from 5 tells a fallback to 1 apart from an event that did nothing.
    s->gfSpeed = 5;
    s->triggerEventNote("Set GF Speed", v, "");
    EXPECT_EQ(s->gfSpeed, 1) << v;
  }
  s->triggerEventNote("Set GF Speed", "3", "");
  EXPECT_EQ(s->gfSpeed, 3);

  s->triggerEventNote("Set Cam Pos", "100, 200", "bf");
  EXPECT_EQ(Dynamic(s->boyfriendCameraOffset).toString(), "[100,200]");
  s->triggerEventNote("Set Cam Pos", "5", "opponent");
  EXPECT_EQ(Dynamic(s->opponentCameraOffset).toString(), "[5,0]");
  // "x" names no character, so neither the player's nor the girlfriend's offset changes.
  s->triggerEventNote("Set Cam Pos", "1, 2", "x");
  EXPECT_EQ(Dynamic(s->boyfriendCameraOffset).toString(), "[100,200]");
  EXPECT_EQ(Dynamic(s->girlfriendCameraOffset).toString(), "[0,0]");

  s->defaultCamZoom = 0.7;
  s->triggerEventNote("Set Cam Zoom", "nope", "");
  EXPECT_DOUBLE_EQ(s->defaultCamZoom, 0.7) << "without a number the zoom stays";
  s->triggerEventNote("Set Cam Zoom", "1.25", "");
  EXPECT_DOUBLE_EQ(s->defaultCamZoom, 1.25);
}

TEST_F(EventEffectsTest, ShakesFlashesAndFadesReachOnlyTheirCameras) {
  auto s = scripted();
  // The first value is for the game camera and the second for the display, each as duration, then
  // intensity.
  s->triggerEventNote("Screen Shake", "0.5, 0.01", "");
  EXPECT_DOUBLE_EQ(game->_fxShakeIntensity, 0.01);
  EXPECT_DOUBLE_EQ(game->_fxShakeDuration, 0.5);
  EXPECT_DOUBLE_EQ(hud->_fxShakeDuration, 0);
  s->triggerEventNote("Screen Shake", "", "inf, 0.02");
  EXPECT_DOUBLE_EQ(hud->_fxShakeDuration, 0) << "an endless duration is no duration";

  s->triggerEventNote("Game Flash", "nope", "");
  EXPECT_EQ(game->_fxFlashColor, 0xFFFFFFFFu);
  EXPECT_DOUBLE_EQ(game->_fxFlashDuration, 0.5);

  // A long tween on the same alpha is left running so the fade has something to cancel. Otherwise
  // it would go on pulling the alpha towards 0 during the advance.
  flixel::tweens::FlxTween::tween(Dynamic(static_cast<runtime::Object*>(hud.get())),
                                  Dynamic(runtime::makeAnon({{runtime::Symbol("alpha"), Dynamic(0)}})), 5);
  s->triggerEventNote("HUD Fade", "0.5", "0");
  EXPECT_DOUBLE_EQ(hud->alpha, 0.5);
  advance(1);
  EXPECT_DOUBLE_EQ(hud->alpha, 0.5) << "the running fade was cancelled";
  s->triggerEventNote("HUD Fade", "0", "2");
  advance(1);
  // Linear from 0.5 to 0 over 2, so half is left after 1.
  EXPECT_NEAR(hud->alpha, 0.25, 1e-9);
  s->triggerEventNote("HUD Fade", "1e999", "0");
  EXPECT_DOUBLE_EQ(hud->alpha, 1) << "an endless alpha reads as the default";

  s->flashSprite = runtime::make<flixel::FlxSprite>();
  s->flashSprite->set_alpha(0);
  // With flashing off the sprite stays at 0; with it on the flash starts at 0.3 and is halfway
  // down, at 0.15, after half of its duration of 1.
  for (bool flashing : {false, true}) {
    ClientPrefs::flashing = flashing;
    s->triggerEventNote("Reactor Flash", "1", "");
    EXPECT_DOUBLE_EQ(s->flashSprite->alpha, flashing ? 0.3 : 0) << flashing;
  }
  advance(0.5);
  EXPECT_NEAR(s->flashSprite->alpha, 0.15, 1e-9);
}

TEST_F(EventEffectsTest, HeyCheersWithTheRightCharacters) {
  struct Case {
    const char* name;
    const char *who, *time;
    const char* opponent;
    bool gfCheers, dadCheers, bfHeys;
    double timer;
  };
  // Who is trimmed and read without regard to case, and a time that is blank, negative or no
  // number becomes 0.6. When the opponent is a girlfriend by name, as "gf-car" is, the opponent
  // cheers in her place. Here "1" means the girlfriend, while in "Change Character" it means the
  // opponent.
  const Case cases[] = {
      {"everyone", "", "", "dad", true, false, true, 0.6},
      {"girlfriend only, a girlfriend opponent", "gf", "-1", "gf-car", false, true, false, 0.6},
      {"player only", " BF ", "2", "dad", false, false, true, 2},
      {"girlfriend by number", "1", "x", "dad", true, false, false, 0.6},
  };
  for (const Case& c : cases) {
    // The opponent's files have to exist before the character is made from them.
    figure(c.opponent);
    auto s = scripted();
    s->dad = character(c.opponent);
    s->triggerEventNote("Hey!", c.who, c.time);
    EXPECT_EQ(playing(*s->gf) == "cheer", c.gfCheers) << c.name;
    EXPECT_EQ(playing(*s->dad) == "cheer", c.dadCheers) << c.name;
    EXPECT_EQ(playing(*s->boyfriend) == "hey", c.bfHeys) << c.name;
    tempra::objects::Character* cheerer = c.dadCheers ? s->dad.get() : c.gfCheers ? s->gf.get() : s->boyfriend.get();
    EXPECT_TRUE(cheerer->specialAnim) << c.name;
    EXPECT_DOUBLE_EQ(cheerer->heyTimer, c.timer) << c.name;
  }
  auto s = scripted();
  s->gf = nullptr;
  log.clear();
  s->triggerEventNote("Hey!", "gf", "");
  EXPECT_EQ(log, (std::vector<std::string>{"h call onEvent"})) << "no girlfriend: her part is skipped, the hook runs";
}

TEST_F(EventEffectsTest, ChangeCharacterReadsItsSlotAndContinuesAFamilysAnimation) {
  auto s = scripted();
  figure("bf-car");
  figure("pico");
  auto car = character("bf-car", true), pico = character("pico", true);
  s->boyfriendMap->set(Dynamic("bf-car"), Dynamic(car));
  s->boyfriendMap->set(Dynamic("pico"), Dynamic(pico));
  s->boyfriend->playAnim("singDOWN", true);
  // Frame 1 rather than 0, so a continued animation can be told from one that restarted.
  s->boyfriend->animation->get_curAnim()->set_curFrame(1);
  s->triggerEventNote("Change Character", "Dad", "bf-car");
  ASSERT_EQ(s->boyfriend.get(), car.get()) << "\"Dad\" reads as the number 0: the player";
  EXPECT_EQ(playing(*car), "singDOWN");
  EXPECT_EQ(car->animation->get_curAnim()->curFrame, 1);
  // The car is still in singDOWN at this point, so a hand-over between families would show on
  // pico.
  s->triggerEventNote("Change Character", "0", "pico");
  ASSERT_EQ(s->boyfriend.get(), pico.get());
  EXPECT_NE(playing(*pico), "singDOWN") << "another family starts afresh";
}

TEST_F(EventEffectsTest, ScrollSpeedChangesGoThroughTheSetterUnlessTheSpeedIsConstant) {
  auto s = scripted();
  s->songSpeed = 2;
  // The target is the chart's speed times the factor, 2 x 1.5 = 3, reached after 2, so the halfway
  // speed is 2.5.
  s->triggerEventNote("Change Scroll Speed", "1.5", "2");
  ASSERT_TRUE(s->songSpeedTween);
  advance(1);
  EXPECT_NEAR(s->songSpeed, 2.5, 1e-9) << "linear from 2 to 2 x 1 x 1.5";
  advance(1);
  EXPECT_DOUBLE_EQ(s->songSpeed, 3);
  EXPECT_FALSE(s->songSpeedTween) << "the finished tween lets go of itself";
  // The factor applies to the chart's speed, not to the current 3: 2 x 0.5 = 1. A blank duration
  // sets it at once.
  s->triggerEventNote("Change Scroll Speed", "0.5", "");
  EXPECT_DOUBLE_EQ(s->songSpeed, 1);
  // 1e308 itself still fits a double; doubled by the chart's speed it overflows, so the check has
  // to be on the product.
  s->triggerEventNote("Change Scroll Speed", "1e308", "");
  EXPECT_DOUBLE_EQ(s->songSpeed, 1) << "a speed beyond any number is refused";

  s->songSpeedType = "constant";
  // Registered so that an empty log means something: under a constant speed the event ends before
  // its own script is called too.
  s->eventScripts->set(Dynamic("Change Scroll Speed"), Dynamic(eventScript));
  log.clear();
  s->triggerEventNote("Change Scroll Speed", "4", "");
  EXPECT_DOUBLE_EQ(s->songSpeed, 1);
  EXPECT_TRUE(log.empty()) << "no hooks at all";
}

TEST_F(EventEffectsTest, EveryEventReachesTheScriptsAndItsOwnScript) {
  // Events with a built-in effect and one the game does not know must call the same hooks.
  for (const char* name : {"Kill Henchmen", "Mult SV", "My Own Event", "Set GF Speed", "Alt Idle Animation"}) {
    auto s = scripted();
    s->eventScripts->set(Dynamic(name), Dynamic(eventScript));
    log.clear();
    s->triggerEventNote(name, "a", "b");
    // The event's script is one of the scripts too.
    EXPECT_EQ(log, (std::vector<std::string>{"h call onEvent", "ev call onEvent", "ev call onTrigger"})) << name;
    EXPECT_EQ(script->lastArgs, std::string("[") + name + ",a,b]") << name;
    EXPECT_EQ(eventScript->lastArgs, "[a,b]") << name;
  }
}

TEST_F(EventEffectsTest, SetPropertyWritesWhereAScriptsPropertyWriteWould) {
  auto s = scripted();
  s->modchartSprites->set(Dynamic("box"), Dynamic(runtime::make<flixel::FlxSprite>()));
  s->triggerEventNote("Set Property", "cameraSpeed", "2.5");
  EXPECT_DOUBLE_EQ(s->cameraSpeed, 2.5);
  s->triggerEventNote("Set Property", "box.alpha", "0.25");
  EXPECT_DOUBLE_EQ(s->modchartSprites->get(Dynamic("box")).as<flixel::FlxSprite>()->alpha, 0.25)
      << "the first name is a script object's tag";
  // The path goes through nested objects, and the text "3" becomes a number because the field
  // holds one.
  s->triggerEventNote("Set Property", "boyfriend.scale.x", "3");
  EXPECT_DOUBLE_EQ(s->boyfriend->scale->x, 3);
  s->triggerEventNote("Set Property", "variables.mood", "calm");
  EXPECT_EQ(s->variables->get(Dynamic("mood")).toString(), "calm") << "a map takes the entry";

  warnings.clear();
  s->triggerEventNote("Set Property", "nobody.alpha", "1");
  s->triggerEventNote("Set Property", "boyfriend.noSuchField", "1");
  EXPECT_EQ(warnings.size(), 2u) << "paths to nothing change nothing and warn";
  // Not cleared since the two bad paths, so these two refusals bring the count to 4.
  s->triggerEventNote("Set Property", "camGame.zoom", "inf");
  s->triggerEventNote("Set Property", "camGame.zoom", "big");
  EXPECT_DOUBLE_EQ(game->zoom, 1) << "a number field takes only a finite number";
  EXPECT_EQ(warnings.size(), 4u);

  warnings.clear();
  // Kept as a raw pointer to compare with after the six refused writes, two paths with three
  // values each. "camHUD" is among them because text naming an object must not be resolved to it
  // either.
  auto* player = s->boyfriend.get();
  for (const char* path : {"camGame", "boyfriend"})
    for (const char* value : {"", "x", "camHUD"}) s->triggerEventNote("Set Property", path, value);
  EXPECT_EQ(s->camGame.get(), game.get()) << "text never empties an object field";
  EXPECT_EQ(s->boyfriend.get(), player);
  EXPECT_EQ(warnings.size(), 6u);
}

TEST_F(EventEffectsTest, PlayAnimationAndAltIdlePickTheCharacterByName) {
  auto s = scripted();
  s->triggerEventNote("Play Animation", "hey", " GF ");
  EXPECT_EQ(playing(*s->gf), "hey");
  EXPECT_TRUE(s->gf->specialAnim);
  // In this event "1" is the player, unlike in "Hey!" and "Change Character".
  s->triggerEventNote("Play Animation", "singUP", "1");
  EXPECT_EQ(playing(*s->boyfriend), "singUP");
  s->triggerEventNote("Play Animation", "singUP", "opponent");
  EXPECT_EQ(playing(*s->dad), "singUP") << "any other name is the opponent";
  // The order is reversed here: the character comes first and the suffix second, where "Play
  // Animation" has the animation first.
  s->triggerEventNote("Alt Idle Animation", "BF", "-alt");
  EXPECT_EQ(s->boyfriend->idleSuffix, "-alt");
}

}  // namespace
