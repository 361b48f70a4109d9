#ifndef FRAMEWORK_DISPLAY_UI_VLLAYOUTBASE_H
#define FRAMEWORK_DISPLAY_UI_VLLAYOUTBASE_H

#include <vector>

#include "crane2d/cocoa/CCArray.h"
#include "framework/display/VLBaseNode.h"

namespace vortlane {

// Places its elements in rows (direction 2, growing downwards) or columns
// (direction 1, growing to the right) that wrap at a limit, like words in a
// text. The origin is the top-left corner of the first row.
class VLLayoutBase : public VLBaseNode {
 public:
  enum Direction { kColumns = 1, kRows = 2 };
  static constexpr int kWrapBefore = 2;

  static VLLayoutBase* node(int direction, float limit, float gapH, float gapV, int wrapMode,
                            crane2d::CCArray* elements);
  ~VLLayoutBase() override;

  virtual bool init(int direction, float limit, float gapH, float gapV, int wrapMode, crane2d::CCArray* elements);
  virtual bool insertElementArr(crane2d::CCArray* elements, int index, bool refreshNow);
  virtual bool insertElement(crane2d::CCNode* node, int index, bool refreshNow);
  virtual bool removeElement(crane2d::CCNode* node, bool refreshNow);
  virtual int getElementCount();
  // Null for an index outside the elements.
  virtual crane2d::CCNode* getElementAtIndex(int index);
  virtual float getFinalOffsetX() { return m_fFinalOffsetX; }
  virtual void setFinalOffsetX(float x, bool render);
  virtual float getFinalOffsetY() { return m_fFinalOffsetY; }
  virtual void setFinalOffsetY(float y, bool render);
  virtual void callNextPosition();
  virtual void refresh();
  virtual void renderPosition();
  virtual bool getIsAutoOffsetAnchorPoint() { return m_bAutoOffsetAnchorPoint; }
  virtual void setIsAutoOffsetAnchorPoint(bool on, bool refreshNow);
  virtual int getRenderStartIndex() { return 0; }
  virtual int getRenderEndIndex() { return getElementCount(); }
  virtual void makeNodeRemoveFromStage(crane2d::CCNode* node);
  virtual void getElementRect(crane2d::CCNode* node, crane2d::CCRect& out);
  virtual void setPositionForElement(crane2d::CCNode* node, const crane2d::CCRect& cell);
  virtual void setPositionForElement(crane2d::CCNode* node, const crane2d::CCRect& cell,
                                     const crane2d::CCPoint& origin);
  virtual void calNextPositionForExtendsV(bool force);
  virtual void calNextPositionForExtendsH(bool force);
  virtual void checkElementInLayout(crane2d::CCNode* node);

  void forceCallNextPosition();
  bool getIsPosDirty() const { return m_bPosDirty; }
  void setIsPosDirty(bool dirty) { m_bPosDirty = dirty; }
  bool getIsElementWithFixedSize() const { return m_bFixedSize; }
  void setIsElementWithFixedSize(bool on) { m_bFixedSize = on; }
  float getTopOffset() const { return m_fTopOffset; }
  void setTopOffset(float offset) { m_fTopOffset = offset; }
  int getDirection() const { return m_nDirection; }
  // The computed cell of an index: (x, y) its top-left corner.
  const std::vector<crane2d::CCRect>& getCells() const { return m_cells; }

 protected:
  VLLayoutBase() = default;
  // Rebuilds the cells; the element of an index may be null (its default size).
  void layOut(bool force, bool columns);

  int m_nDirection = kRows;
  float m_fWidthLimit = 0;
  float m_fHeightLimit = 0;
  float m_fGapH = 0;
  float m_fGapV = 0;
  int m_nWrapMode = 1;
  float m_fFinalOffsetX = 0;
  float m_fFinalOffsetY = 0;
  float m_fTopOffset = 0;
  crane2d::CCArray* m_pElements = nullptr;
  bool m_bAutoOffsetAnchorPoint = true;
  bool m_bPosDirty = true;
  std::vector<crane2d::CCRect> m_cells;
  std::vector<crane2d::CCPoint> m_origins;
  bool m_bFixedSize = false;
};

}  // namespace vortlane

#endif
