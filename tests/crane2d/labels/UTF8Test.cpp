// UTF-8 to the label's UTF-16 code units, and the white space it breaks at.
#include <gtest/gtest.h>

#include "crane2d/label_nodes/ccUTF8.h"

namespace crane2d {
namespace {

struct Decoding {
  const char* name;
  const char* text;
  std::u16string units;
};

void PrintTo(const Decoding& decoding, std::ostream* out) { *out << decoding.name; }

class Utf8DecodingTest : public ::testing::TestWithParam<Decoding> {};

TEST_P(Utf8DecodingTest, GivesOneUnitPerSequence) {
  EXPECT_EQ(cc_utf8_from_cstr(GetParam().text), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8DecodingTest,
    ::testing::Values(
        Decoding{"Ascii", "ab\n", u"ab\n"},
        Decoding{"TwoAndThreeBytes", "\xC3\xA9\xE4\xBD\xA0", u"\u00E9\u4F60"},
        // beyond 16 bits is another character when cut: it becomes the invalid unit
        Decoding{"FourBytesBeyond16Bits", "a\xF0\x9F\x98\x80" "b", u"a\uFFFF" "b"},
        Decoding{"StrayContinuationByte", "\x80z", u"\uFFFFz"},
        Decoding{"FEAndFF", "\xFE\xFF", u"\uFFFF\uFFFF"},
        // a bad continuation byte spoils the sequence, which still takes its length
        Decoding{"BadContinuationSwallowed", "\xC3" "AB", u"\uFFFF" "B"},
        Decoding{"EndsInsideSequence", "x\xE4\xBD", u"x\uFFFF"},
        Decoding{"Empty", "", u""}),
    [](const ::testing::TestParamInfo<Decoding>& info) { return info.param.name; });

TEST(Utf8Test, NullTextIsEmpty) { EXPECT_TRUE(cc_utf8_from_cstr(nullptr).empty()); }

TEST(Utf8Test, UnicodeWhiteSpace) {
  for (char16_t c : {9, 10, 13, 32, 0x85, 0xA0, 0x1680, 0x2000, 0x200A, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000})
    EXPECT_TRUE(isspace_unicode(c)) << int(c);
  for (char16_t c : {8, 14, 33, 0x200B, 0x3001, 0xFFFF}) EXPECT_FALSE(isspace_unicode(c)) << int(c);
}

TEST(Utf8Test, TrimRemovesOnlyTheTrailingRun) {
  std::vector<char16_t> units{u'a', u' ', u'b', u'\n', 0x3000, u' '};
  cc_utf8_trim_ws(&units);
  EXPECT_EQ(units, (std::vector<char16_t>{u'a', u' ', u'b'}));
  std::vector<char16_t> blank{u' ', u'\t'};
  cc_utf8_trim_ws(&blank);
  EXPECT_TRUE(blank.empty());
}

}  // namespace
}  // namespace crane2d
