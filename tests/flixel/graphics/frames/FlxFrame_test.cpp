/*
 * Checks single frames cut from a graphic: the matrices that place them, clipping, sub-frames,
 * copying, painting and sorting. All but the sorting case start from frameAt, which gives a frame
 * a fixed offset and caches its matrices, so the expected numbers derive from region, offset and
 * angle. A second group follows ownership: a frame's region and texture coordinates come from a
 * shared pool and may be rewritten or parked just while the frame is their sole holder, so those
 * cases compare pool lengths and object identity as well as values.
 */
#include "flixel/graphics/frames/FlxFrame.h"

#include <gtest/gtest.h>

#include "flixel/graphics/GraphicsTestSupport.h"
#include "flixel/math/FlxRect.h"

namespace {

using flixel::FlxG;
using flixel::graphics::FlxGraphic;
using flixel::graphics::frames::FlxFrame;
namespace FlxFrameType = flixel::graphics::frames::FlxFrameType;
using flixel::graphics::frames::MatrixVector;
using flixel::math::FlxRect;
using flixel::system::debug::log::LogStyle;
using graphicstest::LogCapture;
using platform::geom::Matrix;
using runtime::Ref;

class FlxFrameTest : public graphicstest::GraphicsTest {
 protected:
  // The cached matrices depend on region and offset, so cacheFrameMatrix has to run after both are
  // set. A test that needs another picture assigns graphic before the first call.
  Ref<FlxFrame> frameAt(int angle, double x = 10, double y = 20, double w = 30, double h = 40) {
    if (!graphic) graphic = FlxG::bitmap->create(100, 100, 0xFFFFFFFF);
    Ref<FlxFrame> f = runtime::make<FlxFrame>(graphic, angle);
    f->set_frame(FlxRect::get(x, y, w, h));
    f->offset->set(2, 3);
    f->cacheFrameMatrix();
    return f;
  }
  Ref<FlxGraphic> graphic;
};

void expectMatrix(const MatrixVector& m, std::array<double, 6> want) {
  // The elements are a, b, c, d, tx, ty. Adding 0.0 turns a negative zero into a plain one.
  for (size_t i = 0; i < 6; ++i) EXPECT_DOUBLE_EQ(m.v[i] + 0.0, want[i]) << "element " << i;
}

TEST_F(FlxFrameTest, CachedMatricesPerAngle) {
  struct Case {
    int angle;
    std::array<double, 6> blit;
    std::array<double, 6> tile;
  };
  // Blit matrices start from sheet pixels, tile matrices from the region's own corner. With region
  // (10, 20, 30, 40) and offset (2, 3), tx is 2 - 10 = -8 against 2. At 90 degrees y runs
  // leftwards, so the far edge is added back: 20 + 40 + 2 = 62 against 40 + 2 = 42. At -90 the
  // width goes into ty instead: 10 + 30 + 3 = 43 against 33.
  const Case cases[] = {
      {0, {1, 0, 0, 1, -8, -17}, {1, 0, 0, 1, 2, 3}},
      {90, {0, 1, -1, 0, 62, -7}, {0, 1, -1, 0, 42, 3}},
      {-90, {0, -1, 1, 0, -18, 43}, {0, -1, 1, 0, 2, 33}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    Ref<FlxFrame> f = frameAt(c.angle);
    expectMatrix(*f->blitMatrix, c.blit);
    expectMatrix(*f->tileMatrix, c.tile);
    Matrix m;
    f->prepareBlitMatrix(m, true);
    EXPECT_DOUBLE_EQ(m.tx, c.blit[4]);
    f->prepareBlitMatrix(m, false);
    EXPECT_DOUBLE_EQ(m.tx, c.tile[4]);
  }
}

TEST_F(FlxFrameTest, SpriteFlipCancelsStoredFlip) {
  Ref<FlxFrame> f = frameAt(0);
  f->sourceSize->set(50, 60);
  Matrix m;
  // The frame's own flip and the requested one cancel. With just one of them, x is mirrored across
  // the source width of 50, and the offset 2 becomes 50 - 2 = 48.
  f->flipX = true;
  f->prepareMatrix(m, 0, true, false);
  EXPECT_EQ(m.a, 1);
  EXPECT_EQ(m.tx, 2);
  f->flipX = false;
  f->prepareMatrix(m, 0, true, false);
  EXPECT_EQ(m.a, -1);
  EXPECT_EQ(m.tx, -2 + 50);
}

// The source is 50 x 60, so a quarter turn makes it 60 wide. Mirroring across 50 instead would
// leave tx at -10. The frame's offset does not enter.
TEST_F(FlxFrameTest, RotateAndFlipSwapsSourceSides) {
  Ref<FlxFrame> f = frameAt(0);
  f->sourceSize->set(50, 60);
  Matrix m;
  f->rotateAndFlip(m, 90, true, false);
  // Turned and moved by 60, then mirrored across the turned width, 60.
  MatrixVector got;
  got.set(m.a, m.b, m.c, m.d, m.tx, m.ty);
  expectMatrix(got, {0, 1, 1, 0, 0, 0});
}

// A clip without overlap leaves a zero-sized region, not a null one, and the caller's rectangle
// must stay as it was.
TEST_F(FlxFrameTest, ClipThatMissesLeavesEmptyFrame) {
  Ref<FlxFrame> f = frameAt(0);
  Ref<FlxRect> far = FlxRect::get(500, 500, 10, 10);
  f->clip(*far);
  EXPECT_EQ(f->type, FlxFrameType::EMPTY);
  EXPECT_EQ(f->frame->toString(), "(x: 0 | y: 0 | w: 0 | h: 0)");
  EXPECT_EQ(f->offset->x, 0);
  EXPECT_EQ(f->uv->toString(), "(x: 0 | y: 0 | w: 0 | h: 0)");
  EXPECT_EQ(far->x, 500);
}

// The clip is in source coordinates. Taking off the offset (2, 3) puts (12, 13) at (10, 10) inside
// the region, which is (20, 30) on the sheet; the region's far corner (40, 60) then limits the
// size to 20 x 30. The offset becomes (12, 13), so the kept pixels stay in place.
TEST_F(FlxFrameTest, ClipKeepsOverlapInGraphicSpace) {
  Ref<FlxFrame> f = frameAt(0);
  Ref<FlxRect> part = FlxRect::get(12, 13, 100, 100);
  f->clip(*part);
  EXPECT_EQ(f->type, FlxFrameType::REGULAR);
  EXPECT_EQ(f->frame->toString(), "(x: 20 | y: 30 | w: 20 | h: 30)");
  EXPECT_EQ(f->offset->x, 12);
  EXPECT_EQ(f->offset->y, 13);
}

// Here the region is null, unlike after a missed clip, so callers have to look at the type before
// they read frame.
TEST_F(FlxFrameTest, SubFrameOfEmptyFrameIsEmptyWithRequestedSize) {
  Ref<FlxFrame> f = frameAt(0);
  f->type = FlxFrameType::EMPTY;
  Ref<FlxRect> r = FlxRect::get(0, 0, 7, 9);
  Ref<FlxFrame> sub = f->subFrameTo(*r);
  EXPECT_EQ(sub->type, FlxFrameType::EMPTY);
  EXPECT_EQ(sub->frame, nullptr);
  EXPECT_EQ(sub->sourceSize->x, 7);
  EXPECT_EQ(sub->sourceSize->y, 9);
}

TEST_F(FlxFrameTest, CopyKeepsEverythingInANewRegion) {
  Ref<FlxFrame> f = frameAt(90);
  f->name = "idle";
  f->duration = 0.5;
  Ref<FlxFrame> copy = f->copyTo();
  EXPECT_NE(copy->frame, f->frame);
  EXPECT_EQ(copy->frame->toString(), f->frame->toString());
  EXPECT_EQ(copy->name, "idle");
  EXPECT_EQ(copy->angle, 90);
  expectMatrix(*copy->blitMatrix, f->blitMatrix->v);
  EXPECT_EQ(f->toString(), "(name: idle)");
}

TEST_F(FlxFrameTest, CopyToRewritesARectangleTheCloneAloneHolds) {
  Ref<FlxFrame> first = frameAt(0);
  Ref<FlxFrame> second = frameAt(90, 50, 25, 10, 20);
  Ref<FlxFrame> clone = first->copyTo();
  // A raw pointer, because a second Ref would count as a holder, and copyTo would then replace the
  // rectangle instead of rewriting it.
  FlxRect* rect = clone->frame.get();
  const int32_t parked = FlxRect::_pool().get_length();
  second->copyTo(clone);
  EXPECT_EQ(clone->frame.get(), rect);
  EXPECT_EQ(rect->toString(), "(x: 50 | y: 25 | w: 10 | h: 20)");
  // In uv, w and h hold the right and bottom edges as fractions of the 100-pixel sheet: (50 + 10)
  // / 100 = 0.6 and (25 + 20) / 100 = 0.45.
  EXPECT_EQ(clone->uv->toString(), "(x: 0.5 | y: 0.25 | w: 0.6 | h: 0.45)");
  expectMatrix(*clone->blitMatrix, second->blitMatrix->v);
  EXPECT_EQ(FlxRect::_pool().get_length(), parked);
  // Copied onto itself, a frame keeps its region.
  clone->copyTo(clone);
  EXPECT_EQ(clone->frame.get(), rect);
  EXPECT_EQ(rect->toString(), "(x: 50 | y: 25 | w: 10 | h: 20)");
}

TEST_F(FlxFrameTest, ARectangleSomeoneStillHoldsNeverGoesBackToThePool) {
  // As a script that read `frame.frame` holds it: were it parked, the next
  // rectangle taken from the pool would be the same object, with two owners.
  struct Case {
    const char* operation;
    void (*run)(FlxFrame& source, const Ref<FlxFrame>& clone);
  };
  const Case cases[] = {
      {"copyTo", [](FlxFrame& source, const Ref<FlxFrame>& clone) { source.copyTo(clone); }},
      {"subFrameTo",
       [](FlxFrame& source, const Ref<FlxFrame>& clone) {
         Ref<FlxRect> part = FlxRect::get(0, 0, 5, 5);
         source.subFrameTo(*part, clone);
         part->put();
       }},
      {"destroy", [](FlxFrame&, const Ref<FlxFrame>& clone) { clone->destroy(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    Ref<FlxFrame> source = frameAt(0, 1, 2, 30, 40);
    Ref<FlxFrame> clone = frameAt(0, 10, 20, 30, 40);
    // These references give the clone's objects a second holder, so each operation must leave them
    // untouched and hand the clone new ones, or null after destroy.
    Ref<FlxRect> held = clone->frame;
    Ref<FlxRect> heldUV = clone->uv;
    flixel::math::FlxPoint heldOffset = clone->offset;
    c.run(*source, clone);
    EXPECT_NE(clone->frame, held);
    EXPECT_FALSE(held->_inPool);
    EXPECT_FALSE(heldUV->_inPool);
    EXPECT_FALSE(heldOffset->_inPool);
    EXPECT_EQ(held->toString(), "(x: 10 | y: 20 | w: 30 | h: 40)");
    Ref<FlxRect> next = FlxRect::get();
    EXPECT_NE(next, held);
    EXPECT_NE(next, heldUV);
    next->put();
  }
}

TEST_F(FlxFrameTest, DestroyParksWhatTheFrameAloneHeld) {
  Ref<FlxFrame> f = frameAt(0);
  FlxRect* rect = f->frame.get();
  const int32_t parked = FlxRect::_pool().get_length();
  f->destroy();
  EXPECT_EQ(f->frame, nullptr);
  EXPECT_EQ(FlxRect::_pool().get_length(), parked + 2);  // the region and the texture coordinates
  EXPECT_TRUE(rect->_inPool);
}

TEST_F(FlxFrameTest, SortByNumberInName) {
  struct Case {
    std::vector<const char*> names;
    std::vector<const char*> sorted;
    const char* warning;
  };
  // What follows the prefix is compared as a number, so run10 comes after run3. A minus sign draws
  // a warning, and run-2 still sorts after run1; an unreadable number also warns and comes ahead
  // of run0. A null warning means that nothing may be logged.
  const Case cases[] = {
      {{"run3", "run10", "run2"}, {"run2", "run3", "run10"}, nullptr},
      {{"run-2", "run1"}, {"run1", "run-2"}, "Found negative frame number \"-2\" in frame named \"run-2\""},
      {{"run1", "runX", "run0"},
       {"runX", "run0", "run1"},
       "Could not parse frame number of \"X\" in frame named \"runX\""},
  };
  for (const Case& c : cases) {
    LogCapture warnings(LogStyle::WARNING());
    FlxFrame::FrameList frames;
    for (const char* n : c.names) {
      frames.push_back(runtime::make<FlxFrame>(nullptr));
      frames.back()->name = n;
    }
    FlxFrame::sortFrames(frames, "run");
    std::vector<std::string> got;
    for (const auto& f : frames) got.push_back(*f->name);
    EXPECT_EQ(got, std::vector<std::string>(c.sorted.begin(), c.sorted.end()));
    if (c.warning)
      EXPECT_TRUE(warnings.has(c.warning)) << c.warning;
    else
      EXPECT_TRUE(warnings.lines.empty());
  }
}

TEST_F(FlxFrameTest, PaintCopiesRegionToOffset) {
  graphic = FlxG::bitmap->create(100, 100, 0xFF112233);
  // frameAt uses the graphic set above. The source size makes the output 8 x 8, and the region
  // lands at the offset (2, 3), so (0, 0) stays transparent.
  Ref<FlxFrame> f = frameAt(0, 0, 0, 4, 4);
  f->sourceSize->set(8, 8);
  Ref<platform::display::BitmapData> out = f->paint();
  EXPECT_EQ(out->width(), 8);
  EXPECT_EQ(out->getPixel32(2, 3), 0xFF112233u);
  EXPECT_EQ(out->getPixel32(0, 0), 0u);
}

}  // namespace
