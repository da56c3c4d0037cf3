/*
 * Checks tooltip boxes and the static registry that tracks them. A box listens to its owner, so
 * the tests send mouse events straight to the owner and read the box's visibility and position.
 * Tooltip::init chooses the container that later boxes are added to, Tooltip::add records each box
 * in a shared list, and Tooltip::remove looks its target up there. Container, list and stage size
 * outlive a single test, so tests that change them clean up after themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "flixel/system/FlxAssets.h"
#include "flixel/system/debug/Tooltip.h"
#include "flixel/util/StaticCall.h"
#include "platform/app/Stage.h"
#include "runtime/Array.h"
#include "runtime/Convert.h"

namespace {

using flixel::system::debug::Tooltip;
using flixel::system::debug::TooltipOverlay;
using platform::display::Event;
using platform::display::Sprite;

// The app stage at a known size for the time of a test.
struct StageSize {
  // The old size is read in the initializers, before the body changes it, and the destructor
  // restores it even when an assertion leaves the test early.
  StageSize(int w, int h) : oldW(stage().stageWidth()), oldH(stage().stageHeight()) { stage().setSize(w, h); }
  ~StageSize() { stage().setSize(oldW, oldH); }
  static platform::app::Stage& stage() { return platform::app::Stage::current(); }
  int oldW, oldH;
};

// Dispatches on the owner itself, without a router or hit test, so the owner needs neither pixels
// nor a place on the stage.
void send(Sprite& owner, const char* type, double stageX, double stageY) {
  Event event(type);
  event.stageX = stageX;
  event.stageY = stageY;
  owner.dispatchEvent(event);
}

TEST(TooltipOverlay, TheBoxIsEightPixelsLargerThanItsTextWithAShadowBelow) {
  // The box takes its size from the measured text, so the fonts have to be there before it is
  // made.
  flixel::system::FlxAssets::registerDefaultFonts();
  auto box = runtime::make<TooltipOverlay>(nullptr, "Mover (Ctrl)");
  EXPECT_EQ(box->_width, int32_t(std::trunc(box->textField->textWidth())) + 8);
  EXPECT_EQ(box->_height, int32_t(std::trunc(box->textField->textHeight())) + 8);
  EXPECT_GT(box->textField->textWidth(), 0);
  EXPECT_DOUBLE_EQ(box->_shadow->y, box->_height);
  EXPECT_EQ(box->_shadow->bitmapData->height(), 2);
  EXPECT_EQ(box->_background->bitmapData->data()[0], TooltipOverlay::BG_COLOR);
  EXPECT_FALSE(box->visible);

  int textHeight = box->_height;
  // The given width loses its fraction before the margin is added: 120 + 8 = 128. A height of 0
  // means keep the text's height.
  box->resize(120.7, 0);
  EXPECT_EQ(box->_width, 128);
  EXPECT_EQ(box->_height, textHeight);
}

TEST(TooltipOverlay, EnteringTheOwnerShowsItBesideThePointerInsideTheStage) {
  StageSize size(640, 480);
  struct Case {
    double stageX, stageY;
    bool nearRight, nearBottom;
  };
  // Normally the box sits 10 right of and below the pointer, so (100, 50) gives (110, 60). From
  // (635, 475) it would start at (645, 485), outside the 640 × 480 stage, and is pulled back until
  // its far edges meet the stage's.
  for (const Case& c : {Case{100, 50, false, false}, Case{635, 475, true, true}}) {
    auto owner = runtime::make<Sprite>();
    auto box = runtime::make<TooltipOverlay>(owner, "Pointer");
    send(*owner, "mouseOver", c.stageX, c.stageY);
    EXPECT_TRUE(box->visible);
    double w = box->get_width(), h = box->get_height();
    EXPECT_DOUBLE_EQ(box->x, c.nearRight ? 640 - w : c.stageX + 10);
    EXPECT_DOUBLE_EQ(box->y, c.nearBottom ? 480 - h : c.stageY + 10);
    double shownX = box->x;
    // Placed anew, the box would jump to x 20; a repeated mouseOver must leave it where it first
    // appeared.
    send(*owner, "mouseOver", 10, 10);  // already shown: it stays
    EXPECT_DOUBLE_EQ(box->x, shownX);
    send(*owner, "mouseOut", 10, 10);
    EXPECT_FALSE(box->visible);
  }
}

TEST(Tooltip, RemoveDestroysTheFirstBoxOfItsTarget) {
  auto container = runtime::make<Sprite>();
  Tooltip::init(container);
  auto target = runtime::make<Sprite>();
  auto first = Tooltip::add(target, "one");
  auto second = Tooltip::add(target, "two");
  EXPECT_EQ(container->numChildren(), 2);
  // One call removes one box, the oldest for that target. The second tooltip therefore needs a
  // second call, and only the third finds nothing and returns false.
  EXPECT_TRUE(Tooltip::remove(target.get()));
  EXPECT_EQ(first->owner, nullptr);
  EXPECT_EQ(first->textField, nullptr);
  EXPECT_EQ(second->owner, target);
  EXPECT_EQ(container->numChildren(), 2);  // the destroyed box stays in its container
  EXPECT_TRUE(Tooltip::remove(target.get()));
  EXPECT_FALSE(Tooltip::remove(target.get()));
  // Drops the static container so that boxes added by later tests do not land in this test's
  // sprite.
  Tooltip::init(nullptr);
}

TEST(Tooltip, BeforeInitABoxIsKeptWithoutAContainer) {
  Tooltip::init(nullptr);
  auto target = runtime::make<Sprite>();
  auto box = Tooltip::add(target, "early");
  EXPECT_EQ(box->parent(), nullptr);
  ASSERT_FALSE(Tooltip::_tooltips.empty());
  // The box is registered even with no container, which is what lets remove find it by its target.
  EXPECT_EQ(Tooltip::_tooltips.back(), box);
  send(*target, "mouseOver", 100, 50);  // shown without a parent to come to the front in
  EXPECT_TRUE(box->visible);
  EXPECT_TRUE(Tooltip::remove(target.get()));
}

TEST(Tooltip, TheRegistryIsReadAndReplacedByName) {
  const runtime::StaticInfo& list = flixel::util::test::staticOf("flixel.system.debug.Tooltip", "_tooltips");
  auto saved = Tooltip::_tooltips;
  auto target = runtime::make<Sprite>();
  auto box = runtime::make<TooltipOverlay>(target, "by name");
  // A null, a value of the wrong type and a real box: the text becomes a null entry, so the list
  // keeps its length of 3 and the box its index.
  auto replacement = runtime::makeArray({runtime::Dynamic(), runtime::Dynamic(std::string("not a box")),
                                         runtime::toDynamic(box)});
  list.set(runtime::toDynamic(replacement));
  // Holds the array for as long as the raw pointer taken from it is in use.
  const runtime::Dynamic held = list.get();
  runtime::Array* read = held.asArray();
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->get_length(), 3);
  EXPECT_TRUE(read->get(1).isNull());
  EXPECT_EQ(read->get(2).as<TooltipOverlay>(), box.get());
  EXPECT_TRUE(Tooltip::remove(target.get()));  // empty entries are passed over
  EXPECT_EQ(box->owner, nullptr);
  // Puts back the boxes that were registered before the list was replaced.
  Tooltip::_tooltips = saved;
}

}  // namespace
