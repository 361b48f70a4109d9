// Text shrunk to fit its width: a one-line label and a text field share the
// rule, a point smaller at a time and never below the minimum.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/text/TextMeasure.h"
#include "hostkit/ui/views/Controls.h"
#include "tests/hostkit/ui/DrawnView.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

// Ends in a tall letter, so its end and an ellipsis differ in height.
const std::string kTallEndedAddress = "someone.with.a.long.address@example.hk";
// DrawnView is made at scale 2 in these tests, so stepping by this much looks at each pixel once
// and misses none.
constexpr double kPixelStep = 0.5;  // one pixel at the scale drawn

// With no bound on either side nothing wraps or is cut, so the result is the text's natural width
// at that size. The tests build their boxes from it instead of fixed numbers, so they follow the
// metrics of the font actually in use.
double oneLineWidth(const std::string& text, double size) {
  const double unbounded = std::numeric_limits<double>::infinity();
  return TextMeasure::measure(text, Font::system(size), Size{unbounded, unbounded}, LineBreak::Clip).width;
}

// The font is set to 16 points, which is the size the cases below expect back whenever no
// shrinking takes place.
std::shared_ptr<Label> fittingLabel(const std::string& text, double width, bool adjusts, double minimum) {
  auto made = std::make_shared<Label>(Rect{0, 0, width, 22});
  made->setFont(Font::system(16));
  made->setText(text);
  made->setAdjustsFontSizeToFitWidth(adjusts);
  made->setMinimumFontSize(minimum);
  return made;
}

// Red alone stands for darkness here, so this works only for dark text on a light ground. A red
// text would not count as ink.
bool isFittedInk(const Rgba& p) { return p[3] > 128 && p[0] < 128; }

// The rightmost column (points) holding ink, or -1.
double fittedInkEnd(const DrawnView& drawn, const Rect& box) {
  // Starts one pixel inside the right edge, because x + width already lies outside the box, and
  // walks left so that the first hit is the rightmost.
  for (double x = box.x + box.width - kPixelStep; x >= box.x; x -= kPixelStep)
    for (double y = box.y; y < box.y + box.height; y += kPixelStep)
      if (isFittedInk(drawn.at(x, y))) return x;
  return -1;
}

// How tall the ink is in the last point of columns before `right`.
double fittedInkHeight(const DrawnView& drawn, double right, double height) {
  // The starting values lie outside the range scanned, so the first ink pixel replaces both, and a
  // bottom still negative means that none was found.
  double top = height, bottom = -1;
  for (double x = right - 1; x <= right; x += kPixelStep)
    for (double y = 0; y < height; y += kPixelStep)
      if (isFittedInk(drawn.at(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Both ends are pixel positions, so the last pixel's own height is added: ink on the single row
  // 5 is 0.5 points tall, not 0.
  return bottom < 0 ? 0 : bottom - top + kPixelStep;
}

TEST(FontFittingTest, AOneLineLabelShrinksToItsWidthButNeverBelowTheMinimum) {
  const double fitsAt14 = oneLineWidth(kTallEndedAddress, 14);
  // If 15 points were no wider than 14, shrinking would stop there and the first case would expect
  // the wrong size.
  ASSERT_GT(oneLineWidth(kTallEndedAddress, 15), fitsAt14);
  struct Case {
    const char* name;
    std::string text;
    double width;
    bool adjusts;
    double minimum;
    int lines;
    double size;
  };
  // From 16 points, the first case rejects 16 and 15 and stops at 14, which fits exactly. At width
  // 40 the text is too wide even at 12, yet 12 stays. A minimum of 20 does not enlarge the font, a
  // minimum of 0 still stops at 6, and 0 lines means no line limit, where the text wraps and keeps
  // its size.
  const Case cases[] = {
      {"fits at 14 points", kTallEndedAddress, fitsAt14, true, 12, 1, 14},
      {"stops at the minimum", kTallEndedAddress, 40, true, 12, 1, 12},
      {"fits already", "amy@x.cn", fitsAt14, true, 12, 1, 16},
      {"without the rule", kTallEndedAddress, 40, false, 12, 1, 16},
      {"a minimum above the font", kTallEndedAddress, 40, true, 20, 1, 16},
      {"no minimum: a legible floor", kTallEndedAddress, 10, true, 0, 1, 6},
      {"several lines wrap instead", kTallEndedAddress, 40, true, 12, 0, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto shown = fittingLabel(c.text, c.width, c.adjusts, c.minimum);
    shown->setNumberOfLines(c.lines);
    EXPECT_EQ(shown->shownFont(), Font::system(c.size));
    EXPECT_EQ(shown->font(), Font::system(16)) << "the set font stays";
  }
}

TEST(FontFittingTest, AShrunkLabelDrawsItsLastLetterWhereACutOneDrawsAnEllipsis) {
  // Thirteen lies between the minimum of 12 and the set 16, so the shrinking label can show its
  // whole text while the other has to cut it.
  const double width = oneLineWidth(kTallEndedAddress, 13);
  for (bool adjusts : {true, false}) {
    SCOPED_TRACE(adjusts ? "shrinks" : "keeps its font");
    auto shown = fittingLabel(kTallEndedAddress, width, adjusts, 12);
    // Puts the end of the text at the box's right edge in both runs, so the last point of ink is
    // the "k" in one and the ellipsis in the other.
    shown->setAlignment(TextAlignment::Right);
    shown->setBackgroundColor(Color{1, 1, 1, 1});
    const DrawnView drawn(*shown, 2);
    const double right = fittedInkEnd(drawn, Rect{0, 0, width, 22});
    ASSERT_GT(right, 0);
    // The "k" rises to the ascender at the right end; the ellipsis's dots
    // sit on the baseline.
    if (adjusts) {
      EXPECT_GT(right, width - 3);
      EXPECT_GT(fittedInkHeight(drawn, right, 22), 6);
    } else {
      EXPECT_LT(fittedInkHeight(drawn, right, 22), 3);
    }
  }
}

TEST(FontFittingTest, ATextFieldShrinksAsALabelDoes) {
  const double width = oneLineWidth(kTallEndedAddress, 13);
  auto shownLabel = fittingLabel(kTallEndedAddress, width, true, 12);
  // An opaque white ground gives the whole box full alpha, which leaves darkness alone to tell ink
  // from background.
  shownLabel->setBackgroundColor(Color{1, 1, 1, 1});
  auto field = std::make_shared<TextField>(Rect{0, 0, width, 22});
  field->setFont(Font::system(16));
  field->setText(kTallEndedAddress);
  field->setAdjustsFontSizeToFitWidth(true);
  field->setMinimumFontSize(12);
  field->setBackgroundColor(Color{1, 1, 1, 1});
  const double labelEnd = fittedInkEnd(DrawnView(*shownLabel, 2), Rect{0, 0, width, 22});
  const double fieldEnd = fittedInkEnd(DrawnView(*field, 2), Rect{0, 0, width, 22});
  EXPECT_GT(labelEnd, width - 3);
  // Half a point is one pixel at scale 2. A field that stayed at 16 points or shrank to another
  // size would end its ink elsewhere.
  EXPECT_NEAR(fieldEnd, labelEnd, 0.5) << "the same face, the same length";
}

}  // namespace
