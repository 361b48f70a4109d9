/*
 * Draws text fields and text views into pixels and checks what can be seen: text, placeholder,
 * dots, caret, clear button and border. A test changes an input, draws it again and looks for a
 * colour in a box given in the view's own points. Positions are mostly measured from the ink
 * found, not fixed in advance, so they follow the font. The caret shows only while the input is
 * first responder, so tests about it begin editing first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostkit/ui/input/Touch.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/views/Window.h"
#include "tests/hostkit/ui/DrawnView.h"

namespace {

using namespace hostkit;
using testsupport::DrawnView;
using testsupport::Rgba;

constexpr Rgba kInk{0, 0, 0, 255};
constexpr Rgba kCaretBlue{0, 122, 255, 255};
// Its channels are all above the limit of 100 in inkRightEdge, so a placeholder never counts as
// ink. Nor does the caret, because of its blue channel.
constexpr Rgba kPlaceholderGrey{179, 179, 186, 255};

// The rightmost column (in points, from the left) holding a dark pixel, or -1.
double inkRightEdge(const DrawnView& drawn, const Rect& box) {
  // Columns are searched from the right, so the first dark pixel found gives the edge.
  for (double x = box.x + box.width - 1; x >= box.x; x -= 1)
    for (double y = box.y; y < box.y + box.height; y += 1) {
      const Rgba p = drawn.at(x, y);
      // The alpha test is needed because an undrawn pixel is black too, only transparent.
      if (p[3] > 128 && p[0] < 100 && p[1] < 100 && p[2] < 100) return x;
    }
  return -1;
}

class TextInputsDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    field = std::make_shared<TextField>(Rect{0, 0, 200, 32});
    field->setBackgroundColor(Color{1, 1, 1, 1});
    window->addSubview(field);
  }
  std::shared_ptr<Window> window;
  std::shared_ptr<TextField> field;
};

TEST_F(TextInputsDrawingTest, AFieldShowsItsTextOrElseItsPlaceholderInGrey) {
  field->setPlaceholder("Account");
  const DrawnView empty(*field);
  EXPECT_TRUE(empty.anyNear(Rect{0, 0, 100, 32}, kPlaceholderGrey, 10));
  // Below zero means that no dark pixel was found at all.
  EXPECT_LT(inkRightEdge(empty, Rect{0, 0, 200, 32}), 0);

  field->setText("player");
  // A drawing shows the field as it was when drawn, so each change needs a new one.
  const DrawnView typed(*field);
  const double edge = inkRightEdge(typed, Rect{0, 0, 200, 32});
  EXPECT_GT(edge, 20);
  EXPECT_LT(edge, 120);

  field->setAlignment(TextAlignment::Right);
  EXPECT_GT(inkRightEdge(DrawnView(*field), Rect{0, 0, 200, 32}), 180);
}

TEST_F(TextInputsDrawingTest, TypedTextTakesItsColourAndThePlaceholderStaysGrey) {
  const Color orange{1, 0.4, 0, 1};
  // The same orange in bytes: 0.4 of 255 is 102.
  const Rgba orangeInk{255, 102, 0, 255};
  auto view = std::make_shared<TextView>(Rect{0, 40, 200, 60});
  view->setBackgroundColor(Color{1, 1, 1, 1});
  window->addSubview(view);
  // Strokes this thick hold pixels of the full text colour, not just edges blended with the white
  // behind.
  field->setFont(Font::boldSystem(24));
  view->setFont(Font::boldSystem(24));
  field->setTextColor(orange);
  view->setTextColor(orange);
  field->setPlaceholder("Account");
  EXPECT_TRUE(DrawnView(*field).anyNear(Rect{0, 0, 150, 32}, kPlaceholderGrey, 10));
  EXPECT_FALSE(DrawnView(*field).anyNear(Rect{0, 0, 200, 32}, orangeInk, 10));

  field->setText("WWW");
  view->setText("WWW");
  // Both kinds are checked through their common base, and the trace names the one that failed.
  const EditableText* inputs[] = {field.get(), view.get()};
  for (const EditableText* input : inputs) {
    SCOPED_TRACE(input->className());
    const DrawnView drawn(*input);
    EXPECT_TRUE(drawn.anyNear(Rect{0, 0, 80, input->frame().height}, orangeInk, 10));
    EXPECT_LT(inkRightEdge(drawn, Rect{0, 0, 200, input->frame().height}), 0) << "no black ink";
  }
}

// Four narrow and four wide letters must end at exactly the same column, which they would not if
// the letters themselves or their widths were used.
TEST_F(TextInputsDrawingTest, ASecureFieldShowsOneDotPerCharacter) {
  field->setSecure(true);
  field->setText("iiii");
  const double narrow = inkRightEdge(DrawnView(*field), Rect{0, 0, 200, 32});
  field->setText("WWWW");
  const double wide = inkRightEdge(DrawnView(*field), Rect{0, 0, 200, 32});
  EXPECT_GT(narrow, 10);
  EXPECT_EQ(narrow, wide);
  field->setText("密码");  // two characters, six bytes: two dots
  EXPECT_LT(inkRightEdge(DrawnView(*field), Rect{0, 0, 200, 32}), narrow);
}

TEST_F(TextInputsDrawingTest, EditingShowsACaretAfterTheTextAndKeepsTheEndInSight) {
  field->setText("abc");
  EXPECT_FALSE(DrawnView(*field).anyNear(Rect{0, 0, 200, 32}, kCaretBlue, 10));
  ASSERT_TRUE(field->becomeFirstResponder());
  const DrawnView editing(*field);
  const double textEnd = inkRightEdge(editing, Rect{0, 0, 200, 32});
  EXPECT_TRUE(editing.anyNear(Rect{textEnd, 4, 8, 24}, kCaretBlue, 10));
  // The box starts 10 points after the text and is 190 - textEnd wide, so it ends at the field's
  // right edge, 200.
  EXPECT_FALSE(editing.anyNear(Rect{textEnd + 10, 0, 190 - textEnd, 32}, kCaretBlue, 10));

  field->setText(std::string(60, 'x'));  // wider than the field: its end and the caret show
  EXPECT_TRUE(DrawnView(*field).anyNear(Rect{190, 4, 10, 24}, kCaretBlue, 10));
}

TEST_F(TextInputsDrawingTest, TheCaretStandsWhereTypingGoesAndAMovedCaretStaysInSight) {
  field->setText("Ada Lovelace");
  ASSERT_TRUE(field->becomeFirstResponder());
  const double textEnd = inkRightEdge(DrawnView(*field), Rect{0, 0, 200, 32});
  field->setCaret(3);
  const DrawnView moved(*field);
  // The search stops at a third of the text's width, so that the ink of the second word is not
  // taken for the end of the first.
  const double afterAda = inkRightEdge(moved, Rect{0, 0, textEnd / 3, 32});  // the "a" before the caret
  EXPECT_TRUE(moved.anyNear(Rect{afterAda - 1, 4, 8, 24}, kCaretBlue, 10));
  EXPECT_FALSE(moved.anyNear(Rect{afterAda + 10, 0, 190 - afterAda, 32}, kCaretBlue, 10)) << "not at the end";

  // A line wider than the field with the caret at its start: the start shows.
  field->setText(std::string(60, 'x'));
  // Must come after setText, which puts the caret at the end.
  field->setCaret(0);
  const DrawnView start(*field);
  EXPECT_TRUE(start.anyNear(Rect{0, 4, 4, 24}, kCaretBlue, 10));
  EXPECT_FALSE(start.anyNear(Rect{8, 0, 192, 32}, kCaretBlue, 10));
}

TEST_F(TextInputsDrawingTest, TheClearButtonShowsWhileEditingTextAndAFingerOnItEmptiesTheField) {
  field->setClearsWhileEditing(true);
  field->setText("abc");
  // The place can be asked for before editing, while the button is not yet drawn.
  const Rect button = field->clearButtonRect();
  const double cx = button.x + button.width / 2;
  const double rim = button.x + 3;                   // inside the circle, off the cross
  // A red channel of 255 is the field's white background. The button's grey would give about 153.
  EXPECT_EQ(DrawnView(*field).at(rim, 16)[0], 255);  // not editing: no button
  ASSERT_TRUE(field->becomeFirstResponder());
  const DrawnView drawn(*field);
  EXPECT_TRUE(DrawnView::near(drawn.at(rim, 16), Rgba{153, 153, 158, 255}, 8));
  EXPECT_TRUE(DrawnView::near(drawn.at(cx, 16), Rgba{255, 255, 255, 255}, 40));  // the white cross

  // Pressed and lifted on the middle of the button, the touch going straight to the field.
  Touch finger(Point{cx, 16});
  field->touchesBegan({&finger});
  finger.moveTo(Point{cx, 16}, TouchPhase::Ended);
  field->touchesEnded({&finger});
  EXPECT_EQ(field->text(), "");
  // The field is still being edited, but with no text left there is nothing to clear and the
  // button goes.
  EXPECT_EQ(DrawnView(*field).at(rim, 16)[0], 255);
}

TEST_F(TextInputsDrawingTest, ARoundedFieldHasAWhiteBoxWithAGreyEdge) {
  // This field gets no background colour, so the white inside must come from the border style.
  auto rounded = std::make_shared<TextField>(Rect{0, 0, 200, 32});
  rounded->setBorderStyle(TextBorderStyle::RoundedRect);
  const DrawnView drawn(*rounded);
  EXPECT_TRUE(DrawnView::near(drawn.at(100, 0.5), Rgba{191, 191, 191, 255}, 12));
  EXPECT_TRUE(DrawnView::near(drawn.at(100, 16), Rgba{255, 255, 255, 255}, 2));
  // The corner lies outside the rounded shape and stays transparent.
  EXPECT_EQ(drawn.at(0, 0)[3], 0);
}

TEST_F(TextInputsDrawingTest, ATextViewWrapsItsLinesAndShowsTheCaretAtTheEnd) {
  auto view = std::make_shared<TextView>(Rect{0, 0, 120, 200});
  window->addSubview(view);
  view->setText("one two three four five six seven eight nine ten");
  const DrawnView drawn(*view);
  // Several lines: ink well below the first line, none below the text.
  EXPECT_GT(inkRightEdge(drawn, Rect{0, 40, 120, 20}), 0);
  EXPECT_LT(inkRightEdge(drawn, Rect{0, 160, 120, 40}), 0);
  EXPECT_FALSE(drawn.anyNear(Rect{0, 0, 120, 200}, kCaretBlue, 10));

  ASSERT_TRUE(view->becomeFirstResponder());
  view->setText("");
  // With no text there is no ink to measure from, so the caret is looked for at the start of the
  // first line.
  EXPECT_TRUE(DrawnView(*view).anyNear(Rect{0, 8, 6, 22}, kCaretBlue, 10));

  // Centred, the caret follows the line to the middle.
  view->setAlignment(TextAlignment::Center);
  view->setText("abc");
  const DrawnView centred(*view);
  const double inkEnd = inkRightEdge(centred, Rect{0, 0, 120, 40});
  // The view is 120 wide, so centred text has to end to the right of 60.
  EXPECT_GT(inkEnd, 60);
  EXPECT_TRUE(centred.anyNear(Rect{inkEnd - 2, 8, 8, 22}, kCaretBlue, 10));
  // Nothing may be left at the left side, where the caret stood before.
  EXPECT_FALSE(centred.anyNear(Rect{0, 0, 50, 200}, kCaretBlue, 10));
}

TEST_F(TextInputsDrawingTest, AFontSizeSetAloneIsTheSizeTheTextMeasuresAndDrawsWith) {
  auto view = std::make_shared<TextView>(Rect{0, 0, 200, 100});
  view->setText("Ag");
  // Measured with the font the view starts with, as a base for the larger size.
  const double usual = view->contentSize().height;
  const double usualInk = inkRightEdge(DrawnView(*view), Rect{0, 0, 200, 100});
  view->setFontSize(34);
  EXPECT_EQ(view->font().size, 34);
  // Measuring and drawing are checked apart, since a new size could reach one without the other.
  EXPECT_GT(view->contentSize().height, usual + 10);
  EXPECT_GT(inkRightEdge(DrawnView(*view), Rect{0, 0, 200, 100}), usualInk + 10);
  view->setFontSize(0);  // the system's size: the face stays as it was
  EXPECT_EQ(view->font().size, 34);
}

}  // namespace
