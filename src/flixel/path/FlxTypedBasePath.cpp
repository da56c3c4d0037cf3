/*
 * Moves a pair of indices, the node last reached and the node being headed for, along a node list
 * while a target follows. A frame update asks whether the target has arrived, advances the indices
 * if so, and then lets the subclass move the target. Choosing the next index is the one place
 * where ends are noticed and where looping, bouncing or finishing is decided. A negative next
 * index means finished, and updates then do nothing until a restart.
 */
#include "flixel/path/FlxTypedBasePath.h"

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/CameraFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"

namespace flixel::path {

using math::FlxPoint;

// Without nodes or a target both indices stay at -1, so the path counts as finished and `update`
// leaves it idle until `restart` or `startAt` is called.
void FlxTypedBasePath::construct(Nodes nodes_, FlxBasic* target_, bool direction_) {
  nodes = std::move(nodes_);
  target = target_;
  direction = direction_;
  FlxBasic::construct();
  if (!nodes.empty() && target_) restart();
}

// Follows the current direction, which a bounce changes. With 4 nodes, a path that has turned at
// node 3 restarts from node 3, not from node 0.
int32_t FlxTypedBasePath::getStartingNode() const {
  return direction == FlxPathDirection::FORWARD ? 0 : get_totalNodes() - 1;
}

FlxTypedBasePath* FlxTypedBasePath::restart() {
  currentIndex = getStartingNode();
  setNextIndex();
  return this;
}

FlxTypedBasePath* FlxTypedBasePath::startAt(int32_t index) {
  currentIndex = index;
  setNextIndex();
  return this;
}

int32_t FlxTypedBasePath::atEnd(int32_t turnTo, int32_t wrapTo, bool turnedDirection) {
  switch (loopType) {
    case FlxPathLoop::WRAP:
      return wrapTo;
    case FlxPathLoop::BOUNCE:
      direction = turnedDirection;
      return turnTo;
    default:
      return -1;
  }
}

// With 4 nodes, going forward at node 3, WRAP gives 0, BOUNCE gives 2 and flips the direction, and
// other loop types give -1, which finishes the path. A single node under BOUNCE also gives -1.
// `restart` and `startAt` come through here too, so starting on an end already dispatches
// `onEndReached`.
void FlxTypedBasePath::setNextIndex() {
  const int32_t last = get_totalNodes() - 1;
  if (currentIndex == last && direction == FlxPathDirection::FORWARD) {
    nextIndex = atEnd(currentIndex - 1, 0, FlxPathDirection::BACKWARD);
    // Dispatched after `nextIndex` is stored, so listeners see where the path goes next and their
    // own changes are not overwritten.
    onEndReached.dispatch(this);
  } else if (currentIndex == 0 && direction == FlxPathDirection::BACKWARD) {
    nextIndex = atEnd(1, last, FlxPathDirection::FORWARD);
    onEndReached.dispatch(this);
  } else {
    nextIndex = currentIndex + FlxPathDirection::toInt(direction);
  }
}

void FlxTypedBasePath::advance() {
  if (nextIndex < 0) {
    FlxG::log->warn(runtime::Dynamic("Cannot advance after path is finished"));
    return;
  }
  currentIndex = nextIndex;
  setNextIndex();
}

void FlxTypedBasePath::nodeReached() {
  // A listener may drop the last reference to this path, so one is held until the dispatches are
  // over.
  runtime::Ref<FlxTypedBasePath> keep(this);
  advance();
  onNodeReached.dispatch(this);
  // Read after the `onNodeReached` listeners have run: one that restarts the path there prevents
  // `onFinish`. At an end the order is `onEndReached`, `onNodeReached`, `onFinish`.
  if (get_finished()) onFinish.dispatch(this);
}

bool FlxTypedBasePath::isTargetAtNext(double) { throw runtime::Error("isTargetAtNext is not implemented"); }

void FlxTypedBasePath::update(double elapsed) {
  FlxBasic::update(elapsed);
  if (get_finished() || !target) return;
  if (isTargetAtNext(elapsed)) {
    // At most one node is passed per update, however long the frame was.
    nodeReached();
    if (get_finished()) return;
  }
  updateTarget(elapsed);
}

void FlxTypedBasePath::destroy() {
  for (const FlxPoint& node : nodes)
    if (node) node->put();
  nodes.clear();
  onEndReached.removeAll();
  // Listeners would otherwise keep whatever they captured alive.
  onNodeReached.removeAll();
  onFinish.removeAll();
}

// Cameras of its own or a container take precedence; otherwise the path is drawn on the cameras of
// its target, while that still exists.
const CameraList* FlxTypedBasePath::getCameras() const {
  if (_cameras || get_container()) return FlxBasic::getCameras();
  if (FlxBasic* t = target.get()) return t->getCameras();
  return FlxBasic::getCameras();
}

namespace {

// Builds a new array on each read, so adding to it does not change the path; a script must assign
// the array back to `nodes`.
runtime::Dynamic nodesAsArray(const FlxTypedBasePath::Nodes& nodes) {
  std::vector<runtime::Dynamic> items;
  items.reserve(nodes.size());
  for (const FlxPoint& node : nodes) items.push_back(runtime::toDynamic(node));
  return runtime::Dynamic(runtime::makeArray(std::move(items)));
}

}  // namespace

FlxTypedBasePath::Nodes nodesFromDynamic(const runtime::Dynamic& value) {
  FlxTypedBasePath::Nodes nodes;
  if (runtime::Array* array = value.as<runtime::Array>())
    for (const runtime::Dynamic& item : array->items) nodes.push_back(runtime::fromDynamic<FlxPoint>(item));
  return nodes;
}

RUNTIME_REGISTER() {
  using T = FlxTypedBasePath;
  runtime::ClassBuilder<T> builder("flixel.path.FlxTypedBasePath", "flixel.FlxBasic");
  builder.info()->setConstructor([](runtime::Args args) -> runtime::Ref<runtime::Object> {
    auto at = [&](size_t i) { return i < args.size() ? args[i] : runtime::Dynamic(); };
    bool direction = at(2).isNull() ? FlxPathDirection::FORWARD : at(2).isTrue();
    return runtime::make<T>(nodesFromDynamic(at(0)), at(1).as<FlxBasic>(), direction);
  });
  runtime::FieldInfo& nodesField = builder.info()->ownField(runtime::Symbol("nodes"));
  nodesField.getter = [](runtime::Object* o) { return nodesAsArray(static_cast<T*>(o)->nodes); };
  // Only the list is replaced. Both indices keep their values, so a script calls `restart` or
  // `startAt` to begin on the new nodes.
  nodesField.setter = [](runtime::Object* o, const runtime::Dynamic& v) { static_cast<T*>(o)->nodes = nodesFromDynamic(v); };
  runtime::FieldInfo& targetField = builder.info()->ownField(runtime::Symbol("target"));
  targetField.getter = [](runtime::Object* o) {
    return runtime::Dynamic(static_cast<runtime::Object*>(static_cast<T*>(o)->target.get()));
  };
  targetField.setter = [](runtime::Object* o, const runtime::Dynamic& v) { static_cast<T*>(o)->target = v.as<FlxBasic>(); };
  auto signalField = [&](const char* name, T::PathSignal T::*signal) {
    builder.info()->ownField(runtime::Symbol(name)).getter = [signal](runtime::Object* o) {
      return runtime::Dynamic(static_cast<runtime::Object*>((static_cast<T*>(o)->*signal).get()));
    };
  };
  signalField("onFinish", &T::onFinish);
  signalField("onNodeReached", &T::onNodeReached);
  signalField("onEndReached", &T::onEndReached);
  builder.field("loopType", &T::loopType)
      .field("direction", &T::direction)
      .field("currentIndex", &T::currentIndex)
      .field("nextIndex", &T::nextIndex)
      .getter("totalNodes", &T::get_totalNodes)
      .getter("finished", &T::get_finished)
      .getter("current", &T::get_current)
      .getter("next", &T::get_next)
      .method("restart", &T::restart)
      .method("startAt", &T::startAt)
      .method("getStartingNode", &T::getStartingNode)
      .method("setNextIndex", &T::setNextIndex)
      .method("advance", &T::advance)
      .method("nodeReached", &T::nodeReached)
      .method("isTargetAtNext", &T::isTargetAtNext)
      .method("updateTarget", &T::updateTarget)
      .method("update", &T::update)
      .method("destroy", &T::destroy)
      .method("get_totalNodes", &T::get_totalNodes)
      .method("get_finished", &T::get_finished)
      .method("get_current", &T::get_current)
      .method("get_next", &T::get_next);
}

}  // namespace flixel::path
