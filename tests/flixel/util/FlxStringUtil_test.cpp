/*
 * Checks the exact text and values the string helpers return, largely through tables of input and
 * expected output that one loop walks. The debug string test also touches shared state, the
 * debugger's precision and the pool of pairs, and puts both back before it ends. The bitmap tests
 * share one small image, which they reach by direct call, by name through reflection as scripts
 * do, and as an asset argument.
 */
#include "flixel/util/FlxStringUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flixel/FlxG.h"
#include "flixel/system/frontEnds/DebuggerFrontEnd.h"
#include "flixel/system/frontEnds/LogFrontEnd.h"
#include "runtime/Array.h"
#include "flixel/util/LabelValuePair.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "runtime/Map.h"
#include "runtime/Reflect.h"
#include "runtime/Type.h"

namespace {

using flixel::util::FlxStringUtil;
using flixel::util::LabelValuePair;
using runtime::Dynamic;

// Digits past the second decimal are cut, not rounded: 999.999 gives 999.99. Without decimals the
// fraction is dropped, so -12.3 gives -12. When english is false the two separators trade places,
// and infinities and NaN come out as words with no grouping.
TEST(FlxStringUtil, FormatMoney) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double amount;
    bool decimals, english;
    const char* expected;
  } cases[] = {
      {1005, true, true, "1,005.00"},       {999.999, true, true, "999.99"},
      {1234.5, true, false, "1.234,50"},    {1234567.891, true, true, "1,234,567.89"},
      {1000, true, true, "1,000.00"},       {0.5, true, true, "0.50"},
      {-12.3, false, true, "-12"},          {0, true, true, "0.00"},
      {1000000, false, true, "1,000,000"},  {inf, true, true, "Infinity"},
      {-inf, true, true, "-Infinity"},      {std::nan(""), true, true, "NaN"},
  };
  for (const Case& c : cases) EXPECT_EQ(FlxStringUtil::formatMoney(c.amount, c.decimals, c.english), c.expected);
}

TEST(FlxStringUtil, FormatTimeTicksBytes) {
  // Hundredths are cut as well, so 59.999 stays at 0:59.99 and never shows a sixtieth second.
  // Minutes do not roll over into hours: 3600 seconds read 60:00.
  EXPECT_EQ(FlxStringUtil::formatTime(65.43, true), "1:05.43");
  EXPECT_EQ(FlxStringUtil::formatTime(65), "1:05");
  EXPECT_EQ(FlxStringUtil::formatTime(3600), "60:00");
  EXPECT_EQ(FlxStringUtil::formatTime(59.999, true), "0:59.99");
  EXPECT_EQ(FlxStringUtil::formatTime(0), "0:00");
  EXPECT_EQ(FlxStringUtil::formatTicks(0, 1500), "1.5s");
  // The order of the two ticks does not matter, as the absolute difference is shown.
  EXPECT_EQ(FlxStringUtil::formatTicks(1500, 0), "1.5s");
  // Units step by 1024 and trailing zeros are dropped: 1536 / 1024 gives 1.5kB, 1048576 gives 1MB.
  // Here the value is rounded, as 1234567 / 1048576 is about 1.18 and reads 1.2MB at one decimal.
  // PB is the last unit, so larger sizes just grow the number, as in 2048PB.
  struct Case {
    double bytes;
    int32_t precision;
    const char* expected;
  } cases[] = {{1536, 2, "1.5kB"},      {512, 2, "512Bytes"}, {1048576, 2, "1MB"}, {1234567, 1, "1.2MB"},
               {0, 2, "0Bytes"},        {1023, 2, "1023Bytes"}, {1024, 2, "1kB"},
               {1024.0 * 1024 * 1024 * 1024 * 1024 * 2048, 2, "2048PB"}};
  for (const Case& c : cases) EXPECT_EQ(FlxStringUtil::formatBytes(c.bytes, c.precision), c.expected);
}

TEST(FlxStringUtil, DebugStringUsesPrecisionAndReturnsPairs) {
  auto x = LabelValuePair::weak("x", Dynamic(10));
  EXPECT_EQ(FlxStringUtil::getDebugString({x, LabelValuePair::weak("y", Dynamic(2.5)),
                                           LabelValuePair::weak("visible", Dynamic(true))}),
            "(x: 10 | y: 2.5 | visible: true)");
  // The call gives its pairs back to the pool, which clears them. A caller that still holds one
  // must not read it afterwards.
  EXPECT_TRUE(x->label.isNull());
  // Relies on the precision being 3 at this point.
  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("n", Dynamic(1.23456))}), "(n: 1.235)");
  // The precision is global, so it is set back to 3 below for whatever runs later.
  flixel::FlxG::debugger->precision = 1;
  EXPECT_EQ(FlxStringUtil::getDebugString({LabelValuePair::weak("n", Dynamic(1.26))}), "(n: 1.3)");
  flixel::FlxG::debugger->precision = 3;
  EXPECT_EQ(FlxStringUtil::getDebugString({}), ")");
  // The pairs went back: the next ones come from the pool.
  int32_t parked = LabelValuePair::_pool().get_length();
  // The first call above parked three pairs, so the pool cannot be empty here.
  auto again = LabelValuePair::weak("a", Dynamic());
  EXPECT_EQ(LabelValuePair::_pool().get_length(), parked - 1);
  again->put();
}

TEST(LabelValuePair, PoolReusesLastParked) {
  auto first = LabelValuePair::weak("a", Dynamic(1));
  auto second = LabelValuePair::weak("b", Dynamic(2));
  EXPECT_NE(first, second);
  first->put();
  // Parking drops the value, so a waiting pair keeps nothing alive.
  EXPECT_TRUE(first->value.isNull());
  auto third = LabelValuePair::weak("c", Dynamic(3));
  EXPECT_EQ(third, first);
  // first and third are the same object, so this gives back both.
  first->put();
  // If it were parked twice, two later callers would be handed the same pair.
  first->put();  // parked already: ignored
  second->put();
}

TEST(FlxStringUtil, TextHelpers) {
  EXPECT_EQ(FlxStringUtil::insert("abcd", 2, "XY"), "abXYcd");
  // Each match goes: b, an, an, a leaves "ba". An empty pattern removes nothing.
  EXPECT_EQ(FlxStringUtil::remove("banana", "an"), "ba");
  EXPECT_EQ(FlxStringUtil::remove("banana", ""), "banana");
  EXPECT_TRUE(FlxStringUtil::contains("abc", ""));
  EXPECT_FALSE(FlxStringUtil::contains("abc", "d"));
  EXPECT_EQ(FlxStringUtil::filterDigits("a1b2-3"), "123");
  // The space and the exclamation mark each become an underscore, also at the end.
  EXPECT_EQ(FlxStringUtil::toUnderscoreCase("Hello World!"), "hello_world_");
  // A tab starts a new word just as a space does, and letters inside a word keep their case: aBc
  // becomes ABc.
  EXPECT_EQ(FlxStringUtil::capitalizeFirstLetters("hello big\tworld aBc"), "Hello Big\tWorld ABc");
  EXPECT_EQ(FlxStringUtil::htmlFormat("Hi"), "<font size='12' color='#FFFFFF'>Hi</font>");
  // Bold sits closest to the font tag, then italic, with underline outermost. The colour is passed
  // without its leading hash.
  EXPECT_EQ(FlxStringUtil::htmlFormat("Hi", 8, "00FF00", true, true, true),
            "<u><i><b><font size='8' color='#00FF00'>Hi</font></b></i></u>");
  EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(Dynamic()));
  EXPECT_TRUE(FlxStringUtil::isNullOrEmpty(Dynamic("")));
  EXPECT_FALSE(FlxStringUtil::isNullOrEmpty(Dynamic(" ")));
  std::vector<std::string> words{"b", "C", "a"};
  // Case is ignored; by character code "C" would come before "a".
  EXPECT_EQ(FlxStringUtil::sortAlphabetically(words), (std::vector<std::string>{"a", "b", "C"}));
}

TEST(FlxStringUtil, TitleCaseAndRomanNumerals) {
  // Words that read as Roman numerals turn to upper case, which is why "ii" becomes II and "mix",
  // read as M and IX, becomes MIX. Small words such as "of" stay in lower case, but a leading
  // "the" is capitalized.
  EXPECT_EQ(FlxStringUtil::toTitleCase("the great escape ii"), "The Great Escape II");
  EXPECT_EQ(FlxStringUtil::toTitleCase("A TALE OF TWO CITIES"), "A Tale of Two Cities");
  EXPECT_EQ(FlxStringUtil::toTitleCase("mix"), "MIX");
  // Four equal digits in a row pass, but X before M is no valid pair. Case is ignored, and an
  // empty text or a stray letter fails.
  struct Case {
    const char* text;
    bool roman;
  } cases[] = {{"xiv", true}, {"MCMXCIV", true}, {"IIII", true}, {"XM", false}, {"", false}, {"XIVa", false}};
  for (const Case& c : cases) EXPECT_EQ(FlxStringUtil::isRomanNumeral(c.text), c.roman) << c.text;
}

// The host loses user, port and path, is lowered in case and has its percent escapes decoded. The
// domain is its last two labels, and is empty for a numeric address, a name without a dot or a
// host with a space.
TEST(FlxStringUtil, HostsAndDomains) {
  struct Case {
    const char* url;
    const char* host;
    const char* domain;
  } cases[] = {
      {"https://user.name@WWW.Example.ORG:8080/path?q", "www.example.org", "example.org"},
      {"http://a.b.example.org/", "a.b.example.org", "example.org"},
      {"http://localhost:3000/", "localhost", ""},
      {"http://127.0.0.1/", "127.0.0.1", ""},
      {"http://ab/", "", ""},
      {"ftp://my%20host.net", "my host.net", ""},
      {"http://single/", "single", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FlxStringUtil::getHost(c.url), c.host) << c.url;
    EXPECT_EQ(FlxStringUtil::getDomain(c.url), c.domain) << c.url;
  }
}

TEST(FlxStringUtil, ListsAndCsv) {
  // An item that is no number becomes 0 in an int list but NaN in a float list.
  EXPECT_EQ(FlxStringUtil::toIntArray(Dynamic("1,2,x")), (std::vector<int32_t>{1, 2, 0}));
  EXPECT_TRUE(FlxStringUtil::toIntArray(Dynamic("")).empty());
  std::vector<double> floats = FlxStringUtil::toFloatArray(Dynamic("1.5,y"));
  // Stops the test here if an item is missing, since the lines below index the vector.
  ASSERT_EQ(floats.size(), 2u);
  EXPECT_EQ(floats[0], 1.5);
  EXPECT_TRUE(std::isnan(floats[1]));
  EXPECT_EQ(FlxStringUtil::arrayToCSV({1, 0, 0, 1}, 2), "1, 0\n0, 1");
  // Inverting swaps only 0 and 1, so 2 and 3 stay. Five values at width 2 make two full rows, and
  // the fifth is dropped.
  EXPECT_EQ(FlxStringUtil::arrayToCSV({0, 1, 2, 3, 4}, 2, true), "1, 0\n2, 3");
  // A width of zero gives an empty text.
  EXPECT_EQ(FlxStringUtil::arrayToCSV({1, 2}, 0), "");
  EXPECT_EQ(FlxStringUtil::formatArray(Dynamic(runtime::makeArray({Dynamic(1), Dynamic("a")}))), "1, a");
  EXPECT_EQ(FlxStringUtil::formatArray(Dynamic(5)), "");
  auto map = runtime::make<runtime::StringMap>();
  EXPECT_EQ(FlxStringUtil::formatStringMap(map.get()), "");
  // Only the key is printed, not its value.
  map->set(Dynamic("k"), Dynamic(1));
  EXPECT_EQ(FlxStringUtil::formatStringMap(map.get()), "k");
}

TEST(FlxStringUtil, ClassNames) {
  EXPECT_EQ(FlxStringUtil::formatPackage(Dynamic("a::b::C")).toString(), "a.b.C");
  EXPECT_EQ(FlxStringUtil::formatPackage(Dynamic("a::b::C"), true).toString(), "C");
  // Null stays null and does not become an empty string.
  EXPECT_TRUE(FlxStringUtil::formatPackage(Dynamic()).isNull());
  Dynamic log(flixel::FlxG::log);
  EXPECT_EQ(FlxStringUtil::getClassName(log).toString(), "flixel.system.frontEnds.LogFrontEnd");
  EXPECT_EQ(FlxStringUtil::getClassName(log, true).toString(), "LogFrontEnd");
  EXPECT_TRUE(FlxStringUtil::sameClassName(log, Dynamic(flixel::FlxG::log)));
  EXPECT_FALSE(FlxStringUtil::sameClassName(log, Dynamic(flixel::FlxG::debugger)));
}

}  // namespace

namespace {

// A 2 x 2 opaque bitmap: black, red / white, black.
runtime::Ref<platform::display::BitmapData> checker() {
  auto bitmap = runtime::make<platform::display::BitmapData>(2, 2, false, 0xFF000000u);
  bitmap->setPixel32(1, 0, 0xFFFF0000u);
  bitmap->setPixel32(0, 1, 0xFFFFFFFFu);
  return bitmap;
}

TEST(FlxStringUtilCSV, BitmapCellsByBlacknessOrColourMap) {
  auto bitmap = checker();
  // A black pixel gives 1 and any other colour in this image 0; the next call inverts that.
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(*bitmap), "1, 0\n0, 1");
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(*bitmap, true), "0, 1\n1, 0");
  // A scale of 2 turns each pixel into a block of 2 x 2 cells, so the text has four rows of four.
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(*bitmap, false, 2), "1, 1, 0, 0\n1, 1, 0, 0\n0, 0, 1, 1\n0, 0, 1, 1");
  // With a map, a cell is the index of the pixel's colour, or -1 if it is not listed. Alpha is
  // ignored: white is 0, red is 1 despite its 0x80 alpha, and black is -1.
  std::vector<int32_t> map = {static_cast<int32_t>(0xFFFFFFFFu), static_cast<int32_t>(0x80FF0000u)};
  EXPECT_EQ(FlxStringUtil::bitmapToCSV(*bitmap, false, 1, &map), "-1, 1\n0, -1");
  // The caller's own vector has lost its alpha bits.
  EXPECT_EQ(map, (std::vector<int32_t>{0xFFFFFF, 0xFF0000}));
  // Scaling has left the source bitmap at its own size.
  EXPECT_EQ(bitmap->width(), 2);
}

TEST(FlxStringUtilCSV, ScriptsRewriteTheirColourMapInPlace) {
  auto bitmap = checker();
  auto map = runtime::makeArray({Dynamic(static_cast<int32_t>(0xFF000000u))});
  // The two nulls stand for arguments left out, so the defaults apply: no inversion and a scale of
  // 1.
  Dynamic args[] = {Dynamic(bitmap), Dynamic(), Dynamic(), Dynamic(map)};
  Dynamic cls(runtime::Type::resolveClass("flixel.util.FlxStringUtil"));
  EXPECT_EQ(runtime::Reflect::call(cls, "bitmapToCSV", args).toString(), "0, -1\n-1, 0");
  // The script's own array must change, not a converted copy: 0xFF000000 without its alpha is 0.
  EXPECT_EQ(map->get(0).asInt(), 0);
}

}  // namespace

namespace {

TEST(FlxStringUtilCSV, ImagesResolveThroughTheAssetHelpers) {
  auto bitmap = checker();
  EXPECT_EQ(FlxStringUtil::imageToCSV(Dynamic(bitmap)), "1, 0\n0, 1");
  // A missing image is an error, not an empty text.
  EXPECT_THROW(FlxStringUtil::imageToCSV(Dynamic()), runtime::Error);
}

}  // namespace
