#ifndef FRAMEWORK_DISPLAY_UI_VLSCROLLER_H
#define FRAMEWORK_DISPLAY_UI_VLSCROLLER_H

#include "crane2d/actions/CCActionEase.h"
#include "crane2d/cocoa/CCArray.h"
#include "framework/display/VLBaseNode.h"

class VLEvent;

namespace vortlane {

// A clipped grid of ready-made items in a container that the finger drags
// along one axis; on release it glides by stepped inertia and is clamped to
// the ends. About three pages (R x C items each) are attached at a time.
class VLScroller : public VLBaseNode {
 public:
  static constexpr float kInertiaWithArguments = 20;
  static constexpr float kInertiaWithout = 15;

  static VLScroller* node(crane2d::CCArray* items, const crane2d::CCRect& clip, bool horizontal = true, int rows = 1,
                          int columns = 1, float cellWidth = 0, float cellHeight = 0, float offsetX = 0,
                          float offsetY = 0, const crane2d::CCSize& contentSize = crane2d::CCSize(100, 100));

  VLScroller();
  VLScroller(crane2d::CCArray* items, const crane2d::CCRect& clip, bool horizontal = true, int rows = 1,
             int columns = 1, float cellWidth = 0, float cellHeight = 0, float offsetX = 0, float offsetY = 0,
             const crane2d::CCSize& contentSize = crane2d::CCSize(100, 100));
  ~VLScroller() override;

  void initScroller();
  void visit() override;
  void update(crane2d::ccTime dt) override;

  void addItem(crane2d::CCNode* node, int index = -1);
  void addItems(crane2d::CCArray* nodes, int index = -1);
  void removeItem(int index);
  void removeItem(crane2d::CCNode* node);
  void exchangeItems(int i, int j);
  void refreshPositions();
  void refreshItems();
  void move(float distance);
  void moveWithAction(crane2d::CCActionEase* ease, float distance);
  void setContainerPosition(const crane2d::CCPoint& position);
  crane2d::CCPoint getContainerPosition() const;
  int getCurrentIndex() const;
  void setInertia(float inertia) { m_fInertia = inertia; }
  float getInertia() const { return m_fInertia; }
  crane2d::CCArray* getItems() const { return m_pItems; }
  int getAttachedCount() const { return m_nAttachedCount; }
  int getFirstAttached() const { return m_nFirstAttached; }
  VLBaseNode* getContainer() const { return m_pContainer; }

  // Listeners; events that carry no touch change nothing.
  void touchMove(VLEvent* event);
  void touchUp(VLEvent* event);

  crane2d::CCPoint calcPosition(int index) const;

 private:
  int pageItems() const { return m_nRows * m_nColumns; }
  int itemCount() const { return static_cast<int>(m_pItems->count()); }
  crane2d::CCNode* itemAt(int index) const;
  void resetAttachedCount();
  void attach(int index);
  void detach(int index);
  void moveByInertia();
  // The container position clamped to the ends; the item-count test only for the update.
  crane2d::CCPoint clamped(crane2d::CCPoint position, bool countTest) const;
  float clipHeight() const;

  crane2d::CCArray* m_pItems;
  bool m_bHorizontal = true;
  int m_nColumns = 1;
  int m_nRows = 1;
  float m_fCellHeight = 0;
  float m_fCellWidth = 0;
  float m_fOffsetX = 0;
  float m_fOffsetY = 0;
  float m_fLastDragStep = 0;
  float m_fInertia = kInertiaWithout;
  int m_nFirstAttached = 0;
  int m_nAttachedCount = 0;
  VLBaseNode* m_pContainer = nullptr;
  crane2d::CCSize m_tContentSize;
  bool m_bDragging = false;
};

}  // namespace vortlane

#endif
