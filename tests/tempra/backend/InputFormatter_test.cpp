/*
 * Checks two texts for a key code against one table: the name shown for the key and the character
 * it types.
 */
#include "tempra/backend/InputFormatter.h"

#include <gtest/gtest.h>

namespace {

using tempra::backend::InputFormatter;

TEST(InputFormatterTest, NamesAndTypedCharacters) {
  // The two texts differ where a key has a twin: 107 and 187 are named "#+" and "Plus" but both
  // type "+". An empty typed text is an expected result, not a gap, and an unknown code such as
  // 500 gives "---" for both.
  struct Case {
    int32_t code;
    const char* name;
    const char* typed;
  } cases[] = {
      {-1, "---", ""},
      {500, "---", "---"},
      {107, "#+", "+"},
      {187, "Plus", "+"},
      {120, "F9", ""},
      {121, "F10", "F10"},
      {145, "Scroll_lock", "Scroll_lock"},
      {222, "'", "\""},
      {37, "Left", ""},
      {65, "A", "A"},
      {13, "Enter", ""},
      {8, "BckSpc", ""},
      {96, "#0", "0"},
      {105, "#9", "9"},
      {48, "0", "0"},
      {57, "9", "9"},
      {106, "#*", "*"},
      {109, "#-", "-"},
      {189, "Minus", "-"},
      {110, "#.", "."},
      {32, "Space", " "},
      {220, "Backslash", "\\"},
      {191, "Slash", "/"},
      {301, "PrtScrn", ""},
      {33, "PgUp", ""},
      {-2, "Any", ""},
      {17, "Ctrl", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(InputFormatter::getKeyName(c.code), c.name) << c.code;
    EXPECT_EQ(InputFormatter::keyFormatting(c.code), c.typed) << c.code;
  }
}

}  // namespace
