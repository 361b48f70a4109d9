// The text field driven through hostkit's keyboard driver, as a person types.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "crane2d/platform/CCEGLView.h"
#include "crane2d/platform/ios/EAGLView.h"
#include "crane2d/text_input_node/CCIMEDispatcher.h"
#include "crane2d/text_input_node/CCTextFieldTTF.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "tests/support/crane2d/RenderReadback.h"

namespace {

using namespace crane2d;

// Records the keyboard notifications every input-method delegate receives.
class NoticeRecorder : public CCIMEDelegate {
 public:
  // Constructing a recorder is enough to receive notices; the test never registers one by hand.
  // The log is borrowed, so it must outlive the recorder.
  explicit NoticeRecorder(std::vector<std::string>* log, std::string name) : m_log(log), m_name(std::move(name)) {}

 protected:
  void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override { note("willShow"); }
  void keyboardDidShow(CCIMEKeyboardNotificationInfo&) override { note("didShow"); }
  void keyboardWillHide(CCIMEKeyboardNotificationInfo&) override { note("willHide"); }
  void keyboardDidHide(CCIMEKeyboardNotificationInfo&) override { note("didHide"); }

 private:
  // Entries look like "newer:willShow", so one shared log shows both the order of phases and the
  // order of delegates within a phase.
  void note(const char* what) { m_log->push_back(m_name + ":" + what); }
  std::vector<std::string>* m_log;
  std::string m_name;
};

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    m_field = CCTextFieldTTF::textFieldWithPlaceHolder("name", "Arial", 20);
    ASSERT_NE(m_field, nullptr);
  }
  void TearDown() override {
    // A test may end with its field still attached, so the keyboard is closed here and the next
    // test starts with it shut.
    CCEGLView::sharedOpenGLView().setIMEKeyboardState(false);
    testsupport::drainPool();
  }
  // Asks the keyboard itself rather than the field, so the answer doesn't depend on what the field
  // believes.
  static bool keyboardOpen() { return hostkit::Keyboard::shared().isVisible(); }

  CCTextFieldTTF* m_field = nullptr;
};

// One typing session and the state it must leave behind. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits.
struct Typing {
  const char* name;
  // Each entry is sent as a single insert, which is how "abc\ndef" puts a newline in the middle of
  // one.
  std::vector<std::string> keys;  // "<bs>" is a backspace
  std::string input;
  // Counts characters, not bytes: "ab" followed by a two-byte character is 4 bytes but 3
  // characters.
  int charCount;
  bool attached;  // still taking text (keyboard open)
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const Typing& typing, std::ostream* out) { *out << typing.name; }

class TextFieldTypingTest : public TextFieldTest, public ::testing::WithParamInterface<Typing> {};

TEST_P(TextFieldTypingTest, TypedKeysEndInTheInput) {
  ASSERT_TRUE(m_field->attachWithIME());
  EXPECT_TRUE(keyboardOpen());
  for (const std::string& key : GetParam().keys) {
    if (key == "<bs>") {
      hostkit::KeyboardDriver::backspace();
    } else {
      hostkit::KeyboardDriver::type(key);
    }
  }
  EXPECT_EQ(m_field->getString(), GetParam().input);
  EXPECT_EQ(m_field->getCharCount(), GetParam().charCount);
  // Checked before detachWithIME(), which would itself close the keyboard. Where a newline has
  // ended input, the field is already detached and the call returns false.
  EXPECT_EQ(keyboardOpen(), GetParam().attached);
  EXPECT_EQ(m_field->detachWithIME(), GetParam().attached) << "only an attached field detaches";
}

// In the last case "a" is taken, the newline detaches the field, and "b" then reaches nothing, so
// the input stays "a" with a count of 1.
INSTANTIATE_TEST_SUITE_P(
    Keys, TextFieldTypingTest,
    ::testing::Values(Typing{"Letters", {"a", "b"}, "ab", 2, true},
                      Typing{"TwoByteCharacter", {"a", "b", "\xC3\xA9"}, "ab\xC3\xA9", 3, true},
                      Typing{"BackspaceTakesTheWholeCharacter", {"ab\xC3\xA9", "<bs>"}, "ab", 2, true},
                      Typing{"BackspaceOnEmptyDoesNothing", {"<bs>", "x", "<bs>", "<bs>"}, "", 0, true},
                      // the rest of the insert after a newline is dropped
                      Typing{"NewlineInsideAnInsertEndsInput", {"abc\ndef"}, "abc", 3, false},
                      Typing{"LoneNewlineEndsInput", {"a", "\n", "b"}, "a", 1, false}),
    [](const ::testing::TestParamInfo<Typing>& info) { return info.param.name; });

// Attaching the second field detaches the first, which is why the first one's detachWithIME()
// returns false while the keyboard stays open. Attaching a field that is already attached succeeds
// too.
TEST_F(TextFieldTest, SecondFieldTakesTheKeyboard) {
  CCTextFieldTTF* second = CCTextFieldTTF::textFieldWithPlaceHolder("other", "Arial", 20);
  ASSERT_TRUE(m_field->attachWithIME());
  ASSERT_TRUE(second->attachWithIME());
  EXPECT_TRUE(keyboardOpen());
  hostkit::KeyboardDriver::type("z");
  EXPECT_STREQ(second->getString(), "z");
  EXPECT_STREQ(m_field->getString(), "");
  EXPECT_FALSE(m_field->detachWithIME());
  EXPECT_TRUE(second->attachWithIME()) << "attaching the attached field again";
  EXPECT_TRUE(second->detachWithIME());
  EXPECT_FALSE(keyboardOpen());
}

TEST_F(TextFieldTest, KeyboardNoticesReachEveryDelegateNewestFirst) {
  // Declared before the recorders, so it is destroyed after them.
  std::vector<std::string> log;
  NoticeRecorder older(&log, "older");
  NoticeRecorder newer(&log, "newer");
  m_field->attachWithIME();
  // The newline ends input and so closes the keyboard, which produces the four hide entries. Each
  // phase reaches both recorders before the next phase starts.
  hostkit::KeyboardDriver::type("\n");
  EXPECT_EQ(log, (std::vector<std::string>{"newer:willShow", "older:willShow", "newer:didShow", "older:didShow",
                                           "newer:willHide", "older:willHide", "newer:didHide",
                                           "older:didHide"}));
}

// The placeholder is never reported as input: getString() stays empty while it shows. Null clears
// either text, and the character count follows the input back to 0.
TEST_F(TextFieldTest, PlaceholderWhileEmpty) {
  EXPECT_STREQ(m_field->getPlaceHolder(), "name");
  EXPECT_STREQ(m_field->getString(), "");
  m_field->setString("typed");
  EXPECT_EQ(m_field->getCharCount(), 5);
  m_field->setString(nullptr);
  EXPECT_STREQ(m_field->getString(), "");
  EXPECT_EQ(m_field->getCharCount(), 0);
  m_field->setPlaceHolder(nullptr);
  EXPECT_STREQ(m_field->getPlaceHolder(), "");
  const ccColor3B grey = m_field->getColorSpaceHolder();
  EXPECT_EQ(grey.r, 127);
  EXPECT_EQ(grey.g, 127);
  EXPECT_EQ(grey.b, 127);
}

// The brightest pixel of the bottom-left corner.
int brightest() {
  const hostkit::Frame frame = hostkit::readFramebuffer(0, 0, 200, 60);
  int most = 0;
  // Pixels are four bytes each and only the first, red, is read. That is enough here because the
  // grey placeholder and the white text have equal channels.
  for (size_t i = 0; i < frame.rgba.size(); i += 4) most = std::max<int>(most, frame.rgba[i]);
  return most;
}

// The placeholder's grey applies to the drawing only. getColor() still gives the label's own
// white, which is what the input is then drawn in.
TEST_F(TextFieldTest, PlaceholderDrawsInItsColourAndInputInTheLabelColour) {
  m_field->setAnchorPoint(CCPointZero);
  m_field->setPosition(CCPointZero);
  testsupport::render(m_field);
  EXPECT_NEAR(brightest(), 127, 3) << "the placeholder in grey";
  EXPECT_EQ(m_field->getColor().r, 255) << "the label colour is kept";
  m_field->setString("typed");
  testsupport::render(m_field);
  EXPECT_GT(brightest(), 240);
}

TEST_F(TextFieldTest, FieldDestroyedWhileAttachedClosesTheKeyboard) {
  // Made with new rather than by the factory, so that release() gives up the test's own reference
  // at a chosen moment. The drain then drops whatever the pool still holds, and destruction has to
  // detach the field.
  auto* field = new CCTextFieldTTF();
  ASSERT_TRUE(field->initWithPlaceHolder("p", "Arial", 12));
  ASSERT_TRUE(field->attachWithIME());
  ASSERT_TRUE(keyboardOpen());
  field->release();
  testsupport::drainPool();
  EXPECT_FALSE(keyboardOpen());
  // type() returns whether something took the text, so false shows that the destroyed field is no
  // longer attached.
  EXPECT_FALSE(hostkit::KeyboardDriver::type("x")) << "nothing takes text any more";
}

}  // namespace
