/*
 * Checks the text rules on plain strings, with no screen or server: lengths and edits counted in
 * UTF-16 units, and which names and identity numbers are accepted. The tables pair each input with
 * its verdict and sit close to the limits.
 */
#include <gtest/gtest.h>

#include "platform_sdk/Utils/QLTextRules.h"

namespace {

TEST(TextRules, LengthsCountUtf16Units) {
  EXPECT_EQ(ql::utf16Length(""), 0u);
  EXPECT_EQ(ql::utf16Length("abc"), 3u);
  EXPECT_EQ(ql::utf16Length("张三"), 2u);
  EXPECT_EQ(ql::utf16Length("\xF0\x9F\x98\x80"), 2u) << "outside the basic plane";
  // From offset 1, two units ("bc") are replaced. A range of 3 plus 2 ends at 5, past the length
  // 4, and leaves the text unchanged.
  EXPECT_EQ(ql::textAfterEdit("abcd", 1, 2, "XY1"), "aXY1d");
  EXPECT_EQ(ql::textAfterEdit("abcd", 4, 0, "e"), "abcde");
  EXPECT_EQ(ql::textAfterEdit("abcd", 3, 2, "e"), "abcd") << "past the end";
  EXPECT_EQ(ql::textAfterEdit("abcd", 9, 0, "e"), "abcd");
}

TEST(TextRules, ChineseNamesAndIdentityNumbers) {
  const std::pair<const char*, bool> names[] = {
      {"张", true},     {"张三丰", true},    {"一", true},
      {"龥", true},     {"", false},         {"Zhang", false},
      {"张 三", false}, {"张3", false},      {"龦", false} /* U+9FA6 */,
      {"〇", false},    {"\xE4\xB8", false},
  };
  for (auto [name, ok] : names) EXPECT_EQ(ql::isChinese(name), ok) << name;
  // Accepted are 15 or 18 characters, digits except for a last x or X; 16, 19 or an X before the
  // end fail.
  const std::pair<const char*, bool> numbers[] = {
      {"110105491231002", true},
      {"11010549123100x", true},
      {"110105194912310021", true},
      {"11010519491231002X", true},
      {"11010519491231002x", true},
      {"1101051949123100", false},
      {"", false},
      {"11010519491231002Y", false},
      {"1101051949123100X2", false},
      {"11010519491231002XX", false},
  };
  for (auto [number, ok] : numbers) EXPECT_EQ(ql::validateIdentityCard(number), ok) << number;
}

}  // namespace
