/*
 * Exercises the base object: ids, the alive and exists flags, the debug text, container
 * membership, and above all how it finds its cameras. Lookup starts with the object's own list and
 * falls back to the static default list; one lookup asks the container in between, and the main
 * camera is the last resort. That default list is a global pointer, so tests that depend on it
 * install their own through a scoped helper, which puts the old one back when it goes out of
 * scope.
 */
#include "flixel/FlxBasic.h"

#include <gtest/gtest.h>

#include <string>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedContainer.h"
#include "runtime/Error.h"

namespace {

using flixel::CameraList;
using flixel::FlxBasic;
using flixel::FlxCamera;

// Records the order in which the flag setters run.
class Traced : public FlxBasic {
 public:
  bool set_alive(bool v) override {
    // The name is noted before the base setter runs, so the trace shows a call whether or not the
    // value changes.
    order += "alive ";
    return FlxBasic::set_alive(v);
  }
  bool set_exists(bool v) override {
    order += "exists ";
    return FlxBasic::set_exists(v);
  }
  std::string order;
};

TEST(FlxBasic, ConsecutiveIds) {
  auto a = runtime::make<FlxBasic>();
  auto b = runtime::make<FlxBasic>();
  // Holds as long as no other FlxBasic is made between the two; the static counter is the id that
  // the next object will get.
  EXPECT_EQ(b->ID, a->ID + 1);
  EXPECT_EQ(FlxBasic::idEnumerator, b->ID + 1);
}

TEST(FlxBasic, KillReviveDestroyGoThroughSetters) {
  auto t = runtime::make<Traced>();
  t->kill();
  EXPECT_EQ(t->order, "alive exists ");
  EXPECT_FALSE(t->alive || t->exists);
  t->order.clear();
  t->revive();
  EXPECT_EQ(t->order, "alive exists ");
  EXPECT_TRUE(t->alive && t->exists);
  t->order.clear();
  t->destroy();
  // The trace lacks "alive ", so destroy does not go through kill; it clears exists through the
  // setter by itself.
  EXPECT_EQ(t->order, "exists ");
  EXPECT_FALSE(t->exists);
}

TEST(FlxBasic, DebugText) {
  auto b = runtime::make<FlxBasic>();
  EXPECT_EQ(b->toString(), "(active: true | visible: true | alive: true | exists: true)");
  b->set_visible(false);
  EXPECT_EQ(b->toString(), "(active: true | visible: false | alive: true | exists: true)");
  EXPECT_EQ(b->flixelType, 0);
  EXPECT_EQ(b->zIndex, 0);
}

// Installs a list of default cameras for the test and restores the old one.
class DefaultCameras {
 public:
  // The global points into this object's own member, so the object has to stay in place and
  // outlive every lookup made through it. The old pointer is read in the initialiser list, before
  // the body overwrites it.
  explicit DefaultCameras(CameraList cameras) : list(std::move(cameras)), saved_(FlxCamera::_defaultCameras) {
    FlxCamera::_defaultCameras = &list;
  }
  ~DefaultCameras() { FlxCamera::_defaultCameras = saved_; }
  CameraList list;

 private:
  CameraList* saved_;
};

runtime::Ref<FlxCamera> newCamera() { return runtime::make<FlxCamera>(0, 0, 10, 10); }

TEST(FlxBasic, SetCameraReplacesOnlyTheFirstOwnCamera) {
  auto b = runtime::make<FlxBasic>();
  auto first = newCamera();
  b->set_camera(first.get());
  ASSERT_TRUE(b->_cameras);
  EXPECT_EQ(*b->_cameras, (CameraList{first}));
  auto second = newCamera();
  auto third = newCamera();
  CameraList two{first, second};
  b->set_cameras(&two);
  // With {first, second} set, the third camera takes slot 0 and the second stays: {third, second}.
  b->set_camera(third.get());
  EXPECT_EQ(*b->_cameras, (CameraList{third, second}));
  CameraList none;
  b->set_cameras(&none);
  b->set_camera(first.get());  // an empty list grows to one
  EXPECT_EQ(*b->_cameras, (CameraList{first}));
}

TEST(FlxBasic, CameraFallsBackToTheDefaultsThenNull) {
  auto b = runtime::make<FlxBasic>();
  {
    // The inner scope restores the global before the next list is installed.
    DefaultCameras empty({});
    EXPECT_EQ(b->get_camera(), nullptr);
  }
  DefaultCameras defaults({newCamera()});
  EXPECT_EQ(b->get_camera(), defaults.list[0].get());
  EXPECT_EQ(b->getDefaultCamera(), defaults.list[0].get());
}

TEST(FlxBasic, ContainerCamerasServeOnlyTheNewLookup) {
  DefaultCameras defaults({newCamera()});
  auto holder = runtime::make<flixel::group::FlxTypedContainer>();
  CameraList own{newCamera()};
  holder->set_cameras(&own);
  auto b = runtime::make<FlxBasic>();
  holder->add(b.get());
  // The container's camera is found by getCameras and getDefaultCamera. The other two skip the
  // container and return the default list itself, which is why addresses are compared.
  EXPECT_EQ((*b->getCameras())[0], own[0]);
  EXPECT_EQ(b->getCamerasLegacy(), &defaults.list);
  EXPECT_EQ(b->get_cameras(), &defaults.list);
  EXPECT_EQ(b->getDefaultCamera(), own[0].get());
}

TEST(FlxBasic, DefaultCameraWithoutAnyListIsTheMainCamera) {
  DefaultCameras empty({});
  auto saved = flixel::FlxG::camera;
  flixel::FlxG::camera = newCamera();
  auto b = runtime::make<FlxBasic>();
  EXPECT_EQ(b->getDefaultCamera(), flixel::FlxG::camera.get());
  flixel::FlxG::camera = saved;
}

TEST(FlxBasic, DestroyInAContainerLeavesAHoleAndForgetsItsCameras) {
  auto holder = runtime::make<flixel::group::FlxTypedContainer>();
  auto b = runtime::make<FlxBasic>();
  b->set_camera(newCamera().get());
  holder->add(b.get());
  // A second member after the destroyed one shows that the slot is nulled and not removed: length
  // stays 2.
  holder->add(runtime::make<FlxBasic>().get());
  b->destroy();
  EXPECT_EQ(holder->members[0], nullptr);
  EXPECT_EQ(holder->length, 2);
  EXPECT_EQ(b->get_container(), nullptr);
  EXPECT_FALSE(b->_cameras);
}

TEST(FlxBasic, ACameraHasNoCamerasOfItsOwn) {
  auto c = newCamera();
  // A camera is a FlxBasic too, but asking it for cameras throws instead of falling back to the
  // defaults.
  EXPECT_THROW(c->get_camera(), runtime::Error);
  EXPECT_THROW(c->get_cameras(), runtime::Error);
}

}  // namespace
