/*
 * Keeps a retained array of menu items and shows one of them as a child under a fixed tag.
 * setSelectedIndex() swaps that child and resizes the toggle; activation steps the index and then
 * runs the callbacks. Presses go to the selected item only, while enabling, opacity and colour go
 * to the whole array.
 */
#include <climits>

#include "crane2d/menu_nodes/CCMenuItem.h"

namespace crane2d {

CCMenuItemToggle::~CCMenuItemToggle() {
  if (m_pSubItems) m_pSubItems->release();
}

CCMenuItemToggle* CCMenuItemToggle::itemWithItem(CCMenuItem* item) {
  CCMenuItemToggle* toggle = new CCMenuItemToggle();
  toggle->initWithItem(item);
  toggle->autorelease();
  return toggle;
}

bool CCMenuItemToggle::initWithItem(CCMenuItem* item) {
  initWithTarget(nullptr, nullptr);
  if (m_pSubItems) m_pSubItems->release();
  m_pSubItems = new CCMutableArray<CCMenuItem*>();
  m_pSubItems->addObject(item);
  // An index no item has: with 0 here, setSelectedIndex(0) would return early and the first item
  // would not be added as a child.
  m_uSelectedIndex = UINT_MAX;
  setSelectedIndex(0);
  return true;
}

void CCMenuItemToggle::addSubItem(CCMenuItem* item) {
  if (m_pSubItems) m_pSubItems->addObject(item);
}

void CCMenuItemToggle::setSubItems(CCMutableArray<CCMenuItem*>* items) {
  // Retain comes before release because both may be the same array.
  if (items) items->retain();
  if (m_pSubItems) m_pSubItems->release();
  m_pSubItems = items;
}

void CCMenuItemToggle::setSelectedIndex(unsigned int index) {
  if (index == m_uSelectedIndex) return;
  CCMenuItem* item = m_pSubItems ? m_pSubItems->getObjectAtIndex(index) : nullptr;
  if (!item) return;
  m_uSelectedIndex = index;
  // Removed without cleanup, so the hidden item keeps its actions for when it is shown again.
  if (CCNode* shown = getChildByTag(kCCItemToggleTag)) removeChild(shown, false);
  addChild(item, 0, kCCItemToggleTag);
  const CCSize& size = item->getContentSize();
  setContentSize(size);
  // Puts the item's anchor at the toggle's centre: size 80 by 20 gives (40, 10).
  item->setPosition(CCPoint(size.width / 2, size.height / 2));
}

CCMenuItem* CCMenuItemToggle::selectedItem() {
  return m_pSubItems ? m_pSubItems->getObjectAtIndex(m_uSelectedIndex) : nullptr;
}

void CCMenuItemToggle::selected() {
  CCMenuItem::selected();
  if (CCMenuItem* item = selectedItem()) item->selected();
}

void CCMenuItemToggle::unselected() {
  CCMenuItem::unselected();
  if (CCMenuItem* item = selectedItem()) item->unselected();
}

// The index moves before the callbacks, so they see the new choice. It wraps round: with three
// items, index 2 goes to (2 + 1) % 3 = 0.
void CCMenuItemToggle::activate() {
  const unsigned int count = m_pSubItems ? m_pSubItems->count() : 0;
  // Without sub-items the index stays; the callbacks still run.
  if (m_bIsEnabled && count > 0) setSelectedIndex((m_uSelectedIndex + 1) % count);
  CCMenuItem::activate();
}

void CCMenuItemToggle::setIsEnabled(bool enabled) {
  CCMenuItem::setIsEnabled(enabled);
  if (!m_pSubItems) return;
  for (unsigned int i = 0; i < m_pSubItems->count(); ++i) m_pSubItems->getObjectAtIndex(i)->setIsEnabled(enabled);
}

void CCMenuItemToggle::setOpacity(GLubyte opacity) {
  // Kept even without sub-items, since getOpacity() answers from this copy.
  m_cOpacity = opacity;
  if (!m_pSubItems) return;
  for (unsigned int i = 0; i < m_pSubItems->count(); ++i) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pSubItems->getObjectAtIndex(i))) rgba->setOpacity(opacity);
  }
}

void CCMenuItemToggle::setColor(const ccColor3B& color) {
  m_tColor = color;
  if (!m_pSubItems) return;
  for (unsigned int i = 0; i < m_pSubItems->count(); ++i) {
    if (auto* rgba = dynamic_cast<CCRGBAProtocol*>(m_pSubItems->getObjectAtIndex(i))) rgba->setColor(color);
  }
}

}  // namespace crane2d
