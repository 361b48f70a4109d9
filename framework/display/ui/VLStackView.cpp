/*
 * Keeps a retained list of views and puts the one at the current index into a retained container.
 * Adding, removing and switching change the list or the index first and then call
 * refreshContainer, which empties the container and attaches the current view. The constructor and
 * setViews don't refresh, so their views appear after a later call that does.
 */
#include "framework/display/ui/VLStackView.h"

using crane2d::CCArray;
using crane2d::CCNode;

namespace vortlane {

VLStackView* VLStackView::node(CCNode* container, CCArray* views, int showIndex) {
  auto* stack = new VLStackView(container, views, showIndex);
  stack->autorelease();
  return stack;
}

VLStackView::VLStackView(CCNode* container, CCArray* views, int showIndex)
    : m_nCurrentShowIndex(showIndex), m_pViews(views), m_pContainer(container) {
  if (m_pViews) m_pViews->retain();
  if (m_pContainer) m_pContainer->retain();
}

VLStackView::~VLStackView() {
  if (m_pViews) m_pViews->release();
  if (m_pContainer) m_pContainer->release();
}

CCNode* VLStackView::getViewAt(int index) const {
  if (index < 0 || index >= viewCount()) return nullptr;
  return static_cast<CCNode*>(m_pViews->objectAtIndex(static_cast<unsigned int>(index)));
}

void VLStackView::setCurrentShowIndex(int index) {
  CCNode* view = getViewAt(index);
  if (!view) return;
  // The parent check matters for the first show: a new stack already has its index set, but no
  // view is attached yet, so asking for that same index must still go through.
  if (index == m_nCurrentShowIndex && view->getParent()) return;
  m_nCurrentShowIndex = index;
  refreshContainer();
}

void VLStackView::setCurrentShowView(CCNode* view) {
  if (!view || !m_pViews) return;
  const unsigned int index = m_pViews->indexOfObject(view);
  if (index != CCArray::kNotFound) setCurrentShowIndex(static_cast<int>(index));
}

void VLStackView::refreshContainer() {
  if (!m_pContainer) return;
  // Takes out every child, also ones added by other code. Cleanup is off because the views stay in
  // the list and are attached again later.
  m_pContainer->removeAllChildrenWithCleanup(false);
  CCNode* view = getViewAt(m_nCurrentShowIndex);
  if (!view) return;
  // A node has one parent at a time, so a view still attached elsewhere is taken out there first.
  if (view->getParent()) view->removeFromParentAndCleanup(false);
  m_pContainer->addChild(view);
}

void VLStackView::addElement(CCNode* view, int index) {
  if (!view) return;
  if (!m_pViews) {
    // Retained to balance the release in the destructor.
    m_pViews = CCArray::array();
    m_pViews->retain();
  }
  if (index < 0 || index >= viewCount()) {
    m_pViews->addObject(view);
    index = viewCount() - 1;
  } else {
    m_pViews->insertObject(view, static_cast<unsigned int>(index));
  }
  // Keeps the same view shown when one is put before it: inserting at 1 while 2 is shown gives 3.
  // An index of 0 stays, so the first view added to an empty list is found at 0.
  if (m_nCurrentShowIndex >= index && m_nCurrentShowIndex >= 1) ++m_nCurrentShowIndex;
  refreshContainer();
}

void VLStackView::removeElement(int index) {
  // On an empty list this stays -1, and the next check returns.
  if (index == -1) index = viewCount() - 1;
  if (index < 0 || index >= viewCount()) return;
  m_pViews->removeObjectAtIndex(static_cast<unsigned int>(index));
  const int remaining = viewCount();
  int shown = m_nCurrentShowIndex;
  if (shown == remaining) --shown;
  // A removal at or before the shown view moves it back once more.
  if (shown >= index && shown > 0) --shown;
  m_nCurrentShowIndex = shown;
  refreshContainer();
}

void VLStackView::removeElement(CCNode* view) {
  if (!view || !m_pViews) return;
  const unsigned int index = m_pViews->indexOfObject(view);
  if (index == CCArray::kNotFound) return;
  m_pViews->removeObjectAtIndex(index);
  if (m_nCurrentShowIndex == viewCount()) --m_nCurrentShowIndex;
  refreshContainer();
}

void VLStackView::setViews(CCArray* views) {
  // Retained before the old list is released, so passing the current list again can't free it.
  if (views) views->retain();
  if (m_pViews) m_pViews->release();
  m_pViews = views;
}

}  // namespace vortlane
