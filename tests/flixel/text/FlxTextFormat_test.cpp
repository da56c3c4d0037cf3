/*
 * Exercises formats attached to spans of a text: markup parsed into ranges, ranges added, sorted,
 * split and removed, and their values carried into the text field by `regenGraphic()`. Most tests
 * read `_formatRanges` through `rangesOf()`, which turns it into plain tuples. A closed range
 * excludes its end, and -1 stands for a bound that was never given.
 */
#include "flixel/text/FlxTextFormat.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "flixel/text/FlxTextFormatMarkerPair.h"
#include "flixel/text/TextFixture.h"
#include "platform/text/TextField.h"
#include "runtime/Error.h"

namespace texttest {
namespace {

using flixel::text::FlxTextFormat;
using flixel::text::FlxTextFormatMarkerPair;
using Range = std::tuple<int, int, int>;  // start, end, rule index

// Replaces each format by its position in `formats`, matching by object and not by colour, and
// keeps the order of `_formatRanges`. A format that is not in the list shows as -1.
std::vector<Range> rangesOf(const FlxText& t, const std::vector<Ref<FlxTextFormat>>& formats) {
  std::vector<Range> out;
  for (const auto& r : t._formatRanges) {
    int index = -1;
    for (size_t i = 0; i < formats.size(); ++i)
      if (formats[i] == r->format) index = int(i);
    out.emplace_back(r->range->start, r->range->end, index);
  }
  return out;
}

TEST_F(TextTest, MarkupRules) {
  struct Case {
    const char* input;
    std::vector<const char*> markers;
    const char* text;
    std::vector<Range> ranges;
  } cases[] = {
      {"a %red% b", {"%"}, "a red b", {{2, 5, 0}}},
      {"x$$y$$z", {"$$"}, "xyz", {{1, 2, 0}}},
      {"*bold _both_*", {"*", "_"}, "bold both", {{0, 9, 0}, {5, 9, 1}}},
      {"%a#b%c#", {"%", "#"}, "abc", {{0, 2, 0}, {1, 3, 1}}},
      {"Hello <b>World</b>!", {"<b>", "</b>"}, "Hello World!", {{6, -1, 0}, {11, -1, 1}}},
      {"ab%cd", {"%"}, "abcd", {{2, -1, 0}}},
      {"no markers", {"%"}, "no markers", {}},
      // Indices count UTF-16 units: 'é' is one, the emoji two.
      {"é%😀x%y", {"%"}, "é😀xy", {{1, 4, 0}}},
  };
  // Positions refer to the text after the markers are gone: in "a %red% b" the closing marker
  // stands at 6, and dropping the opening one moves it to 5, giving 2..5. A marker that is never
  // closed leaves the end at -1. An opening and a closing tag given as two rules are therefore two
  // unclosed ranges.
  for (const Case& c : cases) {
    auto t = makeText("old");
    std::vector<Ref<FlxTextFormat>> formats;
    std::vector<Ref<FlxTextFormatMarkerPair>> rules;
    // One format object per marker makes the index from `rangesOf()` equal to the rule index. The
    // colours are all the same, so only identity tells the formats apart.
    for (const char* marker : c.markers) {
      formats.push_back(runtime::make<FlxTextFormat>(0xFF0000u));
      rules.push_back(runtime::make<FlxTextFormatMarkerPair>(formats.back(), std::string(marker)));
    }
    t->applyMarkup(c.input, rules);
    EXPECT_EQ(t->text, c.text) << c.input;
    EXPECT_EQ(rangesOf(*t, formats), c.ranges) << c.input;
  }
}

// With an empty rule list not even the text is replaced, so both the old string and the range
// added before the call survive.
TEST_F(TextTest, MarkupWithoutRulesChangesNothing) {
  auto t = makeText("kept");
  auto f = runtime::make<FlxTextFormat>(0xFF0000u);
  t->addFormat(f, 0, 2);
  t->applyMarkup("a %b%", {});
  EXPECT_EQ(t->text, "kept");
  EXPECT_EQ(t->_formatRanges.size(), 1u);
}

TEST_F(TextTest, MarkupSkipsRulesWithoutMarkerOrFormat) {
  auto t = makeText("");
  auto f = runtime::make<FlxTextFormat>(0xFF0000u);
  // The first rule has a format but no marker, the second a marker but no format. Neither can
  // produce a range.
  t->applyMarkup("a %b%", {runtime::make<FlxTextFormatMarkerPair>(f, std::nullopt),
                           runtime::make<FlxTextFormatMarkerPair>(nullptr, std::string("%"))});
  EXPECT_EQ(t->text, "a b");  // the marker is still removed
  EXPECT_TRUE(t->_formatRanges.empty());
}

TEST_F(TextTest, RemoveFormatSplitsTrimsOrDrops) {
  struct Case {
    std::optional<int> start, end;
    std::vector<Range> ranges;
  } cases[] = {
      {2, 5, {{0, 2, 0}, {6, 10, 0}}},  // inside: split, the tail one after the end
      {0, 4, {{4, 10, 0}}},             // covers the beginning
      {6, 10, {{0, 6, 0}}},             // covers the end
      {10, 12, {{0, 10, 0}}},           // no overlap
      {0, 10, {}},                      // the whole range
      {std::nullopt, std::nullopt, {}}, // no span: every range of the format
  };
  // Only a split starts its tail one past the given end: taking 2..5 out of 0..10 leaves 6..10,
  // while taking 0..4 leaves 4..10. A fresh text for each case keeps the removals from adding up.
  for (const Case& c : cases) {
    auto t = makeText("0123456789ab");
    auto f = runtime::make<FlxTextFormat>(0xFF0000u);
    auto other = runtime::make<FlxTextFormat>(0x00FF00u);
    t->addFormat(f, 0, 10);
    // Overlaps the first format, which shows that removal goes by format and not by position. It
    // accounts for the one extra range counted below.
    t->addFormat(other, 1, 3);
    t->removeFormat(f, c.start, c.end);
    std::vector<Range> mine;
    for (const Range& r : rangesOf(*t, {f, other}))
      if (std::get<2>(r) == 0) mine.push_back(r);
    EXPECT_EQ(mine, c.ranges) << c.start.value_or(-9) << ".." << c.end.value_or(-9);
    EXPECT_EQ(rangesOf(*t, {f, other}).size(), mine.size() + 1);  // the other format stays
  }
}

TEST_F(TextTest, RangesStaySortedByStartInInsertionOrder) {
  auto t = makeText("abcdefgh");
  auto a = runtime::make<FlxTextFormat>(1u), b = runtime::make<FlxTextFormat>(2u), c = runtime::make<FlxTextFormat>(3u);
  t->addFormat(a, 4, 6);
  t->addFormat(b, 1, 2);
  t->addFormat(c, 4, 5);
  // Without bounds the range is stored as -1..-1 and so sorts before the others. Ranges with the
  // same start keep the order they were added in, which puts 4..6 ahead of 4..5.
  t->addFormat(c);
  EXPECT_EQ(rangesOf(*t, {a, b, c}), (std::vector<Range>{{-1, -1, 2}, {1, 2, 1}, {4, 6, 0}, {4, 5, 2}}));
}

TEST_F(TextTest, ABadRangeIsRefusedWhenAdded) {
  auto t = makeText("abc");
  auto f = runtime::make<FlxTextFormat>(0xFF0000u);
  EXPECT_THROW(t->addFormat(f, -2, 1), runtime::Error);
  EXPECT_THROW(t->addFormat(f, 3, 1), runtime::Error);
  // The refusal has to come before the range is stored, or a later repaint would meet it.
  EXPECT_TRUE(t->_formatRanges.empty());
  t->addFormat(f, 2, 2);  // empty: accepted, formats nothing
  t->addFormat(f, 40, 50);  // beyond the text: ignored while painting
  EXPECT_NO_THROW(t->regenGraphic());
  EXPECT_FALSE(t->_regen);
}

TEST_F(TextTest, RangeFormatsReachTheTextField) {
  auto t = makeText("abcdef");
  auto red = runtime::make<FlxTextFormat>(0xFFFF0000u);
  red->set_leading(5);
  t->addFormat(red, 1, 3);
  t->addFormat(red, 4);  // the single unit at 4
  t->regenGraphic();
  EXPECT_EQ(red->get_leading(), 5);
  const auto& field = *t->textField;
  EXPECT_EQ(field.getTextFormat(0, 1).color, 0xFFFFFFu);
  // The field holds colours without alpha, so 0xFFFF0000 reads back as 0xFF0000.
  EXPECT_EQ(field.getTextFormat(1, 3).color, 0xFF0000u);
  EXPECT_EQ(field.getTextFormat(1, 3).leading, 5);
  EXPECT_EQ(field.getTextFormat(1, 3).size, 16);  // unset members keep the text's own
  EXPECT_EQ(field.getTextFormat(1, 3).font, t->get_font());
  EXPECT_EQ(field.getTextFormat(3, 4).color, 0xFFFFFFu);
  EXPECT_EQ(field.getTextFormat(4, 5).color, 0xFF0000u);
  EXPECT_EQ(field.getTextFormat(5, 6).color, 0xFFFFFFu);
}

}  // namespace
}  // namespace texttest
