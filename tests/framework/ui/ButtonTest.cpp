/*
 * Drives movie clip buttons on a rendered stage and checks the button state together with the
 * colour drawn at its centre. A button is placed through the factory, touches are sent at the
 * remembered centre, and one pixel is read back and compared with a tolerance. The tests cover the
 * pressed and rolled out looks, selection, the colour mask, disabling, and which ways of making a
 * button also initialise it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/display/VLBaseNode.h"
#include "framework/display/VLTouchEvent.h"
#include "framework/display/ui/VLBaseButton.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/movieclip/VLMovieClipFactory.h"
#include "tests/framework/ui/WidgetStage.h"

using namespace crane2d;
using namespace vortlane;

namespace {

const testsupport::Rgb kRed = {255, 0, 0};
const testsupport::Rgb kGreen = {0, 255, 0};
const testsupport::Rgb kMidGrey = {128, 128, 128};
// (126, 126, 126) at alpha 126 over red.
const testsupport::Rgb kMaskedRed = {191, 62, 62};

// Stands for a script listener on the button's own dispatcher.
class Listener : public CCObject {
 public:
  // Each event adds its type, but a target is added just for touch events, so the two lists need
  // not have the same length.
  void onEvent(VLEvent* event) {
    types.push_back(event->eventType);
    if (auto* touch = dynamic_cast<VLTouchEvent*>(event)) buttons.push_back(touch->getButtonTarget());
  }
  std::vector<int> types;
  std::vector<VLBaseButton*> buttons;
};

// Holds one centre, that of the button placed last; look() and shows() read the pixel there, so a
// test must call place() first.
class Buttons : public WidgetStage {
 protected:
  // A button of the symbol on the stage at (100, 100), four times its 8-point size.
  VLBaseButton* place(const char* symbol) {
    VLBaseButton* button = VLMovieClipFactory::getButtonByName(symbol);
    if (!button) return nullptr;
    button->setPosition(CCPoint(100, 100));
    button->setScale(4);
    scene->addChild(button);
    CCRect bounds;
    // Measured after the scale is set and the button is on the scene, so that the conversion to
    // world space takes in both. The centre then serves as touch point and as sample point.
    button->getBoundRectSelf(bounds, true);
    centre = button->convertToWorldSpace(
        CCPoint(bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2));
    return button;
  }
  testsupport::Rgb look() { return pixel(scene, centre.x, centre.y); }
  // A channel may be off by a little, which leaves room for rounding in blending.
  bool shows(const testsupport::Rgb& colour) { return testsupport::near(look(), colour, 3); }

  CCPoint centre;
};

TEST_F(Buttons, PicturesFollowDownRollOutAndUp) {
  VLBaseButton* button = place("btnPics");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusNormal);
  EXPECT_TRUE(shows(kRed));
  down(centre.x, centre.y);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusPressed);
  EXPECT_TRUE(shows(kGreen));
  moveTo(centre.x + 1, centre.y);
  moveTo(400, 300);  // off the button: rolled out, the normal look
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusRolledOut);
  EXPECT_TRUE(shows(kRed));
  moveTo(centre.x, centre.y);  // no roll-in look
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusRolledOut);
  EXPECT_TRUE(shows(kRed));
  // The release happens over the button, yet after a roll out it still ends in the normal state.
  up(centre.x, centre.y);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusNormal);
  EXPECT_TRUE(shows(kRed));
}

TEST_F(Buttons, ASelectedButtonStaysPressed) {
  VLBaseButton* button = place("btnPics");
  ASSERT_NE(button, nullptr);
  // Selecting shows the pressed picture without a touch.
  button->setIsSelected(true);
  EXPECT_TRUE(shows(kGreen));
  // The release of this tap would bring an unselected button back to normal; a selected one must
  // keep its pressed look until it is deselected.
  tap(centre.x, centre.y);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusPressed);
  EXPECT_TRUE(shows(kGreen));
  button->setIsSelected(false);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusNormal);
  EXPECT_TRUE(shows(kRed));
}

TEST_F(Buttons, APlainFaceIsMaskedWhilePressed) {
  VLBaseButton* button = place("btnPlain");
  ASSERT_NE(button, nullptr);
  down(centre.x, centre.y);
  EXPECT_TRUE(button->getIsColorMasked());
  // Alpha 126 of 255 is about 0.494. Red becomes 255 x 0.506 + 126 x 0.494, about 191, and the
  // other channels 126 x 0.494, about 62.
  EXPECT_TRUE(shows(kMaskedRed)) << int(look()[0]) << "," << int(look()[1]);
  CCLayerColor* mask = button->getColorMaskLayer();
  EXPECT_EQ(mask->getZOrder(), VLBaseButton::kMaskZOrder);
  // The size is in the button's own points; the scale of 4 belongs to the button and does not show
  // here.
  EXPECT_EQ(mask->getContentSize().width, 8);
  up(centre.x, centre.y);
  EXPECT_FALSE(button->getIsColorMasked());
  EXPECT_TRUE(shows(kRed));
  // Kept as made: a later mask colour does not recolour the layer.
  button->setMaskColor(ccc4(0, 0, 255, 255));
  // Opaque blue would cover the face completely, so seeing the old mixed colour shows that the
  // first layer is used again.
  down(centre.x, centre.y);
  EXPECT_TRUE(shows(kMaskedRed));
  up(centre.x, centre.y);
  // Without the automatic mask a press changes nothing.
  button->setIsAutoColorMaskEnable(false);
  // The state still turns to pressed; it is the look alone that stays.
  down(centre.x, centre.y);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusPressed);
  EXPECT_FALSE(button->getIsColorMasked());
  EXPECT_TRUE(shows(kRed));
  up(centre.x, centre.y);
}

TEST_F(Buttons, DisablingRemovesOnlyTheButtonsOwnListeners) {
  VLBaseButton* button = place("btnPics");
  ASSERT_NE(button, nullptr);
  Listener listener;
  for (int type : {TOUCH_EVENT_DOWN, TOUCH_EVENT_CLICK}) {
    // Registered on the button's own dispatcher before disabling, so that a removal of all
    // listeners there would be noticed below.
    button->getEventDispatcher()->addEventListener(type, &listener, vlevent_selector(Listener::onEvent), -1, 0);
  }
  button->setIsButtonDisable(true);
  EXPECT_FALSE(button->getIsButtonEnable());
  EXPECT_TRUE(button->getIsGrey());
  const testsupport::Rgb grey = look();
  EXPECT_FALSE(testsupport::near(grey, kRed, 40));
  // Red and green are 255 apart in the normal picture; in a grey rendering they nearly meet.
  EXPECT_TRUE(std::abs(int(grey[0]) - int(grey[1])) < 10) << "a grey rendering";
  down(centre.x, centre.y);
  EXPECT_EQ(button->getButtonStatus(), VLBaseButton::kStatusNormal);
  up(centre.x, centre.y);
  // The disabled button stays in its normal state, but the outside listener still hears one down
  // and one click.
  EXPECT_EQ(listener.types, (std::vector<int>{TOUCH_EVENT_DOWN, TOUCH_EVENT_CLICK}));
  EXPECT_EQ(listener.buttons.front(), button);

  button->setIsButtonDisable(false);
  EXPECT_TRUE(button->getIsButtonEnable());
  // Enabling must also bring back the right child: normal visible, down hidden. The press that
  // follows shows that the button's own listeners are back too.
  EXPECT_FALSE(button->getChildByTagStr("down")->getIsVisible());
  EXPECT_TRUE(button->getChildByTagStr("normal")->getIsVisible());
  EXPECT_TRUE(shows(kRed));
  down(centre.x, centre.y);
  EXPECT_TRUE(shows(kGreen));
  up(centre.x, centre.y);
  // The listener lives on the stack, so it is taken off the dispatcher before the test returns.
  for (int type : {TOUCH_EVENT_DOWN, TOUCH_EVENT_CLICK}) {
    button->getEventDispatcher()->removeEventListener(type, &listener, vlevent_selector(Listener::onEvent), 0);
  }
}

// With a child tagged grey, disabling shows that child's own colour instead of a grey rendering of
// the normal picture, and enabling hides it again.
TEST_F(Buttons, AnOwnGreyChildShowsWhenDisabled) {
  VLBaseButton* button = place("btnGrey");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->getChildByTagStr("grey")->getIsVisible());
  EXPECT_TRUE(shows(kRed));
  button->setIsButtonDisable(true);
  EXPECT_TRUE(shows(kMidGrey));
  button->setIsButtonDisable(false);
  EXPECT_TRUE(shows(kRed));
}

TEST_F(Buttons, NodeLeavesInitToTheCallerFactoryAndNestingInitialise) {
  VLBaseButton* bare = VLBaseButton::node("btnPics");
  ASSERT_NE(bare, nullptr);
  // Before init() the state is -1, which is none of the real states, and the button is not
  // enabled.
  EXPECT_EQ(bare->getButtonStatus(), -1);
  EXPECT_FALSE(bare->getIsButtonEnable());
  EXPECT_EQ(bare->buttonIntName, -1);
  ASSERT_TRUE(bare->init());
  EXPECT_EQ(bare->getButtonStatus(), VLBaseButton::kStatusNormal);
  EXPECT_TRUE(bare->getIsButtonEnable());
  EXPECT_EQ(bare->getMaskColor().a, 126);

  // A button nested in a clip comes out already initialised. Asking for a child that is not a
  // button, or for an unknown symbol, gives null.
  VLMovieClip* holder = VLMovieClipFactory::getMovieClipByName("withButton");
  ASSERT_NE(holder, nullptr);
  VLBaseButton* nested = holder->getChildButtonByLongTagStr("btn");
  ASSERT_NE(nested, nullptr);
  EXPECT_EQ(nested->getButtonStatus(), VLBaseButton::kStatusNormal);
  EXPECT_EQ(holder->getChildButtonByLongTagStr("btn.normal"), nullptr);
  EXPECT_EQ(VLMovieClipFactory::getButtonByName("no such symbol"), nullptr);

  // The class-wide default applies to buttons made afterwards.
  VLBaseButton::defaultAutoColorMaskEnable = false;
  VLBaseButton* later = VLMovieClipFactory::getButtonByName("btnPlain");
  // Put back at once, because the static value is shared with every button made later in this
  // process.
  VLBaseButton::defaultAutoColorMaskEnable = true;
  EXPECT_FALSE(later->getIsAutoColorMaskEnable());
  EXPECT_TRUE(bare->getIsAutoColorMaskEnable());
}

}  // namespace
