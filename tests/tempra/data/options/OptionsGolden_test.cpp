// The options overlays as they show offscreen, through the real colour-swap
// shader: Graphics on its Anti-Aliasing row with the preview, the lane
// colour menu browsing and editing, and the quant menu settled on row 5;
// the options screen itself on its second entry, and the key bindings
// scrolled so that rows cross both edges of their band.

#include <gtest/gtest.h>

#include <functional>

#include "flixel/FlxG.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/util/typeLimit/NextState.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/data/options/ControlsSubState.h"
#include "tempra/data/options/GraphicsSettingsSubState.h"
#include "tempra/data/options/NoteOffsetState.h"
#include "tempra/data/options/OptionsFixture.h"
#include "tempra/objects/SnowEmitter.h"

namespace {

using namespace options_test;
using flixel::FlxG;
using tempra::data::ClientPrefs;
using namespace tempra::data::options;

class OptionsGoldenTest : public OptionsTest {
 protected:
  OptionsGoldenTest() { startInSetUp = false; }

  // Opens the overlay `open` makes over a fresh host, runs `settle` and
  // compares the frame with the golden image `name`.
  void shoot(const std::function<void()>& open, const std::function<void()>& settle,
             const std::string& name) {
    testsupport::GlTestContext::release();
    platform::app::Application app;
    platform::app::WindowConfig config;
    config.width = 1280;
    config.height = 720;
    config.resizable = false;
    try {
      app.open(config, platform::app::RunMode::Offscreen);
      testsupport::GlTestContext::keepDriverLoaded();
    } catch (const std::exception& e) {
      GTEST_SKIP() << e.what();
    }
    startHost();
    open();
    FlxG::mouse->set_visible(false);
    app.device().setTarget(nullptr);
    settle();
    EXPECT_TRUE(testsupport::matchesGolden(testsupport::boxShrink(app.device().readPixels()), name, 6));
    if (game->_state) game->_state->destroy();
    game->_state = nullptr;
    game = nullptr;
    if (FlxG::bitmap) FlxG::bitmap->reset();
    app.close();
  }
  static void colours() {
    ClientPrefs::arrowHSV = runtime::makeArray(
        {Dynamic(tempra_test::list({0, 0, 0})), Dynamic(tempra_test::list({90, 40, 0})),
         Dynamic(tempra_test::list({-120, -50, 20})), Dynamic(tempra_test::list({180, 100, -40}))});
  }
  using Dynamic = runtime::Dynamic;
};

TEST_F(OptionsGoldenTest, GraphicsOnAntiAliasingWithThePreview) {
  ClientPrefs::globalAntialiasing = true;
  shoot([this] { OptionsTest::open(runtime::make<GraphicsSettingsSubState>()); }, [this] { frames(30); },
        "options_graphics");
}

TEST_F(OptionsGoldenTest, TheLaneColourMenuBrowsingAndEditing) {
  colours();
  NotesSubState::curSelected = 1;
  NotesSubState::typeSelected = 0;
  shoot([this] { OptionsTest::open(runtime::make<NotesSubState>()); }, [this] { frames(10); },
        "options_lane_colours_browsing");
  shoot([this] { OptionsTest::open(runtime::make<NotesSubState>()); },
        [this] {
          frames(6);
          press(kEnter);
          frames(3);
        },
        "options_lane_colours_editing");
}

TEST_F(OptionsGoldenTest, TheQuantMenuSettledOnRowFive) {
  ClientPrefs::noteSkin = "Quants";
  QuantNotesSubState::curSelected = 5;
  QuantNotesSubState::typeSelected = 0;
  shoot([this] { OptionsTest::open(runtime::make<QuantNotesSubState>()); }, [this] { frames(40); },
        "options_quant_colours_row5");
}

TEST_F(OptionsGoldenTest, TheOptionsScreenOnItsSecondEntry) {
  ClientPrefs::globalAntialiasing = true;
  shoot(
      [this] {
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
        FlxG::switchState(flixel::util::typeLimit::NextState::of<OptionsState>());
        frames(2);
      },
      [this] {
        press(kDown);
        frames(5);
      },
      "options_hub_controls_entry");
}

TEST_F(OptionsGoldenTest, KeyBindingsClippedToTheirBand) {
  ControlsSubState::curSelected = 15;
  ControlsSubState::curAlt = true;
  shoot(
      [this] {
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
        FlxG::switchState(flixel::util::typeLimit::NextState::of<OptionsState>());
        frames(2);
        press(kDown);
        press(kEnter);
        frames(2);
      },
      [this] {
        // Halfway through a glide, so rows stand across both edges.
        frames(40);
        press(kDown);
        frames(4);
      },
      "options_key_bindings_clipped");
  ControlsSubState::curSelected = -1;
  ControlsSubState::curAlt = false;
}

TEST_F(OptionsGoldenTest, TheOffsetScreenAtTwelveMilliseconds) {
  ClientPrefs::noteOffset = 12;
  ClientPrefs::lowQuality = true;
  shoot(
      [this] {
        flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
        FlxG::switchState(flixel::util::typeLimit::NextState::of<NoteOffsetState>());
        frames(2);
        // The snow falls at random: hidden, the picture is the same every run.
        for (const auto& member : state()->members)
          if (auto* snow = dynamic_cast<tempra::objects::SnowEmitter*>(member.get()))
            snow->set_visible(false);
      },
      [this] { frames(3); }, "options_offset_screen");
}

}  // namespace
