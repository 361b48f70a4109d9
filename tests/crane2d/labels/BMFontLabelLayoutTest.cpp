// Bitmap-font label: glyphs, wrapping and alignment, by a table of texts
// laid out with the block font (line height 32, glyphs 10 x 20 at y offset 4,
// advance 12, A V kerned by -2). A glyph at pen (px, py) sits at
// x = 5 + px, y = 18 + py.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/label_nodes/CCLabelBMFont.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "tests/crane2d/labels/FontFixtures.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;

using testsupport::fontFile;
using Positions = std::map<int, std::pair<float, float>>;

// One table row: the label's settings, then the expected outcome. A width of -1 means no wrapping
// and a height of 0 no box. The vertical setting reuses the horizontal names: left is the top,
// centre the middle, and right, the default, the bottom.
struct Layout {
  const char* name;
  const char* text;
  float width = -1;
  CCTextAlignment alignment = CCTextAlignmentLeft;
  CCTextAlignment vertical = CCTextAlignmentRight;
  float height = 0;
  float scale = 1;
  bool breakAnywhere = false;
  const char* font = "blocks.fnt";
  // Holds the text with the breaks that wrapping put in. Tags index this string, so a break uses
  // up a tag without having a glyph.
  std::u16string laidOut;
  Positions positions;  // visible glyphs by tag, in points
};

class BMFontLabelTest : public ::testing::Test {
 protected:
  // Labels draw from textures, which need a GL context; if none can be set up, the assertion keeps
  // the test body from running.
  void SetUp() override { ASSERT_TRUE(testsupport::ensureGLView()); }
  void TearDown() override {
    CCLabelBMFont::purgeCachedData();
    testsupport::drainPool();
  }

  // Builds the label a row describes. The result is autoreleased, so tests must not release it;
  // the drain in TearDown frees it. The check inside is an EXPECT because a fatal ASSERT returns
  // without a value and would not compile here.
  static CCLabelBMFont* make(const Layout& c) {
    auto* label = new CCLabelBMFont();
    EXPECT_TRUE(label->initWithString(c.text, fontFile(c.font).c_str(), c.width, c.height, c.alignment,
                                      c.vertical, CCPointZero));
    label->autorelease();
    // These settings are applied after the text is laid out, so such rows also test that a later
    // change lays it out anew.
    if (c.breakAnywhere) label->setLineBreakWithoutSpace(true);
    if (c.scale != 1) label->setScale(c.scale);
    return label;
  }

  // Glyph sprites are kept and hidden when a text gets shorter, so only visible ones count. The
  // child array may be null when no glyph was ever made.
  static Positions positionsOf(CCLabelBMFont* label) {
    Positions positions;
    CCArray* children = label->getChildren();
    for (unsigned int i = 0; children && i < children->count(); ++i) {
      auto* sprite = static_cast<CCSprite*>(children->objectAtIndex(i));
      if (sprite->getIsVisible())
        positions[sprite->getTag()] = {sprite->getPosition().x, sprite->getPosition().y};
    }
    return positions;
  }
};

class BMFontLayoutTableTest : public BMFontLabelTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(BMFontLayoutTableTest, LaysOutTheTextAndRepeatsTheSameLayout) {
  const Layout& c = GetParam();
  CCLabelBMFont* label = make(c);
  EXPECT_EQ(label->getLaidOutString(), c.laidOut);
  EXPECT_EQ(positionsOf(label), c.positions);
  EXPECT_STREQ(label->getString(), c.text) << "the text as set, not its wrapped form";

  // Any layout run starts from the text: the same positions again.
  label->setScale(c.scale);
  // A changed anchor runs the layout again. Starting from the wrapped "hello\nworld" instead of
  // the set text could move breaks or shift tags.
  label->setAnchorPoint(CCPoint(0, 0));
  EXPECT_EQ(positionsOf(label), c.positions);
  EXPECT_EQ(label->getLaidOutString(), c.laidOut);
}

// Fills in just the name, the text and the expected result; the remaining settings keep their
// defaults.
Layout row(const char* name, const char* text, std::u16string laidOut, Positions positions) {
  Layout layout;
  layout.name = name;
  layout.text = text;
  layout.laidOut = std::move(laidOut);
  layout.positions = std::move(positions);
  return layout;
}

// Takes the row by value, lets the change edit that copy and returns it, so that a row with
// special settings still fits into one table expression.
template <typename Change>
Layout with(Layout layout, Change change) {
  change(layout);
  return layout;
}

// Positions follow from the pen. In "AVA" the V starts at 12 - 2 = 10 and sits at x = 15; the next
// A starts at 22 and sits at 27. Kerning also applies across a break: the V of "A\nV" starts at
// -2, giving x = 3. Lines stack upwards from the last one, so the first of two has y = 18 + 32 =
// 50.
INSTANTIATE_TEST_SUITE_P(
    Cases, BMFontLayoutTableTest,
    ::testing::Values(
        // two lines: 32 apart, the line break takes tag 2 and has no glyph
        row("TwoLines", "ab\ncd", u"ab\ncd", {{0, {5, 50}}, {1, {17, 50}}, {3, {5, 18}}, {4, {17, 18}}}),
        row("TrailingLineBreakAddsNoLine", "ab\n", u"ab\n", {{0, {5, 18}}, {1, {17, 18}}}),
        row("KerningPair", "AVA", u"AVA", {{0, {5, 18}}, {1, {15, 18}}, {2, {27, 18}}}),
        row("KerningAcrossLineBreak", "A\nV", u"A\nV", {{0, {5, 50}}, {2, {3, 18}}}),
        row("MissingCharacterShowsQuestionMark", "a\xE4\xBD\xA0" "b", u"a\u4F60b",
            {{0, {5, 18}}, {1, {17, 18}}, {2, {29, 18}}}),
        with(row("MissingAlongWithQuestionMarkIsSkipped", "a\xE4\xBD\xA0" "b", u"a\u4F60b",
                 {{0, {5, 18}}, {1, {12, 32}}, {2, {17, 18}}}),
             [](Layout& l) { l.font = "no_question.fnt"; }),
        // "hello" ends at 58; "world" would end at 130
        with(row("WrapsAtTheSpace", "hello world", u"hello\nworld",
                 {{0, {5, 50}}, {1, {17, 50}}, {2, {29, 50}}, {3, {41, 50}}, {4, {53, 50}},
                  {6, {5, 18}}, {7, {17, 18}}, {8, {29, 18}}, {9, {41, 18}}, {10, {53, 18}}}),
             [](Layout& l) { l.width = 60; }),
        with(row("WrapKeepsEmptyLines", "a\n\nb", u"a\n\nb", {{0, {5, 82}}, {3, {5, 18}}}),
             [](Layout& l) { l.width = 100; }),
        with(row("BreaksAnywhereInThreeSlots", "abcdef", u"abc\ndef",
                 {{0, {5, 50}}, {1, {17, 50}}, {2, {29, 50}}, {4, {5, 18}}, {5, {17, 18}}, {6, {29, 18}}}),
             [](Layout& l) {
               // Three glyphs end at 2 * 12 + 10 = 34 and fit 40; a fourth would end at 46. The
               // break is inserted here rather than replacing a space, so "d" moves from tag 3 to
               // tag 4.
               l.width = 40;
               l.breakAnywhere = true;
             }),
        // compared after scaling: at scale 2 the whole text no longer fits 140
        with(row("ScaledPositionsWrapEarlier", "hi yo", u"hi\nyo",
                 {{0, {5, 50}}, {1, {17, 50}}, {3, {5, 18}}, {4, {17, 18}}}),
             [](Layout& l) {
               // Unscaled, the text ends at 4 * 12 + 10 = 58 and would fit 80; at scale 2 it ends
               // at 116 and breaks at the space. The expected positions stay unscaled.
               l.width = 80;
               l.scale = 2;
             }),
        // each line centred inside the longest, 48 wide (a line ends at its last glyph's edge)
        with(row("CentredLines", "ab\nabcd", u"ab\nabcd",
                 {{0, {18, 50}}, {1, {30, 50}}, {3, {6, 18}}, {4, {18, 18}}, {5, {30, 18}}, {6, {42, 18}}}),
             [](Layout& l) { l.alignment = CCTextAlignmentCenter; }),
        with(row("RightAlignedInWidth", "ab", u"ab", {{0, {83, 18}}, {1, {95, 18}}}),
             [](Layout& l) {
               // The line ends at 12 + 10 = 22, so it moves right by 100 - 22 = 78: the first
               // glyph goes from 5 to 83.
               l.width = 100;
               l.alignment = CCTextAlignmentRight;
             }),
        // a block 32 high moves to the top of a box 100 high
        with(row("TopOfHeight", "ab", u"ab", {{0, {5, 86}}, {1, {17, 86}}}),
             [](Layout& l) {
               // The free height is 100 - 32 = 68, which lifts the glyphs from y = 18 to 86.
               l.height = 100;
               l.vertical = CCTextAlignmentLeft;
             }),
        with(row("MiddleOfHeight", "ab", u"ab", {{0, {5, 52}}, {1, {17, 52}}}),
             [](Layout& l) {
               // Half of the free 68 is 34, so y becomes 18 + 34 = 52.
               l.height = 100;
               l.vertical = CCTextAlignmentCenter;
             })),
    [](const ::testing::TestParamInfo<Layout>& info) { return info.param.name; });

TEST_F(BMFontLabelTest, ContentSizeCoversTheLinesAndTheWrapWidth) {
  Layout c = row("", "ab\ncd", u"", {});
  // The size counts full advances, 2 * 12 = 24, not the last glyph's edge at 22. With a wrap width
  // set, that width is used even though the lines are shorter.
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(make(c)->getContentSize(), CCSize(24, 64)));
  c.width = 100;
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(make(c)->getContentSize(), CCSize(100, 64)));
  // Every ordered comparison with NaN is false, so a width test has to be written in a way that
  // sends NaN down the unwrapped path.
  c.width = std::nanf("");
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(make(c)->getContentSize(), CCSize(24, 64))) << "a NaN width is no width";
}

TEST_F(BMFontLabelTest, EmptyTextHidesEveryGlyphAndKeepsTheSize) {
  CCLabelBMFont* label = make(row("", "abc", u"", {}));
  label->setString("");
  EXPECT_TRUE(positionsOf(label).empty());
  // The size is still that of "abc", 3 * 12 by 32: an empty text hides the three sprites but does
  // not measure anew.
  EXPECT_TRUE(CCSize::CCSizeEqualToSize(label->getContentSize(), CCSize(36, 32)));
  EXPECT_EQ(label->getChildrenCount(), 3u);
  label->setString(nullptr);
  EXPECT_STREQ(label->getString(), "");
}

TEST_F(BMFontLabelTest, ShorterTextReusesGlyphsAndHidesTheRest) {
  CCLabelBMFont* label = make(row("", "abcd", u"", {}));
  CCNode* first = label->getChildByTag(0);
  label->setString("xy");
  // The pointer is the same, so sprites are reused by tag. Tags 2 and 3 remain as hidden children,
  // which is why the count stays 4.
  EXPECT_EQ(label->getChildByTag(0), first);
  EXPECT_EQ(label->getChildrenCount(), 4u);
  EXPECT_EQ(positionsOf(label), (Positions{{0, {5, 18}}, {1, {17, 18}}}));
}

TEST_F(BMFontLabelTest, SkipLayoutDefersUntilTheNextLayoutChange) {
  Layout c = row("", "ab\nabcd", u"", {});
  c.alignment = CCTextAlignmentCenter;
  CCLabelBMFont* label = make(c);
  // The second argument rebuilds the glyphs but skips wrapping and alignment, so the first one
  // returns from its centred place to x = 5.
  label->setString("ab\nabcd", true);
  EXPECT_EQ(label->getChildByTag(0)->getPosition().x, 5) << "built, not aligned";
  label->setAnchorPoint(label->getAnchorPoint());
  EXPECT_EQ(label->getChildByTag(0)->getPosition().x, 5) << "the same anchor lays nothing out";
  label->setAnchorPoint(CCPoint(1, 1));
  // Now the skipped alignment runs: "ab" ends at 22 inside a longest line of 48, so it moves by
  // (48 - 22) / 2 = 13, from 5 to 18.
  EXPECT_EQ(label->getChildByTag(0)->getPosition().x, 18);
}

TEST_F(BMFontLabelTest, DrawTakesOpacityFromTheCombinedAlpha) {
  CCLabelBMFont* label = make(row("", "ab", u"", {}));
  label->setAlpha(0.5f);
  // Opacity is derived while drawing, so the checks are valid only after a render. 0.5 * 255 =
  // 127.5 is cut to 127.
  testsupport::render(label);
  EXPECT_EQ(label->getOpacity(), 127);
  EXPECT_EQ(static_cast<CCSprite*>(label->getChildByTag(1))->getOpacity(), 127);
}

TEST_F(BMFontLabelTest, ColourReachesEveryGlyph) {
  CCLabelBMFont* label = make(row("", "ab", u"", {}));
  label->setColor(ccc3(10, 20, 30));
  EXPECT_EQ(static_cast<CCSprite*>(label->getChildByTag(1))->getColor().g, 20);
  // The third glyph is created after the colour was set, so the label has to remember the colour
  // and pass it on.
  label->setString("abc");
  EXPECT_EQ(static_cast<CCSprite*>(label->getChildByTag(2))->getColor().b, 30) << "new glyphs take it too";
}

TEST_F(BMFontLabelTest, FactoryReturnsNullWithoutAPage) {
  // Neither font yields an atlas name: one page line has no quotes, and the missing file gives an
  // empty configuration. The factory reports both as null.
  EXPECT_EQ(CCLabelBMFont::labelWithString("a", fontFile("unquoted_page.fnt").c_str()), nullptr);
  EXPECT_EQ(CCLabelBMFont::labelWithString("a", fontFile("missing.fnt").c_str()), nullptr);
  CCLabelBMFont* label = CCLabelBMFont::labelWithString("a", fontFile("blocks.fnt").c_str());
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(CCPoint::CCPointEqualToPoint(label->getAnchorPoint(), CCPoint(0.5f, 0.5f)));
  EXPECT_EQ(label->getOpacity(), 255);
}

TEST_F(BMFontLabelTest, HugeAdvanceAndHeightDoNotOverflow) {
  // This is the cached object the label will use as well, so changing its height reaches the
  // layout. The original value is put back at the end.
  CCBMFontConfiguration* config = FNTConfigLoadFile(fontFile("blocks.fnt").c_str());
  const unsigned int height = config->m_uCommonHeight;
  config->m_uCommonHeight = 0xFFFFFFFFu;
  Layout c = row("", "ab\ncd\nef", u"", {});
  // This lies close to the largest float, about 3.4e38, so doubling it while centring would give
  // infinity.
  c.width = 3e38f;
  c.alignment = CCTextAlignmentCenter;
  CCLabelBMFont* label = make(c);
  // Three lines of 4294967295 make about 1.29e10. A product wrapped to 32 bits would be about
  // 4.29e9 and fail the check.
  EXPECT_GT(label->getContentSize().height, 1e10f);
  config->m_uCommonHeight = height;
}

}  // namespace
