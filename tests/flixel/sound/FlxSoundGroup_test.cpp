/*
 * Checks that a sound and its group agree about membership, which is recorded on both sides: in
 * the group's `sounds` and in the sound's get_group(). Adding, removing and destroying must keep
 * the two in step. The group's volume is a factor in the sound's transformVolume(), which the
 * tests read to see whether a change has reached the member.
 */
#include "flixel/sound/FlxSoundGroup.h"

#include <gtest/gtest.h>

#include "SoundTestFixture.h"

namespace flixel::sound {
namespace {

class FlxSoundGroupTest : public sound_test::SoundTest {};

TEST_F(FlxSoundGroupTest, AddRefusesNullAndDuplicates) {
  auto group = runtime::make<FlxSoundGroup>();
  auto sound = runtime::make<FlxSound>();
  EXPECT_FALSE(group->add(nullptr));
  EXPECT_TRUE(group->add(sound.get()));
  EXPECT_FALSE(group->add(sound.get()));
  EXPECT_EQ(group->sounds.size(), 1u);
  EXPECT_EQ(sound->get_group(), group.get());
}

TEST_F(FlxSoundGroupTest, AddingToAnotherGroupMovesTheSoundAndItsFactor) {
  auto a = runtime::make<FlxSoundGroup>(0.5);
  auto b = runtime::make<FlxSoundGroup>(0.25);
  auto sound = runtime::make<FlxSound>();
  a->add(sound.get());
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0.5);
  // No remove() is needed first: add() takes the sound out of its old group, so it is never in two
  // lists and is scaled by one group only.
  b->add(sound.get());
  EXPECT_TRUE(a->sounds.empty());
  EXPECT_EQ(sound->get_group(), b.get());
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0.25);
}

TEST_F(FlxSoundGroupTest, RemoveOnlyTakesMembersAndDropsTheFactor) {
  auto group = runtime::make<FlxSoundGroup>(0.5);
  auto member = runtime::make<FlxSound>();
  auto stranger = runtime::make<FlxSound>();
  group->add(member.get());
  EXPECT_FALSE(group->remove(stranger.get()));
  EXPECT_TRUE(group->remove(member.get()));
  EXPECT_EQ(member->get_group(), nullptr);
  EXPECT_DOUBLE_EQ(member->transformVolume(), 1);
  member->set_group(nullptr);  // no group: nothing happens
  EXPECT_EQ(member->get_group(), nullptr);
}

TEST_F(FlxSoundGroupTest, VolumeIsNotClampedAndMuteSilencesWithoutLosingIt) {
  auto group = runtime::make<FlxSoundGroup>();
  auto sound = runtime::make<FlxSound>();
  sound->set_volume(0.25);
  group->add(sound.get());
  group->set_volume(2);
  EXPECT_DOUBLE_EQ(group->get_volume(), 2);
  // 2 * 0.25 = 0.5: the group's factor counts in full, above 1 too.
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0.5);
  group->set_muted(true);
  EXPECT_DOUBLE_EQ(sound->transformVolume(), 0);
  EXPECT_DOUBLE_EQ(group->get_volume(), 2);
  // get_volume() gives the stored value, getVolume() the effective one, which is 0 while muted.
  EXPECT_DOUBLE_EQ(group->getVolume(), 0);
}

TEST_F(FlxSoundGroupTest, DestroyedSoundLeavesItsGroup) {
  auto group = runtime::make<FlxSoundGroup>();
  auto sound = runtime::make<FlxSound>();
  sound->set_group(group.get());
  sound->destroy();
  EXPECT_TRUE(group->sounds.empty());
}

TEST_F(FlxSoundGroupTest, PauseOnStoppedMembersChangesNothing) {
  auto group = runtime::make<FlxSoundGroup>();
  auto sound = runtime::make<FlxSound>();
  group->add(sound.get());
  // If pause() marked stopped members as paused, the resume() that follows would start them.
  group->pause();
  group->resume();
  EXPECT_FALSE(sound->get_paused());
  EXPECT_FALSE(sound->get_playing());
}

}  // namespace
}  // namespace flixel::sound
