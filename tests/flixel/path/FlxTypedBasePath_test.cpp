/*
 * Checks how FlxTypedBasePath walks its node indices, apart from any real movement. SteppingPath
 * claims arrival on every update, so one update advances exactly one node, and Walk writes the
 * signals into a list in the order they fire. Comparing that list as text checks which signals
 * fire and also their order. The remaining tests cover starting, finishing, teardown and the weak
 * hold on the target.
 */
#include "flixel/path/FlxTypedBasePath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flixel/path/FlxPathDrawData.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "runtime/Error.h"

namespace {

using flixel::FlxBasic;
using flixel::math::FlxPoint;
using flixel::path::FlxPathDirection;
using flixel::path::FlxPathLoop;
using flixel::path::FlxTypedBasePath;
using runtime::make;
using runtime::Ref;

// Reaches the next node on every update.
class SteppingPath : public FlxTypedBasePath {
  RUNTIME_OBJECT(SteppingPath)
 public:
  // The base version throws, so a path with a target can only be updated when a subclass answers
  // this.
  bool isTargetAtNext(double) override { return true; }
};

FlxTypedBasePath::Nodes nodes(int count) {
  FlxTypedBasePath::Nodes list;
  for (int i = 0; i < count; ++i) list.push_back(FlxPoint::get(i * 10, 0));
  return list;
}

// A path on `count` nodes whose signals write into `events`.
struct Walk {
  // The listeners capture this, so a Walk has to stay at one address while its path can still
  // signal.
  Walk(int count, int32_t loop, bool direction = FlxPathDirection::FORWARD) {
    path = make<SteppingPath>();
    path->loopType = loop;
    path->direction = direction;
    path->nodes = nodes(count);
    // The path holds its target only weakly, so the Walk's own Ref is what keeps it alive. An
    // update without a target would do nothing.
    path->target = target.get();
    path->onEndReached.add([this](FlxTypedBasePath*) { events.push_back("end"); });
    path->onNodeReached.add([this](FlxTypedBasePath* p) { events.push_back(std::to_string(p->currentIndex)); });
    path->onFinish.add([this](FlxTypedBasePath*) { events.push_back("finish"); });
  }
  // Events gather from construction on, so the text also includes what restart fired before the
  // first update.
  std::string run(int updates) {
    for (int i = 0; i < updates; ++i) path->update(1.0 / 60);
    std::string text;
    for (const auto& e : events) text += (text.empty() ? "" : " ") + e;
    return text;
  }
  Ref<FlxBasic> target = make<FlxBasic>();
  Ref<SteppingPath> path;
  std::vector<std::string> events;
};

TEST(FlxTypedBasePath, ConstructionWithNodesAndTargetStartsWalking) {
  Ref<FlxBasic> target = make<FlxBasic>();
  auto started = make<SteppingPath>();
  // Given both nodes and a target, construct starts the walk at once. Without a target it keeps
  // the nodes but stays at index -1, with no current node.
  started->construct(nodes(3), target.get());
  EXPECT_EQ(started->currentIndex, 0);
  EXPECT_EQ(started->nextIndex, 1);
  auto idle = make<SteppingPath>();
  idle->construct(nodes(3), nullptr);
  EXPECT_EQ(idle->currentIndex, -1);
  EXPECT_FALSE(idle->get_current());
  EXPECT_EQ(make<SteppingPath>()->get_totalNodes(), 0);
}

TEST(FlxTypedBasePath, BackwardRestartBeginsAtTheLastNode) {
  Walk w(4, FlxPathLoop::WRAP, FlxPathDirection::BACKWARD);
  w.path->restart();
  EXPECT_EQ(w.path->currentIndex, 3);
  EXPECT_EQ(w.path->nextIndex, 2);
}

TEST(FlxTypedBasePath, LoopTypesDecideTheWalk) {
  struct Case {
    const char* name;
    int32_t loop;
    int updates;
    const char* events;
  };
  // Reaching an end fires the end signal before the node's own. Bounce has an end on both sides,
  // so 0 also reports one there, whereas a forward wrap returns to 0 as an ordinary node.
  const Case cases[] = {
      {"wrap", FlxPathLoop::WRAP, 6, "1 end 2 0 1 end 2 0"},
      {"bounce", FlxPathLoop::BOUNCE, 6, "1 end 2 1 end 0 1 end 2"},
      {"stop", FlxPathLoop::STOP, 4, "1 end 2 finish"},
      // A code no loop type has ends the path as a stop does.
      {"unknown code", 0x0777, 4, "1 end 2 finish"},
  };
  // Two of the four updates in the stop cases come after the finish and must add no events.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Walk w(3, c.loop);
    w.path->restart();
    EXPECT_EQ(w.run(c.updates), c.events);
  }
}

TEST(FlxTypedBasePath, BounceTurnsAtBothEnds) {
  Walk w(3, FlxPathLoop::BOUNCE);
  w.path->restart();
  std::vector<bool> directions;
  for (int i = 0; i < 4; ++i) {
    w.path->update(0.1);
    directions.push_back(w.path->direction);
  }
  // True is forward. The direction turns in the same update that reaches an end: node 1, then 2
  // (turned), 1, and 0 (turned again).
  EXPECT_EQ(directions, (std::vector<bool>{true, false, false, true}));
}

TEST(FlxTypedBasePath, OneNodeLists) {
  Walk stop(1, FlxPathLoop::STOP);
  // The only node is also the end, so restart itself fires the end signal and finishes the path,
  // and the later updates add nothing.
  stop.path->restart();
  EXPECT_TRUE(stop.path->get_finished());
  EXPECT_EQ(stop.run(2), "end") << "finished at once, without onFinish";

  Walk wrap(1, FlxPathLoop::WRAP);
  wrap.path->restart();
  EXPECT_EQ(wrap.path->nextIndex, 0);
  // The first end comes from restart. After that the node is its own successor, so each update
  // reaches it again and reports an end and a 0.
  EXPECT_EQ(wrap.run(2), "end end 0 end 0");

  Walk bounce(1, FlxPathLoop::BOUNCE);
  bounce.path->restart();
  // Standing on the end turns the direction at once, and the next index is then 0 - 1 = -1.
  EXPECT_EQ(bounce.path->direction, FlxPathDirection::BACKWARD);
  EXPECT_EQ(bounce.path->nextIndex, -1);
}

TEST(FlxTypedBasePath, AdvancingAFinishedPathOnlyWarns) {
  Walk w(3, FlxPathLoop::STOP);
  // Index 2 is the last of three nodes, so a stop path is finished as soon as it starts there.
  w.path->startAt(2);
  std::vector<std::string> warnings;
  auto listener = flixel::system::debug::log::LogStyle::WARNING()->onLog.add(
      [&](runtime::Dynamic data, runtime::Dynamic) { warnings.push_back(data.toString()); });
  w.path->advance();
  // The warning style is shared, and the listener refers to a local vector. It is removed before
  // the assertions because a failing ASSERT returns early and would leave it attached.
  flixel::system::debug::log::LogStyle::WARNING()->onLog.remove(listener);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Cannot advance after path is finished"), std::string::npos);
  EXPECT_EQ(w.path->currentIndex, 2);
  EXPECT_EQ(w.path->nextIndex, -1);
}

TEST(FlxTypedBasePath, BaseArrivalTestIsNotImplemented) {
  Ref<FlxBasic> target = make<FlxBasic>();
  // The target is needed to get as far as the arrival test, since a path without one returns from
  // update early.
  auto path = make<FlxTypedBasePath>(nodes(2), target.get());
  try {
    path->update(0.1);
    FAIL();
  } catch (const runtime::Error& e) {
    EXPECT_EQ(e.value().toString(), "isTargetAtNext is not implemented");
  }
}

TEST(FlxTypedBasePath, DestroyPutsTheNodesBackAndDropsEveryListener) {
  Walk w(3, FlxPathLoop::WRAP);
  w.path->destroy();
  EXPECT_EQ(w.path->get_totalNodes(), 0);
  // All three signals have the same type, so one loop over their addresses covers them.
  for (auto* signal : {&w.path->onEndReached, &w.path->onNodeReached, &w.path->onFinish})
    EXPECT_EQ(signal->get()->numHandlers(), 0u);
}

TEST(FlxTypedBasePath, TargetIsHeldWeakly) {
  auto path = make<SteppingPath>();
  {
    Ref<FlxBasic> target = make<FlxBasic>();
    // The target's only owner ends with this block, after construct has already started the walk
    // at index 0.
    path->construct(nodes(3), target.get());
  }
  EXPECT_FALSE(path->target.get());
  // SteppingPath would reach a node on any working update, so an unchanged index shows that the
  // update stopped before the arrival test.
  path->update(0.1);
  EXPECT_EQ(path->currentIndex, 0) << "a path without a target does nothing";
}

TEST(FlxPathDirectionAndDrawData, Values) {
  // The direction is stored as a bool, and toInt turns it into a signed step of 1 or -1.
  EXPECT_EQ(FlxPathDirection::toInt(FlxPathDirection::FORWARD), 1);
  EXPECT_EQ(FlxPathDirection::toInt(FlxPathDirection::BACKWARD), -1);
  auto data = make<flixel::path::FlxPathDrawData>();
  // Colours are 0xAARRGGBB and fully opaque: white for lines and nodes, green for the start and
  // red for the end.
  EXPECT_EQ(std::vector<uint32_t>({data->lineColor, data->nodeColor, data->startColor, data->endColor}),
            std::vector<uint32_t>({0xFFFFFFFF, 0xFFFFFFFF, 0xFF008000, 0xFFFF0000}));
  EXPECT_EQ(std::vector<int32_t>({data->lineSize, data->nodeSize, data->startSize, data->endSize}),
            std::vector<int32_t>({1, 3, 5, 5}));
}

}  // namespace
