/*
 * Checks the camera helpers at two levels: bookkeeping on the global camera list, and real drawing
 * through a GL device. The fixture empties the camera list before each test and rebuilds it
 * afterwards, so positions and sizes can be compared with exact numbers. The shader tests follow a
 * filter from the moment it is added to its removal, both in the camera's filter array and in the
 * drawn pixels.
 */
#include "tempra/utils/CameraUtil.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/addons/display/FlxRuntimeShader.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "platform/display/ShaderFilter.h"
#include "runtime/Array.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"
#include "support/CameraFilterScene.h"
#include "support/GlTestContext.h"
#include "support/Golden.h"

namespace {

using flixel::FlxCamera;
using flixel::FlxG;
using tempra::utils::CameraUtil;

// Takes the existing cameras off the global list for the length of a test. They are removed
// without being destroyed, since TearDown adds the same objects back.
class CameraUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = FlxG::cameras->list;
    savedDefaults_ = FlxG::cameras->defaults;
    for (const auto& c : saved_) FlxG::cameras->remove(c.get(), false);
  }
  void TearDown() override {
    // Loops over a copy, because remove changes the list being walked.
    for (const auto& c : std::vector(FlxG::cameras->list)) FlxG::cameras->remove(c.get(), false);
    // Adding in the saved order restores the drawing order, and membership in the saved defaults
    // decides whether each camera becomes a default one again.
    for (const auto& c : saved_)
      FlxG::cameras->add(c.get(), std::find(savedDefaults_.begin(), savedDefaults_.end(), c) != savedDefaults_.end());
  }
  // Compares by identity: only this very camera counts, not one with equal settings.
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
  // Still one: passing false creates the camera without adding it to the list.
  EXPECT_EQ(FlxG::cameras->list.size(), 1u);
  loose->bgColor = 0xFF112233;
  CameraUtil::removeBGColor(loose.get());
  EXPECT_EQ(loose->bgColor, 0u);
  // A null camera has to be accepted quietly.
  CameraUtil::removeBGColor(nullptr);
}

TEST_F(CameraUtilTest, InsertKeepsEveryCamerasDefaultRole) {
  struct Case {
    int index;
    // The list holds a and b when c goes in. Index -1 counts from the end, 2 - 1 = 1, so c lands
    // before b. An index past the end, 5, appends, and one too far below zero, -9, lands at the
    // front.
    std::vector<int> order;  // 0 = a, 1 = b, 2 = c
  } cases[] = {{-1, {0, 2, 1}}, {5, {0, 1, 2}}, {0, {2, 0, 1}}, {-9, {2, 0, 1}}, {1, {0, 2, 1}}};
  for (const Case& k : cases) {
    // Each case starts from an empty list; otherwise the cameras of the previous case would shift
    // the positions.
    for (const auto& c : std::vector(FlxG::cameras->list)) FlxG::cameras->remove(c.get(), false);
    auto a = runtime::make<FlxCamera>(), b = runtime::make<FlxCamera>(), c = runtime::make<FlxCamera>();
    FlxG::cameras->add(a.get(), true);
    FlxG::cameras->add(b.get(), false);
    CameraUtil::insertFlxCamera(k.index, c.get());
    FlxCamera* all[] = {a.get(), b.get(), c.get()};
    ASSERT_EQ(FlxG::cameras->list.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(FlxG::cameras->list[i].get(), all[k.order[i]]) << k.index << " at " << i;
    // The roles must survive the insertion: a was added as a default camera, b was not, and c was
    // inserted without asking for it.
    EXPECT_TRUE(drawsDefault(a.get()));
    EXPECT_FALSE(drawsDefault(b.get()));
    EXPECT_FALSE(drawsDefault(c.get()));
  }
  auto d = runtime::make<FlxCamera>();
  CameraUtil::insertFlxCamera(0, d.get(), true);
  EXPECT_TRUE(drawsDefault(d.get()));
}

TEST_F(CameraUtilTest, ShadersJoinAndLeaveACamerasFilters) {
  using flixel::addons::display::FlxRuntimeShader;
  auto main = runtime::make<FlxCamera>();
  runtime::Ref<FlxCamera> savedMain = FlxG::camera;
  // The calls below that name no camera act on FlxG::camera, so it is pointed at a fresh one whose
  // filters are still null.
  FlxG::camera = main;
  auto shader = runtime::make<FlxRuntimeShader>(std::string(testsupport::kInvert));
  auto other = runtime::make<FlxRuntimeShader>(std::string(testsupport::kInvert));

  EXPECT_FALSE(CameraUtil::removeShader(shader.get())) << "no list yet";
  CameraUtil::addShader(shader.get());
  ASSERT_TRUE(main->filters);
  ASSERT_EQ(main->filters->get_length(), 1);
  // The array holds a filter wrapped around the shader, not the shader itself, so removal has to
  // look inside each filter.
  auto* filter = main->filters->get(0).as<platform::display::ShaderFilter>();
  ASSERT_TRUE(filter);
  EXPECT_EQ(filter->shader.get(), shader.get());
  EXPECT_FALSE(CameraUtil::removeShader(other.get())) << "only the shader's own filter goes";
  EXPECT_TRUE(CameraUtil::removeShader(shader.get()));
  EXPECT_EQ(main->filters->get_length(), 0);
  EXPECT_FALSE(CameraUtil::removeShader(shader.get()));

  // By name, as scripts call them: the third argument is ignored.
  auto side = runtime::make<FlxCamera>();
  runtime::Dynamic util(runtime::Type::resolveClass("tempra.utils.CameraUtil"));
  runtime::Dynamic add[] = {runtime::Dynamic(other), runtime::Dynamic(side), runtime::Dynamic(1)};
  runtime::Reflect::call(util, "addShader", add);
  ASSERT_TRUE(side->filters);
  EXPECT_EQ(side->filters->get_length(), 1);
  // The named camera alone is changed; the main one stays empty.
  EXPECT_EQ(main->filters->get_length(), 0);
  runtime::Dynamic remove[] = {runtime::Dynamic(other), runtime::Dynamic(side)};
  EXPECT_EQ(runtime::Reflect::call(util, "removeShader", remove), runtime::Dynamic(true));
  FlxG::camera = savedMain;
}

// Draws the same scene plain, inverted and plain again. The middle picture is compared with a
// stored image, the last with the first.
TEST(CameraUtilShader, AnAddedShaderDrawsOverTheCameraUntilRemoved) {
  ZINDLE_REQUIRE_GL(device);
  testsupport::Scene scene(*device);
  const platform::image::Image plain = scene.draw();
  auto shader = runtime::make<flixel::addons::display::FlxRuntimeShader>(std::string(testsupport::kInvert));
  CameraUtil::addShader(shader.get(), scene.camera.get());
  EXPECT_TRUE(testsupport::matchesGolden(scene.draw(), "camera_filter_invert"));
  EXPECT_TRUE(CameraUtil::removeShader(shader.get(), scene.camera.get()));
  // Exact equality with the first drawing: a filter that left a trace after its removal would show
  // here.
  EXPECT_EQ(scene.draw().pixels, plain.pixels);
}

}  // namespace
