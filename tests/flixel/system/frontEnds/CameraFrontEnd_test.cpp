/*
 * Checks how the camera front end keeps its camera list, the default draw targets, the camera IDs
 * and FlxG::camera in step. Each test runs on a fresh front end installed as FlxG::cameras,
 * because cameras report their resizes through that global. Tests add, insert, remove or reset
 * cameras, then compare the list with the defaults and watch the signals and warnings. The former
 * globals come back afterwards.
 */
#include "flixel/system/frontEnds/CameraFrontEnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../group/WarningRecorder.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"

namespace flixel::system::frontEnds {
namespace {

using runtime::make;
using runtime::Ref;

// A fresh front end in place of the global one, with a 1280 x 720 game.
class CameraFrontEndTest : public ::testing::Test {
 protected:
  // The globals are saved first because making a front end already points
  // FlxCamera::_defaultCameras at its own defaults. Saving that pointer later would keep the
  // address of a list that dies with the test.
  void SetUp() override {
    savedFrontEnd_ = FlxG::cameras;
    savedCamera_ = FlxG::camera;
    savedDefaults_ = FlxCamera::_defaultCameras;
    savedWidth_ = FlxG::width;
    savedHeight_ = FlxG::height;
    FlxG::width = 1280;
    FlxG::height = 720;
    FlxG::camera = nullptr;
    FlxG::cameras = make<CameraFrontEnd>();
    cameras = FlxG::cameras.get();
  }
  void TearDown() override {
    FlxG::cameras = savedFrontEnd_;
    FlxG::camera = savedCamera_;
    FlxCamera::_defaultCameras = savedDefaults_;
    FlxG::width = savedWidth_;
    FlxG::height = savedHeight_;
    // Set to a fixed value instead of a saved one, so tests that follow start with tile rendering
    // on.
    FlxG::renderTile = true;
  }

  std::vector<int32_t> ids() const {
    std::vector<int32_t> out;
    for (const auto& c : cameras->list) out.push_back(c->ID);
    return out;
  }

  Ref<FlxCamera> camera() { return make<FlxCamera>(0, 0, 100, 100); }

  // Borrowed from FlxG::cameras, which owns the front end, so it is valid only until TearDown puts
  // the old one back.
  CameraFrontEnd* cameras = nullptr;

 private:
  Ref<CameraFrontEnd> savedFrontEnd_;
  Ref<FlxCamera> savedCamera_;
  CameraList* savedDefaults_ = nullptr;
  int32_t savedWidth_ = 0;
  int32_t savedHeight_ = 0;
};

TEST_F(CameraFrontEndTest, WithoutCamerasTheBackgroundIsOpaqueBlack) {
  EXPECT_EQ(cameras->get_bgColor(), 0xFF000000u);
  EXPECT_EQ(FlxCamera::_defaultCameras, &cameras->defaults);
  // With an empty list and no main camera, both calls must simply do nothing.
  cameras->update(1);
  cameras->resize();
}

TEST_F(CameraFrontEndTest, ResetLeavesOneFreshMainCameraWithIdZero) {
  auto old = camera();
  cameras->add(old.get());
  cameras->add(camera().get());
  int removed = 0;
  // Connected after both cameras were added, and counts one dispatch for each of them when reset()
  // clears the list.
  cameras->cameraRemoved.add([&](Ref<FlxCamera>) { ++removed; });
  cameras->reset();
  ASSERT_EQ(cameras->list.size(), 1u);
  EXPECT_EQ(removed, 2);
  EXPECT_FALSE(old->exists);  // destroyed
  EXPECT_EQ(FlxG::camera, cameras->list[0]);
  EXPECT_EQ(FlxG::camera->ID, 0);
  EXPECT_EQ(FlxG::camera->width, 1280);
  EXPECT_EQ(FlxG::camera->height, 720);
  EXPECT_EQ(cameras->defaults, cameras->list);
  EXPECT_EQ(FlxCamera::_defaultCameras, &cameras->defaults);
}

TEST_F(CameraFrontEndTest, RemoveRenumbersOnlyWhenDrawingTiles) {
  for (bool tiles : {true, false}) {
    FlxG::renderTile = tiles;
    cameras->reset();
    cameras->add(camera().get());
    cameras->add(camera().get());
    // Before the removal the IDs are 0, 1, 2. With tiles the two cameras left are renumbered to 0,
    // 1; without tiles they keep 1, 2, so an ID is then no longer a list index.
    cameras->remove(cameras->list[0].get());
    EXPECT_EQ(ids(), tiles ? (std::vector<int32_t>{0, 1}) : (std::vector<int32_t>{1, 2})) << tiles;
  }
}

TEST_F(CameraFrontEndTest, RemovingAForeignCameraWarnsAndDispatchesNothing) {
  WarningRecorder log;
  cameras->reset();
  int removed = 0;
  cameras->cameraRemoved.add([&](Ref<FlxCamera>) { ++removed; });
  auto stranger = camera();
  cameras->remove(stranger.get());
  // Null takes the same path as an unlisted camera, which is why the warning is expected twice.
  cameras->remove(nullptr);
  const std::string text =
      "[WARNING] FlxG.cameras.remove(): The camera you attempted to remove is not a part of the game.";
  EXPECT_EQ(log.lines, (std::vector<std::string>{text, text}));
  EXPECT_EQ(removed, 0);
  EXPECT_TRUE(stranger->exists);
}

TEST_F(CameraFrontEndTest, RemoveWithoutDestroyKeepsTheCameraUsable) {
  cameras->reset();
  auto extra = camera();
  cameras->add(extra.get());
  cameras->remove(extra.get(), false);
  EXPECT_TRUE(extra->exists);
  // Removal takes the camera out of the defaults as well, even when it is not destroyed. Adding it
  // again gives it the next index, 1.
  EXPECT_EQ(cameras->defaults.size(), 1u);
  EXPECT_EQ(cameras->add(extra.get()), extra.get());
  EXPECT_EQ(extra->ID, 1);
}

TEST_F(CameraFrontEndTest, TheMainCameraStaysReadableAfterItsRemoval) {
  cameras->reset();
  // A plain pointer is enough here, since FlxG::camera still holds a reference after the list lets
  // go of the camera. The object is destroyed in the engine's sense but its memory stays valid.
  FlxCamera* main = FlxG::camera.get();
  cameras->remove(main);
  ASSERT_EQ(FlxG::camera.get(), main);
  EXPECT_FALSE(FlxG::camera->exists);
  EXPECT_EQ(cameras->get_bgColor(), FlxG::camera->bgColor);
  EXPECT_TRUE(cameras->list.empty());
}

TEST_F(CameraFrontEndTest, InsertCountsNegativePositionsFromTheEnd) {
  cameras->reset();
  cameras->add(camera().get());
  cameras->add(camera().get());
  auto before = camera();
  // With three cameras listed, -1 means 3 - 1 = 2, so the new camera lands before the last one,
  // not after it. The cameras from there on are renumbered.
  cameras->insert(before.get(), -1);
  EXPECT_EQ(cameras->list[2], before);
  EXPECT_EQ(ids(), (std::vector<int32_t>{0, 1, 2, 3}));
  auto front = camera();
  cameras->insert(front.get(), -99);  // below minus the length: the front
  EXPECT_EQ(cameras->list[0], front);
  auto appended = camera();
  // A position past the end appends. Five cameras are already listed, so the ID is 5, while the
  // defaults stay at five because of the false.
  cameras->insert(appended.get(), 50, false);
  EXPECT_EQ(cameras->list.back(), appended);
  EXPECT_EQ(appended->ID, 5);
  EXPECT_EQ(cameras->defaults.size(), 5u);
}

TEST_F(CameraFrontEndTest, NullCamerasAreRefused) {
  WarningRecorder log;
  EXPECT_EQ(cameras->add(nullptr), nullptr);
  EXPECT_EQ(cameras->insert(nullptr, 0), nullptr);
  EXPECT_TRUE(cameras->list.empty());
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(CameraFrontEndTest, AddingTwiceListsTwiceWithTheLastIndex) {
  auto c = camera();
  cameras->add(c.get());
  // There is no check for duplicates: the list grows to two entries for one object, and its single
  // ID holds the later index.
  cameras->add(c.get(), false);
  EXPECT_EQ(cameras->list.size(), 2u);
  EXPECT_EQ(cameras->defaults.size(), 1u);
  EXPECT_EQ(c->ID, 1);
}

TEST_F(CameraFrontEndTest, DefaultDrawTargets) {
  WarningRecorder log;
  cameras->reset();
  auto hud = camera();
  cameras->add(hud.get(), false);
  // Turning off a camera that is not a default target is silent, as the single warning expected at
  // the end shows.
  cameras->setDefaultDrawTarget(hud.get(), false);
  EXPECT_EQ(cameras->defaults.size(), 1u);
  cameras->setDefaultDrawTarget(hud.get(), true);
  EXPECT_EQ(cameras->defaults.back(), hud);
  // Only the defaults lose the main camera; it stays listed and remains FlxG::camera.
  cameras->setDefaultDrawTarget(FlxG::camera.get(), false);
  EXPECT_EQ(cameras->defaults, (CameraList{hud}));
  auto stranger = camera();
  cameras->setDefaultDrawTarget(stranger.get(), true);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "[WARNING] FlxG.cameras.setDefaultDrawTarget(): The specified camera is not a part of the game."}));
}

TEST_F(CameraFrontEndTest, BackgroundColourReachesListedCamerasAndNewOnes) {
  cameras->reset();
  auto second = camera();
  cameras->add(second.get());
  EXPECT_EQ(cameras->set_bgColor(0xFF112233), 0xFF112233u);
  EXPECT_EQ(second->bgColor, 0xFF112233u);
  EXPECT_EQ(cameras->get_bgColor(), 0xFF112233u);
  // The colour also becomes the starting value for cameras made later, even those that are not
  // listed.
  EXPECT_EQ(camera()->bgColor, 0xFF112233u);
}

TEST_F(CameraFrontEndTest, UpdateSkipsInactiveCameras) {
  class Counting : public FlxCamera {
   public:
    void update(double) override { ++updates; }
    int updates = 0;
  };
  auto a = make<Counting>();
  auto b = make<Counting>();
  b->active = false;
  cameras->add(a.get());
  cameras->add(b.get());
  cameras->update(0.1);
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(b->updates, 0);
}

TEST_F(CameraFrontEndTest, CamerasSignalTheirResizes) {
  std::vector<FlxCamera*> resized;
  // Must be connected before the camera is made, since the constructor already sends signals.
  cameras->cameraResized.add([&](Ref<FlxCamera> c) { resized.push_back(c.get()); });
  auto c = camera();
  EXPECT_EQ(resized.size(), 3u);  // width, height, scale
  c->set_width(100);              // unchanged: nothing
  c->set_width(-5);
  EXPECT_EQ(resized.size(), 3u);
  c->set_zoom(2);
  EXPECT_EQ(resized.size(), 4u);
  // At zoom 2 a camera 100 wide shows 100 / 2 = 50 units, which leaves (100 - 50) / 2 = 25 hidden
  // on each side.
  EXPECT_DOUBLE_EQ(c->viewMarginX, 25);
  EXPECT_DOUBLE_EQ(c->get_viewWidth(), 50);
}

}  // namespace
}  // namespace flixel::system::frontEnds
