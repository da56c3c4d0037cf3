/*
 * Checks the helpers that destroy objects, return them to pools and detach display children, first
 * through C++ and then through calls by name. Two small classes count their destroy calls, so a
 * test can tell a release from a mere clearing of a reference. The helpers give back null, which
 * lets a caller release and clear a reference in one assignment. Pooled objects share one static
 * pool, so tests that measure it clear it first.
 */
#include "flixel/util/FlxDestroyUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "StaticCall.h"
#include "flixel/util/FlxPool.h"
#include "platform/display/Sprite.h"
#include "runtime/Array.h"

namespace flixel::util {
namespace {

using runtime::Dynamic;
using runtime::Ref;

class Destroyable : public runtime::Object, public IFlxDestroyable {
  RUNTIME_OBJECT(Destroyable)
 public:
  void destroy() override {
    ++destroyed;
    // Runs after the count, and lets a test change the array while it is being destroyed.
    if (onDestroy) onDestroy(this);
  }
  int destroyed = 0;
  std::function<void(Destroyable*)> onDestroy;
};

// Goes back to a pool of its own, as pooled points and rectangles do.
class Pooled : public runtime::Object, public IFlxPooled {
  RUNTIME_OBJECT(Pooled)
 public:
  static FlxPool<Pooled>& pool() {
    // Built on first use and kept for the whole process, so its contents carry over from test to
    // test unless cleared.
    static FlxPool<Pooled> instance(
        PoolFactory<Pooled>::fromFunction([] { return runtime::make<Pooled>(); }));
    return instance;
  }
  void destroy() override { ++destroyed; }
  // Hands itself to the pool, which calls destroy on the way in; the destroyed count of 1 in the
  // put test comes from there.
  void put() override { pool().put(this); }
  int destroyed = 0;
};

TEST(FlxDestroyUtil, DestroyReleasesAndClearsInOneStatement) {
  Ref<Destroyable> a = runtime::make<Destroyable>();
  Destroyable* raw = a.get();
  // A second reference keeps the object alive, so raw can still be read once a is cleared.
  Ref<Destroyable> keep = a;
  a = FlxDestroyUtil::destroy(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(raw->destroyed, 1);

  Ref<Destroyable> none;
  none = FlxDestroyUtil::destroy(none);
  EXPECT_FALSE(none);
}

TEST(FlxDestroyUtil, DestroyOfAnObjectOnlyKnownAsObjectFindsItsInterface) {
  Ref<Destroyable> a = runtime::make<Destroyable>();
  Ref<runtime::Object> asObject = a;
  // The static type says nothing of IFlxDestroyable, so the interface has to be found at run time.
  // The plain object on the next line has none and is passed over without an error.
  FlxDestroyUtil::destroy(asObject);
  FlxDestroyUtil::destroy(runtime::make<runtime::Object>());
  EXPECT_EQ(a->destroyed, 1);
}

TEST(FlxDestroyUtil, DestroyArraySkipsNullsAndEmptiesTheArray) {
  Ref<Destroyable> a = runtime::make<Destroyable>(), b = runtime::make<Destroyable>();
  // The null in the middle shows that it is skipped and does not end the loop, since b after it
  // must be destroyed too.
  std::vector<Ref<Destroyable>> array{a, nullptr, b};
  EXPECT_EQ(FlxDestroyUtil::destroyArray(array), nullptr);
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(b->destroyed, 1);
  EXPECT_TRUE(array.empty());

  // The cast picks the pointer overload and its element type, which a bare nullptr could not
  // supply.
  EXPECT_EQ(FlxDestroyUtil::destroyArray(static_cast<std::vector<Ref<Destroyable>>*>(nullptr)), nullptr);
}

TEST(FlxDestroyUtil, DestroyArraySurvivesElementsThatRemoveThemselves) {
  std::vector<Ref<Destroyable>> array;
  for (int i = 0; i < 4; ++i) {
    auto item = runtime::make<Destroyable>();
    // Each element erases itself from the array during its own destroy, shifting the later ones
    // down. A loop relying on a fixed size or on stored iterators would run past the end.
    item->onDestroy = [&array](Destroyable* self) { std::erase(array, Ref<Destroyable>(self)); };
    array.push_back(item);
  }
  FlxDestroyUtil::destroyArray(array);
  EXPECT_TRUE(array.empty());
}

TEST(FlxDestroyUtil, PutReturnsObjectsToTheirPools) {
  Pooled::pool().clear();
  Ref<Pooled> a = runtime::make<Pooled>(), b = runtime::make<Pooled>(), c = runtime::make<Pooled>();
  a = FlxDestroyUtil::put(a);
  EXPECT_FALSE(a);
  std::vector<Ref<Pooled>> array{b, nullptr, c};
  FlxDestroyUtil::putArray(array);
  EXPECT_TRUE(array.empty());
  // One from a plus two from the array; the null entry adds nothing.
  EXPECT_EQ(Pooled::pool().get_length(), 3);
  // The pool hands out the last object put in, which is c.
  EXPECT_EQ(Pooled::pool().get(), c);
  EXPECT_EQ(c->destroyed, 1);
  FlxDestroyUtil::put(static_cast<IFlxPooled*>(nullptr));
  // Still two after c was taken: putting null adds nothing.
  EXPECT_EQ(Pooled::pool().get_length(), 2);
  Pooled::pool().clear();
}

TEST(FlxDestroyUtil, ScriptsDestroyWhatIsDestroyableAndSkipTheRest) {
  Ref<Destroyable> a = runtime::make<Destroyable>(), b = runtime::make<Destroyable>();
  // Nulls, text and numbers stand between the two objects, so b is reached only if each of them is
  // skipped.
  auto array = runtime::makeArray({Dynamic(a), Dynamic(), Dynamic("text"), Dynamic(3), Dynamic(b)});
  EXPECT_TRUE(test::callStatic("flixel.util.FlxDestroyUtil", "destroyArray", {Dynamic(array)}).isNull());
  EXPECT_EQ(a->destroyed, 1);
  EXPECT_EQ(b->destroyed, 1);
  EXPECT_EQ(array->get_length(), 0);

  EXPECT_TRUE(test::callStatic("flixel.util.FlxDestroyUtil", "destroy", {Dynamic(a)}).isNull());
  // Destroying twice is not filtered out: the second call reaches the object again.
  EXPECT_EQ(a->destroyed, 2);
  for (const char* name : {"destroy", "destroyArray", "put", "putArray"})
    EXPECT_TRUE(test::callStatic("flixel.util.FlxDestroyUtil", name, {Dynamic()}).isNull()) << name;
}

TEST(FlxDestroyUtil, ScriptsPutPooledElements) {
  Pooled::pool().clear();
  Ref<Pooled> a = runtime::make<Pooled>();
  auto array = runtime::makeArray({Dynamic(a), Dynamic()});
  test::callStatic("flixel.util.FlxDestroyUtil", "putArray", {Dynamic(array)});
  EXPECT_EQ(array->get_length(), 0);
  EXPECT_EQ(Pooled::pool().get_length(), 1);
  Pooled::pool().clear();
}

TEST(FlxDestroyUtil, RemoveChildTakesOutOnlyWhatTheParentHolds) {
  using platform::display::Sprite;
  auto parent = runtime::make<Sprite>(), group = runtime::make<Sprite>(), deep = runtime::make<Sprite>(),
       stranger = runtime::make<Sprite>(), other = runtime::make<Sprite>();
  parent->addChild(group.get());
  group->addChild(deep.get());
  other->addChild(stranger.get());

  EXPECT_EQ(FlxDestroyUtil::removeChild(parent.get(), stranger.get()), nullptr);
  EXPECT_EQ(stranger->parent(), other.get());  // not the parent's: left alone
  EXPECT_EQ(FlxDestroyUtil::removeChild(nullptr, group.get()), nullptr);
  EXPECT_EQ(FlxDestroyUtil::removeChild(parent.get(), nullptr), nullptr);
  EXPECT_EQ(FlxDestroyUtil::removeChild(parent.get(), parent.get()), nullptr);
  // deep is a grandchild held by group, not by parent, yet it is detached all the same.
  EXPECT_EQ(FlxDestroyUtil::removeChild(parent.get(), deep.get()), nullptr);  // deeper: leaves, no error
  EXPECT_EQ(deep->parent(), nullptr);
  EXPECT_TRUE(test::callStatic("flixel.util.FlxDestroyUtil", "removeChild",
                               {Dynamic(parent.get()), Dynamic(group.get())})
                  .isNull());
  // group was the only direct child, so the call by name above must have removed it.
  EXPECT_EQ(parent->numChildren(), 0);
}

}  // namespace
}  // namespace flixel::util
