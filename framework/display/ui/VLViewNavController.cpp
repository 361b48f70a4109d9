/*
 * Joins a tab control and a stack view under one index. A click reaches onBtnClick through the
 * button's dispatcher, changeNav turns the button into its index, and changeSelectIndex updates
 * the tabs, then the stack, then the scroll positions if they are remembered.
 */
#include "framework/display/ui/VLViewNavController.h"

#include "framework/display/ui/VLBaseButton.h"
#include "framework/display/ui/VLScroller.h"
#include "framework/eventmap/VLEvent.h"
#include "framework/eventmap/VLEventTypes.h"
#include "framework/eventmap/VLObjectEventDispathcerCenter.h"

using crane2d::CCArray;
using crane2d::CCNode;

namespace vortlane {

VLViewNavController* VLViewNavController::node(CCNode* container, CCArray* buttons, CCArray* views, int initialIndex,
                                               bool rememberPositions) {
  auto* controller = new VLViewNavController(container, buttons, views, initialIndex, rememberPositions);
  controller->autorelease();
  return controller;
}

// Both parts are created with new and released in the destructor. The listened buttons are a
// separate copy of the array, so later changes to the tab control's own array don't affect which
// listeners get removed; a button added there later gets no click listener from here.
VLViewNavController::VLViewNavController(CCNode* container, CCArray* buttons, CCArray* views, int initialIndex,
                                         bool rememberPositions)
    : m_pStackView(new VLStackView(container, views, 0)),
      m_pTabControl(new VLTabControl(buttons, -1, -1)),
      m_pListened(buttons ? CCArray::arrayWithArray(buttons) : CCArray::array()),
      m_bRememberPositions(rememberPositions) {
  m_pListened->retain();
  VLObjectEventDispathcerCenter* center = VLObjectEventDispathcerCenter::instance();
  for (unsigned int i = 0; i < m_pListened->count(); ++i) {
    center->createOrGetEventDispatcherByNode(m_pListened->objectAtIndex(i))
        ->addEventListener(TOUCH_EVENT_CLICK, this, vlevent_selector(VLViewNavController::onBtnClick), 0, 0);
  }
  changeSelectIndex(initialIndex);
}

// The dispatchers keep this object's bare address and don't retain it, so each listener must be
// removed before the object goes.
VLViewNavController::~VLViewNavController() {
  VLObjectEventDispathcerCenter* center = VLObjectEventDispathcerCenter::instance();
  for (unsigned int i = 0; i < m_pListened->count(); ++i) {
    // Looks a dispatcher up without creating one, as there is nothing to remove where none exists.
    if (VLBaseEventDispatcher* dispatcher = center->getEventDispatcherByNode(m_pListened->objectAtIndex(i))) {
      dispatcher->removeEventListener(TOUCH_EVENT_CLICK, this, vlevent_selector(VLViewNavController::onBtnClick), 0);
    }
  }
  m_pListened->release();
  m_pTabControl->release();
  m_pStackView->release();
}

void VLViewNavController::changeSelectIndex(int index) {
  m_pTabControl->setCurrentIndex(index);
  // Read before the switch, which overwrites it.
  const int old = m_pStackView->getCurrentShowIndex();
  m_pStackView->setCurrentShowIndex(index);
  if (!m_bRememberPositions) return;
  // Only drag scrollers have a position to keep.
  if (auto* left = dynamic_cast<VLScroller*>(m_pStackView->getViewAt(old))) {
    // The view left behind is detached but still in the list, so its position can be read after
    // the switch. Going 0, 2, 0 saves view 0's position on the way out and restores it on the way
    // back.
    m_savedPositions[old] = left->getContainerPosition();
  }
  auto* shown = dynamic_cast<VLScroller*>(m_pStackView->getViewAt(index));
  auto saved = m_savedPositions.find(index);
  // Positions are keyed by index, not by view; a view without a saved one keeps its own.
  if (shown && saved != m_savedPositions.end()) shown->setContainerPosition(saved->second);
}

void VLViewNavController::changeNav(VLBaseButton* button) {
  const int index = m_pTabControl->indexOfButton(button);
  if (index >= 0) changeSelectIndex(index);
}

void VLViewNavController::onBtnClick(VLEvent* event) {
  // dispatchEvent sets this target to the dispatcher's owner, here the clicked button. Anything
  // else casts to null, gets index -1 and is ignored.
  if (event) changeNav(dynamic_cast<VLBaseButton*>(event->pTargert));
}

}  // namespace vortlane
