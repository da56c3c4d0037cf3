// What scripts reach of the runtime by name: String members in UTF-16
// units, Array's sort, map and filter, the map classes, the classes of
// statics Std, Math, StringTools, Lambda and Type with the value-kind
// descriptor, enumeration constructors read as fields, and texts of values
// that contain themselves.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Registry.h"
#include "runtime/ScriptView.h"
#include "runtime/StringTools.h"
#include "runtime/Serializer.h"
#include "runtime/Type.h"
#include "runtime/Unserializer.h"

namespace {

using runtime::Args;
using runtime::Dynamic;
using runtime::Symbol;

class Widget : public runtime::Object {
  RUNTIME_OBJECT(Widget)
};
class Hidden : public runtime::Object {
  RUNTIME_OBJECT(Hidden)
};
enum class Mode { On, Off };

// The tests find these types by their registered names. Widget and Hidden are registered alike, so
// what differs between them in the tests comes from the hiding. `Of` takes two parameters and is
// added only while the enumeration has no constructors, which leaves one that already has it
// unchanged.
RUNTIME_REGISTER() {
  runtime::ClassBuilder<Widget>("librarytest.Widget").constructor<>();
  runtime::ScriptView::hide(runtime::ClassBuilder<Hidden>("librarytest.Hidden").constructor<>().info());
  runtime::defineEnum<Mode>("librarytest.Mode", {"On", "Off"});
  auto* pair = runtime::Registry::defineEnum("librarytest.Pair");
  if (pair->constructors().empty()) pair->addConstructor(Symbol("Of"), 2);
}

// Calls `name` on `target` (a value, or a class of statics by name).
Dynamic call(const Dynamic& target, const char* name, std::vector<Dynamic> args = {}) {
  // Goes by name through Reflect, the way a script reaches a member, and not through the C++
  // functions directly.
  return runtime::Reflect::call(target, Symbol(name), args);
}

Dynamic statics(const char* cls) { return Dynamic(runtime::Registry::findClass(cls)); }

Dynamic array(std::vector<Dynamic> items) { return Dynamic(runtime::makeArray(std::move(items))); }

// The one splitter the readers share (atlas and chart-event texts, save
// names, editor fields): every separator makes a piece, empty ones kept.
TEST(ScriptLibrary, SplitTextKeepsEveryPieceBetweenSeparators) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // The number of pieces is the number of separators plus one: ",a," has two and gives three
  // pieces, and an empty text gives one empty piece. Spaces are not trimmed.
  const Case cases[] = {
      {"", {""}},          {"a", {"a"}},          {"a,b", {"a", "b"}},
      {",a,", {"", "a", ""}}, {",,", {"", "", ""}}, {"a, b", {"a", " b"}},
  };
  for (const Case& c : cases) EXPECT_EQ(runtime::splitText(c.text, ','), c.pieces) << '"' << c.text << '"';
}

TEST(ScriptLibrary, StringMembersCountUtf16Units) {
  struct Case {
    const char* text;
    const char* member;
    std::vector<Dynamic> args;
    Dynamic result;
  };
  // In "é😀x" the é is unit 0, the emoji takes units 1 and 2 as the surrogates 55357 and 56832, and
  // x is unit 3, so index 4 is past the end and gives null. The second argument of substr is a
  // length, that of substring an end, and substring(3, 0) swaps its bounds. For lastIndexOf it is
  // the last place where a match may start: "b" stands at 1 and 4, so a limit of 3 finds 1.
  const Case cases[] = {
      {"é😀x", "charCodeAt", {Dynamic(1)}, Dynamic(55357)},
      {"é😀x", "charCodeAt", {Dynamic(2)}, Dynamic(56832)},
      {"é😀x", "charCodeAt", {Dynamic(4)}, Dynamic()},
      {"é😀x", "charAt", {Dynamic(3)}, Dynamic("x")},
      {"é😀x", "indexOf", {Dynamic("x")}, Dynamic(3)},
      {"abcabc", "indexOf", {Dynamic("c"), Dynamic(3)}, Dynamic(5)},
      {"abcabc", "lastIndexOf", {Dynamic("b")}, Dynamic(4)},
      {"abcabc", "lastIndexOf", {Dynamic("b"), Dynamic(3)}, Dynamic(1)},
      {"abcabc", "lastIndexOf", {Dynamic("z")}, Dynamic(-1)},
      {"é😀x", "substr", {Dynamic(1), Dynamic(2)}, Dynamic("😀")},
      {"é😀x", "substring", {Dynamic(3), Dynamic(0)}, Dynamic("é😀")},
      {"abc", "substring", {Dynamic(1)}, Dynamic("bc")},
      {"ÀbÇ", "toLowerCase", {}, Dynamic("àbç")},
      {"àbç", "toUpperCase", {}, Dynamic("ÀBÇ")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(call(Dynamic(c.text), c.member, c.args), c.result) << c.text << "." << c.member;
  EXPECT_EQ(runtime::Reflect::getProperty(Dynamic("é😀x"), Symbol("length")), Dynamic(4));
  EXPECT_EQ(call(Dynamic("a--b--"), "split", {Dynamic("--")}).toString(), "[a,b,]");
  // An empty separator cuts between units, not characters: one piece for é and two for the emoji.
  EXPECT_EQ(call(Dynamic("é😀"), "split", {Dynamic("")}).asArray()->get_length(), 3);
  EXPECT_TRUE(runtime::Reflect::hasField(Dynamic("x"), Symbol("charAt")));
  // An unknown member reads as null instead of throwing.
  EXPECT_TRUE(runtime::Reflect::getProperty(Dynamic("x"), Symbol("nope")).isNull());
  // The same method of equal texts is the same listener.
  EXPECT_EQ(runtime::Reflect::getProperty(Dynamic("ab"), Symbol("charAt")),
            runtime::Reflect::getProperty(Dynamic(std::string("a") + "b"), Symbol("charAt")));
}

TEST(ScriptLibrary, ArraySortMapFilter) {
  Dynamic a = array({Dynamic(3), Dynamic(1), Dynamic(2), Dynamic(1)});
  auto byValue = runtime::makeFunction([](Args x) { return Dynamic(x[0].asInt() - x[1].asInt()); });
  // Sorts the array in place, while map and filter return new ones.
  call(a, "sort", {Dynamic(byValue)});
  EXPECT_EQ(a.toString(), "[1,1,2,3]");
  auto twice = runtime::makeFunction([](Args x) { return Dynamic(x[0].asInt() * 2); });
  EXPECT_EQ(call(a, "map", {Dynamic(twice)}).toString(), "[2,2,4,6]");
  auto odd = runtime::makeFunction([](Args x) { return Dynamic(x[0].asInt() % 2 == 1); });
  // Also shows that map left `a` alone: had it stored [2,2,4,6] there, no odd item would remain.
  EXPECT_EQ(call(a, "filter", {Dynamic(odd)}).toString(), "[1,1,3]");
}

TEST(ScriptLibrary, SortIsStableAndSafeWhateverTheComparisonDoes) {
  // Equal keys keep their order.
  auto pairs = runtime::makeArray();
  // The key i % 3 makes three groups of equal keys, and the second item records the order of
  // insertion, which the comparison does not look at.
  for (int i = 0; i < 40; ++i) pairs->push(array({Dynamic(i % 3), Dynamic(i)}));
  pairs->sort([](const Dynamic& x, const Dynamic& y) {
    return x.asArray()->get(0).asInt() - y.asArray()->get(0).asInt();
  });
  for (int i = 1; i < 40; ++i) {
    auto* p = pairs->get(i - 1).asArray();
    auto* q = pairs->get(i).asArray();
    // Equal keys stand together after the sort, so comparing neighbours is enough to prove the
    // order of a whole group.
    if (p->get(0) == q->get(0)) {
      EXPECT_LT(p->get(1).asInt(), q->get(1).asInt());
    }
  }
  // A random answer still gives back every item once.
  std::mt19937 random(3);
  auto items = runtime::makeArray();
  for (int i = 0; i < 1000; ++i) items->push(Dynamic(i));
  // Answers -1, 0 or 1 without looking at the items, so it is no consistent order. std::sort has
  // undefined behaviour with such a comparison; the array's sort has to cope with it. The fixed
  // seed repeats the same answers in each run.
  items->sort([&](const Dynamic&, const Dynamic&) { return static_cast<int>(random() % 3) - 1; });
  std::vector<bool> seen(1000);
  // The values 0 to 999 serve as indices, so a lost item leaves its flag false and the count falls
  // below 1000.
  for (const Dynamic& v : items->items) seen[static_cast<size_t>(v.asInt())] = true;
  EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 1000);
  // A comparison that throws leaves the items as they were.
  auto three = runtime::makeArray({Dynamic(3), Dynamic(1), Dynamic(2)});
  // The return type must be written out: a body that only throws would be deduced as void, which
  // does not fit a comparison.
  EXPECT_THROW(three->sort([](const Dynamic&, const Dynamic&) -> int { throw runtime::Error("stop"); }),
               runtime::Error);
  EXPECT_EQ(Dynamic(three).toString(), "[3,1,2]");
}

TEST(ScriptLibrary, MapsByName) {
  for (const char* name : {"StringMap", "IntMap", "ObjectMap", "EnumValueMap"}) {
    const runtime::ClassInfo* cls = runtime::Registry::findClass(name);
    // Stops the test here on a missing class, since the next line dereferences the pointer.
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_TRUE(cls->isA(runtime::Registry::findClass("IMap"))) << name;
  }
  Dynamic m(runtime::Registry::findClass("StringMap")->create());
  call(m, "set", {Dynamic("a"), Dynamic(1)});
  call(m, "set", {Dynamic("b"), Dynamic(2)});
  EXPECT_EQ(call(m, "get", {Dynamic("b")}), Dynamic(2));
  EXPECT_EQ(call(m, "exists", {Dynamic("a")}), Dynamic(true));
  EXPECT_EQ(call(m, "remove", {Dynamic("a")}), Dynamic(true));
  EXPECT_EQ(call(m, "exists", {Dynamic("a")}), Dynamic(false));
  // Only "b" is left by now, so the checks on both iterators do not depend on the order in which
  // the map walks its entries.
  Dynamic values = call(m, "iterator");
  EXPECT_EQ(call(values, "next"), Dynamic(2));
  EXPECT_EQ(call(values, "hasNext"), Dynamic(false));
  Dynamic keys = call(m, "keys");
  EXPECT_EQ(call(keys, "next"), Dynamic("b"));
}

TEST(ScriptLibrary, ObjectMapKeysTextsByContentAndRefusesOtherValues) {
  runtime::ObjectMap m;
  auto widget = runtime::make<Widget>();
  // Joined at run time so that the key is a different string object from the literal "key" used to
  // look it up. The widget is found again through the same object.
  m.set(Dynamic(std::string("ke") + "y"), Dynamic(1));
  m.set(Dynamic(widget), Dynamic(2));
  EXPECT_EQ(m.get(Dynamic("key")), Dynamic(1));
  EXPECT_EQ(m.get(Dynamic(widget)), Dynamic(2));
  EXPECT_EQ(m.size(), 2u);
  // Numbers and null are refused as keys when storing, but asking for them is no error: get gives
  // null and exists gives false.
  EXPECT_THROW(m.set(Dynamic(5), Dynamic(3)), runtime::Error);
  EXPECT_THROW(m.set(Dynamic(), Dynamic(3)), runtime::Error);
  EXPECT_TRUE(m.get(Dynamic(5)).isNull());
  EXPECT_FALSE(m.exists(Dynamic()));
  // Texts survive a save file.
  auto saved = runtime::make<runtime::ObjectMap>();
  saved->set(Dynamic("t"), Dynamic(4));
  Dynamic back = runtime::Unserializer::run(runtime::Serializer::run(Dynamic(saved)));
  EXPECT_EQ(back.as<runtime::ObjectMap>()->get(Dynamic("t")), Dynamic(4));
}

TEST(ScriptLibrary, EnumValueMapComparesKeysStructurally) {
  const runtime::EnumInfo* pair = runtime::Registry::findEnum("librarytest.Pair");
  // Builds a new value at each call, so two equal keys are never the same object. Index 0 is `Of`,
  // the only constructor.
  auto of = [&](int a, int b) {
    Dynamic args[] = {Dynamic(a), Dynamic(b)};
    return Dynamic(pair->createByIndex(0, args));
  };
  runtime::EnumValueMap m;
  m.set(of(1, 2), Dynamic("x"));
  m.set(of(1, 2), Dynamic("y"));
  m.set(of(2, 1), Dynamic("z"));
  // The second set of (1, 2) replaced "x" by "y" and added no entry; (2, 1) holds the same numbers
  // in another order and is a key of its own.
  EXPECT_EQ(m.size(), 2u);
  EXPECT_EQ(m.get(of(1, 2)), Dynamic("y"));
  EXPECT_TRUE(m.remove(of(2, 1)));
  EXPECT_THROW(m.set(Dynamic("a"), Dynamic(1)), runtime::Error);
}

TEST(ScriptLibrary, EnumerationsGiveTheirConstructorsAsFields) {
  Dynamic mode(runtime::Registry::findEnum("librarytest.Mode"));
  EXPECT_EQ(runtime::Reflect::getProperty(mode, Symbol("Off")), runtime::toDynamic(Mode::Off));
  EXPECT_TRUE(runtime::Reflect::hasField(mode, Symbol("On")));
  EXPECT_TRUE(runtime::Reflect::getProperty(mode, Symbol("Nope")).isNull());
  Dynamic pair(runtime::Registry::findEnum("librarytest.Pair"));
  // A constructor without parameters, such as Off, reads as the value itself; one with parameters
  // reads as a function that makes the value and checks the number of its arguments.
  Dynamic of = runtime::Reflect::getProperty(pair, Symbol("Of"));
  ASSERT_TRUE(of.asFunction());
  EXPECT_EQ(of.asFunction()->argCount(), 2);
  Dynamic one = call(pair, "Of", {Dynamic(1), Dynamic(2)});
  EXPECT_EQ(one, call(pair, "Of", {Dynamic(1), Dynamic(2)}));
  EXPECT_THROW(call(pair, "Of", {Dynamic(1)}), runtime::Error);
}

TEST(ScriptLibrary, StdAndMath) {
  struct Case {
    const char* cls;
    const char* name;
    std::vector<Dynamic> args;
    Dynamic result;
  };
  // The negative cases tell the roundings apart: int cuts towards zero (-2.7 to -2), floor goes
  // down (-1.5 to -2), and round takes a half upwards (-1.5 to -1). parseInt skips leading space
  // and reads the 0x form, 1 * 16 + 15 = 31, and gives null without a number. parseFloat stops at
  // the first character that does not fit, so "2.5e1z" is 25.
  const Case cases[] = {
      {"Std", "string", {Dynamic()}, Dynamic("null")},
      {"Std", "string", {array({Dynamic(1)})}, Dynamic("[1]")},
      {"Std", "int", {Dynamic(-2.7)}, Dynamic(-2)},
      {"Std", "parseInt", {Dynamic(" 0x1F")}, Dynamic(31)},
      {"Std", "parseInt", {Dynamic("x")}, Dynamic()},
      {"Std", "parseFloat", {Dynamic("2.5e1z")}, Dynamic(25)},
      {"Std", "isOfType", {Dynamic(3), statics("Int")}, Dynamic(true)},
      {"Std", "isOfType", {Dynamic("3"), statics("Int")}, Dynamic(false)},
      {"Std",
       "isOfType",
       {runtime::toDynamic(Mode::On), Dynamic(runtime::Registry::findEnum("librarytest.Mode"))},
       Dynamic(true)},
      {"Std", "random", {Dynamic(0)}, Dynamic(0)},
      {"Math", "floor", {Dynamic(-1.5)}, Dynamic(-2)},
      {"Math", "ceil", {Dynamic(1.2)}, Dynamic(2)},
      {"Math", "round", {Dynamic(-1.5)}, Dynamic(-1)},
      {"Math", "abs", {Dynamic(-3)}, Dynamic(3)},
      {"Math", "max", {Dynamic(2), Dynamic(7)}, Dynamic(7)},
      {"Math", "pow", {Dynamic(2), Dynamic(10)}, Dynamic(1024)},
      {"Math", "isNaN", {Dynamic(std::nan(""))}, Dynamic(true)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(call(statics(c.cls), c.name, c.args), c.result) << c.cls << "." << c.name;
  // NaN is not equal even to itself, so this result cannot stand in the table, which compares with
  // EXPECT_EQ.
  EXPECT_TRUE(std::isnan(call(statics("Math"), "min", {Dynamic(1), Dynamic(std::nan(""))}).asFloat()));
  EXPECT_NEAR(runtime::Reflect::getProperty(statics("Math"), Symbol("PI")).asFloat(), M_PI, 1e-12);
  // Both upper bounds are exclusive: Std.random(3) gives 0, 1 or 2. A hundred draws can only test
  // the range, not the spread.
  for (int i = 0; i < 100; ++i) {
    double r = call(statics("Math"), "random").asFloat();
    EXPECT_TRUE(r >= 0 && r < 1);
    int32_t n = call(statics("Std"), "random", {Dynamic(3)}).asInt();
    EXPECT_TRUE(n >= 0 && n < 3);
  }
}

TEST(ScriptLibrary, StringTools) {
  struct Case {
    const char* name;
    std::vector<Dynamic> args;
    Dynamic result;
  };
  // hex takes a negative number as its 32 bits, so -1 is eight F's. Replacing an empty text puts
  // the new one between the characters. Padding adds whole copies until the length is reached and
  // cuts nothing off: "5" grows to "5ab" and then to "5abab", one longer than the 4 asked for. An
  // empty pad returns the text as it is, because no number of copies would reach the length.
  const Case cases[] = {
      {"trim", {Dynamic(" \t x y\n ")}, Dynamic("x y")},
      {"ltrim", {Dynamic("  x ")}, Dynamic("x ")},
      {"rtrim", {Dynamic("  x ")}, Dynamic("  x")},
      {"hex", {Dynamic(255)}, Dynamic("FF")},
      {"hex", {Dynamic(-1)}, Dynamic("FFFFFFFF")},
      {"hex", {Dynamic(10), Dynamic(4)}, Dynamic("000A")},
      {"replace", {Dynamic("a.b.c"), Dynamic("."), Dynamic("::")}, Dynamic("a::b::c")},
      {"replace", {Dynamic("ab"), Dynamic(""), Dynamic("-")}, Dynamic("a-b")},
      {"startsWith", {Dynamic("hello"), Dynamic("he")}, Dynamic(true)},
      {"endsWith", {Dynamic("hello"), Dynamic("lo")}, Dynamic(true)},
      {"endsWith", {Dynamic("lo"), Dynamic("hello")}, Dynamic(false)},
      {"contains", {Dynamic("hello"), Dynamic("ll")}, Dynamic(true)},
      {"lpad", {Dynamic("5"), Dynamic("0"), Dynamic(3)}, Dynamic("005")},
      {"rpad", {Dynamic("5"), Dynamic("ab"), Dynamic(4)}, Dynamic("5abab")},
      {"lpad", {Dynamic("5"), Dynamic(""), Dynamic(9)}, Dynamic("5")},
      {"isSpace", {Dynamic("a b"), Dynamic(1)}, Dynamic(true)},
  };
  for (const Case& c : cases) EXPECT_EQ(call(statics("StringTools"), c.name, c.args), c.result) << c.name;
}

TEST(ScriptLibrary, LambdaWalksAnythingIterable) {
  Dynamic lambda = statics("Lambda");
  Dynamic items = array({Dynamic(1), Dynamic(2), Dynamic(3)});
  auto m = runtime::make<runtime::IntMap>();
  // Walking a map gives its values, not its keys: the result is 70 and never 7.
  m->entries[7] = Dynamic(70);
  auto big = runtime::makeFunction([](Args x) { return Dynamic(x[0].asInt() > 1); });
  auto sum = runtime::makeFunction([](Args x) { return Dynamic(x[0].asInt() + x[1].asInt()); });
  // `big` accepts 2 and 3 of the items 1, 2, 3. So count gives 2, exists is true, foreach is false
  // because of the 1, and find returns the item 2, where indexOf returns a position. fold starts
  // from its last argument: 10 + 1 + 2 + 3 = 16.
  EXPECT_EQ(call(lambda, "count", {items}), Dynamic(3));
  EXPECT_EQ(call(lambda, "count", {items, Dynamic(big)}), Dynamic(2));
  EXPECT_EQ(call(lambda, "count", {Dynamic(m)}), Dynamic(1));
  EXPECT_EQ(call(lambda, "array", {Dynamic(m)}).toString(), "[70]");
  EXPECT_EQ(call(lambda, "has", {items, Dynamic(2)}), Dynamic(true));
  EXPECT_EQ(call(lambda, "exists", {items, Dynamic(big)}), Dynamic(true));
  EXPECT_EQ(call(lambda, "foreach", {items, Dynamic(big)}), Dynamic(false));
  EXPECT_EQ(call(lambda, "filter", {items, Dynamic(big)}).toString(), "[2,3]");
  EXPECT_EQ(call(lambda, "fold", {items, Dynamic(sum), Dynamic(10)}), Dynamic(16));
  EXPECT_EQ(call(lambda, "find", {items, Dynamic(big)}), Dynamic(2));
  EXPECT_EQ(call(lambda, "indexOf", {items, Dynamic(3)}), Dynamic(2));
  EXPECT_EQ(call(lambda, "empty", {array({})}), Dynamic(true));
  // An iterator can be walked directly, without the container it came from.
  EXPECT_EQ(call(lambda, "count", {call(items, "iterator")}), Dynamic(3));
  EXPECT_THROW(call(lambda, "count", {Dynamic(5)}), runtime::Error);
}

TEST(ScriptLibrary, TypeForScriptsHidesWhatTheScriptViewHides) {
  Dynamic type = statics("Type");
  auto widget = runtime::make<Widget>();
  auto hidden = runtime::make<Hidden>();
  const runtime::ClassInfo* widgetClass = runtime::Registry::findClass("librarytest.Widget");
  EXPECT_EQ(call(type, "getClass", {Dynamic(widget)}), Dynamic(widgetClass));
  EXPECT_EQ(call(type, "getClassName", {Dynamic(widgetClass)}), Dynamic("librarytest.Widget"));
  EXPECT_EQ(call(type, "resolveClass", {Dynamic("librarytest.Widget")}), Dynamic(widgetClass));
  // A hidden class answers as an unknown one would. Its instance gives null as well, so a script
  // that was handed the object cannot get from it to the class.
  EXPECT_TRUE(call(type, "resolveClass", {Dynamic("librarytest.Hidden")}).isNull());
  EXPECT_TRUE(call(type, "getClass", {Dynamic(hidden)}).isNull());
  // Here the class comes straight from the Registry, which still finds it, so createInstance has
  // to refuse by itself and cannot rely on resolveClass.
  EXPECT_THROW(
      call(type, "createInstance", {Dynamic(runtime::Registry::findClass("librarytest.Hidden")), array({})}),
      runtime::Error);
  EXPECT_NE(call(type, "createInstance", {Dynamic(widgetClass), array({})}).as<Widget>(), nullptr);
  Dynamic mode(runtime::Registry::findEnum("librarytest.Mode"));
  EXPECT_EQ(call(type, "getEnumConstructs", {mode}).toString(), "[On,Off]");
  EXPECT_EQ(call(type, "allEnums", {mode}).toString(), "[On,Off]");
  // Null stands for an empty argument list, which fits a constructor without parameters.
  EXPECT_EQ(call(type, "createEnum", {mode, Dynamic("Off"), Dynamic()}), runtime::toDynamic(Mode::Off));
  // Indices follow the order of the names in defineEnum: On is 0 and Off is 1.
  EXPECT_EQ(call(type, "enumIndex", {runtime::toDynamic(Mode::Off)}), Dynamic(1));
  EXPECT_EQ(call(type, "enumConstructor", {runtime::toDynamic(Mode::Off)}), Dynamic("Off"));
}

TEST(ScriptLibrary, TheValueKindDescriptorComparesStructurally) {
  Dynamic type = statics("Type");
  auto kind = [&](const Dynamic& v) { return call(type, "typeof", {v}); };
  EXPECT_EQ(kind(Dynamic()).toString(), "TNull");
  EXPECT_EQ(kind(Dynamic(1)).toString(), "TInt");
  EXPECT_EQ(kind(Dynamic(1.5)).toString(), "TFloat");
  EXPECT_EQ(kind(Dynamic(true)).toString(), "TBool");
  EXPECT_EQ(kind(Dynamic(runtime::makeAnon())).toString(), "TObject");
  EXPECT_EQ(kind(Dynamic(runtime::makeFunction([](Args) { return Dynamic(); }))).toString(), "TFunction");
  EXPECT_EQ(kind(Dynamic("s")).toString(), "TClass(String)");
  EXPECT_EQ(kind(runtime::toDynamic(Mode::On)).toString(), "TEnum(librarytest.Mode)");
  // Two widgets give two separate descriptors, which are equal because they hold the same kind and
  // the same class.
  EXPECT_EQ(kind(Dynamic(runtime::make<Widget>())), kind(Dynamic(runtime::make<Widget>())));
  EXPECT_FALSE(kind(Dynamic("s")) == kind(Dynamic(runtime::make<Widget>())));
  EXPECT_NE(runtime::Registry::findEnum("ValueType"), nullptr);
}

TEST(ScriptLibrary, TextOfContainersThatContainThemselves) {
  auto a = runtime::makeArray();
  a->push(Dynamic(a));
  EXPECT_EQ(Dynamic(a).toString(), "[[...]]");
  auto o = runtime::makeAnon();
  o->set(Symbol("me"), Dynamic(o));
  EXPECT_EQ(Dynamic(o).toString(), "{ me : {...} }");
  // Each container holds a reference to itself, which would otherwise keep it alive after the
  // test.
  a->items.clear();  // break the cycles
  o->set(Symbol("me"), Dynamic());
  // The same array twice side by side is no cycle and is written out both times. Only a container
  // met again inside its own text may be shortened, not one that was merely seen before.
  auto shared = runtime::makeArray({Dynamic(1)});
  EXPECT_EQ(Dynamic(runtime::makeArray({Dynamic(shared), Dynamic(shared)})).toString(), "[[1],[1]]");
}

}  // namespace
