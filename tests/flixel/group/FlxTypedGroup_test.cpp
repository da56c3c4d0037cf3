/*
 * Exercises groups and containers of game objects, first through their C++ methods and then as
 * scripts reach them. A group keeps its members in a list of slots, where a plain removal leaves a
 * null hole that a later add can fill, and length counts the holes too. A container adds a link
 * from each member back to its one owner. The last part lets scripts and callbacks change the list
 * behind the group's back, and checks that recycling, walking, sorting and trimming still end with
 * the count matching the list.
 */
#include "flixel/group/FlxTypedGroup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "WarningRecorder.h"
#include "flixel/FlxCamera.h"
#include "flixel/FlxObject.h"
#include "flixel/group/FlxTypedContainer.h"
#include "flixel/group/FlxTypedGroupIterator.h"
#include "flixel/util/FlxSort.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/ListView.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ClassInfo.h"
#include "runtime/Array.h"

namespace flixel::group {
namespace {

using runtime::make;
using runtime::Ref;
using flixel::FlxObject;

// Counts its destroys and records the cameras it would draw to.
class Probe : public FlxBasic {
 public:
  void destroy() override {
    // Counted before the base class runs, so a second destroy would show up as 2.
    ++destroys;
    FlxBasic::destroy();
  }
  void update(double) override { ++updates; }
  // Keeps the pointer that is the default list at the moment of drawing, since a group swaps that
  // static only while it draws.
  void draw() override { drawnOn = FlxCamera::_defaultCameras; }
  int destroys = 0;
  int updates = 0;
  const CameraList* drawnOn = nullptr;
};

// The returned Refs keep the objects alive after a group has let go of them, so their counters can
// still be read.
std::vector<Ref<Probe>> probes(int n) {
  std::vector<Ref<Probe>> out;
  for (int i = 0; i < n; ++i) out.push_back(make<Probe>());
  return out;
}

// Turns the slots into plain pointers with null for a hole, so one comparison covers order,
// content and gaps.
std::vector<FlxBasic*> slots(const FlxTypedGroup& g) {
  std::vector<FlxBasic*> out;
  for (const auto& m : g.members) out.push_back(m.get());
  return out;
}

TEST(FlxTypedGroup, AddRefusesBeyondMaxSizeButReturnsTheObject) {
  auto g = make<FlxTypedGroup>(3);
  auto p = probes(4);
  for (int i = 0; i < 3; ++i) g->add(p[i].get());
  // A refused object is handed back just like an added one, so the return value does not tell
  // whether it went in. The length does.
  EXPECT_EQ(g->add(p[3].get()), p[3].get());
  EXPECT_EQ(g->length, 3);
  EXPECT_EQ(slots(*g), (std::vector<FlxBasic*>{p[0].get(), p[1].get(), p[2].get()}));
  EXPECT_EQ(g->add(p[1].get()), p[1].get());  // a member is not added twice
  EXPECT_EQ(g->members.size(), 3u);
  EXPECT_EQ(g->flixelType, 2);
}

TEST(FlxTypedGroup, NullAddAndInsertWarnAndChangeNothing) {
  // Has to exist before the calls below so that it catches their warnings.
  WarningRecorder log;
  auto g = make<FlxTypedGroup>();
  EXPECT_EQ(g->add(nullptr), nullptr);
  EXPECT_EQ(g->insert(0, nullptr), nullptr);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"[WARNING] Cannot add a `null` object to a FlxGroup.",
                                                 "[WARNING] Cannot insert a `null` object into a FlxGroup."}));
  EXPECT_EQ(g->length, 0);
}

TEST(FlxTypedGroup, RemoveWithoutSpliceLeavesAHoleTheNextAddFills) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(4);
  for (int i = 0; i < 3; ++i) g->add(p[i].get());
  EXPECT_EQ(g->remove(p[1].get()), p[1].get());
  // The hole still counts, so the length stays at 3.
  EXPECT_EQ(g->length, 3);
  EXPECT_EQ(g->members[1], nullptr);
  g->add(p[3].get());
  EXPECT_EQ(g->members[1].get(), p[3].get());
  // With splice the slot itself goes: the list shrinks from p3, p0's neighbours included, to p3
  // and p2.
  EXPECT_EQ(g->remove(p[0].get(), true), p[0].get());
  EXPECT_EQ(g->length, 2);
  EXPECT_EQ(g->members.size(), 2u);
  // An absent object and a null one both give null, without raising.
  EXPECT_EQ(g->remove(p[0].get()), nullptr);
  EXPECT_EQ(g->remove(nullptr), nullptr);
}

TEST(FlxTypedGroup, InsertFillsHolesShiftsAndClampsNegativePositions) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(5);
  g->add(p[0].get());
  g->add(p[1].get());
  g->insert(1, p[2].get());  // shifts
  EXPECT_EQ(slots(*g), (std::vector<FlxBasic*>{p[0].get(), p[2].get(), p[1].get()}));
  g->insert(-7, p[3].get());  // before the first slot: the front
  EXPECT_EQ(g->members[0].get(), p[3].get());
  EXPECT_EQ(g->length, 4);
  g->insert(99, p[4].get());  // past the end appends
  EXPECT_EQ(g->members.back().get(), p[4].get());
  // The list is now p3, p0, p2, p1, p4, so this opens a hole at index 2.
  g->remove(p[2].get());
  auto filler = make<Probe>();
  g->insert(2, filler.get());  // fills the hole, length unchanged
  EXPECT_EQ(g->members[2].get(), filler.get());
  EXPECT_EQ(g->length, 5);
}

TEST(FlxTypedGroup, ReplaceNeverLeavesOneObjectInTwoSlotsAndRefusesNull) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(3);
  for (auto& m : p) g->add(m.get());
  // A null replacement is refused and the old member stays where it is.
  EXPECT_EQ(g->replace(p[0].get(), nullptr), nullptr);
  EXPECT_EQ(g->members[0].get(), p[0].get());
  // p2 already sits in slot 2. It moves to slot 0 and its old slot becomes a hole, so it is not
  // held twice.
  EXPECT_EQ(g->replace(p[0].get(), p[2].get()), p[2].get());
  EXPECT_EQ(slots(*g), (std::vector<FlxBasic*>{p[2].get(), p[1].get(), nullptr}));
  auto stranger = make<Probe>();
  // The object to replace is not a member, so nothing is put in and null comes back.
  EXPECT_EQ(g->replace(stranger.get(), p[0].get()), nullptr);
}

TEST(FlxTypedGroup, SignalsAreMadeOnFirstReadAndFireForAddAndRemove) {
  auto g = make<FlxTypedGroup>();
  // The signal is still unset, and only the getter below creates it.
  EXPECT_FALSE(g->_memberAdded);
  std::vector<std::string> events;
  g->get_memberAdded().add([&](Ref<FlxBasic>) { events.push_back("add"); });
  g->get_memberRemoved().add([&](Ref<FlxBasic>) { events.push_back("remove"); });
  auto p = make<Probe>();
  g->add(p.get());
  g->remove(p.get());
  g->remove(p.get());  // absent: no signal
  EXPECT_EQ(events, (std::vector<std::string>{"add", "remove"}));
}

TEST(FlxTypedGroup, CountsAreMinusOneWithoutMembers) {
  auto g = make<FlxTypedGroup>();
  // -1 means that there are no members at all, while the 0 further down means that there are
  // members but none of them matches.
  EXPECT_EQ(g->countLiving(), -1);
  EXPECT_EQ(g->countDead(), -1);
  auto p = probes(2);
  g->add(p[0].get());
  g->add(p[1].get());
  // Leaves a hole in slot 1, which counts as neither living nor dead. getFirstNull gives its
  // index.
  g->remove(p[1].get());
  EXPECT_EQ(g->countLiving(), 1);
  p[0]->kill();
  EXPECT_EQ(g->countLiving(), 0);
  EXPECT_EQ(g->countDead(), 1);
  EXPECT_EQ(g->getFirstDead(), p[0].get());
  EXPECT_EQ(g->getFirstAlive(), nullptr);
  EXPECT_EQ(g->getFirstNull(), 1);
}

TEST(FlxTypedGroup, SetMaxSizeTrimsFromTheLastKeptSlot) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(5);
  for (auto& m : p) g->add(m.get());
  // Removal works at index 2, the last slot to keep: p2 goes, p3 moves into its place and goes
  // too, then p4 moves in and stays.
  EXPECT_EQ(g->set_maxSize(3), 3);
  EXPECT_EQ(slots(*g), (std::vector<FlxBasic*>{p[0].get(), p[1].get(), p[4].get()}));
  EXPECT_EQ(g->length, 3);
  EXPECT_EQ(p[2]->destroys, 1);
  EXPECT_EQ(p[3]->destroys, 1);
  EXPECT_EQ(p[4]->destroys, 0);
  // The sign is dropped, so -4 is stored as a bound of 4.
  EXPECT_EQ(g->set_maxSize(-4), 4);
}

TEST(FlxTypedGroup, RecycleCyclesThroughAFullGroupReviving) {
  auto g = make<FlxTypedGroup>(2);
  auto p = probes(2);
  g->add(p[0].get());
  g->add(p[1].get());
  p[0]->kill();
  std::vector<FlxBasic*> handed;
  // A full group hands its slots out in turn and does not look for dead members first. That is why
  // p1 comes second although it is alive, and why the turn then starts again at p0.
  for (int i = 0; i < 4; ++i) handed.push_back(g->recycle<Probe>());
  EXPECT_EQ(handed, (std::vector<FlxBasic*>{p[0].get(), p[1].get(), p[0].get(), p[1].get()}));
  EXPECT_TRUE(p[0]->exists && p[0]->alive);
}

// What a script put in a full group's slots (an object of another class,
// a hole) is never handed out as the class the caller asked for: that
// slot takes a new object of the class instead.
TEST(FlxTypedGroup, RecycleOnAFullGroupNeverHandsOutAnotherClass) {
  using flixel::FlxObject;
  auto g = make<FlxTypedGroup>(3);
  auto stranger = make<FlxBasic>();
  auto object = make<FlxObject>();
  auto gone = make<FlxObject>();
  g->add(stranger.get());
  g->add(object.get());
  g->add(gone.get());
  // No splice, so the slot stays as a hole and the group still counts as full with a length of 3.
  g->remove(gone.get());
  ASSERT_EQ(g->length, 3);
  std::vector<FlxObject*> handed;
  for (int i = 0; i < 3; ++i) handed.push_back(g->recycle<FlxObject>());
  for (FlxObject* h : handed) {
    ASSERT_NE(h, nullptr);
    // Asks for the real type at run time. A wrongly cast object would also be a non-null pointer,
    // so the check above is not enough.
    EXPECT_EQ(dynamic_cast<FlxObject*>(static_cast<FlxBasic*>(h)), h);
    EXPECT_GE(g->members.size(), 3u);
  }
  EXPECT_NE(handed[0], static_cast<FlxBasic*>(stranger.get()));
  EXPECT_EQ(handed[1], object.get());
  // Slots 0 and 2 got new objects, while slot 1 already held a FlxObject and kept it.
  EXPECT_EQ(slots(*g), (std::vector<FlxBasic*>{handed[0], object.get(), handed[2]}));
  EXPECT_EQ(g->length, 3);
  // Once every slot holds the class, the group cycles as before.
  EXPECT_EQ(g->recycle<FlxObject>(), handed[0]);
  // A caller that names no class still gets whatever the slot holds.
  g->remove(object.get());
  // The turn has come to slot 1, now a hole. With no class and no factory there is nothing to fill
  // it with, so the result is null.
  EXPECT_EQ(g->recycle(), nullptr);
}

TEST(FlxTypedGroup, RecycleOnAnUnboundedGroupReusesTheDeadOrCreates) {
  auto g = make<FlxTypedGroup>();
  auto p = make<Probe>();
  g->add(p.get());
  int made = 0;
  // The counter tells an object that was made from one that was reused. The factory returns an
  // owning Member, so the new object lives until the group holds it.
  auto factory = [&] {
    ++made;
    return FlxTypedGroup::Member(make<Probe>());
  };
  // p is alive and so not available. The factory is used, and the group grows to 2.
  FlxBasic* fresh = g->recycle(nullptr, factory);
  EXPECT_NE(fresh, p.get());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(g->length, 2);
  p->kill();
  EXPECT_EQ(g->recycle(nullptr, factory), p.get());
  EXPECT_TRUE(p->exists);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(g->recycle(), nullptr);  // nothing to make it from
}

TEST(FlxTypedGroup, RecycleByRegisteredClassBuildsThatClass) {
  auto g = make<FlxTypedGroup>();
  // Without a factory the object is built from the class itself, which therefore has to be one the
  // runtime can construct.
  FlxBasic* made = g->recycle(FlxBasic::staticClassSlot());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getClass(), FlxBasic::staticClassSlot());
  EXPECT_EQ(g->length, 1);
}

TEST(FlxTypedGroup, UpdateReachesMembersAppendedDuringThePass) {
  auto g = make<FlxTypedGroup>();
  auto late = make<Probe>();
  class Adder : public FlxBasic {
   public:
    void update(double) override {
      // Adds a member while the group is in the middle of its own update.
      if (group && late) group->add(late.get());
    }
    // A plain pointer, because the group already owns the Adder and a Ref back would make the two
    // keep each other alive.
    FlxTypedGroup* group = nullptr;
    Ref<Probe> late;
  };
  auto adder = make<Adder>();
  adder->group = g.get();
  adder->late = late;
  g->add(adder.get());
  auto idle = make<Probe>();
  idle->active = false;
  g->add(idle.get());
  // The list starts as adder and idle, and late is appended as the third. The pass has to look at
  // the current length to reach it, while idle is skipped for being inactive.
  g->update(0.1);
  EXPECT_EQ(late->updates, 1);
  EXPECT_EQ(idle->updates, 0);
  adder->late = nullptr;
}

TEST(FlxTypedGroup, DrawPutsItsCamerasInPlaceAndRestoresThem) {
  CameraList outer{make<FlxCamera>(0, 0, 10, 10)};
  CameraList inner{make<FlxCamera>(0, 0, 20, 20)};
  // The default camera list is a static that draw() replaces for a while, so its value is kept
  // here to compare with at the end.
  CameraList* saved = FlxCamera::_defaultCameras;
  auto root = make<FlxTypedGroup>();
  auto nested = make<FlxTypedGroup>();
  root->set_cameras(&outer);
  nested->set_cameras(&inner);
  auto a = make<Probe>();
  auto b = make<Probe>();
  root->add(a.get());
  root->add(nested.get());
  nested->add(b.get());
  // a is drawn under root's cameras and b under those of nested, since each group puts its own
  // list in place for its members.
  root->draw();
  ASSERT_TRUE(a->drawnOn && b->drawnOn);
  EXPECT_EQ((*a->drawnOn)[0], outer[0]);
  EXPECT_EQ((*b->drawnOn)[0], inner[0]);
  EXPECT_EQ(FlxCamera::_defaultCameras, saved);
}

TEST(FlxTypedGroup, DestroyDestroysTheCountedMembersFrontToBack) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(3);
  for (auto& m : p) g->add(m.get());
  // Leaves a hole between two members. destroy() must step over it and still reach p2, and p1 is
  // no longer the group's to destroy.
  g->remove(p[1].get());
  g->destroy();
  EXPECT_EQ(p[0]->destroys, 1);
  EXPECT_EQ(p[1]->destroys, 0);
  EXPECT_EQ(p[2]->destroys, 1);
  EXPECT_TRUE(g->isDestroyed());
  // After destroy there is no list to search, so remove gives null.
  EXPECT_EQ(g->remove(p[0].get()), nullptr);
}

TEST(FlxTypedGroup, KillAndReviveCascade) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(2);
  for (auto& m : p) g->add(m.get());
  g->kill();
  // Killing the group also takes its members out of existence, and revive() brings them back with
  // it.
  EXPECT_FALSE(p[0]->exists || p[1]->exists || g->exists);
  g->revive();
  EXPECT_TRUE(p[0]->exists && p[1]->alive && g->alive);
}

TEST(FlxTypedGroup, RecursiveWalkVisitsNestedMembersFirstAndSkipsDeadGroups) {
  auto root = make<FlxTypedGroup>();
  auto nested = make<FlxTypedGroup>();
  auto a = make<Probe>();
  auto b = make<Probe>();
  nested->add(b.get());
  root->add(nested.get());
  root->add(a.get());
  std::vector<FlxBasic*> seen;
  // The second argument asks for recursion. The members of a nested group come before the group
  // itself, so b precedes nested.
  root->forEachAlive([&](FlxBasic* m) { seen.push_back(m); }, true);
  EXPECT_EQ(seen, (std::vector<FlxBasic*>{b.get(), nested.get(), a.get()}));
  seen.clear();
  // The flag is set directly because kill() would also kill b. As b stays alive, its absence shows
  // that the walk did not enter the dead group.
  nested->alive = false;
  root->forEachAlive([&](FlxBasic* m) { seen.push_back(m); }, true);
  EXPECT_EQ(seen, (std::vector<FlxBasic*>{a.get()}));
}

TEST(FlxTypedGroup, IteratorSkipsNullsAndIgnoresLaterAdds) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(3);
  g->add(p[0].get());
  g->add(p[1].get());
  g->remove(p[0].get());
  // The iterator takes the length, 2, when it is made but reads a slot only on reaching it. So p2,
  // put into slot 0 afterwards, is seen, while the member in slot 2 is not.
  auto it = g->iterator();
  g->add(p[2].get());  // fills slot 0, which the iterator has not passed yet
  auto later = make<Probe>();
  g->add(later.get());  // appended after the iterator was made
  std::vector<FlxBasic*> seen;
  while (it->hasNext()) seen.push_back(it->next());
  EXPECT_EQ(seen, (std::vector<FlxBasic*>{p[2].get(), p[1].get()}));
  // Past the end next() gives null and does not raise.
  EXPECT_EQ(it->next(), nullptr);
}

TEST(FlxTypedGroup, ScriptPredicatesMustBeFunctions) {
  auto g = make<FlxTypedGroup>();
  runtime::Dynamic self(static_cast<runtime::Object*>(g.get()));
  // The group is still empty here, so the missing callback must be rejected before the walk and
  // not at the first member.
  EXPECT_THROW(runtime::Reflect::call(self, runtime::Symbol("forEach"), runtime::Args()), runtime::Error);
  auto p = make<Probe>();
  g->add(p.get());
  int calls = 0;
  const runtime::Dynamic fn(runtime::makeFunction([&](runtime::Args) {
    ++calls;
    return runtime::Dynamic();
  }));
  runtime::Reflect::call(self, runtime::Symbol("forEach"), runtime::Args(&fn, 1));
  EXPECT_EQ(calls, 1);
}

// Containers.

TEST(FlxTypedContainer, MovingAnObjectLeavesAHoleInTheOldContainer) {
  auto a = make<FlxTypedContainer>();
  auto b = make<FlxTypedContainer>();
  std::vector<std::string> events;
  a->get_memberRemoved().add([&](Ref<FlxBasic>) { events.push_back("a removed"); });
  b->get_memberAdded().add([&](Ref<FlxBasic>) { events.push_back("b added"); });
  auto p = make<Probe>();
  a->add(p.get());
  // Adding to b first takes the object out of a, without splicing. So the removal is reported
  // before the addition, and a keeps a null slot with length 1.
  b->add(p.get());
  EXPECT_EQ(a->members[0], nullptr);
  EXPECT_EQ(a->length, 1);
  EXPECT_EQ(p->get_container(), b.get());
  EXPECT_EQ(events, (std::vector<std::string>{"a removed", "b added"}));
}

TEST(FlxTypedContainer, DestroyOfAMemberLeavesANullSlot) {
  auto c = make<FlxTypedContainer>();
  auto p = probes(2);
  c->add(p[0].get());
  c->add(p[1].get());
  // The member unlinks itself from its container, but the slot stays, so the others keep their
  // indices.
  p[0]->destroy();
  EXPECT_EQ(c->members[0], nullptr);
  EXPECT_EQ(c->length, 2);
  EXPECT_EQ(p[0]->get_container(), nullptr);
}

TEST(FlxTypedContainer, ClearUnlinksMembersWithOrWithoutTheRemovalSignal) {
  // Runs with and without a listener, because clear() has to cut the link back to the container in
  // both cases, not just when there is a signal to send.
  for (bool listened : {false, true}) {
    auto c = make<FlxTypedContainer>();
    int removals = 0;
    if (listened) c->get_memberRemoved().add([&](Ref<FlxBasic>) { ++removals; });
    auto p = make<Probe>();
    c->add(p.get());
    c->clear();
    EXPECT_EQ(p->get_container(), nullptr) << listened;
    EXPECT_EQ(removals, listened ? 1 : 0);
    EXPECT_EQ(c->length, 0);
    // A later destroy of the former member must not touch the container.
    p->destroy();
    EXPECT_TRUE(c->members.empty());
  }
}

TEST(FlxTypedContainer, ReplaceWithinOneContainerKeepsTheLink) {
  auto c = make<FlxTypedContainer>();
  auto p = probes(2);
  c->add(p[0].get());
  c->add(p[1].get());
  // p[1] leaves slot 1 for slot 0 of the same container. Emptying its old slot must not clear its
  // link, while p[0], which really leaves, loses its own.
  c->replace(p[0].get(), p[1].get());
  EXPECT_EQ(slots(*c), (std::vector<FlxBasic*>{p[1].get(), nullptr}));
  EXPECT_EQ(p[1]->get_container(), c.get());
  EXPECT_EQ(p[0]->get_container(), nullptr);
}

TEST(FlxTypedContainer, DestroyDoesNotDispatchRemovalsForItsMembers) {
  auto c = make<FlxTypedContainer>();
  int removals = 0;
  c->get_memberRemoved().add([&](Ref<FlxBasic>) { ++removals; });
  auto p = probes(2);
  for (auto& m : p) c->add(m.get());
  // The members are destroyed once each, but listeners hear nothing about their removal.
  c->destroy();
  EXPECT_EQ(removals, 0);
  EXPECT_EQ(p[0]->destroys, 1);
  EXPECT_EQ(p[1]->destroys, 1);
}

TEST(FlxTypedContainer, MembersDrawOnTheContainersCameras) {
  CameraList own{make<FlxCamera>(0, 0, 10, 10)};
  auto c = make<FlxTypedContainer>();
  c->set_cameras(&own);
  auto p = make<Probe>();
  c->add(p.get());
  ASSERT_NE(p->getCameras(), nullptr);
  // The object has no cameras of its own, so getCameras() takes those of the container.
  // getCamerasLegacy() does not look there and gives the default list.
  EXPECT_EQ((*p->getCameras())[0], own[0]);
  EXPECT_EQ(p->getCamerasLegacy(), FlxCamera::_defaultCameras);
}

TEST(FlxTypedGroup, SortUsesTheComparatorWithTheOrder) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(3);
  p[0]->ID = 30;
  p[1]->ID = 10;
  p[2]->ID = 20;
  for (auto& m : p) g->add(m.get());
  // The order is the comparator's first argument. Descending by ID gives 30, 20, 10, which is p0,
  // p2, p1.
  g->sort(
      [](int32_t order, FlxBasic* a, FlxBasic* b) { return util::FlxSort::byValues(order, a->ID, b->ID); },
      util::FlxSort::DESCENDING);
  EXPECT_EQ(slots(*g), (std::vector<FlxBasic*>{p[0].get(), p[2].get(), p[1].get()}));
}

TEST(FlxTypedGroup, ResolveGroupKnowsGroupsOnly) {
  auto g = make<FlxTypedGroup>();
  auto b = make<FlxBasic>();
  EXPECT_EQ(FlxTypedGroup::resolveGroup(g.get()), g.get());
  EXPECT_EQ(FlxTypedGroup::resolveGroup(b.get()), nullptr);
  EXPECT_EQ(FlxTypedGroup::resolveGroup(nullptr), nullptr);
}

TEST(FlxTypedGroup, ScriptsSeeTheGroupByBothNames) {
  const runtime::ClassInfo* typed = runtime::Registry::findClass("flixel.group.FlxTypedGroup");
  ASSERT_NE(typed, nullptr);
  // Both names must lead to the same ClassInfo, not to two equal ones.
  EXPECT_EQ(runtime::Registry::findClass("flixel.group.FlxGroup"), typed);
  EXPECT_NE(runtime::Registry::findClass("flixel.group.FlxContainer"), nullptr);
  auto g = make<FlxTypedGroup>();
  auto p = make<Probe>();
  g->add(p.get());
  g->add(make<Probe>().get());
  g->remove(p.get());
  runtime::Dynamic self(static_cast<runtime::Object*>(g.get()));
  EXPECT_EQ(runtime::Reflect::getProperty(self, runtime::Symbol("length")).asInt(), 2);
  runtime::Dynamic members = runtime::Reflect::getProperty(self, runtime::Symbol("members"));
  // Scripts get a view of the list, not a copy of the class's vector. A hole reads as null and is
  // still counted in the length.
  auto* list = members.as<runtime::ListView>();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->get(0).isNull());
  EXPECT_EQ(list->get_length(), 2);
  g->destroy();
  // A destroyed group shows null as its members, not an empty list.
  EXPECT_TRUE(runtime::Reflect::getProperty(self, runtime::Symbol("members")).isNull());
}

TEST(FlxTypedGroup, ScriptsReadAndWriteTheCameraList) {
  auto b = make<Probe>();
  auto camera = make<FlxCamera>(0, 0, 10, 10);
  runtime::Dynamic self(static_cast<runtime::Object*>(b.get()));
  // A script passes a runtime array, which the setter turns into a CameraList. Reading the
  // property gives an array again, with the same camera object in it.
  runtime::Reflect::setProperty(self, runtime::Symbol("cameras"),
                                runtime::Dynamic(runtime::makeArray({runtime::toDynamic(camera)})));
  ASSERT_TRUE(b->_cameras);
  EXPECT_EQ(*b->_cameras, (CameraList{camera}));
  runtime::Dynamic read = runtime::Reflect::getProperty(self, runtime::Symbol("cameras"));
  ASSERT_NE(read.asArray(), nullptr);
  EXPECT_EQ(read.asArray()->get(0).asObject(), camera.get());
  // Null takes the object's own list away again, so the pointer is empty afterwards.
  runtime::Reflect::setProperty(self, runtime::Symbol("cameras"), runtime::Dynamic());
  EXPECT_FALSE(b->_cameras);
}

TEST(FlxTypedGroup, ForcedRecyclingWantsTheExactClass) {
  auto g = make<FlxTypedGroup>();
  auto dead = make<FlxObject>();
  dead->kill();
  g->add(dead.get());
  const runtime::ClassInfo* basic = FlxBasic::staticClassSlot();
  EXPECT_EQ(g->getFirstAvailable(basic), dead.get());  // a subclass counts
  // With force the class must match exactly. The dead FlxObject was good enough for FlxBasic above
  // but no longer is, and without a class nothing can match.
  EXPECT_EQ(g->getFirstAvailable(basic, true), nullptr);
  EXPECT_EQ(g->getFirstAvailable(FlxObject::staticClassSlot(), true), dead.get());
  EXPECT_EQ(g->getFirstAvailable(nullptr, true), nullptr);
  // No exact match is available, so a new object is made and the dead one is not revived.
  FlxBasic* made = g->recycle(basic, nullptr, true);
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, dead.get());
  EXPECT_FALSE(dead->exists);
}

// ---- what a script can do to a group under the game's own objects ----

// The view a script gets of the group's list.
Ref<runtime::ListView> membersView(FlxTypedGroup& g) {
  // Writes through this view go straight to the list and can exceed maxSize, which add() would
  // refuse. The Ref keeps the view alive after the local Dynamic is gone.
  const runtime::Dynamic view =
      runtime::Reflect::field(runtime::Dynamic(static_cast<runtime::Object*>(&g)), runtime::Symbol("members"));
  return Ref<runtime::ListView>(view.as<runtime::ListView>());
}

// Each case is a script's change to a full bounded group, as the splash
// and hold-cover pools meet it (objects of another class in its slots are
// plain FlxBasic ones): recycling by class then keeps handing out
// members of that class, and the count follows the list.
struct PoolChange {
  // Also becomes the test's name once everything but letters and digits is dropped, so the names
  // must still differ after that.
  const char* name;
  int32_t filled;   // members the game added first
  int32_t maxSize;  // what the script sets
  // A plain function pointer, so the lambdas in the table cannot capture anything and receive the
  // view and the group as arguments.
  void (*change)(runtime::ListView&, FlxTypedGroup&);
};

// The cases set the bound first and then change the list behind it. INT32_MIN is included because
// it has no positive counterpart in 32 bits, so simply negating it would overflow.
const PoolChange kPoolChanges[] = {
    {"emptied under a bound of one", 3, 1, [](runtime::ListView& v, FlxTypedGroup&) { v.splice(0, v.get_length()); }},
    {"emptied under a bound of four", 4, 4, [](runtime::ListView& v, FlxTypedGroup&) { v.resize(0); }},
    {"shrunk below the bound", 4, 4, [](runtime::ListView& v, FlxTypedGroup&) { v.splice(1, 3); }},
    {"holes only", 2, 2,
     [](runtime::ListView& v, FlxTypedGroup&) {
       v.set(0, runtime::Dynamic());
       v.set(1, runtime::Dynamic());
     }},
    {"strangers in every slot", 2, 2,
     [](runtime::ListView& v, FlxTypedGroup&) {
       v.set(0, runtime::Dynamic(make<FlxBasic>()));
       v.set(1, runtime::Dynamic(make<FlxBasic>()));
     }},
    {"grown past the bound", 2, 2,
     [](runtime::ListView& v, FlxTypedGroup&) {
       for (int i = 0; i < 5; ++i) v.push(runtime::Dynamic(make<FlxObject>()));
     }},
    {"the most negative bound", 3, INT32_MIN, [](runtime::ListView& v, FlxTypedGroup&) { v.pop(); }},
    {"emptied, then bounded", 3, 0,
     [](runtime::ListView& v, FlxTypedGroup& g) {
       v.resize(0);
       g.set_maxSize(2);
     }},
};

class FlxTypedGroupPool : public ::testing::TestWithParam<PoolChange> {};

TEST_P(FlxTypedGroupPool, RecyclingByClassKeepsHandingOutMembersOfIt) {
  const PoolChange& c = GetParam();
  auto g = make<FlxTypedGroup>();
  for (int32_t i = 0; i < c.filled; ++i) g->add(make<FlxObject>().get());
  // The bound is set after filling and through the script property, so a smaller one trims the
  // list first: 3 members under a bound of 1 become 1.
  runtime::Reflect::setProperty(runtime::Dynamic(static_cast<runtime::Object*>(g.get())), runtime::Symbol("maxSize"),
                                runtime::Dynamic(c.maxSize));
  EXPECT_GE(g->maxSize, 0);
  Ref<runtime::ListView> view = membersView(*g);
  ASSERT_TRUE(view);
  c.change(*view, *g);
  // Eight rounds go twice around a bound of four, so slots that were refilled are handed out
  // again.
  for (int i = 0; i < 8; ++i) {
    FlxObject* p = g->recycle<FlxObject>();
    ASSERT_NE(p, nullptr) << "recycle " << i;
    EXPECT_EQ(dynamic_cast<FlxObject*>(static_cast<FlxBasic*>(p)), p);
    // The caller gets a plain pointer, so the object has to be held by the group or it would not
    // outlive the call.
    EXPECT_TRUE(std::any_of(g->members.begin(), g->members.end(), [p](const auto& m) { return m.get() == p; }));
    // The script changed the list without telling the group, so the count has to be brought back
    // in line with it.
    EXPECT_EQ(g->get_length(), static_cast<int32_t>(g->members.size()));
    g->add(p);  // as the game does after setting the splash up
  }
}

INSTANTIATE_TEST_SUITE_P(ScriptChanges, FlxTypedGroupPool, ::testing::ValuesIn(kPoolChanges),
                         [](const auto& info) {
                           // GoogleTest does not accept spaces or commas in parameter names, so
                           // "holes only" becomes holesonly. The cast to unsigned char is there
                           // because isalnum is undefined for negative values.
                           std::string name;
                           for (const char* ch = info.param.name; *ch; ++ch)
                             if (std::isalnum(static_cast<unsigned char>(*ch))) name += *ch;
                           return name;
                         });

// A listener or a revive that takes the member out again: recycle gives
// null rather than an object nobody holds.
class LeavesOnRevive : public FlxBasic {
 public:
  void revive() override {
    FlxBasic::revive();
    // Removal can drop the last reference to this object, so it comes last and nothing here is
    // used after it.
    if (from) from->remove(this, true);
  }
  FlxTypedGroup* from = nullptr;
};

TEST(FlxTypedGroup, RecycleGivesNullWhenTheMemberIsTakenOutOnTheWay) {
  auto g = make<FlxTypedGroup>(1);
  {
    // The inner scope drops the local Ref, which leaves the group as the holder when recycle()
    // runs.
    auto leaving = make<LeavesOnRevive>();
    leaving->from = g.get();
    g->add(leaving.get());
  }
  EXPECT_EQ(g->recycle(), nullptr);
  EXPECT_TRUE(g->members.empty());

  auto h = make<FlxTypedGroup>(1);
  h->add(make<FlxBasic>().get());
  // h holds a plain FlxBasic, so asking for a FlxObject puts a new one in its slot, and this
  // listener takes it out at once. It captures h by reference, as a Ref copy inside h's own signal
  // would keep h alive.
  h->get_memberAdded().add([&](FlxTypedGroup::Member m) { h->remove(m.get(), true); });
  EXPECT_EQ(h->recycle<FlxObject>(), nullptr);
  EXPECT_EQ(h->get_length(), static_cast<int32_t>(h->members.size()));
}

TEST(FlxTypedGroup, AGroupInsideItselfIsPassedOverOnceWithAWarning) {
  WarningRecorder warnings;
  auto outer = make<FlxTypedGroup>();
  auto inner = make<FlxTypedGroup>();
  auto p = make<Probe>();
  outer->add(inner.get());
  inner->add(p.get());
  membersView(*inner)->push(runtime::Dynamic(outer));  // outer -> inner -> outer
  membersView(*outer)->push(runtime::Dynamic(outer));  // and outer in itself
  // Each of these walks would run without end if a group already being walked were entered again.
  outer->update(0.016);
  outer->draw();
  int visits = 0;
  outer->forEach([&](FlxBasic*) { ++visits; }, true);
  outer->forEachOfType(nullptr, [&](FlxBasic*) { ++visits; }, true);
  outer->kill();
  outer->revive();
  // outer is met again inside inner and inside itself, yet p is updated once for the single
  // update() call.
  EXPECT_EQ(p->updates, 1);
  EXPECT_TRUE(p->exists);
  EXPECT_GT(visits, 0);
  // A callback may still walk the group it is called from.
  int nested = 0;
  inner->forEach([&](FlxBasic*) { inner->forEach([&](FlxBasic*) { ++nested; }); });
  // inner holds p and outer, so two outer steps times two inner ones make 4. The guard against
  // loops must not take this second walk of the same group for a group inside itself.
  EXPECT_EQ(nested, 4);
  ASSERT_FALSE(warnings.lines.empty());
  EXPECT_NE(warnings.lines.front().find("cannot hold itself"), std::string::npos) << warnings.lines.front();
  // Broken apart, both groups are whole again.
  membersView(*inner)->pop();
  // Besides ending the loop, this drops the owning references in the circle, which would keep both
  // groups alive.
  membersView(*outer)->pop();
  outer->update(0.016);
  EXPECT_EQ(p->updates, 2);
  outer->destroy();
}

TEST(FlxTypedGroup, SortSurvivesAComparisonThatLiesThrowsOrEmptiesTheList) {
  auto g = make<FlxTypedGroup>();
  auto p = probes(40);
  for (auto& m : p) g->add(m.get());
  unsigned seed = 7;
  // Gives -1, 0 or 1 with no regard to the objects, so the answers contradict each other.
  // std::sort has undefined behavior with such a comparison. The fixed seed makes the run
  // repeatable.
  g->sort([&](int32_t, FlxBasic*, FlxBasic*) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int32_t>(seed >> 16) % 3 - 1;
  });
  EXPECT_EQ(g->members.size(), 40u);
  // With 40 slots and each of the 40 objects found, none was lost and none is held twice.
  for (auto& m : p)
    EXPECT_TRUE(std::any_of(g->members.begin(), g->members.end(), [&](const auto& s) { return s.get() == m.get(); }));
  const std::vector<FlxBasic*> before = slots(*g);
  EXPECT_THROW(g->sort([](int32_t, FlxBasic*, FlxBasic*) -> int32_t { throw runtime::Error("boom"); }),
               runtime::Error);
  // The order is the one from before the call, so a sort that is broken off leaves no half-sorted
  // list.
  EXPECT_EQ(slots(*g), before);
  // Empties the list while it is being sorted. What remains is left open, but the count has to
  // agree with it.
  g->sort([&](int32_t, FlxBasic*, FlxBasic*) {
    g->members.clear();
    return -1;
  });
  EXPECT_EQ(g->get_length(), static_cast<int32_t>(g->members.size()));
}

// A removal listener that puts a new member back for each one trimmed cannot
// keep the trim going for ever.
TEST(FlxTypedGroup, TrimmingToABoundEndsWhenAListenerRefillsTheList) {
  auto g = make<FlxTypedGroup>();
  for (int i = 0; i < 4; ++i) g->add(make<Probe>().get());
  // Pushes to the list directly and not through add(), so the bound does not stop it and each
  // removal is made good at once.
  g->get_memberRemoved().add([&](FlxTypedGroup::Member) { g->members.push_back(make<Probe>()); });
  EXPECT_EQ(g->set_maxSize(1), 1);
  EXPECT_EQ(g->get_length(), static_cast<int32_t>(g->members.size()));
  // The refilled list may stay longer than the bound of 1, so the check is only that it did not
  // grow beyond the 4 it started with.
  EXPECT_LE(g->members.size(), 4u);
}

}  // namespace
}  // namespace flixel::group
