/*
 * Tests an object pool that parks used objects for later use, and the factory that supplies new
 * ones. put and putUnsafe call destroy on an object and park it; get hands out the object parked
 * last and turns to the factory once nothing is parked. Three counts make this visible: destroy
 * calls per item, objects made per pool, and references to an item. The factory tests at the end
 * look classes up by name and so depend on the registration near the top.
 */
#include "flixel/util/FlxPool.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace flixel::util {
namespace {

class PoolItem : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(PoolItem)
 public:
  // Only counts, so an item stays usable afterwards and a test can tell how often it was parked by
  // put or putUnsafe.
  void destroy() override { ++destroyed; }
  int destroyed = 0;
};

// Registered like PoolItem but not derived from it: a class that exists and still cannot fill the
// pool.
class OtherItem : public runtime::Object {
  RUNTIME_OBJECT(OtherItem)
};

RUNTIME_REGISTER() {
  runtime::ClassBuilder<PoolItem>("flixel.util.test.PoolItem").constructor<>();
  runtime::ClassBuilder<OtherItem>("flixel.util.test.OtherItem").constructor<>();
}

using Item = runtime::Ref<PoolItem>;

// A pool whose factory counts the objects it makes.
struct CountingPool {
  int made = 0;
  // The factory captures this, so a CountingPool has to stay where it was built; in a copy the
  // factory would still count in the first object.
  FlxPool<PoolItem> pool{PoolFactory<PoolItem>::fromFunction([this] {
    ++made;
    return runtime::make<PoolItem>();
  })};
};

TEST(FlxPool, NewPoolMakesAFreshObjectOnEveryGet) {
  CountingPool p;
  Item a = p.pool.get();
  Item b = p.pool.get();
  EXPECT_NE(a, b);
  EXPECT_EQ(p.made, 2);
  EXPECT_EQ(p.pool.get_length(), 0);
}

TEST(FlxPool, GetReturnsTheLastParkedObjectFirst) {
  CountingPool p;
  Item a = runtime::make<PoolItem>(), b = runtime::make<PoolItem>();
  p.pool.put(a);
  p.pool.put(b);
  EXPECT_EQ(p.pool.get(), b);
  EXPECT_EQ(p.pool.get(), a);
  // Both gets were served from parked objects, so the factory has not run yet.
  EXPECT_EQ(p.made, 0);
  Item fresh = p.pool.get();
  EXPECT_EQ(p.made, 1);
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
}

TEST(FlxPool, PutOfAParkedObjectDoesNothing) {
  CountingPool p;
  Item a = runtime::make<PoolItem>();
  p.pool.put(a);
  p.pool.put(a);
  // The second put has to find the object already parked before it calls destroy, or this would be
  // 2.
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(p.pool.get_length(), 1);
}

TEST(FlxPool, AStaleSlotDoesNotCountAsParked) {
  CountingPool p;
  Item a = runtime::make<PoolItem>();
  p.pool.put(a);
  EXPECT_EQ(p.pool.get(), a);
  EXPECT_EQ(p.pool.get_length(), 0);
  // The object was handed out in between, so this put is a new parking: destroy runs a second time
  // and the length returns to 1.
  p.pool.put(a);
  EXPECT_EQ(a->destroyed, 2);
  EXPECT_EQ(p.pool.get_length(), 1);
  EXPECT_EQ(p.pool.get(), a);
}

TEST(FlxPool, PutUnsafeParksWithoutSearching) {
  CountingPool p;
  Item a = runtime::make<PoolItem>(), b = runtime::make<PoolItem>();
  p.pool.putUnsafe(a);
  p.pool.putUnsafe(b);
  // putUnsafe leaves out the search for the object, not the call of destroy.
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(p.pool.get_length(), 2);
  EXPECT_EQ(p.pool.get(), b);
}

TEST(FlxPool, NullObjectsAreIgnored) {
  CountingPool p;
  p.pool.put(nullptr);
  p.pool.putUnsafe(nullptr);
  EXPECT_EQ(p.pool.get_length(), 0);
}

TEST(FlxPool, ParkedObjectsOutliveTheirLastUser) {
  CountingPool p;
  PoolItem* raw = nullptr;
  {
    Item a = runtime::make<PoolItem>();
    raw = a.get();
    p.pool.put(a);
  }
  // raw serves only as an address to compare. Without a reference held by the pool the item would
  // have died with a.
  EXPECT_EQ(p.pool.get().get(), raw);
}

TEST(FlxPool, PreAllocateParksNewObjectsWithoutDestroyingThem) {
  struct Case {
    int32_t n;
    int32_t length;
  };
  // A negative count acts like 0 and makes nothing.
  for (Case c : {Case{3, 3}, Case{1, 1}, Case{0, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(c.n);
    CountingPool p;
    p.pool.preAllocate(c.n);
    EXPECT_EQ(p.pool.get_length(), c.length);
    EXPECT_EQ(p.made, c.length);
    for (int32_t i = 0; i < c.length; ++i) EXPECT_EQ(p.pool.get()->destroyed, 0);
    // The gets in the loop took the parked objects, so the factory has not run again.
    EXPECT_EQ(p.made, c.length);
  }
}

TEST(FlxPool, PreAllocateCountsNoSlotThatTheFactoryFailedToFill) {
  FlxPool<PoolItem> noFactory;
  EXPECT_THROW(noFactory.preAllocate(2), runtime::Error);
  EXPECT_EQ(noFactory.get_length(), 0);

  int calls = 0;
  FlxPool<PoolItem> failsOnThird(PoolFactory<PoolItem>::fromFunction([&calls]() -> Item {
    if (++calls == 3) throw std::runtime_error("out of objects");
    return runtime::make<PoolItem>();
  }));
  EXPECT_THROW(failsOnThird.preAllocate(5), std::runtime_error);
  // The third factory call threw, and the two objects made before it stay parked: the length is 2,
  // neither 5 nor 0.
  EXPECT_EQ(failsOnThird.get_length(), 2);
  EXPECT_TRUE(failsOnThird.get());
  EXPECT_TRUE(failsOnThird.get());

  FlxPool<PoolItem> makesNull(PoolFactory<PoolItem>::fromFunction([]() -> Item { return nullptr; }));
  makesNull.preAllocate(3);
  // A null from the factory fills no slot, otherwise a later get would hand out nothing as if it
  // were a parked object.
  EXPECT_EQ(makesNull.get_length(), 0);
}

TEST(FlxPool, GetFromAnEmptyPoolWithoutFactoryThrows) {
  FlxPool<PoolItem> pool;
  EXPECT_THROW(pool.get(), runtime::Error);
}

TEST(FlxPool, ClearHandsOverEverySlotAndDestroysNothing) {
  CountingPool p;
  Item a = runtime::make<PoolItem>(), b = runtime::make<PoolItem>(), c = runtime::make<PoolItem>();
  p.pool.put(a);
  p.pool.put(b);
  p.pool.put(c);
  EXPECT_EQ(p.pool.get(), c);
  std::vector<Item> slots = p.pool.clear();
  // The slot of the handed-out object is empty: the pool no longer holds it.
  EXPECT_EQ(slots, (std::vector<Item>{a, b, nullptr}));
  EXPECT_EQ(p.pool.get_length(), 0);
  // The single destroy call of each item came from put; clear adds none.
  for (const Item& item : {a, b, c}) EXPECT_EQ(item->destroyed, 1);
  EXPECT_TRUE(p.pool.clear().empty());
}

TEST(FlxPool, AHandedOutObjectIsHeldByItsUserAlone) {
  CountingPool p;
  PoolItem* raw = nullptr;
  {
    Item a = runtime::make<PoolItem>();
    raw = a.get();
    p.pool.put(a);
    // One reference is a, the other is the pool's slot.
    EXPECT_EQ(a->refCount(), 2);
  }
  EXPECT_EQ(raw->refCount(), 1);
  Item out = p.pool.get();
  EXPECT_EQ(out.get(), raw);
  // get moves the reference out of the slot; one left behind would make this 2.
  EXPECT_EQ(out->refCount(), 1);
  // Parking it again fills the slot once, whether or not it was searched for.
  p.pool.put(out);
  p.pool.put(out);
  EXPECT_EQ(out->refCount(), 2);
  EXPECT_EQ(p.pool.get_length(), 1);
}

TEST(PoolFactory, FromClassMakesADistinctInstanceOnEveryCall) {
  auto factory = PoolFactory<PoolItem>::fromClass(runtime::Registry::findClass("flixel.util.test.PoolItem"));
  FlxPool<PoolItem> pool(factory);
  Item a = pool.get();
  Item b = pool.get();
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  EXPECT_NE(a, b);
}

TEST(PoolFactory, FromClassWithoutAUsableClassMakesNull) {
  const runtime::ClassInfo* other = runtime::Registry::findClass("flixel.util.test.OtherItem");
  ASSERT_TRUE(other);
  // Three ways to lack a usable class: none at all, a string that names one but is no class value,
  // and a class of the wrong type. The cast selects the overload that takes a ClassInfo pointer.
  for (const PoolFactory<PoolItem>& factory :
       {PoolFactory<PoolItem>::fromClass(static_cast<const runtime::ClassInfo*>(nullptr)),
        PoolFactory<PoolItem>::fromClass(runtime::Dynamic("flixel.util.test.PoolItem")),
        PoolFactory<PoolItem>::fromClass(other)}) {
    EXPECT_FALSE(factory());
  }
}

}  // namespace
}  // namespace flixel::util
