// What of a text can show in a room: short texts stay whole, long ones are
// cut between characters, at the lines the room can hold.
#include "hostkit/ui/text/ShownText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hostkit::Font;
using hostkit::Size;
using hostkit::textThatCanShow;

// A 10-point face: lines at least 8 high, characters at least 0.5 wide; a
// 20 x 16 room holds 2 lines of at most 40 characters.
const Font kFont = Font::system(10);
const Size kRoom{20, 16};

TEST(ShownText, ShortTextsStayWholeAndLongOnesAreCutBetweenCharacters) {
  struct Case {
    const char* what;
    std::string text;
    std::string shown;
  };
  const std::string euros40 = [] {
    std::string s;
    for (int i = 0; i < 40; ++i) s += "\xE2\x82\xAC";
    return s;
  }();
  const Case cases[] = {
      {"a short text", "ab\ncd\n", "ab\ncd\n"},
      {"an empty text", "", ""},
      {"paragraphs beyond the lines", "a\nb\nc\nd", "a\nb"},
      {"a paragraph beyond its characters", std::string(200, 'x') + "\ny", std::string(80, 'x') + "\ny"},
      {"three-byte characters kept whole", euros40 + euros40 + "\xE2\x82\xAC", euros40 + euros40},
  };
  for (const Case& c : cases) EXPECT_EQ(textThatCanShow(c.text, kFont, kRoom), c.shown) << c.what;
}

TEST(ShownText, AnUnboundedRoomKeepsTheTextWhole) {
  const std::string text(100000, 'x');
  EXPECT_EQ(textThatCanShow(text, kFont, Size{1e9, 1e9}), text);
}

}  // namespace
