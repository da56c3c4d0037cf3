// Golden pictures of effect sprites drawn offscreen: a wave, a seeded
// glitch, the three outline modes, and a rainbow after an outline in one
// chain.
#include <gtest/gtest.h>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/addons/effects/chainable/FlxEffectSprite.h"
#include "flixel/addons/effects/chainable/FlxGlitchEffect.h"
#include "flixel/addons/effects/chainable/FlxOutlineEffect.h"
#include "flixel/addons/effects/chainable/FlxRainbowEffect.h"
#include "flixel/addons/effects/chainable/FlxWaveEffect.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace effectstest {
namespace {

namespace chain = flixel::addons::effects::chainable;

// Supplies one picture and one way of hosting effects, so the golden images differ by their
// effects and not by their source.
class ChainableGoldenTest : public EffectsTest {
 protected:
  // A 36 x 28 picture in horizontal bands of colour with two holes and a
  // notch, so outlines have inner edges and waves visible rows.
  static Ref<BitmapData> holed() {
    auto b = make<BitmapData>(36, 28, true, 0);
    // Integer division gives each run of four rows one colour, seven bands in all.
    for (int y = 0; y < 28; ++y) b->fillRect({0, double(y), 36, 1}, frameColor(y / 4));
    // Filling with 0 replaces the pixels instead of blending, so the areas become fully
    // transparent. The third one touches the left and bottom edges and forms the notch.
    b->fillRect({6, 6, 8, 6}, 0);
    b->fillRect({22, 14, 6, 8}, 0);
    b->fillRect({0, 20, 4, 8}, 0);
    return b;
  }
  Ref<chain::FlxEffectSprite> host(FlxCamera& view, double x, double y,
                                   std::initializer_list<Dynamic> effects) {
    auto target = keep(make<FlxSprite>(0, 0, Dynamic(holed())));
    // The array keeps the order of the arguments, which is the order in which the effects are
    // applied.
    auto list = make<runtime::Array>();
    for (const Dynamic& e : effects) list->push(e);
    auto s = keep(make<chain::FlxEffectSprite>(target, list));
    s->set_camera(&view);
    s->setPosition(x, y);
    return s;
  }
};

TEST_F(ChainableGoldenTest, Wave) {
  ZINDLE_REQUIRE_GL(device);
  addontest::GlCanvas canvas(*device, 120, 60);
  auto view = make<FlxCamera>(0, 0, 120, 60, 1);
  auto wave = make<chain::FlxWaveEffect>(chain::FlxWaveMode::START, 6, 0.5, 3.0, 4);
  // No update runs before the draw, so the time is set by hand to a fixed point of the wave and
  // the picture is the same on each run.
  wave->_time = 1.2;
  host(*view, 12, 16, {Dynamic(wave)})->draw();
  auto all = make<chain::FlxWaveEffect>(chain::FlxWaveMode::ALL, 5, 0.5, 3.0, 3,
                                        chain::FlxWaveDirection::VERTICAL, 0.5);
  all->_time = 0.4;
  host(*view, 68, 16, {Dynamic(all)})->draw();
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/effect-wave", 3));
}

TEST_F(ChainableGoldenTest, SeededGlitch) {
  ZINDLE_REQUIRE_GL(device);
  // Must come before the effects are made and drawn. Both hosts take from the same random
  // sequence, so their order is part of the picture.
  seed(1234);
  addontest::GlCanvas canvas(*device, 120, 60);
  auto view = make<FlxCamera>(0, 0, 120, 60, 1);
  host(*view, 12, 16, {Dynamic(make<chain::FlxGlitchEffect>(5, 2))})->draw();
  host(*view, 68, 12,
       {Dynamic(make<chain::FlxGlitchEffect>(4, 3, 0.05, chain::FlxGlitchDirection::VERTICAL))})
      ->draw();
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/effect-glitch", 3));
}

TEST_F(ChainableGoldenTest, OutlineModes) {
  ZINDLE_REQUIRE_GL(device);
  addontest::GlCanvas canvas(*device, 150, 50);
  auto view = make<FlxCamera>(0, 0, 150, 50, 1);
  double x = 8;
  for (auto mode :
       {chain::FlxOutlineMode::FAST, chain::FlxOutlineMode::NORMAL, chain::FlxOutlineMode::PIXEL_BY_PIXEL}) {
    host(*view, x, 10, {Dynamic(make<chain::FlxOutlineEffect>(mode, 0xFF102080u, 2))})->draw();
    // A picture 36 wide with an outline of 2 on both sides takes 40, which leaves a gap of 8. The
    // hosts stand at x 8, 56 and 104 and end at 142, within the canvas of 150.
    x += 48;
  }
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/effect-outline", 3));
}

TEST_F(ChainableGoldenTest, RainbowAfterOutline) {
  ZINDLE_REQUIRE_GL(device);
  addontest::GlCanvas canvas(*device, 60, 50);
  auto view = make<FlxCamera>(0, 0, 60, 50, 1);
  auto outline = make<chain::FlxOutlineEffect>(chain::FlxOutlineMode::NORMAL, 0xFFFFFFFFu, 2);
  auto rainbow = make<chain::FlxRainbowEffect>(0.6, 1.0, 5.0, 120.0);
  // The outline comes first, so the rainbow works on the outlined picture. In the other order the
  // outline would stay white.
  host(*view, 12, 10, {Dynamic(outline), Dynamic(rainbow)})->draw();
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/effect-rainbow-outline", 3));
}

}  // namespace
}  // namespace effectstest
