/*
 * Checks how the interaction layer finds game objects under the pointer or inside a rectangle. An
 * area of at most one pixel each way counts as a click and tests the sprite's pixel under the
 * pointer, while a larger one tests hitboxes. The top item search returns a single match, and the
 * area search collects matches with the topmost first within a state. Tests place sprites in the
 * current game state, so those that attach a sub-state or reuse the same spot must undo it.
 */
#include <gtest/gtest.h>

#include "flixel/FlxObject.h"
#include "flixel/FlxSubState.h"
#include "flixel/group/FlxSpriteGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/debug/interaction/LayerFixture.h"

namespace interactiontest {
namespace {

using flixel::FlxObject;
using flixel::FlxSprite;
using flixel::math::FlxRect;

using InteractionSearch = LayerTest;

TEST_F(InteractionSearch, AClickTestsThePixelUnderThePointerAndAnAreaTheHitbox) {
  struct Case {
    uint32_t color;
    double areaX, areaY, areaW, areaH;
    bool hit;
  };
  // The sprite covers 100..120 both ways and the pointer is at its centre.
  const Case cases[] = {
      {0x10FFFFFF, 90, 90, 0, 0, true},       // alpha 16 under the pointer, wherever the area is
      {0x0FFFFFFF, 110, 110, 0, 0, false},    // alpha 15
      {0x00FFFFFF, 110, 110, 1, 1, false},    // a 1 × 1 area is still a click
      {0x00FFFFFF, 99, 105, 2, 1, true},      // wider: the hitbox
      {0x00FFFFFF, 105, 99, 1, 2, true},      // taller: the hitbox
      {0x00FFFFFF, 90, 90, 2, 2, false},      // a hitbox test away from the sprite
  };
  for (const Case& c : cases) {
    auto* target = sprite(100, 100, 20, 20, c.color);
    moveTo(110, 110);
    Ref<FlxRect> area = FlxRect::get(c.areaX, c.areaY, c.areaW, c.areaH);
    EXPECT_EQ(layer->isOverSprite(target, area.get()), c.hit) << std::hex << c.color << " " << c.areaW;
    target->kill();
  }
}

TEST_F(InteractionSearch, RectanglesThatOnlyTouchDoNotOverlap) {
  struct Case {
    double x, y, w, h;
    bool over;
  };
  // The object spans 100 to 120 and the comparisons are strict. An area from 80 to 100 shares just
  // the edge and misses, while 81 to 101 hits. A zero-sized area works as a point, which must lie
  // strictly between the edges.
  const Case cases[] = {
      {80, 100, 20, 20, false},   // touches the left edge
      {120, 100, 20, 20, false},  // touches the right edge
      {100, 80, 20, 20, false},   // touches the top
      {100, 120, 20, 20, false},  // touches the bottom
      {81, 100, 20, 20, true},    // one pixel inside
      {110, 110, 0, 0, true},     // a point strictly inside
      {100, 100, 0, 0, false},    // a point on the corner
  };
  auto object = runtime::make<FlxObject>(100, 100, 20, 20);
  for (const Case& c : cases) {
    Ref<FlxRect> area = FlxRect::get(c.x, c.y, c.w, c.h);
    EXPECT_EQ(layer->isOverObject(object.get(), area.get()), c.over) << c.x << "," << c.y << " " << c.w;
  }
}

TEST_F(InteractionSearch, AnOpenSubStateHidesTheStateBelowFromAClickButNotFromAnArea) {
  auto* below = sprite(100, 100);
  auto sub = runtime::make<flixel::FlxSubState>();
  // Placed away from the pointer, so the click has nothing to hit in the sub-state; finding the
  // sprite below would mean the search had gone on into the covered state.
  auto above = runtime::make<FlxSprite>(300, 100);
  above->makeGraphic(20, 20, 0xFFFFFFFF, true);
  sub->add(above.get());
  FlxG::get_state()->subState = sub;
  moveTo(110, 110);
  Ref<FlxRect> click = FlxRect::get(110, 110, 0, 0);
  EXPECT_EQ(layer->getTopItemWithinState(FlxG::get_state(), click.get()), nullptr);
  sub->subState = nullptr;

  // Spans 50 to 450 across and 50 to 250 down, enough for both sprites.
  Ref<FlxRect> area = FlxRect::get(50, 50, 400, 200);
  Interaction::Items items = layer->getItemsWithinState(FlxG::get_state(), area.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].get(), below) << "the state's matches first";
  EXPECT_EQ(items[1].get(), above.get());
  // Detached so that later searches of this state do not run into the sub-state.
  FlxG::get_state()->subState = nullptr;
}

TEST_F(InteractionSearch, TheTopItemIsTheLastDrawnAndAnAreaListsTopmostFirst) {
  auto* first = sprite(100, 100);
  auto* second = sprite(110, 110);
  // The sprites cover 100 to 120 and 110 to 130, so 115 lies on both and drawing order decides.
  moveTo(115, 115);
  Ref<FlxRect> click = FlxRect::get(115, 115, 0, 0);
  EXPECT_EQ(layer->getTopItemWithinState(FlxG::get_state(), click.get()), second);
  Ref<FlxRect> area = FlxRect::get(90, 90, 50, 50);
  Interaction::Items items = layer->getItemsWithinState(FlxG::get_state(), area.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].get(), second);
  EXPECT_EQ(items[1].get(), first);
}

TEST_F(InteractionSearch, ASpriteGroupIsATopItemOnlyWhenNoneOfItsMembersIs) {
  auto group = runtime::make<flixel::group::FlxSpriteGroup>(100, 100);
  auto left = runtime::make<FlxSprite>(0, 0);
  left->makeGraphic(20, 20, 0xFFFFFFFF, true);
  auto right = runtime::make<FlxSprite>(100, 0);
  right->makeGraphic(20, 20, 0xFFFFFFFF, true);
  group->add(left.get());
  group->add(right.get());
  FlxG::get_state()->add(group.get());
  // The second sprite was made at x 100 and the group stands at 100, giving 200; the group then
  // spans 100 to 220, a width of 120.
  ASSERT_EQ(right->x, 200) << "members are placed relative to their group";
  ASSERT_EQ(group->get_width(), 120);

  // Two pixels each way selects the hitbox test, so the pointer's position plays no part here.
  Ref<FlxRect> onMember = FlxRect::get(105, 105, 2, 2);
  EXPECT_EQ(layer->getTopItemWithinState(FlxG::get_state(), onMember.get()), left.get());
  // The members cover 100 to 120 and 200 to 220, so 150 falls in the gap. With no member hit, the
  // single search falls back to the group itself.
  Ref<FlxRect> between = FlxRect::get(150, 105, 2, 2);  // inside the group's box, on no member
  EXPECT_EQ(layer->getTopItemWithinState(FlxG::get_state(), between.get()), group.get());
  EXPECT_TRUE(layer->getItemsWithinState(FlxG::get_state(), between.get()).empty())
      << "an area search lists members, never the group";
  Ref<FlxRect> both = FlxRect::get(90, 90, 200, 50);
  EXPECT_EQ(layer->getItemsWithinState(FlxG::get_state(), both.get()).size(), 2u);
}

TEST_F(InteractionSearch, HiddenOrRemovedMembersAndAllInsideThemAreNeverFound) {
  struct Case {
    bool visible, exists;
    bool found;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    auto outer = runtime::make<flixel::group::FlxTypedGroup>();
    auto inner = runtime::make<flixel::group::FlxTypedGroup>();
    auto deep = runtime::make<FlxSprite>(100, 100);
    deep->makeGraphic(20, 20, 0xFFFFFFFF, true);
    inner->add(deep.get());
    outer->add(inner.get());
    FlxG::get_state()->add(outer.get());
    // The flags are set on the inner group while the sprite keeps its own, so a miss shows that
    // the search skips the whole branch.
    inner->visible = c.visible;
    inner->exists = c.exists;
    moveTo(110, 110);
    Ref<FlxRect> click = FlxRect::get(110, 110, 0, 0);
    Ref<FlxRect> area = FlxRect::get(90, 90, 50, 50);
    EXPECT_EQ(layer->getTopItemWithinState(FlxG::get_state(), click.get()) == deep.get(), c.found);
    EXPECT_EQ(layer->getItemsWithinState(FlxG::get_state(), area.get()).size(), c.found ? 1u : 0u);
    // Without this, the sprite of the first row would still be found by the area searches of the
    // later rows, which expect none.
    FlxG::get_state()->remove(outer.get(), true);
  }
}

TEST_F(InteractionSearch, UnderTileRenderingThereIsNoDebugSurface) {
  // The null surface below depends on this rendering mode, so the test stops here if blitting is
  // on.
  ASSERT_FALSE(FlxG::renderBlit);
  EXPECT_EQ(layer->getDebugGraphics(), nullptr);
  // A selected item gives postDraw something to outline, so the call really meets the null
  // surface.
  layer->selectedItems->add(sprite(100, 100));
  layer->postDraw();  // draws nothing and reports nothing
}

}  // namespace
}  // namespace interactiontest
