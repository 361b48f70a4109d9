/*
 * Checks text nodes from alignment codes through to lit pixels, then number labels and keyboard
 * input. Alignment is tested first as a plain mapping and then by rendering a node and reading
 * back the framebuffer. Number labels are driven by setting values and calling update with
 * seconds, while input nodes get a touch event and then typed bytes from the keyboard driver. The
 * keyboard and the script engine are shared by the whole process, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <string>

#include "crane2d/platform/CCEGLView.h"
#include "crane2d/textures/CCTexture2D.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/display/text/VLInputTextNode.h"
#include "framework/display/text/VLNumberTextNode.h"
#include "framework/display/text/VLTextNode.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"
#include "hostkit/gl/Frame.h"
#include "hostkit/ui/input/InputDriver.h"
#include "hostkit/ui/input/Keyboard.h"
#include "tests/support/crane2d/PoolDrain.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"
#include "tests/support/crane2d/RenderReadback.h"
#include "tests/support/crane2d/SharedGLView.h"
#include "tests/support/framework/AnimFolder.h"

using namespace crane2d;
using namespace vortlane;

namespace {

class TextNodes : public AnimFolder {
 protected:
  void SetUp() override {
    AnimFolder::SetUp();
    ASSERT_TRUE(testsupport::ensureGLView());
  }
  // The keyboard is closed before the pool frees the input node it may be serving, and so that the
  // next test does not find it open.
  void TearDown() override {
    CCEGLView::sharedOpenGLView().setIMEKeyboardState(false);
    testsupport::drainPool();
  }
};

// The tens digit picks the row (1 top, 2 bottom, 3 middle) and the units digit the column (1 left,
// 2 right, 3 centre); the result holds the same two digits in hexadecimal. A lone 2 takes the
// middle row, giving 0x32, whereas 0 means top left. Codes outside the scheme, such as 44 or -5,
// end up centred both ways.
TEST(TextAlignment, CodesMapToRasteriserAndFontAlignments) {
  const struct {
    int code;
    int value;
  } cases[] = {{0, 0x11},  {11, 0x11}, {12, 0x12}, {13, 0x13}, {21, 0x21}, {22, 0x22}, {23, 0x23},
               {31, 0x31}, {2, 0x32},  {32, 0x32}, {33, 0x33}, {44, 0x33}, {-5, 0x33}};
  for (const auto& c : cases) EXPECT_EQ(static_cast<int>(vlTextAlignForCode(c.code)), c.value) << c.code;
  EXPECT_EQ(vlBMFontAlignForDigit(1), CCTextAlignmentLeft);
  EXPECT_EQ(vlBMFontAlignForDigit(2), CCTextAlignmentRight);
  EXPECT_EQ(vlBMFontAlignForDigit(3), CCTextAlignmentCenter);
  EXPECT_EQ(vlBMFontAlignForDigit(7), CCTextAlignmentLeft);
}

// Lit pixels of the framebuffer inside a box (GL coordinates).
int litIn(int x, int y, int w, int h) {
  const hostkit::Frame frame = hostkit::readFramebuffer(x, y, w, h);
  int lit = 0;
  for (int j = 0; j < h; ++j) {
    // Adding the comparison counts 1 for a lit pixel. Red alone is looked at, so text in a colour
    // without red would count as dark.
    for (int i = 0; i < w; ++i) lit += frame.pixel(i, j)[0] > 128;
  }
  return lit;
}

// The bands are 30 pixels deep on a box of 96, which leaves a strip from 30 to 66 for centred text
// that touches none of them. Code 2, for example, lights the right band but neither the lower nor
// the upper one.
TEST_F(TextNodes, BoxedTextLandsWhereTheCodeSays) {
  const struct {
    int code;
    bool bottom, right, left;
  } cases[] = {{23, true, false, false}, {2, false, true, false}, {11, false, false, true}};
  for (const auto& c : cases) {
    VLTextNode* text = VLTextNode::node("II", CCSize(96, 96), c.code, "Arial", 16);
    ASSERT_NE(text, nullptr);
    // With the anchor at zero the box's lower left corner lies on the node's position, so the
    // bands can be given in framebuffer coordinates.
    text->setAnchorPoint(CCPointZero);
    testsupport::render(text);
    EXPECT_EQ(litIn(0, 0, 96, 30) > 0, c.bottom) << c.code;       // lower band
    EXPECT_EQ(litIn(66, 0, 30, 96) > 0, c.right) << c.code;       // right band
    EXPECT_EQ(litIn(0, 0, 30, 96) > 0, c.left) << c.code;         // left band
    EXPECT_EQ(litIn(0, 66, 96, 30) > 0, c.code == 11) << c.code;  // upper band
  }
}

// Null is ignored and equal text builds nothing new, so the texture pointer stays the same. Empty
// text drops the texture altogether, so getTexture may be null on a valid node. Code 33, centred
// both ways, is what a node made without a box reports.
TEST_F(TextNodes, SetStringKeepsTheTextureForTheSameText) {
  VLTextNode* text = VLTextNode::node("same", "Arial", 12);
  ASSERT_NE(text, nullptr);
  CCTexture2D* texture = text->getTexture();
  ASSERT_NE(texture, nullptr);
  text->setString("same");
  text->setString(nullptr);
  EXPECT_EQ(text->getTexture(), texture);
  text->setString("");
  EXPECT_EQ(text->getTexture(), nullptr);
  EXPECT_EQ(text->getContentSize().width, 0);
  EXPECT_EQ(text->getTextAlignment(), 33);
}

class Formatter : public testsupport::RecordingScriptEngine {
 public:
  bool executeVLNumToStrFunction(VLScriptTargetID, int, float number, std::string& text) override {
    text = "<" + std::to_string(static_cast<int>(number)) + ">";
    return true;
  }
};

// The cases share one label and depend on their order. A decimals value of -1 keeps the earlier
// setting, so 2.5 prints as 2.500 after the case that asked for three places. Whole numbers print
// without a fraction even then, as 3000000000 does, and are not limited to 32 bits.
TEST_F(TextNodes, NumbersPrintByTheirKind) {
  VLBaseNumberTextNode* label = VLBaseNumberTextNode::node(5, "unused.fnt", 20);
  ASSERT_NE(label, nullptr);
  EXPECT_STREQ(label->getString(), "5");
  const struct {
    float number;
    int decimals;
    const char* text;
  } cases[] = {
      {5.25f, -1, "5.25"}, {0.0000001f, -1, "0"},    {1.5f, 3, "1.500"},
      {2.5f, -1, "2.500"}, {3e9f, -1, "3000000000"}, {-68719476736.0f, -1, "-68719476736"},
      {7, 0, "7"},         {1.25f, 40, nullptr},
  };
  for (const auto& c : cases) {
    label->setTheNum(c.number, c.decimals);
    if (c.text) {
      EXPECT_STREQ(label->getString(), c.text) << c.number;
    } else {
      // One digit, the point and 40 decimals make 42 characters.
      EXPECT_EQ(std::string(label->getString()).size(), 42u);  // any length
    }
    EXPECT_EQ(label->getTheNum(), c.number);
  }
  auto* installed = new Formatter();
  CCScriptEngineManager::sharedManager()->setScriptEngine(installed);
  installed->release();
  // The reference is good while the manager holds the engine, so it must not be used after the
  // manager is cleared at the end.
  Formatter& engine = *installed;
  label->registerNumToStrFunc(1000, 4);
  label->setTheNum(12, -1);
  EXPECT_STREQ(label->getString(), "<12>");
  // Registering a second function gives back the first one, hence a count of 1 before anything is
  // explicitly unregistered.
  label->registerNumToStrFunc(1000, 5);
  EXPECT_EQ(engine.count("unRegisterVLFunction"), 1);
  label->unregisterNumToStrFunc();
  EXPECT_EQ(engine.count("unRegisterVLFunction"), 2);
  label->setTheNum(12, -1);
  EXPECT_STREQ(label->getString(), "12");
  CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
}

// The roll is linear over at most 0.3 seconds: 0.15 is half way and shows 50, and 0.25 is still
// under way. At 0.35 the time is past the end, and the value must be exactly 100 without
// overshooting.
TEST_F(TextNodes, RollingEndsExactlyAtTheFinalNumber) {
  VLNumberTextNode* label = VLNumberTextNode::node(0, "unused.fnt", 20);
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->getMaxRollDuration(), 0.3f);
  label->setTheNum(100, true, 0);
  EXPECT_EQ(label->getFinalNum(), 100);
  label->update(0.15);
  EXPECT_STREQ(label->getString(), "50");
  label->update(0.1);
  EXPECT_GT(std::stoi(label->getString()), 50);
  label->update(0.1);
  EXPECT_STREQ(label->getString(), "100");
  EXPECT_EQ(label->getTheNum(), 100);
  // Without rolling the number shows at once, with no update needed.
  label->setTheInt(7, false);
  EXPECT_STREQ(label->getString(), "7");
  EXPECT_EQ(label->getFormat(), "%.0f");
}

TEST_F(TextNodes, ARollAnswersTheValueReachedAndANewRollStartsThere) {
  VLNumberTextNode* label = VLNumberTextNode::node(0, "unused.fnt", 20);
  ASSERT_NE(label, nullptr);
  label->setTheNum(100, true, 0);
  label->update(0.15);
  EXPECT_FLOAT_EQ(label->getTheNum(), 50);
  label->setTheNum(0, true, 0);  // back down from 50, not from 0
  // Half of the way from 50 to 0 gives 25. The next 0.2 seconds bring the total to 0.35, past the
  // end, so the value settles at 0.
  label->update(0.15);
  EXPECT_STREQ(label->getString(), "25");
  EXPECT_FLOAT_EQ(label->getTheNum(), 25);
  label->update(0.2);
  EXPECT_EQ(label->getTheNum(), 0);
}

// The label multiplies the user's scale by a font factor, here 40 / 20 = 2, before storing it in
// the node: 1.5 becomes 3 and 2 becomes 4. Its own getters give back the user's value, so the
// node's must be called with the class name to see the product.
TEST_F(TextNodes, FontScaleSitsUnderTheUserScale) {
  const std::string font = AppInformation::getInstance()->readonlyPath + "/asset/fnt/testBFG.fnt";
  VLBaseNumberTextNode* label = VLBaseNumberTextNode::node(1, CCSize(100, 20), 13, font.c_str(), 40, 20);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getFntFile(), font);
  label->setScaleX(1.5f);
  EXPECT_FLOAT_EQ(label->CCNode::getScaleX(), 3);
  EXPECT_FLOAT_EQ(label->getScaleX(), 1.5f);
  label->setScale(2);
  EXPECT_FLOAT_EQ(label->getScale(), 2);
  EXPECT_FLOAT_EQ(label->CCNode::getScaleY(), 4);
}

TEST_F(TextNodes, InputOpensTheKeyboardOnTouchAndTakesTyping) {
  VLInputTextNode* input = VLInputTextNode::node("place", CCSize(80, 20), 31, "Arial", 12);
  ASSERT_NE(input, nullptr);
  EXPECT_STREQ(input->getStringFromLabel(), "place");
  EXPECT_EQ(input->getTextAlignment(), 31);
  VLEvent* down = new VLTouchEvent(TOUCH_EVENT_DOWN, nullptr, nullptr, input);
  // The event goes straight to the node's dispatcher, so no hit test on the screen is involved.
  VLObjectEventDispathcerCenter::instance()->getEventDispatcherByNode(input)->dispatchEvent(down);
  down->release();
  EXPECT_TRUE(hostkit::Keyboard::shared().isVisible());
  // Three characters in six bytes: one for h, two for the accented letter and three for the euro
  // sign. The character count and backspace both work on whole characters, so one backspace
  // removes all three bytes of the last.
  hostkit::KeyboardDriver::type("h\xC3\xA9\xE2\x82\xAC");
  EXPECT_STREQ(input->getString(), "h\xC3\xA9\xE2\x82\xAC");
  EXPECT_EQ(input->getCharCount(), 3);
  hostkit::KeyboardDriver::backspace();
  EXPECT_STREQ(input->getString(), "h\xC3\xA9");
  hostkit::KeyboardDriver::backspace();
  hostkit::KeyboardDriver::backspace();
  EXPECT_STREQ(input->getString(), "");
  // The label falls back to the placeholder while getString stays empty, so the placeholder is
  // never taken for typed text.
  EXPECT_STREQ(input->getStringFromLabel(), "place");
  // Broken UTF-8: continuation bytes alone are taken back to the start.
  input->setString("\x80\x80");
  // The keyboard is still open from the touch, so this reaches the node. With no lead byte to
  // find, the search has to end at the start of the string.
  hostkit::KeyboardDriver::backspace();
  EXPECT_STREQ(input->getString(), "");
  input->setIsInputEnable(true);
  input->setIsInputEnable(false);
  EXPECT_FALSE(hostkit::Keyboard::shared().isVisible());
  input->setPlaceHolder("other");
  EXPECT_STREQ(input->getStringFromLabel(), "other");
}

}  // namespace
