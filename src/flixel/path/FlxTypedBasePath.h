#pragma once
// Walks a target along a list of nodes: keeps the index of the node last
// reached and of the one it heads for, turns, wraps or finishes at the
// ends, and tells listeners about every node and end. When the target has
// arrived and how it moves are left to a subclass.
//
// The target is held weakly: an object owns its path, never the reverse.

#include <cstdint>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/math/FlxPoint.h"
#include "flixel/path/FlxPathDirection.h"
#include "flixel/path/FlxPathLoop.h"
#include "flixel/util/FlxSignal.h"

namespace flixel::path {

class FlxTypedBasePath : public FlxBasic {
  RUNTIME_OBJECT(FlxTypedBasePath)
 public:
  using Nodes = std::vector<math::FlxPoint>;
  using PathSignal = util::FlxTypedSignal<void(FlxTypedBasePath*)>;

  void construct(Nodes nodes = {}, FlxBasic* target = nullptr, bool direction = FlxPathDirection::FORWARD);

  virtual FlxTypedBasePath* restart();
  // The index is not checked: outside the list, `current` and `next` read none.
  FlxTypedBasePath* startAt(int32_t index);
  int32_t getStartingNode() const;
  void setNextIndex();
  virtual void advance();
  void nodeReached();
  virtual bool isTargetAtNext(double elapsed);
  virtual void updateTarget(double elapsed) {}

  void update(double elapsed) override;
  // Puts the nodes back into their pool and drops every listener.
  void destroy() override;
  const CameraList* getCameras() const override;

  int32_t get_totalNodes() const { return static_cast<int32_t>(nodes.size()); }
  bool get_finished() const { return nextIndex < 0; }
  // None outside the list.
  math::FlxPoint get_current() const { return nodeAt(currentIndex); }
  math::FlxPoint get_next() const { return nodeAt(nextIndex); }

  Nodes nodes;
  runtime::WeakRef<FlxBasic> target;
  int32_t loopType = FlxPathLoop::WRAP;
  bool direction = FlxPathDirection::FORWARD;
  PathSignal onFinish;
  PathSignal onNodeReached;
  PathSignal onEndReached;
  int32_t currentIndex = -1;
  int32_t nextIndex = -1;

 protected:
  math::FlxBasePoint* nodeAt(int32_t index) const {
    return index >= 0 && index < get_totalNodes() ? nodes[static_cast<size_t>(index)].ptr() : nullptr;
  }

 private:
  // The next index at an end of the list, by loop type.
  int32_t atEnd(int32_t turnTo, int32_t wrapTo, bool turnedDirection);
};

// A script's array of points as a node list (the same point objects); none
// or anything else is an empty list.
FlxTypedBasePath::Nodes nodesFromDynamic(const runtime::Dynamic& value);

}  // namespace flixel::path
