#include "tempra/utils/CameraUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"

namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using tempra::utils::CameraUtil;

class CameraUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FlxG::cameras->list;
    savedDefaults_ = FlxG::cameras->defaults;
    for (const auto& c : saved_) FlxG::cameras->remove(c.get(), false);
  }
  void TearDown() override {
    for (const auto& c : std::vector(FlxG::cameras->list)) FlxG::cameras->remove(c.get(), false);
    for (const auto& c : saved_)
      FlxG::cameras->add(c.get(), std::find(savedDefaults_.begin(), savedDefaults_.end(), c) != savedDefaults_.end());
  }
  static bool drawsDefault(FlxCamera* c) {
    auto& d = FlxG::cameras->defaults;
    return std::find(d.begin(), d.end(), runtime::Ref<FlxCamera>(c)) != d.end();
  }

 private:
  flixel::CameraList saved_, savedDefaults_;
};

TEST_F(CameraUtilTest, LastCameraAndQuickCameras) {
  EXPECT_FALSE(CameraUtil::get_lastCamera());
  runtime::Ref<FlxCamera> made = CameraUtil::quickCreateCam();
  EXPECT_EQ(CameraUtil::get_lastCamera(), made);
  EXPECT_EQ(made->bgColor, 0u);
  EXPECT_FALSE(drawsDefault(made.get()));
  runtime::Ref<FlxCamera> loose = CameraUtil::quickCreateCam(false);
  EXPECT_EQ(loose->bgColor, 0u);
  EXPECT_EQ(FlxG::cameras->list.size(), 1u);
  loose->bgColor = 0xFF112233;
  CameraUtil::removeBGColor(loose.get());
  EXPECT_EQ(loose->bgColor, 0u);
  CameraUtil::removeBGColor(nullptr);
}

TEST_F(CameraUtilTest, InsertKeepsEveryCamerasDefaultRole) {
  struct Case {
    int index;
    std::vector<int> order;  // 0 = a, 1 = b, 2 = c
  } cases[] = {{-1, {0, 2, 1}}, {5, {0, 1, 2}}, {0, {2, 0, 1}}, {-9, {2, 0, 1}}, {1, {0, 2, 1}}};
  for (const Case& k : cases) {
    for (const auto& c : std::vector(FlxG::cameras->list)) FlxG::cameras->remove(c.get(), false);
    auto a = runtime::make<FlxCamera>(), b = runtime::make<FlxCamera>(), c = runtime::make<FlxCamera>();
    FlxG::cameras->add(a.get(), true);
    FlxG::cameras->add(b.get(), false);
    CameraUtil::insertFlxCamera(k.index, c.get());
    FlxCamera* all[] = {a.get(), b.get(), c.get()};
    ASSERT_EQ(FlxG::cameras->list.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(FlxG::cameras->list[i].get(), all[k.order[i]]) << k.index << " at " << i;
    EXPECT_TRUE(drawsDefault(a.get()));
    EXPECT_FALSE(drawsDefault(b.get()));
    EXPECT_FALSE(drawsDefault(c.get()));
  }
  auto d = runtime::make<FlxCamera>();
  CameraUtil::insertFlxCamera(0, d.get(), true);
  EXPECT_TRUE(drawsDefault(d.get()));
}

}  // namespace
