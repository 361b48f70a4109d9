/*
 * Checks the menu item classes one by one without a menu: tests call selected, unselected,
 * activate and the setters directly and look at the visible child, the size, the scale or the
 * recorded callbacks. Native callbacks go to a listener's log and script callbacks to a recording
 * engine. Zoom actions move when a test steps the shared action manager, so timing does not depend
 * on a clock. The fixture makes sure of a GL view first, since labels and sprites need textures.
 */
#include <gtest/gtest.h>

#include <string>

#include "crane2d/actions/CCActionManager.h"
#include "crane2d/label_nodes/CCLabelTTF.h"
#include "crane2d/menu_nodes/CCMenuItem.h"
#include "crane2d/script_support/CCScriptSupport.h"
#include "crane2d/sprite_nodes/CCSprite.h"
#include "crane2d/textures/CCTextureCache.h"
#include "tests/crane2d/menus/MenuTestSupport.h"
#include "tests/support/crane2d/RecordingScriptEngine.h"
#include "tests/support/hostkit/Files.h"

namespace {

using namespace crane2d;
using testsupport::Log;

using testsupport::fixturePath;

// Each call gives a new sprite, because a node can have a single parent and one item may need
// three images. They share the texture held by the cache.
CCSprite* sheetSprite() {
  return CCSprite::spriteWithTexture(CCTextureCache::sharedTextureCache()->addImage(fixturePath("sprites/sheet.png").c_str()));
}

class MenuItems : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testsupport::ensureGLView());
    engine = new testsupport::RecordingScriptEngine();
    CCScriptEngineManager::sharedManager()->setScriptEngine(engine);
    engine->release();
  }
  void TearDown() override {
    // Items die here, while the engine is still set, so their script handlers can be reported as
    // removed.
    testsupport::drainPool();
    CCScriptEngineManager::sharedManager()->setScriptEngine(nullptr);
  }
  // Advances every action in the shared manager by dt seconds.
  static void step(double dt) { CCActionManager::sharedManager()->update(dt); }

  testsupport::RecordingScriptEngine* engine = nullptr;
};

// Records native callbacks with the toggle's index at the time.
class Listener : public CCObject {
 public:
  void tapped(CCObject* sender) {
    // The cast gives null for a sender that is not a toggle, which is then logged without an
    // index.
    auto* toggle = dynamic_cast<CCMenuItemToggle*>(sender);
    log.push_back(toggle ? "native " + std::to_string(toggle->getSelectedIndex()) : "native");
  }
  Log log;
};

TEST_F(MenuItems, NativeCallbackFirstThenScriptHandlerWithTheTag) {
  Listener listener;
  CCMenuItem* item = CCMenuItem::itemWithTarget(&listener, menu_selector(Listener::tapped));
  item->setTag(7);
  item->registerScriptTapHandler(11);
  // An item holds one script handler, so this one takes the place of 11 and is the one called on
  // activation.
  item->registerScriptTapHandler(12);
  EXPECT_EQ(engine->count("removeLuaHandler"), 1) << "the first handler is released";
  item->activate();
  ASSERT_EQ(listener.log, (Log{"native"}));
  ASSERT_EQ(engine->count("executeFunctionWithIntegerData"), 1);
  EXPECT_EQ(engine->calls.back().a, 12);
  EXPECT_EQ(engine->calls.back().b, 7);

  item->setIsEnabled(false);
  item->activate();
  EXPECT_EQ(listener.log.size(), 1u);
  EXPECT_EQ(engine->count("executeFunctionWithIntegerData"), 1);
  item->retain();
  item->release();
}

TEST_F(MenuItems, LabelZoomsWhilePressedAndRestsOnActivation) {
  CCLabelTTF* label = CCLabelTTF::labelWithString("Go", "DejaVu Sans", 20);
  ASSERT_NE(label, nullptr);
  CCMenuItemLabel* item = CCMenuItemLabel::itemWithLabel(label);
  item->onEnter();
  // A resting scale other than 1 shows that the zoom is relative: the pressed size is 2.0 x 1.2,
  // or 2.4.
  item->setScale(2.0f);
  EXPECT_EQ(item->getContentSize().width, label->getContentSize().width);

  item->selected();
  // A new action uses its first step to start, so a zero step comes before the timed ones. The
  // next 0.05 is then half of the 0.1 second zoom, giving 2.2 on the way from 2.0 to 2.4.
  step(0);
  step(0.05);
  EXPECT_NEAR(item->getScale(), 2.2f, 1e-4);
  step(0.05);
  EXPECT_NEAR(item->getScale(), 2.4f, 1e-4);
  item->unselected();
  step(0);
  step(0.05);
  // A re-press during the zoom back keeps the first resting scale.
  item->selected();
  step(0);
  step(0.1);
  // The zoom back had reached about 2.2 when the second press came. Taking that as the resting
  // scale would have ended at 2.64.
  EXPECT_NEAR(item->getScale(), 2.4f, 1e-4);
  item->unselected();
  // Activation does not wait for the zoom back: it stops the action and restores the resting scale
  // at once.
  item->activate();
  EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
  EXPECT_EQ(item->getActionByTag(kCCZoomActionTag), nullptr);
  item->onExit();
}

TEST_F(MenuItems, DisabledLabelTurnsGreyAndBack) {
  CCLabelTTF* label = CCLabelTTF::labelWithString("Go", "DejaVu Sans", 20);
  CCMenuItemLabel* item = CCMenuItemLabel::itemWithLabel(label);
  item->setColor(ccc3(255, 0, 0));
  item->setIsEnabled(false);
  EXPECT_EQ(label->getColor().r, 126);
  EXPECT_EQ(label->getColor().g, 126);
  // Disabling twice must not save the grey as the colour to restore, or red would be lost on
  // enabling.
  item->setIsEnabled(false);
  item->setIsEnabled(true);
  EXPECT_EQ(label->getColor().r, 255);
  EXPECT_EQ(label->getColor().g, 0);
  // A disabled label item neither zooms nor activates.
  item->setIsEnabled(false);
  item->selected();
  EXPECT_FALSE(item->getIsSelected());
}

TEST_F(MenuItems, SetLabelWithTheHeldLabelLeavesIt) {
  CCLabelTTF* label = CCLabelTTF::labelWithString("Go", "DejaVu Sans", 20);
  CCMenuItemLabel* item = CCMenuItemLabel::itemWithLabel(label);
  // Old and new label are the same object, so the swap must neither destroy it nor add it twice.
  item->setLabel(label);
  EXPECT_EQ(label->getParent(), item);
  EXPECT_EQ(item->getChildrenCount(), 1u);
  // The item takes its size from the label, so a new text has to resize it as well.
  item->setString("Longer text");
  EXPECT_EQ(item->getContentSize().width, label->getContentSize().width);
}

TEST_F(MenuItems, FontItemsTakeTheClassDefaultsWhenMade) {
  // These defaults belong to the class and are shared by the whole process, which is why the size
  // is put back to 32 as soon as the second item is made.
  EXPECT_EQ(CCMenuItemFont::fontSize(), 32u);
  EXPECT_STREQ(CCMenuItemFont::fontName(), "Marker Felt");
  CCMenuItemFont* before = CCMenuItemFont::itemFromString("Play");
  CCMenuItemFont::setFontSize(48);
  CCMenuItemFont* after = CCMenuItemFont::itemFromString("Play");
  CCMenuItemFont::setFontSize(32);
  EXPECT_EQ(before->fontSizeObj(), 32u);
  EXPECT_EQ(after->fontSizeObj(), 48u);
  const float small = before->getContentSize().height;
  // Changes this item alone by giving it a new label. The text must carry over, and the single
  // child shows that the old label was taken out.
  before->setFontSizeObj(48);
  EXPECT_GT(before->getContentSize().height, small);
  EXPECT_STREQ(dynamic_cast<CCLabelProtocol*>(before->getLabel())->getString(), "Play");
  EXPECT_EQ(before->getChildrenCount(), 1u);
}

TEST_F(MenuItems, AtlasFontItemNeedsItsMap) {
  CCMenuItemAtlasFont* item = CCMenuItemAtlasFont::itemFromString("123", fixturePath("fonts/digits.png").c_str(), 16, 24, '0');
  ASSERT_NE(item, nullptr);
  // Three characters of 16 points each.
  EXPECT_EQ(item->getContentSize().width, 48);
  EXPECT_EQ(CCMenuItemAtlasFont::itemFromString("1", fixturePath("fonts/missing.png").c_str(), 16, 24, '0'), nullptr);
}

// Which images the item has, what is done to it and the tag of the image that must then be
// visible. An item lacking the image for its state falls back to the normal one.
struct ImageCase {
  const char* what;
  bool withSelected, withDisabled;
  bool press, disable;
  int shownTag;
};

TEST_F(MenuItems, SpriteItemShowsOneImageByState) {
  const ImageCase cases[] = {
      {"resting", true, true, false, false, kCCNormalTag},
      {"pressed", true, true, true, false, kCCSelectedTag},
      {"pressed without selected image", false, true, true, false, kCCNormalTag},
      {"disabled", true, true, false, true, kCCDisabledTag},
      {"disabled without disabled image", true, false, false, true, kCCNormalTag},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.what);
    CCMenuItemSprite* item = CCMenuItemSprite::itemFromNormalSprite(
        sheetSprite(), c.withSelected ? sheetSprite() : nullptr, c.withDisabled ? sheetSprite() : nullptr);
    EXPECT_EQ(item->getContentSize().width, 64);
    if (c.press) item->selected();
    if (c.disable) item->setIsEnabled(false);
    // An image that was not supplied has no child under its tag and is skipped.
    for (int tag : {kCCNormalTag, kCCSelectedTag, kCCDisabledTag}) {
      CCNode* image = item->getChildByTag(tag);
      if (image) {
        EXPECT_EQ(image->getIsVisible(), tag == c.shownTag) << tag;
      }
    }
    // Both calls are made for every case, including those that were not pressed or disabled, and
    // have to lead back to the normal image.
    item->unselected();
    item->setIsEnabled(true);
    EXPECT_TRUE(item->getChildByTag(kCCNormalTag)->getIsVisible());
  }
}

TEST_F(MenuItems, ImageItemLoadsItsFiles) {
  CCMenuItemImage* item = CCMenuItemImage::itemFromNormalImage(fixturePath("sprites/sheet.png").c_str(),
                                                               fixturePath("sprites/sheet.png").c_str());
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->getSelectedImage(), nullptr);
  EXPECT_EQ(item->getDisabledImage(), nullptr);
  // The normal image is required, so a missing file gives no item at all.
  EXPECT_EQ(CCMenuItemImage::itemFromNormalImage(fixturePath("sprites/none.png").c_str(), nullptr), nullptr);
  item->setOpacity(128);
  EXPECT_EQ(item->getOpacity(), 128);
  EXPECT_EQ(static_cast<CCSprite*>(item->getSelectedImage())->getOpacity(), 128);
}

TEST_F(MenuItems, ToggleAdvancesThenCallsBack) {
  Listener listener;
  CCMenuItemToggle* toggle = CCMenuItemToggle::itemWithItem(testsupport::RecordingItem::make("0", 10, 10, &listener.log));
  // The sub-items write to the listener's log too, so the comparison below also shows that
  // activating the toggle does not activate or select them.
  toggle->addSubItem(testsupport::RecordingItem::make("1", 20, 20, &listener.log));
  toggle->addSubItem(testsupport::RecordingItem::make("2", 30, 30, &listener.log));
  toggle->setTarget(&listener, menu_selector(Listener::tapped));
  toggle->registerScriptTapHandler(5);
  EXPECT_EQ(toggle->getChildByTag(kCCItemToggleTag), toggle->getSubItems()->getObjectAtIndex(0));
  // Starting at index 0 with three sub-items, four activations give 1, 2, 0 and 1. The listener
  // logs the index after the step.
  for (int i = 0; i < 4; ++i) toggle->activate();
  EXPECT_EQ(listener.log, (Log{"native 1", "native 2", "native 0", "native 1"}));
  EXPECT_EQ(engine->count("executeFunctionWithIntegerData"), 4);
  // The toggle takes the size of the sub-item at index 1 and centres it, so a width of 20 puts it
  // at x = 10.
  EXPECT_EQ(toggle->getContentSize().width, 20);
  EXPECT_EQ(toggle->getChildrenCount(), 1u);
  CCNode* shown = toggle->getChildByTag(kCCItemToggleTag);
  EXPECT_EQ(shown->getPosition().x, 10);

  toggle->setSelectedIndex(9);  // out of range: ignored
  EXPECT_EQ(toggle->getSelectedIndex(), 1u);

  // Emptied of sub-items: the index stays and the callbacks still run.
  toggle->setSubItems(new CCMutableArray<CCMenuItem*>());
  // The toggle keeps its own reference to the array, so this gives up the one from new.
  toggle->getSubItems()->release();
  toggle->activate();
  EXPECT_EQ(toggle->getSelectedIndex(), 1u);
  EXPECT_EQ(toggle->selectedItem(), nullptr);
  EXPECT_EQ(listener.log.back(), "native 1");
  toggle->unregisterScriptTapHandler();
}

}  // namespace
