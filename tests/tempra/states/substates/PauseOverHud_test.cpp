// The pause overlay over the demo song as the player opens it, in both
// scroll directions: the "PAUSED" title clear of every line of the song's
// display (scrolling down, the score line lies where the title stood).
// Golden pictures offscreen and, under Xvfb, in a real window (kept as a
// screenshot); the clearance is checked on the frame's own pixels.
#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxG.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "support/DrawnPixels.h"
#include "support/RunModes.h"
#include "tempra/data/ClientPrefs.h"
#include "tempra/huds/BaseHUD.h"
#include "tempra/states/DemoSongContent.h"
#include "tempra/states/PlayState.h"
#include "tempra/states/substates/ZindlePause.h"
#include "tempra/states/substates/_ZindlePause/Button.h"

namespace {

using flixel::FlxG;
using runtime::Ref;
using tempra::data::ClientPrefs;
using tempra::states::PlayState;
using tempra::states::substates::ZindlePause;
using testsupport::PixelBox;

constexpr int kEnter = 13;

using PauseOverHud = game_test::DemoSongContent;

TEST_F(PauseOverHud, TheTitleStandsClearOfTheSongsDisplayInBothDirections) {
  for (const bool down : {true, false}) {
    SCOPED_TRACE(down ? "down" : "up");
    const std::string name = down ? "pause_over_song_downscroll" : "pause_over_song_upscroll";
    testsupport::shootInEachRunMode(
        {name, 6, name},
        [&](platform::app::Application& app) {
          app.device().setTarget(nullptr);
          flixel::addons::transition::FlxTransitionableState::skipNextTransIn = true;
          ClientPrefs::downScroll = down;
          PlayState* s = playing(10500);
          EXPECT_NE(s, nullptr) << shownReport();
          if (!s) return app.device().readPixels();
          FlxG::mouse->set_visible(false);
          hold(*s, 10560);
          keyDown(kEnter);
          frame();
          keyUp(kEnter);
          frames(10);
          auto* pause = dynamic_cast<ZindlePause*>(s->subState.get());
          EXPECT_NE(pause, nullptr) << "the pause key opened the overlay";
          if (!pause) return app.device().readPixels();
          auto redraw = [&] {
            FlxG::game->draw();
            return app.device().readPixels();
          };
          // Its members in the order it adds them: the veil, the box, the title.
          auto* title = pause->members.size() > 2 ? pause->members[2].get() : nullptr;
          EXPECT_NE(title, nullptr);
          if (!title) return redraw();
          const PixelBox titleShown = testsupport::whereShown(*title, redraw);
          EXPECT_FALSE(titleShown.empty());
          for (const auto& line : s->playHUD->members) {
            if (!line || !line->visible) continue;
            const PixelBox lineShown = testsupport::whereShown(*line, redraw);
            EXPECT_FALSE(titleShown.overlaps(lineShown))
                << "the title at " << titleShown << " lies over " << lineShown;
          }
          // The buttons follow under the title, clear of it.
          for (const auto& member : pause->buttons->members)
            EXPECT_FALSE(titleShown.overlaps(testsupport::whereShown(*member, redraw)));
          return redraw();
        },
        [this] {
          game = nullptr;
          PlayState::instance = nullptr;
          if (FlxG::bitmap) FlxG::bitmap->reset();
        });
  }
}

}  // namespace
