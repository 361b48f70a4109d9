/*
 * Shows a menu item as one of up to three child nodes, switched by visibility as the item is
 * pressed, released, enabled or disabled. The image setters go through replaceImage(), which keeps
 * the child list and the member pointers in step, and state changes then only hide and show. The
 * selected and disabled nodes may be null, in which case the normal one stands in. Colour and
 * opacity are written to all three but read from the normal one. The image item loads its nodes
 * from files and fails without a normal picture.
 */
#include "crane2d/menu_nodes/CCMenuItem.h"
#include "crane2d/sprite_nodes/CCSprite.h"

namespace crane2d {

namespace {

// Has to outlive getColor(), which returns a reference to it when the normal image has no colour.
const ccColor3B kWhite = {255, 255, 255};

CCRGBAProtocol* colorOf(CCNode* node) { return dynamic_cast<CCRGBAProtocol*>(node); }

// Accepts null, which lets the state methods below name images the item may not have.
void show(CCNode* node, bool visible) {
  if (node) node->setIsVisible(visible);
}

}  // namespace

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled) {
  return itemFromNormalSprite(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemSprite* CCMenuItemSprite::itemFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                                         CCObject* listener, SEL_MenuHandler selector) {
  CCMenuItemSprite* item = new CCMenuItemSprite();
  item->initFromNormalSprite(normal, selected, disabled, listener, selector);
  item->autorelease();
  return item;
}

bool CCMenuItemSprite::initFromNormalSprite(CCNode* normal, CCNode* selected, CCNode* disabled,
                                            CCObject* listener, SEL_MenuHandler selector) {
  initWithTarget(listener, selector);
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  // The item's size, and with it rect(), is taken from the normal image here; swapping an image
  // later leaves it alone.
  if (m_pNormalImage) setContentSize(m_pNormalImage->getContentSize());
  return true;
}

// The slot refers to the member itself, so the child list and the pointer change together. A null
// image just empties the slot.
void CCMenuItemSprite::replaceImage(CCNode*& slot, CCNode* image, int tag, bool shown) {
  // A node shown elsewhere cannot become an image: it is not ours to keep.
  if (image == slot || (image && image->getParent())) return;
  if (image) {
    addChild(image, 0, tag);
    image->setAnchorPoint(CCPoint(0, 0));
    image->setIsVisible(shown);
  }
  if (slot) removeChild(slot, true);
  slot = image;
}

void CCMenuItemSprite::setNormalImage(CCNode* image) { replaceImage(m_pNormalImage, image, kCCNormalTag, true); }

void CCMenuItemSprite::setSelectedImage(CCNode* image) {
  replaceImage(m_pSelectedImage, image, kCCSelectedTag, false);
}

void CCMenuItemSprite::setDisabledImage(CCNode* image) {
  replaceImage(m_pDisabledImage, image, kCCDisabledTag, false);
}

void CCMenuItemSprite::setColor(const ccColor3B& color) {
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
    if (CCRGBAProtocol* rgba = colorOf(image)) rgba->setColor(color);
  }
}

const ccColor3B& CCMenuItemSprite::getColor() {
  CCRGBAProtocol* rgba = colorOf(m_pNormalImage);
  return rgba ? rgba->getColor() : kWhite;
}

void CCMenuItemSprite::setOpacity(GLubyte opacity) {
  for (CCNode* image : {m_pNormalImage, m_pSelectedImage, m_pDisabledImage}) {
    if (CCRGBAProtocol* rgba = colorOf(image)) rgba->setOpacity(opacity);
  }
}

GLubyte CCMenuItemSprite::getOpacity() {
  CCRGBAProtocol* rgba = colorOf(m_pNormalImage);
  return rgba ? rgba->getOpacity() : 255;
}

void CCMenuItemSprite::selected() {
  CCMenuItem::selected();
  show(m_pDisabledImage, false);
  // Without a selected image the normal one stays up, so a press does not blank the item.
  if (m_pSelectedImage) {
    show(m_pNormalImage, false);
    show(m_pSelectedImage, true);
  } else {
    show(m_pNormalImage, true);
  }
}

void CCMenuItemSprite::unselected() {
  CCMenuItem::unselected();
  show(m_pNormalImage, true);
  show(m_pSelectedImage, false);
  show(m_pDisabledImage, false);
}

void CCMenuItemSprite::setIsEnabled(bool enabled) {
  CCMenuItem::setIsEnabled(enabled);
  show(m_pSelectedImage, false);
  // A disabled item without a disabled image keeps showing the normal one. The selected image is
  // already hidden on either path, so disabling an item in mid-press leaves no pressed picture
  // behind.
  if (enabled || !m_pDisabledImage) {
    show(m_pNormalImage, true);
    show(m_pDisabledImage, false);
  } else {
    show(m_pDisabledImage, true);
    show(m_pNormalImage, false);
  }
}

// Image item

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normal, const char* selected,
                                                      const char* disabled) {
  return itemFromNormalImage(normal, selected, disabled, nullptr, nullptr);
}

CCMenuItemImage* CCMenuItemImage::itemFromNormalImage(const char* normal, const char* selected,
                                                      const char* disabled, CCObject* listener,
                                                      SEL_MenuHandler selector) {
  CCMenuItemImage* item = new CCMenuItemImage();
  if (!item->initFromNormalImage(normal, selected, disabled, listener, selector)) {
    item->release();
    return nullptr;
  }
  item->autorelease();
  return item;
}

bool CCMenuItemImage::initFromNormalImage(const char* normal, const char* selected, const char* disabled,
                                          CCObject* listener, SEL_MenuHandler selector) {
  // Without its normal picture the item would have no size to be hit by.
  CCNode* normalSprite = normal ? CCSprite::spriteWithFile(normal) : nullptr;
  if (!normalSprite) return false;
  // These two are optional: a null path or a sprite that could not be made leaves its slot empty.
  CCNode* selectedSprite = selected ? CCSprite::spriteWithFile(selected) : nullptr;
  CCNode* disabledSprite = disabled ? CCSprite::spriteWithFile(disabled) : nullptr;
  return initFromNormalSprite(normalSprite, selectedSprite, disabledSprite, listener, selector);
}

}  // namespace crane2d
