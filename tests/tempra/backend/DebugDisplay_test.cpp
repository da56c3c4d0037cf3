/*
 * Feeds the frame-rate overlay frames of a chosen length on a clock the tests move themselves,
 * then checks its figures, colour, rebuilds and pixels. One fixture drives the overlay alone; the
 * other builds on it and presents the overlay twice per frame on a GL target, once through a
 * presenter that is told the picture version and may reuse its last painting, once through one
 * that paints afresh. Equal pixels with fewer paints show that the version follows the look.
 */
#include "tempra/backend/DebugDisplay.h"

#include <gtest/gtest.h>

#include <functional>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/OverlayPresenter.h"
#include "platform/display/Sprite.h"
#include "platform/gl/GLDevice.h"
#include "platform/gl/RenderTarget.h"
#include "platform/system/Clock.h"
#include "platform/text/TextField.h"
#include "runtime/Function.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace {

using flixel::FlxG;
using tempra::backend::DebugDisplay;

class DebugDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source counts in millionths of a millisecond and holds this fixture, so TearDown has to
    // take it away again.
    platform::system::Clock::setSource([this] { return nowMs * 1000000; });
    savedUpdate_ = FlxG::updateFramerate;
    savedDraw_ = FlxG::drawFramerate;
    FlxG::updateFramerate = FlxG::drawFramerate = 60;
    overlay = runtime::make<DebugDisplay>();
  }
  void TearDown() override {
    overlay = nullptr;
    platform::system::Clock::setSource({});
    FlxG::updateFramerate = savedUpdate_;
    FlxG::drawFramerate = savedDraw_;
  }
  // The clock and the frame time given to the overlay advance by the same amount: the first dates
  // the frames, the second adds up to the next rebuild.
  void frames(int count, int ms) {
    for (int i = 0; i < count; ++i) {
      nowMs += ms;
      overlay->__enterFrame(ms);
    }
  }
  std::string text() const { return overlay->text->get_text(); }
  uint32_t colour() const { return overlay->text->get_textColor() & 0xFFFFFF; }

  int64_t nowMs = 5000;
  runtime::Ref<DebugDisplay> overlay;

 private:
  int32_t savedUpdate_ = 60, savedDraw_ = 60;
};

TEST_F(DebugDisplayTest, ShowsTheRateCappedAtTheUpdateRateWithTheMemoryInUse) {
  EXPECT_EQ(text(), "FPS: ");
  frames(120, 16);
  EXPECT_EQ(overlay->currentFPS, 60) << "62 frames a second show the update rate";
  const std::string prefix = "FPS: 60 \u2022 Memory: ";
  ASSERT_EQ(text().substr(0, prefix.size()), prefix);
  std::string memory = text().substr(prefix.size());
  EXPECT_TRUE(memory.ends_with("B")) << memory;
  EXPECT_EQ(colour(), 0xFFFFFFu);
}

TEST_F(DebugDisplayTest, TurnsRedBelowHalfTheDrawRate) {
  // A frame counts while it is at most a second old. At 35 ms the ages run from 0 to 980, which
  // makes 29 frames and is below half of 60; at 34 ms they run to 986, which makes 30 and is not.
  struct Case {
    int ms, fps;
    uint32_t colour;
  } cases[] = {{35, 29, 0xFF0000}, {34, 30, 0xFFFFFF}};
  for (const Case& c : cases) {
    overlay = runtime::make<DebugDisplay>();
    frames(90, c.ms);
    EXPECT_EQ(overlay->currentFPS, c.fps) << c.ms;
    EXPECT_EQ(colour(), c.colour) << c.ms;
  }
}

TEST_F(DebugDisplayTest, RebuildsAfterEvery100MsOfFrames) {
  int rebuilds = 0;
  overlay->updateText = runtime::makeFunction([&](runtime::Args) {
    ++rebuilds;
    return runtime::Dynamic();
  });
  frames(60, 16);
  EXPECT_EQ(rebuilds, 7);
  FlxG::signals->postStateSwitch.dispatch();
  frames(60, 16);
  EXPECT_EQ(rebuilds, 7) << "the default builder is back after a state switch";
  EXPECT_EQ(text().substr(0, 8), "FPS: 60 ");
}

TEST_F(DebugDisplayTest, NotUpdatingFreezesTheTextButNotTheMeasure) {
  frames(120, 16);
  std::string frozen = text();
  overlay->updating = false;
  // These 4800 ms push the earlier 16 ms frames out of the count. The ages then run from 0 to 1000
  // in steps of 40, which gives 26.
  frames(120, 40);
  EXPECT_EQ(text(), frozen);
  EXPECT_EQ(overlay->currentFPS, 26) << "a stamp exactly a second old still counts";
}

TEST_F(DebugDisplayTest, TheUnderlayIsTranslucentBlackAndFiveWider) {
  frames(20, 16);
  EXPECT_EQ(overlay->underlay->bitmapData->getPixel32(0, 0), 0x6F000000u);
  EXPECT_DOUBLE_EQ(overlay->underlay->scaleX, overlay->text->get_width() + 5);
  EXPECT_DOUBLE_EQ(overlay->underlay->scaleY, overlay->text->get_height());
}

TEST_F(DebugDisplayTest, Picture) {
  // A fixed line, so the picture does not follow the memory in use.
  runtime::WeakRef<DebugDisplay> weak(overlay.get());
  // The function is stored in the overlay itself, so a strong reference would keep the overlay
  // alive through its own member.
  overlay->updateText = runtime::makeFunction([weak](runtime::Args) {
    weak.get()->text->set_text("FPS: 60 \u2022 Memory: 12.5MB");
    weak.get()->text->set_textColor(0xFFFFFFFF);
    return runtime::Dynamic();
  });
  frames(20, 16);
  auto canvas = runtime::make<platform::display::BitmapData>(260, 40, true, 0xFF3070A0);
  platform::geom::Matrix placed = overlay->localMatrix();
  canvas->draw(*overlay, &placed);
  EXPECT_TRUE(testsupport::matchesGolden(canvas->toImage(), "debug-display", 8));
}

// The overlay on a GL target as the game shows it: a presenter told the
// overlay's picture version beside one that paints every frame. Both must
// show the same pixels after every frame, while the first paints only when
// the picture changed.
class DebugDisplayOnScreenTest : public DebugDisplayTest {
 protected:
  void SetUp() override {
    DebugDisplayTest::SetUp();
    device = testsupport::GlTestContext::device();
    // Leaves SetUp early with device null, and TearDown still runs, hence the check there.
    if (!device) GTEST_SKIP() << "no GL context can be made here";
    target = device->createRenderTarget(320, 80);
    device->setTarget(target.get());
    root = runtime::make<platform::display::Sprite>();
    root->addChild(overlay.get());
  }
  void TearDown() override {
    if (device) device->setTarget(nullptr);
    root = nullptr;
    DebugDisplayTest::TearDown();
  }
  // One frame of `ms`; false, with a failure, when the two pictures differ.
  bool frame(int ms = 16) {
    frames(1, ms);
    // Both presentations start from a cleared target and are read back before the next clear, so
    // the cached one must put its picture there again even when it does not paint.
    device->clear(0);
    cached.present(*root, *device, overlay->pictureVersion());
    const auto kept = device->readPixels();
    device->clear(0);
    painted.present(*root, *device);
    const auto fresh = device->readPixels();
    EXPECT_EQ(cached.lastArea(), painted.lastArea());
    return kept.pixels == fresh.pixels;
  }
  // A builder that shows `line`, as the default one shows its figures.
  void showLine() {
    // The member line is read at each rebuild, so assigning it later changes the text from the
    // next refresh on.
    overlay->updateText = runtime::makeFunction([this](runtime::Args) {
      overlay->text->set_text(line);
      overlay->text->set_textColor(0xFFFFFFFF);
      return runtime::Dynamic();
    });
  }

  platform::gl::GLDevice* device = nullptr;
  std::shared_ptr<platform::gl::RenderTarget> target;
  runtime::Ref<platform::display::Sprite> root;
  platform::display::OverlayPresenter cached, painted;
  std::string line = "FPS: 60 \u2022 Memory: 12.5MB";
};

TEST_F(DebugDisplayOnScreenTest, PaintsOnlyWhenTheTextChanges) {
  showLine();
  for (int i = 0; i < 60; ++i) ASSERT_TRUE(frame()) << "frame " << i;
  EXPECT_EQ(painted.paints(), 60);
  EXPECT_EQ(cached.paints(), 2) << "the first text, then the line its builder shows at every refresh";
  line = "FPS: 59 \u2022 Memory: 12.5MB";
  // Ten frames are 160 ms, enough for a refresh to pick up the new line; refreshes with an
  // unchanged text cost no paint.
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(frame()) << "frame " << i;
  EXPECT_EQ(cached.paints(), 3);
}

TEST_F(DebugDisplayOnScreenTest, TheDefaultTextPaintsAtMostAtEachRefresh) {
  for (int i = 0; i < 120; ++i) ASSERT_TRUE(frame()) << "frame " << i;
  EXPECT_GE(cached.paints(), 2);
  EXPECT_LE(cached.paints(), 1 + 13) << "refreshes come after 100 ms of frames, about every seventh frame";
}

// Whatever else changes how the overlay looks paints it again, once. The
// frames take no time, so no refresh comes between.
TEST_F(DebugDisplayOnScreenTest, AnyChangeToItsLookPaintsItOnce) {
  using platform::text::TextFormat;
  // Uses up the first paint, so the rows below start from a picture already kept.
  ASSERT_TRUE(frame(0));
  struct Case {
    const char* what;
    std::function<void(DebugDisplay&)> change;
  } cases[] = {
      {"moved", [](DebugDisplay& d) { d.x += 3; }},
      {"scaled with the window", [](DebugDisplay& d) { d.scaleX = d.scaleY = 1.5; }},
      {"faded", [](DebugDisplay& d) { d.alpha = 0.5; }},
      {"text moved", [](DebugDisplay& d) { d.text->x = 4; }},
      {"text background", [](DebugDisplay& d) {
         d.text->background = true;
         d.text->backgroundColor = 0x336699;
       }},
      {"part of the text recoloured", [](DebugDisplay& d) {
         TextFormat red;
         red.color = 0xFF0000;
         d.text->setTextFormat(red, 0, 3);
       }},
      {"more of it recoloured", [](DebugDisplay& d) {
         // Same colour as the row before, on the next characters: only the range differs, and that
         // alone must count as a change.
         TextFormat red;
         red.color = 0xFF0000;
         d.text->setTextFormat(red, 3, 5);
       }},
      {"underlay pixel", [](DebugDisplay& d) { d.underlay->bitmapData->setPixel32(0, 0, 0xFF00FF00u); }},
      {"underlay stretched", [](DebugDisplay& d) { d.underlay->scaleY = 40; }},
      {"underlay hidden", [](DebugDisplay& d) { d.underlay->visible = false; }},
  };
  // Changes pile up on one overlay. The underlay is hidden last, as its other changes could not be
  // seen otherwise.
  for (const Case& c : cases) {
    const int before = cached.paints();
    c.change(*overlay);
    ASSERT_TRUE(frame(0)) << c.what;
    // A second frame without a change must reuse the picture, which is why the count rises by one
    // and not two.
    ASSERT_TRUE(frame(0)) << c.what;
    EXPECT_EQ(cached.paints(), before + 1) << c.what;
  }
}

TEST_F(DebugDisplayOnScreenTest, AChildItCannotSeeIntoPaintsEveryFrame) {
  showLine();
  ASSERT_TRUE(frame());
  auto shape = runtime::make<platform::display::Sprite>();
  shape->graphics().beginFill(0x00FF00, 1);
  shape->graphics().drawRect(0, 0, 20, 10);
  // The overlay cannot tell whether the drawing of a foreign child has changed, so it gives up
  // reuse for as long as the child is there.
  overlay->addChild(shape.get());
  const int before = cached.paints();
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame()) << i;
  EXPECT_EQ(cached.paints(), before + 3);
  overlay->removeChild(shape.get());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(frame()) << i;
  // Three paints with the child, then one without it: the removal is painted once and the next two
  // frames reuse that picture.
  EXPECT_EQ(cached.paints(), before + 4);
}

}  // namespace
