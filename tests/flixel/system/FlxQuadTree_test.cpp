/*
 * Checks the quad tree behind FlxG::overlap and FlxG::collide: how far it divides, which pairs it
 * reports and in what order, and how its trees and list nodes are recycled. Most cases build small
 * groups in a 100 x 100 world and go through pairs(), which runs an overlap test and records what
 * reaches the notify callback. The node size and depth tests recycle a root directly and must
 * destroy it themselves. Bounds, divisions and caches are static state shared by all tests, so the
 * fixture restores the world and the cache tests begin by clearing.
 */
#include "flixel/system/FlxQuadTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "../group/WarningRecorder.h"
#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/GameProbe.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxLinkedList.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace flixel::system {
namespace {

using group::FlxTypedGroup;
using runtime::make;
using runtime::Ref;

using Pair = std::pair<FlxObject*, FlxObject*>;

// World bounds and divisions of one test, restored afterwards.
class QuadTreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The four numbers are copied because world() changes the shared rectangle in place; a saved
    // reference would see the changes too.
    saved_.assign(
        {FlxG::worldBounds->x, FlxG::worldBounds->y, FlxG::worldBounds->width, FlxG::worldBounds->height});
    savedDivisions_ = FlxG::worldDivisions;
    world(0, 0, 100, 100, 4);  // _min 25: nodes of 100, 50, 25 (the last cannot divide)
  }
  void TearDown() override {
    FlxG::worldBounds->set(saved_[0], saved_[1], saved_[2], saved_[3]);
    FlxG::worldDivisions = savedDivisions_;
  }

  static void world(double x, double y, double width, double height, int32_t divisions) {
    FlxG::worldBounds->set(x, y, width, height);
    FlxG::worldDivisions = divisions;
  }

  Ref<FlxObject> object(double x, double y, double w = 10, double h = 10) {
    auto o = make<FlxObject>(x, y, w, h);
    // Keeps the object alive until the test ends, so the raw pointers in a Pair stay valid after a
    // temporary group is gone.
    objects_.push_back(o);
    return o;
  }
  Ref<FlxTypedGroup> groupOf(std::initializer_list<Ref<FlxObject>> members) {
    auto g = make<FlxTypedGroup>();
    for (const auto& m : members) g->add(m.get());
    return g;
  }

  // Every pair reported to the notify callback, in order.
  std::vector<Pair> pairs(FlxBasic* a, FlxBasic* b = nullptr,
                          const FlxQuadTree::ProcessCallback& process = nullptr) {
    std::vector<Pair> seen;
    result = FlxG::overlap(
        a, b, [&](FlxObject* x, FlxObject* y) { seen.emplace_back(x, y); }, process);
    return seen;
  }

  // What FlxG::overlap returned in the latest pairs() call. The next call overwrites it, so it has
  // to be checked in between.
  bool result = false;

 private:
  std::vector<double> saved_;
  int32_t savedDivisions_ = 0;
  std::vector<Ref<FlxObject>> objects_;
};

int depth(const FlxQuadTree* tree) {
  // An absent child counts 0 and a lone node 1, so the result is the number of levels, not of
  // divisions.
  if (!tree) return 0;
  int deepest = 0;
  for (const FlxQuadTree* c : {tree->_northWestTree.get(), tree->_northEastTree.get(),
                               tree->_southEastTree.get(), tree->_southWestTree.get()})
    deepest = std::max(deepest, depth(c));
  return 1 + deepest;
}

TEST_F(QuadTreeTest, MinimumNodeSizeFromTheRootAndTheDivisions) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double width, height;
    int32_t divisions;
    int32_t min;
    bool canSubdivide;
  };
  // The minimum is (width + height) / (2 * divisions), kept between 1 and INT32_MAX: (1300 + 740)
  // / 12 = 170, while the tiny world's 6 / 12 is raised to 1. With divisions of 0 the minimum is
  // 200 / 2 = 100, which a 100 x 100 root does not exceed, so it cannot divide. Infinite and NaN
  // sizes fall back to 1 and do not divide either.
  const Case cases[] = {
      {"default world of a 1280 x 720 game", 1300, 740, 6, 170, true},
      {"tiny world", 3, 3, 6, 1, true},
      {"world below a pixel", 0.5, 0.5, 6, 1, false},
      {"divisions 0 count as 1", 100, 100, 0, 100, false},
      {"negative divisions count as 1", 100, 100, -3, 100, false},
      {"infinite world", inf, 100, 6, 1, false},
      {"NaN world", nan, nan, 6, 1, false},
      {"world beyond the integer range", 1e300, 1e300, 6, INT32_MAX, true},
  };
  for (const Case& c : cases) {
    // No overlap call is involved here, so the tree's own static is set instead of
    // FlxG::worldDivisions. It must be set before recycle, which works out _min for a new root.
    FlxQuadTree::divisions = c.divisions;
    Ref<FlxQuadTree> root = FlxQuadTree::recycle(0, 0, c.width, c.height);
    EXPECT_EQ(FlxQuadTree::_min, c.min) << c.name;
    EXPECT_EQ(root->_canSubdivide, c.canSubdivide) << c.name;
    root->destroy();
  }
}

TEST_F(QuadTreeTest, DepthStopsAtTheMinimumSize) {
  struct Case {
    const char* name;
    double x, y, width, height;
    int32_t divisions;
    double objectSize;
    int depth;
  };
  // For the huge world, halving 1e300 down to the minimum size would take over 900 levels. The
  // expected 32 shows that depth has its own cap, which also bounds the recursion.
  const Case cases[] = {
      // 1300 x 740, 650 x 370, 325 x 185, 162.5 x 92.5 (which cannot divide).
      {"default world", -10, -10, 1300, 740, 6, 1, 4},
      {"huge world, many divisions", 0, 0, 1e300, 1e300, INT32_MAX, 1e-300, 32},
      {"infinite world", 0, 0, std::numeric_limits<double>::infinity(), 100, 6, 1, 1},
  };
  for (const Case& c : cases) {
    world(c.x, c.y, c.width, c.height, c.divisions);
    // Placed one object size in from the top-left corner, the object is a tiny target that keeps
    // leading into the north-west child, so the tree grows as deep as it may.
    auto o = object(c.x + c.objectSize, c.y + c.objectSize, c.objectSize, c.objectSize);
    FlxQuadTree::divisions = c.divisions;
    Ref<FlxQuadTree> root = FlxQuadTree::recycle(c.x, c.y, c.width, c.height);
    root->load(o.get());
    EXPECT_EQ(depth(root.get()), c.depth) << c.name;
    root->destroy();
  }
}

TEST_F(QuadTreeTest, WhichPairsOverlap) {
  struct Case {
    const char* name;
    double ax, ay, bx, by;
    bool overlap;
  };
  // Objects are 10 x 10, so one at x 10 ends at 20. A neighbour starting at exactly 20 shares an
  // edge but no area and does not count. Across the midline, 45 to 55 and 50 to 60 share 50 to 55.
  const Case cases[] = {
      {"overlapping", 10, 10, 15, 15, true},       {"touching edges", 10, 10, 20, 10, false},
      {"touching corners", 10, 10, 20, 20, false}, {"apart", 10, 10, 40, 10, false},
      {"across a midline", 45, 10, 50, 10, true},
  };
  for (const Case& c : cases) {
    auto a = object(c.ax, c.ay);
    auto b = object(c.bx, c.by);
    auto g = groupOf({a, b});
    EXPECT_EQ(!pairs(g.get()).empty(), c.overlap) << c.name;
    EXPECT_EQ(result, c.overlap) << c.name;
  }
}

TEST_F(QuadTreeTest, ObjectsThatPassedThroughEachOtherStillOverlap) {
  auto a = object(10, 10);
  // Only x moves; `last` stays at 10. The tested hull therefore spans 10 to 50 and covers b at 25
  // to 35, although the final position of 40 to 50 misses it.
  a->set_x(40);  // swept from 10 to 40
  auto b = object(25, 10);
  EXPECT_EQ(pairs(groupOf({a, b}).get()).size(), 1u);
}

TEST_F(QuadTreeTest, NothingThatCanCollideGivesFalseAndNoCallback) {
  auto gone = object(10, 10);
  gone->exists = false;
  auto ghost = object(12, 12);
  ghost->set_allowCollisions(util::FlxDirectionFlags::NONE);
  auto plain = make<FlxBasic>();
  auto empty = make<FlxTypedGroup>();
  auto mixed = groupOf({gone, ghost, object(14, 14)});
  mixed->add(plain.get());
  // In the mixed group just the object at 14, 14 can take part: one member does not exist, one
  // allows no collisions and one is no FlxObject. That leaves it without a partner, so even the
  // process callback stays unused.
  for (FlxBasic* target : {static_cast<FlxBasic*>(empty.get()), static_cast<FlxBasic*>(mixed.get())}) {
    int processed = 0;
    EXPECT_TRUE(pairs(target, nullptr, [&](FlxObject*, FlxObject*) {
                  ++processed;
                  return true;
                }).empty());
    EXPECT_FALSE(result);
    EXPECT_EQ(processed, 0);
  }
}

TEST_F(QuadTreeTest, NoObjectIsComparedWithItself) {
  auto a = object(10, 10);
  auto b = object(15, 15);
  auto g = groupOf({a, b});
  // Passing the same group twice acts like passing it once: neither the reversed pair b, a nor a
  // second a, b appears.
  EXPECT_EQ(pairs(g.get(), g.get()), (std::vector<Pair>{{a.get(), b.get()}}));
  // In both lists: a only meets b.
  EXPECT_EQ(pairs(a.get(), g.get()), (std::vector<Pair>{{a.get(), b.get()}}));
  EXPECT_TRUE(pairs(a.get(), a.get()).empty());
}

TEST_F(QuadTreeTest, TwoGroupsReportFirstGroupMemberFirst) {
  auto a1 = object(10, 10);
  auto a2 = object(60, 60);
  auto b1 = object(12, 12);
  auto b2 = object(62, 62);
  auto first = groupOf({a1, a2});
  auto second = groupOf({b1, b2});
  // The groups go in as second, first, so the b objects lead. The order inside a pair follows the
  // arguments, not the order of creation.
  const std::vector<Pair> seen = pairs(second.get(), first.get());
  EXPECT_EQ(seen, (std::vector<Pair>{{b1.get(), a1.get()}, {b2.get(), a2.get()}}));
  // a1 and a2 are in one list only, so they are not compared with each other
  // even when they overlap.
  a2->setPosition(11, 11);
  // `last` has to move as well; otherwise the hull would stretch from 11 back to 60 and meet b2
  // too.
  a2->last->set(11, 11);
  // The two pairs are a1 with b1 and a2 with b1; b2 at 62 is now out of reach.
  EXPECT_EQ(pairs(first.get(), second.get()).size(), 2u);
}

TEST_F(QuadTreeTest, ProcessCallbackDecidesWhichPairsCount) {
  auto a = object(10, 10);
  auto b = object(15, 15);
  auto c = object(60, 60);
  auto d = object(65, 65);
  auto g = groupOf({a, b, c, d});
  std::vector<Pair> processed;
  // The process callback sees both overlapping pairs, but only accepted ones go on to notify. One
  // accepted pair is enough to make the overall result true; when all are refused it is false.
  const std::vector<Pair> notified = pairs(g.get(), nullptr, [&](FlxObject* x, FlxObject* y) {
    processed.emplace_back(x, y);
    return x == c.get();
  });
  EXPECT_EQ(processed.size(), 2u);
  EXPECT_EQ(notified, (std::vector<Pair>{{c.get(), d.get()}}));
  EXPECT_TRUE(result);

  EXPECT_TRUE(pairs(g.get(), nullptr, [](FlxObject*, FlxObject*) { return false; }).empty());
  EXPECT_FALSE(result);
}

TEST_F(QuadTreeTest, PairStraddlingAMidlineIsReportedOncePerSharedNode) {
  // Both cross x 50: each lies in the north-east leaf of the north-west
  // quadrant and in the north-west leaf of the north-east one.
  auto a = object(45, 10);
  auto b = object(47, 12);
  // Pairs are not made unique across nodes, so a callback must cope with meeting the same two
  // objects again.
  EXPECT_EQ(pairs(groupOf({a, b}).get()).size(), 2u);
}

TEST_F(QuadTreeTest, ObjectsOutsideTheWorld) {
  auto a = object(200, 200);
  auto b = object(205, 205);
  auto g = groupOf({a, b});
  // The world ends at 100, so objects at 200 fall into no quadrant and are dropped although they
  // overlap.
  EXPECT_TRUE(pairs(g.get()).empty());
  // A root that cannot divide holds every object.
  world(0, 0, 100, 100, 1);
  // One division gives a minimum of 200 / 2 = 100, so the root stays whole and no quadrant check
  // can drop the pair.
  EXPECT_EQ(pairs(g.get()).size(), 1u);
}

TEST_F(QuadTreeTest, ZeroWidthObjectOnAMidlineTakesNoPart) {
  // Both side edges lie exactly on the midline at 50, so the line belongs to neither half and does
  // not meet b, which spans 45 to 55.
  auto line = object(50, 10, 0, 10);
  auto b = object(45, 10);
  EXPECT_TRUE(pairs(groupOf({line, b}).get()).empty());
}

TEST_F(QuadTreeTest, CachesHoldEveryTreeAndNodeAndAreReused) {
  // Cleared first so that the counts below cover this test's trees and nodes alone.
  FlxQuadTree::clearCache();
  FlxLinkedList::clearCache();
  auto g = groupOf({object(10, 10), object(15, 15), object(45, 10), object(70, 70)});
  pairs(g.get());
  const int32_t trees = FlxQuadTree::_NUM_CACHED_QUAD_TREES;
  const int32_t nodes = FlxLinkedList::_NUM_CACHED_FLX_LIST;
  EXPECT_GT(trees, 1);
  EXPECT_GE(nodes, 2 * trees);
  pairs(g.get());
  // The same query again must draw on the caches and hand everything back. A lost tree or node
  // would lower the counts, and a needless allocation would raise them.
  EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, trees);
  EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, nodes);
  FlxQuadTree::clearCache();
  FlxLinkedList::clearCache();
  EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, 0);
  EXPECT_EQ(FlxLinkedList::_NUM_CACHED_FLX_LIST, 0);
  EXPECT_EQ(FlxQuadTree::_cachedTreesHead, nullptr);
}

TEST_F(QuadTreeTest, DestroyingATreeTwiceCachesItOnce) {
  FlxQuadTree::clearCache();
  Ref<FlxQuadTree> root = FlxQuadTree::recycle(0, 0, 100, 100);
  root->destroy();
  root->destroy();
  EXPECT_EQ(FlxQuadTree::_NUM_CACHED_QUAD_TREES, 1);
  // Linking the tree in a second time would make it its own successor, and recycling could then
  // hand out one tree twice.
  EXPECT_EQ(FlxQuadTree::_cachedTreesHead->next, nullptr);
}

TEST_F(QuadTreeTest, CallbackStartingAnotherTestIsRefused) {
  auto a = object(10, 10);
  auto b = object(15, 15);
  auto c = object(60, 60);
  auto d = object(65, 65);
  auto g = groupOf({a, b, c, d});
  WarningRecorder warnings;
  std::vector<bool> nested;
  const std::vector<Pair> seen = pairs(g.get(), nullptr, [&](FlxObject* x, FlxObject* y) {
    // The tree's working state is static, so a test started inside a callback would disturb the
    // one in progress. It is refused: it returns false and logs one warning, here once for each of
    // the two pairs.
    nested.push_back(FlxG::overlap(x, y));
    return true;
  });
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(nested, (std::vector<bool>{false, false}));
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("FlxG.overlap"), std::string::npos);
  // The refused calls left the outer test intact, and the next test works.
  EXPECT_TRUE(FlxG::overlap(a.get(), b.get()));
  // The running mark must be cleared once a test ends, or later tests would be refused as well.
  EXPECT_FALSE(FlxQuadTree::isExecuting());
}

TEST_F(QuadTreeTest, CollideSeparatesOverlappingPairs) {
  auto mover = object(0, 0);
  mover->set_x(5);
  auto w = object(12, 0);
  w->set_immovable(true);
  EXPECT_TRUE(FlxG::collide(mover.get(), w.get()));
  // The mover went from 0 to 5 and now ends at 15, 3 past the wall's edge at 12. The wall is
  // immovable, so the mover takes the whole correction: 5 - 3 = 2.
  EXPECT_DOUBLE_EQ(mover->x, 2);
  // At rest in overlap: the hulls overlap, but there is no contact.
  mover->set_x(5);
  // With `last` equal to the position there is no movement to separate along, so collide reports
  // false although 5 to 15 still overlaps the wall.
  mover->last->set(5, 0);
  EXPECT_FALSE(FlxG::collide(mover.get(), w.get()));
}

TEST_F(QuadTreeTest, OverlapWithoutArgumentsTestsTheCurrentState) {
  probe::Game game(probe::initial<probe::ProbeState>());
  // Set after the Game exists, so these bounds apply whatever its start left behind.
  world(0, 0, 100, 100, 4);
  auto a = object(10, 10);
  auto b = object(15, 15);
  auto nested = groupOf({object(60, 60), object(65, 65)});
  game.state()->add(a.get());
  game.state()->add(b.get());
  game.state()->add(nested.get());
  // A null first argument stands for the current state, and its nested group is searched too,
  // giving one pair from the state and one from the group.
  const std::vector<Pair> seen = pairs(nullptr);
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (Pair{a.get(), b.get()}));
  EXPECT_EQ(pairs(nullptr, game.state()).size(), 2u);
}

TEST_F(QuadTreeTest, ScriptsCallOverlapAndCollideByName) {
  auto a = object(10, 10);
  auto b = object(15, 15);
  auto g = groupOf({a, b});
  int notified = 0;
  auto notify = runtime::makeFunction([&](runtime::Args) {
    ++notified;
    return runtime::Dynamic();
  });
  struct Case {
    const char* name;
    runtime::Dynamic processResult;
    bool counted;
  };
  // The number 1 is not taken as true: a result that is no bool refuses the pair.
  const Case cases[] = {{"true", runtime::Dynamic(true), true},
                        {"false", runtime::Dynamic(false), false},
                        {"not a bool", runtime::Dynamic(1), false}};
  const runtime::Dynamic flxG(runtime::Type::resolveClass("flixel.FlxG"));
  for (const Case& c : cases) {
    notified = 0;
    auto process = runtime::makeFunction([&](runtime::Args) { return c.processResult; });
    // Arguments go by position, so the absent second group needs an explicit null before the two
    // callbacks.
    const runtime::Dynamic args[] = {runtime::Dynamic(g), runtime::Dynamic(), runtime::Dynamic(notify),
                                     runtime::Dynamic(process)};
    EXPECT_EQ(runtime::Reflect::call(flxG, runtime::Symbol("overlap"), args).asBool(), c.counted) << c.name;
    EXPECT_EQ(notified, c.counted ? 1 : 0) << c.name;
  }
  const runtime::Dynamic collideArgs[] = {runtime::Dynamic(g)};
  // Resting in overlap: the separation finds no contact.
  EXPECT_FALSE(runtime::Reflect::call(flxG, runtime::Symbol("collide"), collideArgs).asBool());
}

}  // namespace
}  // namespace flixel::system
