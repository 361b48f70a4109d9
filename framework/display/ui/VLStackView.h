#ifndef FRAMEWORK_DISPLAY_UI_VLSTACKVIEW_H
#define FRAMEWORK_DISPLAY_UI_VLSTACKVIEW_H

#include "crane2d/base_nodes/CCNode.h"
#include "crane2d/cocoa/CCArray.h"

namespace vortlane {

// Shows one view of a list at a time inside a container node. The container
// is held, so a view is never added to a freed node.
class VLStackView : public crane2d::CCObject {
 public:
  static VLStackView* node(crane2d::CCNode* container, crane2d::CCArray* views, int showIndex);
  VLStackView(crane2d::CCNode* container, crane2d::CCArray* views, int showIndex);
  ~VLStackView() override;

  void addElement(crane2d::CCNode* view, int index = -1);
  void removeElement(int index);
  void removeElement(crane2d::CCNode* view);
  void setViews(crane2d::CCArray* views);
  crane2d::CCArray* getViews() const { return m_pViews; }
  // Indexes outside the views are ignored.
  void setCurrentShowIndex(int index);
  void setCurrentShowView(crane2d::CCNode* view);
  int getCurrentShowIndex() const { return m_nCurrentShowIndex; }
  void refreshContainer();
  crane2d::CCNode* getContainer() const { return m_pContainer; }
  crane2d::CCNode* getViewAt(int index) const;

 private:
  int viewCount() const { return m_pViews ? static_cast<int>(m_pViews->count()) : 0; }

  int m_nCurrentShowIndex;
  crane2d::CCArray* m_pViews = nullptr;
  crane2d::CCNode* m_pContainer;
};

}  // namespace vortlane

#endif
