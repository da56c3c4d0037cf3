/*
 * Checks the intro splash from the timed appearance of its parts to the fade and the switch to the
 * next state. SplashGame starts a game that opens with the splash and steps it in 10 ms frames.
 * FlxSplashInGame instead creates a splash by hand inside a running game, to check that the global
 * settings it changes are restored by the outro or by destroy. Since FlxG settings and
 * FlxSplash::muted are static, the fixture and the muting test put them back.
 */
#include "flixel/system/FlxSplash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "flixel/FlxG.h"
#include "flixel/FlxGame.h"
#include "flixel/GameProbe.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/keyboard/FlxKeyboard.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/sound/SoundAsset.h"
#include "flixel/system/FlxIntroSplash.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "platform/audio/SoundData.h"

namespace {

using flixel::FlxG;
using flixel::FlxGame;
using flixel::system::FlxSplash;
using probe::Game;
using probe::joined;
using probe::ProbeState;
using probe::trace;
using runtime::make;
using runtime::Ref;

// A game whose first state is `next`, after the engine's own intro splash.
struct SplashGame {
  SplashGame() {
    // The factory must be set before the Game is built, because by the end of construction the
    // splash is already the current state.
    FlxGame::introSplashFactory = &FlxGame::defaultIntroSplash;
    game = std::make_unique<Game>(probe::initial<ProbeState>("next"), 60, 60, false);
  }
  // Gives null once another state has taken over, which is how the tests notice that the splash
  // has ended.
  FlxSplash* splash() const { return dynamic_cast<FlxSplash*>(game->state()); }
  // Advances in frames of 10 ms up to `ms` after the splash was created.
  void until(int ms) {
    // Time adds up across calls: until(50) after until(30) runs two more frames, and a smaller
    // value runs none.
    while (elapsed < ms) {
      game->frame(10);
      elapsed += 10;
    }
  }
  std::unique_ptr<Game> game;
  int elapsed = 0;
};

// Existing alone is not enough: a sound must also hold data, so empty or retired entries in the
// list are not counted.
int soundsLoaded() {
  int count = 0;
  for (const auto& member : FlxG::sound->list->members)
    if (auto* s = dynamic_cast<flixel::sound::FlxSound*>(member.get()); s && s->exists && s->data()) ++count;
  return count;
}

TEST(FlxSplash, TheEngineShowsItsIntroSplashBeforeTheFirstState) {
  SplashGame g;
  ASSERT_NE(g.splash(), nullptr);
  EXPECT_NE(dynamic_cast<flixel::system::FlxIntroSplash*>(g.splash()), nullptr);
  // "next.create" is absent from the trace: the game's own first state is not created while the
  // splash is showing.
  EXPECT_EQ(joined(), "preGameReset postGameReset preStateSwitch preStateCreate postStateSwitch");
}

TEST(FlxSplash, PartsAppearOnTheirTimersInTheirColours) {
  SplashGame g;
  FlxSplash* s = g.splash();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->_text->get_text(), FlxSplash::ENGINE_NAME);
  struct Case {
    int ms;
    int parts;
    uint32_t labelColor;
  };
  // The times bracket the timers: the second part is missing at 180 ms and present at 190. The
  // label takes the colour of the newest part, and the 2000 ms row shows that the sequence does
  // not start over.
  const Case cases[] = {
      {30, 0, 0xFFFFFF},  {50, 1, 0x00B922},  {180, 1, 0x00B922}, {190, 2, 0xFFC132},
      {340, 3, 0xF5274E}, {500, 4, 0x3641FF}, {640, 5, 0x04CDFB}, {2000, 5, 0x04CDFB},
  };
  for (const Case& c : cases) {
    g.until(c.ms);
    ASSERT_EQ(g.splash(), s) << c.ms;
    EXPECT_EQ(s->_curPart, c.parts) << c.ms;
    EXPECT_EQ(s->_text->get_textColor(), c.labelColor) << c.ms;
    EXPECT_EQ(s->_text->get_text(), FlxSplash::ENGINE_NAME) << c.ms;
  }
  // The five parts make the 100 x 100 logo around the sprite's origin.
  platform::geom::Rectangle box = s->_sprite->graphics().bounds();
  EXPECT_DOUBLE_EQ(box.x, -50);
  EXPECT_DOUBLE_EQ(box.y, -50);
  EXPECT_DOUBLE_EQ(box.width, 100);
  EXPECT_DOUBLE_EQ(box.height, 100);
  // Fading from the fifth part on: both halfway-ish, quadratic ease-out.
  EXPECT_GT(s->_sprite->alpha, 0.0);
  // The fade runs from about 640 ms to between 3600 and 3700, so some 45% has passed at 2000 ms.
  // Quadratic ease-out leaves about 0.55 * 0.55 = 0.3; a linear fade would leave 0.55 and fail
  // this bound.
  EXPECT_LT(s->_sprite->alpha, 0.5);
  EXPECT_DOUBLE_EQ(s->_sprite->alpha, s->_text->alpha);
}

TEST(FlxSplash, RunsBlackUnpausableAndDeafThenRestoresAndSwitchesAfterTheFade) {
  SplashGame g;
  FlxSplash* s = g.splash();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(FlxG::cameras->get_bgColor(), 0xFF000000u);
  EXPECT_FALSE(FlxG::fixedTimestep);
  EXPECT_FALSE(FlxG::autoPause);
  EXPECT_FALSE(FlxG::keys->enabled);
  // Held here so that their parents can still be examined after the splash state is gone.
  Ref<platform::display::Sprite> logo = s->_sprite;
  Ref<platform::text::TextField> label = s->_text;
  ASSERT_NE(logo->parent(), nullptr);
  EXPECT_EQ(label->parent(), logo->parent());

  // Marks the end of the trace so far, so that the search below covers just the events of the
  // switch.
  size_t mark = trace.size();
  g.until(3600);
  EXPECT_EQ(g.splash(), s) << "the fade has not ended yet";
  g.until(3700);
  ASSERT_EQ(g.splash(), nullptr);
  EXPECT_NE(joined(mark).find("preGameStart preStateCreate next.create postGameStart postStateSwitch"),
            std::string::npos)
      << joined(mark);
  EXPECT_TRUE(FlxG::fixedTimestep);
  EXPECT_TRUE(FlxG::autoPause);
  EXPECT_TRUE(FlxG::keys->enabled);
  EXPECT_EQ(logo->parent(), nullptr);
  EXPECT_EQ(label->parent(), nullptr);
}

// A splash entered from a running game, with the settings of each case.
struct Settings {
  bool fixedTimestep;
  bool autoPause;
  bool keysEnabled;
  uint32_t bgColor;
};

class FlxSplashInGame : public ::testing::Test {
 protected:
  Ref<FlxSplash> enter(const Settings& c) {
    // The settings go in before the splash is made, since these are the values it has to remember
    // and bring back.
    FlxG::fixedTimestep = c.fixedTimestep;
    FlxG::autoPause = c.autoPause;
    FlxG::keys->enabled = c.keysEnabled;
    FlxG::cameras->set_bgColor(c.bgColor);
    auto splash = make<FlxSplash>(
        flixel::util::typeLimit::InitialState::toNextState(probe::initial<ProbeState>("after")));
    // Calling create directly leaves the game's current state as it was, so the splash runs beside
    // "first" and the test must end it itself.
    splash->create();
    return splash;
  }
  void expectRestored(const Settings& c, FlxSplash& splash, platform::display::DisplayObject* logo,
                      platform::display::DisplayObject* label) {
    EXPECT_EQ(FlxG::fixedTimestep, c.fixedTimestep);
    EXPECT_EQ(FlxG::autoPause, c.autoPause);
    EXPECT_TRUE(FlxG::keys->enabled) << "the keyboard is on after a splash, whatever it was before";
    EXPECT_EQ(FlxG::cameras->get_bgColor(), c.bgColor);
    EXPECT_EQ(logo->parent(), nullptr);
    EXPECT_EQ(label->parent(), nullptr);
    (void)splash;
  }
  Game game{probe::initial<ProbeState>("first")};
  // Each case leaves its own settings behind; later tests expect the ones a
  // new game starts with.
  const Settings before{FlxG::fixedTimestep, FlxG::autoPause, FlxG::keys->enabled, FlxG::cameras->get_bgColor()};
  // A destructor body runs before the members are destroyed, so the settings are written back
  // while the game still exists.
  ~FlxSplashInGame() override {
    FlxG::fixedTimestep = before.fixedTimestep;
    FlxG::autoPause = before.autoPause;
    FlxG::keys->enabled = before.keysEnabled;
    FlxG::cameras->set_bgColor(before.bgColor);
  }
  // The third row gives fixedTimestep and autoPause different values, so restoring one into the
  // other would show; its colour is also translucent.
  static constexpr Settings cases[] = {
      {true, true, true, 0xFF102030},
      {false, false, false, 0xFFFFFFFF},
      {true, false, false, 0x80112233},
  };
};

TEST_F(FlxSplashInGame, TheOutroRestoresWhatTheSplashChanged) {
  for (const Settings& c : cases) {
    Ref<FlxSplash> s = enter(c);
    Ref<platform::display::Sprite> logo = s->_sprite;
    Ref<platform::text::TextField> label = s->_text;
    bool done = false;
    s->startOutro(runtime::makeFunction([&](runtime::Args) {
      done = true;
      return runtime::Dynamic();
    }));
    // No frame runs in between, so startOutro must call its callback before it returns.
    EXPECT_TRUE(done);
    expectRestored(c, *s, logo.get(), label.get());
    // Destroying after the outro must not disturb what has already been restored.
    s->destroy();
    expectRestored(c, *s, logo.get(), label.get());
  }
}

TEST_F(FlxSplashInGame, DestroyWithoutTheOutroStillRestoresAndStopsItsTimers) {
  for (const Settings& c : cases) {
    Ref<FlxSplash> s = enter(c);
    Ref<platform::display::Sprite> logo = s->_sprite;
    Ref<platform::text::TextField> label = s->_text;
    s->destroy();
    expectRestored(c, *s, logo.get(), label.get());
    // Its timers and fades must not call into the dead splash.
    game.frames(300, 17);
    // 300 frames of 17 ms make 5.1 s, longer than a whole splash, so a surviving timer would have
    // raised the part count by now.
    EXPECT_EQ(s->_curPart, 0);
    EXPECT_EQ(game.state(), game.game->_state.get());
    EXPECT_EQ(dynamic_cast<ProbeState*>(game.state())->name, "first");
  }
}

TEST_F(FlxSplashInGame, MutedSplashesPlayNoJingle) {
  for (bool muted : {false, true}) {
    // Removes sounds left by the previous round, so the count covers this splash alone.
    FlxG::sound->destroy(true);
    FlxSplash::muted = muted;
    Ref<FlxSplash> s = enter(cases[0]);
    EXPECT_EQ(soundsLoaded(), muted ? 0 : 1) << muted;
    s->destroy();
  }
  FlxSplash::muted = false;
}

TEST(FlxSplash, TheJingleIsAShortSoundOfOurOwn) {
  runtime::Dynamic jingle = FlxSplash::jingle();
  // The cast gives null for any other type, so the next check also proves that the jingle is a
  // SoundAsset.
  auto* asset = jingle.as<flixel::sound::SoundAsset>();
  ASSERT_NE(asset, nullptr);
  ASSERT_TRUE(asset->data);
  EXPECT_GT(asset->data->length(), 1000.0);
  EXPECT_LT(asset->data->length(), 2000.0);
  // The notes ring: there is sound right after the first part.
  auto peaks = asset->data->peaksAt(100);
  EXPECT_GT(std::max(peaks.left, peaks.right), 0.05);
  // Comparing pointers shows that a second call hands out the same asset instead of building the
  // sound again.
  EXPECT_EQ(FlxSplash::jingle().as<flixel::sound::SoundAsset>(), asset) << "made once";
}

TEST_F(FlxSplashInGame, AResizeReCentresTheLogoAndReLaysTheLabel) {
  Ref<FlxSplash> s = enter(cases[0]);
  struct Case {
    int width, height;
    double sx, sy;
  };
  const Case sizes[] = {{1280, 720, 1, 1}, {640, 360, 0.5, 0.5}, {1920, 1080, 1.5, 1.25}};
  for (const Case& c : sizes) {
    // The scales are set before onResize, which reads them. In the last case they differ by axis:
    // the logo's y is 540 - 20 * 1.25 = 515, the label's y is 515 + 80 * 1.25 = 615, and the
    // label's width is 1920 / 1.5 = 1280.
    game.game->scaleX = c.sx;
    game.game->scaleY = c.sy;
    s->onResize(c.width, c.height);
    EXPECT_DOUBLE_EQ(s->_sprite->x, c.width * 0.5);
    EXPECT_DOUBLE_EQ(s->_sprite->y, c.height * 0.5 - 20 * c.sy);
    EXPECT_DOUBLE_EQ(s->_text->x, 0);
    EXPECT_DOUBLE_EQ(s->_text->y, s->_sprite->y + 80 * c.sy);
    EXPECT_DOUBLE_EQ(s->_text->get_width(), c.width / c.sx);
    EXPECT_DOUBLE_EQ(s->_sprite->scaleX, c.sx);
    EXPECT_DOUBLE_EQ(s->_text->scaleY, c.sy);
  }
  game.game->scaleX = game.game->scaleY = 1;
  s->destroy();
}

}  // namespace
