/*
 * Checks how draw batches lay quads and triangles out as flat arrays of numbers. addQuad and
 * addTriangles append to several parallel lists, which have to stay in step because an entry is
 * found by its position alone. reset() then empties a batch so that it can be filled again. The
 * items are driven directly, and the arrays are compared with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/frames/FlxFrame.h"
#include "flixel/graphics/tile/FlxDrawQuadsItem.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "flixel/math/FlxRect.h"
#include "platform/display/BitmapData.h"

namespace flixel::graphics::tile {
namespace {

using platform::geom::ColorTransform;
using platform::geom::Matrix;
using runtime::make;
using runtime::Ref;
using Floats = std::vector<float>;

// The frame is the right half of a 20 by 10 graphic, so its u runs from 0.5 to 1 and its v from 0
// to 1. graphic must stay declared before frame, whose initializer uses it.
struct Fixture {
  Ref<FlxGraphic> graphic =
      make<FlxGraphic>(FlxGraphic::Key("items"), make<platform::display::BitmapData>(20, 10, true, 0xFFFFFFFFu));
  Ref<frames::FlxFrame> frame = [this] {
    auto f = make<frames::FlxFrame>(graphic);
    f->set_frame(math::FlxRect::get(10, 0, 10, 10));
    return f;
  }();
};

TEST(FlxDrawQuadsItem, StoresRectMatrixAndCornerAlphas) {
  Fixture f;
  auto item = make<FlxDrawQuadsItem>();
  item->addQuad(f.frame.get(), Matrix(2, 0, 0, 2, 5, 6));
  const ColorTransform half(1, 1, 1, 0.5);
  item->addQuad(f.frame.get(), Matrix(), &half);
  // Per quad there are four floats of source rect, six of matrix and four alphas, one for each
  // corner. The first quad has no color transform and gets alpha 1.
  EXPECT_EQ(item->rects, (Floats{10, 0, 10, 10, 10, 0, 10, 10}));
  EXPECT_EQ(item->transforms, (Floats{2, 0, 0, 2, 5, 6, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(item->alphas, (Floats{1, 1, 1, 1, 0.5, 0.5, 0.5, 0.5}));
  // The color lists are filled only for a colored batch, even though the second quad came with a
  // transform.
  EXPECT_TRUE(item->colorMultipliers.empty());
  EXPECT_TRUE(item->colorOffsets.empty());
}

TEST(FlxDrawQuadsItem, TintedBatchesStoreFourCornerTints) {
  Fixture f;
  auto item = make<FlxDrawQuadsItem>();
  // Must be set before the quad is added, since addQuad decides then whether to store tints.
  item->colored = true;
  const ColorTransform tint(0.5, 1, 1, 0.25, 0, 0, 10, 0);
  item->addQuad(f.frame.get(), Matrix(), &tint);
  Floats multipliers, offsets;
  for (int i = 0; i < 4; ++i) {
    multipliers.insert(multipliers.end(), {0.5, 1, 1, 1});  // alpha never travels here
    offsets.insert(offsets.end(), {0, 0, 10, 0});
  }
  EXPECT_EQ(item->colorMultipliers, multipliers);
  EXPECT_EQ(item->colorOffsets, offsets);
  const size_t capacity = item->rects.capacity();
  item->reset();
  EXPECT_TRUE(item->rects.empty() && item->colorMultipliers.empty() && item->alphas.empty());
  EXPECT_EQ(item->rects.capacity(), capacity);  // storage kept for the next frame
  EXPECT_FALSE(item->graphics);
}

TEST(FlxDrawTrianglesItem, AQuadBecomesTwoTriangles) {
  Fixture f;
  auto item = make<FlxDrawTrianglesItem>();
  // Three vertices go in first so that the quad's indices have to start at 3 and not at 0.
  item->addTriangles({0, 0, 1, 0, 0, 1}, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, nullptr, nullptr,
                     math::FlxRect::get(-10, -10, 100, 100).get());
  ASSERT_EQ(item->get_numVertices(), 3);
  item->addQuad(f.frame.get(), Matrix(1, 0, 0, 1, 100, 50));
  // The corners are stored top left, top right, bottom left, bottom right. The two triangles share
  // the diagonal from 4 to 5.
  EXPECT_EQ(std::vector<int32_t>(item->indices.begin() + 3, item->indices.end()),
            (std::vector<int32_t>{3, 4, 5, 4, 5, 6}));
  EXPECT_EQ(Floats(item->vertices.begin() + 6, item->vertices.end()),
            (Floats{100, 50, 110, 50, 100, 60, 110, 60}));
  EXPECT_EQ(Floats(item->uvtData.begin() + 6, item->uvtData.end()), (Floats{0.5, 0, 1, 0, 0.5, 1, 1, 1}));
  // Alphas are stored per index, not per vertex: 3 triangles give 9, although there are 7
  // vertices. verticesPosition counts floats, so 7 vertices make 14.
  EXPECT_EQ(item->alphas.size(), 9u);
  EXPECT_EQ(item->verticesPosition, 14);
  item->reset();
  EXPECT_EQ(item->get_numVertices(), 0);
  EXPECT_EQ(item->get_numTriangles(), 0);
}

TEST(FlxDrawTrianglesItem, WholeCallsAreCulledStrictly) {
  struct Case {
    const char* name;
    std::vector<double> vertices;
    bool kept;
  };
  // A shape whose right edge is at 0 only touches the view and is dropped, while one that reaches
  // 1 is kept. A dropped call must leave no vertices or uvs behind.
  for (const Case& c : {Case{"inside", {10, 10, 20, 10, 10, 20}, true},
                        Case{"left of the view", {-30, 10, -20, 10, -30, 20}, false},
                        Case{"touching the left edge", {-10, 10, 0, 10, -10, 20}, false},
                        Case{"overlapping the edge", {-10, 10, 1, 10, -10, 20}, true}}) {
    auto item = make<FlxDrawTrianglesItem>();
    item->addTriangles(c.vertices, {0, 1, 2}, {0, 0, 1, 0, 0, 1}, nullptr, math::FlxPoint::get(0, 0),
                       math::FlxRect::get(0, 0, 100, 100).get());
    EXPECT_EQ(item->get_numTriangles(), c.kept ? 1 : 0) << c.name;
    EXPECT_EQ(item->vertices.size(), c.kept ? 6u : 0u) << c.name;
    EXPECT_EQ(item->uvtData.size(), c.kept ? 6u : 0u) << c.name;
  }
}

TEST(FlxDrawTrianglesItem, IndicesOutOfRangeAddNothing) {
  auto item = make<FlxDrawTrianglesItem>();
  const std::vector<double> vertices{10, 10, 20, 10, 10, 20}, uvs{0, 0, 1, 0, 0, 1};
  // With three vertices the valid indices are 0 to 2. One bad index cancels the whole call, so
  // nothing is half added.
  for (const std::vector<int32_t>& indices : {std::vector<int32_t>{0, 1, 3}, std::vector<int32_t>{0, -1, 2}}) {
    item->addTriangles(vertices, indices, uvs, nullptr, nullptr, math::FlxRect::get(0, 0, 100, 100).get());
    EXPECT_EQ(item->vertices.size(), 0u);
    EXPECT_EQ(item->indices.size(), 0u);
    EXPECT_EQ(item->alphas.size(), 0u);
  }
  // Indices of a later call are offset by the vertices already held.
  item->addTriangles(vertices, {0, 1, 2}, uvs, nullptr, nullptr, math::FlxRect::get(0, 0, 100, 100).get());
  item->addTriangles(vertices, {2, 1, 0}, uvs, nullptr, math::FlxPoint::get(5, 5),
                     math::FlxRect::get(0, 0, 100, 100).get());
  // The second call finds 3 vertices in place, so 2, 1, 0 become 5, 4, 3.
  EXPECT_EQ(item->indices, (std::vector<int32_t>{0, 1, 2, 5, 4, 3}));
  // This is the first x of the second call: 10 moved by the point's 5.
  EXPECT_EQ(item->vertices[6], 15);
}

TEST(FlxDrawTrianglesItem, EmptyBatchesRenderNothing) {
  auto item = make<FlxDrawTrianglesItem>();
  // The counter is static and shared by the items, so it is zeroed before the comparison.
  FlxDrawBaseItem::drawCalls = 0;
  // An empty batch must return before it needs the camera, which is null here.
  item->render(nullptr);
  EXPECT_EQ(FlxDrawBaseItem::drawCalls, 0);
}

TEST(FlxDrawTrianglesItem, InflateBoundsGrowsToThePoint) {
  auto bounds = math::FlxRect::get(0, 0, 10, 10);
  // The right edge stays at 10 while x moves to -5, which makes the width 15. The point's y of 20
  // lies below, so the height grows to 20.
  FlxDrawTrianglesItem::inflateBounds(bounds.get(), -5, 20);
  EXPECT_EQ(bounds->x, -5);
  EXPECT_EQ(bounds->width, 15);
  EXPECT_EQ(bounds->height, 20);
}

}  // namespace
}  // namespace flixel::graphics::tile
