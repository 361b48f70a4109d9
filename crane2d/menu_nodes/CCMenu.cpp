/*
 * Builds a menu from a list of items, lays the items out and turns a touch into the activation of
 * one of them. The touch handlers share a state and a selected item: began claims the touch and
 * sets both, moved changes the selection, and ended or cancelled returns to waiting, which a new
 * touch requires. Removing children or leaving the stage clears the selection, so a pointer to a
 * departed item is not used. The align methods measure the children in one pass and place them in
 * a second.
 */
#include "crane2d/menu_nodes/CCMenu.h"

#include <cstdarg>

#include "crane2d/CCDirector.h"
#include "crane2d/cocoa/CCArray.h"
#include "crane2d/menu_nodes/CCMenuItem.h"
#include "crane2d/platform/CCApplication.h"
#include "crane2d/touch_dispatcher/CCTouch.h"
#include "crane2d/touch_dispatcher/CCTouchDispatcher.h"

namespace crane2d {

namespace {

constexpr float kDefaultPadding = 5;

// A missing array counts as empty, and a null entry ends the walk.
template <typename Fn>
void forEachChild(CCArray* children, Fn fn) {
  if (!children) return;
  for (unsigned int i = 0; i < children->count(); ++i) {
    CCNode* child = static_cast<CCNode*>(children->objectAtIndex(i));
    if (!child) break;
    fn(child);
  }
}

}  // namespace

// The null first item ends the list at once, so no variable argument is read.
CCMenu* CCMenu::node() { return menuWithItems(nullptr); }

CCMenu* CCMenu::menuWithItem(CCMenuItem* item) { return menuWithItems(item, nullptr); }

CCMenu* CCMenu::menuWithItems(CCMenuItem* item, ...) {
  va_list args;
  va_start(args, item);
  CCMenu* menu = new CCMenu();
  const bool ok = menu->initWithItems(item, args);
  va_end(args);
  if (!ok) {
    // new gave the menu one reference: it is dropped here on failure and passed to the autorelease
    // pool on success.
    menu->release();
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

bool CCMenu::initWithItems(CCMenuItem* item, va_list args) {
  if (!init()) return false;
  int z = 0;
  // The z order rises by one for each item, so later items are drawn over earlier ones. A null
  // first item leaves an empty menu.
  for (CCMenuItem* next = item; next; next = va_arg(args, CCMenuItem*)) addChild(next, z++);
  return true;
}

bool CCMenu::init() {
  if (!CCLayer::init()) return false;
  setIsTouchEnabled(true);
  // With this off, the position places the menu's origin rather than its anchor, so a child at (0,
  // 0) sits in the middle of the window.
  m_bIsRelativeAnchorPoint = false;
  setAnchorPoint(CCPoint(0.5f, 0.5f));
  CCDirector* director = CCDirector::sharedDirector();
  const CCSize size = director->getWinSize();
  setContentSize(size);
  CCRect bar;
  CCApplication::sharedApplication().statusBarFrame(&bar);
  const ccDeviceOrientation orientation = director->getDeviceOrientation();
  const bool landscape =
      orientation == CCDeviceOrientationLandscapeLeft || orientation == CCDeviceOrientationLandscapeRight;
  // In landscape the bar's thickness is its width. For a 320 by 480 portrait window with a bar 20
  // high, the menu sits at (160, 230).
  const float barSize = landscape ? bar.size.width : bar.size.height;
  setPosition(CCPoint(size.width / 2, (size.height - barSize) / 2));
  m_pSelectedItem = nullptr;
  m_eState = kCCMenuStateWaiting;
  return true;
}

void CCMenu::addChild(CCNode* child) { CCLayer::addChild(child); }
void CCMenu::addChild(CCNode* child, int zOrder) { CCLayer::addChild(child, zOrder); }
void CCMenu::addChild(CCNode* child, int zOrder, int tag) { CCLayer::addChild(child, zOrder, tag); }

void CCMenu::removeChild(CCNode* child, bool cleanup) {
  // The selection is dropped before the base call, which may destroy the item.
  if (child != nullptr && child == m_pSelectedItem) forgetSelectedItem();
  CCLayer::removeChild(child, cleanup);
}

void CCMenu::removeAllChildrenWithCleanup(bool cleanup) {
  forgetSelectedItem();
  CCLayer::removeAllChildrenWithCleanup(cleanup);
}

void CCMenu::forgetSelectedItem() {
  CCMenuItem* item = m_pSelectedItem;
  // The pointer is cleared first, so code run by unselected() already sees no selection. The state
  // is left alone: a touch in progress can still move on to another item.
  m_pSelectedItem = nullptr;
  if (item) item->unselected();
}

void CCMenu::onExit() {
  // Without the return to waiting, ccTouchBegan would refuse later touches once the menu is shown
  // again. The state test also skips an item left over from a finished touch, which was unselected
  // already.
  if (m_eState == kCCMenuStateTrackingTouch) {
    if (m_pSelectedItem) m_pSelectedItem->unselected();
    m_eState = kCCMenuStateWaiting;
    m_pSelectedItem = nullptr;
  }
  CCLayer::onExit();
}

void CCMenu::registerWithTouchDispatcher() {
  // The last argument swallows claimed touches, so delegates with a later priority do not get
  // them.
  CCTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kCCMenuTouchPriority, true);
}

bool CCMenu::visibleInTree() {
  // A hidden parent does not change its children's own flags, so the whole chain has to be
  // checked.
  for (CCNode* node = this; node; node = node->getParent()) {
    if (!node->getIsVisible()) return false;
  }
  return true;
}

CCMenuItem* CCMenu::itemForTouch(CCTouch* touch) {
  const CCPoint location = CCDirector::sharedDirector()->convertToGL(touch->locationInView());
  CCMenuItem* found = nullptr;
  CCArray* children = getChildren();
  if (!children) return nullptr;
  // The walk stops at the first match, so where items overlap the one earlier in the child array
  // wins.
  for (unsigned int i = 0; i < children->count() && !found; ++i) {
    CCMenuItem* item = dynamic_cast<CCMenuItem*>(children->objectAtIndex(i));
    if (!item || !item->getIsVisible() || !item->getIsEnabled()) continue;
    const CCPoint local = item->convertToNodeSpace(location);
    CCRect area = item->rect();
    // The touch is in the item's own space, where its corner is (0, 0), so only the size of rect()
    // matters: a 100 by 30 item placed at (40, 10) is tested from (0, 0) to (100, 30).
    area.origin = CCPointZero;
    if (CCRect::CCRectContainsPoint(area, local)) found = item;
  }
  return found;
}

bool CCMenu::ccTouchBegan(CCTouch* touch, CCEvent*) {
  // A second finger is refused while the first is tracked. Returning false leaves the touch to
  // other delegates.
  if (m_eState != kCCMenuStateWaiting || !visibleInTree()) return false;
  m_pSelectedItem = itemForTouch(touch);
  if (!m_pSelectedItem) return false;
  m_eState = kCCMenuStateTrackingTouch;
  m_pSelectedItem->selected();
  return true;
}

void CCMenu::ccTouchMoved(CCTouch* touch, CCEvent*) {
  CCMenuItem* item = itemForTouch(touch);
  // Staying on the same item must not call selected() again. Sliding off leaves no selection, so
  // lifting there activates nothing, while sliding back on selects again.
  if (item == m_pSelectedItem) return;
  if (m_pSelectedItem) m_pSelectedItem->unselected();
  m_pSelectedItem = item;
  if (m_pSelectedItem) m_pSelectedItem->selected();
}

void CCMenu::ccTouchEnded(CCTouch*, CCEvent*) {
  if (m_pSelectedItem) {
    m_pSelectedItem->unselected();
    m_pSelectedItem->activate();
  }
  m_eState = kCCMenuStateWaiting;
}

void CCMenu::ccTouchCancelled(CCTouch*, CCEvent*) {
  // The highlight is taken off as in ccTouchEnded, but the item is not activated.
  if (m_pSelectedItem) m_pSelectedItem->unselected();
  m_eState = kCCMenuStateWaiting;
}

void CCMenu::setColor(const ccColor3B& color) {
  m_tColor = color;
  forEachChild(getChildren(), [&](CCNode* child) {
    // Children without the colour protocol are passed over; the menu still remembers the colour.
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setColor(color);
  });
}

void CCMenu::setOpacity(GLubyte opacity) {
  m_cOpacity = opacity;
  forEachChild(getChildren(), [&](CCNode* child) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(child)) rgba->setOpacity(opacity);
  });
}

void CCMenu::alignItemsVertically() { alignItemsVerticallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsVerticallyWithPadding(float padding) {
  // Starting at minus one padding cancels the extra one added after the last child. Heights 30 and
  // 50 with padding 5 give -5 + 35 + 55 = 85.
  float height = -padding;
  forEachChild(getChildren(),
               [&](CCNode* child) { height += child->getContentSize().height * child->getScaleY() + padding; });
  float y = height / 2.0f;
  // Runs from the top down, y being the upper edge of the next child. In that example y starts at
  // 42.5, the centres land at 27.5 and -17.5, and the lower edge is at -42.5.
  forEachChild(getChildren(), [&](CCNode* child) {
    const float h = child->getContentSize().height * child->getScaleY();
    child->setPosition(CCPoint(0, y - h / 2.0f));
    y -= h + padding;
  });
}

void CCMenu::alignItemsHorizontally() { alignItemsHorizontallyWithPadding(kDefaultPadding); }

void CCMenu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  forEachChild(getChildren(),
               [&](CCNode* child) { width += child->getContentSize().width * child->getScaleX() + padding; });
  // Runs from left to right: widths 40 and 60 with padding 5 total 105, so x starts at -52.5 and
  // the centres land at -32.5 and 22.5.
  float x = -width / 2.0f;
  forEachChild(getChildren(), [&](CCNode* child) {
    const float w = child->getContentSize().width * child->getScaleX();
    child->setPosition(CCPoint(x + w / 2.0f, 0));
    x += w + padding;
  });
}

}  // namespace crane2d
