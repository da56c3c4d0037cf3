/*
 * Checks the achievement pop-up and the locked or unlocked icon without drawing them. The fixture
 * binds the main save slot and caches plain squares under the paths the game looks up, so both
 * must happen before a test builds a pop-up or icon. Tests then step the fake clock and read
 * positions, texts, cameras and alpha back from the objects. The pop-up's parts are reached by
 * their place in its group: 0 background, 1 name, 2 description, 3 picture.
 */
#include "tempra/data/AchievementObject.h"

#include <gtest/gtest.h>

#include "flixel/graphics/FlxGraphic.h"
#include "flixel/system/frontEnds/BitmapFrontEnd.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/text/FlxText.h"
#include "tempra/GameFixture.h"
#include "tempra/data/AttachedAchievement.h"

namespace {

using flixel::FlxG;
using flixel::FlxSprite;
using runtime::Dynamic;
using tempra::data::AchievementObject;
using tempra::data::Achievements;
using tempra::data::AttachedAchievement;

struct PopupTest : tempra_test::GameFixture {
  PopupTest() {
    bindMainSlot();
    picture("toastie", 150, 0xFF00FF00);
    picture("lockedachievement", 60, 0xFF808080);
  }
  // A picture where the game looks for an achievement's image.
  static void picture(const std::string& name, int width, uint32_t color) {
    FlxG::bitmap->create(width, width, color, false, "assets/images/achievements/" + name + ".png");
  }
  // Advances the fake clock by whole engine steps.
  void advance(double seconds) { game.frames(static_cast<int>(seconds * 60 + 0.5), 1000 / 60 + 1); }
  // The cast gives null for a member that is not a sprite, and the index is not checked, so the
  // order of the group is part of what these tests pin down.
  static FlxSprite* member(AchievementObject& pop, int i) {
    return dynamic_cast<FlxSprite*>(pop.group->members[i].get());
  }
};

TEST_F(PopupTest, LayoutFollowsThePicture) {
  auto pop = runtime::make<AchievementObject>("toastie");
  ASSERT_EQ(pop->group->members.size(), 4u);
  // The 150 pixel picture is shrunk to 100, and the texts are placed from that size: 70 + 100 + 20
  // = 190.
  FlxSprite* icon = member(*pop, 3);
  EXPECT_DOUBLE_EQ(icon->get_width(), 100);
  EXPECT_DOUBLE_EQ(icon->x, 70);
  EXPECT_DOUBLE_EQ(icon->y, 60);
  auto* name = dynamic_cast<flixel::text::FlxText*>(member(*pop, 1));
  auto* description = dynamic_cast<flixel::text::FlxText*>(member(*pop, 2));
  ASSERT_TRUE(name && description);
  EXPECT_DOUBLE_EQ(name->x, 190);
  EXPECT_DOUBLE_EQ(name->y, 76);
  EXPECT_DOUBLE_EQ(description->x, 190);
  EXPECT_DOUBLE_EQ(description->y, 108);
  EXPECT_EQ(name->get_text(), "Toaster Gamer");
  EXPECT_EQ(description->get_text(), "Have you tried to run the game on a toaster?");
  FlxSprite* background = member(*pop, 0);
  EXPECT_DOUBLE_EQ(background->x, 60);
  EXPECT_DOUBLE_EQ(background->get_width(), 420);
  // With a scroll factor of 0 the parts stay put on screen while the camera scrolls.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(member(*pop, i)->scrollFactor->x, 0) << i;
    EXPECT_EQ(member(*pop, i)->scrollFactor->y, 0) << i;
  }
  pop->destroy();
}

TEST_F(PopupTest, FadesInStaysFadesOutAndFinishesOnce) {
  auto pop = runtime::make<AchievementObject>("toastie");
  int finished = 0;
  pop->onFinish = runtime::makeFunction([&](runtime::Args) {
    ++finished;
    return Dynamic();
  });
  EXPECT_EQ(pop->alpha, 0);
  // 0.55 s becomes int(33.5) = 33 frames of 17 ms, just over a sixtieth of a second each. The
  // checks fall at about 0.55, 2.9 and 3.55 s after creation.
  advance(0.55);
  EXPECT_DOUBLE_EQ(pop->alpha, 1);
  advance(2.35);
  EXPECT_DOUBLE_EQ(pop->alpha, 1);
  EXPECT_EQ(finished, 0);
  advance(0.65);
  EXPECT_DOUBLE_EQ(pop->alpha, 0);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(pop->alphaTween);
  // Another second shows that the callback does not run again once the tween is gone.
  advance(1);
  EXPECT_EQ(finished, 1);
  pop->destroy();
}

TEST_F(PopupTest, DestroyedEarlyItNeverFinishes) {
  auto pop = runtime::make<AchievementObject>("toastie");
  int finished = 0;
  pop->onFinish = runtime::makeFunction([&](runtime::Args) {
    ++finished;
    return Dynamic();
  });
  // At 1 s the pop-up is fully shown. The 4 s after destroy run well past the time at which it
  // would have finished.
  advance(1);
  pop->destroy();
  advance(4);
  EXPECT_EQ(finished, 0);
}

TEST_F(PopupTest, CreatingItSavesThePreferences) {
  tempra::data::ClientPrefs::noteSkin = "Quants";
  auto pop = runtime::make<AchievementObject>("toastie");
  pop->destroy();
  // Only the static was set, so the value can be in the save data only if building the pop-up
  // saved the preferences.
  EXPECT_EQ(FlxG::save->data->get(runtime::Symbol("noteSkin")).toString(), "Quants");
}

TEST_F(PopupTest, CamerasFollowTheChoice) {
  auto second = runtime::make<flixel::FlxCamera>();
  // The false keeps this camera out of the default draw targets, so matching the full list shows
  // that the pop-up took every camera and not just the defaults.
  FlxG::cameras->add(second.get(), false);
  auto onAll = runtime::make<AchievementObject>("toastie");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(member(*onAll, i)->getCameras()->size(), FlxG::cameras->list.size());
  auto onOne = runtime::make<AchievementObject>("toastie", second.get());
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(member(*onOne, i)->getCameras()->size(), 1u);
    EXPECT_EQ(member(*onOne, i)->getCameras()->front().get(), second.get());
  }
  onAll->destroy();
  onOne->destroy();
  FlxG::cameras->remove(second.get());
}

TEST_F(PopupTest, AnUnknownTagShowsItselfWithAWarning) {
  tempra_test::LogLines warnings(flixel::system::debug::log::LogStyle::WARNING());
  auto pop = runtime::make<AchievementObject>("no_such_tag");
  auto* name = dynamic_cast<flixel::text::FlxText*>(member(*pop, 1));
  auto* description = dynamic_cast<flixel::text::FlxText*>(member(*pop, 2));
  EXPECT_EQ(name->get_text(), "no_such_tag");
  EXPECT_EQ(description->get_text(), "");
  // No picture is registered for this tag either, yet exactly one warning is expected.
  EXPECT_EQ(warnings.lines.size(), 1u);
  pop->destroy();
}

TEST_F(PopupTest, TheIconShowsTheLockUntilReloaded) {
  auto icon = runtime::make<AttachedAchievement>(0, 0, "toastie");
  EXPECT_EQ(icon->graphic->key.value_or(""), "assets/images/achievements/lockedachievement.png");
  EXPECT_DOUBLE_EQ(icon->scale->x, 0.7);
  EXPECT_DOUBLE_EQ(icon->scale->y, 0.7);
  Achievements::unlockAchievement("toastie");
  // Unlocking does not reach an icon that already exists; its owner has to reload it. The width is
  // then 150 * 0.7 = 105.
  EXPECT_EQ(icon->graphic->key.value_or(""), "assets/images/achievements/lockedachievement.png");
  icon->reloadAchievementImage();
  EXPECT_EQ(icon->graphic->key.value_or(""), "assets/images/achievements/toastie.png");
  EXPECT_DOUBLE_EQ(icon->get_width(), 105);
}

TEST_F(PopupTest, TheIconFollowsItsTracker) {
  auto icon = runtime::make<AttachedAchievement>(10, 20, "toastie");
  icon->update(0.016);
  EXPECT_DOUBLE_EQ(icon->x, 10);
  EXPECT_DOUBLE_EQ(icon->y, 20);
  icon->sprTracker = runtime::make<FlxSprite>(500, 300);
  icon->update(0.016);
  // The icon sits at a fixed offset from its tracker: 500 - 130 = 370 and 300 + 25 = 325. Without
  // a tracker it keeps its own position.
  EXPECT_DOUBLE_EQ(icon->x, 370);
  EXPECT_DOUBLE_EQ(icon->y, 325);
}

}  // namespace
