#pragma once
// The engine's ordered container of objects, itself an object so that
// groups nest. Index order is update and draw order; a slot may be null
// (a member removed without closing the gap) and `length` counts the slots
// in use, which can exceed the live members. Messages and log positions
// call it "FlxGroup".

#include <cstdint>
#include <functional>
#include <vector>

#include "flixel/FlxBasic.h"
#include "flixel/util/FlxSignal.h"
#include "runtime/Function.h"

namespace runtime {
class ClassInfo;
}

namespace flixel::group {

class FlxTypedGroupIterator;

class FlxTypedGroup : public FlxBasic {
  RUNTIME_OBJECT(FlxTypedGroup)
 public:
  using Member = runtime::Ref<FlxBasic>;
  using MemberSignal = util::FlxTypedSignal<void(Member)>;
  using Factory = std::function<Member()>;
  using FunctionRef = runtime::Ref<runtime::Function>;

  void construct(int32_t maxSize = 0);

  // Null is refused with a warning; a member is returned unchanged; a full
  // bounded group returns the object without adding it.
  virtual FlxBasic* add(FlxBasic* object);
  // A position below 0 is taken as 0; one past the end appends.
  FlxBasic* insert(int32_t position, FlxBasic* object);
  // Without splice the slot becomes null and `length` stays.
  FlxBasic* remove(FlxBasic* object, bool splice = false);
  // The old object's slot takes the new one; a new object that is a member
  // already leaves its former slot null, so no object sits in two slots.
  FlxBasic* replace(FlxBasic* oldObject, FlxBasic* newObject);
  virtual void clear();
  virtual void onMemberAdd(FlxBasic* member);
  virtual void onMemberRemove(FlxBasic* member);

  void destroy() override;
  void kill() override;
  void revive() override;
  void update(double elapsed) override;
  void draw() override;

  int32_t get_maxSize() const { return maxSize; }
  int32_t set_maxSize(int32_t size);
  // The slots of the list, holes included.
  int32_t get_length() const { return static_cast<int32_t>(members.size()); }
  // Created on first read.
  MemberSignal get_memberAdded();
  MemberSignal get_memberRemoved();
  bool isDestroyed() const { return destroyed_; }

  // A member to reuse, or a new one from the factory or the class.
  FlxBasic* recycle(const runtime::ClassInfo* objectClass = nullptr, const Factory& factory = nullptr,
                    bool force = false, bool revive = true);
  template <class T>
  T* recycle(bool force = false, bool revive = true) {
    return static_cast<T*>(recycle(T::staticClassSlot(), [] { return Member(runtime::make<T>()); }, force, revive));
  }
  FlxBasic* getFirstAvailable(const runtime::ClassInfo* objectClass = nullptr, bool force = false) const;

  int32_t getFirstNull() const;
  FlxBasic* getFirstExisting() const;
  FlxBasic* getFirstAlive() const;
  FlxBasic* getFirstDead() const;
  int32_t countLiving() const;
  int32_t countDead() const;
  FlxBasic* getRandom(int32_t startIndex = 0, int32_t endIndex = 0) const;

  // Predicates and callbacks see the non-null members in index order.
  template <class P>
  int32_t getFirstIndex(P&& pred) const {
    for (size_t i = 0; i < members.size(); ++i)
      if (members[i] && pred(members[i].get())) return static_cast<int32_t>(i);
    return -1;
  }
  template <class P>
  FlxBasic* getFirst(P&& pred) const {
    int32_t i = getFirstIndex(pred);
    return i < 0 ? nullptr : members[i].get();
  }
  template <class P>
  int32_t getLastIndex(P&& pred) const {
    for (size_t i = members.size(); i-- > 0;)
      if (members[i] && pred(members[i].get())) return static_cast<int32_t>(i);
    return -1;
  }
  template <class P>
  FlxBasic* getLast(P&& pred) const {
    int32_t i = getLastIndex(pred);
    return i < 0 ? nullptr : members[i].get();
  }
  template <class P>
  bool any(P&& pred) const {
    return getFirstIndex(pred) >= 0;
  }
  template <class P>
  bool every(P&& pred) const {
    for (const Member& m : members)
      if (m && !pred(m.get())) return false;
    return true;
  }

  template <class F>
  void forEach(F&& fn, bool recurse = false) {
    walk([](FlxBasic*) { return true; }, fn, recurse);
  }
  template <class F>
  void forEachAlive(F&& fn, bool recurse = false) {
    walk([](FlxBasic* m) { return m->exists && m->alive; }, fn, recurse);
  }
  template <class F>
  void forEachDead(F&& fn, bool recurse = false) {
    walk([](FlxBasic* m) { return !m->alive; }, fn, recurse);
  }
  template <class F>
  void forEachExists(F&& fn, bool recurse = false) {
    walk([](FlxBasic* m) { return m->exists; }, fn, recurse);
  }
  // The function sees only instances of the class; recursion looks at every member.
  template <class F>
  void forEachOfType(const runtime::ClassInfo* objectClass, F&& fn, bool recurse = false) {
    const Busy busy(*this, recurse ? kWalking : 0);
    for (size_t i = 0; i < members.size(); ++i) {
      FlxBasic* m = members[i].get();
      if (!m) continue;
      if (recurse)
        if (FlxTypedGroup* g = descent(m)) g->forEachOfType(objectClass, fn, recurse);
      if (isInstance(m, objectClass)) fn(m);
    }
  }

  void killMembers();
  void reviveMembers();
  // Stable; the comparison gets (order, a, b), null slots included.
  void sort(const std::function<int32_t(int32_t, FlxBasic*, FlxBasic*)>& compare, int32_t order = -1);
  runtime::Ref<FlxTypedGroupIterator> iterator(FunctionRef filter = nullptr);

  // The group an object stands for: a group itself, a sprite group's inner
  // group, else null.
  static FlxTypedGroup* resolveGroup(FlxBasic* object);
  static FlxTypedGroup* resolveSelectionGroup(FlxBasic* object) { return resolveGroup(object); }
  static bool isInstance(const FlxBasic* object, const runtime::ClassInfo* objectClass);

  std::vector<Member> members;
  int32_t maxSize = 0;
  int32_t length = 0;
  runtime::Ref<util::FlxBaseSignal> _memberAdded;
  runtime::Ref<util::FlxBaseSignal> _memberRemoved;
  int32_t _marker = 0;

 private:
  // A group's passes over its members, each marked while it runs. A script
  // can make a group its own member (or its parent's, through the members'
  // list); a pass that meets its own group again skips it instead of
  // recursing until the stack ends. A walk is marked only while it descends
  // into member groups, so a callback may still walk the group it is in.
  enum : uint8_t { kUpdating = 1, kDrawing = 2, kKilling = 4, kReviving = 8, kWalking = 16 };
  class Busy {
   public:
    Busy(FlxTypedGroup& group, uint8_t what);
    ~Busy();
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    explicit operator bool() const { return entered_; }

   private:
    // Held for the pass: a member may drop the group's last other owner.
    runtime::Ref<FlxTypedGroup> group_;
    uint8_t what_;
    bool entered_;
  };

  template <class Filter, class F>
  void walk(const Filter& filter, F& fn, bool recurse) {
    const Busy busy(*this, recurse ? kWalking : 0);
    for (size_t i = 0; i < members.size(); ++i) {
      FlxBasic* m = members[i].get();
      if (!m || !filter(m)) continue;
      if (recurse)
        if (FlxTypedGroup* g = descent(m)) g->walk(filter, fn, recurse);
      fn(m);
    }
  }
  bool contains(const FlxBasic* object) const;
  // Brings `length` and the recycling marker back in line with the list.
  void syncLength();
  // The member group a recursive walk goes into; null for none, or for a
  // group that walk is already inside (with one warning).
  FlxTypedGroup* descent(FlxBasic* member);
  void warnCycle();
  FlxBasic* createMember(const runtime::ClassInfo* objectClass, const Factory& factory);

  bool destroyed_ = false;
  uint8_t busy_ = 0;
  bool warnedCycle_ = false;
};

// The engine names the group of plain objects FlxGroup.
using FlxGroup = FlxTypedGroup;

}  // namespace flixel::group
