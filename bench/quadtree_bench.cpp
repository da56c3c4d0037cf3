// The overlap test over 1,000 moving objects: how many pairs the quad tree
// compares against the n(n-1)/2 of comparing every pair, the time of the
// tree test against a plain all-pairs loop in the same run, and heap
// allocations when the same test repeats, which must be zero.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/math/FlxRect.h"
#include "flixel/system/FlxLinkedList.h"
#include "flixel/system/FlxQuadTree.h"
#include "support/AllocationCounter.h"

namespace {

using flixel::FlxObject;
using flixel::system::FlxLinkedList;
using flixel::system::FlxQuadTree;

using bench::allocations;
constexpr int kObjects = 1000;
// Both the tree test and the plain loop add to this and nothing resets it, so it is a running
// total and not the hits of one test. Handing it to DoNotOptimize at the end keeps the counting
// work alive.
long hits = 0;

void countHit(FlxObject*, FlxObject*) { ++hits; }

struct Scene {
  runtime::Ref<flixel::group::FlxTypedGroup> group = runtime::make<flixel::group::FlxTypedGroup>();
  std::vector<runtime::Ref<FlxObject>> objects;

  Scene() {
    // Set before any object is made, and wide enough for all of them: x starts at 0 to 1269, moves
    // by at most 4 and spans 8, so it reaches from -4 to 1281 inside -10 to 1290; y reaches from
    // -4 to 721 inside -10 to 730.
    flixel::FlxG::worldBounds->set(-10, -10, 1300, 740);
    flixel::FlxG::worldDivisions = 6;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
      // The unsigned product wraps modulo 2^32, and the shift drops the low bits, which repeat
      // soonest in such a generator. The result lies in 0 to range - 1.
      seed = seed * 1103515245u + 12345u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    for (int i = 0; i < kObjects; ++i) {
      auto o = runtime::make<FlxObject>(next(1270), next(710), 8, 8);
      // Each moved a few pixels within the last update.
      o->set_x(o->x + next(9) - 4);
      o->set_y(o->y + next(9) - 4);
      objects.push_back(o);
      group->add(o.get());
    }
  }

  // A null second group tests the group against itself, which is why the pair count below reads
  // list A alone.
  void treeTest() { flixel::FlxG::overlap(group.get(), nullptr, &countHit); }

  // Every pair once, with the same swept hulls the tree compares.
  void allPairs() {
    for (size_t i = 0; i < objects.size(); ++i)
      for (size_t j = i + 1; j < objects.size(); ++j)
        if (hullsOverlap(*objects[i], *objects[j])) countHit(objects[i].get(), objects[j].get());
  }

  // The hull covers the old and the new place. With last x 100, x 103 and width 8 it starts at 100
  // and is 11 wide, ending at 111. The comparisons are strict, so hulls that only touch don't
  // count.
  static bool hullsOverlap(const FlxObject& a, const FlxObject& b) {
    const double ax = std::min(a.x, a.last->x), ay = std::min(a.y, a.last->y);
    const double aw = a.width + std::abs(a.x - a.last->x), ah = a.height + std::abs(a.y - a.last->y);
    const double bx = std::min(b.x, b.last->x), by = std::min(b.y, b.last->y);
    const double bw = b.width + std::abs(b.x - b.last->x), bh = b.height + std::abs(b.y - b.last->y);
    return bx < ax + aw && ax < bx + bw && by < ay + ah && ay < by + bh;
  }
};

// Pairs one test compares: k(k-1)/2 for a node whose list holds k objects.
long comparedPairs(const FlxQuadTree* tree) {
  if (!tree) return 0;
  long k = 0;
  // An empty list still has a head node, with a null object, so the object is checked before the
  // nodes are counted.
  if (tree->_headA->object)
    for (const FlxLinkedList* node = tree->_headA.get(); node; node = node->next.get()) ++k;
  // A list of 4 gives 6 pairs; a list of 0 or 1 gives none. A pair that shares several nodes
  // counts once in each.
  long pairs = k * (k - 1) / 2;
  for (const FlxQuadTree* child : {tree->_northWestTree.get(), tree->_northEastTree.get(),
                                   tree->_southEastTree.get(), tree->_southWestTree.get()})
    pairs += comparedPairs(child);
  return pairs;
}

long treePairs(Scene& scene) {
  const flixel::math::FlxRect& b = *flixel::FlxG::worldBounds;
  // The depth is static and must be in place before the root is built.
  FlxQuadTree::divisions = flixel::FlxG::worldDivisions;
  runtime::Ref<FlxQuadTree> root = FlxQuadTree::recycle(b.x, b.y, b.width, b.height);
  root->load(scene.group.get());
  // The count walks the child trees and lists, so it has to come before destroy.
  const long pairs = comparedPairs(root.get());
  root->destroy();
  return pairs;
}

template <class F>
double secondsOf(F&& run) {
  const auto start = std::chrono::steady_clock::now();
  run();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_QuadTreeAgainstAllPairs(benchmark::State& state) {
  Scene scene;
  scene.treeTest();  // fills the caches
  long allocated = 0;
  double treeSeconds = 0;
  double allSeconds = 0;
  for (auto _ : state) {
    // The counter is read around the tree test alone, so the all-pairs loop can't add to the
    // figure.
    const long before = allocations;
    treeSeconds += secondsOf([&] { scene.treeTest(); });
    allocated += allocations - before;
    allSeconds += secondsOf([&] { scene.allPairs(); });
  }
  const double runs = static_cast<double>(state.iterations());
  // 1000 * 999 / 2 = 499,500 pairs.
  const double allPairCount = kObjects * (kObjects - 1) / 2.0;
  // The counting trees are built after the loop, outside the timings and the allocation figure.
  state.counters["tree pairs"] = static_cast<double>(treePairs(scene));
  state.counters["pairs ratio"] = static_cast<double>(treePairs(scene)) / allPairCount;
  state.counters["tree us"] = treeSeconds / runs * 1e6;
  state.counters["all-pairs us"] = allSeconds / runs * 1e6;
  state.counters["time ratio"] = allSeconds > 0 ? treeSeconds / allSeconds : 0;
  state.counters["allocs/test"] = static_cast<double>(allocated) / runs;
  benchmark::DoNotOptimize(hits);
  // Tests the total, not the average: 3 allocations in 1000 runs would show as 0.003 and still
  // fail.
  if (allocated != 0) state.SkipWithError("the repeated overlap test allocated");
}
BENCHMARK(BM_QuadTreeAgainstAllPairs)->Unit(benchmark::kMillisecond);

}  // namespace
