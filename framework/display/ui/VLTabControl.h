#ifndef FRAMEWORK_DISPLAY_UI_VLTABCONTROL_H
#define FRAMEWORK_DISPLAY_UI_VLTABCONTROL_H

#include "crane2d/cocoa/CCArray.h"

namespace vortlane {

class VLBaseButton;

// A row of buttons of which one is selected, like radio buttons. A change of
// selection is dispatched as EVT_TABCONTROL_CHANGE_SELECT, only when the
// control already has a dispatcher.
class VLTabControl : public crane2d::CCObject {
 public:
  static constexpr int kNone = -1;
  static constexpr int kAllUnselected = -2;

  static VLTabControl* node();
  static VLTabControl* node(crane2d::CCArray* buttons, int currentIndex = -1, int defaultIndex = -1);
  VLTabControl() = default;
  VLTabControl(crane2d::CCArray* buttons, int currentIndex = -1, int defaultIndex = -1);
  ~VLTabControl() override;

  // Answers the index the button took.
  int addElement(VLBaseButton* button, int index = -1);
  void removeElement(int index);
  void removeElement(VLBaseButton* button);
  void removeAllElements();
  void exchangeElements(int i, int j);
  void changeSelected(int index);
  void changeSelected(VLBaseButton* button);
  void unselectAll();
  void refreshStatus();
  void setDefaultIndex(int index) { m_nDefaultIndex = index; }
  int getDefaultIndex() const { return m_nDefaultIndex; }
  void setCurrentIndex(int index);
  int getCurrentIndex() const { return m_nCurrentIndex; }
  void setButtons(crane2d::CCArray* buttons);
  crane2d::CCArray* getButtons() const { return m_pButtons; }
  VLBaseButton* getBtnByIndex(int index) const;
  // -1 for a button that is not in the control.
  int indexOfButton(VLBaseButton* button) const;

 private:
  int buttonCount() const { return m_pButtons ? static_cast<int>(m_pButtons->count()) : 0; }

  crane2d::CCArray* m_pButtons = nullptr;
  int m_nCurrentIndex = kNone;
  int m_nDefaultIndex = kNone;
};

}  // namespace vortlane

#endif
