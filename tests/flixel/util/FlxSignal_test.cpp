/*
 * Checks signals through what their listeners observe. Cases register functions through the typed
 * wrapper, dispatch, and compare a call log, a counter or numHandlers() with the expected result.
 * Where the wrapper is not enough, get() or signal() reaches the underlying FlxBaseSignal with its
 * handler count, its processingListeners flag and its destroyed state. Later cases change the
 * signal from inside a listener, by adding, removing, dispatching again, throwing, destroying or
 * dropping the last reference, and pin both what still runs in that pass and the state left
 * behind.
 */
#include "flixel/util/FlxSignal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace {

using flixel::util::FlxBaseSignal;
using flixel::util::FlxSignal;
using flixel::util::FlxTypedSignal;
using runtime::Dynamic;
using runtime::Function;
using runtime::Ref;

// Records calls in order; its methods are the listeners of most cases.
class Recorder : public runtime::Object {
 public:
  void a() { calls.push_back("a"); }
  void b() { calls.push_back("b"); }
  void withValue(int32_t v) { values.push_back(v); }
  std::vector<std::string> calls;
  std::vector<int32_t> values;
};

int staticCalls = 0;
// Gives bindStatic a plain function to wrap, so that two separate bindings of one address can be
// compared.
void countStatic() { ++staticCalls; }

// Each row registers two function values and states how many handlers result: 1 when they count as
// equal, 2 when they do not. Two bindMethod calls build separate wrappers, so the first row gives
// 1 only if equality looks at object and method, not at the wrapper's address.
TEST(FlxSignal, ListenersCompareByValue) {
  auto r1 = runtime::make<Recorder>();
  auto r2 = runtime::make<Recorder>();
  // The two lambdas have identical bodies but are separate functions, so they must count as two
  // listeners. A function made in place equals nothing but itself.
  auto inPlace = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  auto inPlaceTwin = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  struct Case {
    const char* what;
    Ref<Function> first, second;
    size_t handlers;
  } cases[] = {
      {"same method, same object", runtime::bindMethod(r1.get(), &Recorder::a),
       runtime::bindMethod(r1.get(), &Recorder::a), 1},
      {"same method, other object", runtime::bindMethod(r1.get(), &Recorder::a),
       runtime::bindMethod(r2.get(), &Recorder::a), 2},
      {"other method, same object", runtime::bindMethod(r1.get(), &Recorder::a),
       runtime::bindMethod(r1.get(), &Recorder::b), 2},
      {"same static function", runtime::bindStatic(&countStatic), runtime::bindStatic(&countStatic), 1},
      {"one function in place twice", inPlace, inPlace, 1},
      {"two functions in place", inPlace, inPlaceTwin, 2},
  };
  for (const Case& c : cases) {
    FlxSignal signal;
    signal.add(c.first);
    signal.add(c.second);
    EXPECT_EQ(signal.get()->numHandlers(), c.handlers) << c.what;
    EXPECT_TRUE(signal.has(c.second)) << c.what;
    // Removes through the second value although an equal first one may be what was registered.
    // With equal values the count falls from 1 to 0, with different ones from 2 to 1.
    signal.remove(c.second);
    EXPECT_EQ(signal.get()->numHandlers(), c.handlers - 1) << c.what;
  }
}

// The second registration of a() must return the handler made by the first and leave it in its
// place. Had it been moved to the end, the log would read b, a; had it been added again, a, b, a.
TEST(FlxSignal, DuplicateAddKeepsOrderAndHandler) {
  auto r = runtime::make<Recorder>();
  FlxSignal signal;
  auto* h1 = signal.get()->registerListener(runtime::bindMethod(r.get(), &Recorder::a), false);
  signal.add(runtime::bindMethod(r.get(), &Recorder::b));
  auto* h2 = signal.get()->registerListener(runtime::bindMethod(r.get(), &Recorder::a), false);
  EXPECT_EQ(h1, h2);
  signal.dispatch();
  EXPECT_EQ(r->calls, (std::vector<std::string>{"a", "b"}));
}

TEST(FlxSignal, MixingAddAndAddOnceThrows) {
  auto r = runtime::make<Recorder>();
  auto listener = runtime::bindMethod(r.get(), &Recorder::a);
  // Tries both orders, since the same message is expected whichever call comes first. The rejected
  // call must leave the first registration alone, hence one handler at the end.
  for (bool onceFirst : {false, true}) {
    FlxSignal signal;
    if (onceFirst) signal.addOnce(listener); else signal.add(listener);
    try {
      if (onceFirst) signal.add(listener); else signal.addOnce(listener);
      // FAIL() returns from the test function, so a call that does not throw ends the case here
      // instead of reaching the count below.
      FAIL() << "no throw";
    } catch (const runtime::Error& e) {
      EXPECT_STREQ(e.what(),
                   "You cannot addOnce() then add() the same listener without removing the relationship first.");
    }
    EXPECT_EQ(signal.get()->numHandlers(), 1u);
  }
}

// A null listener neither throws nor takes up a handler, and has() answers false for it even after
// it was passed to add().
TEST(FlxSignal, NullListenersAreIgnored) {
  FlxSignal signal;
  signal.add(nullptr);
  signal.addOnce(nullptr);
  signal.remove(nullptr);
  EXPECT_FALSE(signal.has(nullptr));
  EXPECT_EQ(signal.get()->numHandlers(), 0u);
}

// Four different types make a swapped or wrongly converted argument visible in the joined text.
// std::to_string writes a double with six decimals, so 0.5 becomes 0.500000.
TEST(FlxSignal, PassesArgumentsInOrder) {
  FlxTypedSignal<void(int32_t, std::string, double, bool)> signal;
  std::string seen;
  signal.add([&](int32_t i, std::string s, double d, bool b) {
    seen = std::to_string(i) + s + std::to_string(d) + (b ? "T" : "F");
  });
  signal.dispatch(7, "x", 0.5, true);
  EXPECT_EQ(seen, "7x0.500000T");
}

// The number of parameters in the signature selects the runtime class, from FlxSignal0 to
// FlxSignal4. The wrappers are temporaries that end with their initializer, so the Ref in each row
// is what keeps the underlying signal for the loop.
TEST(FlxSignal, ArityPicksTheClass) {
  struct Case {
    Ref<FlxBaseSignal> signal;
    const char* name;
  } cases[] = {
      {FlxTypedSignal<void()>().signal(), "flixel.util._FlxSignal.FlxSignal0"},
      {FlxTypedSignal<void(int)>().signal(), "flixel.util._FlxSignal.FlxSignal1"},
      {FlxTypedSignal<void(int, int)>().signal(), "flixel.util._FlxSignal.FlxSignal2"},
      {FlxTypedSignal<void(int, int, int)>().signal(), "flixel.util._FlxSignal.FlxSignal3"},
      {FlxTypedSignal<void(int, int, int, int)>().signal(), "flixel.util._FlxSignal.FlxSignal4"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.signal->getClass()->name(), c.name);
}

TEST(FlxSignal, DispatchMemberIsCallable) {
  FlxTypedSignal<void(int32_t)> signal;
  int32_t got = 0;
  signal.add([&](int32_t v) { got = v; });
  Dynamic arg(5);
  // Calls dispatch as a function value with a boxed argument, the way dynamic code would; the 5
  // has to be unboxed to int32_t before it reaches the listener. Args is built from a pointer and
  // a count, which is why arg is a named local.
  signal.get_dispatch()->call(runtime::Args(&arg, 1));
  EXPECT_EQ(got, 5);
}

TEST(FlxSignal, OneShotRunsOnce) {
  auto r = runtime::make<Recorder>();
  FlxSignal signal;
  signal.addOnce(runtime::bindMethod(r.get(), &Recorder::a));
  signal.dispatch();
  signal.dispatch();
  EXPECT_EQ(r->calls.size(), 1u);
  EXPECT_EQ(signal.get()->numHandlers(), 0u);
}

// A one-shot listener that also removes itself must be taken out once. The empty second listener
// is the witness: a repeated removal that hit the wrong entry would leave 0 handlers instead of 1.
TEST(FlxSignal, OneShotRemovingItselfIsRemovedOnce) {
  FlxSignal signal;
  Ref<Function> self;
  int calls = 0;
  // The lambda captures self by reference because addOnce() returns the function only after the
  // lambda exists. By the time dispatch() runs it, self holds the registered function.
  self = signal.addOnce([&] {
    ++calls;
    signal.remove(self);
  });
  signal.add([] {});
  signal.dispatch();
  signal.dispatch();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(signal.get()->numHandlers(), 1u);
}

// The pass must notice listeners appended while it is running, so late runs right after the
// listener that added it, without a second dispatch().
TEST(FlxSignal, ListenerAddedDuringDispatchRunsInThatPass) {
  FlxSignal signal;
  std::vector<std::string> calls;
  auto late = runtime::makeFunction([&](runtime::Args) {
    calls.push_back("late");
    return Dynamic();
  });
  signal.add([&] {
    calls.push_back("first");
    signal.add(late);
  });
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

// remove() during a pass is deferred: has() still reports b straight afterwards and b is still
// called once. The removal takes effect when the pass ends, so the second dispatch leaves the log
// at one entry.
TEST(FlxSignal, ListenerRemovedDuringDispatchStillRunsThenLeaves) {
  auto r = runtime::make<Recorder>();
  FlxSignal signal;
  auto b = runtime::bindMethod(r.get(), &Recorder::b);
  bool hadIt = false;
  signal.add([&] {
    signal.remove(b);
    hadIt = signal.has(b);
  });
  signal.add(b);
  signal.dispatch();
  EXPECT_TRUE(hadIt);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"b"}));
  EXPECT_FALSE(signal.has(b));
  signal.dispatch();
  EXPECT_EQ(r->calls.size(), 1u);
}

// A dispatch from inside a listener starts a complete pass of its own before the outer one goes
// on. Trace: outer0 dispatches again, the inner pass logs outer1 and second, then the outer pass
// resumes and logs its own second.
TEST(FlxSignal, NestedDispatchCallsFromTheStart) {
  FlxSignal signal;
  std::vector<std::string> calls;
  int depth = 0;
  signal.add([&] {
    calls.push_back("outer" + std::to_string(depth));
    // The post-increment lets the first call alone dispatch again; without that limit the
    // recursion would not end.
    if (depth++ == 0) signal.dispatch();
  });
  signal.add([&] { calls.push_back("second"); });
  signal.dispatch();
  EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "second", "second"}));
  EXPECT_FALSE(signal.get()->processingListeners);
}

// Unlike remove(), which lets a pending listener run once more, removeAll() during a pass keeps
// the remaining listeners from being called at all.
TEST(FlxSignal, RemoveAllInsideListenerEndsThePass) {
  FlxSignal signal;
  int later = 0;
  signal.add([&] { signal.removeAll(); });
  signal.add([&] { ++later; });
  signal.dispatch();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(signal.get()->numHandlers(), 0u);
  EXPECT_FALSE(signal.get()->processingListeners);
}

TEST(FlxSignal, BoundMethodKeepsItsObjectAlive) {
  FlxSignal signal;
  runtime::WeakRef<Recorder> watch;
  {
    auto r = runtime::make<Recorder>();
    watch = runtime::WeakRef<Recorder>(r.get());
    signal.add(runtime::bindMethod(r.get(), &Recorder::a));
  }
  ASSERT_TRUE(watch);
  signal.dispatch();
  EXPECT_EQ(watch->calls.size(), 1u);
  signal.removeAll();
  EXPECT_FALSE(watch);
}

// Safe form: a throwing listener stops the pass but leaves the signal sound.
TEST(FlxSignal, ThrowingListenerRestoresStateAndAppliesRemovals) {
  auto r = runtime::make<Recorder>();
  FlxSignal signal;
  auto b = runtime::bindMethod(r.get(), &Recorder::b);
  // The first listener queues the removal of b and the second throws before b's turn comes. The
  // queued removal must still be carried out and the processing flag reset while the exception
  // leaves dispatch().
  signal.add([&] { signal.remove(b); });
  signal.add([] { throw runtime::Error("boom"); });
  signal.add(b);
  EXPECT_THROW(signal.dispatch(), runtime::Error);
  EXPECT_TRUE(r->calls.empty());
  EXPECT_FALSE(signal.get()->processingListeners);
  EXPECT_FALSE(signal.has(b));
  // The throwing listener stays registered, so a second dispatch throws again, while b remains
  // gone.
  EXPECT_THROW(signal.dispatch(), runtime::Error);
  EXPECT_TRUE(r->calls.empty());
}

// A one-shot counts as used even when it throws. The second dispatch() has no EXPECT_THROW around
// it, so a handler left behind would fail the test with an escaping exception.
TEST(FlxSignal, ThrowingOneShotIsGoneAfterwards) {
  FlxSignal signal;
  int calls = 0;
  signal.addOnce([&] {
    ++calls;
    throw runtime::Error("once");
  });
  EXPECT_THROW(signal.dispatch(), runtime::Error);
  signal.dispatch();
  EXPECT_EQ(calls, 1);
}

// Safe form: a destroyed signal ignores every operation.
TEST(FlxSignal, DestroyedSignalIgnoresEverything) {
  auto r = runtime::make<Recorder>();
  auto a = runtime::bindMethod(r.get(), &Recorder::a);
  FlxSignal signal;
  // Registered before destroy(), so the empty call log at the end covers this listener as well as
  // the ones offered afterwards.
  signal.add(a);
  signal.destroy();
  signal.add(a);
  signal.addOnce(a);
  signal.remove(a);
  EXPECT_FALSE(signal.has(a));
  signal.dispatch();
  signal.destroy();
  EXPECT_TRUE(r->calls.empty());
  EXPECT_TRUE(signal.get()->isDestroyed());
}

// Runs once with a lasting and once with a one-shot listener, as the pass has extra removal work
// for the latter after the call returns.
TEST(FlxSignal, DestroyInsideDispatchEndsThePassSafely) {
  for (bool once : {false, true}) {
    auto r = runtime::make<Recorder>();
    FlxSignal signal;
    auto destroyer = [&] {
      signal.destroy();
      // Goes on using the signal after destroying it from within its own pass. These calls must
      // have no effect: neither b, offered here, nor a, still waiting in the outer pass, may
      // appear in the log.
      signal.add(runtime::bindMethod(r.get(), &Recorder::b));
      signal.remove(runtime::bindMethod(r.get(), &Recorder::b));
      signal.dispatch();
    };
    if (once) signal.addOnce(destroyer); else signal.add(destroyer);
    signal.add(runtime::bindMethod(r.get(), &Recorder::a));
    signal.dispatch();
    EXPECT_TRUE(r->calls.empty()) << once;
    EXPECT_FALSE(signal.get()->processingListeners) << once;
  }
}

// Dropping the wrapper is not the same as destroy(): the running pass must finish, so later
// becomes 1, and the signal is freed after that. The weak reference observes the signal without
// prolonging its life.
TEST(FlxSignal, ListenerDroppingTheLastReferenceDoesNotFreeTheSignalMidPass) {
  auto holder = std::make_unique<FlxSignal>();
  runtime::WeakRef<FlxBaseSignal> watch(holder->get());
  int later = 0;
  holder->add([&] { holder.reset(); });
  holder->add([&] { ++later; });
  holder->dispatch();
  EXPECT_EQ(later, 1);
  EXPECT_FALSE(watch);
}

// Builds and drives a signal purely through the registry, as a script would: find the class,
// create an instance, read its dispatch field as a function and call it.
TEST(FlxSignal, ReachableByName) {
  const runtime::ClassInfo* cls = runtime::Registry::findClass("flixel.util._FlxSignal.FlxSignal1");
  ASSERT_NE(cls, nullptr);
  Ref<runtime::Object> obj = cls->create();
  auto* signal = dynamic_cast<FlxBaseSignal*>(obj.get());
  ASSERT_NE(signal, nullptr);
  int32_t got = 0;
  // A raw runtime function receives its arguments boxed, so this listener unpacks args[0] itself,
  // where a typed lambda would get an int32_t.
  signal->add(runtime::makeFunction([&](runtime::Args args) {
    got = args[0].asInt();
    return Dynamic();
  }));
  Dynamic dispatch = cls->field(runtime::Symbol("dispatch"))->get(obj.get());
  Dynamic arg(9);
  dispatch.asFunction()->call(runtime::Args(&arg, 1));
  EXPECT_EQ(got, 9);
  ASSERT_NE(cls->method(runtime::Symbol("dispatch1")), nullptr);
  EXPECT_NE(runtime::Registry::findClass("flixel.util._FlxSignal.FlxSignalHandler"), nullptr);
  EXPECT_NE(runtime::Registry::findClass("flixel.util.IFlxSignal"), nullptr);
}

}  // namespace
