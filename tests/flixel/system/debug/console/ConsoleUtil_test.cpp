/*
 * Runs script commands through the debug console's parser and interpreter and checks what scripts
 * can reach, change and list. A command is parsed into an expression, which the interpreter then
 * evaluates against its locals and its variables; registered objects and functions are entries in
 * those variables. Parser and interpreter are static, so the fixture creates them before each test
 * and drops them afterwards, which keeps aliases from leaking between tests. Two fixture classes,
 * one visible to scripts and one hidden, are registered at startup for the access and field
 * listing tests.
 */
#include "flixel/system/debug/console/ConsoleUtil.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "flixel/FlxG.h"
#include "flixel/system/debug/log/LogStyle.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Anon.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Reflect.h"
#include "runtime/ScriptView.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Printer.h"

namespace {

using flixel::system::debug::console::ConsoleUtil;
using runtime::Dynamic;
using runtime::Ref;
using runtime::Symbol;

// A field `x`, a property `y` with both accessors, an accessor `get_z`
// without a field, and a static named as enumerations list their
// constructors.
class Fielded : public runtime::Object {
  RUNTIME_OBJECT(Fielded)
 public:
  double x = 1;
  double y_ = 2;
  double get_y() const { return y_; }
  // Multiplying by ten makes the setter visible: assigning 4 through it stores 40, while a direct
  // field write would store 4.
  double set_y(double v) { return y_ = v * 10; }
  double get_z() const { return 3; }
  static int32_t constructs;
  static int32_t count;
};
int32_t Fielded::constructs = 0;
int32_t Fielded::count = 0;

class Locked : public runtime::Object {
  RUNTIME_OBJECT(Locked)
 public:
  int32_t secret = 9;
};

RUNTIME_REGISTER() {
  // The property y is registered together with its two accessors, while z has a getter and no
  // field, so a listing has to merge three names into y and derive z from get_z alone.
  runtime::ClassBuilder<Fielded>("consolefixture.Fielded")
      .constructor<>()
      .field("x", &Fielded::x)
      .property("y", &Fielded::get_y, &Fielded::set_y)
      .method("get_y", &Fielded::get_y)
      .method("set_y", &Fielded::set_y)
      .method("get_z", &Fielded::get_z)
      .staticField("__constructs__", &Fielded::constructs)
      .staticField("count", &Fielded::count);
  // Locked gets a constructor and a field like an ordinary class, so when a script is refused, the
  // cause is the hiding and not an incomplete registration.
  runtime::ScriptView::hide(
      runtime::ClassBuilder<Locked>("consolefixture.Locked").constructor<>().field("secret", &Locked::secret).info());
}

class Console : public ::testing::Test {
 protected:
  void SetUp() override { ConsoleUtil::init(); }
  void TearDown() override {
    ConsoleUtil::parser = nullptr;
    ConsoleUtil::interp = nullptr;
  }
  static Dynamic run(const std::string& command) { return ConsoleUtil::runCommand(command); }
  // Looks in the interpreter's variables, not its locals, and dereferences interp, so init must
  // have run.
  static bool registered(const std::string& alias) { return ConsoleUtil::interp->variables->entries.count(alias) > 0; }
};

TEST_F(Console, InitSetsTheParserFlagsAndCommandsRunWithOneSemicolonDropped) {
  EXPECT_TRUE(ConsoleUtil::parser->allowJSON);
  EXPECT_TRUE(ConsoleUtil::parser->allowTypes);
  ASSERT_TRUE(ConsoleUtil::interp);
  EXPECT_EQ(run("1 + 2").asInt(), 3);
  EXPECT_EQ(run("1 + 2;").asInt(), 3);
  // What reaches the parser: only a last ";" goes.
  struct Case {
    const char* command;
    const char* parsed;
  } cases[] = {{"a;;", "a;"}, {"a;", "a"}, {"a", "a"}, {";", ""}, {"a; b;", "a; b"}, {"';'", "';'"}};
  // The parser keeps the text it was given, so its input shows what parseCommand stripped. "a;;"
  // loses one semicolon and ";" becomes empty, while "';'" ends in a quote and is left alone.
  for (const auto& c : cases) {
    ConsoleUtil::parseCommand(c.command);
    EXPECT_EQ(ConsoleUtil::parser->get_input(), c.parsed) << c.command;
  }
  EXPECT_EQ(ConsoleUtil::runExpr(ConsoleUtil::parseCommand("[1, 2, 3].length")).asInt(), 3);
  // An incomplete expression fails while parsing; the unknown name below parses and fails when it
  // is evaluated.
  EXPECT_THROW(ConsoleUtil::parseCommand("1 +"), runtime::Error);
  EXPECT_THROW(run("undefinedName"), runtime::Error);
}

TEST_F(Console, FieldsOfNullRaiseTheInvalidAccessErrorAndFieldsAreProperties) {
  // The alias exists and holds null, so the error comes from the field access and not from an
  // unknown name.
  ConsoleUtil::registerObject("nothing", Dynamic());
  try {
    run("nothing.health");
    // Without this the test would pass silently if the command returned normally.
    ADD_FAILURE() << "no error";
  } catch (const runtime::Error& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("Invalid access to field health"));
  }
  EXPECT_THROW(run("nothing.health = 3"), runtime::Error);
  auto object = runtime::make<Fielded>();
  ConsoleUtil::registerObject("o", Dynamic(object));
  EXPECT_DOUBLE_EQ(run("o.y").asFloat(), 2);
  run("o.y = 4");  // through the setter
  EXPECT_DOUBLE_EQ(object->y_, 40);
  EXPECT_DOUBLE_EQ(run("o.x").asFloat(), 1);
}

TEST_F(Console, RegistrationTakesObjectsAndFunctionsOfTheirKindOnly) {
  struct Case {
    const char* alias;
    Dynamic value;
    bool asObject, asFunction;
  } cases[] = {
      {"five", Dynamic(5), false, false},
      {"yes", Dynamic(true), false, false},
      {"none", Dynamic(), true, false},
      {"text", Dynamic("t"), true, false},
      {"list", Dynamic(runtime::makeArray({Dynamic(1)})), true, false},
      {"anon", Dynamic(runtime::makeAnon()), true, false},
      {"cls", Dynamic(runtime::Type::resolveClass("consolefixture.Fielded")), true, false},
      {"fn", Dynamic(runtime::makeFunction([](runtime::Args) { return Dynamic(7); })), false, true},
  };
  // Numbers and booleans are refused by both calls. Null, strings, arrays, anonymous objects and
  // classes count as objects, and a function is accepted by registerFunction alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.alias);
    ConsoleUtil::registerObject(c.alias, c.value);
    EXPECT_EQ(registered(c.alias), c.asObject);
    // Cleared between the two registrations, so the next check sees the result of registerFunction
    // alone. For refused values such as "five" this also shows that removing an absent alias does
    // no harm.
    ConsoleUtil::removeByAlias(c.alias);
    ConsoleUtil::registerFunction(c.alias, c.value);
    EXPECT_EQ(registered(c.alias), c.asFunction);
    ConsoleUtil::removeByAlias(c.alias);
    EXPECT_FALSE(registered(c.alias));
  }
  // Index 7 is the "fn" row, so a row inserted before it must change this number.
  ConsoleUtil::registerFunction("seven", cases[7].value);
  EXPECT_EQ(run("seven()").asInt(), 7);
  ConsoleUtil::registerObject("none", Dynamic());
  // Tells a registered null from a missing alias, which would throw instead of comparing equal.
  EXPECT_TRUE(run("none == null").asBool());
}

TEST_F(Console, GlobalsListLocalsThenVariables) {
  auto& interp = *ConsoleUtil::interp;
  // Put straight into the locals, because registerObject writes to the variables and could not
  // show which group is listed first.
  interp.locals.set(Symbol("first"), runtime::make<tesmara::hscript::LocalVar>(Dynamic(1), false));
  ConsoleUtil::registerObject("later", Dynamic("x"));
  auto globals = interp.getGlobals();
  ASSERT_FALSE(globals->items.empty());
  EXPECT_EQ(globals->items.front().toString(), "first");
  std::vector<std::string> names;
  for (const auto& n : globals->items) names.push_back(n.toString());
  EXPECT_THAT(names, ::testing::Contains("later"));
  EXPECT_THAT(names, ::testing::Contains("trace"));
  EXPECT_EQ(std::count(names.begin(), names.end(), "first"), 1);

  // toArray drains a script iterator into an array, here 4, 5 and 6.
  auto items = ConsoleUtil::interp->toArray(run("[4, 5, 6].iterator()"));
  ASSERT_EQ(items->items.size(), 3u);
  EXPECT_EQ(items->items[2].asInt(), 6);
}

TEST_F(Console, ParserAndInterpreterReplacedByNameWithTheWrongClassReadNull) {
  const runtime::ClassInfo* console = runtime::Type::resolveClass("flixel.system.debug.console.ConsoleUtil");
  ASSERT_TRUE(console);
  // The array is no parser, and the plain interpreter is the base class of the one the console
  // needs; both are rejected by type, so the properties read null.
  runtime::Reflect::setProperty(Dynamic(console), Symbol("parser"), Dynamic(runtime::makeArray()));
  runtime::Reflect::setProperty(Dynamic(console), Symbol("interp"), Dynamic(runtime::make<tesmara::hscript::Interp>()));
  EXPECT_TRUE(runtime::Reflect::getProperty(Dynamic(console), Symbol("parser")).isNull());
  EXPECT_TRUE(runtime::Reflect::getProperty(Dynamic(console), Symbol("interp")).isNull());
  // The console's own interpreter class is accepted, and the same object comes back, not a copy.
  auto own = runtime::Type::createInstance(runtime::Type::resolveClass("flixel.system.debug.console._ConsoleUtil.Interp"));
  runtime::Reflect::setProperty(Dynamic(console), Symbol("interp"), own);
  EXPECT_EQ(runtime::Reflect::getProperty(Dynamic(console), Symbol("interp")).asObject(), own.asObject());
  EXPECT_TRUE(runtime::Type::isOfType(own, runtime::Type::resolveClass("tesmara.hscript.Interp")));
}

TEST_F(Console, ClassesHiddenFromScriptsStayOutOfReach) {
  // Neither by name nor through an object handed over, where a class
  // scripts may see is made.
  EXPECT_TRUE(run("new consolefixture.Fielded()").as<Fielded>());
  EXPECT_THROW(run("new consolefixture.Locked()"), runtime::Error);
  ConsoleUtil::registerObject("locked", Dynamic(runtime::make<Locked>()));
  // Reading a hidden field gives null and raises no error, unlike constructing the hidden class.
  EXPECT_TRUE(run("locked.secret").isNull());
  // Called here from C++ and not from a script, the listing still reveals nothing of a hidden
  // class.
  EXPECT_TRUE(ConsoleUtil::getFields(ConsoleUtil::interp->variables->entries["locked"]).empty());
  // A script reaching the console by name runs no further than itself.
  ConsoleUtil::registerObject("console", Dynamic(runtime::Type::resolveClass("flixel.system.debug.console.ConsoleUtil")));
  EXPECT_THROW(run("console.runCommand('new consolefixture.Locked()')"), runtime::Error);
  EXPECT_TRUE(run("console.runCommand('locked.secret')").isNull());
}

TEST_F(Console, FieldsFoldAccessorsIntoTheirPropertiesAndSortUnderscoresLast) {
  auto fields = ConsoleUtil::getFields(Dynamic(runtime::make<Fielded>()));
  // A count of exactly 1 catches both a lost name and a duplicate left over from merging y, get_y
  // and set_y.
  for (const char* name : {"x", "y", "z"}) EXPECT_EQ(std::count(fields.begin(), fields.end(), name), 1) << name;
  for (const auto& name : fields) {
    EXPECT_FALSE(name.starts_with("get_")) << name;
    EXPECT_FALSE(name.starts_with("set_")) << name;
  }
  // A class lists its statics, not its instance fields, and "__constructs__" is left out.
  EXPECT_EQ(ConsoleUtil::getFields(Dynamic(runtime::Type::resolveClass("consolefixture.Fielded"))),
            (std::vector<std::string>{"count"}));
  // An accessor without a matching field still contributes its bare name, so get_c becomes c
  // before sorting.
  auto anon = runtime::makeAnon({{Symbol("b"), Dynamic(1)}, {Symbol("a"), Dynamic(2)}, {Symbol("get_c"), Dynamic(3)}});
  EXPECT_EQ(ConsoleUtil::getFields(Dynamic(anon)), (std::vector<std::string>{"a", "b", "c"}));
  for (const Dynamic& nothing : {Dynamic(), Dynamic(5), Dynamic(true)}) EXPECT_TRUE(ConsoleUtil::getFields(nothing).empty());
  // Plain byte order would put "_a" between "A" and "b", as the underscore's code lies between the
  // capitals and the small letters; the sort moves such names to the end.
  EXPECT_EQ(ConsoleUtil::sortFields({"b", "_a", "A", "c"}), (std::vector<std::string>{"A", "b", "c", "_a"}));
  EXPECT_EQ(ConsoleUtil::sortFields({"_b", "_A", "a"}), (std::vector<std::string>{"a", "_A", "_b"}));
}

TEST_F(Console, LogWritesInTheConsoleStyle) {
  using flixel::system::debug::log::LogStyle;
  std::vector<Dynamic> heard;
  auto listener = LogStyle::CONSOLE()->onLog.add([&](Dynamic data, Dynamic) { heard.push_back(data); });
  ConsoleUtil::log(Dynamic("hello"));
  // The style is shared and the listener captures a local by reference, so it is removed before
  // the assertions, which can leave the test early.
  LogStyle::CONSOLE()->onLog.remove(listener);
  ASSERT_EQ(heard.size(), 1u);
  // The listener receives the bare text; the prefix is kept apart in the style.
  EXPECT_EQ(heard[0].toString(), "hello");
  EXPECT_EQ(LogStyle::CONSOLE()->prefix, "> ");
}

}  // namespace
