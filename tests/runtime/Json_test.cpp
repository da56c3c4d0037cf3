/*
 * Checks reading JSON text into Dynamic values and writing values back, in compact and indented
 * form. Many tests run both directions, so parse and stringify check each other, while tables fix
 * exact types, spellings and error positions. A small class and an enumeration are registered here
 * to show how runtime objects are written. Nesting is limited both ways: going too deep must end
 * in an Error, whether the depth comes from a text or from a value built in memory.
 */
#include "runtime/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "runtime/Anon.h"
#include "runtime/Array.h"
#include "runtime/Bind.h"
#include "runtime/Enum.h"
#include "runtime/Error.h"
#include "runtime/Map.h"

namespace runtime::json {
namespace {

// A registered class: stored fields are written, accessors and methods not.
class JsonProbe : public Object {
  RUNTIME_OBJECT(JsonProbe)
 public:
  int32_t score = 7;
  std::string name = "probe";
  // Holds null until a test stores a function in it, to show that a field whose value is a
  // function is left out of the output.
  Dynamic callback;
  int32_t get_doubled() const { return score * 2; }
  void reset() { score = 0; }
};

enum class JsonShade { Light, Dark };

// Makes the probe class and the enumeration known to the registry, through which the writer test
// finds JsonShade by name. The accessor and the method are registered as well, so their absence
// from the output is a choice of the writer and not of this table.
RUNTIME_REGISTER() {
  ClassBuilder<JsonProbe>("test.JsonProbe")
      .constructor<>()
      .field("score", &JsonProbe::score)
      .field("name", &JsonProbe::name)
      .field("callback", &JsonProbe::callback)
      .getter("doubled", &JsonProbe::get_doubled)
      .method("reset", &JsonProbe::reset);
  defineEnum<JsonShade>("test.JsonShade", {"Light", "Dark"});
}

// Returns the error message, or "parsed: " and the value when the text is accepted, so a failed
// check shows what was read. Taking a string_view keeps a zero byte inside the text.
std::string parseError(std::string_view text) {
  try {
    Dynamic v = parse(text);
    return "parsed: " + stringify(v);
  } catch (const Error& e) {
    return e.what();
  }
}

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(Json, ReadsEachKindOfValue) {
  struct Case {
    const char* text;
    Dynamic::Type type;
    const char* asText;
  };
  const Case cases[] = {
      {"0", Dynamic::Type::Int, "0"},
      {"-2147483648", Dynamic::Type::Int, "-2147483648"},
      {"2147483647", Dynamic::Type::Int, "2147483647"},
      {"2147483648", Dynamic::Type::Float, "2147483648"},
      {"-2147483649", Dynamic::Type::Float, "-2147483649"},
      {"18446744073709551615", Dynamic::Type::Float, "1.84467440737096e+19"},
      {"123456789012345678901234567890", Dynamic::Type::Float, "1.23456789012346e+29"},
      {"1.5", Dynamic::Type::Float, "1.5"},
      {"-0.25e1", Dynamic::Type::Float, "-2.5"},
      // Small whole numbers are Int whatever their spelling, large ones keep
      // the Float their fraction or exponent asks for.
      {"1.0", Dynamic::Type::Int, "1"},
      {"2.55e2", Dynamic::Type::Int, "255"},
      {"256.0", Dynamic::Type::Float, "256"},
      {"1e3", Dynamic::Type::Float, "1000"},
      {"1e400", Dynamic::Type::Float, "Infinity"},
      {"true", Dynamic::Type::Bool, "true"},
      {" false ", Dynamic::Type::Bool, "false"},
      {"null", Dynamic::Type::Null, "null"},
      {R"("a\"b\\c\/d\u00e9\ud83d\ude00")", Dynamic::Type::String, "a\"b\\c/d\xC3\xA9\xF0\x9F\x98\x80"},
      {"\"\xE6\x97\xA5\xE6\x9C\xAC\"", Dynamic::Type::String, "\xE6\x97\xA5\xE6\x9C\xAC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Dynamic v = parse(c.text);
    EXPECT_EQ(v.type(), c.type);
    EXPECT_EQ(v.toString(), c.asText);
  }
}

TEST(Json, NulInsideAStringIsKept) {
  Dynamic v = parse(R"("a\u0000b")");
  // The length 3 is needed because a string built from the bare literal would end at the zero
  // byte.
  EXPECT_EQ(v.stringRef(), std::string("a\0b", 3));
  EXPECT_EQ(stringify(v), R"("a\u0000b")");
}

TEST(Json, CompactRoundTripsKeepStructureAndOrder) {
  const char* cases[] = {
      R"({"z":1,"a":[1,2.5,{"b":null,"c":[]}],"m":{},"s":"x"})",
      R"([[],{},[[]],[{}],"",true,false,null])",
      R"({"deep":{"deeper":{"deepest":[-1,0,255,256,-2]}}})",
      R"(["\u0001\b\f\n\r\t\"\\","é","日本","😀"])",
      R"([1e+21,1.5e-07,0.1,-0,3000000000])",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    // The first pass may change how a number is spelled, so the loop asks only that a second pass
    // changes nothing more. The cases compared with their source below already use the writer's
    // own spelling.
    std::string once = stringify(parse(text));
    EXPECT_EQ(stringify(parse(once)), once);
  }
  EXPECT_EQ(stringify(parse(cases[0])), cases[0]);
  EXPECT_EQ(stringify(parse(cases[1])), cases[1]);
  EXPECT_EQ(stringify(parse(cases[3])), cases[3]);
}

TEST(Json, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  // The second "b" replaces the value 1 by 3 but does not move the key behind "a".
  Dynamic v = parse(R"({"b":1,"a":2,"b":3})");
  Anon* anon = v.asAnon();
  ASSERT_NE(anon, nullptr);
  EXPECT_EQ(anon->fieldNames(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(anon->get("b"), Dynamic(3));
  EXPECT_EQ(stringify(v), R"({"b":3,"a":2})");
}

TEST(Json, PrettyLayoutWithTabs) {
  auto set = makeAnon({{"name", Dynamic("default")},
                       {"analogActions", Dynamic(makeArray())},
                       {"digitalActions", Dynamic(makeArray({Dynamic("accept"), Dynamic("back")}))}});
  auto root = makeAnon({{"actionSets", Dynamic(makeArray({Dynamic(set)}))}});
  // The indent is repeated once per level: the key actionSets has one tab, the object in its array
  // two, that object's fields three and the strings four. An empty array stays "[]" on one line at
  // any depth.
  EXPECT_EQ(stringify(Dynamic(root), "\t"),
            "{\n"
            "\t\"actionSets\": [\n"
            "\t\t{\n"
            "\t\t\t\"name\": \"default\",\n"
            "\t\t\t\"analogActions\": [],\n"
            "\t\t\t\"digitalActions\": [\n"
            "\t\t\t\t\"accept\",\n"
            "\t\t\t\t\"back\"\n"
            "\t\t\t]\n"
            "\t\t}\n"
            "\t]\n"
            "}");
}

TEST(Json, PrettyAndCompactFormsOfSmallValues) {
  struct Case {
    const char* text;
    const char* pretty;
  };
  const Case cases[] = {
      {"{}", "{}"},
      {"[]", "[]"},
      {"1", "1"},
      {R"("s")", R"("s")"},
      {"[{}]", "[\n\t{}\n]"},
      {R"({"a":{}})", "{\n\t\"a\": {}\n}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(stringify(parse(c.text), "\t"), c.pretty);
    // Also reads the indented text back, so the added line breaks and tabs must not change the
    // value.
    EXPECT_EQ(stringify(parse(c.pretty)), c.text);
  }
  // The indent is whatever string is passed, here two spaces, so the array elements at level two
  // get four.
  EXPECT_EQ(stringify(parse(R"({"a":[1,2]})"), "  "), "{\n  \"a\": [\n    1,\n    2\n  ]\n}");
}

TEST(Json, WritesStringsWithShortEscapesAndTextUnchanged) {
  // The slash and the characters beyond ASCII are written as they are; quotes, backslashes and
  // control characters are escaped.
  EXPECT_EQ(stringify(Dynamic("q\" b\\ \b\f\n\r\t é 😀 /")), R"("q\" b\\ \b\f\n\r\t é 😀 /")");
  // Control characters without a short escape still give readable JSON.
  EXPECT_EQ(stringify(Dynamic("\x01\x1f")), R"("\u0001\u001f")");
}

TEST(Json, WritesNumbersByTheRuntimeRules) {
  struct Case {
    Dynamic value;
    const char* text;
  };
  // A whole Float is written without a fraction, and others with up to 15 significant digits. JSON
  // has no spelling for infinity or NaN, so they become null, and reading them back does not give
  // a number.
  const Case cases[] = {
      {Dynamic(-7), "-7"},
      {Dynamic::rawFloat(2.0), "2"},
      {Dynamic(0.1), "0.1"},
      {Dynamic(1.0 / 3), "0.333333333333333"},
      {Dynamic(1e21), "1e+21"},
      {Dynamic(std::numeric_limits<double>::infinity()), "null"},
      {Dynamic(-std::numeric_limits<double>::infinity()), "null"},
      {Dynamic(std::nan("")), "null"},
  };
  for (const auto& c : cases) EXPECT_EQ(stringify(c.value), c.text);
}

TEST(Json, WritesRuntimeObjects) {
  // An enumeration value is written as its index, not its name: Dark is the second constructor, so
  // the text is 1.
  EXPECT_EQ(stringify(Dynamic(Registry::findEnum("test.JsonShade")->value(1))), "1");

  auto map = make<StringMap>();
  // "b" is set before "a", yet "a" is written first: a string map comes out in key order, unlike a
  // record, which keeps the order of its fields.
  map->set(Dynamic("b"), Dynamic(2));
  map->set(Dynamic("a"), Dynamic(makeArray({Dynamic(1)})));
  EXPECT_EQ(stringify(Dynamic(map)), R"({"a":[1],"b":2})");

  auto probe = make<JsonProbe>();
  probe->callback = Dynamic(makeFunction([](Args) { return Dynamic(); }));
  EXPECT_EQ(stringify(Dynamic(probe)), R"({"score":7,"name":"probe"})");

  // A record field holding a function is dropped together with its key, and the comma goes with
  // it.
  auto withFunction = makeAnon({{"f", Dynamic(makeFunction([](Args) { return Dynamic(); }))}, {"x", Dynamic(1)}});
  EXPECT_EQ(stringify(Dynamic(withFunction)), R"({"x":1})");
}

TEST(Json, ReplacerSeesKeysAndReplacesValues) {
  std::vector<std::string> keys;
  // The replacer is called for a container before its contents: first the root with an empty key,
  // then "a", its elements 0 and 1, then "b". Array positions arrive as Int and field names as
  // strings, which the "#" mark makes visible. What it returns is written, so [1,2] becomes [2,4];
  // returning the value unchanged keeps it.
  Replacer doubleInts = [&](const Dynamic& key, const Dynamic& value) {
    keys.push_back(key.isInt() ? "#" + key.toString() : key.toString());
    return value.isInt() ? Dynamic(value.asInt() * 2) : value;
  };
  EXPECT_EQ(stringify(parse(R"({"a":[1,2],"b":"x"})"), "", doubleInts), R"({"a":[2,4],"b":"x"})");
  EXPECT_EQ(keys, (std::vector<std::string>{"", "a", "#0", "#1", "b"}));
}

TEST(Json, RefusesAValueThatContainsItself) {
  auto array = makeArray();
  array->push(Dynamic(array));
  EXPECT_THROW(stringify(Dynamic(array)), Error);
  array->items.clear();  // break the cycle so the array is freed
}

TEST(Json, MalformedTextNamesLineColumnAndOffset) {
  struct Case {
    // A std::string and not a char pointer, because the last case holds a zero byte that must
    // reach the parser.
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"", "empty text at line 1, column 1 (offset 0)"},
      {" \n ", "empty text at line 2, column 2 (offset 3)"},
      {"[1,2", "unexpected end of text at line 1, column 5 (offset 4)"},
      {"{\"a\":1,", "unexpected end of text at line 1, column 8 (offset 7)"},
      {"[1,2,]", "unexpected character, or a missing comma, colon or bracket at line 1, column 6 (offset 5)"},
      {"{\"a\" 1}", "unexpected character, or a missing comma, colon or bracket at line 1, column 6 (offset 5)"},
      {"{a:1}", "unexpected character, or a missing comma, colon or bracket at line 1, column 2 (offset 1)"},
      {"[1 2]", "unexpected character, or a missing comma, colon or bracket at line 1, column 4 (offset 3)"},
      {"[1]x", "unexpected text after the value at line 1, column 4 (offset 3)"},
      {"1 2", "unexpected text after the value at line 1, column 3 (offset 2)"},
      {"\"a\" \"b\"", "unexpected text after the value at line 1, column 5 (offset 4)"},
      {"{\"a\":1}}", "unexpected text after the value at line 1, column 8 (offset 7)"},
      {"[01]", "invalid number at line 1, column 2 (offset 1)"},
      {"-", "invalid number at line 1, column 1 (offset 0)"},
      {"[1.]", "invalid number at line 1, column 2 (offset 1)"},
      {"nul", "invalid literal at line 1, column 1 (offset 0)"},
      {"\"abc", "unterminated string at line 1, column 1 (offset 0)"},
      {"[\n  \"ok\",\n  \"a\x01\"]", "control character in a string at line 3, column 5 (offset 14)"},
      {"[\"\\x\"]", "invalid escape in a string at line 1, column 2 (offset 1)"},
      {"\n\n  [\"\\ud800\"]", "invalid escape in a string at line 3, column 4 (offset 5)"},
      {"[\"ok\", \"\xFF\"]", "invalid UTF-8 at line 1, column 9 (offset 8)"},
      // Columns count characters: "é" is one column but two bytes.
      {"[\"\xC3\xA9\", x]", "at line 1, column 7 (offset 7)"},
      {std::string("[1,\0]", 5), "at line 1, column 4 (offset 3)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string message = parseError(c.text);
    EXPECT_EQ(message.rfind("Invalid JSON: ", 0), 0u) << message;
    // Searched for inside the message, not compared whole, since some rows give only the position.
    EXPECT_NE(message.find(c.message), std::string::npos) << message;
  }
}

TEST(Json, NestingIsCappedOnReadAndWrite) {
  // Exactly the limit must pass in both directions; one level more, below, must be refused.
  std::string deepest = repeat("[", kMaxDepth) + repeat("]", kMaxDepth);
  Dynamic v = parse(deepest);
  EXPECT_EQ(stringify(v), deepest);

  std::string tooDeep = repeat("[", kMaxDepth + 1) + repeat("]", kMaxDepth + 1);
  EXPECT_NE(parseError(tooDeep).find("nesting deeper than 512 levels"), std::string::npos);
  // These texts are never closed and go far past the limit. Only the common prefix is checked, so
  // what matters is that the parser stops with an error and does not run out of native stack.
  EXPECT_NE(parseError(repeat("{\"a\":", 100000)).find("Invalid JSON"), std::string::npos);
  EXPECT_NE(parseError(repeat("[", 1000000)).find("Invalid JSON"), std::string::npos);

  // v is already at the limit, so one array around it is a level too many. Such a value can be
  // built in memory though parse would refuse its text, so the writer needs a check of its own.
  Dynamic outer = Dynamic(makeArray({v}));
  EXPECT_THROW(stringify(outer), Error);
}

}  // namespace
}  // namespace runtime::json
