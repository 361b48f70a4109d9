// The focused field kept above the keyboard, without a jump between fields.
#include <gtest/gtest.h>

#include "hostkit/app/RunLoop.h"
#include "hostkit/ui/views/Window.h"
#include "platform_sdk/Controller/QLKeyboardAvoider.h"
#include "tests/platform_sdk/PlatformFixture.h"
#include "tests/support/hostkit/SteppedClock.h"

namespace {

// Three fields of height 30 sit in scrolled content on a 480-point screen: two low ones that a
// 216-point keyboard would cover and one high up that it would not. The avoider watches them and
// moves the content, not the fields, so every check reads the content's vertical shift.
class KeyboardAvoiderTest : public PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    window->makeKeyAndVisible();
    window->addSubview(screen);
    screen->addSubview(content);
    for (double y : {400.0, 440.0, 50.0}) {
      auto field = std::make_shared<hostkit::TextField>(hostkit::Rect{10, y, 200, 30});
      content->addSubview(field);
      avoider->watch(field, [this] { ++ends; });
      fields.push_back(field);
    }
  }
  double shift() const { return content->transform().ty; }
  static void pass(double seconds) { hostkit::RunLoop::main().stepRefreshes(static_cast<int>(seconds * 60 + 0.5)); }

  testsupport::SteppedClock clock;
  std::shared_ptr<hostkit::Window> window = std::make_shared<hostkit::Window>(hostkit::Rect{0, 0, 320, 480});
  std::shared_ptr<hostkit::View> screen = std::make_shared<hostkit::View>(hostkit::Rect{0, 0, 320, 480});
  std::shared_ptr<hostkit::ScrollView> content = std::make_shared<hostkit::ScrollView>(hostkit::Rect{0, 0, 320, 480});
  // Built from screen and content, which therefore have to be declared above it: members are
  // initialised in order of declaration.
  std::shared_ptr<QLKeyboardAvoider> avoider = QLKeyboardAvoider::make(screen, content);
  std::vector<std::shared_ptr<hostkit::TextField>> fields;
  int ends = 0;
};

TEST_F(KeyboardAvoiderTest, ALowFieldMovesUpByTheShortfallAndBackAtTheEnd) {
  ASSERT_TRUE(fields[0]->becomeFirstResponder());
  pass(0.35);
  // The keyboard's top is at 264, and 30 points of gap put the field's bottom at 234. It lies at
  // 430, so the shift is -196.
  EXPECT_DOUBLE_EQ(shift(), 480 - 216 - 400 - 30 - 30);
  // To the next low field: moved on from where it stands, never back between.
  ASSERT_TRUE(fields[1]->becomeFirstResponder());
  pass(0.05);
  // Three refreshes into the change the shift must still be about -196 or beyond; a content first
  // sent back towards 0 would be caught here.
  EXPECT_LT(shift(), 480 - 216 - 400 - 30 - 30 + 1);
  pass(0.35);
  EXPECT_DOUBLE_EQ(shift(), 480 - 216 - 440 - 30 - 30);
  fields[1]->resignFirstResponder();
  pass(0.35);
  EXPECT_DOUBLE_EQ(shift(), 0);
  // One end came when the focus passed to the second field, the other when that one resigned.
  EXPECT_EQ(ends, 2) << "each field's own end still runs";
}

// The high field ends at 80, well above 234, so it asks for no shift of its own: an existing -196
// stays, and from rest the content remains at 0.
TEST_F(KeyboardAvoiderTest, AFieldWithRoomLeavesTheContentWhereItIs) {
  ASSERT_TRUE(fields[0]->becomeFirstResponder());
  pass(0.35);
  ASSERT_TRUE(fields[2]->becomeFirstResponder());
  pass(0.35);
  EXPECT_DOUBLE_EQ(shift(), 480 - 216 - 400 - 30 - 30);
  fields[2]->resignFirstResponder();
  pass(0.35);
  EXPECT_DOUBLE_EQ(shift(), 0);
  ASSERT_TRUE(fields[2]->becomeFirstResponder());
  pass(0.35);
  EXPECT_DOUBLE_EQ(shift(), 0);
  avoider.reset();
  fields[2]->resignFirstResponder();  // the screen is gone: nothing moves, nothing breaks
  pass(0.35);
  EXPECT_DOUBLE_EQ(shift(), 0);
}

}  // namespace
