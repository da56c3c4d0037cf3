/*
 * Checks how a Dynamic chooses its type, converts, compares and shares what it holds, and how the
 * script operators and enumeration values behave on top of that. Rules with many cases are written
 * as tables of inputs and expected answers, run by one loop. Enumerations live in a registry
 * shared by the tests, so constructors are added only while an enumeration has none; this lets the
 * tests run alone, together or in another order.
 */
#include "runtime/Dynamic.h"

#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/ClassInfo.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Operators.h"
#include "runtime/Registry.h"

namespace {

using runtime::Dynamic;
using T = Dynamic::Type;

// Whole doubles from -1 to 255 are stored as Int, and the rows sit on both sides of each end:
// 255.0 is Int but 256.0 stays Float, -1.0 is Int but -2.0 stays Float. Fractions stay Float.
// rawFloat skips this step, which is how other tests get a Float holding 1.
TEST(Dynamic, SmallWholeFloatsAreCarriedAsInt) {
  const struct {
    double in;
    T type;
  } cases[] = {{255.0, T::Int}, {256.0, T::Float}, {-1.0, T::Int}, {-2.0, T::Float},
               {0.5, T::Float}, {-0.0, T::Int},    {1000.0, T::Float}};
  for (const auto& c : cases) EXPECT_EQ(Dynamic(c.in).type(), c.type) << c.in;
  EXPECT_EQ(Dynamic::rawFloat(1.0).type(), T::Float);
}

TEST(Dynamic, Conversions) {
  // Conversion to Int cuts the fraction off instead of rounding, and a string gives the number it
  // starts with, so "12abc" is 12. Null counts as 0.
  EXPECT_EQ(Dynamic(3.9).asInt(), 3);
  EXPECT_EQ(Dynamic("12abc").asInt(), 12);
  EXPECT_EQ(Dynamic(true).asInt(), 1);
  EXPECT_EQ(Dynamic().asInt(), 0);
  EXPECT_DOUBLE_EQ(Dynamic(" 2.5").asFloat(), 2.5);
  EXPECT_EQ(Dynamic().toString(), "null");
  EXPECT_EQ(Dynamic(1e-5).toString(), "1e-05");
  EXPECT_EQ(Dynamic(2.0).toString(), "2");
  EXPECT_EQ(Dynamic(false).toString(), "false");
}

TEST(Dynamic, TruthIsBoolTrueOrNumberOne) {
  EXPECT_TRUE(Dynamic(true).isTrue());
  EXPECT_TRUE(Dynamic(1).isTrue());
  // Dynamic(1.0) would be stored as Int, so rawFloat is needed to reach the Float case.
  EXPECT_TRUE(Dynamic::rawFloat(1.0).isTrue());
  EXPECT_FALSE(Dynamic(2).isTrue());
  EXPECT_FALSE(Dynamic("true").isTrue());
  EXPECT_FALSE(Dynamic().isTrue());
}

// Bools compare with numbers as 0 or 1, but strings are not parsed as numbers, so "1" differs from
// 1. Arrays compare by identity with each other and by text with a string. Equality is therefore
// not transitive: two empty arrays differ although each equals "[]".
TEST(Dynamic, EqualityByValueRules) {
  auto arr = runtime::makeArray();
  const struct {
    Dynamic a, b;
    bool equal;
  } cases[] = {
      {Dynamic(), Dynamic(), true},
      {Dynamic(), Dynamic(0), false},
      {Dynamic(true), Dynamic(1), true},
      {Dynamic("1"), Dynamic(1), false},
      {Dynamic(1), Dynamic::rawFloat(1.0), true},
      {Dynamic(std::nan("")), Dynamic(std::nan("")), false},
      {Dynamic("ab"), Dynamic(std::string("ab")), true},
      {Dynamic(arr), Dynamic(arr), true},
      {Dynamic(arr), Dynamic(runtime::makeArray()), false},
      {Dynamic(arr), Dynamic("[]"), true},
  };
  for (const auto& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.a.toString() << " == " << c.b.toString();
}

TEST(Dynamic, CopiesShareStringsAndObjectsSafely) {
  Dynamic s("text");
  Dynamic copy = s;
  // Giving s a new value must release only its own share of the text; copy still reads it
  // afterwards.
  s = Dynamic(5);
  EXPECT_EQ(copy.toString(), "text");
  auto arr = runtime::makeArray();
  {
    Dynamic held(arr);
    // One count belongs to arr and one to held. It must fall back to 1 as soon as held leaves its
    // scope.
    EXPECT_EQ(arr->refCount(), 2);
  }
  EXPECT_EQ(arr->refCount(), 1);
}

// A class of its own under each kind the conversions ask about.
class ShelfArray : public runtime::Array {};
class ShelfFunction : public runtime::Function {
 public:
  Dynamic call(runtime::Args) override { return Dynamic(); }
};

// Each conversion answers by the value's own class however the classes
// asked about alternate: more classes than the answers kept, asked over and
// over, with subclasses beside their bases.
TEST(Dynamic, ObjectConversionsFollowEachValuesClass) {
  auto plain = runtime::make<runtime::Object>();
  auto array = runtime::makeArray();
  auto shelf = runtime::make<ShelfArray>();
  auto anon = runtime::makeAnon({});
  auto native = runtime::makeFunction([](runtime::Args) { return Dynamic(); });
  auto own = runtime::make<ShelfFunction>();
  const runtime::ClassInfo* cls = runtime::Registry::findClass("EReg");
  ASSERT_NE(cls, nullptr);
  runtime::EnumInfo* colors = runtime::Registry::defineEnum("test.ConversionShade");
  if (colors->constructors().empty()) {
    colors->addConstructor(runtime::Symbol("Red"), 0);
    colors->addConstructor(runtime::Symbol("Green"), 0);
  }
  // At most one flag is true in a row. The enumeration itself is not an enumeration value:
  // colors->value(1) answers asEnum, but a Dynamic holding colors answers none of the five.
  // Strings and null must give null for each conversion.
  const struct {
    Dynamic value;
    bool array, anon, function, isClass, isEnum;
  } cases[] = {
      {Dynamic(plain), false, false, false, false, false},
      {Dynamic(array), true, false, false, false, false},
      {Dynamic(shelf), true, false, false, false, false},
      {Dynamic(anon), false, true, false, false, false},
      {Dynamic(native), false, false, true, false, false},
      {Dynamic(own), false, false, true, false, false},
      {Dynamic(cls), false, false, false, true, false},
      {Dynamic(colors->value(1)), false, false, false, false, true},
      {Dynamic(colors), false, false, false, false, false},
      {Dynamic(array->iterator()), false, false, false, false, false},
      {Dynamic("text"), false, false, false, false, false},
      {Dynamic(), false, false, false, false, false},
  };
  // Later rounds ask again about classes seen before, after the other rows have been asked in
  // between, so an answer remembered for the wrong class would show.
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.value.toString());
      runtime::Object* o = c.value.asObject();
      EXPECT_EQ(c.value.asArray() != nullptr, c.array);
      EXPECT_EQ(c.value.asAnon() != nullptr, c.anon);
      EXPECT_EQ(c.value.asFunction() != nullptr, c.function);
      EXPECT_EQ(c.value.asClass() != nullptr, c.isClass);
      EXPECT_EQ(c.value.asEnum() != nullptr, c.isEnum);
      // The same object as a cast gives, not merely a non-null one.
      EXPECT_EQ(c.value.asArray(), dynamic_cast<runtime::Array*>(o));
      EXPECT_EQ(c.value.asFunction(), dynamic_cast<runtime::Function*>(o));
    }
  }
}

TEST(Operators, ScriptArithmetic) {
  using namespace runtime::ops;
  // The quotient is a double that then follows the small whole number rule: 5 / 1 gives 5.0,
  // stored as Int, while 1000 / 1 gives 1000.0, outside -1 to 255, and stays Float.
  EXPECT_EQ(div(Dynamic(5), Dynamic(1)).type(), T::Int);
  EXPECT_EQ(div(Dynamic(1000), Dynamic(1)).type(), T::Float);
  // The sum does not fit 32 bits, so it becomes a Float instead of wrapping to a negative number.
  EXPECT_EQ(add(Dynamic(2147483647), Dynamic(1)).asFloat(), 2147483648.0);
  EXPECT_EQ(add(Dynamic("a"), Dynamic(1)).toString(), "a1");
  // A Bool is not a number for add: the two texts are joined, giving "true1" and not 2.
  EXPECT_EQ(add(Dynamic(true), Dynamic(1)).toString(), "true1");
  EXPECT_EQ(add(Dynamic(), Dynamic("x")).toString(), "nullx");
  EXPECT_TRUE(std::isinf(div(Dynamic(1), Dynamic(0)).asFloat()));
  EXPECT_TRUE(std::isnan(mod(Dynamic(1), Dynamic(0)).asFloat()));
  // The shift works on the unsigned 32 bits but the result is read back as signed. Shifting by 0
  // leaves 0xFFFFFFFF, which is -1; shifting by 1 gives 0x7FFFFFFF, which is 2147483647.
  EXPECT_EQ(ushr(Dynamic(-1), Dynamic(0)).asInt(), -1);
  EXPECT_EQ(ushr(Dynamic(-1), Dynamic(1)).asInt(), 2147483647);
  // The shift count wraps at 32, so shifting by 32 is shifting by 0. In C++ the same shift of a
  // 32-bit value would be undefined.
  EXPECT_EQ(shl(Dynamic(1), Dynamic(32)).asInt(), 1);
  EXPECT_EQ(bitNot(Dynamic()).asInt(), -1);
}

TEST(Operators, Comparisons) {
  using namespace runtime::ops;
  // Null is ordered only against null. It does not count as 0 here, although asInt gives 0 for it,
  // so null <= 0 is false.
  EXPECT_FALSE(lt(Dynamic(), Dynamic(1)));
  EXPECT_TRUE(le(Dynamic(), Dynamic()));
  EXPECT_FALSE(le(Dynamic(), Dynamic(0)));
  EXPECT_TRUE(lt(Dynamic("ab"), Dynamic("b")));
  EXPECT_TRUE(lt(Dynamic("a"), Dynamic("ab")));
  // A string and a number have no order, so this is false even though "1" reads as a number below
  // 2.
  EXPECT_FALSE(lt(Dynamic("1"), Dynamic(2)));
  EXPECT_FALSE(le(Dynamic(std::nan("")), Dynamic(std::nan(""))));
  EXPECT_TRUE(gt(Dynamic(2.5), Dynamic(true)));
}

// Values built separately are equal when constructor and arguments agree, even though they are
// different objects. A constructor without arguments has one shared value instead, so create and
// value return the same pointer. The prefix given to defineEnum appears in the text form.
TEST(Enums, StructuralEqualityAndTextForms) {
  auto* e = runtime::Registry::defineEnum("test.Shape");
  if (e->constructors().empty()) {
    e->addConstructor("Circle", 1);
    e->addConstructor("Empty", 0);
  }
  auto* prefixed = runtime::Registry::defineEnum("test.Mode", "Mode.");
  if (prefixed->constructors().empty()) prefixed->addConstructor("FAST", 0);
  Dynamic r1[] = {Dynamic(2)};
  auto a = e->create("Circle", r1);
  auto b = e->create("Circle", r1);
  EXPECT_NE(a.get(), b.get());
  EXPECT_TRUE(Dynamic(a) == Dynamic(b));
  EXPECT_EQ(a->toString(), "Circle(2)");
  EXPECT_EQ(e->create("Empty").get(), e->value(1));
  EXPECT_EQ(e->value(1)->toString(), "Empty");
  EXPECT_EQ(prefixed->value(0)->toString(), "Mode.FAST");
}

TEST(Enums, CreationErrors) {
  auto* e = runtime::Registry::defineEnum("test.Shape");
  if (e->constructors().empty()) {
    e->addConstructor("Circle", 1);
    e->addConstructor("Empty", 0);
  }
  // One argument more than Circle takes. The wrong index below is 7, where only 0 and 1 exist.
  Dynamic two[] = {Dynamic(1), Dynamic(2)};
  const struct {
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {[&] { e->create("Square"); }, "Invalid enum constructor for test.Shape: Square"},
      {[&] { e->create("Circle", two); }, "Invalid enum arg count for test.Shape.Circle: expected 1, got 2"},
      {[&] { e->createByIndex(7); }, "Invalid enum index for test.Shape: 7"},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no error for " << c.message;
    } catch (const runtime::Error& err) {
      EXPECT_STREQ(err.what(), c.message);
    }
  }
}

}  // namespace
