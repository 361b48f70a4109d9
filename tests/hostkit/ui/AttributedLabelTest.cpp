/*
 * Checks text whose attributes vary by range, from the splitting of runs to the height the text
 * needs. A string starts with one base font and colour; attributes added to a range split or join
 * its runs, and the driver reports as emphasised the parts that differ from that base. Ranges
 * count UTF-8 bytes, so they have to be cut to whole characters. Heights come from a fixed text
 * metric, which lets the tests state them as sums.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostkit/ui/text/AttributedLabel.h"
#include "hostkit/ui/text/TextMeasure.h"

namespace {

using namespace hostkit;

const Font kLight{"STHeitiSC-Light", 13};
// Grey is the base colour in these tests and dark the emphasis laid over it.
const Color kGrey{0.4, 0.4, 0.4, 1};
const Color kDark{0.2, 0.2, 0.2, 1};

class AttributedLabelTest : public ::testing::Test {
 protected:
  // 10 points a character, 20 a line: sizes are known before measuring.
  void SetUp() override { TextMeasure::setMetric(std::make_shared<FixedAdvanceMetric>(10, 20)); }
};

TEST_F(AttributedLabelTest, RunsSplitAroundAnEmphasisedRangeAndTheDriverReadsThemBack) {
  AttributedString text("如果您需要修改认证邮箱，请务必。", kLight, kGrey);
  auto range = text.rangeOf("修改认证邮箱");
  ASSERT_TRUE(range);
  text.addAttributes(*range, std::nullopt, kDark);
  // The range lies inside the text, so the runs are the part before it, the range itself and the
  // part after it. A missing font in the call leaves the base font in place.
  ASSERT_EQ(text.runs().size(), 3u);
  EXPECT_EQ(text.runs()[1].range, *range);
  EXPECT_EQ(text.runs()[1].font, kLight);
  EXPECT_EQ(text.runs()[2].color, kGrey);

  AttributedLabel label(Rect{0, 0, 100, 0});
  label.setAttributedText(text);
  EXPECT_EQ(AttributedTextDriver::text(label), "如果您需要修改认证邮箱，请务必。");
  EXPECT_EQ(AttributedTextDriver::emphasised(label), std::vector<std::string>{"修改认证邮箱"});
  EXPECT_EQ(label.displayedText(), text.string());
}

TEST_F(AttributedLabelTest, AdjacentEmphasisJoinsAndRestoringTheBaseRemovesIt) {
  AttributedString text("abcdefgh", kLight, kGrey);
  // Bytes 1 and 2 differ from the base in colour, bytes 3 and 4 in font. Both count as emphasis,
  // and as they touch they are reported as the single range {1, 4}.
  text.addAttributes({1, 2}, std::nullopt, kDark);
  text.addAttributes({3, 2}, Font{"STHeitiSC-Medium", 13}, std::nullopt);
  EXPECT_EQ(AttributedTextDriver::emphasisedRanges(text), (std::vector<TextRange>{{1, 4}}));
  // Writing the base font and colour over all eight characters leaves nothing that differs from
  // the base.
  text.addAttributes({0, 8}, kLight, kGrey);
  EXPECT_TRUE(AttributedTextDriver::emphasisedRanges(text).empty());
}

TEST_F(AttributedLabelTest, RangesPastTheTextOrInsideACharacterAreCutToWholeCharacters) {
  // The text is three characters of three bytes each, so valid edges are 0, 3, 6 and 9. {3, 100}
  // is cut to the six bytes left after 3, and {1, 2} gives the whole second character, {3, 3}.
  struct Case {
    TextRange range;
    std::vector<TextRange> expected;
  } cases[] = {
      {{3, 100}, {{3, 6}}},                // runs past the end
      {{1, 2}, {{3, 3}}},                  // starts inside the first character
      {{50, 2}, {}},                       // wholly past the end
      {{0, 0}, {}},                        // empty
      {{static_cast<size_t>(-1), 5}, {}},  // a location that would overflow
      {{3, static_cast<size_t>(-1)}, {{3, 6}}},
  };
  for (const Case& c : cases) {
    AttributedString text("汉字汉", kLight, kGrey);
    text.addAttributes(c.range, std::nullopt, kDark);
    EXPECT_EQ(AttributedTextDriver::emphasisedRanges(text), c.expected) << c.range.location << "+" << c.range.length;
    // Whatever the range, the run lengths must still add up to the nine bytes of the text.
    size_t covered = 0;
    for (const auto& run : text.runs()) covered += run.range.length;
    EXPECT_EQ(covered, text.string().size());
  }
  AttributedString text("abc", kLight, kGrey);
  EXPECT_FALSE(text.rangeOf("x"));
  // An empty search text counts as not found, so callers get no empty range.
  EXPECT_FALSE(text.rangeOf(""));
}

// With indents at 10 and 90, a line holds 8 characters. The 13 characters after the break need two
// lines and one 5-point line gap, 45; with the first paragraph's 20 and the 10 between paragraphs
// that makes 75. An empty paragraph takes a full line too: three lines and two gaps make 80.
TEST_F(AttributedLabelTest, SpacingAndIndentsShapeTheMeasuredHeight) {
  ParagraphStyle style;
  style.lineSpacing = 5;
  style.paragraphSpacing = 10;
  style.firstLineHeadIndent = 10;
  style.headIndent = 10;
  struct Case {
    std::string text;
    double width;
    double tail;
    double height;
  } cases[] = {
      // 80 points between the indents: 8 characters a line.
      {"abcdefghij", 100, 90, 2 * 20 + 5},
      {"abc\ndefghijklmnop", 100, 90, 20 + 10 + 2 * 20 + 5},
      // The same text wider: every paragraph on one line.
      {"abc\ndefghijklmnop", 200, 190, 20 + 10 + 20},
      // A tail counted back from the right edge.
      {"abcdefghij", 100, -10, 2 * 20 + 5},
      {"a\n\nb", 100, 90, 3 * 20 + 2 * 10},
  };
  for (const Case& c : cases) {
    AttributedString text(c.text, kLight, kGrey);
    // A positive tail is measured from the left edge and a negative one from the right, so -10 at
    // a width of 100 is the same edge as 90.
    style.tailIndent = c.tail;
    text.setParagraphStyle(style);
    EXPECT_DOUBLE_EQ(text.boundingSize({c.width, 1000}).height, c.height) << c.text << " in " << c.width;
  }
  // Ten characters a line make 20 lines, or 400 points, which the given height cuts to 60.
  AttributedString tall(std::string(200, 'x'), kLight, kGrey);
  EXPECT_DOUBLE_EQ(tall.boundingSize({100, 60}).height, 60);
  EXPECT_DOUBLE_EQ(AttributedString().boundingSize({100, 1000}).height, 0);
}

}  // namespace
