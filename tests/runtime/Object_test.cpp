/*
 * Checks object lifetime, casts, null reference errors, arrays, raised errors, tracing and stack
 * capture. The lifetime tests use small classes that record their destruction outside the object,
 * in a static counter or a caller's struct, because the object can't be read afterwards. Owners
 * are placed in inner blocks, so that the checks after a block see what remains once the last
 * owner has gone. The trace test swaps a process-wide handler and has to put it back.
 */
#include "runtime/Object.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/CallStack.h"
#include "runtime/Error.h"
#include "runtime/ExactCast.h"
#include "runtime/Trace.h"

namespace {

// Has no registration, so it also serves as the class whose null reference error carries no name.
class Counted : public runtime::Object {
 public:
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() override { --alive; }
};

// A subclass without a registration of its own answers with its base's class.
class PlainArray : public runtime::Array {};

// The cast that asks for the exact class first gives what a dynamic cast
// gives, whichever way it finds it.
TEST(Object, TheExactFirstCastAgreesWithADynamicCast) {
  // Covers the exact class, a subclass of it, a sibling, an unrelated class and the base.
  // PlainArray is the telling one: its exact class isn't Array, yet the cast to Array must
  // succeed.
  const runtime::Ref<runtime::Object> values[] = {
      runtime::makeArray(), runtime::make<PlainArray>(), runtime::makeAnon({}), runtime::make<Counted>(),
      runtime::make<runtime::Object>()};
  for (const auto& v : values) {
    SCOPED_TRACE(typeid(*v).name());
    EXPECT_EQ(runtime::exactOrDynamicCast<runtime::Array>(v.get()), dynamic_cast<runtime::Array*>(v.get()));
    EXPECT_EQ(runtime::exactOrDynamicCast<runtime::Anon>(v.get()), dynamic_cast<runtime::Anon*>(v.get()));
  }
  EXPECT_EQ(runtime::exactOrDynamicCast<runtime::Array>(nullptr), nullptr);
}

TEST(Object, ReferencesFreeTheLastOwnerAndWeakOnesReadNull) {
  // Declared outside the block so that it outlives both owners.
  runtime::WeakRef<Counted> weak;
  {
    auto a = runtime::make<Counted>();
    runtime::Ref<Counted> b = a;
    weak = a;
    // Two owners count; the weak reference adds nothing, or this would be 3.
    EXPECT_EQ(a->refCount(), 2);
    EXPECT_EQ(weak.get(), a.get());
  }
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_EQ(weak.get(), nullptr);
  EXPECT_FALSE(weak.lock());
}

TEST(Object, ReachingThroughANullReferenceRaisesAnErrorNamingTheClass) {
  struct Case {
    const char* what;
    std::function<void()> reach;
    const char* message;
  } cases[] = {
      {"member of a registered class",
       [] {
         runtime::Ref<runtime::Array> a;
         (void)a->items.size();
       },
       "Null Object Reference: Array"},
      {"whole object",
       [] {
         runtime::Ref<runtime::Array> a;
         (void)(*a).items;
       },
       "Null Object Reference: Array"},
      {"dead weak reference",
       [] {
         // The array's sole owner is a temporary that ends with the inner statement, so the weak
         // reference is already dead when it is reached through.
         runtime::WeakRef<runtime::Array> weak;
         { weak = runtime::WeakRef<runtime::Array>(runtime::makeArray().get()); }
         (void)weak->items;
       },
       "Null Object Reference: Array"},
      {"unregistered class",
       [] {
         runtime::Ref<Counted> c;
         (void)c->refCount();
       },
       "Null Object Reference"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.reach();
      ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(Array, GrowsOnWriteAndReadsNullOutOfRange) {
  auto a = runtime::makeArray();
  // Writing index 3 of an empty array fills indices 0 to 2 with null, so the length becomes 4.
  a->set(3, runtime::Dynamic(1));
  EXPECT_EQ(a->get_length(), 4);
  EXPECT_TRUE(a->get(1).isNull());
  EXPECT_TRUE(a->get(10).isNull());
  EXPECT_TRUE(a->get(-1).isNull());
  // A negative index is ignored on write: no error, no growth and no counting from the end.
  a->set(-1, runtime::Dynamic(5));
  EXPECT_EQ(a->get_length(), 4);
}

TEST(Array, SortIsStable) {
  auto a = runtime::makeArray();
  const char* labels[] = {"b1", "a1", "b2", "a2", "b3"};
  for (const char* l : labels) a->push(runtime::Dynamic(l));
  // Compares the first letter only, so b1, b2 and b3 are equal to the sort and must keep the order
  // they were pushed in.
  a->sort([](const runtime::Dynamic& x, const runtime::Dynamic& y) {
    return static_cast<int>(x.toString()[0]) - static_cast<int>(y.toString()[0]);
  });
  EXPECT_EQ(a->join(","), "a1,a2,b1,b2,b3");
}

TEST(Array, SpliceSliceAndInsertClampPositions) {
  auto a = runtime::makeArray({1, 2, 3, 4});
  // Only three items follow position 1, so the count of 10 is cut to 3. The removed items are
  // returned and the array keeps the rest.
  EXPECT_EQ(a->splice(1, 10)->join(","), "2,3,4");
  EXPECT_EQ(a->join(","), "1");
  // A position before the start inserts at the front and one past the end appends, so 1 becomes 0,
  // 1, 9.
  a->insert(-5, runtime::Dynamic(0));
  a->insert(99, runtime::Dynamic(9));
  EXPECT_EQ(a->join(","), "0,1,9");
  EXPECT_EQ(a->slice(-2)->join(","), "1,9");
  EXPECT_EQ(a->toString(), "[0,1,9]");
}

TEST(Error, CarriesItsValueAndWhereItWasRaised) {
  try {
    // Any value can be raised, not only text. The error hands the same kind of value back, and its
    // message is the value's text form.
    throw runtime::Error(runtime::Dynamic(runtime::makeArray({1, 2})));
  } catch (const runtime::Error& e) {
    EXPECT_NE(e.value().asArray(), nullptr);
    EXPECT_STREQ(e.what(), "[1,2]");
    EXPECT_FALSE(e.stack().empty());
  }
}

TEST(Trace, FormatsFileLineAndMessage) {
  // The last member holds extra values, which are added after the message with commas, giving "hi,
  // a, 2". Without a position the output is the bare value.
  runtime::PosInfos pos{"Main.hx", 12, "Main", "main", runtime::Dynamic(runtime::makeArray({"a", 2}))};
  EXPECT_EQ(runtime::Trace::formatOutput(runtime::Dynamic("hi"), &pos), "Main.hx:12: hi, a, 2");
  EXPECT_EQ(runtime::Trace::formatOutput(runtime::Dynamic(1.5), nullptr), "1.5");

  std::vector<std::string> seen;
  auto saved = runtime::Trace::function();
  runtime::Trace::setFunction([&](const runtime::Dynamic& v, const runtime::PosInfos* p) {
    seen.push_back(runtime::Trace::formatOutput(v, p));
  });
  RUNTIME_TRACE(runtime::Dynamic("x"));
  // The handler captures the local list by reference, so leaving it installed would dangle after
  // this test. It is restored before the assertion, which returns early on failure.
  runtime::Trace::setFunction(saved);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(seen[0].find("Object_test.cpp:"), std::string::npos);
  EXPECT_NE(seen[0].find(": x"), std::string::npos);
}

}  // namespace

namespace {

// Kept out of line so that it has a stack frame of its own for the test to find.
[[gnu::noinline]] std::vector<runtime::StackItem> stackHere() { return runtime::CallStack::capture(); }

TEST(CallStack, NamesThisTestsFileWhereDebugInformationExists) {
  auto items = stackHere();
  ASSERT_FALSE(items.empty());
  bool named = false;
  // One frame with either a known file or a known function is enough, since file names depend on
  // debug information being present.
  for (const auto& item : items)
    named = named || item.file.find("Object_test.cpp") != std::string::npos ||
            item.function.find("stackHere") != std::string::npos;
  EXPECT_TRUE(named) << runtime::CallStack::toString(items);
}

}  // namespace

namespace {

// A class whose own `release` means something else (as an input's does).
class Button : public runtime::Object {
 public:
  static inline int alive = 0;
  Button() { ++alive; }
  ~Button() override { --alive; }
  // Hides any release of the base class. If references called this one, the releases count would
  // rise and the object would never be freed.
  void release() { ++releases; }
  int releases = 0;
};

TEST(Object, ReferencesCountThroughTheBaseEvenWhenTheClassHasItsOwnRelease) {
  {
    auto button = runtime::make<Button>();
    runtime::Ref<Button> copy = button;
    EXPECT_EQ(button->refCount(), 2);
    copy.reset();
    EXPECT_EQ(button->refCount(), 1);
    EXPECT_EQ(button->releases, 0);
  }
  EXPECT_EQ(Button::alive, 0);
}

// A derived destructor that reaches its own object through a weak
// back-reference, as a listener unhooking itself from its owner does.
class Unhooking : public runtime::Object {
 public:
  // Lives outside the object because it is written during destruction and read afterwards. Both
  // defaults are the failing answers, so a destructor that never ran would fail the test.
  struct Seen {
    bool locked = true;
    bool sameThroughGet = false;
  };
  explicit Unhooking(Seen* seen) : seen_(seen) {}
  ~Unhooking() override {
    // The owner count has already reached zero here. Locking must give null, because a new owner
    // would destroy the object again on release; get takes no ownership, so the address can still
    // be compared.
    seen_->locked = static_cast<bool>(self.lock());
    seen_->sameThroughGet = self.get() == this;
  }
  runtime::WeakRef<Unhooking> self;

 private:
  Seen* seen_;
};

TEST(Object, ADyingObjectLocksToNullButStillComparesThroughGet) {
  Unhooking::Seen seen;
  runtime::WeakRef<Unhooking> outside;
  {
    runtime::Ref<Unhooking> object(new Unhooking(&seen));
    // Weak on purpose: an owning reference to itself would keep the count above zero and the
    // destructor would never run.
    object->self = object;
    outside = object;
  }
  EXPECT_FALSE(seen.locked) << "a reference to a dying object would free it twice";
  EXPECT_TRUE(seen.sameThroughGet);
  EXPECT_EQ(outside.get(), nullptr);
  EXPECT_FALSE(outside.lock());
}

}  // namespace
