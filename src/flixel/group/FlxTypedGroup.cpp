/*
 * Keeps an ordered list of engine objects and runs their update, draw, kill, revive and destroy
 * from it, reusing or replacing members on request. The `members` list is the truth: scripts and
 * game code may edit it directly, so entry points that rely on `length` or `_marker` call
 * `syncLength` first. Additions and removals made through the methods end in the virtual
 * `onMemberAdd` and `onMemberRemove`, which dispatch the signals and let a subclass keep its own
 * links. Passes over the members mark a bit in `busy_`, so a group nested in itself is skipped and
 * not entered again. The last part exposes all this to scripts.
 */
#include "flixel/group/FlxTypedGroup.h"

#include <algorithm>
#include <cstdlib>

#include "flixel/FlxCamera.h"
#include "flixel/FlxG.h"
#include "flixel/group/FlxTypedGroupIterator.h"
#include "flixel/math/FlxRandom.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/StableSort.h"

namespace flixel::group {

using runtime::Ref;

namespace {

// The log position is built by hand from the line and method passed in, so the warning names the
// group by its script-side path and not this source.
void warnNull(const char* text, int line, const char* method) {
  const runtime::PosInfos pos{"flixel/group/FlxGroup", line, "flixel.group.FlxTypedGroup", method, {}};
  FlxG::log->warn(runtime::Dynamic(text), &pos);
}

// Puts the default cameras back however the members' drawing ends.
class DefaultCamerasScope {
 public:
  // The old pointer is saved even when `cameras` is null, so the destructor can restore without
  // asking whether anything was switched.
  explicit DefaultCamerasScope(CameraList* cameras) : saved_(FlxCamera::_defaultCameras) {
    if (cameras) FlxCamera::_defaultCameras = cameras;
  }
  // Scopes nest with the draws: an inner group puts back the outer group's cameras, and the outer
  // one puts back what was there before it.
  ~DefaultCamerasScope() { FlxCamera::_defaultCameras = saved_; }
  // A copy would restore the saved pointer a second time, at the wrong moment.
  DefaultCamerasScope(const DefaultCamerasScope&) = delete;
  DefaultCamerasScope& operator=(const DefaultCamerasScope&) = delete;

 private:
  CameraList* saved_;
};

}  // namespace

// The pass counts as entered only if its bit was clear. With `busy_` at 1 (updating), a draw (2)
// enters and makes it 3, while a second update is refused. A `what` of 0 always enters and marks
// nothing, which is how walks that do not recurse use it.
FlxTypedGroup::Busy::Busy(FlxTypedGroup& group, uint8_t what) : group_(&group), what_(what) {
  entered_ = (group.busy_ & what) == 0;
  if (entered_) group.busy_ |= what;
}

// The flag is kept per group and is not reset here, so a cycle met on every frame logs once and
// not once per frame.
void FlxTypedGroup::warnCycle() {
  if (warnedCycle_) return;
  warnedCycle_ = true;
  warnNull("A FlxGroup cannot hold itself, directly or through its members: the inner pass is skipped.", 0,
           "members");
}

// The test looks at the bit on the member's group, not on this one, so it catches a cycle of any
// depth: every group the walk is still inside carries `kWalking`.
FlxTypedGroup* FlxTypedGroup::descent(FlxBasic* member) {
  FlxTypedGroup* g = resolveGroup(member);
  if (!g || (g->busy_ & kWalking) == 0) return g;
  g->warnCycle();
  return nullptr;
}

// Only the pass that set the bit clears it. If a refused inner pass cleared it too, the outer pass
// still running would lose its mark and the next cycle would recurse.
FlxTypedGroup::Busy::~Busy() {
  if (entered_) group_->busy_ &= uint8_t(~what_);
}

void FlxTypedGroup::syncLength() {
  // Scripts change the list through its view and game code erases from it
  // directly; the count follows the list, never the other way round.
  length = static_cast<int32_t>(members.size());
  // Valid markers run from 0 to maxSize - 1: with a bound of 4, 3 is kept and 4 goes back to 0.
  // Without a bound only 0 is valid.
  if (_marker < 0 || _marker >= std::max(maxSize, 1)) _marker = 0;
}

// The list is emptied before the bound is set, so `set_maxSize` finds nothing to trim and destroys
// no one. The type value 2 is what `resolveGroup` tests to recognise a group.
void FlxTypedGroup::construct(int32_t maxSize) {
  length = 0;
  _marker = 0;
  members.clear();
  set_maxSize(std::abs(maxSize));
  flixelType = 2;
}

// Compares identity, hole by hole as well: a null argument matches an empty slot, so callers rule
// out null first.
bool FlxTypedGroup::contains(const FlxBasic* object) const {
  return std::any_of(members.begin(), members.end(), [object](const Member& m) { return m.get() == object; });
}

// The first hole is filled before anything is appended, so a new member may update and draw ahead
// of older ones. The returned object does not prove membership, since a full group returns it too;
// `createMember` checks with `contains` for that reason.
FlxBasic* FlxTypedGroup::add(FlxBasic* object) {
  if (!object) {
    warnNull("Cannot add a `null` object to a FlxGroup.", 200, "add");
    return nullptr;
  }
  syncLength();
  // A duplicate stops here, so the listeners are not told twice about one member.
  if (contains(object)) return object;
  // Holes are tried before the bound: a group of 3 holding [a, null, c] has length 3, yet still
  // takes an object into slot 1.
  int32_t index = getFirstNull();
  if (index != -1) {
    members[index] = object;
    onMemberAdd(object);
    return object;
  }
  if (maxSize > 0 && length >= maxSize) return object;
  members.emplace_back(object);
  // The count is raised before the hook runs, so a listener sees a length that already includes
  // the new member.
  ++length;
  onMemberAdd(object);
  return object;
}

// Only a hole exactly at the position is filled in place; otherwise the later slots shift up. For
// [a, null, c], position 1 gives [a, x, c] and position 0 gives [x, a, null, c]. In a full bounded
// group a hole elsewhere does not help.
FlxBasic* FlxTypedGroup::insert(int32_t position, FlxBasic* object) {
  if (!object) {
    warnNull("Cannot insert a `null` object into a FlxGroup.", 252, "insert");
    return nullptr;
  }
  syncLength();
  if (contains(object)) return object;
  // A slot before the first one does not exist.
  position = std::max(position, 0);
  if (position < length && static_cast<size_t>(position) < members.size() && !members[position]) {
    members[position] = object;
    onMemberAdd(object);
    return object;
  }
  if (maxSize > 0 && length >= maxSize) return object;
  // Clamping keeps the insertion point within the list: position 9 in a list of 3 becomes 3, the
  // end.
  size_t at = std::min(static_cast<size_t>(position), members.size());
  members.emplace(members.begin() + static_cast<std::ptrdiff_t>(at), object);
  ++length;
  onMemberAdd(object);
  return object;
}

// Null means nothing was removed: no object, not a member, or a destroyed group. The returned
// pointer carries no ownership.
FlxBasic* FlxTypedGroup::remove(FlxBasic* object, bool splice) {
  if (destroyed_ || !object) return nullptr;
  auto it = std::find_if(members.begin(), members.end(), [object](const Member& m) { return m.get() == object; });
  if (it == members.end()) return nullptr;
  // The list may hold the last reference, so this one keeps the object alive through the hook
  // below.
  Member keep = *it;
  if (splice)
    members.erase(it);
  else
    it->reset();
  syncLength();
  onMemberRemove(object);
  return object;
}

// For [a, b, c], replacing a with c gives [c, b, null]. The slot being filled is left out of the
// clearing loop, so replacing a member with itself keeps its place, though both hooks still run.
FlxBasic* FlxTypedGroup::replace(FlxBasic* oldObject, FlxBasic* newObject) {
  if (!newObject || !oldObject) return nullptr;
  auto it = std::find_if(members.begin(), members.end(), [oldObject](const Member& m) { return m.get() == oldObject; });
  if (it == members.end()) return nullptr;
  // Both objects are held because emptying slots may drop their last references before the hooks
  // have run.
  Member keepOld = *it;
  Member keepNew(newObject);
  for (Member& m : members)
    if (m.get() == newObject && &m != &*it) m.reset();
  *it = newObject;
  // The list is already final when the hooks run, and the iterator is not used after them, since a
  // listener may change the list. Removal comes first, so a container unlinks the old object
  // before linking the new one.
  onMemberRemove(oldObject);
  onMemberAdd(newObject);
  return newObject;
}

void FlxTypedGroup::clear() {
  length = 0;
  // With no signal the hook is skipped altogether, so a subclass that does work in
  // `onMemberRemove` must override `clear` as well, as the container does.
  if (_memberRemoved) {
    // Iterate a copy: listeners may touch the group.
    std::vector<Member> former = members;
    for (const Member& m : former)
      if (m) onMemberRemove(m.get());
  }
  // This runs after the listeners, so whatever they added to the list during the clear is dropped
  // too.
  members.clear();
}

void FlxTypedGroup::onMemberAdd(FlxBasic* member) {
  // Testing the field first avoids creating a signal just to dispatch it to nobody.
  if (_memberAdded) get_memberAdded().dispatch(Member(member));
}

void FlxTypedGroup::onMemberRemove(FlxBasic* member) {
  if (_memberRemoved) get_memberRemoved().dispatch(Member(member));
}

// Later calls wrap the same signal. Creating it has an effect beyond the read, because the hooks
// and `clear` take a non-null field as a sign that somebody may be listening.
FlxTypedGroup::MemberSignal FlxTypedGroup::get_memberAdded() {
  if (!_memberAdded) _memberAdded = util::makeSignal(1);
  return MemberSignal(_memberAdded);
}

FlxTypedGroup::MemberSignal FlxTypedGroup::get_memberRemoved() {
  if (!_memberRemoved) _memberRemoved = util::makeSignal(1);
  return MemberSignal(_memberRemoved);
}

// A repeated call still goes through the base destroy and the signals, then stops at the flag. The
// signals go before the members.
void FlxTypedGroup::destroy() {
  // A member's destroy may drop the last outside reference to this group; holding one here keeps
  // the fields usable to the end.
  Ref<FlxTypedGroup> self(this);
  FlxBasic::destroy();
  if (_memberAdded) _memberAdded->destroy();
  if (_memberRemoved) _memberRemoved->destroy();
  if (destroyed_) return;
  // Each member is out of the array before its own destroy runs, so its
  // removal from this group (when this is its container) finds nothing.
  std::vector<Member> taken = std::move(members);
  members.clear();
  // A negative length cast to size_t would become a huge number, hence the floor of 0; the list
  // size caps it from the other side.
  const size_t count = std::min(taken.size(), static_cast<size_t>(std::max(length, 0)));
  for (size_t i = 0; i < count; ++i)
    if (taken[i]) taken[i]->destroy();
  // From here on `remove` returns null, `set_maxSize` no longer trims, and scripts read `members`
  // as null.
  destroyed_ = true;
  length = 0;
}

// Members are killed while the group itself has not yet been, and `revive` keeps the same order.
void FlxTypedGroup::kill() {
  killMembers();
  FlxBasic::kill();
}

void FlxTypedGroup::revive() {
  reviveMembers();
  FlxBasic::revive();
}

void FlxTypedGroup::killMembers() {
  // Each kind of pass has its own bit, so killing the members from inside an update is not
  // mistaken for a cycle.
  const Busy busy(*this, kKilling);
  if (!busy) return warnCycle();
  for (size_t i = 0; i < members.size(); ++i) {
    // The reference is copied because the member's kill may take it out of the list; indexing
    // again on each step also survives a reallocation.
    Member m = members[i];
    if (m && m->exists) m->kill();
  }
}

void FlxTypedGroup::reviveMembers() {
  const Busy busy(*this, kReviving);
  if (!busy) return warnCycle();
  for (size_t i = 0; i < members.size(); ++i) {
    Member m = members[i];
    if (m && !m->exists) m->revive();
  }
}

// Removing without splice leaves a hole and moves nobody. Splicing during the pass shifts the
// list: if a splices itself out of [a, b, c] at index 0, b moves to 0 and the next step takes c.
void FlxTypedGroup::update(double elapsed) {
  const Busy busy(*this, kUpdating);
  if (!busy) return warnCycle();
  // The length is re-read each step: members appended now update in this pass.
  for (size_t i = 0; i < members.size(); ++i) {
    FlxBasic* m = members[i].get();
    if (!m || !m->exists || !m->active) continue;
    Member keep(m);  // a member may remove itself while it updates
    m->update(elapsed);
  }
}

// When the group has cameras of its own, they become the defaults while its members draw, nested
// groups included unless those set their own.
void FlxTypedGroup::draw() {
  const Busy busy(*this, kDrawing);
  if (!busy) return warnCycle();
  DefaultCamerasScope scope(_cameras ? &*_cameras : nullptr);
  for (size_t i = 0; i < members.size(); ++i) {
    FlxBasic* m = members[i].get();
    if (!m || !m->exists || !m->visible) continue;
    Member keep(m);
    m->draw();
  }
}

int32_t FlxTypedGroup::set_maxSize(int32_t size) {
  // The magnitude is taken; the one negative value without a positive
  // counterpart reads as no bound rather than a negative one.
  maxSize = size == INT32_MIN ? 0 : std::abs(size);
  syncLength();
  // Nothing to trim: no bound, a list already given up by `destroy`, or one that fits.
  if (maxSize == 0 || destroyed_ || maxSize >= length) return maxSize;
  // A script may change the list from a removal listener or a member's
  // destroy: each pass works out the slot from the list as it is, and no
  // more passes are made than there were members past the bound.
  for (size_t passes = members.size() - size_t(maxSize);
       passes > 0 && maxSize < static_cast<int32_t>(members.size()); --passes) {
    // The bound is at least 1 here and the list is longer, so the slot exists. Setting 2 on [a, b,
    // c, d] allows two passes: slot 1 loses b, then c, and [a, d] remains.
    auto at = members.begin() + (maxSize - 1);
    // The member is held and taken out of the list before its hook and destroy run, so code that
    // looks for it in the group no longer finds it.
    Member removed = *at;
    members.erase(at);
    if (removed) {
      onMemberRemove(removed.get());
      removed->destroy();
    }
  }
  syncLength();
  return maxSize;
}

// A null class accepts any object, and subclasses match too. The object itself is dereferenced and
// must not be null.
bool FlxTypedGroup::isInstance(const FlxBasic* object, const runtime::ClassInfo* objectClass) {
  if (!objectClass) return true;
  const runtime::ClassInfo* own = object->getClass();
  return own && own->isA(objectClass);
}

// Available means `exists` is false. With `force` the class must match by name, so an instance of
// a subclass is passed over; `force` without a class finds nothing.
FlxBasic* FlxTypedGroup::getFirstAvailable(const runtime::ClassInfo* objectClass, bool force) const {
  for (const Member& m : members) {
    if (!m || m->exists || !isInstance(m.get(), objectClass)) continue;
    if (!force) return m.get();
    const runtime::ClassInfo* own = m->getClass();
    if (objectClass && own && own->name() == objectClass->name()) return m.get();
  }
  return nullptr;
}

namespace {

// A new object from the factory, else from the class; null with neither.
FlxTypedGroup::Member makeMember(const runtime::ClassInfo* objectClass, const FlxTypedGroup::Factory& factory) {
  if (factory) return factory();
  // The temporary from `create` lives until the Member has taken its own reference. An object that
  // is not a FlxBasic comes out of the cast as null.
  if (objectClass && objectClass->canCreate())
    return FlxTypedGroup::Member(dynamic_cast<FlxBasic*>(objectClass->create().get()));
  return nullptr;
}

}  // namespace

FlxBasic* FlxTypedGroup::createMember(const runtime::ClassInfo* objectClass, const Factory& factory) {
  // Having no way to make an object is an ordinary null result, so it leaves before `add` could
  // log a warning.
  if (!factory && !(objectClass && objectClass->canCreate())) return nullptr;
  // A factory that makes nothing meets `add`'s warning.
  Member made = makeMember(objectClass, factory);
  FlxBasic* added = add(made.get());
  // An object the group refused would die with `made`.
  return added && contains(added) ? added : nullptr;
}

// Without a bound, a member that does not exist is reused before a new one is made. With a bound,
// new ones are made until the list is full, then slots are handed out in rotation whether or not
// their members are in use: with 3 slots the marker goes 0, 1, 2, 0.
FlxBasic* FlxTypedGroup::recycle(const runtime::ClassInfo* objectClass, const Factory& factory, bool force,
                                 bool revive) {
  syncLength();
  // What comes back is a member when it is returned: the listeners and
  // revives that run on the way may be a script's, and may take it out.
  auto handOut = [this, revive](FlxBasic* m) -> FlxBasic* {
    if (!m) return nullptr;
    // Held because a revive may take the member out of the list, and `contains` still needs its
    // address afterwards.
    Member keep(m);
    if (revive) m->revive();
    return contains(m) ? m : nullptr;
  };
  if (maxSize <= 0) {
    if (FlxBasic* m = getFirstAvailable(objectClass, force)) return handOut(m);
    return createMember(objectClass, factory);
  }
  if (length < maxSize) return createMember(objectClass, factory);
  // The slot is read before the marker moves on, so the marker already points to the next slot
  // even if this call ends in null.
  const size_t slot = static_cast<size_t>(_marker);
  FlxBasic* m = slot < members.size() ? members[slot].get() : nullptr;
  if (++_marker >= maxSize) _marker = 0;
  // Callers that name a class use what comes back as that class. A script
  // can put any object (or a hole) in a full group's slots, so such a slot
  // takes a new object of the class in its place rather than be handed out
  // as something it is not.
  if (objectClass && (!m || !isInstance(m, objectClass))) {
    Member made = makeMember(objectClass, factory);
    if (!made || !isInstance(made.get(), objectClass)) return nullptr;
    // An unsuitable occupant goes through `replace`, so both hooks run, and it is not destroyed
    // here. A hole has nobody to remove and only the add hook runs.
    if (m) {
      replace(m, made.get());
    } else {
      members[slot] = made;
      onMemberAdd(made.get());
    }
    return contains(made.get()) ? made.get() : nullptr;
  }
  // Without a class a hole reaches this point as null and is returned as null.
  return handOut(m);
}

int32_t FlxTypedGroup::getFirstNull() const {
  for (size_t i = 0; i < members.size(); ++i)
    if (!members[i]) return static_cast<int32_t>(i);
  return -1;
}

FlxBasic* FlxTypedGroup::getFirstExisting() const {
  return getFirst([](FlxBasic* m) { return m->exists; });
}

FlxBasic* FlxTypedGroup::getFirstAlive() const {
  return getFirst([](FlxBasic* m) { return m->exists && m->alive; });
}

// Only `alive` is tested. A member that is alive but does not exist is therefore neither living
// nor dead to these queries and the counts below.
FlxBasic* FlxTypedGroup::getFirstDead() const {
  return getFirst([](FlxBasic* m) { return !m->alive; });
}

// -1 says there are no members at all, 0 that there are some but none living: [null, null] gives
// -1, and one dead member gives 0.
int32_t FlxTypedGroup::countLiving() const {
  int32_t count = -1;
  for (const Member& m : members) {
    if (!m) continue;
    if (count < 0) count = 0;
    if (m->exists && m->alive) ++count;
  }
  return count;
}

// Starts from -1 in the same way, so a group of holes differs from one whose members are all
// alive, which gives 0.
int32_t FlxTypedGroup::countDead() const {
  int32_t count = -1;
  for (const Member& m : members) {
    if (!m) continue;
    if (count < 0) count = 0;
    if (!m->alive) ++count;
  }
  return count;
}

FlxBasic* FlxTypedGroup::getRandom(int32_t startIndex, int32_t endIndex) const {
  if (startIndex < 0) startIndex = 0;
  // An end below 1 stands for the whole list: the default 0 on 5 slots becomes 5.
  if (endIndex < 1) endIndex = static_cast<int32_t>(members.size());
  return FlxG::random->getObject(members, nullptr, startIndex, endIndex).get();
}

void FlxTypedGroup::sort(const std::function<int32_t(int32_t, FlxBasic*, FlxBasic*)>& compare, int32_t order) {
  if (!compare) throw runtime::Error("Null function pointer");
  // The comparison may be a script's: one that answers at random, throws or
  // changes the list while it runs must not take the sort out of bounds.
  runtime::stableSort(members, [&](const Member& a, const Member& b) { return compare(order, a.get(), b.get()) < 0; });
  // The comparison may have changed the list, so the count is taken again.
  syncLength();
}

Ref<FlxTypedGroupIterator> FlxTypedGroup::iterator(FunctionRef filter) {
  return runtime::make<FlxTypedGroupIterator>(this, std::move(filter));
}

// The type value is checked before the cast, so plain objects cost one comparison or two.
FlxTypedGroup* FlxTypedGroup::resolveGroup(FlxBasic* object) {
  if (!object) return nullptr;
  if (object->flixelType == 2) return dynamic_cast<FlxTypedGroup*>(object);
  if (object->flixelType == 4) {
    // The inner group is read by field name, so this code needs no knowledge of the sprite group's
    // class.
    runtime::Dynamic inner = runtime::Reflect::field(runtime::Dynamic(static_cast<runtime::Object*>(object)),
                                                     runtime::Symbol("group"));
    return inner.as<FlxTypedGroup>();
  }
  return nullptr;
}

namespace {

using runtime::Args;
using runtime::Dynamic;

// Raises before the walk starts, so a missing callback fails even on an empty group.
runtime::Function& requireFunction(Args args, size_t index) {
  runtime::Function* fn = index < args.size() ? args[index].asFunction() : nullptr;
  if (!fn) throw runtime::Error("Null function pointer");
  return *fn;
}

bool callPredicate(runtime::Function& fn, FlxBasic* member) {
  // The argument list only points at this value, so it has to stay a named local until the call
  // returns.
  const Dynamic arg = runtime::toDynamic(member);
  return fn.call(Args(&arg, 1)).asBool();
}

void callWith(runtime::Function& fn, FlxBasic* member) {
  const Dynamic arg = runtime::toDynamic(member);
  fn.call(Args(&arg, 1));
}

bool argBool(Args args, size_t index) { return index < args.size() && args[index].asBool(); }

// A missing argument gives null, which `isInstance` takes as any class.
const runtime::ClassInfo* argClass(Args args, size_t index) {
  return index < args.size() ? args[index].as<runtime::ClassInfo>() : nullptr;
}

// The script forms of the queries and walks take callable values.
template <class Builder>
void registerScriptWalks(Builder& b) {
  using G = FlxTypedGroup;
  b.rawMethod("getFirst", 1, [](G* g, Args a) {
       auto& fn = requireFunction(a, 0);
       return runtime::toDynamic(g->getFirst([&](FlxBasic* m) { return callPredicate(fn, m); }));
     })
      .rawMethod("getFirstHelper", 1, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        return runtime::toDynamic(g->getFirst([&](FlxBasic* m) { return callPredicate(fn, m); }));
      })
      .rawMethod("getFirstIndex", 1, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        return Dynamic(g->getFirstIndex([&](FlxBasic* m) { return callPredicate(fn, m); }));
      })
      .rawMethod("getLast", 1, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        return runtime::toDynamic(g->getLast([&](FlxBasic* m) { return callPredicate(fn, m); }));
      })
      .rawMethod("getLastIndex", 1, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        return Dynamic(g->getLastIndex([&](FlxBasic* m) { return callPredicate(fn, m); }));
      })
      .rawMethod("any", 1, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        return Dynamic(g->any([&](FlxBasic* m) { return callPredicate(fn, m); }));
      })
      .rawMethod("every", 1, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        return Dynamic(g->every([&](FlxBasic* m) { return callPredicate(fn, m); }));
      })
      .rawMethod("forEach", 2, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        g->forEach([&](FlxBasic* m) { callWith(fn, m); }, argBool(a, 1));
        return Dynamic();
      })
      .rawMethod("forEachAlive", 2, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        g->forEachAlive([&](FlxBasic* m) { callWith(fn, m); }, argBool(a, 1));
        return Dynamic();
      })
      .rawMethod("forEachDead", 2, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        g->forEachDead([&](FlxBasic* m) { callWith(fn, m); }, argBool(a, 1));
        return Dynamic();
      })
      .rawMethod("forEachExists", 2, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        g->forEachExists([&](FlxBasic* m) { callWith(fn, m); }, argBool(a, 1));
        return Dynamic();
      })
      .rawMethod("forEachOfType", 3, [](G* g, Args a) {
        // The class comes first in this form, so the callback is argument 1 and the recursion flag
        // argument 2.
        auto& fn = requireFunction(a, 1);
        g->forEachOfType(argClass(a, 0), [&](FlxBasic* m) { callWith(fn, m); }, argBool(a, 2));
        return Dynamic();
      })
      .rawMethod("sort", 2, [](G* g, Args a) {
        auto& fn = requireFunction(a, 0);
        // A missing or null order falls back to -1, the same default as the C++ method.
        const int32_t order = a.size() > 1 && !a[1].isNull() ? a[1].asInt() : -1;
        g->sort(
            [&](int32_t o, FlxBasic* x, FlxBasic* y) {
              const Dynamic argv[] = {Dynamic(o), runtime::toDynamic(x), runtime::toDynamic(y)};
              return fn.call(Args(argv, 3)).asInt();
            },
            order);
        return Dynamic();
      })
      .rawMethod("recycle", 4, [](G* g, Args a) {
        // Stays empty when the second argument is not callable, and `recycle` then creates from
        // the class. Otherwise the closure holds its own reference to the script function.
        G::Factory factory;
        if (a.size() > 1)
          if (runtime::Function* fn = a[1].asFunction())
            factory = [keep = Ref<runtime::Function>(fn)] { return G::Member(keep->call().as<FlxBasic>()); };
        // `argBool` reads a missing argument as false, but reviving is on by default, so absence
        // and null are handled here.
        const bool revive = a.size() > 3 && !a[3].isNull() ? a[3].asBool() : true;
        return runtime::toDynamic(g->recycle(argClass(a, 0), factory, argBool(a, 2), revive));
      })
      .rawMethod("getFirstAvailable", 2, [](G* g, Args a) {
        return runtime::toDynamic(g->getFirstAvailable(argClass(a, 0), argBool(a, 1)));
      })
      .rawMethod("iterator", 1, [](G* g, Args a) {
        runtime::Function* fn = a.size() ? a[0].asFunction() : nullptr;
        return runtime::toDynamic(g->iterator(Ref<runtime::Function>(fn)));
      });
}

template <class Builder, class F>
void readOnly(Builder& b, const char* name, F get) {
  // Only a getter is set here. It is copied into the stored closure, which outlives this call.
  b.info()->ownField(runtime::Symbol(name)).getter = [get](runtime::Object* o) {
    return get(static_cast<FlxTypedGroup*>(o));
  };
}

}  // namespace

RUNTIME_REGISTER() {
  runtime::ClassBuilder<FlxTypedGroup> b("flixel.group.FlxTypedGroup", "flixel.FlxBasic");
  b.constructor<int32_t>({Dynamic(0)})
      .property("maxSize", &FlxTypedGroup::get_maxSize, &FlxTypedGroup::set_maxSize)
      .getter("length", &FlxTypedGroup::get_length)
      .method("add", &FlxTypedGroup::add)
      .method("insert", &FlxTypedGroup::insert)
      .method("remove", &FlxTypedGroup::remove, {Dynamic(false)})
      .method("replace", &FlxTypedGroup::replace)
      .method("clear", &FlxTypedGroup::clear)
      .method("set_maxSize", &FlxTypedGroup::set_maxSize)
      .method("getFirstNull", &FlxTypedGroup::getFirstNull)
      .method("getFirstExisting", &FlxTypedGroup::getFirstExisting)
      .method("getFirstAlive", &FlxTypedGroup::getFirstAlive)
      .method("getFirstDead", &FlxTypedGroup::getFirstDead)
      .method("countLiving", &FlxTypedGroup::countLiving)
      .method("countDead", &FlxTypedGroup::countDead)
      .method("getRandom", &FlxTypedGroup::getRandom, {Dynamic(0), Dynamic(0)})
      .method("killMembers", &FlxTypedGroup::killMembers)
      .method("reviveMembers", &FlxTypedGroup::reviveMembers)
      .staticMethod("resolveGroup", &FlxTypedGroup::resolveGroup)
      .staticMethod("resolveSelectionGroup", &FlxTypedGroup::resolveSelectionGroup);
  registerScriptWalks(b);
  // Members are the group's own list; C++ walks past the null slots that
  // removing without splicing leaves, so scripts may put null there too.
  readOnly(b, "members", [](FlxTypedGroup* g) {
    // The view works on the list itself, so script edits through it bypass `add` and `remove`;
    // `syncLength` picks up the new size later.
    return g->isDestroyed() ? Dynamic() : runtime::listView(g, &FlxTypedGroup::members, runtime::ListNulls::Allowed);
  });
  // Reading this from a script creates the signal, after which additions are dispatched.
  readOnly(b, "memberAdded", [](FlxTypedGroup* g) { return runtime::toDynamic(g->get_memberAdded().signal()); });
  readOnly(b, "memberRemoved", [](FlxTypedGroup* g) { return runtime::toDynamic(g->get_memberRemoved().signal()); });
  // Scripts can look the class up under either name and get the same one.
  runtime::Registry::alias("flixel.group.FlxGroup", "flixel.group.FlxTypedGroup");
}

}  // namespace flixel::group
