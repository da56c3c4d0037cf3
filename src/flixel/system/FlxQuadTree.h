#pragma once
// The broad phase of the engine's overlap and collision tests: a tree of
// quadrants over the world bounds in which only objects sharing a node are
// compared, by the rectangles they swept since their last update. Trees and
// their list nodes come from caches and go back there on `destroy`.
//
// The working state of a test is static and shared by every node, so one
// test runs at a time; a callback that tries to start another one is
// refused with a warning.

#include <cstdint>
#include <functional>

#include "flixel/math/FlxRect.h"
#include "runtime/Dynamic.h"

namespace flixel {
class FlxBasic;
class FlxObject;
}  // namespace flixel

namespace flixel::system {

class FlxLinkedList;

class FlxQuadTree : public math::FlxRect {
  RUNTIME_OBJECT(FlxQuadTree)
 public:
  using NotifyCallback = std::function<void(FlxObject*, FlxObject*)>;
  using ProcessCallback = std::function<bool(FlxObject*, FlxObject*)>;

  static constexpr int32_t A_LIST = 0;
  static constexpr int32_t B_LIST = 1;

  // Set before each test; values below 1 count as 1.
  static int32_t divisions;
  // The node size below which nodes stop dividing; at least 1.
  static int32_t _min;
  static FlxObject* _object;
  static double _objectLeftEdge;
  static double _objectTopEdge;
  static double _objectRightEdge;
  static double _objectBottomEdge;
  static int32_t _list;
  static bool _useBothLists;
  static ProcessCallback _processingCallback;
  static NotifyCallback _notifyCallback;
  static FlxLinkedList* _iterator;
  static double _objectHullX;
  static double _objectHullY;
  static double _objectHullWidth;
  static double _objectHullHeight;
  static double _checkObjectHullX;
  static double _checkObjectHullY;
  static double _checkObjectHullWidth;
  static double _checkObjectHullHeight;
  static int32_t _NUM_CACHED_QUAD_TREES;
  static runtime::Ref<FlxQuadTree> _cachedTreesHead;

  static runtime::Ref<FlxQuadTree> recycle(double x, double y, double width, double height,
                                           FlxQuadTree* parent = nullptr);
  static void clearCache();
  // Callbacks made of script functions of two objects; a process function
  // counts a pair only when it returns true.
  static NotifyCallback notifyFromScript(const runtime::Dynamic& fn);
  static ProcessCallback processFromScript(const runtime::Dynamic& fn);
  // True while a test executes (its callbacks are running).
  static bool isExecuting() { return executing_; }

  void construct(double x, double y, double width, double height, FlxQuadTree* parent = nullptr);
  void reset(double x, double y, double width, double height, FlxQuadTree* parent = nullptr);
  void load(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2 = nullptr,
            NotifyCallback notifyCallback = nullptr, ProcessCallback processCallback = nullptr);
  void add(FlxBasic* objectOrGroup, int32_t list);
  // True when at least one pair counted.
  bool execute();
  // Returns this tree, its subtrees and all their list nodes to the caches.
  void destroy() override;

  void addObject();
  void addToList();
  bool overlapNode();

  bool exists = false;
  bool _canSubdivide = false;
  runtime::Ref<FlxLinkedList> _headA;
  runtime::Ref<FlxLinkedList> _tailA;
  runtime::Ref<FlxLinkedList> _headB;
  runtime::Ref<FlxLinkedList> _tailB;
  runtime::Ref<FlxQuadTree> _northWestTree;
  runtime::Ref<FlxQuadTree> _northEastTree;
  runtime::Ref<FlxQuadTree> _southEastTree;
  runtime::Ref<FlxQuadTree> _southWestTree;
  double _leftEdge = 0;
  double _rightEdge = 0;
  double _topEdge = 0;
  double _bottomEdge = 0;
  double _halfWidth = 0;
  double _halfHeight = 0;
  double _midpointX = 0;
  double _midpointY = 0;
  runtime::Ref<FlxQuadTree> next;

 private:
  // `_min` as a real number: a root far beyond the 32-bit range keeps its
  // depth bounded all the same.
  static double minSize_;
  static bool executing_;

  FlxQuadTree* child(runtime::Ref<FlxQuadTree>& slot, double x, double y);
  void addMember(FlxBasic* member);
  bool executeNode();
  static bool refusedWhileExecuting(const char* what);
};

}  // namespace flixel::system
