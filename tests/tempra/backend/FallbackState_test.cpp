/*
 * Runs the fallback screen inside a live game and checks its layout, its bobbing title, its way on
 * to the title screen and how it copes with its own failures. show() makes the screen the game's
 * first state and runs one frame; fallback() and member() then reach into the current state. Keys
 * go in through tap(), and time passes through frame(), frames() and runSteps(). The memory test
 * hooks the shared FlxG::signals and takes its hook out before it judges the numbers.
 */
#include "tempra/backend/FallbackState.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "flixel/FlxG.h"
#include "flixel/FlxSprite.h"
#include "flixel/addons/transition/FlxTransitionableState.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/input/mouse/FlxMouse.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "flixel/text/FlxTextBorderStyle.h"
#include "platform/app/Application.h"
#include "platform/gl/GLDevice.h"
#include "runtime/Error.h"
#include "support/RunModes.h"
#include "tempra/Paths.h"
#include "tempra/states/TitleState.h"
#include "tempra/support/ScreenGame.h"

namespace {

using flixel::FlxG;
using flixel::addons::transition::FlxTransitionableState;
using flixel::text::FlxText;
using flixel::text::FlxTextBorderStyle;
using runtime::Dynamic;
using runtime::Ref;
using tempra::backend::FallbackState;

constexpr int kEnter = 13;
// The report ends in a newline, and the layout test expects the field to hold it unchanged,
// newline included.
const char* const kReport = "Error caught:Null access\nCallstack:\nsource/a.hx (line 10)\nsource/b.hx (line 20)\n";

class FallbackStateTest : public game_test::ScreenGameTest {
 protected:
  void SetUp() override {
    ScreenGameTest::SetUp();
    // Set before the game starts, so that no opening transition is still running when a test taps
    // a key or takes a picture.
    FlxTransitionableState::skipNextTransIn = true;
  }
  // A fallback screen as the game's first, with the game object's way
  // back, or none.
  void show(bool withCallback = true) {
    // Stays null when withCallback is false, and the screen is then built with that null as its
    // way on.
    Ref<runtime::Function> toTitle;
    if (withCallback)
      toTitle = runtime::makeFunction([](runtime::Args) {
        FlxG::switchState(flixel::util::typeLimit::NextState::of<tempra::states::TitleState>());
        return Dynamic();
      });
    // The maker holds its own copy of toTitle, which keeps the function alive after show() has
    // returned.
    start(flixel::FlxGame::InitialState::fromMaker([toTitle] {
      return Ref<flixel::FlxState>(runtime::make<FallbackState>(kReport, toTitle));
    }));
    frame();
  }
  // Null once the current state is another kind of screen, which is how the tests tell that the
  // game has moved on.
  FallbackState* fallback() const { return dynamic_cast<FallbackState*>(state()); }
  // Frames until the game has run `count` steps since it started.
  void runSteps(int count) {
    while (game->stepCount < count) frame();
  }
  // Gives null when the member is of another type, so callers check before use. An index past the
  // end throws from at(), and the fallback screen must still be the current state.
  template <class T>
  T* member(size_t i) const {
    return dynamic_cast<T*>(fallback()->members.at(i).get());
  }
};

TEST_F(FallbackStateTest, ItLaysOutThePictureTheTitleTheReportAndThePrompt) {
  show();
  ASSERT_NE(fallback(), nullptr);
  ASSERT_EQ(fallback()->members.size(), 4u);

  auto* picture = member<flixel::FlxSprite>(0);
  ASSERT_NE(picture, nullptr);
  EXPECT_DOUBLE_EQ(picture->get_width(), 1280);
  EXPECT_DOUBLE_EQ(picture->get_height(), 720);
  // No picture was written for this test, so the key is the built-in one.
  EXPECT_EQ(picture->graphic->key, FallbackState::kPicture) << "the program's own picture";

  struct Text {
    const char* name;
    size_t index;
    std::string text;
    int32_t size;
    uint32_t color;
    std::string alignment;
  };
  const Text texts[] = {
      {"title", 1, "ERROR", 46, 0xFF0000, "left"},
      {"report", 2, kReport, 32, 0xFFFFFF, "center"},
      {"prompt", 3, "Press Confirm to continue.", 32, 0xFFFFFF, "center"},
  };
  for (const Text& t : texts) {
    auto* field = member<FlxText>(t.index);
    ASSERT_NE(field, nullptr) << t.name;
    EXPECT_EQ(field->get_text(), t.text) << t.name;
    EXPECT_EQ(field->get_size(), t.size) << t.name;
    // The mask drops the alpha byte: 0xFFFF0000 compares equal to the table's 0xFF0000.
    EXPECT_EQ(field->color & 0xFFFFFF, t.color) << t.name;
    EXPECT_EQ(field->get_alignment(), t.alignment) << t.name;
    EXPECT_EQ(FlxTextBorderStyle::tag(field->borderStyle.get()), FlxTextBorderStyle::OUTLINE) << t.name;
    EXPECT_EQ(field->borderColor, 0xFF000000u) << t.name;
    EXPECT_EQ(field->get_font(), tempra::Paths::font("vcr.ttf")) << t.name;
  }
  auto* title = member<FlxText>(1);
  EXPECT_DOUBLE_EQ(title->x, (1280 - title->get_width()) / 2);
  auto* report = member<FlxText>(2);
  // A margin of 25 on both sides leaves a field of 1280 - 2 * 25 = 1230.
  EXPECT_DOUBLE_EQ(report->x, 25);
  EXPECT_DOUBLE_EQ(report->get_fieldWidth(), 1230);
  EXPECT_DOUBLE_EQ(report->y, (720 - report->get_height()) / 2);
  auto* prompt = member<FlxText>(3);
  EXPECT_DOUBLE_EQ(prompt->x, 0);
  EXPECT_DOUBLE_EQ(prompt->y, 720 - 57);
  EXPECT_DOUBLE_EQ(prompt->get_fieldWidth(), 1280);
}

TEST_F(FallbackStateTest, TheTitleBobsBetween25And70EveryTwoSeconds) {
  show();
  auto* title = member<FlxText>(1);
  ASSERT_NE(title, nullptr);
  // The tween began with the screen, before the first step of 0.02 s.
  struct Sample {
    int steps;
    double y;
  };
  // One way takes 100 steps of 0.02 s, so step 50 is the middle and step 200 is back at 25. The
  // last row is a quarter into the next rise: 0.5 - cos(pi/4)/2 is about 0.146, so y is about
  // 31.6. Motion at an even speed would give 36.25 there, so this row pins the easing.
  const Sample samples[] = {
      {50, 47.5}, {100, 70}, {150, 47.5}, {200, 25}, {225, 25 + 45 * (0.5 - std::cos(M_PI / 4) / 2)}};
  for (const Sample& s : samples) {
    // The count runs from the start of the game, not from the last sample, so the rows must stay
    // in rising order.
    runSteps(s.steps);
    // In the middle of its path the title moves about 0.7 pixels a step, so 0.2 still catches a
    // tween that is one step off.
    EXPECT_NEAR(title->y, s.y, 0.2) << s.steps;
  }
}

TEST_F(FallbackStateTest, ThePictureIsTheContentsWhereThereIsOne) {
  writePng("assets/shared/images/uhoh.png", 4, 2, 0xFF00FF00);
  show();
  auto* picture = member<flixel::FlxSprite>(0);
  ASSERT_NE(picture, nullptr);
  // The graphic keeps the file's 4 pixels while the sprite is stretched over the screen.
  EXPECT_EQ(picture->graphic->width, 4);
  EXPECT_DOUBLE_EQ(picture->get_width(), 1280);
}

TEST_F(FallbackStateTest, ConfirmLeadsToTheTitleScreen) {
  show();
  FallbackState* screen = fallback();
  // Switched on first, so that the false below can come only from the confirm key.
  screen->persistentUpdate = true;
  tap(kEnter);
  EXPECT_FALSE(screen->persistentUpdate);
  int n = 0;
  // Leaving may take several frames. The bound of 40 turns a screen that never leaves into a
  // failed check, not an endless loop.
  while (!dynamic_cast<tempra::states::TitleState*>(state()) && n < 40) {
    frame();
    ++n;
  }
  EXPECT_NE(dynamic_cast<tempra::states::TitleState*>(state()), nullptr);
}

TEST_F(FallbackStateTest, ConfirmWithoutAWayOnReportsItThroughTheGuard) {
  show(false);
  tap(kEnter);
  // Waits until the screen shows another message than the report it began with. The comparison is
  // by content, since warningMessage is a string.
  for (int n = 0; n < 40 && fallback() && fallback()->warningMessage == kReport; ++n) frame();
  ASSERT_NE(fallback(), nullptr);
  // rfind with position 0 matches only at the start, so whatever follows the message, such as a
  // call stack, is free to differ.
  EXPECT_EQ(fallback()->warningMessage.rfind("Error caught:FallbackState: there is no continueCallback", 0), 0u)
      << fallback()->warningMessage;
}

TEST_F(FallbackStateTest, WithoutPlayersTheScreenStays) {
  show();
  tempra::backend::PlayerSettings::reset();
  tap(kEnter);
  frames(40);
  EXPECT_NE(fallback(), nullptr);
  EXPECT_TRUE(errors.empty());
}

// Fails whenever it updates.
class Failing : public flixel::FlxBasic {
 public:
  void update(double) override { throw runtime::Error("still broken"); }
};

size_t heapInUse() {
  // glibc counts blocks it maps directly in hblkhd and not in uordblks, so large buffers would be
  // missed without the sum.
  struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

TEST_F(FallbackStateTest, AFallbackThatKeepsFailingKeepsMemoryFlat) {
  // Gives each fallback screen a failing member as it is created, so the replacement for a failed
  // screen fails in its turn.
  auto breakEvery = FlxG::signals->preStateCreate.add([](flixel::FlxState* created) {
    if (auto* screen = dynamic_cast<FallbackState*>(created)) screen->add(runtime::make<Failing>().get());
  });
  show();
  int fallbacks = 0;
  const flixel::FlxState* last = nullptr;
  auto run = [&](int count) {
    for (int i = 0; i < count; ++i) {
      frame();
      if (state() != last) ++fallbacks, last = state();
    }
  };
  // The first 100 frames are a warm-up, so that what is allocated once does not count as growth.
  run(100);
  malloc_trim(0);
  const size_t before = heapInUse();
  const int fallbacksBefore = fallbacks;
  run(600);
  malloc_trim(0);
  const size_t after = heapInUse();
  FlxG::signals->preStateCreate.remove(breakEvery);
  EXPECT_GE(fallbacks - fallbacksBefore, 10) << "each failure brings a new fallback screen";
  // The 2 MiB are for the whole run of 600 frames, not for each screen.
  EXPECT_LT(after, before + 2 * 1024 * 1024) << before << " -> " << after;
}

// The same picture offscreen and, under Xvfb, in a real window, whose
// frame is also kept as a screenshot in the test folder.
TEST_F(FallbackStateTest, TheScreenAsItShows) {
  // The font has to be in the test's own asset folder before show() lays out the text.
  std::filesystem::create_directories(root + "/assets/fonts");
  std::filesystem::copy_file(std::string(ZINDLE_BUILD_DIR) + "/assets/fonts/vcr.ttf", root + "/assets/fonts/vcr.ttf");
  testsupport::shootInEachRunMode(
      {"fallback_screen", 6, "fallback_screen"},
      [this](platform::app::Application& app) {
        FlxTransitionableState::skipNextTransIn = true;
        show();
        // The pointer would otherwise be part of the picture.
        FlxG::mouse->set_visible(false);
        // The title at the top of its bob.
        app.device().setTarget(nullptr);
        // Step 100 is a turning point of the bob, at y 70, where a step more or less hardly moves
        // the title.
        runSteps(100);
        return app.device().readPixels();
      },
      [this] { endGame(); });
}

}  // namespace
