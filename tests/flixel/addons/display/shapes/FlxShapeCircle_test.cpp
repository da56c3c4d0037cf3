/*
 * Checks how shapes size, place and redraw their bitmaps, mostly through circles. A setter leaves
 * the bitmap alone until the next draw(), which redraws it once and fits the canvas to shape plus
 * stroke, while width, height and offset keep describing the shape without its stroke. The fixture
 * makes circles on a shared camera and destroys them at the end; shapes made outside its helper
 * are destroyed by their own test. Later tests cover tweening, creation by name and a reference
 * picture.
 */
#include "flixel/addons/display/shapes/FlxShapeCircle.h"

#include <gtest/gtest.h>

#include "flixel/addons/AddonFixture.h"
#include "flixel/tweens/FlxTweenManager.h"
#include "platform/display/BitmapData.h"
#include "runtime/Anon.h"
#include "runtime/Type.h"
#include "support/Golden.h"

namespace addontest {
namespace {

using flixel::addons::display::shapes::FlxShape;
using flixel::addons::display::shapes::FlxShapeCircle;
using flixel::addons::display::shapes::FlxShapeType;

// A circle that counts how often its bitmap is redrawn.
class CountingCircle : public FlxShapeCircle {
  RUNTIME_OBJECT(CountingCircle)
 public:
  void drawSpecificShape(const platform::geom::Matrix* matrix) override {
    ++redraws;
    FlxShapeCircle::drawSpecificShape(matrix);
  }
  int redraws = 0;
};

// A null thickness is left out of the record, not stored as null, which gives the "absent" case
// below. The colour goes in as a signed 32-bit value with the same bits.
Dynamic line(Dynamic thickness, uint32_t color = 0xFF202020) {
  auto record = runtime::makeAnon();
  if (!thickness.isNull()) record->set(runtime::Symbol("thickness"), thickness);
  record->set(runtime::Symbol("color"), Dynamic(int32_t(color)));
  return Dynamic(record);
}

// The alpha-weighted centre of a bitmap's pixels.
std::pair<double, double> centroid(const platform::display::BitmapData& b) {
  // Sampling at pixel centres, hence the 0.5, puts the middle of an even 20-pixel canvas at 10 and
  // not 9.5. The bitmap needs at least one pixel with alpha: with a sum of 0 the division gives
  // NaN, which fails the comparisons.
  double sum = 0, sx = 0, sy = 0;
  for (int y = 0; y < b.height(); ++y)
    for (int x = 0; x < b.width(); ++x) {
      const double a = b.getPixel32(x, y) >> 24;
      sum += a;
      sx += a * (x + 0.5);
      sy += a * (y + 0.5);
    }
  return {sx / sum, sy / sum};
}

class FlxShapeTest : public AddonTest {
 protected:
  void TearDown() override {
    for (auto& s : made) s->destroy();
    AddonTest::TearDown();
  }
  // The type parameter lets a test substitute a subclass such as CountingCircle and still have it
  // destroyed in TearDown.
  template <class T = FlxShapeCircle>
  Ref<T> circle(double radius, Dynamic style, uint32_t fill = 0xFF3080E0) {
    auto c = make<T>(0, 0, radius, style, fill);
    c->set_camera(camera.get());
    made.push_back(c);
    return c;
  }
  Ref<FlxCamera> camera = make<FlxCamera>(0, 0, 100, 100, 1);
  std::vector<Ref<flixel::FlxSprite>> made;
};

TEST_F(FlxShapeTest, TheStrokeSizesTheCanvasAndTheOffsetHidesIt) {
  struct Case {
    double thickness;
    int canvas;
    double offset;
    double centre;
  };
  // Radius 10 gives a diameter of 20, and the canvas adds the thickness once: 20 + 2 = 22. The
  // offset is half the thickness, so the stroke spills evenly around a 20-pixel hitbox. With
  // thickness 1 the canvas is 21, yet the circle is centred on 10, not 10.5.
  const Case cases[] = {{2, 22, 1, 11}, {1, 21, 0.5, 10}, {0, 20, 0, 10}};
  for (const Case& c : cases) {
    auto shape = circle(10, line(Dynamic(c.thickness)));
    EXPECT_DOUBLE_EQ(shape->get_strokeBuffer(), c.thickness);
    shape->draw();
    auto pixels = shape->get_pixels();
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width(), c.canvas) << c.thickness;
    EXPECT_EQ(pixels->height(), c.canvas) << c.thickness;
    EXPECT_DOUBLE_EQ(shape->width, 20) << c.thickness;
    EXPECT_DOUBLE_EQ(shape->height, 20) << c.thickness;
    EXPECT_DOUBLE_EQ(shape->offset->x, c.offset) << c.thickness;
    EXPECT_DOUBLE_EQ(shape->offset->y, c.offset) << c.thickness;
    auto [cx, cy] = centroid(*pixels);
    EXPECT_NEAR(cx, c.centre, 0.1) << c.thickness;
    EXPECT_NEAR(cy, c.centre, 0.1) << c.thickness;
    EXPECT_EQ(shape->shape_id, FlxShapeType::CIRCLE);
  }
}

TEST_F(FlxShapeTest, TheThicknessIsReadAsANumber) {
  struct Case {
    const char* name;
    Dynamic style;
    double buffer;
  };
  // Thickness is converted, not required to be a number: true counts as 1, false and a missing
  // value as 0. A circle reserves the thickness once and a plain FlxShape twice, so 3.5 gives
  // buffers of 3.5 and 7 and a stroke offset of 1.75.
  const Case cases[] = {{"no record", Dynamic(), 0},
                        {"absent", line(Dynamic()), 0},
                        {"true", line(Dynamic(true)), 1},
                        {"false", line(Dynamic(false)), 0},
                        {"a number", line(Dynamic(3.5)), 3.5}};
  for (const Case& c : cases) {
    auto shape = circle(4, c.style);
    EXPECT_DOUBLE_EQ(shape->get_strokeBuffer(), c.buffer) << c.name;
    auto plain = make<FlxShape>(0, 0, 10, 10, c.style, 0xFFFFFFFF);
    EXPECT_DOUBLE_EQ(plain->get_strokeBuffer(), c.buffer * 2) << c.name;
    EXPECT_DOUBLE_EQ(plain->getStrokeOffsetX(), c.buffer * 0.5) << c.name;
    plain->destroy();
  }
}

TEST_F(FlxShapeTest, EachSetterRedrawsOnceAtTheNextDraw) {
  auto shape = circle<CountingCircle>(8, line(Dynamic(1)));
  // This draw uses up the redraw owed from construction; without it the first setter's count would
  // include that one.
  shape->draw();
  ASSERT_EQ(shape->redraws, 1);
  const std::pair<const char*, std::function<void(CountingCircle&)>> setters[] = {
      {"fillColor", [](CountingCircle& c) { c.set_fillColor(0xFFFF0000); }},
      {"lineStyle", [](CountingCircle& c) { c.set_lineStyle(line(Dynamic(2))); }},
      {"shapeWidth", [](CountingCircle& c) { c.set_shapeWidth(16); }},
      {"shapeHeight", [](CountingCircle& c) { c.set_shapeHeight(16); }},
      {"radius", [](CountingCircle& c) { c.set_radius(9); }},
  };
  for (const auto& [name, set] : setters) {
    const int before = shape->redraws;
    set(*shape);
    EXPECT_EQ(shape->redraws, before) << name << ": nothing until the draw";
    shape->draw();
    // The second draw shows that the first one cleared the pending state: a setter costs one
    // redraw, not one per frame.
    shape->draw();
    EXPECT_EQ(shape->redraws, before + 1) << name;
  }
}

TEST_F(FlxShapeTest, ARedrawFitsTheCanvasToTheNewSizeOrClearsInPlace) {
  auto shape = circle(10, line(Dynamic(2)));
  shape->draw();
  auto first = shape->graphic;
  shape->set_fillColor(0xFF00FF00);
  shape->draw();
  EXPECT_EQ(shape->graphic, first);  // same size: cleared and redrawn in place
  // (11, 11) is the middle of the 22-pixel canvas, well inside the stroke, so it shows the new
  // fill.
  EXPECT_EQ(shape->get_pixels()->getPixel32(11, 11), 0xFF00FF00u);
  shape->set_radius(11);
  shape->draw();
  EXPECT_NE(shape->graphic, first);
  // Diameter 22 plus stroke 2 makes 24, and the centre moves to 12. The old 22-pixel canvas would
  // have cut the circle off.
  EXPECT_EQ(shape->get_pixels()->width(), 24);
  EXPECT_DOUBLE_EQ(shape->width, 22);
  auto [cx, cy] = centroid(*shape->get_pixels());
  EXPECT_NEAR(cx, 12, 0.1);  // whole, not clipped into the old canvas
}

TEST_F(FlxShapeTest, CanvasSidesBelowOneBecomeOne) {
  for (auto [w, h] : {std::pair{0.5, -3.0}, std::pair{0.0, 0.0}}) {
    auto shape = make<FlxShape>(0, 0, w, h, Dynamic(), 0xFFFFFFFF);
    EXPECT_EQ(shape->get_pixels()->width(), 1);
    EXPECT_EQ(shape->get_pixels()->height(), 1);
    shape->destroy();
  }
}

// The radius runs from 4 to 48 over 120 steps of 1/60 s, so the canvas changes size many times. If
// replaced graphics stayed in the cache, its size would climb with them. The count is taken after
// the first draw so that the shape's own graphic is already in it.
TEST_F(FlxShapeTest, AGrowingRadiusKeepsTheCacheTheSameSize) {
  auto shape = circle(4, line(Dynamic(2)));
  shape->draw();
  const size_t cached = FlxG::bitmap->_cache->size();
  auto manager = make<flixel::tweens::FlxTweenManager>();
  auto values = runtime::makeAnon();
  values->set(runtime::Symbol("radius"), Dynamic(48.0));
  manager->tween(Dynamic(shape), Dynamic(values), 2.0);
  for (int frame = 0; frame < 120; ++frame) {
    manager->update(1.0 / 60);
    shape->draw();
    camera->clearDrawStack();
  }
  // Proves that the tween really moved the radius; with a still circle the cache check would pass
  // for nothing.
  EXPECT_GT(shape->radius, 30);
  EXPECT_EQ(FlxG::bitmap->_cache->size(), cached);
  manager->clear();
}

TEST_F(FlxShapeTest, ScriptsMakeShapesByName) {
  const runtime::Dynamic args[] = {Dynamic(5), Dynamic(6), Dynamic(7), line(Dynamic(1)),
                                   Dynamic(int32_t(0xFF112233))};
  // This local hides the fixture's list of the same name, so the shape is not recorded there and
  // is destroyed by hand below. The count given to Args has to match the array.
  const Dynamic made = runtime::Type::createInstance(
      runtime::Type::resolveClass("flixel.addons.display.shapes.FlxShapeCircle"), runtime::Args(args, 5));
  auto* shape = made.as<FlxShapeCircle>();
  ASSERT_NE(shape, nullptr);
  EXPECT_DOUBLE_EQ(shape->radius, 7);
  EXPECT_EQ(shape->fillColor, 0xFF112233u);
  const runtime::EnumInfo* kinds = runtime::Type::resolveEnum("flixel.addons.display.shapes.FlxShapeType");
  ASSERT_NE(kinds, nullptr);
  EXPECT_EQ(kinds->constructors().size(), 11u);
  EXPECT_EQ(kinds->create("LIGHTNING")->index(), int(FlxShapeType::LIGHTNING));
  shape->destroy();
}

TEST_F(FlxShapeTest, GoldenCircles) {
  // Cells are 34 pixels wide because the largest canvas is 2 * 14 + 5 = 33; a thicker stroke or
  // larger radius would run into the next cell.
  auto sheet = make<platform::display::BitmapData>(4 * 34, 34, true, 0u);
  int x = 0;
  for (double thickness : {0.0, 1.0, 2.0, 5.0}) {
    auto shape = circle(14, line(Dynamic(thickness), 0xFFF0F0F0), 0x803080E0);
    shape->draw();
    auto pixels = shape->get_pixels();
    sheet->copyPixels(*pixels, pixels->rect(), {double(x), 0});
    x += 34;
  }
  // The draws were needed for the bitmaps alone, so what they queued on the camera is dropped
  // before TearDown destroys the shapes.
  camera->clearDrawStack();
  EXPECT_TRUE(testsupport::matchesGolden(sheet->toImage(), "flixel-addons/shape-circles"));
}

}  // namespace
}  // namespace addontest
