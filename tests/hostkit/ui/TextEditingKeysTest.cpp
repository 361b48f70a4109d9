// A desktop's editing keys in the kit's text fields and text views: the caret
// moves, typing and deleting act at it, a click places it, Tab walks the
// screen's fields, Escape ends editing, copy and paste use the pasteboard;
// and a desktop window has no keyboard on its screen.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "hostkit/foundation/NotificationCenter.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "hostkit/ui/input/Touch.h"
#include "hostkit/ui/text/Pasteboard.h"
#include "hostkit/ui/text/TextInputs.h"
#include "hostkit/ui/text/TextLayout.h"
#include "hostkit/ui/views/Window.h"

namespace {

using namespace hostkit;

// Two fields in one window, first above second, with key presses sent through KeyboardDriver to
// whichever input is first responder. The first responder and the general pasteboard are shared by
// the whole process, so each test has to leave both cleared for the next.
class TextEditingKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_shared<Window>(Rect{0, 0, 320, 480});
    first = addField(Rect{10, 10, 200, 32});
    second = addField(Rect{10, 60, 200, 32});
  }
  void TearDown() override {
    // A test may already have ended editing, as the Escape one does, and then there is no first
    // responder to resign.
    if (Responder::firstResponder()) Responder::firstResponder()->resignFirstResponder();
    Pasteboard::generalPasteboard().resetForTests();
  }
  std::shared_ptr<TextField> addField(const Rect& frame) {
    auto field = std::make_shared<TextField>(frame);
    window->addSubview(field);
    return field;
  }
  // Plays keys: "<" Left, ">" Right, "^" Home, "$" End, "~" Delete, "\b"
  // Backspace; anything else is typed.
  static void play(const std::string& keys) {
    // Keys are played byte by byte, so a script can type only ASCII. Text with longer characters
    // has to be put in with setText.
    for (const char key : keys) {
      switch (key) {
        case '<': KeyboardDriver::press(EditingKey::Left); break;
        case '>': KeyboardDriver::press(EditingKey::Right); break;
        case '^': KeyboardDriver::press(EditingKey::Home); break;
        case '$': KeyboardDriver::press(EditingKey::End); break;
        case '~': KeyboardDriver::press(EditingKey::Delete); break;
        case '\b': KeyboardDriver::backspace(); break;
        default: KeyboardDriver::type(std::string(1, key));
      }
    }
  }

  std::shared_ptr<Window> window;
  std::shared_ptr<TextField> first;
  std::shared_ptr<TextField> second;
};

struct KeysCase {
  const char* text;  // the field's text; the caret starts at its end
  const char* keys;
  const char* after;
  // Counted in bytes, not characters: after one three-byte character the caret is at 3.
  size_t caret;
};

TEST_F(TextEditingKeys, TypingAndDeletingActAtTheCaretTheKeysMove) {
  // In the second case the caret starts at 12, two Lefts take it to 10, and the typed dash leaves
  // it at 11. In the third, Home and three Rights reach 3, and Backspace removes the "a" before
  // it, leaving 2. Moves past either end stop there, as in the case with four Lefts in a text of
  // two characters.
  const KeysCase cases[] = {
      {"Lovelace", "^Ada ", "Ada Lovelace", 4},
      {"Ada Lovelace", "<<-", "Ada Lovela-ce", 11},
      {"Ada Lovelace", "^>>>\b", "Ad Lovelace", 2},
      {"Ada", "^~", "da", 0},
      {"Ada", "~>", "Ada", 3},  // nothing after the end to delete or pass
      {"ab", "<<<<x", "xab", 1},
      {"ab", "^\b", "ab", 0},
      {"\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x90\x97", "<\b", "\xE4\xBD\xA0\xE5\x90\x97", 3},  // whole characters
      {"\xE4\xBD\xA0\xE5\xA5\xBD", "^>~", "\xE4\xBD\xA0", 3},
  };
  for (const KeysCase& c : cases) {
    // From the second case on, the field is already being edited, so setText itself has to bring
    // the caret back to the end.
    first->setText(c.text);
    ASSERT_TRUE(first->becomeFirstResponder());
    play(c.keys);
    EXPECT_EQ(first->text(), c.after) << c.text << " / " << c.keys;
    EXPECT_EQ(first->caret(), c.caret) << c.text << " / " << c.keys;
  }
}

TEST_F(TextEditingKeys, HomeAndEndKeepToTheCaretsLineInATextView) {
  auto view = std::make_shared<TextView>(Rect{10, 120, 200, 100});
  window->addSubview(view);
  view->setText("one\ntwo\nthree");
  ASSERT_TRUE(view->becomeFirstResponder());
  // The text has 13 bytes, so seven Lefts stop at 6, inside "two". Home then goes to 4, just after
  // the first line break, not to 0.
  play("<<<<<<<^2");  // onto the second line, then its start
  EXPECT_EQ(view->text(), "one\n2two\nthree");
  // End stops at 8, before the second line break, so the mark joins the second line and not the
  // end of the text.
  play("$!");
  EXPECT_EQ(view->text(), "one\n2two!\nthree");
}

TEST_F(TextEditingKeys, AnEditAtTheCaretAsksTheFieldAndPostsTheChange) {
  std::vector<size_t> asked;
  // The hook is asked before an edit is made, and returning false drops the edit. Here it refuses
  // just the exclamation mark.
  first->setShouldChange([&asked](size_t location, size_t, const std::string& text) {
    asked.push_back(location);
    return text != "!";
  });
  int posted = 0;
  const int observer = NotificationCenter::defaultCenter().addObserver("UITextFieldTextDidChangeNotification",
                                                                       std::function<void()>([&posted] { ++posted; }));
  first->setText("abc");
  ASSERT_TRUE(first->becomeFirstResponder());
  // Two Lefts put the caret at 1. The "!" is asked about at 1 and refused, "X" goes in at 1 and
  // moves the caret to 2, and Delete then takes the "b" at 2. That makes three questions but two
  // posted changes. The setText above posts nothing.
  play("<<!X~");
  EXPECT_EQ(first->text(), "aXc") << "the refused edit left the text and the caret";
  EXPECT_EQ(asked, (std::vector<size_t>{1, 1, 2}));
  EXPECT_EQ(posted, 2);
  // The centre is shared and the handler refers to a local counter, so it must be gone before this
  // test returns.
  NotificationCenter::defaultCenter().removeObserver(observer);
}

TEST_F(TextEditingKeys, PasteTypesThePasteboardAtTheCaretAndCopyTakesTheText) {
  Pasteboard& pasteboard = Pasteboard::generalPasteboard();
  first->setText("ab");
  ASSERT_TRUE(first->becomeFirstResponder());
  // Holds because the tear-down of the other tests empties the shared pasteboard.
  EXPECT_FALSE(KeyboardDriver::press(EditingKey::Paste)) << "nothing to paste";
  pasteboard.setString("line one\nline two");
  play("<");
  ASSERT_TRUE(KeyboardDriver::press(EditingKey::Paste));
  // The line break turns into a space, so 17 characters go in after the "a" and the caret moves
  // from 1 to 18.
  EXPECT_EQ(first->text(), "aline one line twob") << "a field takes one line";
  EXPECT_EQ(first->caret(), 18u);

  first->setText("copied");
  // Nothing has been selected: Copy takes the whole text of the field.
  ASSERT_TRUE(KeyboardDriver::press(EditingKey::Copy));
  EXPECT_EQ(pasteboard.string(), "copied");
  first->setSecure(true);
  first->setText("secret");
  EXPECT_FALSE(KeyboardDriver::press(EditingKey::Copy)) << "a password is never copied";
  // The refused copy must also leave the earlier contents in place, not clear them.
  EXPECT_EQ(pasteboard.string(), "copied");

  auto view = std::make_shared<TextView>(Rect{10, 120, 200, 100});
  window->addSubview(view);
  ASSERT_TRUE(view->becomeFirstResponder());
  pasteboard.setString("two\nlines");
  ASSERT_TRUE(KeyboardDriver::press(EditingKey::Paste));
  EXPECT_EQ(view->text(), "two\nlines") << "a text view keeps the line break";
}

TEST_F(TextEditingKeys, ClickingTheTextPutsTheCaretUnderTheFinger) {
  first->setText("Ada Lovelace");
  TextLayout::Options line;
  line.lines = 1;
  line.mode = LineBreak::Clip;
  // Just right of where the fourth character ends.
  const double x = TextLayout("Ada Lovelace", first->font(), line).caretAt(4, 200, TextAlignment::Left).x + 1;
  // The touch is handed straight to the field, without passing through the window's routing.
  Touch finger(Point{x, 16});
  first->touchesBegan({&finger});
  // The same touch object has to be put in its ended phase before touchesEnded, as a real finger
  // would be.
  finger.moveTo(Point{x, 16}, TouchPhase::Ended);
  first->touchesEnded({&finger});
  ASSERT_TRUE(first->isFirstResponder()) << "the click began editing";
  EXPECT_EQ(first->caret(), 4u);
  // Shows that the click moved the place where typing acts and not just the reported caret: the
  // text goes in after "Ada ".
  KeyboardDriver::type("(1815) ");
  EXPECT_EQ(first->text(), "Ada (1815) Lovelace");
}

// A text much wider than the fields.
constexpr const char* kLongText = "Ada Lovelace wrote the first program for the analytical engine";

// Just right of the caret at `offset` when the field's line is drawn from its start.
double unscrolledX(const TextField& field, size_t offset) {
  TextLayout::Options line;
  line.lines = 1;
  line.mode = LineBreak::Clip;
  // The width of 10000 leaves room for the whole text on one line, so the offset's place does not
  // depend on the field's width. The extra point puts a click on the right side of that boundary.
  return TextLayout(field.text(), field.font(), line).caretAt(offset, 1e4, TextAlignment::Left).x + 1;
}

// A finger put down and lifted at one place, half way down a 32 point high field. Both calls are
// needed for a full click.
void click(TextField& field, double x) {
  Touch finger(Point{x, 16});
  field.touchesBegan({&finger});
  finger.moveTo(Point{x, 16}, TouchPhase::Ended);
  field.touchesEnded({&finger});
}

TEST_F(TextEditingKeys, AClickIntoALongUnfocusedFieldPutsTheCaretWhereTheTextWasDrawn) {
  first->setText(kLongText);
  // The text must be far wider than the field, or it would not scroll on focus and the clicks
  // below would prove nothing.
  ASSERT_GT(unscrolledX(*first, first->text().size()), 2 * first->frame().width);
  // Focus alone puts the caret at the end, which would scroll the text away. The click has to be
  // matched with the text as it stood before that.
  click(*first, unscrolledX(*first, 4));
  ASSERT_TRUE(first->isFirstResponder());
  EXPECT_EQ(first->caret(), 4u) << "placed against the text as shown before the focus";
  click(*first, unscrolledX(*first, 8));
  EXPECT_EQ(first->caret(), 8u) << "the text did not scroll away from the caret";
}

TEST_F(TextEditingKeys, EditingALongFieldKeepsTheCaretInSightNotTheEnd) {
  // Typing, Backspace, Delete and Left, each tried a few characters from the start, where the
  // caret fits in sight without scrolling.
  for (const char* keys : {"^>>>X", "^>>>\b", "^>>>~", "^>>><"}) {
    first->setText(kLongText);
    ASSERT_TRUE(first->becomeFirstResponder());
    play(keys);
    // The line still shows from its start: a click there lands as it would unscrolled.
    click(*first, unscrolledX(*first, 2));
    EXPECT_EQ(first->caret(), 2u) << keys;
    // Ends editing so that the next keys start from a fresh focus.
    first->resignFirstResponder();
  }
  first->setText(kLongText);
  ASSERT_TRUE(first->becomeFirstResponder());
  play("$<<<Z");  // near the end, the end stays in sight
  // A click at the left edge finds the first character in sight. The text is more than twice as
  // wide as the field, so with its end showing that character lies in the second half.
  click(*first, 1);
  EXPECT_GT(first->caret(), first->text().size() / 2);
}

TEST_F(TextEditingKeys, TabWalksTheFieldsAPersonCouldClickInReadingOrderAndEscapeEndsEditing) {
  auto above = addField(Rect{10, 5, 100, 20});  // read first: it stands higher
  auto hidden = addField(Rect{10, 120, 200, 32});
  hidden->setHidden(true);
  auto covered = addField(Rect{10, 170, 200, 32});
  // Added after the field and spanning 160 to 220, so it lies in front of the whole of it.
  auto cover = std::make_shared<View>(Rect{0, 160, 320, 60});
  window->addSubview(cover);
  auto view = std::make_shared<TextView>(Rect{10, 240, 200, 60});
  window->addSubview(view);

  ASSERT_TRUE(first->becomeFirstResponder());
  // By height the order is above, first, second, view. Starting from first, Tab goes down to view
  // and then wraps round to above. The order in which the fields were added would put above after
  // second.
  const std::vector<Responder*> forwards{second.get(), view.get(), above.get(), first.get()};
  for (Responder* next : forwards) {
    ASSERT_TRUE(KeyboardDriver::press(EditingKey::Tab));
    EXPECT_TRUE(next->isFirstResponder());
  }
  ASSERT_TRUE(KeyboardDriver::press(EditingKey::BackTab));
  EXPECT_TRUE(above->isFirstResponder()) << "Shift+Tab goes back, round the start";
  EXPECT_FALSE(hidden->isFirstResponder());
  EXPECT_FALSE(covered->isFirstResponder());

  ASSERT_TRUE(KeyboardDriver::press(EditingKey::Escape));
  EXPECT_EQ(Responder::firstResponder(), nullptr);
  EXPECT_FALSE(KeyboardDriver::press(EditingKey::Tab)) << "no field is edited";
}

TEST(DesktopKeyboard, ADesktopWindowShowsNoKeyboardAndPostsNothing) {
  Keyboard& keyboard = Keyboard::shared();
  int posted = 0;
  const int observer = keyboard.addObserver([&posted](const KeyboardNotification&) { ++posted; });
  auto window = std::make_shared<Window>(Rect{0, 0, 320, 480});
  auto field = std::make_shared<TextField>(Rect{0, 0, 100, 30});
  window->addSubview(field);

  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_TRUE(keyboard.isVisible());
  // The keyboard is shared by the process, so this setting is undone at the end of the test.
  keyboard.setOnScreen(false);
  EXPECT_FALSE(keyboard.isVisible()) << "the shown keyboard went away";
  // Showing the keyboard and taking it away have announced four notifications in all. The second
  // focus below must add none.
  EXPECT_EQ(posted, 4);
  field->resignFirstResponder();
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_FALSE(keyboard.isVisible());
  EXPECT_EQ(posted, 4) << "no keyboard slides in, so none is announced";
  KeyboardDriver::type("typed");
  EXPECT_EQ(field->text(), "typed");
  // There is no fixture to end editing here, and the field must lose the focus before the keyboard
  // is allowed on screen again.
  field->resignFirstResponder();
  keyboard.setOnScreen(true);
  keyboard.removeObserver(observer);
}

// A form switches its other fields off while one is edited, and on again
// when editing ends: Tab still reaches them.
TEST_F(TextEditingKeys, TabReachesFieldsTheScreenSwitchesOffWhileOneIsEdited) {
  // Raw pointers, since the hooks are stored in the fields themselves and shared ones would form a
  // cycle. The fixture keeps both fields alive.
  std::vector<TextField*> fields{first.get(), second.get()};
  auto ended = std::make_shared<int>(0);  // the tear-down's resign runs the hook too
  for (TextField* field : fields) {
    field->setDidBeginEditing([fields, field] {
      // While one field is edited the other takes no touches, so when Tab is pressed its target is
      // still switched off. It comes on again only through the end hook of the field being left.
      for (TextField* other : fields) other->setUserInteractionEnabled(other == field);
    });
    field->setDidEndEditing([fields, ended] {
      ++*ended;
      for (TextField* other : fields) other->setUserInteractionEnabled(true);
    });
  }
  ASSERT_TRUE(first->becomeFirstResponder());
  ASSERT_TRUE(KeyboardDriver::press(EditingKey::Tab));
  EXPECT_TRUE(second->isFirstResponder());
  ASSERT_TRUE(KeyboardDriver::press(EditingKey::BackTab));
  EXPECT_TRUE(first->isFirstResponder());
  // One for Tab and one for BackTab, so each move ended editing once.
  EXPECT_EQ(*ended, 2);

  // Alone on the screen apart from a hidden field, the edited one keeps the focus untouched.
  second->setHidden(true);
  EXPECT_FALSE(KeyboardDriver::press(EditingKey::Tab));
  EXPECT_TRUE(first->isFirstResponder());
  // The count is unchanged, so the field was not made to resign and then focused again.
  EXPECT_EQ(*ended, 2);
}

}  // namespace
