/*
 * Finds overlapping pairs within one set of objects or between two. A root is made with recycle or
 * the constructor, filled by load, run by execute and given back by destroy. Loading files each
 * object into the quadrants it touches; executing walks the nodes and compares the swept
 * rectangles of the objects listed together. The object at hand, its edges, the callbacks and the
 * list position are static, shared by all trees, so one test must be finished before the next is
 * loaded.
 */
#include "flixel/system/FlxQuadTree.h"

#include <climits>
#include <cmath>

#include "flixel/FlxG.h"
#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedGroup.h"
#include "flixel/system/FlxLinkedList.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "flixel/util/FlxDestroyUtil.h"
#include "runtime/Bind.h"
#include "runtime/Reflect.h"

namespace flixel::system {

using runtime::Ref;

int32_t FlxQuadTree::divisions = 0;
int32_t FlxQuadTree::_min = 0;
// Serves twice: the object being filed while loading, then the first object of the pair while
// executing. It owns nothing; the lists hold the references.
FlxObject* FlxQuadTree::_object = nullptr;
double FlxQuadTree::_objectLeftEdge = 0;
double FlxQuadTree::_objectTopEdge = 0;
double FlxQuadTree::_objectRightEdge = 0;
double FlxQuadTree::_objectBottomEdge = 0;
int32_t FlxQuadTree::_list = A_LIST;
bool FlxQuadTree::_useBothLists = false;
FlxQuadTree::ProcessCallback FlxQuadTree::_processingCallback;
FlxQuadTree::NotifyCallback FlxQuadTree::_notifyCallback;
FlxLinkedList* FlxQuadTree::_iterator = nullptr;
double FlxQuadTree::_objectHullX = 0;
double FlxQuadTree::_objectHullY = 0;
double FlxQuadTree::_objectHullWidth = 0;
double FlxQuadTree::_objectHullHeight = 0;
double FlxQuadTree::_checkObjectHullX = 0;
double FlxQuadTree::_checkObjectHullY = 0;
double FlxQuadTree::_checkObjectHullWidth = 0;
double FlxQuadTree::_checkObjectHullHeight = 0;
int32_t FlxQuadTree::_NUM_CACHED_QUAD_TREES = 0;
Ref<FlxQuadTree> FlxQuadTree::_cachedTreesHead;
double FlxQuadTree::minSize_ = 1;
bool FlxQuadTree::executing_ = false;

namespace {

// Takes the tail by reference so that the caller's tail moves along. The first object fills the
// empty head node; the second gets a recycled node linked behind it.
void append(Ref<FlxLinkedList>& tail, FlxObject* object) {
  if (!tail->object) {
    tail->object = object;
    return;
  }
  Ref<FlxLinkedList> node = FlxLinkedList::recycle();
  tail->next = node;
  tail = node;
  node->object = object;
}

void copyList(const FlxLinkedList* from, Ref<FlxLinkedList>& tail) {
  // An empty list still has its one node, and copying that would append a null object.
  if (!from->object) return;
  for (const FlxLinkedList* node = from; node; node = node->next.get()) append(tail, node->object.get());
}

// The rectangle covering the object's previous and current position.
void hull(const FlxObject* o, double& x, double& y, double& width, double& height) {
  // An object without a last position counts as not having moved.
  const double lastX = o->last ? o->last->x : o->x;
  const double lastY = o->last ? o->last->y : o->y;
  // An object 8 wide that moved from x = 10 to x = 14 gets x = 10 and width 8 + 4 = 12, covering
  // 10 to 22. This catches objects that crossed between two frames.
  x = std::min(o->x, lastX);
  y = std::min(o->y, lastY);
  width = o->get_width() + std::abs(o->x - lastX);
  height = o->get_height() + std::abs(o->y - lastY);
}

// Accepts null, so the result of a failed cast can be passed straight in.
bool collides(const FlxObject* o) { return o && o->exists && o->allowCollisions.toInt() != 0; }

}  // namespace

Ref<FlxQuadTree> FlxQuadTree::recycle(double x, double y, double width, double height, FlxQuadTree* parent) {
  if (!_cachedTreesHead) return runtime::make<FlxQuadTree>(x, y, width, height, parent);
  Ref<FlxQuadTree> tree = _cachedTreesHead;
  _cachedTreesHead = tree->next;
  tree->next = nullptr;
  --_NUM_CACHED_QUAD_TREES;
  // A cached tree keeps the values of its last use, so reset has to set every field that the new
  // use reads.
  tree->reset(x, y, width, height, parent);
  return tree;
}

void FlxQuadTree::clearCache() {
  while (_cachedTreesHead) {
    Ref<FlxQuadTree> tree = _cachedTreesHead;
    _cachedTreesHead = tree->next;
    tree->next = nullptr;
  }
  _NUM_CACHED_QUAD_TREES = 0;
}

void FlxQuadTree::construct(double x, double y, double width, double height, FlxQuadTree* parent) {
  FlxRect::construct(x, y, width, height);
  reset(x, y, width, height, parent);
}

void FlxQuadTree::reset(double x, double y, double width, double height, FlxQuadTree* parent) {
  set(x, y, width, height);
  exists = true;
  // Head and tail begin as the same empty node; append moves only the tail.
  _headA = _tailA = FlxLinkedList::recycle();
  _headB = _tailB = FlxLinkedList::recycle();
  if (parent) {
    // The parent's lists hold objects that cover the whole parent, and so this quadrant too.
    // Copying them here serves quadrants created late; addToList serves those that already exist.
    copyList(parent->_headA.get(), _tailA);
    copyList(parent->_headB.get(), _tailB);
  } else {
    // Tiny, huge or non-finite bounds must still give a tree of bounded
    // depth: at least one pixel per node, and no division of what has no
    // finite size.
    const double min = std::floor((width + height) / (2.0 * std::max(divisions, 1)));
    // Set by the root and reused by its descendants. With 640 by 480 and 6 divisions it is
    // floor(1120 / 12) = 93, so nodes of 160 by 120 still divide and those of 80 by 60 do not.
    minSize_ = std::isfinite(min) ? std::max(min, 1.0) : 1.0;
    // Clamped because converting a double beyond the int32_t range is undefined. Subdivision
    // itself uses minSize_.
    _min = minSize_ < INT32_MAX ? static_cast<int32_t>(minSize_) : INT32_MAX;
  }
  _canSubdivide = std::isfinite(width) && std::isfinite(height) && (width > minSize_ || height > minSize_);
  // Quadrants are made on demand by child, so empty areas cost no nodes.
  _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
  _leftEdge = x;
  _rightEdge = x + width;
  _halfWidth = width * 0.5;
  _midpointX = _leftEdge + _halfWidth;
  _topEdge = y;
  _bottomEdge = y + height;
  _halfHeight = height * 0.5;
  _midpointY = _topEdge + _halfHeight;
}

// Guards load and execute against calls from a callback, which would overwrite the static state of
// the running test.
bool FlxQuadTree::refusedWhileExecuting(const char* what) {
  if (!executing_) return false;
  if (FlxG::log)
    FlxG::log->warn(std::string("FlxQuadTree.") + what +
                    ": another overlap test is running (called from its callback); the call is ignored.");
  return true;
}

void FlxQuadTree::load(FlxBasic* objectOrGroup1, FlxBasic* objectOrGroup2, NotifyCallback notifyCallback,
                       ProcessCallback processCallback) {
  if (refusedWhileExecuting("load")) return;
  add(objectOrGroup1, A_LIST);
  if (objectOrGroup2) {
    add(objectOrGroup2, B_LIST);
    _useBothLists = true;
  } else {
    // With no second argument the first set is tested against itself.
    _useBothLists = false;
  }
  _notifyCallback = std::move(notifyCallback);
  _processingCallback = std::move(processCallback);
}

void FlxQuadTree::add(FlxBasic* objectOrGroup, int32_t list) {
  // addObject takes no list argument; addToList reads the choice from here.
  _list = list;
  group::FlxTypedGroup* group = group::FlxTypedGroup::resolveGroup(objectOrGroup);
  if (!group) {
    addMember(objectOrGroup);
    return;
  }
  for (int32_t i = 0; i < group->length; ++i) {
    // length is not trusted to match the array, so indexes beyond members are skipped.
    if (static_cast<size_t>(i) >= group->members.size()) continue;
    FlxBasic* member = group->members[i].get();
    // A group that does not exist is skipped with everything in it.
    if (!member || !member->exists) continue;
    if (group::FlxTypedGroup::resolveGroup(member))
      add(member, list);
    else
      addMember(member);
  }
}

void FlxQuadTree::addMember(FlxBasic* member) {
  // Members that are not a FlxObject become null here and are dropped by collides.
  auto* object = dynamic_cast<FlxObject*>(member);
  if (!collides(object)) return;
  _object = object;
  _objectLeftEdge = object->x;
  _objectTopEdge = object->y;
  _objectRightEdge = object->x + object->get_width();
  _objectBottomEdge = object->y + object->get_height();
  addObject();
}

FlxQuadTree* FlxQuadTree::child(Ref<FlxQuadTree>& slot, double x, double y) {
  // Passing this as parent makes the new quadrant inherit the lists collected so far.
  if (!slot) slot = recycle(x, y, _halfWidth, _halfHeight, this);
  return slot.get();
}

void FlxQuadTree::addObject() {
  const double l = _objectLeftEdge, t = _objectTopEdge, r = _objectRightEdge, b = _objectBottomEdge;
  // An object stays at this node when the node can't be divided or lies wholly under the object;
  // going deeper would separate nothing.
  if (!_canSubdivide || (_leftEdge >= l && _rightEdge <= r && _topEdge >= t && _bottomEdge <= b)) {
    addToList();
    return;
  }
  // Wholly inside one quadrant: only that one holds it.
  if (l > _leftEdge && r < _midpointX) {
    if (t > _topEdge && b < _midpointY) return child(_northWestTree, _leftEdge, _topEdge)->addObject();
    if (t > _midpointY && b < _bottomEdge) return child(_southWestTree, _leftEdge, _midpointY)->addObject();
  }
  if (l > _midpointX && r < _rightEdge) {
    if (t > _topEdge && b < _midpointY) return child(_northEastTree, _midpointX, _topEdge)->addObject();
    if (t > _midpointY && b < _bottomEdge) return child(_southEastTree, _midpointX, _midpointY)->addObject();
  }
  // An object across a midline goes into each quadrant it touches. In a node from 0 to 100, one
  // spanning x 40 to 60 and y 10 to 20 is filed in both the north-west and north-east. Two such
  // objects meet in both nodes, so callbacks can run more than once for a pair. An object outside
  // a root that can divide matches nothing and is not stored.
  if (r > _leftEdge && l < _midpointX && b > _topEdge && t < _midpointY)
    child(_northWestTree, _leftEdge, _topEdge)->addObject();
  if (r > _midpointX && l < _rightEdge && b > _topEdge && t < _midpointY)
    child(_northEastTree, _midpointX, _topEdge)->addObject();
  if (r > _midpointX && l < _rightEdge && b > _midpointY && t < _bottomEdge)
    child(_southEastTree, _midpointX, _midpointY)->addObject();
  if (r > _leftEdge && l < _midpointX && b > _midpointY && t < _bottomEdge)
    child(_southWestTree, _leftEdge, _midpointY)->addObject();
}

void FlxQuadTree::addToList() {
  append(_list == A_LIST ? _tailA : _tailB, _object);
  if (!_canSubdivide) return;
  // The object covers this node, so it must also be listed in the quadrants already made, where
  // smaller objects are kept.
  for (FlxQuadTree* tree :
       {_northWestTree.get(), _northEastTree.get(), _southEastTree.get(), _southWestTree.get()})
    if (tree) tree->addToList();
}

bool FlxQuadTree::execute() {
  if (refusedWhileExecuting("execute")) return false;
  // The destructor lowers the flag even when a callback throws; otherwise every later load and
  // execute would be refused.
  struct Running {
    Running() { executing_ = true; }
    ~Running() { executing_ = false; }
  } running;
  return executeNode();
}

bool FlxQuadTree::executeNode() {
  bool result = false;
  if (_headA->object) {
    for (FlxLinkedList* node = _headA.get(); node; node = node->next.get()) {
      _object = node->object.get();
      // With two lists each A object meets the whole B list. With one list the scan starts behind
      // the current node, so A, B, C gives AB, AC and BC, with no pair repeated within this node.
      _iterator = _useBothLists ? _headB.get() : node->next.get();
      // Checked again since loading, because an earlier callback may have changed the object. The
      // test of the iterator's object covers an empty B list.
      if (collides(_object) && _iterator && _iterator->object && overlapNode()) result = true;
    }
  }
  for (FlxQuadTree* tree :
       {_northWestTree.get(), _northEastTree.get(), _southEastTree.get(), _southWestTree.get()})
    if (tree && tree->executeNode()) result = true;
  return result;
}

bool FlxQuadTree::overlapNode() {
  // Taken once per scan: if a callback moves _object, the remaining comparisons in this list still
  // use the old rectangle.
  hull(_object, _objectHullX, _objectHullY, _objectHullWidth, _objectHullHeight);
  bool result = false;
  while (_iterator) {
    FlxObject* other = _iterator->object.get();
    // The same object can be in both sets and must not collide with itself.
    if (other == _object || !collides(other)) {
      _iterator = _iterator->next.get();
      continue;
    }
    hull(other, _checkObjectHullX, _checkObjectHullY, _checkObjectHullWidth, _checkObjectHullHeight);
    // Strict comparisons leave out rectangles that only touch: 0 to 10 against 10 to 20 fails
    // because 10 < 10 is false.
    if (_checkObjectHullX < _objectHullX + _objectHullWidth &&
        _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
        _checkObjectHullY < _objectHullY + _objectHullHeight &&
        _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
      // The processing callback may veto the pair; only accepted pairs count in the result and
      // reach the notify callback.
      if (!_processingCallback || _processingCallback(_object, other)) {
        result = true;
        if (_notifyCallback) _notifyCallback(_object, other);
      }
    }
    // The position is static and callbacks have just run, so it is tested again before stepping.
    if (_iterator) _iterator = _iterator->next.get();
  }
  return result;
}

void FlxQuadTree::destroy() {
  // A second destroy would link the tree into the cache twice.
  if (!exists) return;
  using util::FlxDestroyUtil;
  // Heads go first and return their whole chains. The tails belong to those same chains and no
  // longer exist by then, so destroying them adds nothing to the cache twice.
  for (Ref<FlxLinkedList>* list : {&_headA, &_headB, &_tailA, &_tailB})
    *list = FlxDestroyUtil::destroy(*list);
  for (Ref<FlxQuadTree>* tree : {&_northWestTree, &_northEastTree, &_southWestTree, &_southEastTree})
    *tree = FlxDestroyUtil::destroy(*tree);
  _object = nullptr;
  // Releases what the callbacks captured. They are shared, so destroying any node clears them for
  // all trees.
  _processingCallback = nullptr;
  _notifyCallback = nullptr;
  exists = false;
  // The next link is used only for the cache; recycle clears it again.
  next = _cachedTreesHead;
  _cachedTreesHead = Ref<FlxQuadTree>(this);
  ++_NUM_CACHED_QUAD_TREES;
}

FlxQuadTree::NotifyCallback FlxQuadTree::notifyFromScript(const runtime::Dynamic& fn) {
  // An empty function means no callback to overlapNode, so a null script value leaves pairs
  // unannounced.
  if (fn.isNull()) return nullptr;
  return [fn](FlxObject* a, FlxObject* b) {
    const runtime::Dynamic pair[] = {runtime::Dynamic(a), runtime::Dynamic(b)};
    runtime::Reflect::callMethod(runtime::Dynamic(), fn, pair);
  };
}

FlxQuadTree::ProcessCallback FlxQuadTree::processFromScript(const runtime::Dynamic& fn) {
  if (fn.isNull()) return nullptr;
  return [fn](FlxObject* a, FlxObject* b) {
    const runtime::Dynamic pair[] = {runtime::Dynamic(a), runtime::Dynamic(b)};
    const runtime::Dynamic result = runtime::Reflect::callMethod(runtime::Dynamic(), fn, pair);
    // Only a boolean true accepts the pair; null or a number such as 1 rejects it.
    return result.isBool() && result.asBool();
  };
}

RUNTIME_REGISTER() {
  using runtime::Args;
  using runtime::Dynamic;
  using T = FlxQuadTree;
  runtime::ClassBuilder<T> b("flixel.system.FlxQuadTree", "flixel.math.FlxRect");
  b.constructor<double, double, double, double, FlxQuadTree*>(
       {Dynamic(0), Dynamic(0), Dynamic(0), Dynamic(0), Dynamic()})
      .field("exists", &T::exists)
      .field("_canSubdivide", &T::_canSubdivide)
      .field("_headA", &T::_headA)
      .field("_tailA", &T::_tailA)
      .field("_headB", &T::_headB)
      .field("_tailB", &T::_tailB)
      .field("_northWestTree", &T::_northWestTree)
      .field("_northEastTree", &T::_northEastTree)
      .field("_southEastTree", &T::_southEastTree)
      .field("_southWestTree", &T::_southWestTree)
      .field("_leftEdge", &T::_leftEdge)
      .field("_rightEdge", &T::_rightEdge)
      .field("_topEdge", &T::_topEdge)
      .field("_bottomEdge", &T::_bottomEdge)
      .field("_halfWidth", &T::_halfWidth)
      .field("_halfHeight", &T::_halfHeight)
      .field("_midpointX", &T::_midpointX)
      .field("_midpointY", &T::_midpointY)
      .field("next", &T::next)
      .method("reset", &T::reset, {Dynamic()})
      .method("add", &T::add)
      .method("execute", &T::execute)
      .method("destroy", &T::destroy)
      .method("addObject", &T::addObject)
      .method("addToList", &T::addToList)
      .method("overlapNode", &T::overlapNode)
      .rawMethod("load", 4,
                 [](T* tree, Args a) {
                   // Missing arguments read as null, so a script may pass just the first set and
                   // omit the second set and both callbacks.
                   auto arg = [&a](size_t i) { return i < a.size() ? a[i] : Dynamic(); };
                   tree->load(arg(0).as<FlxBasic>(), arg(1).as<FlxBasic>(), T::notifyFromScript(arg(2)),
                              T::processFromScript(arg(3)));
                   return Dynamic();
                 })
      .staticMethod("recycle", &T::recycle, {Dynamic()})
      .staticMethod("clearCache", &T::clearCache)
      .staticField("divisions", &T::divisions)
      .staticField("_min", &T::_min)
      .staticField("_list", &T::_list)
      .staticField("_useBothLists", &T::_useBothLists)
      .staticField("_NUM_CACHED_QUAD_TREES", &T::_NUM_CACHED_QUAD_TREES)
      .staticField("_cachedTreesHead", &T::_cachedTreesHead);
  for (auto [name, var] : {std::pair{"_objectLeftEdge", &T::_objectLeftEdge},
                           {"_objectTopEdge", &T::_objectTopEdge},
                           {"_objectRightEdge", &T::_objectRightEdge},
                           {"_objectBottomEdge", &T::_objectBottomEdge},
                           {"_objectHullX", &T::_objectHullX},
                           {"_objectHullY", &T::_objectHullY},
                           {"_objectHullWidth", &T::_objectHullWidth},
                           {"_objectHullHeight", &T::_objectHullHeight},
                           {"_checkObjectHullX", &T::_checkObjectHullX},
                           {"_checkObjectHullY", &T::_checkObjectHullY},
                           {"_checkObjectHullWidth", &T::_checkObjectHullWidth},
                           {"_checkObjectHullHeight", &T::_checkObjectHullHeight}})
    b.staticField(name, var);
  b.staticField("A_LIST", &T::A_LIST).staticField("B_LIST", &T::B_LIST);
  // Registered with a getter alone, unlike the static fields above.
  b.staticProperty(
      "_object", +[]() -> FlxObject* { return T::_object; });
}

}  // namespace flixel::system
