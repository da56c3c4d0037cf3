// Turning: the confusion of sprite angles, and the three position
// rotations about a lane, the screen centre and a player's middle.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "flixel/math/FlxBasePoint.h"
#include "runtime/Reflect.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/ConfusionModifier.h"
#include "tempra/modchart/modifiers/LocalRotateModifier.h"
#include "tempra/modchart/modifiers/RotateModifier.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Dynamic;
using runtime::Ref;
using namespace tempra::modchart::modifiers;
constexpr double kPi = std::numbers::pi;

class RotationTest : public ModchartTest {
 protected:
  void SetUp() override {
    ModchartTest::SetUp();
    // Three players, as the last case below turns the lanes of player 2.
    make(3);
    manager->quickRegister(runtime::make<RotateModifier>(manager.get()).get());
    // The screen centre less 56 each way, (584, 304), given as an explicit origin. The rotation
    // registered without one turns about the lane's own place.
    auto centre = runtime::make<math::Vector3>(1280 * 0.5 - 56, 720 * 0.5 - 56, 0);
    // The prefix goes in front of the names, so this one answers to "centerrotateX",
    // "centerrotateY" and "centerrotateZ" and does not clash with the plain rotation.
    manager->quickRegister(runtime::make<RotateModifier>(manager.get(), "center", centre.get()).get());
    manager->quickRegister(runtime::make<LocalRotateModifier>(manager.get(), "local").get());
  }
};

TEST_F(RotationTest, EachRotationTurnsAboutItsOrigin) {
  // ox and oy are the origin expected for that lane. For "localrotateZ" it is the middle of the
  // player's lanes: with lanes 112 apart from 734, that is 734 + 1.5 * 112 = 902.
  struct Case {
    const char* name;
    int player, lane;
    double ox, oy;
  };
  const Case cases[] = {
      {"rotateZ", 0, 0, 734, 304},       {"rotateZ", 1, 3, 438, 304},      {"centerrotateZ", 0, 2, 584, 304},
      {"centerrotateZ", 1, 0, 584, 304}, {"localrotateZ", 0, 0, 902, 304}, {"localrotateZ", 1, 3, 270, 304},
      {"localrotateZ", 2, 1, 586, 304},
  };
  for (const Case& c : cases) {
    // Taken before the value is set, as the turned point is worked out from it.
    const auto still = at(c.lane, c.player);
    manager->setValue(c.name, kPi, c.player);
    const auto turned = at(c.lane, c.player);
    // Half a turn takes a point to twice the origin minus itself: about y 304, a point at 50 lands
    // at 558.
    EXPECT_NEAR(turned.x, 2 * c.ox - still.x, 1e-9) << c.name << " player " << c.player;
    EXPECT_NEAR(turned.y, 2 * c.oy - still.y, 1e-9) << c.name << " player " << c.player;
    // Back to 0, so that the next case turns by its own rotation alone.
    manager->setValue(c.name, 0, c.player);
  }
}

TEST_F(RotationTest, AnglesAreRadiansWithZFirstThenXThenY) {
  // Not registered: its methods are called directly, with no other modifier taking part.
  auto rotate = runtime::make<RotateModifier>(manager.get());
  // The three angles are those about x, y and z. A quarter turn about z takes (100, 0) to (0,
  // 100).
  const Ref<math::Vector3> right = rotate->rotateV3(runtime::make<math::Vector3>(100, 0, 0).get(), 0, 0, kPi / 2);
  EXPECT_NEAR(right->x, 0, 1e-9);
  EXPECT_NEAR(right->y, 100, 1e-9) << "clockwise on a screen whose y grows downward";
  // 100 px below the origin, tipped a quarter turn about x, goes into depth.
  const double h = 720;
  // The modifier's own value is the angle about x; the other two axes are submodifiers.
  rotate->setValue(kPi / 2, 0);
  auto pos = runtime::make<math::Vector3>(734, 404, 0);
  const math::Vector3& below = *rotate->getPos(0, 0, 0, 0, pos.get(), 0, 0, nullptr);
  EXPECT_NEAR(below.y, 304, 1e-9);
  // Depth is counted in screen heights, not pixels: 100 px turned away become -100 / 720, about
  // -0.139.
  EXPECT_NEAR(below.z, -100 / h, 1e-12);
  EXPECT_EQ(rotate->getOrder(), 1002);
  EXPECT_EQ(runtime::make<LocalRotateModifier>(manager.get())->getOrder(), -1);
  // A quarter of the way from 2 to 6 is 2 + 4 * 0.25 = 3.
  EXPECT_DOUBLE_EQ(rotate->lerp(2, 6, 0.25), 3);
}

TEST_F(RotationTest, PrefixedNamesAndTheirSubmodifiers) {
  // Three registrations give nine names the manager can find, since registering a modifier brings
  // in its submodifiers too.
  for (const char* name : {"rotateX", "rotateY", "rotateZ", "centerrotateX", "centerrotateY", "centerrotateZ",
                           "localrotateX", "localrotateY", "localrotateZ"})
    EXPECT_TRUE(manager->get(name)) << name;
}

TEST_F(RotationTest, ThePointPoolStaysTheSameSizeFrameAfterFrame) {
  // Each player has a different rotation in effect, so one frame runs all three kinds.
  manager->setValue("rotateZ", 0.3, 0);
  manager->setValue("centerrotateY", 0.2, 1);
  manager->setValue("localrotateX", 0.1, 2);
  auto frame = [&] {
    for (int p = 0; p < 3; ++p)
      for (int lane = 0; lane < 4; ++lane) at(lane, p, 100);
  };
  // The first frame may add points to the pool, so the size is noted after it. From then on each
  // point taken has to be put back once, or the count would drift over the thousand frames.
  frame();
  const int32_t parked = flixel::math::FlxBasePoint::pool().get_length();
  for (int i = 0; i < 1000; ++i) frame();
  EXPECT_EQ(flixel::math::FlxBasePoint::pool().get_length(), parked);
}

// A rotation of a class of its own, which also moves what it turns.
class Nudged : public RotateModifier {
 public:
  ::math::Vector3* getPos(double time, double visualDiff, double timeDiff, double beat, ::math::Vector3* pos,
                          int32_t data, int32_t player, flixel::FlxSprite* obj) override {
    ::math::Vector3* turned = RotateModifier::getPos(time, visualDiff, timeDiff, beat, pos, data, player, obj);
    // Moves the vector the base method returned, in place. 1000 px is far more than the turn alone
    // could explain here, so it shows whether this override ran.
    turned->x += 1000;
    return turned;
  }
};

// The walk takes the rotation's own turn only for the engine's class: a
// class of a rotation's own is placed its own way.
TEST_F(RotationTest, ARotationOfAClassOfItsOwnPlacesItsWay) {
  // Measured before the new rotation is registered, as the base for both expectations.
  const auto still = at(1, 0);
  manager->quickRegister(runtime::make<Nudged>(manager.get(), "nudged").get());
  manager->setValue("nudgedrotateZ", kPi, 0);
  const auto turned = at(1, 0);
  manager->setValue("rotateZ", kPi, 0);
  const auto both = at(1, 0);
  // For lane 1 at 846 the half turn leaves x alone and the move makes it 1846.
  EXPECT_NEAR(turned.x, 2 * 846 - still.x + 1000, 1e-9);
  EXPECT_NEAR(turned.y, 2 * 304 - still.y, 1e-9);
  // The order shows in the sign. Turning 1846 about 846 gives -154, which is 1000 less than at
  // rest; the other order would give 1000 more.
  EXPECT_NEAR(both.x, still.x - 1000, 1e-9) << "its own turns and moves first, the engine's turns back after";
  EXPECT_NEAR(both.y, still.y, 1e-9);
}

// Nor do batches of notes: a player with such a modifier in effect has its
// notes walked one by one, that class's own placing called for each.
TEST_F(RotationTest, BatchesWalkTheNotesOfAPlayerWithARotationOfItsOwnOneByOne) {
  manager->quickRegister(runtime::make<Nudged>(manager.get(), "nudged").get());
  manager->setValue("nudgedrotateZ", kPi, 0);
  manager->setValue("rotateX", 0.3, 0);
  manager->setValue("localrotateY", 0.2, 1);
  // One player with such a rotation in effect is enough for a no, although player 1 has only the
  // engine's.
  EXPECT_FALSE(manager->placesInBatch(2));
  std::vector<Ref<tempra::objects::Note>> notes;
  std::vector<tempra::modchart::Placing> batch;
  std::vector<Ref<math::Vector3>> byOne, kept;
  for (int i = 0; i < 6; ++i) {
    // The notes alternate between players 0 and 1, so one batch mixes a player with the special
    // rotation and one without. The lane is set to the same number because placeNote is given no
    // player of its own.
    notes.push_back(note(100.0 * i, i % 4, nullptr, false, false, i % 2));
    notes.back()->lane = i % 2;
    kept.push_back(runtime::make<math::Vector3>());
    byOne.push_back(runtime::make<math::Vector3>());
    // The batch holds bare pointers. The vectors kept and notes own what they point to and have to
    // outlive it.
    batch.push_back({0, 40.0 * i, 100.0 * i, kept.back().get(), 0, notes.back().get()});
  }
  // Each note placed once one by one and once in a batch.
  for (size_t i = 0; i < notes.size(); ++i)
    manager->placeNote(batch[i].visualDiff, batch[i].timeDiff, 0.5, *notes[i], *byOne[i]);
  // Writes into the vectors of kept, while the calls above wrote into byOne, so neither way
  // overwrites the other's results.
  manager->placeNotes(0.5, batch);
  for (size_t i = 0; i < notes.size(); ++i) {
    // Compared exactly, without a tolerance: a batch has to give the same numbers as the single
    // calls, not merely close ones.
    EXPECT_EQ(kept[i]->x, byOne[i]->x) << i;
    EXPECT_EQ(kept[i]->y, byOne[i]->y) << i;
    EXPECT_EQ(kept[i]->z, byOne[i]->z) << i;
  }
  // Equal results alone would also pass if both ways left the override out. Note 0 is player 0's,
  // so its x has to include the 1000.
  EXPECT_GT(kept[0]->x, 1000) << "its own placing ran";
}

class ConfusionTest : public ModchartTest {
 protected:
  // Makes a fresh manager on each call, so values set earlier are gone and a chart has to be
  // chosen before it. The reference returned stays good only because the manager keeps the
  // modifier.
  ConfusionModifier& confusion() {
    make();
    auto mod = runtime::make<ConfusionModifier>(manager.get());
    manager->quickRegister(mod.get());
    return *mod;
  }
  // Placed first and then updated, as in a frame. The angle is read from the sprite, where
  // updateObject leaves it.
  double angleOf(flixel::FlxSprite& sprite, int player = 0) {
    auto pos = manager->getPos(0, 0, 0, 0, 0, player, &sprite);
    manager->updateObject(0, &sprite, pos.get(), player);
    return sprite.angle;
  }
};

TEST_F(ConfusionTest, NotesAndReceptorsTakeTheValueAndTheirLanesTerms) {
  confusion();
  // The plain value goes to every lane. "confusion1" adds to notes and receptors of lane 1, while
  // the other two names add to one kind only: a lane-2 note gets 45 + 0.5 = 45.5, a lane-2
  // receptor just 0.5.
  manager->setValue("confusion", 0.5, 0);
  manager->setValue("confusion1", 10, 0);
  manager->setValue("note2Angle", 45, 0);
  manager->setValue("receptor3Angle", 30, 0);
  struct Case {
    const char* what;
    bool isNote;
    int lane;
    double angle;
  };
  const Case cases[] = {{"lane-1 note", true, 1, 10.5},     {"lane-1 receptor", false, 1, 10.5},
                        {"lane-0 note", true, 0, 0.5},      {"lane-2 note", true, 2, 45.5},
                        {"lane-2 receptor", false, 2, 0.5}, {"lane-3 receptor", false, 3, 30.5},
                        {"lane-3 note", true, 3, 0.5}};
  for (const Case& c : cases) {
    // Both branches are converted to a sprite Ref, as the conditional needs one common type.
    Ref<flixel::FlxSprite> sprite = c.isNote ? Ref<flixel::FlxSprite>(note(0, c.lane))
                                             : Ref<flixel::FlxSprite>(receptor(0, c.lane));
    EXPECT_DOUBLE_EQ(angleOf(*sprite), c.angle) << c.what;
  }
  // A hold piece points where its hold travels, whatever the values.
  Ref<tempra::objects::Note> piece = hold(0, 1, 1)[1];
  piece->mAngle = 80;
  EXPECT_DOUBLE_EQ(angleOf(*piece), 80);
  // In effect at 0 too: the angles are held at 0.
  auto* r = receptor(1, 2);
  // Nothing is set for player 1, yet the 33 has to go: the angle is assigned, not added to what
  // was there.
  r->set_angle(33);
  EXPECT_DOUBLE_EQ(angleOf(*r, 1), 0);
}

TEST_F(ConfusionTest, AChartWithoutKeysGivesOnlyTheSharedNames) {
  // Set before the modifier is made, since its names depend on the chart's key count. With none
  // there are no names for single lanes.
  chart(Dynamic());
  ConfusionModifier& mod = confusion();
  std::vector<std::string> names;
  for (const std::string& name : mod.getSubmods()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"noteAngle", "receptorAngle"}));
  chart(Dynamic(2));
  // Two keys give the two shared names and three for each lane, such as "confusion1", "note1Angle"
  // and "receptor1Angle": 2 + 3 * 2 = 8.
  EXPECT_EQ(confusion().getSubmods().size(), 8u);
}

}  // namespace
