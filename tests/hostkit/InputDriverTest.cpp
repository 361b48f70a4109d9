// The touch and keyboard drivers against a recording responder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/device/Device.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"

using namespace hostkit;

namespace testsupport {
namespace {

// Notes every call in order, as touch target and text target at once. Touches holds pointers, so a
// recorded event shows a touch as it is now, not as it was when the event came.
class RecordingView : public Responder, public TextInput {
 public:
  std::vector<std::pair<std::string, Touches>> events;
  std::vector<std::string> text;

  void touchesBegan(const Touches& t) override { events.emplace_back("began", t); }
  void touchesMoved(const Touches& t) override { events.emplace_back("moved", t); }
  void touchesEnded(const Touches& t) override { events.emplace_back("ended", t); }
  void touchesCancelled(const Touches& t) override { events.emplace_back("cancelled", t); }

  bool canBecomeFirstResponder() override { return true; }
  void insertText(const std::string& s) override { text.push_back("insert:" + s); }
  void deleteBackward() override { text.push_back("delete"); }
  void setMarkedText(const std::string& s) override { text.push_back("mark:" + s); }
  void unmarkText() override { text.push_back("unmark"); }
};

// Keeps the Responder defaults, under which it refuses to become first responder.
class PlainResponder : public Responder {};

TEST(TouchDriverTest, FingersKeepTheirTouchObjectAndLocations) {
  RecordingView view;
  TouchDriver driver(view);
  // Each entry is a finger's number, then x and y. Two fingers put down together arrive as one
  // event.
  driver.began({{1, 10, 20}, {2, 30, 40}});
  Touch* first = driver.touch(1);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(view.events.size(), 1u);
  EXPECT_EQ(view.events[0].second, (Responder::Touches{first, driver.touch(2)}));

  driver.moved({{1, 11, 22}});
  // Only the finger that moved is in the event, and as the same object. It went from (10, 20) to
  // (11, 22), so x is now 11 and the previous y is 20.
  EXPECT_EQ(view.events[1].second, Responder::Touches{first});
  EXPECT_EQ(first->location().x, 11);
  EXPECT_EQ(first->previousLocation().y, 20);
  EXPECT_EQ(first->phase(), TouchPhase::Moved);

  driver.ended({{1, 12, 23}});
  EXPECT_EQ(view.events[2].first, "ended");
  // The driver forgets a finger once its end is delivered, while finger 2 stays until it is
  // cancelled.
  EXPECT_EQ(driver.touch(1), nullptr);
  driver.cancelled({{2, 30, 40}});
  EXPECT_EQ(view.events[3].first, "cancelled");
  EXPECT_EQ(driver.touch(2), nullptr);

  driver.began({{1, 0, 0}});
  EXPECT_NE(driver.touch(1), nullptr) << "a finger put down again is a new touch";
}

TEST(KeyboardDriverTest, TextGoesToTheFirstResponderAndFocusShowsTheKeyboard) {
  // Needs a process in which no responder holds the focus yet.
  EXPECT_FALSE(KeyboardDriver::type("x")) << "no first responder";
  std::vector<KeyboardEvent> posted;
  std::vector<KeyboardNotification> notes;
  // The observer writes to locals by reference, so it has to be removed before they go out of
  // scope.
  const int observer = Keyboard::shared().addObserver([&](const KeyboardNotification& n) {
    posted.push_back(n.event);
    notes.push_back(n);
  });
  {
    RecordingView view;
    PlainResponder plain;
    // A refusal must not show the keyboard either, or the list of posted events below would hold
    // more than four.
    EXPECT_FALSE(plain.becomeFirstResponder());
    ASSERT_TRUE(view.becomeFirstResponder());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    EXPECT_TRUE(KeyboardDriver::type("ab"));
    EXPECT_TRUE(KeyboardDriver::compose("ni"));
    EXPECT_TRUE(KeyboardDriver::commitComposition());
    EXPECT_TRUE(KeyboardDriver::backspace());
    EXPECT_EQ(view.text, (std::vector<std::string>{"insert:ab", "mark:ni", "unmark", "delete"}));
    EXPECT_FALSE(plain.resignFirstResponder());
  }  // destroying the first responder closes the keyboard
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_EQ(Responder::firstResponder(), nullptr);
  EXPECT_EQ(posted, (std::vector<KeyboardEvent>{KeyboardEvent::WillShow, KeyboardEvent::DidShow,
                                                KeyboardEvent::WillHide, KeyboardEvent::DidHide}));
  const double screenHeight = Device::shared().facts().screenHeight;
  // y grows downwards, so a frame whose top is at the screen height lies just below the screen.
  // The keyboard starts there, rests with its bottom edge on the screen's when shown, and is back
  // below at DidHide.
  EXPECT_EQ(notes[0].beginFrame.y, screenHeight);
  EXPECT_EQ(notes[1].endFrame.y + notes[1].endFrame.height, screenHeight);
  EXPECT_EQ(notes[3].endFrame.y, screenHeight);
  Keyboard::shared().removeObserver(observer);
}

}  // namespace
}  // namespace testsupport
