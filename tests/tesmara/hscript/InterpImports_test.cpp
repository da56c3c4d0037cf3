// Imports (blocklist, proxies, aliases), static extensions (the default
// entries, entries built from a class, local ones), the type proxy, and what
// a class hidden from scripts looks like through all of them.
#include <gtest/gtest.h>

#include "ScriptRun.h"
#include "runtime/Bind.h"
#include "runtime/Enum.h"
#include "runtime/Map.h"
#include "runtime/ScriptView.h"
#include "runtime/StaticsBuilder.h"
#include "runtime/Type.h"
#include "tesmara/hscript/Tools.h"
#include "tesmara/iris/Iris.h"
#include "tesmara/iris/utils/UsingEntry.h"

namespace {

using namespace hscript_test;
using runtime::Symbol;
using tesmara::iris::Iris;
using tesmara::iris::utils::UsingEntry;

// A class of statics without an "__irisUsing_" map, one whose map restricts
// receivers, one whose map is null, one whose map is no map, a class with
// member defaults, a hidden class and a runtime enumeration.
struct Helpers {
  // As an extension the receiver comes in as the first parameter: 'v'.twice('-') has v = 'v' and a
  // = '-' and gives "v-v". Numbers are turned into text first, so 4 with 0 gives "404".
  static Dynamic twice(const Dynamic& v, const Dynamic& a) { return Dynamic(v.toString() + a.toString() + v.toString()); }
  // A null result counts as a call nobody answered, so 'v'.nothing() ends in the same error as an
  // unknown method.
  static Dynamic nothing(const Dynamic&) { return Dynamic(); }
  // With no parameter to take the receiver, it cannot serve as an extension, though it is still
  // listed among the static fields of the class.
  static Dynamic zero() { return Dynamic("zero"); }
};

// Ignores what it gets and returns something other than null, so that a result of "yes" shows the
// call got through to it.
Dynamic yes(runtime::Args) { return Dynamic("yes"); }

// The two numbers tell how an instance was made: 7 is the member's initial value, and 9 appears
// only after construct has run.
class Defaults : public runtime::Object {
  RUNTIME_OBJECT(Defaults)
 public:
  int32_t value = 7;
  void construct() { value = 9; }
};

// Has a working constructor, so that being hidden is what stands between a script and an instance.
class Hidden : public runtime::Object {
  RUNTIME_OBJECT(Hidden)
 public:
  void construct() {}
};

// These live at file scope because the classes below are given their addresses as static fields.
// typedMap is filled during registration, nullMap stays null, and brokenMap holds a number where a
// map belongs.
Dynamic typedMap, nullMap, brokenMap(3);

// Builds the value that says which receivers a method accepts. The class and enumeration kinds
// carry one argument, and leaving it null means any class or any enumeration; the other kinds are
// made without arguments, so arg is ignored for them.
Dynamic descriptor(runtime::Type::ValueType kind, Dynamic arg = Dynamic()) {
  if (kind == runtime::Type::ValueType::TClass || kind == runtime::Type::ValueType::TEnum)
    return Dynamic(runtime::Type::valueTypeEnum()->createByIndex(static_cast<int>(kind), runtime::Args(&arg, 1)));
  return Dynamic(runtime::Type::valueTypeEnum()->createByIndex(static_cast<int>(kind)));
}

RUNTIME_REGISTER() {
  // The order of registration shows: Type.getClassFields lists twice, nothing and zero in this
  // order.
  runtime::StaticsBuilder("importfixture.Helpers")
      .staticMethod("twice", &Helpers::twice)
      .staticMethod("nothing", &Helpers::nothing)
      .staticMethod("zero", &Helpers::zero);

  using VT = runtime::Type::ValueType;
  // Maps a method's name to the receivers it accepts; it becomes the static map of the Typed class
  // below.
  auto offered = runtime::make<runtime::StringMap>();
  offered->entries["onString"] = descriptor(VT::TClass, Dynamic(runtime::Registry::defineClass("String")));
  offered->entries["onAnyClass"] = descriptor(VT::TClass);
  // The interface covers maps with String keys and with Int keys, and both are tried as receivers.
  offered->entries["onMap"] = descriptor(VT::TClass, Dynamic(runtime::Registry::defineClass("IMap")));
  offered->entries["onEnum"] = descriptor(VT::TEnum);
  offered->entries["onInt"] = descriptor(VT::TInt);
  // A null entry accepts every receiver tried, which differs from having no entry at all.
  offered->entries["onAnything"] = Dynamic();
  typedMap = Dynamic(offered);
  runtime::StaticsBuilder typed("importfixture.Typed");
  // unlisted is registered as a method but has no entry in the map, so a call to it as an
  // extension is refused even though the function exists.
  for (const char* name : {"onString", "onAnyClass", "onMap", "onEnum", "onInt", "onAnything", "unlisted"})
    typed.rawStaticMethod(name, 1, &yes);
  // The field is named by a fixed prefix and the class path with its dots turned into underscores.
  // Renaming a fixture class means changing this name with it.
  typed.staticField("__irisUsing_importfixture_Typed", &typedMap);
  // A null map offers no method, and it does so without a warning, unlike the next class.
  runtime::StaticsBuilder("importfixture.NullMap")
      .rawStaticMethod("f", 1, &yes)
      .staticField("__irisUsing_importfixture_NullMap", &nullMap);
  // The field is there but holds the number 3, which must give a warning and leave f unavailable.
  runtime::StaticsBuilder("importfixture.Broken")
      .rawStaticMethod("f", 1, &yes)
      .staticField("__irisUsing_importfixture_Broken", &brokenMap);

  runtime::ClassBuilder<Defaults>("importfixture.Defaults").constructor<>().field("value", &Defaults::value);
  // The class is registered in the usual way and then hidden through its info, so it exists for
  // the runtime while scripts are told it does not.
  runtime::ScriptView::hide(runtime::ClassBuilder<Hidden>("sandboxfixture.Hidden").constructor<>().info());
  auto* shade = runtime::Registry::defineEnum("importfixture.Shade");
  // Keeps A and B from being added again when the enumeration is already filled, since their
  // positions serve as indexes 0 and 1.
  if (shade->constructors().empty()) {
    shade->addConstructor(Symbol("A"), 0);
    shade->addConstructor(Symbol("B"), 1);
  }
}

struct Case {
  const char* source;
  const char* result;
};

// No interpreter is passed, so each case has to bring its own imports and usings: an alias made in
// one is unknown in the next.
void expectOutcomes(std::initializer_list<Case> cases) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.source), c.result) << c.source;
}

// An alias on a first import gives the class both names, but when the class is already there under
// its own name, a later alias is not added and Spr stays unknown. Importing Type yields its proxy
// and not the runtime's class.
TEST(InterpImports, ImportsMakeClassesVisibleUnderTheirNameAndAlias) {
  expectOutcomes({
      {"import flixel.FlxSprite; FlxSprite", "flixel.FlxSprite"},
      {"import flixel.FlxSprite as Spr; [FlxSprite, Spr]", "[flixel.FlxSprite,flixel.FlxSprite]"},
      {"import flixel.FlxSprite; import flixel.FlxSprite as Spr; Spr", "error: Unknown variable: Spr"},
      {"import flixel.FlxSprite; import flixel.FlxSprite", "flixel.FlxSprite"},
      {"import importfixture.Shade; Shade.B(2)", "B(2)"},
      {"import Type; Type", "tesmara.hscript.proxy.ProxyType"},
  });
}

TEST(InterpImports, AMissingClassWarnsAndTheScriptGoesOn) {
  WarnLog log;
  EXPECT_EQ(outcome("import a.b.Missing;\nimport a.b.Missing as X;\n3"), "Int 3");
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[0], "main:1: Import of class a.b.Missing could not be added");
  EXPECT_EQ(log.messages[1], "main:2: Import named X of class a.b.Missing could not be added");
}

TEST(InterpImports, ABlockedPathIsRefusedEvenWhenListedTwice) {
  // The list is shared by all interpreters and the entry is not taken out afterwards, so the path
  // is one that no other case here imports.
  Iris::addBlocklistImport(Dynamic("blockfixture.a.C"));
  Iris::addBlocklistImport(Dynamic("blockfixture.a.C"));
  // The list keeps duplicates, so this makes sure the path really is there twice before the
  // imports are tried.
  EXPECT_EQ(std::count_if(Iris::blockedImports.begin(), Iris::blockedImports.end(),
                          [](const Dynamic& v) { return v.toString() == "blockfixture.a.C"; }),
            2);
  // Unlike a missing class, which only warns, a blocked one raises an error. The script can catch
  // it and go on, as r = 2 shows.
  expectOutcomes({
      {"import blockfixture.a.C;", "error: You cannot add a blacklisted import, for class blockfixture.a.C"},
      {"import blockfixture.a.C as D;",
       "error: You cannot add a blacklisted import, for class blockfixture.a.C named D"},
      {"var r = 1; try { import blockfixture.a.C; } catch (e:Dynamic) { r = 2; } r", "Int 2"},
  });
}

TEST(InterpImports, ProxiesStandInForTheirPath) {
  // Proxies are shared by all interpreters, so the one in place is kept here and put back below;
  // other tests import Type and expect it.
  Dynamic before = Iris::getProxiedImport("Type");
  Iris::addProxyImport("Type", Dynamic("stand-in"));
  EXPECT_EQ(outcome("import Type; Type"), "String stand-in");
  Iris::addProxyImport("Type", before);
  EXPECT_TRUE(Iris::getProxiedImport("proxyfixture.Never").isNull());
  {
    WarnLog log;
    // An entry that holds null differs from no entry: the import finds the proxy, has nothing to
    // add and warns, and does not fall back to the real class.
    Iris::addProxyImport("flixel.FlxObject", Dynamic());
    EXPECT_EQ(outcome("import flixel.FlxObject; 1"), "Int 1");
    // The entry has to be erased, because storing null again would go on hiding the class from
    // later imports.
    Iris::importProxies.erase("flixel.FlxObject");
    EXPECT_EQ(log.messages.size(), 1u) << "a proxy holding null still replaces the class";
  }
}

// An import belongs to the interpreter and not to a single run, so the second script sees the
// alias the first one made; only the reset takes it away.
TEST(InterpImports, ImportsSurviveExecuteAndGoWithResetVariables) {
  auto interp = runtime::make<Interp>();
  run("import flixel.FlxSprite as Spr;", interp.get());
  EXPECT_EQ(outcome("Spr", interp.get()), "flixel.FlxSprite");
  interp->resetVariables();
  EXPECT_EQ(outcome("Spr", interp.get()), "error: Unknown variable: Spr");
}

// An entry answers only for receivers and functions it knows, and a call left unanswered ends in
// "Null Function Pointer". Thus trim works on a String but not on an array, and count works on
// arrays and maps but not on a plain object. A String's own methods still work beside an entry,
// and hex(4) pads FF to 00FF.
TEST(InterpUsing, DefaultAndClassEntries) {
  expectOutcomes({
      {"using StringTools; ' x '.trim()", "String x"},
      {"using StringTools; var n = 255; n.hex()", "String FF"},
      {"using StringTools; var n = 255; n.hex(4)", "String 00FF"},
      {"using StringTools; 's'.isEof()", "error: Null Function Pointer"},
      {"using StringTools; 'abc'.toUpperCase()", "String ABC"},
      {"using StringTools; [1].trim()", "error: Null Function Pointer"},
      {"using Lambda; [1, 2].count()", "Int 2"},
      {"using Lambda; ['a' => 1, 'b' => 2].count()", "Int 2"},
      {"using Lambda; var o = {}; o.count()", "error: Null Function Pointer"},
      {"using tesmara.iris.utils.Ansi; 'x'.fg(208)", "String \x1b[38;5;208mx"},
      {"using tesmara.iris.utils.Ansi; var n = 5; n.fg(1)", "error: Null Function Pointer"},
      {"import tesmara.iris.ErrorSeverity; using tesmara.iris.ErrorSeverityTools; ErrorSeverity.WARN.getPrefix()",
       "String WARN"},
      {"using importfixture.Helpers; 'v'.twice('-')", "String v-v"},
      {"using importfixture.Helpers; var n = 4; n.twice(0)", "String 404"},
      {"using importfixture.Helpers; 'v'.zero()", "error: Null Function Pointer"},
      {"using importfixture.Helpers; var o = {nothing: function() { return 5; }}; o.nothing()", "Int 5"},
      {"using importfixture.Helpers; 'v'.nothing()", "error: Null Function Pointer"},
      {"'x'.trim()", "error: Null Function Pointer"},
  });
}

TEST(InterpUsing, TypedEntriesCheckTheReceiver) {
  struct Row {
    const char* receiver;
    const char* function;
    bool handled;
  };
  // An instance of a class passes for "any class" but not for String, a plain object is no class
  // instance, an empty array is no map, and 5.5 is no Int.
  const Row rows[] = {
      {"'s'", "onString", true},           {"5", "onString", false},
      {"new importfixture.Defaults()", "onString", false},
      {"new importfixture.Defaults()", "onAnyClass", true},
      {"'s'", "onAnyClass", true},         {"{}", "onAnyClass", false},
      {"['a' => 1]", "onMap", true},       {"[1 => 1]", "onMap", true},
      {"[]", "onMap", false},              {"Shade.A", "onEnum", true},
      {"'s'", "onEnum", false},            {"5", "onInt", true},
      {"5.5", "onInt", false},             {"{}", "onAnything", true},
      {"5", "onAnything", true},           {"'s'", "unlisted", false},
  };
  for (const Row& r : rows) {
    // The receiver goes into a variable first, so that values such as 5 or {} can be followed by a
    // method call.
    std::string source = std::string("import importfixture.Shade; using importfixture.Typed; var v = ") +
                         r.receiver + "; v." + r.function + "()";
    EXPECT_EQ(outcome(source), r.handled ? "String yes" : "error: Null Function Pointer") << source;
  }
}

TEST(InterpUsing, EntriesAreAddedOnceSharedAndWarnedAbout) {
  WarnLog log;
  auto first = runtime::make<Interp>();
  run("using StringTools; using StringTools; using importfixture.Helpers; using importfixture.Helpers;", first.get());
  // Four using lines name two classes, and a repeated one adds nothing.
  ASSERT_EQ(first->usings->get_length(), 2);
  auto second = runtime::make<Interp>();
  run("using importfixture.Helpers;", second.get());
  // Compares the objects themselves: an entry built from a class is made once and handed to later
  // interpreters.
  EXPECT_EQ(second->usings->get(0).asObject(), first->usings->get(1).asObject())
      << "the entry the first interpreter built";
  // Has to come before the scripts below, which do warn.
  EXPECT_TRUE(log.messages.empty());

  EXPECT_EQ(outcome("using unknown.C; 1"), "Int 1");
  EXPECT_EQ(outcome("using importfixture.NullMap; 's'.f()"), "error: Null Function Pointer");
  EXPECT_EQ(outcome("using importfixture.Broken; 's'.f()"), "error: Null Function Pointer");
  // Three scripts but two messages, because the class whose map is null is passed over without
  // one.
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[0], "main:1: Unknown using class unknown.C");
  EXPECT_NE(log.messages[1].find("__irisUsing_importfixture_Broken is not a map"), std::string::npos)
      << log.messages[1];
}

// The first entry of a name is the one used. Had the new one won, trim would give "yes" instead of
// "x".
TEST(InterpUsing, ALaterGlobalEntryOfTheSameNameStandsBehind) {
  auto shadow = Iris::registerUsingGlobal(Dynamic("StringTools"), Dynamic(runtime::makeFunction(&yes)));
  runtime::Array* entries = Iris::registeredUsingEntries.asArray();
  ASSERT_TRUE(entries);
  // New entries are appended, which is what keeps this one behind the default of the same name.
  EXPECT_EQ(entries->items.back().asObject(), shadow.get());
  EXPECT_EQ(outcome("using StringTools; ' x '.trim()"), "String x");
}

TEST(InterpUsing, ALocalEntryChangesOnlyItsInterpreter) {
  auto a = runtime::make<Interp>();
  auto b = runtime::make<Interp>();
  // Taken before the local entry is added, to show at the end that the shared list has not grown.
  size_t registered = Iris::registeredUsingEntries.asArray()->items.size();
  // The function gets the receiver, the method's name and the arguments. It answers to zap only,
  // 'x' with two arguments giving "x2", and returns null for other names, so trim stays unknown.
  // The block in the second argument sets the variable before the script runs.
  run("interp.registerUsingLocal('zapper', function(o, f, args) return f == 'zap' ? o + args.length : null);",
      [&] {
        a->setVar("interp", Dynamic(a));
        return a.get();
      }());
  EXPECT_EQ(outcome("'x'.zap(1, 2)", a.get()), "String x2");
  EXPECT_EQ(outcome("'x'.trim()", a.get()), "error: Null Function Pointer");
  // The other interpreter was made before the entry was added and must still not know zap.
  EXPECT_EQ(outcome("'x'.zap()", b.get()), "error: Null Function Pointer");
  EXPECT_EQ(Iris::registeredUsingEntries.asArray()->items.size(), registered);
  // The script reached its interpreter through a variable of its own: drop
  // that self-reference so the interpreter goes with the test.
  a->setVar("interp", Dynamic());
}

TEST(InterpUsing, AReplacedRegistryIsSkippedWithAWarning) {
  // Holds the shared list so that it can be put back, and lends one real entry to the second
  // replacement.
  Dynamic saved = Iris::registeredUsingEntries;
  WarnLog log;
  // First a value that is no array, then an array whose first element is no entry but whose second
  // is. Each must cost one warning and leave trim working.
  for (Dynamic wrong : {Dynamic(3), Dynamic(runtime::makeArray({Dynamic(4), saved.asArray()->items[0]}))}) {
    Iris::registeredUsingEntries = wrong;
    EXPECT_EQ(outcome("using StringTools; ' x '.trim()"), "String x");
  }
  // Put back before the checks, since a failed ASSERT leaves the test at once and later tests
  // would then meet the replaced list.
  Iris::registeredUsingEntries = saved;
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_NE(log.messages[0].find("Iris.registeredUsingEntries is not an array"), std::string::npos);
  EXPECT_NE(log.messages[1].find("which is not a UsingEntry"), std::string::npos);
}

// The functions take values of script enumerations and runtime ones alike. enumEq compares
// constructor and arguments, so two separate Green(1) are equal and Green(2) is not. getEnumName
// accepts a value, as with Color.Red, or the enumeration itself, as with Shade.
// createEmptyInstance skips construct and leaves 7, while createInstance runs it and gives 9.
TEST(ProxyType, EnumerationFunctionsAnswerForScriptAndRuntimeValues) {
  expectOutcomes({
      {"import Type; enum Color { Red; Green(v); }\n"
       "var r = [Type.enumIndex(Color.Green(1)), Type.enumConstructor(Color.Red), Type.enumParameters(Color.Green(2)),\n"
       " Type.getEnumName(Color.Red), Type.enumEq(Color.Green(1), Color.Green(1)),\n"
       " Type.enumEq(Color.Green(1), Color.Green(2))]; r",
       "[1,Red,[2],Color,true,false]"},
      {"import Type; import importfixture.Shade;\n"
       "[Type.enumIndex(Shade.B(3)), Type.enumConstructor(Shade.A), Type.enumParameters(Shade.B(3)),\n"
       " Type.getEnumName(Shade), Type.enumEq(Shade.B(3), Shade.B(3)), Type.enumEq(Shade.B(3), Shade.A)]",
       "[1,A,[3],importfixture.Shade,true,false]"},
      {"import Type; import importfixture.Shade; import importfixture.Helpers;\n"
       "[Type.getEnumConstructs(Shade), Type.getClassFields(Helpers)]",
       "[[A,B],[twice,nothing,zero]]"},
      {"import Type; import importfixture.Defaults; Type.createEmptyInstance(Defaults).value", "Int 7"},
      {"import Type; import importfixture.Defaults; Type.createInstance(Defaults, []).value", "Int 9"},
      {"import Type; Type.getClassName(Type.getClass('s'))", "String String"},
  });
}

// The message names the function and shows the value it was given, null included. The last case
// checks that a script can catch the error.
TEST(ProxyType, TheWrongKindOfValueIsAScriptError) {
  expectOutcomes({
      {"import Type; Type.enumIndex(5)", "error: ProxyType.enumIndex expects an enumeration value, not 5"},
      {"import Type; Type.enumConstructor('s')", "error: ProxyType.enumConstructor expects an enumeration value, not s"},
      {"import Type; Type.enumParameters(null)",
       "error: ProxyType.enumParameters expects an enumeration value, not null"},
      {"import Type; Type.getEnumName(1)",
       "error: ProxyType.getEnumName expects an enumeration or a script enum value, not 1"},
      {"import Type; Type.enumEq(1, 1)", "error: ProxyType.enumEq expects enumeration values, not 1"},
      {"import Type; var r = 0; try Type.enumIndex(5) catch (e:Dynamic) r = 1; r", "Int 1"},
  });
}

TEST(Sandbox, AHiddenClassIsOutOfReachEverywhere) {
  WarnLog log;
  // Makes an interpreter that reaches the runtime's own Type class under another name, so that
  // hiding is checked there as well as through the proxy that import gives.
  auto withRuntimeType = [] {
    auto interp = runtime::make<Interp>();
    interp->setVar("RuntimeType", Dynamic(runtime::Registry::findClass("Type")));
    return interp;
  };
  // Import and using warn and go on, new and the typedef fail as for a name that does not exist,
  // and resolveClass returns null. None of them tells a hidden class from a missing one.
  expectOutcomes({
      {"import sandboxfixture.Hidden; 1", "Int 1"},
      {"new sandboxfixture.Hidden()", "error: Unknown variable: sandboxfixture.Hidden"},
      {"using sandboxfixture.Hidden; 1", "Int 1"},
      {"typedef H = sandboxfixture.Hidden; H", "error: Unknown variable: sandboxfixture"},
      {"import Type; Type.resolveClass('sandboxfixture.Hidden')", "null"},
  });
  // The temporary interpreter lives until the end of this full expression, so the raw pointer is
  // valid throughout the run.
  EXPECT_EQ(outcome("RuntimeType.resolveClass('sandboxfixture.Hidden')", withRuntimeType().get()), "null");
  EXPECT_TRUE(tesmara::hscript::Tools::getClass("sandboxfixture.Hidden").isNull());
  // Only the import and the using warn, with the same wording as for a class that is not there.
  ASSERT_EQ(log.messages.size(), 2u);
  EXPECT_EQ(log.messages[0], "main:1: Import of class sandboxfixture.Hidden could not be added");
  EXPECT_EQ(log.messages[1], "main:1: Unknown using class sandboxfixture.Hidden");
}

}  // namespace
