/*
 * Checks the forms a next state can take (an instance, a class, a maker function or nothing) and
 * what createInstance makes of them. An instance is handed back as it is, while a class or a maker
 * gives a new state on each call. getConstructor turns a value into one that can be used
 * repeatedly, and InitialState converts to a NextState that builds afresh each time. Values that
 * cannot produce a state raise a runtime::Error, whose exact text is compared.
 */
#include "flixel/util/typeLimit/NextState.h"

#include <gtest/gtest.h>

#include "flixel/GameProbe.h"
#include "flixel/util/typeLimit/InitialState.h"
#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Registry.h"

namespace {

using flixel::FlxState;
using flixel::util::typeLimit::InitialState;
using flixel::util::typeLimit::NextState;
using probe::ProbeState;
using runtime::Dynamic;
using runtime::Ref;

// Derives without a registry slot of its own: it reports its base's class.
class Unregistered : public ProbeState {};

// Runs createInstance and gives the text of the runtime::Error it raises. Exceptions of other
// types are not caught and fail the calling test.
std::string errorOf(const NextState& next) {
  try {
    NextState::createInstance(next);
  } catch (const runtime::Error& e) {
    return e.what();
  }
  return "";
}

TEST(NextState, InstanceIsUsedOnceAndItsConstructorBuildsFreshOnes) {
  auto state = runtime::make<ProbeState>();
  NextState next = NextState::fromState(state);
  EXPECT_EQ(NextState::createInstance(next).get(), state.get());
  NextState fresh = NextState::getConstructor(next);
  // Both results stay referenced until the comparison, so the second state cannot reuse the first
  // one's address and look identical.
  Ref<FlxState> a = NextState::createInstance(fresh);
  Ref<FlxState> b = NextState::createInstance(fresh);
  EXPECT_NE(a.get(), state.get());
  EXPECT_NE(a.get(), b.get());
  // The static type is only FlxState, so typeid on the object itself is needed to show that the
  // derived class was built.
  EXPECT_EQ(typeid(*a), typeid(ProbeState));
}

TEST(NextState, MakerIsCalledOnEveryUseAndIsItsOwnConstructor) {
  int calls = 0;
  NextState next = NextState::fromMaker([&] {
    ++calls;
    return Ref<FlxState>(runtime::make<ProbeState>());
  });
  NextState again = NextState::getConstructor(next);
  // The very same maker is passed on, not a wrapper around it. The count of 2 below also shows
  // that getConstructor does not call it.
  EXPECT_EQ(again.maker(), next.maker());
  NextState::createInstance(again);
  NextState::createInstance(again);
  EXPECT_EQ(calls, 2);
}

TEST(NextState, ValuesThatYieldNoStateFailClearly) {
  const runtime::ClassInfo* notAState = runtime::Registry::findClass("flixel.FlxBasic");
  // Stops the test if the lookup fails, since the second case would otherwise be built from a null
  // class.
  ASSERT_NE(notAState, nullptr);
  struct Case {
    NextState next;
    std::string error;
  } cases[] = {
      {NextState(), "The next state could not be created: no state, state class or maker was given."},
      {NextState::fromType(notAState),
       "The next state could not be created: the class flixel.FlxBasic did not give a FlxState."},
      {NextState::fromMaker(runtime::makeFunction([](runtime::Args) { return Dynamic(); })),
       "The next state could not be created: the state maker did not give a FlxState."},
  };
  for (const Case& c : cases) EXPECT_EQ(errorOf(c.next), c.error);
}

TEST(NextState, FreshCopyOfAnUnregisteredClassFailsInsteadOfBuildingItsBase) {
  // getConstructor runs outside errorOf's try block, so it has to succeed even for this class; the
  // error is due only when the copy is created.
  NextState fresh = NextState::getConstructor(NextState::fromState(runtime::make<Unregistered>()));
  EXPECT_EQ(errorOf(fresh), "A fresh copy of this state cannot be made: its class is not registered.");
}

TEST(NextState, DynamicFormsAsScriptsPassThem) {
  const runtime::ClassInfo* type = runtime::Registry::findClass("probe.ProbeState");
  auto state = runtime::make<ProbeState>();
  EXPECT_EQ(NextState(Dynamic(state)).state(), state.get());
  EXPECT_EQ(NextState(Dynamic(type)).type(), type);
  // A number is none of the accepted forms and gives an empty value instead of raising an error.
  EXPECT_TRUE(NextState(Dynamic(3)).isEmpty());
  EXPECT_EQ(typeid(*NextState::createInstance(NextState(Dynamic(type)))), typeid(ProbeState));
}

TEST(InitialState, BuildsAFreshStateOnEveryUse) {
  const runtime::ClassInfo* type = runtime::Registry::findClass("probe.ProbeState");
  NextState next = InitialState::toNextState(InitialState::fromType(type));
  Ref<FlxState> a = NextState::createInstance(next);
  Ref<FlxState> b = NextState::createInstance(next);
  EXPECT_NE(a.get(), b.get());
  // An InitialState with nothing in it converts to an empty NextState, without an error at the
  // conversion.
  EXPECT_TRUE(InitialState::toNextState(InitialState()).isEmpty());
}

}  // namespace
