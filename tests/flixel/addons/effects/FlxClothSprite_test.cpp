/*
 * Checks the cloth sprite from its mesh to its pixels. `setMesh` lays out the points, the
 * constraints between them, the triangle indices and the texture coordinates; an update moves the
 * free points and then pulls them back towards the constraints' lengths; `calcImage` turns the
 * points into vertices and a draw offset, which `draw` sends to the camera as triangles or as a
 * bitmap. Some tests call a single stage to get exact numbers, others go through whole updates and
 * draws. Constraints point straight into the array of points, so the two belong together and are
 * rebuilt together.
 */
#include "flixel/addons/effects/FlxClothSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "flixel/addons/effects/EffectsFixture.h"
#include "flixel/graphics/FlxGraphic.h"
#include "flixel/graphics/tile/FlxDrawTrianglesItem.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace effectstest {
namespace {

using flixel::addons::effects::ClothPoint;
using flixel::addons::effects::FlxClothSprite;
using flixel::util::FlxDirectionFlags;

class FlxClothSpriteTest : public EffectsTest {
 protected:
  // The default bitmap is 20 x 10 and the sprite stands at (0, 0); the lengths and positions
  // expected below follow from these sizes. The sprite is handed to `keep`, so tests need not
  // destroy it.
  Ref<FlxClothSprite> cloth(int columns, int rows, FlxDirectionFlags side = FlxDirectionFlags::UP,
                            bool crossing = false, int w = 20, int h = 10) {
    auto c =
        keep(make<FlxClothSprite>(0, 0, Dynamic(bitmap(w, h, 0xFF3060C0)), columns, rows, side, crossing));
    c->set_camera(camera.get());
    c->pixelPerfectPosition = false;
    return c;
  }
  // Equal time steps make the outcome repeatable: 10 steps of the default 0.1 s are one second of
  // motion.
  static void steps(FlxClothSprite& c, int count, double elapsed = 0.1) {
    for (int i = 0; i < count; ++i) c.update(elapsed);
  }
  // Turns a constraint's end back into an index by pointer subtraction. This is only valid while
  // `p` points into the current storage of `c.points`.
  static size_t pointIndex(const FlxClothSprite& c, const ClothPoint* p) {
    return size_t(p - c.points.data());
  }
};

TEST_F(FlxClothSpriteTest, MeshSizesFollowColumnsRowsAndCrossings) {
  // For C columns and R rows, each at least 2, there are C * R points and R * (C - 1) + C * (R -
  // 1) constraints, plus two per cell with crossings, and six indices per cell. A crossed 3 x 3
  // cloth has 9 points, 6 + 6 + 2 * 4 = 20 constraints and 6 * 4 = 24 indices.
  struct Case {
    int columns, rows;
    bool crossing;
    size_t points, constraints, indices;
  };
  // Counts below 2, including zero and negative ones, are raised to 2, since a single cell needs
  // two points each way. So 1 x 5 is built as 2 x 5, with 10 points.
  const Case cases[] = {{0, 0, false, 4, 4, 6},  {2, 2, true, 4, 6, 6},     {3, 2, false, 6, 7, 12},
                        {3, 3, true, 9, 20, 24}, {1, 5, false, 10, 13, 24}, {-4, 2, false, 4, 4, 6}};
  for (const Case& c : cases) {
    auto s = cloth(c.columns, c.rows, FlxDirectionFlags::UP, c.crossing);
    const std::string name = std::to_string(c.columns) + " x " + std::to_string(c.rows);
    EXPECT_EQ(s->columns, std::max(2, c.columns)) << name;
    EXPECT_EQ(s->points.size(), c.points) << name;
    EXPECT_EQ(s->constraints.size(), c.constraints) << name;
    EXPECT_EQ(s->_indices.size(), c.indices) << name;
    // Two numbers, x and y, for each point; the texture coordinates are laid out the same way.
    EXPECT_EQ(s->_vertices.size(), 2 * c.points) << name;
    EXPECT_EQ(s->_uvtData.size(), 2 * c.points) << name;
  }
}

TEST_F(FlxClothSpriteTest, ACellJoinsHorizontalVerticalThenDiagonals) {
  auto s = cloth(2, 2, FlxDirectionFlags::UP, true);
  // The diagonal rest length is the root of 20 * 20 + 10 * 10, about 22.36.
  const double w = 20, h = 10, diagonal = std::sqrt(w * w + h * h);
  struct Expected {
    size_t p0, p1;
    double length;
  };
  // Points 0 and 1 are the top corners, 2 and 3 the bottom ones. The order of the list matters as
  // well as its content: constraints are relaxed one after another, so another order would give a
  // different motion.
  const Expected expected[] = {{1, 0, w}, {2, 0, h},        {3, 2, w},
                               {3, 1, h}, {2, 1, diagonal}, {3, 0, diagonal}};
  ASSERT_EQ(s->constraints.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(pointIndex(*s, s->constraints[i].p0), expected[i].p0) << "constraint " << i;
    EXPECT_EQ(pointIndex(*s, s->constraints[i].p1), expected[i].p1) << "constraint " << i;
    EXPECT_DOUBLE_EQ(s->constraints[i].length, expected[i].length) << "constraint " << i;
  }
  // Two triangles that share the diagonal from point 3 to point 0 and together cover the cell.
  EXPECT_EQ(s->_indices, (std::vector<int32_t>{3, 0, 1, 3, 0, 2}));
  // The default side is UP, which pins the top row and leaves the bottom row free.
  EXPECT_TRUE(s->points[0].pinned && s->points[1].pinned);
  EXPECT_FALSE(s->points[2].pinned || s->points[3].pinned);
}

TEST_F(FlxClothSpriteTest, SidesAndListedIndicesPin) {
  // `extra` lists single points to pin in addition to those of `side`.
  struct Case {
    const char* name;
    FlxDirectionFlags side;
    std::vector<int32_t> extra;
    std::vector<bool> pinned;  // 3 x 3, row-major
  };
  // Sides combine as flags. In the last case 4 and 8 are valid indices of the 9 points, while 99
  // and -1 lie outside and must be ignored.
  const Case cases[] = {
      {"up", FlxDirectionFlags::UP, {}, {1, 1, 1, 0, 0, 0, 0, 0, 0}},
      {"down", FlxDirectionFlags::DOWN, {}, {0, 0, 0, 0, 0, 0, 1, 1, 1}},
      {"left and right", FlxDirectionFlags::LEFT | FlxDirectionFlags::RIGHT, {}, {1, 0, 1, 1, 0, 1, 1, 0, 1}},
      {"none with listed points", FlxDirectionFlags::NONE, {4, 8, 99, -1}, {0, 0, 0, 0, 1, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    auto s = cloth(3, 3, c.side);
    // The helper has no parameter for listed points, so the mesh is built again with them; the
    // sides given at construction still apply.
    s->setMesh(3, 3, 0, 0, c.extra);
    for (size_t i = 0; i < 9; ++i)
      EXPECT_EQ(s->points[i].pinned, bool(c.pinned[i])) << c.name << ", point " << i;
  }
}

TEST_F(FlxClothSpriteTest, MeshScaleDoublesSpacingAndRestLengthsButNotTextureCoordinates) {
  auto s = cloth(3, 3);
  // The scale goes into the points and rest lengths when the mesh is built, so it has to be set
  // before `setMesh`.
  s->meshScale->set(2, 2);
  s->setMesh(3, 3);
  // Three columns over 20 pixels are 10 apart, doubled to 20; three rows over 10 pixels are 5
  // apart, doubled to 10. The last point therefore lies at (40, 20).
  EXPECT_DOUBLE_EQ(s->widthInTiles, 20);
  EXPECT_DOUBLE_EQ(s->heightInTiles, 10);
  EXPECT_DOUBLE_EQ(s->points[8].x, 40);
  EXPECT_DOUBLE_EQ(s->points[8].y, 20);
  EXPECT_DOUBLE_EQ(s->constraints[0].length, 20);
  // Constraint 2 is the first vertical one, from point 3 up to point 0, after the two horizontal
  // ones of the top row.
  EXPECT_DOUBLE_EQ(s->constraints[2].length, 10);
  EXPECT_EQ(s->_uvtData,
            (std::vector<double>{0, 0, 0.5, 0, 1, 0, 0, 0.5, 0.5, 0.5, 1, 0.5, 0, 1, 0.5, 1, 1, 1}));
  EXPECT_EQ(s->columns, 3) << "setMesh leaves the fields";
}

// Ten fixed steps of 0.1 s on a 3 x 3 cloth of 20 x 10. Pinned points never
// move relative to the sprite; free ones move by the sign given (2: either,
// since relaxing one constraint after another pulls sideways too).
TEST_F(FlxClothSpriteTest, FixedStepsMoveFreePointsOnly) {
  struct Case {
    const char* name;
    FlxDirectionFlags side;
    double driftY, spriteVelocityX;
    int freeDx, freeDy;
  };
  const Case cases[] = {
      {"pinned up, no drift: as built", FlxDirectionFlags::UP, 0, 0, 0, 0},
      {"drift (0, 100): free rows move down", FlxDirectionFlags::UP, 100, 0, 2, 1},
      {"no pinned side: the whole cloth drifts", FlxDirectionFlags::NONE, 100, 0, 0, 1},
      {"sprite velocity (100, 0): free points lag", FlxDirectionFlags::UP, 0, 100, -1, 2},
  };
  // Moves of up to 1e-9 count as none, so rounding in the relaxation does not pass for motion.
  const auto sign = [](double d) { return d > 1e-9 ? 1 : (d < -1e-9 ? -1 : 0); };
  for (const Case& c : cases) {
    auto s = cloth(3, 3, c.side);
    s->meshVelocity->set(0, c.driftY);
    s->velocity->set(c.spriteVelocityX, 0);
    // A copy by value, so it keeps the starting positions while the steps change the sprite's own
    // points.
    const std::vector<ClothPoint> built = s->points;
    steps(*s, 10);
    // 10 steps of 0.1 s at the given velocity move the sprite by that number of pixels: 100
    // becomes 100.
    EXPECT_NEAR(s->x, c.spriteVelocityX, 1e-9) << c.name;
    for (size_t i = 0; i < built.size(); ++i) {
      const double dx = s->points[i].x - built[i].x, dy = s->points[i].y - built[i].y;
      if (built[i].pinned) {
        // Compared exactly, since a pinned point must not be touched at all, not even by rounding.
        EXPECT_EQ(dx, 0) << c.name << ", pinned point " << i;
        EXPECT_EQ(dy, 0) << c.name << ", pinned point " << i;
        continue;
      }
      if (c.freeDx != 2) {
        EXPECT_EQ(sign(dx), c.freeDx) << c.name << ", point " << i << " by " << dx;
      }
      if (c.freeDy != 2) {
        EXPECT_EQ(sign(dy), c.freeDy) << c.name << ", point " << i << " by " << dy;
      }
      // Points are stored relative to the sprite, so a lagging point has a negative dx. Adding the
      // sprite's x shows that it still travels forward on screen.
      if (c.spriteVelocityX > 0) {
        EXPECT_GT(s->x + s->points[i].x, built[i].x + 1) << c.name << ", point " << i << " is dragged along";
      }
    }
  }
}

TEST_F(FlxClothSpriteTest, APointStepCarriesItsVelocityTimesFriction) {
  struct Case {
    const char* name;
    double friction, drift, spriteVelocity, elapsed;
    double x, oldx;
    double expected;
  };
  // The new x is x + (x - oldx) * friction + elapsed * (drift - sprite velocity). With x = 10 and
  // oldx = 7, a friction of 0.5 gives 10 + 1.5 = 11.5; in the last case 10 - 0.5 * 30 = -5.
  const Case cases[] = {
      {"friction 1 keeps the velocity", 1, 0, 0, 0.1, 10, 7, 13},
      {"friction 0 keeps none", 0, 0, 0, 0.1, 10, 7, 10},
      {"friction 0.5 keeps half", 0.5, 0, 0, 0.1, 10, 7, 11.5},
      {"drift adds elapsed x velocity", 0, 50, 0, 0.1, 10, 10, 15},
      {"the sprite's velocity is taken away", 0, 0, 30, 0.5, 10, 10, -5},
  };
  for (const Case& c : cases) {
    // No side is pinned, because point 3 has to be free to move.
    auto s = cloth(2, 2, FlxDirectionFlags::NONE);
    s->meshFriction->set(c.friction, c.friction);
    s->meshVelocity->set(c.drift, 0);
    s->velocity->set(c.spriteVelocity, 0);
    s->points[3].x = c.x;
    s->points[3].oldx = c.oldx;
    // Called directly and not through `update`, so that no constraint pulls the point away from
    // the computed place.
    s->updatePoints(c.elapsed);
    EXPECT_DOUBLE_EQ(s->points[3].x, c.expected) << c.name;
    // The place before the step becomes the old one, from which the next step takes its velocity.
    EXPECT_DOUBLE_EQ(s->points[3].oldx, c.x) << c.name;
  }
}

// A vertical constraint stretched by 4 pixels: a free pair closes it from
// both ends, one pinned end leaves the free end half the correction.
TEST_F(FlxClothSpriteTest, ConstraintsCorrectHalfFromEachFreeEnd) {
  struct Case {
    const char* name;
    FlxDirectionFlags side;
    double lowerMove, upperMove;
  };
  const Case cases[] = {{"both free", FlxDirectionFlags::NONE, -2, 2},
                        {"upper pinned", FlxDirectionFlags::UP, -2, 0}};
  for (const Case& c : cases) {
    auto s = cloth(2, 2, c.side);
    // With the other constraints gone, nothing else moves the two points.
    s->constraints = {s->constraints[1]};  // point 2 to point 0
    // The length grows from 10 to 14, so the error is 4 and each end's share is 2. A pinned upper
    // end leaves its share undone: the lower point still moves by 2 and the length is 12 after one
    // pass.
    s->points[2].y += 4;
    const double lower = s->points[2].y, upper = s->points[0].y;
    s->updateConstraints();
    EXPECT_DOUBLE_EQ(s->points[2].y - lower, c.lowerMove) << c.name;
    EXPECT_DOUBLE_EQ(s->points[0].y - upper, c.upperMove) << c.name;
  }
}

TEST_F(FlxClothSpriteTest, ConstraintsOfCoincidentEndsAreSkipped) {
  auto s = cloth(2, 2, FlxDirectionFlags::NONE);
  // The old position is moved along with the new one; otherwise the jump would count as velocity
  // in the next step.
  s->points[1].x = s->points[1].oldx = s->points[0].x;
  s->points[1].y = s->points[1].oldy = s->points[0].y;
  steps(*s, 3);
  // A distance of zero gives no direction to push in, and dividing by it would spread infinities
  // or NaN through the whole mesh.
  for (const ClothPoint& p : s->points) {
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
  EXPECT_GT(std::hypot(s->points[1].x - s->points[0].x, s->points[1].y - s->points[0].y), 0)
      << "the other constraints pull them apart";
}

TEST_F(FlxClothSpriteTest, CalcImageOffsetsTheVerticesAndMeshPixelsOnlyGrow) {
  auto s = cloth(2, 2, FlxDirectionFlags::NONE);
  EXPECT_EQ(s->meshPixels->width(), 20);
  EXPECT_EQ(s->meshPixels->height(), 10);
  s->points[0].x = -5;
  s->points[0].y = -3;
  s->points[3].x = 40;
  s->calcImage();
  // The offset is the smallest x and y of the points. The vertices are taken relative to it, so
  // the pulled point 0 lands at (0, 0) and point 3 at 40 + 5 = 45.
  EXPECT_DOUBLE_EQ(s->_drawOffset->x, -5);
  EXPECT_DOUBLE_EQ(s->_drawOffset->y, -3);
  EXPECT_DOUBLE_EQ(s->_vertices[0], 0);
  EXPECT_DOUBLE_EQ(s->_vertices[1], 0);
  EXPECT_DOUBLE_EQ(s->_vertices[6], 45);
  // The bitmap covers the bounds of the points: from -5 to 40 is 45 wide, from -3 to 10 is 13
  // high.
  EXPECT_EQ(s->meshPixels->width(), 45);
  EXPECT_EQ(s->meshPixels->height(), 13);
  s->setMesh(2, 2);
  s->calcImage();
  EXPECT_EQ(s->meshPixels->width(), 20) << "setMesh starts a new bitmap";
  s->points[3].x = 30;
  s->calcImage();
  s->points[3].x = 20;
  s->calcImage();
  EXPECT_EQ(s->meshPixels->width(), 30) << "it never shrinks";
}

TEST_F(FlxClothSpriteTest, TrianglesShowLaterFramesThroughOneGraphic) {
  auto s = keep(make<FlxClothSprite>(10, 10, Dynamic(), 3, 3));
  s->loadGraphic(Dynamic(colouredStrip(2, 8)), true, 8, 8);
  // The sprite was made without a graphic and so has no mesh yet; it has to be built after the
  // frames are loaded.
  s->setMesh(3, 3);
  s->set_camera(camera.get());
  // Held, so that no later graphic can take a dropped one's address.
  std::vector<Ref<flixel::graphics::FlxGraphic>> graphics;
  // The sequence repeats a frame, changes it and goes back, so both the unchanged and the changed
  // case run on the same graphic.
  for (int frame : {0, 0, 1, 1, 0}) {
    s->animation->set_frameIndex(frame);
    // Emptied first, so that the head of the stack belongs to this draw.
    camera->clearDrawStack();
    s->draw();
    ASSERT_NE(s->_frameGraphic, nullptr);
    if (std::find(graphics.begin(), graphics.end(), s->_frameGraphic) == graphics.end())
      graphics.push_back(s->_frameGraphic);
    auto* batch = dynamic_cast<flixel::graphics::tile::FlxDrawTrianglesItem*>(camera->drawStackHead());
    ASSERT_NE(batch, nullptr);
    EXPECT_EQ(batch->graphics, s->_frameGraphic);
    // Read from the middle of the 8 x 8 frame. The one graphic must hold the current frame's
    // pixels after each change.
    EXPECT_EQ(s->_frameGraphic->bitmap->getPixel32(4, 4), frameColor(frame)) << "frame " << frame;
  }
  EXPECT_EQ(graphics.size(), 1u) << "made once";
}

TEST_F(FlxClothSpriteTest, TheBlitRendererCopiesTheMeshPixelsIntoTheBuffer) {
  BlitMode blit;
  auto view = make<FlxCamera>(0, 0, 80, 60, 1);
  // Cleared to 0, so that a pixel the cloth does not reach can be told from one it covers.
  view->buffer->fillRect(view->buffer->rect(), 0);
  auto s =
      keep(make<FlxClothSprite>(10, 20, Dynamic(bitmap(20, 10, 0xFF3060C0)), 3, 3, FlxDirectionFlags::NONE));
  s->set_camera(view.get());
  s->pixelPerfectRender = true;
  // No update runs between this and the draw, so the constraints cannot pull the corner back.
  s->points[0].x = -4;  // the top-left corner pulled out
  s->draw();
  EXPECT_DOUBLE_EQ(s->_drawOffset->x, -4);
  EXPECT_EQ(s->meshPixels->width(), 24);
  // Inside triangles, away from their edges: (20, 6) and (9, 1) of the mesh.
  EXPECT_EQ(s->meshPixels->getPixel32(20, 6), 0xFF3060C0u);
  // The bitmap is placed at (10 - 4, 20), so its pixel (20, 6) lands at (26, 26) and (9, 1) at
  // (15, 21).
  EXPECT_EQ(view->buffer->getPixel32(26, 26), 0xFF3060C0u) << "drawn at the position plus the draw offset";
  EXPECT_EQ(view->buffer->getPixel32(15, 21), 0xFF3060C0u);
  EXPECT_EQ(view->buffer->getPixel32(31, 25), 0u) << "right of the cloth";
  EXPECT_EQ(view->buffer->getPixel32(20, 31), 0u) << "below the cloth";
  // This is pixel (1, 9) of the mesh bitmap: within its rectangle but in no triangle, so it must
  // stay transparent.
  EXPECT_EQ(view->buffer->getPixel32(7, 29), 0u) << "outside the pulled corner's triangles";
}

TEST_F(FlxClothSpriteTest, WithoutAGraphicThereIsNoMeshAndNothingIsDrawn) {
  auto s = keep(make<FlxClothSprite>());
  s->set_camera(camera.get());
  EXPECT_TRUE(s->points.empty());
  EXPECT_TRUE(s->_vertices.empty());
  EXPECT_EQ(s->meshPixels, nullptr);
  // Updating an empty mesh must go through without touching a point.
  steps(*s, 3);
  s->draw();
  EXPECT_EQ(camera->drawStackHead(), nullptr);
  BlitMode blit;
  auto view = make<FlxCamera>(0, 0, 20, 20, 1);
  s->set_camera(view.get());
  // The same sprite then takes the blitting path, where it has no mesh bitmap to copy from; the
  // draw has to return all the same.
  s->pixelPerfectRender = true;
  s->draw();
}

TEST_F(FlxClothSpriteTest, GoldenCheckerCloth) {
  ZINDLE_REQUIRE_GL(device);
  addontest::GlCanvas canvas(*device, 160, 120);
  auto view = make<FlxCamera>(0, 0, 160, 120, 1);
  auto checker = make<BitmapData>(60, 48, true, 0xFFE0A040);
  // Squares of 6 pixels, 10 across and 8 down. The mesh has 10 x 8 points and so only 9 x 7 cells,
  // which means the cell edges do not fall on the squares' edges.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 10; ++x)
      if ((x + y) % 2) checker->fillRect({double(x * 6), double(y * 6), 6, 6}, 0xFF2040A0);
  auto s = keep(make<FlxClothSprite>(20, 10, Dynamic(checker), 10, 8));
  s->set_camera(view.get());
  s->meshVelocity->set(0, 200);
  s->velocity->set(60, 0);
  // One second in 60 equal steps, independent of real time, so the picture is the same on each
  // run. The sprite travels 60 pixels to the right while the free points lag behind and drift
  // down.
  for (int i = 0; i < 60; ++i) s->update(1.0 / 60);
  s->draw();
  EXPECT_TRUE(testsupport::matchesGolden(canvas.present(*view), "flixel-addons/cloth", 3));
}

}  // namespace
}  // namespace effectstest
