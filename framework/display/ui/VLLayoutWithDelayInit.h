/*
 * Declares a layout whose element count is independent of the nodes it holds. The overridden
 * count, lookup and measuring methods feed the base's layout pass, so cells exist for slots that
 * have no node yet. Filling a slot later replaces the default size with the node's own, unless a
 * fixed size is set.
 */
#ifndef FRAMEWORK_DISPLAY_UI_VLLAYOUTWITHDELAYINIT_H
#define FRAMEWORK_DISPLAY_UI_VLLAYOUTWITHDELAYINIT_H

#include <map>

#include "framework/display/ui/VLLayoutBase.h"

namespace vortlane {

// A layout of numbered slots that may be empty: an empty slot takes the
// default element size, so the layout stands before its elements exist.
class VLLayoutWithDelayInit : public VLLayoutBase {
 public:
  // Slots beyond this are refused: every slot gets a cell.
  static constexpr int kMaxElementCount = 1 << 20;

  // The layout starts with count empty slots; nodes come later through insertElement.
  static VLLayoutWithDelayInit* node(int direction, float limit, float gapH, float gapV, float defaultWidth,
                                     float defaultHeight, int wrapMode, int count);
  ~VLLayoutWithDelayInit() override;

  using VLLayoutBase::init;
  using VLLayoutBase::removeElement;
  using VLLayoutBase::setPositionForElement;

  // False means that nothing changed: the slot is past the limit or already holds this node.
  bool insertElement(crane2d::CCNode* node, int index, bool refreshNow) override;
  // Counts empty slots too, so it can exceed the number of nodes.
  int getElementCount() override { return m_nElementCount; }
  crane2d::CCNode* getElementAtIndex(int index) override;
  void getElementRect(crane2d::CCNode* node, crane2d::CCRect& out) override;
  void setPositionForElement(crane2d::CCNode* node, const crane2d::CCRect& cell) override;
  void setPositionForElement(crane2d::CCNode* node, const crane2d::CCRect& cell,
                             const crane2d::CCPoint& origin) override;

  virtual bool init(int direction, float limit, float gapH, float gapV, float defaultWidth, float defaultHeight,
                    int wrapMode, int count);
  // With shift the later slots move down by one and the count shrinks; without it the slot stays
  // and becomes empty. False if the node is not held.
  virtual bool removeElement(crane2d::CCNode* node, bool refreshNow, bool shift);
  virtual bool removeElementByIndex(int index, bool refreshNow, bool shift);
  virtual bool removeAllExistElement(bool resetCount);
  virtual int getElementMaxCount() { return m_nElementCount; }
  // Nodes in slots at or past the new count are taken off the stage and released.
  virtual void setElementMaxCount(int count);
  virtual crane2d::CCNode* getActualElement(int index);
  virtual bool getIgnoreActualElmentSize() { return m_bIgnoreActualSize; }
  virtual void setIgnoreActualElmentSize(bool on);
  virtual float getFixedWidth() { return m_fFixedWidth; }
  virtual void setFixedWidth(float width);
  virtual float getFixedHeight() { return m_fFixedHeight; }
  virtual void setFixedHeight(float height);

  float getDefaultElementWidth() const { return m_fDefaultWidth; }
  void setDefaultElementWidth(float width);
  float getDefaultElementHeight() const { return m_fDefaultHeight; }
  void setDefaultElementHeight(float height);

 protected:
  VLLayoutWithDelayInit() = default;
  // Off the stage and released; the slot is left to the caller.
  void dropNode(crane2d::CCNode* node);
  void setDirtyWhenChanged(float& field, float value);

  int m_nElementCount = 0;
  // While either default is 0, the next inserted node supplies both.
  float m_fDefaultWidth = 0;
  float m_fDefaultHeight = 0;
  float m_fFixedWidth = 0;
  float m_fFixedHeight = 0;
  bool m_bIgnoreActualSize = false;
  // Holds one reference per node. An absent key is an empty slot, and the key order lets
  // setElementMaxCount cut off the tail.
  std::map<int, crane2d::CCNode*> m_slots;
};

}  // namespace vortlane

#endif
