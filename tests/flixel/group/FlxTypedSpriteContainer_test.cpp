/*
 * Runs the sprite container against real cameras, sprites and an outer container. The fixture
 * installs a known default camera list before each test and puts the previous one back afterwards,
 * because that list is global and drawing swaps it for a while. The camera tests add members,
 * change the container's list and check what a member reports or sees while drawing. The others
 * cover the fixed inner group and creation by class name.
 */
#include "flixel/group/FlxTypedSpriteContainer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/FlxCamera.h"
#include "flixel/FlxSprite.h"
#include "flixel/group/SpriteContainer.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::group {
namespace {

using runtime::make;
using runtime::Ref;

// Records the default cameras in effect while it draws.
class DrawProbe : public FlxSprite {
 public:
  // Keeps the pointer and not a copy, so an entry may be read only while the list it points at is
  // alive.
  void draw() override { seen.push_back(FlxCamera::_defaultCameras); }
  std::vector<CameraList*> seen;
};

class SpriteContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FlxCamera::_defaultCameras;
    // The global now points into the fixture, so TearDown must replace it before defaults is
    // destroyed.
    FlxCamera::_defaultCameras = &defaults;
  }
  void TearDown() override { FlxCamera::_defaultCameras = saved_; }

  CameraList defaults{make<FlxCamera>(0, 0, 100, 100)};
  Ref<FlxCamera> cameraA = make<FlxCamera>(0, 0, 50, 50);
  Ref<FlxCamera> cameraB = make<FlxCamera>(0, 0, 60, 60);

 private:
  CameraList* saved_ = nullptr;
};

TEST_F(SpriteContainerTest, GroupCannotBeReplaced) {
  auto c = make<FlxTypedSpriteContainer>();
  // Taken before the attempt, to show that the refused call leaves the very same group in place.
  FlxTypedGroup* inner = c->group.get();
  try {
    c->set_group(make<FlxTypedGroup>());
    FAIL() << "set_group succeeded";
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "FlxSpriteContainer.group cannot be set in FlxSpriteContainers");
  }
  EXPECT_EQ(c->group.get(), inner);
  // Setting the property by name has to meet the same refusal as the direct call.
  EXPECT_THROW(runtime::Reflect::setProperty(runtime::Dynamic(c.get()), runtime::Symbol("group"),
                                             runtime::Dynamic(make<FlxTypedGroup>())),
               runtime::Error);
  // Its own destroy clears the group without that setter.
  EXPECT_NO_THROW(c->destroy());
  EXPECT_EQ(c->group, nullptr);
}

TEST_F(SpriteContainerTest, MembersRecordTheInnerGroupAsTheirContainer) {
  auto outer = make<FlxTypedContainer>();
  auto c = make<FlxTypedSpriteContainer>();
  auto s = make<FlxSprite>();
  c->add(s.get());
  // A member's container is the inner group, not the sprite container around it. The outer
  // container is likewise recorded on the inner group, once the sprite container is added.
  EXPECT_EQ(s->container.get(), c->group.get());
  EXPECT_EQ(c->group->get_container(), nullptr);
  outer->add(c.get());
  EXPECT_EQ(c->group->get_container(), outer.get());
}

TEST_F(SpriteContainerTest, MembersWithoutCamerasFollowTheContainer) {
  auto c = make<FlxTypedSpriteContainer>();
  const CameraList listA{cameraA};
  c->set_cameras(&listA);
  auto given = make<FlxSprite>();
  auto plain = make<FlxSprite>();
  c->add(given.get());  // receives the container's list as its own
  c->add(plain.get());
  // Drops the list received from add, so that plain has to look its cameras up through the
  // container.
  plain->set_cameras(nullptr);
  ASSERT_TRUE(given->_cameras.has_value());

  const CameraList listB{cameraB};
  c->set_cameras(&listB);
  // A later camera change is not copied to members: given keeps camera A from the time it was
  // added, while plain reads camera B through the container.
  EXPECT_EQ(given->getCameras()->at(0), cameraA);
  EXPECT_EQ(plain->getCameras()->at(0), cameraB);

  c->set_camera(cameraA.get());
  EXPECT_EQ(plain->getCameras()->at(0), cameraA);

  // No list of its own: through its own container, or the defaults.
  c->set_camera(nullptr);
  EXPECT_FALSE(c->_cameras.has_value());
  EXPECT_EQ(plain->getCameras(), &defaults);
}

TEST_F(SpriteContainerTest, DrawLendsTheContainerCamerasAndRestoresTheDefaults) {
  auto c = make<FlxTypedSpriteContainer>();
  auto probe = make<DrawProbe>();
  c->add(probe.get());
  c->draw();
  const CameraList listA{cameraA};
  c->set_cameras(&listA);
  c->draw();
  ASSERT_EQ(probe->seen.size(), 2u);
  EXPECT_EQ(probe->seen[0], &defaults);
  ASSERT_NE(probe->seen[1], nullptr);
  // Compared by content, so the lent list need not be the listA object itself.
  EXPECT_EQ(*probe->seen[1], listA);
  EXPECT_EQ(FlxCamera::_defaultCameras, &defaults);
}

TEST_F(SpriteContainerTest, DefaultsComeBackWhenAMemberDrawThrows) {
  class Throwing : public FlxSprite {
   public:
    void draw() override { throw runtime::Error("draw failed"); }
  };
  auto c = make<FlxTypedSpriteContainer>();
  // The temporary Ref ends with this statement, so from here on the container's own reference
  // keeps the sprite alive.
  c->add(make<Throwing>().get());
  const CameraList listA{cameraA};
  c->set_cameras(&listA);
  EXPECT_THROW(c->draw(), runtime::Error);
  // The defaults must also be restored while the exception unwinds, or later drawing would go on
  // using this container's list.
  EXPECT_EQ(FlxCamera::_defaultCameras, &defaults);
}

TEST_F(SpriteContainerTest, RegisteredUnderBothNames) {
  for (const char* name : {"flixel.group.FlxSpriteContainer", "flixel.group.FlxTypedSpriteContainer"}) {
    runtime::Dynamic made = runtime::Type::createInstance(runtime::Type::resolveClass(name));
    auto* c = made.as<FlxTypedSpriteContainer>();
    ASSERT_NE(c, nullptr) << name;
    EXPECT_NE(dynamic_cast<SpriteContainer*>(c->group.get()), nullptr) << name;
  }
}

}  // namespace
}  // namespace flixel::group
