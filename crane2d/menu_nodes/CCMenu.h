#ifndef CRANE2D_MENU_NODES_CCMENU_H
#define CRANE2D_MENU_NODES_CCMENU_H

#include <cstdarg>

#include "crane2d/CCProtocols.h"
#include "crane2d/layers_scenes_transitions_nodes/CCLayer.h"

namespace crane2d {

class CCMenuItem;

typedef enum {
  kCCMenuStateWaiting = 0,
  kCCMenuStateTrackingTouch = 1,
} tCCMenuState;

enum { kCCMenuTouchPriority = -128 };

// A window-sized layer of menu items: claims a touch that starts on an
// enabled, visible item, follows it from item to item, and activates the item
// under the finger when it lifts. Children that are not items are skipped.
class CCMenu : public CCLayer, public CCRGBAProtocol {
 public:
  static CCMenu* node();
  static CCMenu* menuWithItem(CCMenuItem* item);
  // Items end with a null.
  static CCMenu* menuWithItems(CCMenuItem* item, ...);
  bool init();
  bool initWithItems(CCMenuItem* item, va_list args);

  void onExit() override;
  void addChild(CCNode* child) override;
  void addChild(CCNode* child, int zOrder) override;
  void addChild(CCNode* child, int zOrder, int tag) override;
  // An item that leaves while pressed is unselected and forgotten: the
  // menu holds no reference, and the touch may go on after it is destroyed.
  void removeChild(CCNode* child, bool cleanup) override;
  void removeAllChildrenWithCleanup(bool cleanup) override;

  bool ccTouchBegan(CCTouch* touch, CCEvent* event) override;
  void ccTouchMoved(CCTouch* touch, CCEvent* event) override;
  void ccTouchEnded(CCTouch* touch, CCEvent* event) override;
  void ccTouchCancelled(CCTouch* touch, CCEvent* event) override;
  void registerWithTouchDispatcher() override;

  const ccColor3B& getColor() override { return m_tColor; }
  void setColor(const ccColor3B& color) override;
  GLubyte getOpacity() override { return m_cOpacity; }
  void setOpacity(GLubyte opacity) override;
  void setIsOpacityModifyRGB(bool) override {}
  bool getIsOpacityModifyRGB() override { return false; }
  virtual CCMenuItem* itemForTouch(CCTouch* touch);

  // One column or one row centred on the menu's origin, padding 5 by default.
  void alignItemsVertically();
  void alignItemsVerticallyWithPadding(float padding);
  void alignItemsHorizontally();
  void alignItemsHorizontallyWithPadding(float padding);

  int getState() const { return m_eState; }
  CCMenuItem* getSelectedItem() const { return m_pSelectedItem; }

 protected:
  // False when the menu or any ancestor is hidden.
  bool visibleInTree();
  void forgetSelectedItem();

  ccColor3B m_tColor = {0, 0, 0};
  GLubyte m_cOpacity = 0;
  int m_eState = kCCMenuStateWaiting;
  CCMenuItem* m_pSelectedItem = nullptr;
};

}  // namespace crane2d

#endif
