/*
 * Checks the sprite helpers by their visible effects: pixels and golden images for drawing,
 * coordinates for placement, colour transform and alpha for effects. Most cases draw on a fresh
 * transparent canvas, call one helper and read the result back. Drawing goes through the static
 * flashGfx, and fades and flashes run on the global tween manager, so the fixture fixes the game
 * size and clears that manager around each test. Some helpers are also called by name with boxed
 * arguments, to show that scripts get the same defaults.
 */
#include "flixel/util/FlxSpriteUtil.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "support/Golden.h"
#include "flixel/util/StaticCall.h"
#include "flixel/FlxCamera.h"
#include "flixel/animation/SpriteFixture.h"
#include "flixel/tweens/FlxTween.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "runtime/Anon.h"
#include "runtime/Convert.h"

namespace spritetest {
namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::FlxObject;
using flixel::math::FlxPoint;
using flixel::util::RenderStyle;
using flixel::util::FlxColor;
using flixel::util::FlxDirectionFlags;
using flixel::util::LineStyle;
using S = flixel::util::FlxSpriteUtil;
using flixel::util::test::callStatic;

// Gives each test a 640 by 480 game and an empty tween manager. The former size is saved before it
// is overwritten and restored in TearDown, since FlxG's fields are static and would carry over
// into other tests.
class FlxSpriteUtilTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    width = FlxG::width;
    height = FlxG::height;
    FlxG::width = 640;
    FlxG::height = 480;
    // The manager is shared, so a tween left by an earlier test would otherwise advance with the
    // update() calls made here.
    flixel::tweens::FlxTween::globalManager->clear();
  }
  void TearDown() override {
    flixel::tweens::FlxTween::globalManager->clear();
    FlxG::width = width;
    FlxG::height = height;
    SpriteTest::TearDown();
  }
  // A sprite with a bitmap of its own, transparent unless told otherwise.
  static Ref<FlxSprite> canvas(int w, int h, uint32_t argb = 0) {
    auto sprite = runtime::make<FlxSprite>();
    // The last argument asks for a graphic that is not shared. Otherwise two canvases of equal
    // size and colour could use the same bitmap, and drawing on one would show on the other.
    sprite->makeGraphic(w, h, argb, true);
    return sprite;
  }
  static uint32_t at(FlxSprite& s, int x, int y) { return s.get_pixels()->getPixel32(x, y); }
  // Builds the kind of anonymous record a script passes where C++ code passes a LineStyle; without
  // arguments it has no fields.
  static Dynamic anon(std::vector<runtime::Anon::Field> fields = {}) {
    return Dynamic(static_cast<runtime::Object*>(runtime::makeAnon(std::move(fields)).get()));
  }
  int32_t width = 0, height = 0;
};

// --- drawing ---

TEST_F(FlxSpriteUtilTest, ShapesMatchTheirGoldenImages) {
  auto circle = canvas(40, 20);
  S::drawCircle(circle.get());
  EXPECT_TRUE(testsupport::matchesGolden(circle->get_pixels()->toImage(), "flixel-util/spriteutil-circle"));

  auto rects = canvas(32, 32);
  // Sets thickness 2 and an opaque red line; the five empty initializers leave the other options
  // unset for the helper to fill in.
  LineStyle outline{2, FlxColor(0xFFFF0000), {}, {}, {}, {}, {}};
  S::drawRect(rects.get(), 2, 2, 12, 12);
  S::drawRect(rects.get(), 18, 18, 10, 10, FlxColor(0xFF0000FF), &outline);
  EXPECT_TRUE(testsupport::matchesGolden(rects->get_pixels()->toImage(), "flixel-util/spriteutil-rects"));

  auto round = canvas(32, 24);
  S::drawRoundRect(round.get(), 2, 2, 28, 20, 12, 12, FlxColor(0xFF00FF00));
  EXPECT_TRUE(testsupport::matchesGolden(round->get_pixels()->toImage(), "flixel-util/spriteutil-roundrect"));

  auto polygon = canvas(32, 32);
  // The edges of this star cross each other, so its golden image also pins how the overlapping
  // middle is filled.
  std::vector<FlxPoint> star = {FlxPoint(16, 1), FlxPoint(30, 30), FlxPoint(2, 12), FlxPoint(30, 12),
                                FlxPoint(2, 30)};
  S::drawPolygon(polygon.get(), star, FlxColor(0xFFFFCC00));
  EXPECT_TRUE(testsupport::matchesGolden(polygon->get_pixels()->toImage(), "flixel-util/spriteutil-polygon"));
}

// A rectangle from 0 with size 10 covers pixels 0 to 9, so pixel 10 must stay transparent.
TEST_F(FlxSpriteUtilTest, DrawRectFillsWhiteAndOutlinesOnlyWithALineStyle) {
  auto plain = canvas(20, 20);
  S::drawRect(plain.get(), 0, 0, 10, 10);
  EXPECT_EQ(at(*plain, 0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(at(*plain, 9, 9), 0xFFFFFFFFu);
  EXPECT_EQ(at(*plain, 10, 10), 0u);

  auto outlined = canvas(20, 20);
  // Only the thickness is set. A 2 pixel stroke is centred on the left edge at x 4 and covers x 3
  // to 5, so pixel (4, 9) shows the line and (9, 9) the fill.
  LineStyle style;
  style.thickness = 2;
  S::drawRect(outlined.get(), 4, 4, 10, 10, FlxColor::WHITE, &style);
  EXPECT_EQ(at(*outlined, 4, 9), 0xFF000000u) << "an absent line colour is opaque black";
  EXPECT_EQ(at(*outlined, 9, 9), 0xFFFFFFFFu);
  // Drawing completes the caller's style in place: pixelHinting becomes false and miterLimit 3. A
  // caller that reuses the style will find these values set.
  ASSERT_TRUE(style.pixelHinting && style.miterLimit);
  EXPECT_FALSE(*style.pixelHinting);
  EXPECT_EQ(*style.miterLimit, 3);
  EXPECT_FALSE(style.color) << "the black default is not written back";

  // Scripts pass an anonymous record and get it back completed.
  auto scripted = canvas(20, 20);
  Dynamic record = anon({{runtime::Symbol("thickness"), Dynamic(2)}});
  // The empty Dynamic takes the place of the fill colour, so the line style can follow it while
  // the fill still uses its default.
  callStatic("flixel.util.FlxSpriteUtil", "drawRect",
             {runtime::toDynamic(scripted), Dynamic(4), Dynamic(4), Dynamic(10), Dynamic(10), Dynamic(), record});
  auto* a = record.as<runtime::Anon>();
  EXPECT_EQ(a->get(runtime::Symbol("pixelHinting")).isTrue(), false);
  // A missing field would also fail to be true, so the type check is what shows that false was
  // really stored.
  EXPECT_TRUE(a->get(runtime::Symbol("pixelHinting")).isBool());
  EXPECT_EQ(a->get(runtime::Symbol("miterLimit")).asFloat(), 3);
  EXPECT_EQ(at(*scripted, 9, 9), 0xFFFFFFFFu) << "an absent fill colour is white";
}

// The decision looks at the whole colour value, not its alpha. 0x00FF0000 is fully transparent yet
// still starts a fill, so the graphics object is not empty; with plain 0 it is.
TEST_F(FlxSpriteUtilTest, OnlyTheFillValueZeroStartsNoFill) {
  for (uint32_t color : {0u, 0x00FF0000u, 0x80FF0000u}) {
    // flashGfx is static and used by every draw, so empty() can hold for the value 0 only if no
    // shape from an earlier draw is left in it.
    S::beginDraw(FlxColor(color));
    S::flashGfx->drawRect(0, 0, 4, 4);
    S::flashGfx->endFill();
    EXPECT_EQ(S::flashGfx->empty(), color == 0) << std::hex << color;
  }
}

TEST_F(FlxSpriteUtilTest, CircleDefaultsToTheMiddleOfTheFrame) {
  // On a 40 by 20 frame the centre is (20, 10) and the radius 20 / 2 = 10, so the circle reaches
  // from x 10 to 30. Columns 11 and 28 lie inside, 8 and 31 outside.
  auto absent = canvas(40, 20);
  S::drawCircle(absent.get());
  EXPECT_EQ(at(*absent, 20, 10), 0xFFFFFFFFu);
  EXPECT_EQ(at(*absent, 11, 10), 0xFFFFFFFFu);
  EXPECT_EQ(at(*absent, 28, 10), 0xFFFFFFFFu);
  EXPECT_EQ(at(*absent, 8, 10), 0u) << "radius is half the smaller side";
  EXPECT_EQ(at(*absent, 31, 10), 0u);

  auto explicitMiddle = canvas(40, 20);
  // An x of -1 and a radius of 0 select the defaults, while y 10 is the middle given outright.
  // Comparing the encoded images covers every pixel.
  S::drawCircle(explicitMiddle.get(), -1, 10, 0);
  EXPECT_EQ(explicitMiddle->get_pixels()->encodePng(), absent->get_pixels()->encodePng());
}

TEST_F(FlxSpriteUtilTest, LinesAndCurvesGetTheWhiteDefaultStyle) {
  auto line = canvas(20, 10);
  // At y 5.5 a line of thickness 1 spans exactly 5 to 6, so row 5 is fully white and not blended
  // over two rows.
  S::drawLine(line.get(), 0, 5.5, 20, 5.5);
  EXPECT_EQ(at(*line, 10, 5), 0xFFFFFFFFu);
  EXPECT_EQ(at(*line, 10, 2), 0u);
  EXPECT_EQ(at(*line, 10, 8), 0u);

  LineStyle style;
  style.color = FlxColor(0xFF00FF00);
  auto curve = canvas(20, 20);
  // The ends lie at y 10 and the control point at -10, so the middle of the curve is at 0.25 * 10
  // + 0.5 * -10 + 0.25 * 10 = 0. That is the top border, which cuts off part of the stroke, so the
  // test asks for a minimum alpha there instead of full opacity.
  S::drawCurve(curve.get(), 0, 10, 10, -10, 20, 10, 0, &style);
  EXPECT_EQ(*style.thickness, 1);
  EXPECT_EQ(style.color->value(), 0xFF00FF00u) << "a given colour is kept";
  EXPECT_EQ(at(*curve, 10, 10), 0u) << "no fill colour draws only the curve";
  EXPECT_GT(at(*curve, 10, 0) >> 24, 0x80u) << "the apex of the bend";
  EXPECT_EQ(at(*curve, 10, 0) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(FlxSpriteUtilTest, PolygonKeepsItsVerticesAndAnEmptyOneDrawsNothing) {
  auto sprite = canvas(10, 10);
  std::vector<FlxPoint> vertices = {FlxPoint(0, 0), FlxPoint(10, 0), FlxPoint(10, 10)};
  // Remembers the point objects themselves, so the check notices a helper that consumes the
  // caller's list or replaces points in it, even with equal coordinates.
  std::vector<flixel::math::FlxBasePoint*> before;
  for (auto& p : vertices) before.push_back(p.ptr());
  S::drawPolygon(sprite.get(), vertices);
  ASSERT_EQ(vertices.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(vertices[i].ptr(), before[i]);
  EXPECT_EQ(at(*sprite, 8, 2), 0xFFFFFFFFu);

  // With no vertices the helper logs one warning, returns the same sprite and leaves its pixels
  // alone.
  LogCapture warnings(LogStyle::WARNING());
  auto untouched = canvas(10, 10);
  untouched->dirty = false;
  std::vector<FlxPoint> none;
  EXPECT_EQ(S::drawPolygon(untouched.get(), none), untouched.get());
  EXPECT_EQ(warnings.lines.size(), 1u);
  EXPECT_EQ(at(*untouched, 5, 5), 0u);
}

TEST_F(FlxSpriteUtilTest, DrawingMarksDirtyAndFillOnlyWhenPixelsAreNotTheFramePixels) {
  auto sprite = canvas(8, 8);
  sprite->dirty = false;
  S::drawRect(sprite.get(), 0, 0, 2, 2);
  EXPECT_TRUE(sprite->dirty);

  // With a separate framePixels bitmap, a fill of the pixels does not show until the frame is
  // rebuilt, so dirty must be set.
  sprite->framePixels = runtime::make<platform::display::BitmapData>(8, 8, true, 0u);
  sprite->dirty = false;
  S::fill(sprite.get(), FlxColor(0xFF112233));
  EXPECT_TRUE(sprite->dirty);
  EXPECT_EQ(at(*sprite, 7, 7), 0xFF112233u);

  // Now both names refer to one bitmap. The fill is already in the frame, so no rebuild is
  // requested.
  sprite->framePixels = sprite->get_pixels();
  sprite->dirty = false;
  S::fill(sprite.get(), FlxColor(0xFF445566));
  EXPECT_FALSE(sprite->dirty);
  EXPECT_EQ(at(*sprite, 0, 0), 0xFF445566u);
}

TEST_F(FlxSpriteUtilTest, AlphaMaskCopiesTheMaskAlphaIntoACopy) {
  auto source = bitmap(4, 4, 0xFF336699);
  auto mask = bitmap(4, 4, 0x00000000);
  mask->setPixel32(1, 2, 0x80FFFFFF);
  // Starts smaller than the source on purpose: reading pixel (1, 2) afterwards works only if the
  // output took over the 4 by 4 size.
  auto output = canvas(2, 2);
  EXPECT_EQ(S::alphaMask(output.get(), Dynamic(source), Dynamic(mask)), output.get());
  // Colour comes from the source and alpha from the mask: 0xFF336699 with mask alpha 0x80 gives
  // 0x80336699. Where the mask alpha is 0 the colour bits are still kept.
  EXPECT_EQ(at(*output, 1, 2), 0x80336699u);
  EXPECT_EQ(at(*output, 0, 0), 0x00336699u);
  EXPECT_EQ(source->getPixel32(1, 2), 0xFF336699u) << "the source is not changed";

  // If an asset cannot be loaded the result is null and the output keeps the very same bitmap
  // object.
  auto before = output->get_pixels();
  EXPECT_EQ(S::alphaMask(output.get(), Dynamic("no/such/asset.png"), Dynamic(mask)), nullptr);
  EXPECT_EQ(output->get_pixels(), before);
}

TEST_F(FlxSpriteUtilTest, ScriptsReachTheHelpersWithTheirDefaults) {
  const char* cls = "flixel.util.FlxSpriteUtil";
  auto byName = canvas(40, 20);
  callStatic(cls, "drawCircle", {runtime::toDynamic(byName)});
  auto direct = canvas(40, 20);
  S::drawCircle(direct.get());
  EXPECT_EQ(byName->get_pixels()->encodePng(), direct->get_pixels()->encodePng());

  // Null produces a new record with an opaque white line of thickness 1. The colour is stored as a
  // signed 32-bit integer, hence the casts to uint32_t before comparing.
  Dynamic made = callStatic(cls, "getDefaultLineStyle", {Dynamic()});
  auto* style = made.as<runtime::Anon>();
  ASSERT_TRUE(style);
  EXPECT_EQ(uint32_t(style->get(runtime::Symbol("color")).asInt()), 0xFFFFFFFFu);
  EXPECT_EQ(style->get(runtime::Symbol("thickness")).asFloat(), 1);

  // An existing record is completed and handed back, not copied, and a colour already in it is
  // kept.
  Dynamic given = anon({{runtime::Symbol("color"), Dynamic(int32_t(0xFF00FF00))}});
  EXPECT_EQ(callStatic(cls, "getDefaultLineStyle", {given}).asObject(), given.asObject());
  EXPECT_EQ(uint32_t(given.as<runtime::Anon>()->get(runtime::Symbol("color")).asInt()), 0xFF00FF00u);

  EXPECT_EQ(flixel::util::test::readStatic(cls, "flashGfxSprite").asObject(), S::flashGfxSprite.get());
}

// --- placement ---

TEST_F(FlxSpriteUtilTest, ScreenWrapMovesOnceHalfTheFrameIsPast) {
  struct Case {
    double x, y, wantX, wantY;
  };
  // The frame is 32 wide, so the left limit is -16: there the sprite jumps to 640, while -15
  // stays. The far side waits until the sprite is wholly outside: 639 stays and 640 goes to 0. The
  // vertical limits work the same way with 480.
  const Case cases[] = {
      {-16, 10, 640, 10}, {-15, 10, -15, 10}, {640, 10, 0, 10},
      {639, 10, 639, 10}, {10, -16, 10, 480}, {10, 480, 10, 0},
  };
  for (const Case& c : cases) {
    auto sprite = canvas(32, 32);
    sprite->set_x(c.x);
    sprite->set_y(c.y);
    S::screenWrap(sprite.get());
    EXPECT_EQ(sprite->x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(sprite->y, c.wantY) << c.x << "," << c.y;
  }
  auto leftOff = canvas(32, 32);
  leftOff->set_x(-20);
  // The false turns off wrapping at the left edge, so -20 stays although it is past the limit of
  // -16.
  S::screenWrap(leftOff.get(), false);
  EXPECT_EQ(leftOff->x, -20);
}

TEST_F(FlxSpriteUtilTest, BoundAppliesTheUpperLimitLast) {
  struct Case {
    double x, minX, maxX, want;
  };
  // The lower limit is applied first, then the upper one less the frame width. For x 50 within 100
  // to 110 that is 100, then 110 - 32 = 78, which ends up below the minimum.
  const Case cases[] = {
      {700, 0, 0, 640 - 32},  // max 0 is the game width
      {-5, 0, 0, 0},
      {50, 100, 110, 78},  // narrower than the frame: max - frame
      {300, 0, 320, 288},
  };
  for (const Case& c : cases) {
    auto sprite = canvas(32, 16);
    sprite->set_x(c.x);
    // No vertical limits are passed, so y falls back to the game height: 900 becomes 480 - 16 =
    // 464.
    sprite->set_y(900);
    S::bound(sprite.get(), c.minX, c.maxX);
    EXPECT_EQ(sprite->x, c.want) << c.x;
    EXPECT_EQ(sprite->y, 480 - 16);
  }
}

TEST_F(FlxSpriteUtilTest, CameraBoundAndWrapUseTheScreenBounds) {
  auto camera = runtime::make<FlxCamera>(0, 0, 200, 100, 1);
  // With zoom 1 and this scroll, the 200 pixel wide camera shows world x 50 to 250. The expected
  // positions below are written as 50 plus the position on screen.
  camera->scroll->set(50, 0);
  auto sprite = canvas(20, 20);
  sprite->set_x(45);  // 5 pixels past the left edge on screen
  sprite->set_y(40);
  S::cameraBound(sprite.get(), camera.get());
  EXPECT_EQ(sprite->x, 50);
  EXPECT_EQ(sprite->y, 40);

  // The right edge would lie at 265, so the sprite is pulled back to 250 - 20 = 230.
  sprite->set_x(50 + 195);
  S::cameraBound(sprite.get(), camera.get());
  EXPECT_EQ(sprite->x, 50 + 180);

  auto leaving = canvas(20, 20);
  leaving->set_x(50 + 201);
  S::cameraWrap(leaving.get(), camera.get(), FlxDirectionFlags::LEFT);
  EXPECT_EQ(leaving->x, 50 + 201) << "only the left edge wraps";
  S::cameraWrap(leaving.get(), camera.get());
  // A sprite that left on the right comes back just outside the left edge, at 30, and so slides
  // into view. One at 29 has left on the left and goes to 250.
  EXPECT_EQ(leaving->x, 50 - 20);
  leaving->set_x(50 - 21);
  S::cameraWrap(leaving.get(), camera.get());
  EXPECT_EQ(leaving->x, 50 + 200);
}

TEST_F(FlxSpriteUtilTest, SpacePlacesRowsAndWarnsWhenEmpty) {
  // The start position (7, 9) matches no target used below, so a coordinate that was left alone
  // can be recognised.
  auto make = [](std::vector<double> widths) {
    std::vector<Ref<FlxObject>> objects;
    for (double w : widths) objects.push_back(runtime::make<FlxObject>(7.0, 9.0, w, 5.0));
    return objects;
  };
  auto raw = [](const std::vector<Ref<FlxObject>>& objects) {
    std::vector<FlxObject*> out;
    for (auto& o : objects) out.push_back(o.get());
    return out;
  };
  auto fixed = make({10, 10, 10});
  // The spacing is the distance between left edges here, giving x 100, 110 and 120. The start y of
  // 200 is not used, because no vertical spacing is passed.
  S::space(raw(fixed), 100, 200, 10.0);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(fixed[i]->x, 100 + 10.0 * i);
    EXPECT_EQ(fixed[i]->y, 9) << "no vertical spacing leaves y alone, the first one's too";
  }

  auto bounded = make({10, 20, 30});
  // With the last flag set, the spacing is a gap between objects and each width is added: 100,
  // then 100 + 10 + 4 = 114, then 114 + 20 + 4 = 138.
  S::space(raw(bounded), 100, 0, 4.0, {}, true);
  EXPECT_EQ(bounded[0]->x, 100);
  EXPECT_EQ(bounded[1]->x, 114);
  EXPECT_EQ(bounded[2]->x, 138);

  auto called = make({10, 10});
  std::vector<std::pair<double, double>> seen;
  S::space(raw(called), 0, 0, 5.0, 1.0, false, [&](FlxObject*, double x, double y) { seen.push_back({x, y}); });
  EXPECT_EQ(seen, (std::vector<std::pair<double, double>>{{0, 0}, {5, 1}}));
  EXPECT_EQ(called[1]->x, 7) << "a callback places instead of moving";

  LogCapture warnings(LogStyle::WARNING());
  S::space({}, 0, 0, 1.0);
  EXPECT_EQ(warnings.lines.size(), 1u);
}

// --- effects ---

TEST_F(FlxSpriteUtilTest, TintsAndBrightness) {
  struct Case {
    const char* name;
    std::function<void(FlxSprite*)> apply;
    double multiplier, offset;
  };
  // Brightness b scales by 1 - |b| and, when positive, adds 255 * b: 0.5 gives 0.5 and 127.5,
  // rounded to 128. A tint scales by 1 - alpha and adds its colour weighted by alpha, so full
  // white gives 0 and 255.
  const Case cases[] = {
      {"brightness -1 is black", [](FlxSprite* s) { S::setBrightness(s, -1); }, 0, 0},
      {"brightness 0 is neutral", [](FlxSprite* s) { S::setBrightness(s, 0); }, 1, 0},
      {"brightness 0.5", [](FlxSprite* s) { S::setBrightness(s, 0.5); }, 0.5, 128},
      {"tint of alpha 0 is neutral", [](FlxSprite* s) { S::setTint(s, FlxColor(0x00FFFFFF)); }, 1, 0},
      {"full white tint", [](FlxSprite* s) { S::setTint(s, FlxColor(0xFFFFFFFF)); }, 0, 255},
  };
  for (const Case& c : cases) {
    auto sprite = canvas(4, 4);
    c.apply(sprite.get());
    // The inputs affect red, green and blue alike, so reading a different channel in each check
    // covers all three.
    EXPECT_DOUBLE_EQ(sprite->colorTransform.redMultiplier, c.multiplier) << c.name;
    EXPECT_DOUBLE_EQ(sprite->colorTransform.blueMultiplier, c.multiplier) << c.name;
    EXPECT_DOUBLE_EQ(sprite->colorTransform.greenOffset, c.offset) << c.name;
    EXPECT_DOUBLE_EQ(sprite->colorTransform.alphaMultiplier, 1) << c.name;
  }
}

TEST_F(FlxSpriteUtilTest, FlashTintStartsAtTheColourAlphaAndFadesOut) {
  auto sprite = canvas(4, 4);
  int done = 0;
  S::flashTint(sprite.get(), FlxColor(0x80FF0000), 1, {}, [&] { ++done; });
  // A step of zero time applies the tween's starting value without advancing the fade.
  flixel::tweens::FlxTween::globalManager->update(0);
  // Alpha byte 128: multiplier 1 - 128/255, red offset round(255 * 128/255).
  EXPECT_NEAR(sprite->colorTransform.redMultiplier, 1 - 128.0 / 255, 1e-9);
  EXPECT_EQ(sprite->colorTransform.redOffset, 128);
  // Steps past the duration of 1, so the transform must be exactly neutral again and the callback
  // must have run. The further update below shows that it is not called twice.
  flixel::tweens::FlxTween::globalManager->update(2);
  EXPECT_EQ(sprite->colorTransform.redMultiplier, 1);
  EXPECT_EQ(sprite->colorTransform.redOffset, 0);
  EXPECT_EQ(done, 1);
  flixel::tweens::FlxTween::globalManager->update(1);
  EXPECT_EQ(done, 1);
}

TEST_F(FlxSpriteUtilTest, FadesTweenTheAlpha) {
  auto sprite = canvas(4, 4);
  sprite->set_alpha(0.5);
  int done = 0;
  // The true resets alpha to 0 before fading. Without the reset the fade would begin at 0.5 and
  // stand at 0.75 halfway through, not at the 0.5 expected below.
  S::fadeIn(sprite.get(), 1, true, runtime::makeFunction([&](runtime::Args) {
              ++done;
              return Dynamic();
            }));
  EXPECT_EQ(sprite->alpha, 0);
  flixel::tweens::FlxTween::globalManager->update(0.5);
  EXPECT_NEAR(sprite->alpha, 0.5, 1e-9);
  flixel::tweens::FlxTween::globalManager->update(1);
  EXPECT_EQ(sprite->alpha, 1);
  EXPECT_EQ(done, 1);

  // Passes no callback, so finishing the fade must also work without one.
  S::fadeOut(sprite.get(), 2);
  flixel::tweens::FlxTween::globalManager->update(3);
  EXPECT_EQ(sprite->alpha, 0);
}

}  // namespace
}  // namespace spritetest
