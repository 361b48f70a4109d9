// Keyboard text and keyboard notifications from the GL view to the IME dispatcher.
#include <string>
#include <vector>

#include "crane2d/text_input_node/CCIMEDispatcher.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "tests/support/crane2d/GLViewFixture.h"

using namespace crane2d;

namespace testsupport {
namespace {

// Delegate that writes each IME callback into log as a short string, in call order. Keyboard
// callbacks also store their notification in infos, so infos lines up with log only while no text
// has been logged.
class RecordingField : public CCIMEDelegate {
 public:
  std::vector<std::string> log;
  std::vector<CCIMEKeyboardNotificationInfo> infos;

 protected:
  bool canAttachWithIME() override { return true; }
  bool canDetachWithIME() override { return true; }
  // The length goes to the string constructor, so the text is taken by byte count and a multi-byte
  // character is stored byte for byte.
  void insertText(const char* text, int len) override { log.push_back("insert:" + std::string(text, len)); }
  void deleteBackward() override { log.push_back("delete"); }
  void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override { note("willShow", info); }
  void keyboardDidShow(CCIMEKeyboardNotificationInfo& info) override { note("didShow", info); }
  void keyboardWillHide(CCIMEKeyboardNotificationInfo& info) override { note("willHide", info); }
  void keyboardDidHide(CCIMEKeyboardNotificationInfo& info) override { note("didHide", info); }

 private:
  // The info arrives by reference, so a copy is kept for checks that run after the callback has
  // returned.
  void note(const char* what, const CCIMEKeyboardNotificationInfo& info) {
    log.push_back(what);
    infos.push_back(info);
  }
};

class TextInputTest : public GLViewFixture {
 protected:
  // The keyboard belongs to the shared GL view, so it is closed here, before the base fixture
  // goes, and a test may end with it still open.
  void TearDown() override {
    CCEGLView::sharedOpenGLView().setIMEKeyboardState(false);
    GLViewFixture::TearDown();
  }
};

TEST_F(TextInputTest, TypedTextAndComposedTextReachTheAttachedDelegate) {
  RecordingField field;
  ASSERT_TRUE(field.attachWithIME());
  CCEGLView::sharedOpenGLView().setIMEKeyboardState(true);
  EXPECT_TRUE(view_->isFirstResponder());
  // Opening the keyboard has just logged willShow and didShow; clearing leaves text events only.
  field.log.clear();

  EXPECT_TRUE(hostkit::KeyboardDriver::type("ab"));
  EXPECT_TRUE(hostkit::KeyboardDriver::type("\xC3\xA9"));
  EXPECT_TRUE(hostkit::KeyboardDriver::compose("ni"));
  EXPECT_TRUE(hostkit::KeyboardDriver::compose("\xE4\xBD\xA0"));
  // The two entries are the two type calls. Both compose calls succeed, but the second merely
  // replaces the first as marked text in the view.
  EXPECT_EQ(field.log.size(), 2u) << "marked text is not sent";
  EXPECT_TRUE(hostkit::KeyboardDriver::commitComposition());
  // Nothing is pending any more: the call still returns true, and the final log shows the composed
  // text once.
  EXPECT_TRUE(hostkit::KeyboardDriver::commitComposition());
  EXPECT_TRUE(hostkit::KeyboardDriver::type("c"));
  EXPECT_TRUE(hostkit::KeyboardDriver::backspace());
  // Empty text is accepted as well, but adds no entry to the log.
  EXPECT_TRUE(hostkit::KeyboardDriver::type(""));
  EXPECT_EQ(field.log, (std::vector<std::string>{"insert:ab", "insert:\xC3\xA9", "insert:\xE4\xBD\xA0", "insert:c",
                                                 "delete"}));
  EXPECT_FALSE(view_->markedText().has_value());
  // The field is a local object, so it is detached before it goes out of scope.
  field.detachWithIME();
}

TEST_F(TextInputTest, TypingOrBackspaceDropsPendingComposition) {
  RecordingField field;
  field.attachWithIME();
  CCEGLView::sharedOpenGLView().setIMEKeyboardState(true);
  field.log.clear();
  hostkit::KeyboardDriver::compose("xy");
  // The backspace discards the pending "xy" and still reaches the delegate as one delete, so the
  // commit that follows has nothing to insert.
  hostkit::KeyboardDriver::backspace();
  hostkit::KeyboardDriver::commitComposition();
  EXPECT_EQ(field.log, std::vector<std::string>{"delete"});
  field.detachWithIME();
}

TEST_F(TextInputTest, KeyboardStateOpensAndClosesWithPortraitFramesInViewCoordinates) {
  // The field is not attached here: being constructed is enough to receive keyboard notifications,
  // while text needs attachWithIME.
  RecordingField field;
  CCEGLView::sharedOpenGLView().setIMEKeyboardState(true);
  EXPECT_TRUE(hostkit::Keyboard::shared().isVisible());
  ASSERT_EQ(field.log, (std::vector<std::string>{"willShow", "didShow"}));
  // Screen 320 x 480, keyboard 216 high: shown at y 264, measured from the bottom it is 0.
  const CCIMEKeyboardNotificationInfo& shown = field.infos[1];
  // shown refers into infos, so it has to be read before the keyboard closes below: closing
  // appends entries, which may move the vector's storage.
  EXPECT_EQ(shown.end.origin.y, 0);
  EXPECT_EQ(shown.end.size.height, 216);
  // Before the animation the keyboard's top is at y 480, so measured from the bottom it is 480 -
  // 480 - 216 = -216.
  EXPECT_EQ(shown.begin.origin.y, -216) << "starts below the bottom edge";
  EXPECT_DOUBLE_EQ(shown.duration, hostkit::Keyboard::kAnimationDuration);
  // This comes to 252, which is 12 above the keyboard's top edge at y 264.
  EXPECT_EQ(view_->caretRectForPosition().origin.y, 480 - (0 + 216 + 12));
  EXPECT_EQ(view_->caretRectForPosition().size.height, 0);

  CCEGLView::sharedOpenGLView().setIMEKeyboardState(false);
  EXPECT_FALSE(hostkit::Keyboard::shared().isVisible());
  EXPECT_EQ(field.log.back(), "didHide");
  EXPECT_EQ(view_->caretRectForPosition().size.width, 0);
}

TEST_F(TextInputTest, KeyboardFramesFollowTheStatusBarOrientation) {
  using IO = hostkit::InterfaceOrientation;
  const hostkit::Rect frame{10, 20, 100, 50};
  // Expected rectangles for the one frame above. Portrait flips y: 480 - 20 - 50 = 410. Upside
  // down flips x instead: 320 - 110 = 210. Both landscape cases swap x with y and width with
  // height, and LandscapeLeft also flips the new y: 320 - 10 - 100 = 210. The four input numbers
  // all differ, so a mixed-up axis shows.
  const struct {
    IO orientation;
    float x, y, w, h;
  } cases[] = {
      {IO::Portrait, 10, 480 - 20 - 50, 100, 50},
      {IO::PortraitUpsideDown, 320 - (10 + 100), 20, 100, 50},
      {IO::LandscapeLeft, 20, 320 - 10 - 100, 50, 100},
      {IO::LandscapeRight, 20, 10, 50, 100},
  };
  RecordingField field;
  for (const auto& c : cases) {
    hostkit::Application::shared().setStatusBarOrientation(c.orientation);
    field.infos.clear();
    // The notification goes straight to the view, so the frame need not be one a real keyboard
    // would have. The orientation is set first because the conversion depends on it.
    view_->onUIKeyboardNotification({hostkit::KeyboardEvent::WillShow, frame, frame, 0.3});
    ASSERT_EQ(field.infos.size(), 1u);
    const CCRect& r = field.infos[0].end;
    EXPECT_EQ(r.origin.x, c.x) << static_cast<int>(c.orientation);
    EXPECT_EQ(r.origin.y, c.y) << static_cast<int>(c.orientation);
    EXPECT_EQ(r.size.width, c.w) << static_cast<int>(c.orientation);
    EXPECT_EQ(r.size.height, c.h) << static_cast<int>(c.orientation);
  }
}

TEST_F(TextInputTest, TextWithNothingAttachedIsDropped) {
  RecordingField field;
  CCEGLView::sharedOpenGLView().setIMEKeyboardState(true);
  // Even an unattached field has logged the keyboard opening, so the log is emptied before text is
  // sent.
  field.log.clear();
  hostkit::KeyboardDriver::type("lost");
  hostkit::KeyboardDriver::backspace();
  EXPECT_TRUE(field.log.empty());
}

}  // namespace
}  // namespace testsupport
