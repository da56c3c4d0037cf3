/*
 * Checks the save text in both directions: the exact characters Serializer::run writes for a
 * value, and what Unserializer::run builds or throws for a given text. write, writeError and
 * readError reduce each check to a string comparison, so a changed error message fails just as a
 * changed format does. Two numberings run through the expected texts: R counts texts, r counts
 * containers, dates, byte buffers and enumeration values. Tests whose input names test.SaveProbe
 * call probeEnum first, since the reader looks the name up in the registry.
 */
#include "runtime/Serializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bytes.h"
#include "runtime/Date.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Function.h"
#include "runtime/Map.h"
#include "runtime/Registry.h"
#include "runtime/Unserializer.h"

namespace runtime {
namespace {

// An enumeration of the registry, for the "w" and "j" forms.
const EnumInfo& probeEnum() {
  // Several tests call this, so the constructors are added only while the list is empty. Their
  // order matters: PLAIN gets index 0 and PAIR index 1, and the "j" form picks a constructor by
  // that index.
  EnumInfo* info = Registry::defineEnum("test.SaveProbe");
  if (info->constructors().empty()) {
    info->addConstructor(Symbol("PLAIN"), 0);
    info->addConstructor(Symbol("PAIR"), 2);
  }
  return *info;
}

// An object the serializer has no form for. Its toString supplies the end of the expected message,
// "Cannot serialize unregistered".
class Unregistered : public Object {
 public:
  std::string toString() const override { return "unregistered"; }
};

std::string write(const Dynamic& v) { return Serializer::run(v); }

// Returns the message of the Error thrown while reading. A text that is wrongly accepted gives
// "(no error)", which then shows up as a mismatch in the comparison.
std::string readError(const std::string& text) {
  try {
    Unserializer::run(text);
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

std::string writeError(const Dynamic& v) {
  try {
    Serializer::run(v);
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(Serializer, WritesTheDocumentedForms) {
  auto record = makeAnon({{"a", Dynamic(1)}, {"b", Dynamic(0)}, {"c", Dynamic(1.5)}, {"d", Dynamic("x y")}});
  // Zero has the short form z. The length before a text counts its escaped characters: "x y"
  // becomes x%20y, so 5 is written and not 3.
  EXPECT_EQ(write(Dynamic(record)), "oy1:ai1y1:bzy1:cd1.5y1:dy5:x%20yg");

  auto nested = makeAnon({{"a", Dynamic(makeAnon({{"a", Dynamic(true)}}))}});
  // Field names share the string table with other texts, so the inner "a" is written as R0.
  EXPECT_EQ(write(Dynamic(nested)), "oy1:aoR0tgg");

  // A run of nulls is folded into u and its count, while a single null stays n. Nulls at the end
  // are written too, so the array keeps its length.
  EXPECT_EQ(write(Dynamic(makeArray({Dynamic(1), Dynamic(), Dynamic(), Dynamic(), Dynamic(2)}))), "ai1u3i2h");
  EXPECT_EQ(write(Dynamic(makeArray({Dynamic()}))), "anh");
  EXPECT_EQ(write(Dynamic(makeArray({Dynamic(), Dynamic()}))), "au2h");

  auto texts = make<StringMap>();
  texts->set(Dynamic("k"), Dynamic(true));
  EXPECT_EQ(write(Dynamic(texts)), "by1:kth");
  auto ints = make<IntMap>();
  ints->set(Dynamic(-2), Dynamic(false));
  // An integer key stands behind a colon, where a string key is written as a text. Both kinds of
  // map close with h.
  EXPECT_EQ(write(Dynamic(ints)), "q:-2fh");
}

// The rawFloat rows sit on both sides of a limit: -1 and 255 take the integer form, -2 and 256
// keep d. Negative zero loses its sign and becomes z. The sum 0.1 + 0.2 is not exactly 0.3 as a
// double, so d0.3 pins the rounding of the written digits.
TEST(Serializer, NumbersFollowTheFormatRules) {
  struct Case {
    Dynamic value;
    const char* text;
  } cases[] = {
      {Dynamic(0), "z"},
      {Dynamic(-7), "i-7"},
      {Dynamic(std::numeric_limits<double>::quiet_NaN()), "k"},
      {Dynamic(-std::numeric_limits<double>::infinity()), "m"},
      {Dynamic(std::numeric_limits<double>::infinity()), "p"},
      {Dynamic::rawFloat(255.0), "i255"},
      {Dynamic::rawFloat(-1.0), "i-1"},
      {Dynamic::rawFloat(-0.0), "z"},
      {Dynamic::rawFloat(256.0), "d256"},
      {Dynamic::rawFloat(-2.0), "d-2"},
      {Dynamic(1e-5), "d1e-05"},
      {Dynamic(0.1 + 0.2), "d0.3"},
      {Dynamic(1e20), "d1e+20"},
      {Dynamic(true), "t"},
      {Dynamic(false), "f"},
      {Dynamic(), "n"},
  };
  for (const Case& c : cases) EXPECT_EQ(write(c.value), c.text) << c.text;
}

// The plus sign has to be escaped because the reader turns a bare + into a space. Escapes work on
// bytes: the two UTF-8 bytes of one accented letter take six characters.
TEST(Serializer, TextsAreEscapedSoTheyReadBackUnchanged) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"a+b", "y5:a%2Bb"},
      {"100%", "y6:100%25"},
      {"tab\there", "y10:tab%09here"},
      {"\xC3\xA9", "y6:%C3%A9"},
      {"", "y0:"},
      {"~", "y1:~"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write(Dynamic(c.text)), c.written) << c.text;
    EXPECT_EQ(Unserializer::run(c.written).toString(), c.text) << c.written;
  }
}

TEST(Serializer, RepeatedTextsUseTheStringTable) {
  auto texts = make<StringMap>();
  texts->set(Dynamic("key"), Dynamic("key"));
  auto record = makeAnon({{"key", Dynamic(texts)}, {"other", Dynamic("other")}});
  std::string text = write(Dynamic(record));
  // The record's field name "key" is entry 0, so both the key and the value inside the map are R0.
  // "other" is entry 1 when written as a field name, and its value follows as R1.
  EXPECT_EQ(text, "oy3:keybR0R0hy5:otherR1g");
  Ref<Anon> back(Unserializer::run(text).asAnon());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->get("other").toString(), "other");
  EXPECT_EQ(back->get("key").as<StringMap>()->get(Dynamic("key")).toString(), "key");
}

TEST(Serializer, RefusesEverythingButPlainData) {
  auto callback = makeFunction([](Args) { return Dynamic(); });
  EXPECT_EQ(writeError(Dynamic(makeAnon({{"f", Dynamic(callback)}}))), "Cannot serialize function");
  Ref<Object> instance(new Unregistered());
  EXPECT_EQ(writeError(Dynamic(instance)), "Cannot serialize unregistered");
  // Built directly and not through Registry::defineEnum, so the registry does not know it and its
  // value is refused under the constructor's name.
  EnumInfo loose("test.NotRegistered", "");
  loose.addConstructor(Symbol("ONE"), 0);
  EXPECT_EQ(writeError(Dynamic(loose.value(0))), "Cannot serialize ONE");

  // A record that contains itself fails instead of running out of stack.
  auto loop = makeAnon();
  loop->set("self", Dynamic(loop));
  EXPECT_NE(writeError(Dynamic(loop)).find("Cannot serialize"), std::string::npos);
  // The record holds a reference to itself; removing the field breaks the cycle so that the record
  // can be freed.
  loop->remove("self");
}

TEST(Unserializer, ReadsTheDocumentedForms) {
  EXPECT_EQ(Unserializer::run("y3:a+b").toString(), "a b");
  EXPECT_EQ(Unserializer::run("y3:%41").toString(), "A");
  // An escape cut off by the end of the text stays as it is, while one with digits that are not
  // hexadecimal gives a zero byte.
  EXPECT_EQ(Unserializer::run("y2:%4").toString(), "%4");
  EXPECT_EQ(Unserializer::run("y3:%zz").toString(), std::string(1, '\0'));
  EXPECT_EQ(Unserializer::run("i-12").asInt(), -12);
  EXPECT_EQ(Unserializer::run("d1e+20").asFloat(), 1e20);
  // A whole number in the float form comes back as an Int, so the type is not kept across a round
  // trip.
  EXPECT_EQ(Unserializer::run("d2").type(), Dynamic::Type::Int);
  EXPECT_TRUE(std::isnan(Unserializer::run("k").asFloat()));
  // Reading stops after the first complete value; what follows it is ignored.
  EXPECT_EQ(Unserializer::run("ztrailing text").asInt(), 0);

  // Six items: 1, three nulls from u3, one null from n, and the list that l opens and the first h
  // closes.
  Ref<Array> array(Unserializer::run("ai1u3nlzhh").asArray());
  ASSERT_TRUE(array);
  ASSERT_EQ(array->items.size(), 6u);
  EXPECT_TRUE(array->items[3].isNull());
  EXPECT_EQ(array->items[5].asArray()->items.size(), 1u);  // a linked list reads as an array

  // The root record is entry 0 and the record under "a" entry 1, so r1 under "c" must give that
  // same object and not a copy.
  Ref<Anon> shared(Unserializer::run("oy1:aoy1:bzgy1:cr1g").asAnon());
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->get("c").asObject(), shared->get("a").asObject());

  Ref<IntMap> ints(Unserializer::run("q:1y1:a:-2th").as<IntMap>());
  ASSERT_TRUE(ints);
  EXPECT_EQ(ints->get(Dynamic(1)).toString(), "a");
  EXPECT_TRUE(ints->get(Dynamic(-2)).isTrue());
}

TEST(Unserializer, RefusesBadInputWithItsMessage) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"y5:ab", "Invalid string length"},
      {"y2ab", "Invalid string length"},
      {"y-1:", "Invalid string length"},
      {"R0", "Invalid string reference"},
      {"oi1zg", "Invalid object key"},
      {"oy1:az", "Invalid object"},
      {"q:1zx", "Invalid IntMap format"},
      {"r0", "Invalid reference"},
      // A reference to a container still being read would make a cycle.
      {"ar0h", "Invalid reference"},
      {"oy1:ar0g", "Invalid reference"},
      {"?", "Invalid char ? at position 0"},
      {"ai1", "Unexpected end of data at position 3"},
      {"s5:AQID", "Invalid bytes length"},
      {"s1:A", "Invalid bytes length"},
      {"s2:A!", "Invalid bytes"},
      {"wy7:Missingy1:A:0", "Enum not found Missing"},
      {"jy14:test.SaveProbe:5:0", "Unknown enum index test.SaveProbe@5"},
      {"wy14:test.SaveProbey5:PLAIN0", "Invalid enum format"},
      {"au99999999h", "Invalid array length"},
      {"aau4000000hau4000000hh", "Invalid array length"},
      {"v2020-13-45 99:99:9x", "Invalid date format"},
  };
  // With the enumeration registered, the cases that name it get past the lookup and fail on the
  // index or the format instead.
  probeEnum();
  for (const Case& c : cases) EXPECT_EQ(readError(c.text), c.error) << c.text;
}

// Class and enumeration names that exist are used on purpose: the letter itself is refused,
// whatever name follows. In the last case "oy1:a" takes positions 0 to 4, so the nested c is
// reported at 5.
TEST(Unserializer, BuildsNothingFromAClassNameAndThrowsNothingFromTheFile) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"cy13:runtime.Anony1:azgg", "Invalid char c at position 0"},
      {"Cy13:runtime.Anong", "Invalid char C at position 0"},
      {"Ay13:runtime.Anon", "Invalid char A at position 0"},
      {"By14:test.SaveProbe", "Invalid char B at position 0"},
      {"xy4:boom", "Invalid char x at position 0"},
      {"oy1:acy1:Xgg", "Invalid char c at position 5"},
  };
  probeEnum();
  for (const Case& c : cases) EXPECT_EQ(readError(c.text), c.error) << c.text;
}

TEST(Unserializer, NestingIsBounded) {
  // One level more than allowed, with every array closed, so that depth is the only thing wrong.
  // The expected message spells out 512 and has to change together with kMaxDepth.
  std::string deep(Unserializer::kMaxDepth + 1, 'a');
  deep += std::string(Unserializer::kMaxDepth + 1, 'h');
  EXPECT_EQ(readError(deep), "Data nested deeper than 512 levels");
  std::string fine(Unserializer::kMaxDepth, 'a');
  fine += std::string(Unserializer::kMaxDepth, 'h');
  EXPECT_NO_THROW(Unserializer::run(fine));
}

// Each level holds the level below twice: 40 levels stand for 2^40 paths.
Ref<Array> sharedLevels(int levels) {
  auto level = makeArray({Dynamic(0)});
  // Both items refer to the same previous array, so n rounds make only n + 1 arrays.
  for (int i = 0; i < levels; ++i) level = makeArray({Dynamic(level), Dynamic(level)});
  return level;
}

TEST(Serializer, SharedValuesAreWrittenOnceAsReferences) {
  const EnumInfo& info = probeEnum();
  auto child = makeAnon({{"b", Dynamic(0)}});
  auto list = makeArray();
  Dynamic pairArgs[] = {Dynamic(list), Dynamic(list)};
  // An enumeration value takes its place after its arguments: the outer array is 0, the list 1 and
  // the pair 2. The list's second use is therefore r1 and the pair's r2.
  Dynamic pair(info.create("PAIR", pairArgs));
  Dynamic date(makeDate(1500000000000.0));
  Dynamic bytes(makeBytes({1, 2, 3}));
  struct Case {
    const char* what;
    Dynamic value;
    const char* text;
  } cases[] = {
      // The root is the cache's first entry, a container its next as it opens.
      {"a record twice", Dynamic(makeAnon({{"a", Dynamic(child)}, {"c", Dynamic(child)}})), "oy1:aoy1:bzgy1:cr1g"},
      {"an array twice", Dynamic(makeArray({Dynamic(list), Dynamic(list), Dynamic(list)})), "aahr1r1h"},
      // Dates, byte buffers and enumeration values take their place once written.
      {"a date twice", Dynamic(makeArray({date, date})), "av1500000000000r1h"},
      {"bytes twice", Dynamic(makeArray({bytes, date, bytes})), "as4:AQIDv1500000000000r1h"},
      {"an enumeration value and its argument", Dynamic(makeArray({pair, pair})),
       "awy14:test.SaveProbey4:PAIR:2ahr1r2h"},
      {"nothing shared", Dynamic(makeArray({Dynamic(makeArray()), Dynamic(makeArray())})), "aahahh"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(write(c.value), c.text);
    // Read back, the shared parts are one value again, and write the same.
    EXPECT_EQ(write(Unserializer::run(c.text)), c.text);
  }
}

TEST(Serializer, DataWhosePartsShareChildrenIsWrittenInTheSizeOfItsParts) {
  // The 2^40 paths are written, read and written again in bounded time and size.
  const std::string text = write(Dynamic(sharedLevels(40)));
  // Each of the 41 arrays is written once, and 40 of them add one reference, from r40 at the
  // innermost down to r1. That stays far below the limit of 640 characters.
  EXPECT_LT(text.size(), 40u * 16);
  const Dynamic back = Unserializer::run(text);
  EXPECT_EQ(write(back), text);
  Array* top = back.asArray();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->items[0].asObject(), top->items[1].asObject());

  // The form of such a file that readers met before: references to earlier levels.
  std::string older = "a";
  // The outer array is entry 0 and level 0, "azzh", is entry 1. Level 1 is then "ar1r1h" and
  // becomes entry 2, so each level refers to the one before it by its own number.
  for (int level = 0; level < 40; ++level)
    older += "a" + std::string(level ? "r" + std::to_string(level) : "z") +
             (level ? "r" + std::to_string(level) : "z") + "h";
  older += "h";
  EXPECT_NO_THROW(Unserializer::run(older));
}

TEST(Serializer, AValueThatContainsItselfIsRefused) {
  auto loop = makeAnon();
  // The cycle passes through an array, so the record must be recognised while it is still open
  // further up, not only as a direct child.
  auto inner = makeArray({Dynamic(loop)});
  loop->set("inner", Dynamic(inner));
  EXPECT_EQ(writeError(Dynamic(loop)), "Cannot serialize a value that contains itself");
  loop->remove("inner");
}

TEST(Serializer, EnumDateAndBytesRoundTrip) {
  const EnumInfo& info = probeEnum();
  Dynamic args[] = {Dynamic(1), Dynamic("x")};
  Dynamic pair(info.create("PAIR", args));
  std::string text = write(pair);
  // After the enumeration and constructor names comes the argument count, then the arguments
  // themselves.
  EXPECT_EQ(text, "wy14:test.SaveProbey4:PAIR:2i1y1:x");
  EXPECT_TRUE(Unserializer::run(text) == pair);
  Dynamic byIndex = Unserializer::run("jy14:test.SaveProbe:1:2i1y1:x");
  EXPECT_TRUE(byIndex == pair);
  EXPECT_TRUE(Unserializer::run("wy14:test.SaveProbey5:PLAIN:0") == Dynamic(info.value(0)));

  EXPECT_EQ(write(Dynamic(makeDate(1500000000000.0))), "v1500000000000");
  for (double time : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                      -std::numeric_limits<double>::infinity()}) {
    // The 1 after the date shows that the reader stops exactly where the date's text ends, also
    // for values without digits.
    Ref<Array> back(Unserializer::run(write(Dynamic(makeArray({Dynamic(makeDate(time)), Dynamic(1)})))).asArray());
    ASSERT_TRUE(back);
    double read = back->items[0].as<Date>()->getTime();
    // NaN is unequal to itself, so it needs its own check.
    EXPECT_TRUE(std::isnan(time) ? std::isnan(read) : read == time) << time;
    EXPECT_EQ(back->items[1].asInt(), 1);
  }
  Ref<Date> date(Unserializer::run("v1500000000000").as<Date>());
  ASSERT_TRUE(date);
  EXPECT_EQ(date->getTime(), 1500000000000.0);
  Ref<Date> text19(Unserializer::run("v2020-01-02 03:04:05").as<Date>());
  ASSERT_TRUE(text19);
  EXPECT_EQ(text19->toString(), "2020-01-02 03:04:05");

  struct Case {
    std::vector<uint8_t> bytes;
    const char* text;
  } cases[] = {
      {{1, 2, 3, 4}, "s6:AQIDBA"},
      {{0xFF, 0xFF, 0xFF}, "s4:::::"},
      {{0xFB, 0xEF}, "s3:%%8"},
      {{}, "s0:"},
  };
  // The expected texts use % for the 6-bit value 62 and : for 63, without padding. FB EF splits
  // into 62, 62 and 60, hence %%8; in "s4:::::" the first colon is the separator and the other
  // four are data.
  for (const Case& c : cases) {
    EXPECT_EQ(write(Dynamic(makeBytes(c.bytes))), c.text);
    Ref<Bytes> back(Unserializer::run(c.text).as<Bytes>());
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(back->data, c.bytes) << c.text;
  }
}

}  // namespace
}  // namespace runtime
