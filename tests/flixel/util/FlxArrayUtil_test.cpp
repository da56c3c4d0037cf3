/*
 * Checks the array helpers twice over, once as C++ templates on engine vectors and once as static
 * functions called by name on script arrays. For the in-place operations expectInPlace runs both
 * routes on the same letters, so the two cannot drift apart. Arrays are written as short strings,
 * which makes the order of elements easy to read in the tables. The remaining tests deal with
 * nested arrays, comparison by value, and what the helpers do with null or empty input.
 */
#include "flixel/util/FlxArrayUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "StaticCall.h"
#include "runtime/Array.h"

namespace flixel::util {
namespace {

using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

// Arrays of one-letter items written as text: "abc" is [a, b, c].
std::vector<std::string> letters(const std::string& text) {
  std::vector<std::string> out;
  for (char c : text) out.emplace_back(1, c);
  return out;
}

// The reverse of letters(), so a result can be compared with a plain string. An empty vector gives
// an empty string.
std::string text(const std::vector<std::string>& items) {
  std::string out;
  for (const auto& s : items) out += s;
  return out;
}

// Builds the script counterpart of letters(), with each character pushed as a string of its own.
Ref<Array> scriptArray(const std::string& text) {
  auto array = runtime::makeArray();
  for (char c : text) array->push(Dynamic(std::string(1, c)));
  return array;
}

std::string text(const Array& array) { return array.join(""); }

// Goes through the registered static function by name, which is the route a script takes.
Dynamic call(const std::string& name, std::vector<Dynamic> args) {
  return test::callStatic("flixel.util.FlxArrayUtil", name, args);
}

// Runs one in-place operation on an engine vector and, by name, on a script
// array, and checks that both end as expected and that the script call
// returns the array it was given.
template <class Op>
void expectInPlace(const std::string& input, const std::string& expected, Op op, const std::string& name,
                   std::vector<Dynamic> args) {
  std::vector<std::string> vec = letters(input);
  // The operation runs here, and its result must be the same vector rather than a copy. This is
  // why the lambdas passed in declare a reference return type; returning by value would not
  // compile with the address taken.
  EXPECT_EQ(&op(vec), &vec);
  EXPECT_EQ(text(vec), expected) << "vector";
  Ref<Array> array = scriptArray(input);
  // The static functions take the array first, so it goes in front of the operation's own
  // arguments. The list was passed by value, and the caller's stays as it was.
  args.insert(args.begin(), Dynamic(array));
  Dynamic result = call(name, args);
  EXPECT_EQ(result.asArray(), array.get()) << name << " returns its array";
  EXPECT_EQ(text(*array), expected) << name;
}

TEST(FlxArrayUtil, SetLengthOnlyTruncates) {
  struct Case {
    std::string input;
    int32_t length;
    std::string expected;
  };
  // Only a length above zero and below the current one has an effect. A length of 0 leaves "abc"
  // whole instead of emptying it, and a larger one does not pad it.
  for (const Case& c : {Case{"abcd", 2, "ab"}, Case{"abc", 0, "abc"}, Case{"abc", 5, "abc"},
                        Case{"abc", -1, "abc"}, Case{"abc", 3, "abc"}, Case{"", 1, ""}}) {
    SCOPED_TRACE(c.input + " to " + std::to_string(c.length));
    expectInPlace(c.input, c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::setLength(v, c.length); },
                  "setLength", {Dynamic(c.length)});
  }
}

TEST(FlxArrayUtil, FastSpliceMovesTheLastElementIntoTheGap) {
  struct Case {
    std::string input, element, expected;
  };
  // Removal does not keep the order: taking "b" from "abcd" puts "d" in its place and drops the
  // end, giving "adc". Only the first match goes, so "abab" without "a" becomes "bba" and still
  // holds the later "a".
  for (const Case& c : {Case{"abcd", "b", "adc"}, Case{"abc", "d", "abc"}, Case{"a", "a", ""},
                        Case{"abab", "a", "bba"}, Case{"abc", "c", "ab"}, Case{"", "a", ""}}) {
    SCOPED_TRACE(c.element + " from " + c.input);
    expectInPlace(c.input,
                  c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::fastSplice(v, c.element); },
                  "fastSplice", {Dynamic(c.element)});
  }
}

TEST(FlxArrayUtil, SwapAndPopIgnoresIndicesOutsideTheArray) {
  struct Case {
    std::string input;
    int32_t index;
    std::string expected;
  };
  // Index 0 of "abc" receives the last element before the array shrinks, giving "cb". At the last
  // index there is nothing to move, and -1, 3 or any index into an empty array changes nothing.
  for (const Case& c : {Case{"abc", 2, "ab"}, Case{"abc", 0, "cb"}, Case{"abc", 3, "abc"},
                        Case{"abc", -1, "abc"}, Case{"", 0, ""}}) {
    SCOPED_TRACE(c.input + " at " + std::to_string(c.index));
    expectInPlace(c.input, c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::swapAndPop(v, c.index); },
                  "swapAndPop", {Dynamic(c.index)});
  }
}

TEST(FlxArrayUtil, SwapByIndexExchangesOnlyIndicesInsideTheArray) {
  struct Case {
    std::string input;
    int32_t i, j;
    std::string expected;
  };
  // Both indices must lie inside the array; one bad index cancels the whole swap. Equal indices
  // are allowed and leave the order alone.
  for (const Case& c : {Case{"abc", 0, 2, "cba"}, Case{"abc", 0, 3, "abc"}, Case{"abc", -1, 0, "abc"},
                        Case{"abc", 1, 1, "abc"}, Case{"", 0, 0, ""}}) {
    SCOPED_TRACE(c.input + " " + std::to_string(c.i) + "," + std::to_string(c.j));
    expectInPlace(c.input,
                  c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::swapByIndex(v, c.i, c.j); },
                  "swapByIndex", {Dynamic(c.i), Dynamic(c.j)});
    // The safe variant has to match the plain one in each of these cases, including the bad
    // indices.
    expectInPlace(c.input,
                  c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::safeSwapByIndex(v, c.i, c.j); },
                  "safeSwapByIndex", {Dynamic(c.i), Dynamic(c.j)});
  }
}

TEST(FlxArrayUtil, SwapExchangesOnlyItemsThatAreFound) {
  struct Case {
    std::string input, x, y, expected;
  };
  // Items are looked up by value and the first match counts: in "abca" the first "a" trades places
  // with "b", giving "baca", and the final "a" stays. If either item is absent nothing moves.
  for (const Case& c : {Case{"abc", "a", "c", "cba"}, Case{"abca", "a", "b", "baca"},
                        Case{"abc", "a", "x", "abc"}, Case{"abc", "x", "a", "abc"}, Case{"", "a", "b", ""}}) {
    SCOPED_TRACE(c.input + " " + c.x + "," + c.y);
    expectInPlace(c.input, c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::swap(v, c.x, c.y); },
                  "swap", {Dynamic(c.x), Dynamic(c.y)});
    expectInPlace(c.input, c.expected, [&](auto& v) -> auto& { return FlxArrayUtil::safeSwap(v, c.x, c.y); },
                  "safeSwap", {Dynamic(c.x), Dynamic(c.y)});
  }
}

TEST(FlxArrayUtil, ClearArrayEmptiesNestedArraysOnlyWhenRecursive) {
  for (bool recursive : {true, false}) {
    SCOPED_TRACE(recursive);
    auto inner1 = runtime::makeArray({Dynamic(1), Dynamic(2)});
    auto inner2 = runtime::makeArray({Dynamic(3)});
    // The string between the two inner arrays checks that recursion passes over elements that are
    // not arrays.
    auto outer = runtime::makeArray({Dynamic(inner1), Dynamic("x"), Dynamic(inner2)});
    Dynamic result = call("clearArray", {Dynamic(outer), Dynamic(recursive)});
    EXPECT_EQ(result.asArray(), outer.get());
    EXPECT_EQ(outer->get_length(), 0);
    // The inner arrays are still held by local references, so their lengths show whether the
    // recursion reached them.
    EXPECT_EQ(inner1->get_length(), recursive ? 0 : 2);
    EXPECT_EQ(inner2->get_length(), recursive ? 0 : 1);
  }
  // A null array is tolerated and null comes back.
  EXPECT_TRUE(call("clearArray", {Dynamic()}).isNull());
}

TEST(FlxArrayUtil, ClearArrayStopsAtAnArrayThatHoldsItself) {
  auto loop = runtime::makeArray({Dynamic(1)});
  // The array now contains itself, so a recursive clear that followed elements without regard to
  // this would not end.
  loop->push(Dynamic(loop));
  FlxArrayUtil::clearArray(loop.get(), true);
  EXPECT_EQ(loop->get_length(), 0);
}

TEST(FlxArrayUtil, ClearArrayOfEngineVectorsEmptiesSharedNestedArrays) {
  auto shared = runtime::makeArray({Dynamic(1)});
  // The local reference keeps the nested array alive after the vector drops its own, so that its
  // emptiness can be checked.
  std::vector<Ref<Array>> rows{shared};
  FlxArrayUtil::clearArray(rows, true);
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(shared->get_length(), 0);
}

TEST(FlxArrayUtil, EqualsComparesElementsByValue) {
  auto arr = [](std::vector<Dynamic> items) { return Dynamic(runtime::makeArray(std::move(items))); };
  struct Case {
    const char* name;
    Dynamic a, b;
    bool equal;
  };
  // Used for both sides of the last row below, where the two operands are one and the same array.
  auto same = arr({Dynamic(1)});
  // Null equals null but not an empty array. Numbers compare across integer and float, so 1000
  // matches 1000.0, while the text "1" does not match the number 1. NaN differs from itself, as in
  // ordinary float comparison, so two arrays holding it are unequal.
  Case cases[] = {
      {"two nulls", Dynamic(), Dynamic(), true},
      {"empty and null", arr({}), Dynamic(), false},
      {"null and empty", Dynamic(), arr({}), false},
      {"same items", arr({Dynamic(1), Dynamic(2)}), arr({Dynamic(1), Dynamic(2)}), true},
      {"other order", arr({Dynamic(1), Dynamic(2)}), arr({Dynamic(2), Dynamic(1)}), false},
      {"prefix", arr({Dynamic(1)}), arr({Dynamic(1), Dynamic(2)}), false},
      {"int and float", arr({Dynamic(1000)}), arr({Dynamic::rawFloat(1000.0)}), true},
      {"text by content", arr({Dynamic("ab")}), arr({Dynamic(std::string("a") + "b")}), true},
      {"text is no number", arr({Dynamic("1")}), arr({Dynamic(1)}), false},
      {"nulls inside", arr({Dynamic()}), arr({Dynamic()}), true},
      {"NaN", arr({Dynamic(std::nan(""))}), arr({Dynamic(std::nan(""))}), false},
      {"one array", same, same, true},
  };
  for (const Case& c : cases) EXPECT_EQ(call("equals", {c.a, c.b}).asBool(), c.equal) << c.name;

  std::vector<double> x{1, 2}, y{1, 2}, z{2, 1};
  EXPECT_TRUE(FlxArrayUtil::equals(x, y));
  EXPECT_FALSE(FlxArrayUtil::equals(x, z));
  // The overload taking pointers accepts null, and a null side is unequal to a vector that exists.
  EXPECT_FALSE(FlxArrayUtil::equals(&x, static_cast<const std::vector<double>*>(nullptr)));
}

TEST(FlxArrayUtil, LastGivesTheDefaultForNoElement) {
  EXPECT_TRUE(call("last", {Dynamic(runtime::makeArray())}).isNull());
  EXPECT_TRUE(call("last", {Dynamic()}).isNull());
  EXPECT_EQ(call("last", {Dynamic(scriptArray("ab"))}), Dynamic("b"));
  // A typed vector has no null to give back, so an empty one yields its element type's default: 0
  // for integers and a null reference for arrays.
  EXPECT_EQ(FlxArrayUtil::last(std::vector<int32_t>{}), 0);
  EXPECT_EQ(FlxArrayUtil::last(std::vector<int32_t>{4, 7}), 7);
  EXPECT_EQ(FlxArrayUtil::last(std::vector<Ref<Array>>{}), nullptr);
}

TEST(FlxArrayUtil, SafePushMakesAnArrayWhenThereIsNone) {
  // The new array reaches the caller only through the return value, so a script has to store it.
  Dynamic made = call("safePush", {Dynamic(), Dynamic("x")});
  ASSERT_TRUE(made.asArray());
  EXPECT_EQ(text(*made.asArray()), "x");

  auto existing = scriptArray("ab");
  // An array that already exists is extended in place and returned itself.
  EXPECT_EQ(call("safePush", {Dynamic(existing), Dynamic("c")}).asArray(), existing.get());
  EXPECT_EQ(text(*existing), "abc");
}

TEST(FlxArrayUtil, ContainsTestsByValueAndToleratesNullWhenSafe) {
  auto array = scriptArray("ab");
  EXPECT_TRUE(call("contains", {Dynamic(array), Dynamic("b")}).asBool());
  EXPECT_FALSE(call("contains", {Dynamic(array), Dynamic("c")}).asBool());
  EXPECT_TRUE(call("safeContains", {Dynamic(array), Dynamic("a")}).asBool());
  EXPECT_FALSE(call("safeContains", {Dynamic(), Dynamic("a")}).asBool());
  EXPECT_TRUE(FlxArrayUtil::contains(std::vector<double>{1.5, 2}, 2.0));
  EXPECT_FALSE(FlxArrayUtil::safeContains(static_cast<const std::vector<double>*>(nullptr), 2.0));
}

TEST(FlxArrayUtil, Flatten2DArrayJoinsRowsInOrderAndSkipsNullRows) {
  using Rows = std::vector<std::vector<int32_t>>;
  EXPECT_EQ(FlxArrayUtil::flatten2DArray(Rows{{1, 2}, {3}, {}}), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(FlxArrayUtil::flatten2DArray(Rows{}).empty());

  auto row = [](std::vector<Dynamic> items) { return Dynamic(runtime::makeArray(std::move(items))); };
  // A null row and an empty row stand between the filled ones; neither may leave a gap or a null
  // in the result.
  auto rows = runtime::makeArray({row({Dynamic(1), Dynamic(2)}), Dynamic(), row({}), row({Dynamic(3)})});
  Dynamic flat = call("flatten2DArray", {Dynamic(rows)});
  ASSERT_TRUE(flat.asArray());
  EXPECT_EQ(flat.asArray()->toString(), "[1,2,3]");
  // The result is a new array, and the rows passed in keep their lengths.
  EXPECT_NE(flat.asArray(), rows.get());
  EXPECT_EQ(rows->get_length(), 4);
  EXPECT_EQ(rows->get(0).asArray()->get_length(), 2);
}

TEST(FlxArrayUtil, ScriptCallsWithANullArrayChangeNothing) {
  // One argument list serves for each name, although some of these functions take only one
  // argument after the array.
  for (const char* name :
       {"setLength", "fastSplice", "swapAndPop", "swapByIndex", "safeSwapByIndex", "swap", "safeSwap"})
    EXPECT_TRUE(call(name, {Dynamic(), Dynamic(0), Dynamic(0)}).isNull()) << name;
  // Unlike the in-place helpers, flattening null gives an empty array, so the caller can use the
  // result without a null check.
  EXPECT_EQ(call("flatten2DArray", {Dynamic()}).asArray()->get_length(), 0);
}

}  // namespace
}  // namespace flixel::util
