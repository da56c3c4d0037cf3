// The scale modifier: shrink, stretch and squash overall, per axis and per
// lane, the base scales of notes and receptors, hold pieces, and how it
// meets the perspective.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/Error.h"
#include "tempra/modchart/ModchartFixture.h"
#include "tempra/modchart/modifiers/PerspectiveModifier.h"
#include "tempra/modchart/modifiers/ScaleModifier.h"
#include "tempra/modchart/modifiers/TransformModifier.h"

namespace {

using modchart_test::ModchartTest;
using runtime::Ref;
using tempra::objects::Note;
using namespace tempra::modchart::modifiers;

// Width and height read back from a sprite or a point, in one value that the tests can compare and
// print.
struct Scale {
  double x, y;
  // Compares both doubles exactly, so it suits cases whose arithmetic gives the very same double.
  // The long table below uses EXPECT_NEAR instead.
  bool operator==(const Scale&) const = default;
};

// gtest finds this by argument lookup and prints a failed comparison as (0.35, 0.7) instead of raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Scale& s) {
  return out << "(" << s.x << ", " << s.y << ")";
}

class ScaleTest : public ModchartTest {
 protected:
  // make() has to come before the last two steps, since both the registration and the receptors
  // need the manager it sets up.
  void SetUp() override {
    ModchartTest::SetUp();
    make();
    manager->quickRegister(runtime::make<ScaleModifier>(manager.get()).get());
    // A base of 0.7 rather than 1 tells a factor from an absolute size: mini at 0.5 gives 0.35,
    // while noteScaleX at 2 gives 2. Only player 0's receptors get it, so the sprite tests work on
    // that player.
    for (int lane = 0; lane < 4; ++lane) receptor(0, lane)->defScale->set(0.7, 0.7);
  }
  Ref<Note> noteAt(int lane, bool sustain = false) {
    Ref<Note> n = note(1000, lane, nullptr, sustain);
    n->defScale->set(0.7, 0.7);
    return n;
  }
  // Takes the two steps of a frame in order: getPos gives the position that updateObject then
  // needs, and the scale is read off the sprite afterwards. The sprite is changed for good, so a
  // second call starts from whatever scale the first one left.
  Scale placed(flixel::FlxSprite* sprite, int lane) {
    auto pos = manager->getPos(0, 0, 0, 0, lane, 0, sprite);
    manager->updateObject(0, sprite, pos.get(), 0);
    return {sprite->scale->x, sprite->scale->y};
  }
};

TEST_F(ScaleTest, EachValueScalesNotesAndReceptorsOfItsLanes) {
  struct Case {
    Values values;
    int lane;
    Scale note, receptor;
  };
  // An axis value and its lane's value add up before they scale: miniX 0.5 with mini2X 0.5 leaves
  // 1 - 1 = 0 in lane 2, but 0.35 in lane 1. Stretch halves the width and doubles the height,
  // squish does the reverse, and both together cancel out. A noteScaleX of -1 counts as unset on
  // its own, yet becomes a real width of -1 once noteScaleY is 0.5.
  const Case cases[] = {
      {{}, 2, {0.7, 0.7}, {0.7, 0.7}},
      {{{"mini", 0.5}}, 2, {0.35, 0.35}, {0.35, 0.35}},
      {{{"mini", 1}}, 2, {0, 0}, {0, 0}},
      {{{"mini", 2}}, 2, {-0.7, -0.7}, {-0.7, -0.7}},
      {{{"miniX", 0.5}}, 2, {0.35, 0.7}, {0.35, 0.7}},
      {{{"miniY", 0.5}}, 2, {0.7, 0.35}, {0.7, 0.35}},
      {{{"miniX", 0.5}, {"mini2X", 0.5}}, 2, {0, 0.7}, {0, 0.7}},
      {{{"miniX", 0.5}, {"mini2X", 0.5}}, 1, {0.35, 0.7}, {0.35, 0.7}},
      {{{"mini3Y", 0.5}}, 3, {0.7, 0.35}, {0.7, 0.35}},
      {{{"stretch", 1}}, 2, {0.35, 1.4}, {0.35, 1.4}},
      {{{"squish", 1}}, 2, {1.4, 0.35}, {1.4, 0.35}},
      {{{"stretch", 1}, {"squish", 1}}, 2, {0.7, 0.7}, {0.7, 0.7}},
      {{{"stretch2", 1}}, 2, {0.35, 1.4}, {0.35, 1.4}},
      {{{"squish0", 1}}, 2, {0.7, 0.7}, {0.7, 0.7}},
      {{{"noteScaleX", -1}}, 2, {0.7, 0.7}, {0.7, 0.7}},
      {{{"noteScaleX", -1}, {"noteScaleY", 0.5}}, 2, {-1, 0.5}, {0.7, 0.7}},
      {{{"noteScaleX", 2}}, 2, {2, 0.7}, {0.7, 0.7}},
      {{{"receptorScaleY", 1.5}}, 2, {0.7, 0.7}, {0.7, 1.5}},
      {{{"receptorScaleX", 1}, {"mini", 0.5}}, 2, {0.35, 0.35}, {0.5, 0.35}},
      // The lane's own base scales are kept for scripts only.
      {{{"note2ScaleX", 3}, {"receptor2ScaleY", 3}}, 2, {0.7, 0.7}, {0.7, 0.7}},
  };
  for (const Case& c : cases) {
    set(c.values);
    Ref<Note> n = noteAt(c.lane);
    // The resting case has no values, so reading values[0] there would run past the end.
    const std::string label = c.values.empty() ? "at rest" : c.values[0].first;
    const Scale onNote = placed(n.get(), c.lane), onReceptor = placed(receptor(0, c.lane), c.lane);
    EXPECT_NEAR(onNote.x, c.note.x, 1e-12) << label << " lane " << c.lane;
    EXPECT_NEAR(onNote.y, c.note.y, 1e-12) << label << " lane " << c.lane;
    EXPECT_NEAR(onReceptor.x, c.receptor.x, 1e-12) << label << " lane " << c.lane;
    EXPECT_NEAR(onReceptor.y, c.receptor.y, 1e-12) << label << " lane " << c.lane;
    // The manager serves the whole table, so a value left set would scale the next case too.
    clear(c.values);
  }
}

// What a lane is scaled by is kept per player between notes: reads that
// alternate players, and lanes past the last lane (the field's values
// alone), each get their own.
TEST_F(ScaleTest, EachPlayerAndLaneIsScaledByItsOwnValues) {
  auto* mod = dynamic_cast<ScaleModifier*>(manager->get("mini"));
  ASSERT_NE(mod, nullptr);
  set({{"mini", 0.5}, {"mini1X", 0.5}}, 1);
  set({{"miniY", 0.5}}, 0);
  struct Case {
    int lane, player;
    Scale scale;
  };
  // For player 1 in lane 1 the width is (1 - 0.5) * (1 - 0.5) = 0.25, as mini multiplies what the
  // axis values leave, and the height is 0.5. Lanes 99 and -1 have no value of their own and keep
  // the field's part. The first case returns at the end, after reads for other lanes and the other
  // player.
  const Case cases[] = {{1, 1, {0.25, 0.5}}, {1, 0, {1, 0.5}}, {0, 1, {0.5, 0.5}},
                        {99, 1, {0.5, 0.5}}, {-1, 0, {1, 0.5}}, {1, 1, {0.25, 0.5}}};
  for (const Case& c : cases) {
    flixel::math::FlxPoint point = flixel::math::FlxPoint::get(1, 1);
    // Starting from (1, 1) without a sprite, the point ends up holding the bare factors.
    mod->getScale(nullptr, point, c.lane, c.player);
    EXPECT_EQ((Scale{point->x, point->y}), c.scale) << "lane " << c.lane << ", player " << c.player;
  }
}

TEST_F(ScaleTest, AHoldPieceChangesOnlyInWidth) {
  Ref<Note> head = noteAt(1);
  Ref<Note> piece = note(1125, 1, head.get(), true);
  piece->defScale->set(0.7, 0.7);
  manager->setValue("mini", 0.5, 0);
  manager->setValue("stretch", 1, 0);
  // The width takes both factors, 0.7 * 0.5 * 0.5 = 0.175. The height ignores the halving of mini
  // and the doubling of stretch.
  EXPECT_EQ(placed(piece.get(), 1), (Scale{0.175, 0.7}));
}

TEST_F(ScaleTest, AtRestTheScaleIsWrittenBackEachFrame) {
  Ref<Note> n = noteAt(0);
  // Both sprites start with scales unlike their base, so the result can only come from defScale.
  n->scale->set(3, 3);
  receptor(0, 0)->scale->set(0.1, 5);
  EXPECT_EQ(placed(n.get(), 0), (Scale{0.7, 0.7}));
  EXPECT_EQ(placed(receptor(0, 0), 0), (Scale{0.7, 0.7}));
  EXPECT_EQ(active(0).front(), "mini") << "it runs before everything else";
}

TEST_F(ScaleTest, ThePerspectiveScalesWhatTheModifierSet) {
  manager->quickRegister(runtime::make<PerspectiveModifier>(manager.get()).get());
  manager->quickRegister(runtime::make<TransformModifier>(manager.get()).get());
  manager->setValue("transformZ", -0.5, 0);
  Ref<Note> n = noteAt(0);
  const Scale far = placed(n.get(), 0);
  EXPECT_NE(far.x, 0.7) << "the depth changes the size";
  manager->setValue("mini", 0.5, 0);
  // The same note is placed again. Its scale has to start over from the base, or the perspective
  // would be applied twice and the ratio to the first result would not be 0.5.
  const Scale small = placed(n.get(), 0);
  EXPECT_NEAR(small.x, far.x * 0.5, 1e-12);
  EXPECT_NEAR(small.y, far.y * 0.5, 1e-12);
}

TEST_F(ScaleTest, ScriptsReachTheScaleAndTheBlend) {
  auto* mod = dynamic_cast<ScaleModifier*>(manager->get("mini"));
  ASSERT_NE(mod, nullptr);
  manager->setValue("mini", 0.5, 1);
  auto point = flixel::math::FlxPoint::get(2, 4);
  mod->getScale(nullptr, point, 0, 1);
  // Lane 0 of player 1 has only mini at 0.5, which halves (2, 4) in place.
  EXPECT_EQ((Scale{point->x, point->y}), (Scale{1, 2}));
  EXPECT_DOUBLE_EQ(mod->lerp(2, 4, 0.25), 2.5);
  EXPECT_THROW(mod->getScale(nullptr, nullptr, 0, 0), runtime::Error);
  // Hands the point back to its pool, so it must stay after the last read.
  point->put();
}

}  // namespace
