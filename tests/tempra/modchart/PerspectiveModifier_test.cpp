// Depth into position and size: the projection about the screen centre,
// the scale a sprite keeps at a fixed depth, and depths with no projection.

#include "tempra/modchart/modifiers/PerspectiveModifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/Reflect.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/TransformModifier.h"
#include "tempra/objects/Note.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using namespace tempra::modchart::modifiers;

class PerspectiveTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    make();
    perspective = runtime::make<PerspectiveModifier>(manager.get());
    manager->quickRegister(perspective.get());
    manager->quickRegister(runtime::make<TransformModifier>(manager.get()).get());
  }
  // One frame of the receptor's placement, as the gameplay state does it.
  Place frame(tempra::objects::StrumNote& r) {
    auto pos = manager->getPos(0, 0, 0, 0, r.noteData, 0, &r, nullptr, r.vec3Cache.get());
    manager->updateObject(0, &r, pos.get(), 0);
    return {pos->x, pos->y, pos->z};
  }
  runtime::Ref<PerspectiveModifier> perspective;
};

TEST_F(PerspectiveTest, TheFastTangentOfAQuarterTurnIsAlmostOne) {
  EXPECT_NEAR(perspective->FastTan(std::numbers::pi / 4), 1.0000000003653, 1e-13);
  EXPECT_DOUBLE_EQ(perspective->fov, std::numbers::pi / 2);
  EXPECT_EQ(perspective->near, 0);
  EXPECT_EQ(perspective->far, 2);
}

TEST_F(PerspectiveTest, DepthZeroKeepsPositionAndScale) {
  auto* r = receptor(0, 0);
  const double sx = r->scale->x, sy = r->scale->y;
  for (int i = 0; i < 3; ++i) {
    const auto pos = frame(*r);
    EXPECT_NEAR(pos.x, 734, 1e-6);
    EXPECT_NEAR(pos.y, 50, 1e-6);
    EXPECT_NE(pos.x, 734) << "the tangent's error shows, but under a millionth of a pixel";
  }
  EXPECT_EQ(r->scale->x, sx);
  EXPECT_EQ(r->scale->y, sy);
}

TEST_F(PerspectiveTest, DepthMinusOneHalvesDistanceFromTheCentreAndScaleFrameAfterFrame) {
  auto* r = receptor(0, 0);
  const double sx = r->scale->x, sy = r->scale->y;
  manager->setValue("transformZ", -1, 0);
  for (int i = 0; i < 5; ++i) {
    const auto pos = frame(*r);
    EXPECT_NEAR(pos.x, 640 + (734 - 640) / 2.0, 1e-6) << i;
    EXPECT_NEAR(pos.y, 360 + (50 - 360) / 2.0, 1e-6) << i;
    EXPECT_NEAR(r->scale->x, sx / 2, 1e-12) << "frame " << i << ": half, not halved again";
    EXPECT_NEAR(r->scale->y, sy / 2, 1e-12) << i;
  }
  manager->setValue("transformZ", 0, 0);
  frame(*r);
  EXPECT_NEAR(r->scale->x, sx, 1e-12) << "back at depth 0 it gives back what it took";
  // A scale set from outside is the new base.
  manager->setValue("transformZ", -1, 0);
  frame(*r);
  r->scale->set(2, 2);
  frame(*r);
  EXPECT_NEAR(r->scale->x, 1, 1e-12);
}

// The entry a note that is gone left behind is not taken for the note that
// has its address now: that one is scaled from its own scale.
TEST_F(PerspectiveTest, ANoteAtTheAddressOfOneGoneIsScaledAfresh) {
  auto at = [](double depth) { return runtime::make<::math::Vector3>(0.0, 0.0, depth); };
  runtime::Ref<tempra::objects::Note> gone = note(1000, 0);
  gone->scale->set(1, 1);
  perspective->updateNote(0, gone.get(), at(2).get(), 0);
  ASSERT_DOUBLE_EQ(gone->scale->x, 0.5);
  const void* address = gone.get();
  gone = nullptr;
  // Notes are made until one lands where the first was.
  std::vector<runtime::Ref<tempra::objects::Note>> others;
  runtime::Ref<tempra::objects::Note> again;
  for (int i = 0; i < 64 && !again; ++i) {
    runtime::Ref<tempra::objects::Note> made = note(1000, 0);
    if (made.get() == address) again = made;
    else others.push_back(made);
  }
  if (!again) GTEST_SKIP() << "the allocator gave no address twice";
  // Its scale is the one the entry noted, so taking the entry for its own
  // would undo the old factor first.
  again->scale->set(0.5, 0.5);
  perspective->updateNote(0, again.get(), at(4).get(), 0);
  EXPECT_DOUBLE_EQ(again->scale->x, 0.125);
  EXPECT_DOUBLE_EQ(again->scale->y, 0.125);
  perspective->updateNote(0, again.get(), at(4).get(), 0);
  EXPECT_DOUBLE_EQ(again->scale->x, 0.125) << "then it keeps an entry of its own";
}

TEST_F(PerspectiveTest, DepthsWithoutAProjectionKeepPositionAndScale) {
  auto* r = receptor(0, 1);
  const double sx = r->scale->x;
  manager->setValue("transformZ", 1.5, 0);
  Place pos = frame(*r);
  EXPECT_DOUBLE_EQ(pos.x, 846);
  EXPECT_DOUBLE_EQ(pos.y, 50);
  EXPECT_EQ(r->scale->x, sx);
  manager->setValue("transformZ", -1, 0);
  perspective->near = perspective->far = 3;
  pos = frame(*r);
  EXPECT_DOUBLE_EQ(pos.x, 846);
  EXPECT_TRUE(std::isfinite(r->scale->x));
}

TEST_F(PerspectiveTest, ScriptsGetANewVector) {
  auto pos = runtime::make<math::Vector3>(740, 360, -1);
  const Dynamic args[] = {Dynamic(-1), Dynamic(pos)};
  const Dynamic got = runtime::Reflect::call(Dynamic(perspective), runtime::Symbol("getVector"), runtime::Args(args, 2));
  ASSERT_TRUE(got.as<math::Vector3>());
  EXPECT_NE(got.as<math::Vector3>(), pos.get());
  EXPECT_NEAR(got.as<math::Vector3>()->x, 690, 1e-6);
  EXPECT_DOUBLE_EQ(got.as<math::Vector3>()->z, 2);
  EXPECT_DOUBLE_EQ(pos->x, 740);
  const Dynamic place[] = {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(pos), Dynamic(0), Dynamic(0),
                           Dynamic(receptor(0, 0))};
  const Dynamic placed = runtime::Reflect::call(Dynamic(perspective), runtime::Symbol("getPos"), runtime::Args(place, 8));
  EXPECT_NE(placed.as<math::Vector3>(), pos.get());
}

}  // namespace
