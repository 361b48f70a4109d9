/*
 * Gives the menu tests a pool drain and a menu item that logs what happens to it, using itself as
 * the target of its native callback.
 */
#include "tests/crane2d/menus/MenuTestSupport.h"

#include "crane2d/cocoa/CCAutoreleasePool.h"

namespace testsupport {

using namespace crane2d;

void drainPool() { CCPoolManager::getInstance()->pop(); }

RecordingItem* RecordingItem::make(const std::string& name, float w, float h, Log* log) {
  // Name and log are set before the item is handed out, since the logging methods use both without
  // a check.
  auto* item = new RecordingItem();
  item->m_name = name;
  item->m_log = log;
  item->initWithTarget(item, menu_selector(RecordingItem::called));
  item->setContentSize(CCSize(w, h));
  item->autorelease();
  return item;
}

void RecordingItem::selected() {
  CCMenuItem::selected();
  m_log->push_back(m_name + " selected");
}

void RecordingItem::unselected() {
  CCMenuItem::unselected();
  m_log->push_back(m_name + " unselected");
}

void RecordingItem::called(CCObject* sender) {
  // A different text for a foreign sender makes the log comparison fail when the callback passes
  // the wrong object.
  m_log->push_back(m_name + (sender == this ? " activate" : " activate by another"));
}

}  // namespace testsupport
