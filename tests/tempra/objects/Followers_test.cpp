// The objects that follow another sprite: attached texts and sprites, the
// text tracker and the check box, including a tracked sprite that is gone;
// the check box's turns between its states.

#include <gtest/gtest.h>

#include "flixel/animation/FlxAnimation.h"
#include "flixel/animation/FlxAnimationController.h"
#include "tempra/objects/AttachedSprite.h"
#include "tempra/objects/AttachedText.h"
#include "tempra/objects/CheckboxThingie.h"
#include "tempra/objects/ObjectsFixture.h"
#include "tempra/objects/TextTracker.h"

namespace objects_test {
namespace {

using flixel::FlxSprite;
using runtime::make;
using runtime::Ref;
using tempra::objects::AttachedSprite;
using tempra::objects::AttachedText;
using tempra::objects::CheckboxThingie;
using tempra::objects::TextTracker;

// A tracked sprite of 100 x 40 at (200, 100).
Ref<FlxSprite> row() {
  auto sprite = make<FlxSprite>(200, 100);
  // The size matters to the centring test, which expects a middle of 50 across and 20 down from
  // the corner.
  sprite->makeGraphic(100, 40);
  return sprite;
}

std::string animName(const FlxSprite& sprite) {
  auto name = sprite.animation->get_name();
  // An empty name stands for no animation, so a sprite that plays nothing fails a comparison and
  // no null is read.
  return name ? *name : "";
}

class FollowersTest : public ObjectsTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, and the picture is in place before a test makes a box. Its two
    // 30 x 30 halves are frame 0 for off and frame 1 for on.
    ObjectsTest::SetUp();
    // Off, then on.
    writePng("assets/shared/images/menu/options/quentacheckbox.png", 60, 30);
  }
};

// Each value is the row's combined with the icon's own: x is 200 + 110, y is 100 - 10, the angle
// is 30 + 5 and the alpha is 0.6 * 0.5.
TEST_F(FollowersTest, AnAttachedSpriteCopiesPositionScrollAngleAndScaledAlpha) {
  auto tracked = row();
  tracked->set_alpha(0.6);
  tracked->set_angle(30);
  tracked->scrollFactor->set(0.5, 0.25);
  auto icon = make<AttachedSprite>();
  // The icon starts at zero, so the 0.5 and 0.25 seen later can only have been copied by update.
  EXPECT_EQ(icon->scrollFactor->x, 0);
  EXPECT_EQ(icon->scrollFactor->y, 0);
  icon->sprTracker = tracked;
  icon->xAdd = 110;
  icon->yAdd = -10;
  icon->angleAdd = 5;
  icon->alphaMult = 0.5;
  tracked->set_visible(false);
  icon->update(0.016);
  EXPECT_EQ(icon->x, 310);
  EXPECT_EQ(icon->y, 90);
  EXPECT_DOUBLE_EQ(icon->alpha, 0.3);
  EXPECT_EQ(icon->angle, 35);
  EXPECT_EQ(icon->scrollFactor->x, 0.5);
  EXPECT_EQ(icon->scrollFactor->y, 0.25);
  EXPECT_TRUE(icon->visible) << "visibility is not copied unless asked";
  // Both switches are turned from their defaults. A copied angle would now be 90 + 5, so the old
  // 35 shows that it was left alone.
  icon->copyVisible = true;
  icon->copyAngle = false;
  tracked->set_angle(90);
  icon->update(0.016);
  EXPECT_FALSE(icon->visible);
  EXPECT_EQ(icon->angle, 35);
}

TEST_F(FollowersTest, AnAttachedSpriteLoadsAnImageOrAnAnimation) {
  writePng("assets/shared/images/credits/art.png", 150, 150);
  // An atlas of three frames whose prefix is "pulse". The sprite registers them under the name
  // "idle", whatever the prefix is.
  write("assets/shared/images/pulse.xml", sparrow({{"pulse", 20, 30, 3}}, "pulse.png"));
  writePng("assets/shared/images/pulse.png", 20, 30);
  auto picture = make<AttachedSprite>(std::string("credits/art"));
  EXPECT_EQ(picture->frameWidth, 150);
  // The second name is the animation prefix and the last argument makes it loop.
  auto pulse = make<AttachedSprite>(std::string("pulse"), std::string("pulse"), std::nullopt, true);
  ASSERT_NE(pulse->animation->get_curAnim(), nullptr);
  EXPECT_EQ(animName(*pulse), "idle");
  EXPECT_EQ(pulse->animation->get_curAnim()->get_numFrames(), 3);
  EXPECT_TRUE(pulse->animation->get_curAnim()->looped);
  auto none = make<AttachedSprite>();
  EXPECT_FALSE(none->graphic) << "the caller gives it a graphic";
}

// The defaults differ from those of an attached sprite: a text copies visibility and leaves its
// alpha alone. The second half swaps both switches and expects the opposite.
TEST_F(FollowersTest, AnAttachedTextHidesWithItsRowButKeepsItsOwnAlpha) {
  auto tracked = row();
  auto label = make<AttachedText>("ab", 20, 5);
  EXPECT_FALSE(label->isMenuItem);
  label->sprTracker = tracked;
  label->set_alpha(0.8);
  tracked->set_alpha(0.2);
  tracked->set_visible(false);
  label->update(0.016);
  EXPECT_EQ(label->x, 220);
  EXPECT_EQ(label->y, 105);
  // The letters are sprites with positions of their own, so moving only the text would leave them
  // behind.
  EXPECT_DOUBLE_EQ(label->lettersArray[0]->x, 220) << "the letters move with it";
  EXPECT_FALSE(label->visible);
  EXPECT_DOUBLE_EQ(label->alpha, 0.8);
  label->copyAlpha = true;
  label->copyVisible = false;
  tracked->set_visible(true);
  // The label is hidden by hand while its row is visible, so staying hidden shows that nothing was
  // copied.
  label->set_visible(false);
  label->update(0.016);
  EXPECT_DOUBLE_EQ(label->alpha, 0.2);
  EXPECT_FALSE(label->visible);
}

TEST_F(FollowersTest, ATextTrackerCentredAcrossIgnoresOnlyItsXOffset) {
  auto tracked = row();
  auto tracker = make<TextTracker>("hello", 40, 15, 16);
  EXPECT_FALSE(tracker->antialiasing);
  // Only the colour bytes are compared. The alpha byte is masked off.
  EXPECT_EQ(tracker->color & 0xFFFFFF, 0u);
  tracker->sprTracker = tracked;
  tracker->update(0.016);
  EXPECT_EQ(tracker->x, 240);
  EXPECT_EQ(tracker->y, 115);
  tracker->centerX = true;
  tracker->update(0.016);
  // Centring replaces the offset of 40: the row's middle is at 200 + 50, and half the text's width
  // is taken off. The vertical offset of 15 still counts until centerY is set too.
  EXPECT_DOUBLE_EQ(tracker->x, 200 + 50 - tracker->get_width() / 2);
  EXPECT_EQ(tracker->y, 115);
  tracker->centerY = true;
  tracker->update(0.016);
  EXPECT_DOUBLE_EQ(tracker->y, 100 + 20 - tracker->get_height() / 2);
}

// A follower does not keep its tracked sprite alive. The first round of updates takes over the
// row's values, and the second runs after the row is gone and must change nothing.
TEST_F(FollowersTest, FollowersOfASpriteThatIsGoneStopAndKeepTheLastValues) {
  auto tracked = row();
  auto icon = make<AttachedSprite>();
  auto label = make<AttachedText>("a");
  auto tracker = make<TextTracker>("x");
  auto box = make<CheckboxThingie>();
  icon->sprTracker = tracked;
  label->sprTracker = tracked;
  tracker->sprTracker = tracked;
  box->sprTracker = tracked;
  tracked->set_alpha(0.5);
  // The followers have different types, so they are updated through their common base pointer.
  for (FlxSprite* follower : std::initializer_list<FlxSprite*>{icon.get(), label.get(), tracker.get(), box.get()})
    follower->update(0.016);
  // This is the last owning reference, so the sprite is destroyed here and the followers are left
  // with a tracker that reads as null.
  tracked.reset();
  for (FlxSprite* follower : std::initializer_list<FlxSprite*>{icon.get(), label.get(), tracker.get(), box.get()})
    follower->update(0.016);
  EXPECT_EQ(icon->get_sprTracker(), nullptr);
  EXPECT_EQ(icon->x, 200);
  EXPECT_DOUBLE_EQ(icon->alpha, 0.5);
  EXPECT_EQ(label->x, 200);
  EXPECT_EQ(tracker->x, 200);
  // A check box sits 130 to the left of its row, so 200 becomes 70.
  EXPECT_EQ(box->x, 70);
  EXPECT_DOUBLE_EQ(box->alpha, 0.5);
}

TEST_F(FollowersTest, ACheckBoxFollowsItsRowAndCopiesItsAlpha) {
  auto tracked = row();
  auto box = make<CheckboxThingie>();
  box->sprTracker = tracked;
  tracked->set_alpha(0.4);
  box->update(0.016);
  // The box is placed at 200 - 130 across and 100 + 30 down. Its own offsets are added to that, so
  // 5 and -5 later give 75 and 125.
  EXPECT_EQ(box->x, 70);
  EXPECT_EQ(box->y, 130);
  EXPECT_DOUBLE_EQ(box->alpha, 0.4);
  EXPECT_EQ(box->offset->x, 0);
  EXPECT_EQ(box->offset->y, 6);
  box->offsetX = 5;
  box->offsetY = -5;
  // The row goes back to full alpha while copying is off, so the box must keep 0.4.
  box->copyAlpha = false;
  tracked->set_alpha(1);
  box->update(0.016);
  EXPECT_EQ(box->x, 75);
  EXPECT_EQ(box->y, 125);
  EXPECT_DOUBLE_EQ(box->alpha, 0.4);
}

TEST_F(FollowersTest, ACheckBoxShowsItsValueAndTurnsWhenItChanges) {
  struct Case {
    bool checked;
    std::vector<bool> writes;  // all within one frame
    const char* thenShows;     // before the next update
    const char* settlesOn;     // after it
    int frame;
  };
  // A box shows its first value without a turn, and writing the value it already has starts none.
  // When several writes fall in one frame, the last change decides which turn is seen: true, then
  // false, then true shows "checking".
  const Case cases[] = {
      {true, {}, "checked", "checked", 1},
      {false, {}, "unchecked", "unchecked", 0},
      {true, {true}, "checked", "checked", 1},
      {true, {false}, "unchecking", "unchecked", 0},
      {true, {false, true}, "checking", "checked", 1},
      {false, {true, false}, "unchecking", "unchecked", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("made ") + (c.checked ? "checked" : "unchecked") + ", " +
                 std::to_string(c.writes.size()) + " writes");
    auto box = make<CheckboxThingie>(0, 0, c.checked);
    EXPECT_EQ(box->daValue, c.checked);
    for (bool value : c.writes) box->set_daValue(value);
    EXPECT_EQ(animName(*box), c.thenShows);
    // The frame already belongs to the new value while the turn is playing, so it is the same
    // before and after the updates.
    EXPECT_EQ(box->animation->frameIndex, c.frame) << "at once";
    // Time is stepped twice so that the turn can end and the resting animation take over.
    box->update(0.1);
    box->update(0.1);
    EXPECT_EQ(animName(*box), c.settlesOn);
    EXPECT_EQ(box->animation->frameIndex, c.frame);
  }
}

}  // namespace
}  // namespace objects_test
