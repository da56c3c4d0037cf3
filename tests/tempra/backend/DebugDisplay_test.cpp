#include "tempra/backend/DebugDisplay.h"

#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/SignalFrontEnd.h"
#include "flixel/util/FlxStringUtil.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/system/Clock.h"
#include "platform/text/TextField.h"
#include "runtime/Function.h"
#include "support/Golden.h"

namespace {

using flixel::FlxG;
using tempra::backend::DebugDisplay;

class DebugDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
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

}  // namespace
