/*
 * Checks that UTF-8 strings are measured, indexed, cut and converted in UTF-16 units, where a
 * character outside the basic plane counts as two.
 */
#include "runtime/Utf16.h"

#include <gtest/gtest.h>

namespace {

using namespace runtime;

TEST(Utf16, MeasuresInUtf16Units) {
  const struct {
    const char* text;
    int32_t units;
  } cases[] = {
      {"", 0}, {"abc", 3}, {"h\xC3\xA9llo", 5}, {"\xE2\x82\xAC", 1}, {"\xF0\x9F\x98\x80", 2}, {"\xFF" "a", 2},
  };
  // A byte that is not valid UTF-8 counts as one unit, so "\xFF" followed by "a" measures 2.
  for (const auto& c : cases) EXPECT_EQ(utf16::length(c.text), c.units) << c.text;
}

TEST(Utf16, IndexesAcrossSurrogatePairs) {
  std::string s = "a\xF0\x9F\x98\x80" "b";  // a, grinning face, b
  // Units 1 and 2 are the two halves of the face; an index past the end gives -1.
  EXPECT_EQ(utf16::charCodeAt(s, 1), 0xD83D);
  EXPECT_EQ(utf16::charCodeAt(s, 2), 0xDE00);
  EXPECT_EQ(utf16::charCodeAt(s, 3), 'b');
  EXPECT_EQ(utf16::charCodeAt(s, 4), -1);
  EXPECT_EQ(utf16::substr(s, 3), "b");
  EXPECT_EQ(utf16::substr(s, 0, 3), "a\xF0\x9F\x98\x80");
  EXPECT_EQ(utf16::indexOf(s, "b"), 3);
  // One byte for a and four for the face put unit 3 at byte 5.
  EXPECT_EQ(utf16::byteOffset(s, 3), 5u);
  EXPECT_EQ(utf16::unitIndex(s, 5), 3);
}

TEST(Utf16, SubstringRulesAndCase) {
  std::string s = "caf\xC3\xA9!";
  EXPECT_EQ(utf16::substr(s, -2), "\xC3\xA9!");
  // substring swaps bounds given in reverse and treats a negative one as 0, while substr counts a
  // negative start from the end.
  EXPECT_EQ(utf16::substring(s, 5, 3), "\xC3\xA9!");
  EXPECT_EQ(utf16::substring(s, -4, 2), "ca");
  EXPECT_EQ(utf16::toUpperCase(s), "CAF\xC3\x89!");
  EXPECT_EQ(utf16::toLowerCase("\xD0\x9F\xD0\xA0"), "\xD0\xBF\xD1\x80");
  EXPECT_EQ(utf16::fromCharCode(0x20AC), "\xE2\x82\xAC");
}

}  // namespace

namespace {

TEST(Utf16, WholeStringsConvertBothWays) {
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";
  std::u16string units = runtime::utf16::fromUtf8(text);
  EXPECT_EQ(units, (std::u16string{u'a', u'\u00E9', char16_t(0xD83D), char16_t(0xDE00)}));
  EXPECT_EQ(runtime::utf16::toUtf8(units), text);
  // Each of the three bytes is replaced separately.
  EXPECT_EQ(runtime::utf16::fromUtf8("\xE0\x80\x80"), std::u16string(3, u'\uFFFD')) << "overlong form";
  EXPECT_EQ(runtime::utf16::toUtf8(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD") << "lone surrogate";
}

}  // namespace
