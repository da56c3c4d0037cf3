/*
 * Checks an interpreter that looks up names in a parent object when the script has no variable of
 * that name. FixtureScreen stands in as the parent: it is registered with the runtime so its
 * members can be found by name, and it counts what reaches it. Each run parses one snippet and
 * executes it on the same interpreter, so variables last from one run to the next within a test.
 * The tests compare the screen, the script's variables and the recorded errors afterwards.
 */
#include "tempra/data/scripts/InterpEX.h"

#include <gtest/gtest.h>

#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Reflect.h"
#include "tempra/data/scripts/IrisErrors.h"
#include "tesmara/hscript/Parser.h"
#include "tesmara/iris/Iris.h"

namespace {

using runtime::Dynamic;
using runtime::Symbol;
using tempra::data::scripts::InterpEX;
using tesmara::iris::Iris;

// A screen with a property, a plain field and a method, counting what
// reaches it.
class FixtureScreen : public runtime::Object {
  RUNTIME_OBJECT(FixtureScreen)
 public:
  double health = 0.5;
  // Tells a write through the property setter from one made straight to the field.
  int32_t setterRuns = 0;
  int32_t curBeat = 10;
  int32_t beeps = 0;
  // Stays null: a field that exists on the parent but holds no value.
  Dynamic nothing;
  double get_health() const { return health; }
  double set_health(double v) {
    ++setterRuns;
    return health = v;
  }
  // Returns the running total, so the result also shows how many earlier calls reached the same
  // object.
  int32_t beep(int32_t times) { return beeps += times; }
};

RUNTIME_REGISTER() {
  using S = FixtureScreen;
  // Health goes through its getter and setter while curBeat is a plain field, so both kinds of
  // access are covered. The last argument to method gives beep a default of 1.
  runtime::ClassBuilder<S>("hostfixture.Screen")
      .property("health", &S::get_health, &S::set_health)
      .field("curBeat", &S::curBeat)
      .field("nothing", &S::nothing)
      .method("beep", &S::beep, {Dynamic(1)});
}

class InterpEXTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedError = iris_test::recordIrisErrors(errors);
    interp = runtime::make<InterpEX>(Dynamic(screen));
  }
  void TearDown() override {
    Iris::error = savedError;
    interp->variables->entries.clear();
  }
  Dynamic run(const std::string& code) {
    return interp->execute(runtime::make<tesmara::hscript::Parser>()->parseString(code, Dynamic("t")));
  }
  // Looks in the script's own table alone, so a name that comes from the parent does not count.
  bool hasVariable(const std::string& name) const { return interp->variables->entries.count(name) > 0; }

  runtime::Ref<FixtureScreen> screen = runtime::make<FixtureScreen>();
  runtime::Ref<InterpEX> interp;
  std::vector<std::string> errors;
  Dynamic savedError;
};

TEST_F(InterpEXTest, BareNamesReachTheParentUnlessTheScriptHasThem) {
  struct Case {
    const char* code;
    double health;      // the screen's afterwards
    int32_t setterRuns;
    const char* result; // of the last expression
    bool scriptHealth;  // whether a script variable "health" exists afterwards
  };
  // Assignment and += write through the parent's setter, as in 0.5 + 2 = 2.5 with one run. ++ and
  // -- read the parent's value but store the result as a script variable: health++ leaves the
  // screen at 0.5 and the script at 1.5. A var declaration hides the parent's field and leaves no
  // entry in the variable table.
  const Case cases[] = {
      {"health", 0.5, 0, "0.5", false},
      {"health = 1; health", 1, 1, "1", false},
      {"health += 2; health", 2.5, 1, "2.5", false},
      {"var health = 5; health = 7; health", 0.5, 0, "7", false},
      {"health++; health", 0.5, 0, "1.5", true},
      {"health = 1; health--; health", 1, 1, "0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    screen->health = 0.5;
    screen->setterRuns = 0;
    // Needed between cases, since the variable left by health++ would hide the screen's field in
    // the next one.
    interp->variables->entries.clear();
    EXPECT_EQ(run(c.code).toString(), c.result);
    EXPECT_DOUBLE_EQ(screen->health, c.health);
    EXPECT_EQ(screen->setterRuns, c.setterRuns);
    EXPECT_EQ(hasVariable("health"), c.scriptHealth);
  }
}

TEST_F(InterpEXTest, AScriptVariableHidesTheParentsFieldOfThatName) {
  interp->variables->entries["curBeat"] = Dynamic(0);
  EXPECT_EQ(run("curBeat += 1; curBeat").asInt(), 1);
  EXPECT_EQ(screen->curBeat, 10);
  // With the variable gone the same name reaches the screen again, so the assignment changes its
  // field and creates no variable.
  interp->variables->entries.erase("curBeat");
  EXPECT_EQ(run("curBeat = 3; curBeat").asInt(), 3);
  EXPECT_EQ(screen->curBeat, 3);
  EXPECT_FALSE(hasVariable("curBeat"));
}

TEST_F(InterpEXTest, MethodsOfTheParentAreCalledByBareNameBoundToIt) {
  // The first call uses the registered default of 1 and the second adds 2. A total of 3 shows that
  // both acted on the same screen.
  EXPECT_EQ(run("beep(); beep(2)").asInt(), 3);
  EXPECT_EQ(screen->beeps, 3);
}

TEST_F(InterpEXTest, AMissingMethodIsReportedAndTheScriptGoesOn) {
  interp->variables->entries["o"] = Dynamic(runtime::make<FixtureScreen>());
  // The method name does not exist on the object. The call is reported and yields null, and the
  // expression after it still runs.
  EXPECT_EQ(run("var r = o.dnace(); r == null ? 'went on' : 'no'").toString(), "went on");
  EXPECT_EQ(errors, (std::vector<std::string>{"Tried to call null function dnace"}));
  // With no error function to take it, the report goes to the console and
  // the script still goes on.
  Iris::error = Dynamic();
  EXPECT_EQ(run("o.dnace(); 'still'").toString(), "still");
}

TEST_F(InterpEXTest, CallingANullValueByNameStillThrows) {
  // Unlike a missing method on an object, a variable that holds null and is called by its bare
  // name stops the script with an exception.
  interp->variables->entries["x"] = Dynamic();
  try {
    run("x()");
    ADD_FAILURE() << "no throw";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Null Function Pointer"), std::string::npos) << e.what();
  }
  // A parent field holding null reads as an unknown name.
  try {
    run("nothing");
    ADD_FAILURE() << "no throw";
  } catch (const runtime::Error& e) {
    EXPECT_NE(std::string(e.what()).find("Unknown variable: nothing"), std::string::npos) << e.what();
  }
}

TEST_F(InterpEXTest, TheFieldListFollowsTheParent) {
  // Reads the list afresh on each call, so it also shows the state after the parent has changed.
  auto names = [&] {
    std::vector<std::string> out;
    for (const Dynamic& d : interp->parentFields->items) out.push_back(d.toString());
    return out;
  };
  for (const char* field : {"health", "curBeat", "beep"}) {
    auto all = names();
    EXPECT_NE(std::find(all.begin(), all.end(), field), all.end()) << field;
    EXPECT_TRUE(interp->isParentField(Symbol(field))) << field;
  }
  // Taking the parent away must empty the field list too, or bare names would still be looked up
  // on nothing.
  runtime::Reflect::setProperty(Dynamic(interp), Symbol("parent"), Dynamic());
  EXPECT_TRUE(names().empty());
  EXPECT_FALSE(interp->isParentField(Symbol("health")));
  // Without a parent it is the plain interpreter.
  EXPECT_THROW(run("health"), runtime::Error);
  // With no parent, assigning to an unknown name makes a script variable, and the old screen keeps
  // its 0.5.
  EXPECT_EQ(run("health = 2; health").asInt(), 2);
  EXPECT_DOUBLE_EQ(screen->health, 0.5);
}

}  // namespace
