/*
 * Keeps one button of a retained array selected by writing a flag to each of them. The current
 * index is the source of truth; refreshStatus copies it to the buttons and falls back to the
 * default index when it matches none. changeSelected announces a new choice as an event, while
 * setCurrentIndex sets it silently unless that fallback kicks in. The two functions call each
 * other, so changes to either must keep the fallback in mind.
 */
#include "framework/display/ui/VLTabControl.h"

#include "framework/display/ui/VLBaseButton.h"
#include "framework/eventmap/VLBaseEventDispatcher.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"

using crane2d::CCArray;

namespace vortlane {

VLTabControl* VLTabControl::node() {
  auto* control = new VLTabControl();
  control->autorelease();
  return control;
}

VLTabControl* VLTabControl::node(CCArray* buttons, int currentIndex, int defaultIndex) {
  auto* control = new VLTabControl(buttons, currentIndex, defaultIndex);
  control->autorelease();
  return control;
}

VLTabControl::VLTabControl(CCArray* buttons, int currentIndex, int defaultIndex)
    : m_pButtons(buttons), m_nCurrentIndex(currentIndex), m_nDefaultIndex(defaultIndex) {
  if (m_pButtons) m_pButtons->retain();
  // May already choose a button: a current index of -1 with a default of 1 selects button 1 here.
  refreshStatus();
}

VLTabControl::~VLTabControl() {
  if (m_pButtons) m_pButtons->release();
}

VLBaseButton* VLTabControl::getBtnByIndex(int index) const {
  if (index < 0 || index >= buttonCount()) return nullptr;
  // An entry that is not a button gives null, which refreshStatus skips.
  return dynamic_cast<VLBaseButton*>(m_pButtons->objectAtIndex(static_cast<unsigned int>(index)));
}

int VLTabControl::indexOfButton(VLBaseButton* button) const {
  if (!button || !m_pButtons) return -1;
  const unsigned int index = m_pButtons->indexOfObject(button);
  return index == CCArray::kNotFound ? -1 : static_cast<int>(index);
}

void VLTabControl::refreshStatus() {
  if (!m_pButtons) return;
  bool matched = false;
  for (int i = 0; i < buttonCount(); ++i) {
    VLBaseButton* button = getBtnByIndex(i);
    if (!button) continue;
    button->setIsSelected(i == m_nCurrentIndex);
    matched = matched || i == m_nCurrentIndex;
  }
  // With three buttons, current 7 and default 0, nothing matches, so changeSelected(0) sends the
  // event and a second pass selects button 0. A default out of range, such as kNone, makes
  // changeSelected return and leaves every button unselected. kAllUnselected is exempt, or
  // unselectAll would be undone at once.
  if (!matched && m_nCurrentIndex != kAllUnselected) changeSelected(m_nDefaultIndex);
}

void VLTabControl::changeSelected(int index) {
  if (index < 0 || index >= buttonCount()) return;
  // Sent before the index is stored, so a listener that calls getCurrentIndex still sees the old
  // one; the new index travels in the event. Choosing the current button again sends nothing.
  if (index != m_nCurrentIndex) {
    VLObjectEventDispathcerCenter* center = VLObjectEventDispathcerCenter::instance();
    if (center->haveEventDispatcherByNode(this)) {
      center->getEventDispatcherByNode(this)->dispatchEvent(VLEvent::gerVLEvent(EVT_TABCONTROL_CHANGE_SELECT, index));
    }
  }
  m_nCurrentIndex = index;
  refreshStatus();
}

void VLTabControl::changeSelected(VLBaseButton* button) {
  const int index = indexOfButton(button);
  if (index >= 0) changeSelected(index);
}

void VLTabControl::setCurrentIndex(int index) {
  m_nCurrentIndex = index;
  refreshStatus();
}

void VLTabControl::unselectAll() { setCurrentIndex(kAllUnselected); }

int VLTabControl::addElement(VLBaseButton* button, int index) {
  if (!button) return -1;
  if (!m_pButtons) {
    m_pButtons = CCArray::array();
    m_pButtons->retain();
  }
  if (index < 0 || index >= buttonCount()) {
    m_pButtons->addObject(button);
    index = buttonCount() - 1;
  } else {
    m_pButtons->insertObject(button, static_cast<unsigned int>(index));
  }
  // Keeps the same button selected: with 2 current, an insertion at 1 makes it 3. The negative
  // markers are below any index and stay as they are.
  if (m_nCurrentIndex >= index) {
    ++m_nCurrentIndex;
    refreshStatus();
  }
  return index;
}

void VLTabControl::removeElement(int index) {
  if (index == -1) index = buttonCount() - 1;
  if (index < 0 || index >= buttonCount()) return;
  m_pButtons->removeObjectAtIndex(static_cast<unsigned int>(index));
  // kNone makes refreshStatus fall back to the default button, with an event. If the removed
  // button stood at the default index, the index is kept, and a button that slid into that place
  // is selected without one.
  if (index == m_nCurrentIndex) m_nCurrentIndex = index == m_nDefaultIndex ? m_nDefaultIndex : kNone;
  refreshStatus();
}

void VLTabControl::removeElement(VLBaseButton* button) {
  const int index = indexOfButton(button);
  if (index >= 0) removeElement(index);
}

void VLTabControl::removeAllElements() {
  if (m_pButtons) m_pButtons->removeAllObjects();
}

void VLTabControl::exchangeElements(int i, int j) {
  if (i < 0 || j < 0 || i >= buttonCount() || j >= buttonCount()) return;
  m_pButtons->exchangeObjectAtIndex(static_cast<unsigned int>(i), static_cast<unsigned int>(j));
  // The selection follows the button. The flags sit on the buttons and moved with them, so no
  // refresh is needed.
  if (m_nCurrentIndex == i) {
    m_nCurrentIndex = j;
  } else if (m_nCurrentIndex == j) {
    m_nCurrentIndex = i;
  }
}

void VLTabControl::setButtons(CCArray* buttons) {
  // Retained first, in case it is the array already held. The new buttons' flags stay untouched
  // until refreshStatus runs.
  if (buttons) buttons->retain();
  if (m_pButtons) m_pButtons->release();
  m_pButtons = buttons;
}

}  // namespace vortlane
