#ifndef FRAMEWORK_DISPLAY_UI_VLVIEWNAVCONTROLLER_H
#define FRAMEWORK_DISPLAY_UI_VLVIEWNAVCONTROLLER_H

#include <map>

#include "crane2d/cocoa/CCArray.h"
#include "crane2d/cocoa/CCGeometry.h"
#include "framework/display/ui/VLStackView.h"
#include "framework/display/ui/VLTabControl.h"

class VLEvent;

namespace vortlane {

class VLBaseButton;

// Ties tab buttons to a stack view: a click on button i shows view i. With
// remembered positions, each drag-scroller view gets back its scroll position.
class VLViewNavController : public crane2d::CCObject {
 public:
  static VLViewNavController* node(crane2d::CCNode* container, crane2d::CCArray* buttons, crane2d::CCArray* views,
                                   int initialIndex, bool rememberPositions);
  VLViewNavController(crane2d::CCNode* container, crane2d::CCArray* buttons, crane2d::CCArray* views, int initialIndex,
                      bool rememberPositions);
  ~VLViewNavController() override;

  void changeSelectIndex(int index);
  void changeNav(VLBaseButton* button);
  void onBtnClick(VLEvent* event);
  int getCurrentSelectIndex() const { return m_pStackView->getCurrentShowIndex(); }
  VLStackView* getStackView() const { return m_pStackView; }
  VLTabControl* getTabControl() const { return m_pTabControl; }

 private:
  VLStackView* m_pStackView;
  VLTabControl* m_pTabControl;
  // The buttons listened to, held until their listeners are gone.
  crane2d::CCArray* m_pListened;
  bool m_bRememberPositions;
  std::map<int, crane2d::CCPoint> m_savedPositions;
};

}  // namespace vortlane

#endif
