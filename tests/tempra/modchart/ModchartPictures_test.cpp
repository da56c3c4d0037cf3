// The demo song drawn offscreen at a fixed time through the modifier
// manager: up-scroll with the essential modifiers as the plain picture,
// its down-scroll twin, a modchart frame that turns both fields, and frames
// of the default set: waves and shrinking, the figure of eight and stealth;
// and the song played with every name of both sets at random values.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/sound/FlxSound.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SoundFrontEnd.h"
#include "math/Vector3.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/backend/VocalGroup.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/Conductor.h"
#include "tempra/data/Song.h"
#include "tempra/modchart/ModManager.h"
#include "tempra/modchart/NamedMap.h"
#include "tempra/modchart/modifiers/FlipModifier.h"
#include "tempra/modchart/modifiers/RotateModifier.h"
#include "tempra/modchart/modifiers/TransformModifier.h"
#include "tempra/objects/Note.h"
#include "tempra/objects/PlayField.h"
#include "tempra/objects/StrumNote.h"
#include "tempra/objects/shader/ColorSwap.h"
#include "tempra/states/DemoSongContent.h"
#include "tempra/states/PlayState.h"
#include "tempra/support/ScreenGame.h"

namespace {

using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::data::Conductor;
using tempra::modchart::ModManager;
using tempra::states::PlayState;

// Runs the demo song in a real PlayState and judges in two ways what the modifier manager did to
// it. The picture tests go through shows(), which opens its own offscreen app, hands the manager
// to an optional callback, steps the clock to 10600 ms and compares the pixels with a stored
// image. The last test opens no app: it sets values on the manager, steps the song itself and has
// brokenSprites() read the sprites' numbers. In both, hold() comes before each frame(), so the
// song position follows from the frame count and not from real time.
class ModchartPictureTest : public game_test::DemoSongContent {
 protected:
  // The demo song 10.6 s in, with `chart` applied to the manager once the
  // song has started; true when the picture matches `golden`.
  void shows(const std::string& golden, const std::function<void(ModManager&)>& chart = {}) {
    testsupport::GlTestContext::release();
    platform::app::Application app;
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    // When no offscreen window can be opened, the picture is skipped instead of failed. GTEST_SKIP
    // and the ASSERT macros return from shows() alone, so it has to stay the last statement of the
    // tests that call it.
    try {
      app.open(config, platform::app::RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    PlayState* s = playing(10500);
    ASSERT_NE(s, nullptr) << shownReport();
    auto* manager = dynamic_cast<ModManager*>(s->modManager.get());
    ASSERT_NE(manager, nullptr);
    // The callback runs once, ahead of the sixteen frames below, so its values have been through
    // those updates when the pixels are read. An empty std::function tests false, which is how a
    // picture without a callback runs.
    if (chart) chart(*manager);
    flixel::FlxG::mouse->set_visible(false);
    app.device().setTarget(nullptr);
    // hold() puts the clock one step short and frame() moves it the last 20 ms: the final pass has
    // shown = 10600, holds at 10580 and ends at 10600, as the assertion after the loop checks.
    for (double shown = 10300; shown <= 10600; shown += 20) {
      hold(*s, shown - 20);
      frame();
    }
    ASSERT_DOUBLE_EQ(Conductor::songPosition, 10600);
    // An EXPECT, so a picture that differs still reaches the clean-up below.
    EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(app.device().readPixels(), 2), golden, 6));
    // The game goes first and the bitmap cache second, both while the app's device is still open;
    // app.close() has to stay last.
    game = nullptr;
    if (flixel::FlxG::bitmap) flixel::FlxG::bitmap->reset();
    app.close();
  }

  static bool finite(const flixel::FlxSprite& s) {
    return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.angle) && std::isfinite(s.scale->x) &&
           std::isfinite(s.scale->y) && std::isfinite(s.alpha);
  }

  // Sprites placed this frame that hold a value that is not finite.
  static int brokenSprites(PlayState& s, int& placed) {
    // The return value covers this call alone, while placed is only added to, so a caller passing
    // the same variable every frame gets a running total.
    int broken = 0;
    for (const Ref<flixel::FlxBasic>& member : s.playFields->members) {
      auto* field = dynamic_cast<tempra::objects::PlayField*>(member.get());
      // Members that are null or of another type fail the cast and count neither as placed nor as
      // broken.
      if (!field) continue;
      for (const Ref<flixel::FlxBasic>& m : field->members)
        if (auto* r = dynamic_cast<tempra::objects::StrumNote*>(m.get())) {
          ++placed;
          const bool ok = finite(*r) && std::isfinite(r->colorSwap->daAlpha);
          broken += ok ? 0 : 1;
        }
    }
    for (const Ref<flixel::FlxBasic>& member : s.notes->members) {
      auto* n = dynamic_cast<tempra::objects::Note*>(member.get());
      if (!n || !n->alive) continue;
      ++placed;
      // isfinite rejects infinities as well as NaN. A note may have no colorSwap, and flash is
      // then left out of the check.
      const bool ok = finite(*n) && std::isfinite(n->alphaMod) && std::isfinite(n->multSpeed) &&
                      (!n->colorSwap || std::isfinite(n->colorSwap->flash));
      broken += ok ? 0 : 1;
    }
    return broken;
  }

};

TEST_F(ModchartPictureTest, TheEssentialModifiersLeaveThePlainPictureAsItWas) {
  shows("playstate_demo_10600ms");
}

TEST_F(ModchartPictureTest, DownScrollPutsTheReceptorsAtTheBottomAndTurnsTheHolds) {
  // Set ahead of shows(), because that call starts the song.
  ClientPrefs::downScroll = true;
  shows("modchart_downscroll_10600ms");
}

TEST_F(ModchartPictureTest, AModchartSplitsOneFieldAndFlipsTurnsAndShrinksTheOther) {
  shows("modchart_turned_10600ms", [](ModManager& m) {
    m.quickRegister(runtime::make<tempra::modchart::modifiers::FlipModifier>(&m).get());
    m.quickRegister(runtime::make<tempra::modchart::modifiers::TransformModifier>(&m).get());
    // The turning point is (584, 304): the middle of 1280 x 720 less 56, half of a 112 px lane. A
    // 112 px square with its top left corner there is centred on (640, 360).
    auto centre = runtime::make<math::Vector3>(1280 * 0.5 - 56, 720 * 0.5 - 56, 0);
    // The prefix given here leads the modifier's value names, hence centerrotateZ below.
    m.quickRegister(
        runtime::make<tempra::modchart::modifiers::RotateModifier>(&m, "center", centre.get()).get());
    // Player 0 gets the split alone and player 1 the other four values, so a value leaking into
    // the wrong field would change the picture.
    m.setValue("split", 1, 0);
    m.setValue("flip", 1, 1);
    m.setValue("confusion", 45, 1);
    m.setValue("transformZ", -1, 1);
    m.setValue("centerrotateZ", 0.3, 1);
  });
}

TEST_F(ModchartPictureTest, TheDefaultSetAtRestLeavesThePlainPictureAsItWas) {
  // Compared with the same image as the essential modifiers alone: registering the default set
  // without setting a value must change nothing visible.
  shows("playstate_demo_10600ms", [](ModManager& m) { m.registerDefaultModifiers(); });
}

TEST_F(ModchartPictureTest, DrunkAndMiniOnThePlayerTipsyAndHiddenOnTheOpponent) {
  shows("modchart_waves_10600ms", [](ModManager& m) {
    m.registerDefaultModifiers();
    m.setValue("drunk", 1, 0);
    m.setValue("mini", 0.5, 0);
    m.setValue("tipsy", 1, 1);
    m.setValue("hidden", 1, 1);
  });
}

TEST_F(ModchartPictureTest, TheFigureOfEightGathersTheReceptorsInTheMiddle) {
  shows("modchart_infinite_10600ms", [](ModManager& m) {
    m.registerDefaultModifiers();
    m.setValue("infinite", 1);
  });
}

TEST_F(ModchartPictureTest, HalfStealthFadesNotesIntoTheirGlow) {
  shows("modchart_stealth_10600ms", [](ModManager& m) {
    m.registerDefaultModifiers();
    m.setValue("stealth", 0.5);
  });
}

TEST_F(ModchartPictureTest, EveryNameAtRandomValuesKeepsEverySpriteFinite) {
  PlayState* s = playing(0);
  ASSERT_NE(s, nullptr) << shownReport();
  auto* manager = dynamic_cast<ModManager*>(s->modManager.get());
  ASSERT_NE(manager, nullptr);
  manager->registerDefaultModifiers();
  std::vector<std::string> names;
  for (const runtime::Dynamic& name : manager->registry->order()) names.push_back(name.toString());
  // With few or no names the loops below would pass while testing next to nothing.
  ASSERT_GT(names.size(), 100u);

  // The fixed seed repeats the same values on each run with the same standard library, so a
  // failure can be reproduced.
  std::mt19937 random(72);
  std::uniform_real_distribution<double> value(-10, 10);
  int placed = 0, broken = 0;
  for (int f = 0; f < 1000; ++f) {
    // New values come at frames 0, 100 and so on to 900: ten sets, each kept for 100 frames or 2 s
    // of song.
    if (f % 100 == 0)
      for (const std::string& name : names) manager->setValue(name, value(random));
    hold(*s, f * 20.0);
    frame();
    broken += brokenSprites(*s, placed);
    ASSERT_EQ(dynamic_cast<PlayState*>(state()), s) << shownReport();
  }
  EXPECT_EQ(broken, 0) << "of " << placed << " sprites placed";
  // Two fields of four receptors over 1000 frames give 8000; the other 10000 ask for more than ten
  // live notes a frame on average.
  EXPECT_GT(placed, 8000 + 10000) << "receptors of both fields every frame, and notes";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
