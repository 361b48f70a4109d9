/*
 * Sets up four concrete scrollers that differ in the direction and the flag they hand to initLeaf.
 * Their node functions go through madeLeaf, which constructs, initialises and autoreleases. The
 * page variants also take a missing default width or height from the visible rectangle, so that an
 * empty slot matches the view.
 */
#include "framework/display/ui/VLScrollerWithDelayInit.h"

namespace vortlane {

namespace {

template <class T>
T* madeLeaf(float gap, int count) {
  T* scroller = new T();
  if (!scroller->init(gap, count)) {
    // Not autoreleased at this point, so a failed object is deleted here.
    delete scroller;
    return nullptr;
  }
  scroller->autorelease();
  return scroller;
}

}  // namespace

VLHorSingleRowScroller* VLHorSingleRowScroller::node(float gap, int count) {
  return madeLeaf<VLHorSingleRowScroller>(gap, count);
}
bool VLHorSingleRowScroller::init(float gap, int count) { return initLeaf(kColumns, gap, count, false); }

VLVerSingleColScroller* VLVerSingleColScroller::node(float gap, int count) {
  return madeLeaf<VLVerSingleColScroller>(gap, count);
}
bool VLVerSingleColScroller::init(float gap, int count) { return initLeaf(kRows, gap, count, false); }

VLHorPageScroller* VLHorPageScroller::node(float gap, int count) { return madeLeaf<VLHorPageScroller>(gap, count); }
bool VLHorPageScroller::init(float gap, int count) { return initLeaf(kColumns, gap, count, true); }

// A default width set earlier is kept; the rectangle fills in a missing one.
bool VLHorPageScroller::setVisibleRect(const crane2d::CCRect& rect, int offsetX, int offsetY, int buffer) {
  if (m_fDefaultWidth <= 0) m_fDefaultWidth = rect.size.width;
  return VLScrollerWithDelayInit::setVisibleRect(rect, offsetX, offsetY, buffer);
}

VLVerPageScroller* VLVerPageScroller::node(float gap, int count) { return madeLeaf<VLVerPageScroller>(gap, count); }
bool VLVerPageScroller::init(float gap, int count) { return initLeaf(kRows, gap, count, true); }

bool VLVerPageScroller::setVisibleRect(const crane2d::CCRect& rect, int offsetX, int offsetY, int buffer) {
  // The first rectangle wins: a height of 300 stays when a later one is 400. The field is written
  // directly, so the dirty mark is set by hand.
  if (m_fDefaultHeight <= 0) {
    m_fDefaultHeight = rect.size.height;
    m_bPosDirty = true;
  }
  return VLScrollerWithDelayInit::setVisibleRect(rect, offsetX, offsetY, buffer);
}

}  // namespace vortlane
