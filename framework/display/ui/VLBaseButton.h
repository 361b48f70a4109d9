/*
 * Declares the button's interface and the state its methods share: the status, the enabled,
 * disabled and selected flags, and the nodes that make up the look. Enabled means that the touch
 * listeners are mapped; disabled adds the grey look and also turns enabled off. The setters for
 * status, enabled and selected return early on an equal value, so these fields have to match what
 * is really mapped and shown.
 */
#ifndef FRAMEWORK_DISPLAY_UI_VLBASEBUTTON_H
#define FRAMEWORK_DISPLAY_UI_VLBASEBUTTON_H

#include <string>

#include "crane2d/layers_scenes_transitions_nodes/CCLayerColor.h"
#include "framework/movieclip/VLMovieClip.h"

class VLEvent;

namespace vortlane {

// A movie clip with a pressed look: its "normal" and "down" children are
// switched, or, without them, a half-tone colour layer covers it while
// pressed. It can be selected (held pressed) and disabled (grey, no reaction).
class VLBaseButton : public VLMovieClip {
 public:
  enum Status { kStatusNormal = 1, kStatusRolledOut = 2, kStatusPressed = 3 };
  // One below the largest 32-bit int, which puts the mask above siblings with ordinary z orders.
  static constexpr int kMaskZOrder = 2147483646;
  static bool defaultAutoColorMaskEnable;

  // Made, not initialised: call init (the factory's getButtonByName does).
  static VLBaseButton* node(const std::string& name);
  static VLBaseButton* node(const char* name);
  static VLBaseButton* node(int symbolID);

  explicit VLBaseButton(const std::string& name);
  explicit VLBaseButton(const char* name);
  explicit VLBaseButton(int symbolID);
  ~VLBaseButton() override;

  bool init() override;

  bool getIsAutoColorMaskEnable() const { return m_bAutoColorMask; }
  void setIsAutoColorMaskEnable(bool on) { m_bAutoColorMask = on; }
  bool getIsColorMasked() const { return m_bColorMasked; }
  void setIsColorMasked(bool on);
  crane2d::CCLayerColor* getColorMaskLayer();
  const crane2d::ccColor4B& getMaskColor() const { return m_tMaskColor; }
  // Colours the mask only if it is called after init and before the mask layer is first created.
  void setMaskColor(const crane2d::ccColor4B& color) { m_tMaskColor = color; }

  int getButtonStatus() const { return m_nButtonStatus; }
  void setButtonStatus(int status);
  bool getIsButtonEnable() const { return m_bButtonEnabled; }
  void setIsButtonEnable(bool on);
  void enableTouchCallbacks();
  void disableTouchCallbacks();
  bool getIsButtonDisable() const { return m_bButtonDisabled; }
  void setIsButtonDisable(bool on);
  bool getIsSelected() const { return m_bSelected; }
  void setIsSelected(bool on);

  void touchDownCallback(VLEvent* event);
  void touchUpCallback(VLEvent* event);
  void touchMoveCallback(VLEvent* event);

  int buttonIntName = -1;
  std::string buttonStrName;

 private:
  using StatusSwitch = void (VLBaseButton::*)(int);

  void decectWhichStatusSwitchFunc();
  void fromPsdButtonStatusSwitchFunc(int status);
  void defaultButtonStatusSwitchFunc(int status);
  void forEachTouchListener(bool map);

  // Null until init chooses between the two switch functions.
  StatusSwitch m_pStatusSwitch = nullptr;
  bool m_bAutoColorMask = defaultAutoColorMaskEnable;
  bool m_bColorMasked = false;
  crane2d::ccColor4B m_tMaskColor = {0, 0, 0, 0};
  crane2d::CCLayerColor* m_pColorMaskLayer = nullptr;
  // Starts outside Status so that the first real status counts as a change.
  int m_nButtonStatus = -1;
  bool m_bButtonEnabled = false;
  bool m_bButtonDisabled = false;
  bool m_bSelected = false;
  // Borrowed from the child list: init looks them up and takes no reference.
  crane2d::CCNode* m_pDownChild = nullptr;
  crane2d::CCNode* m_pNormalChild = nullptr;
  // True once init has taken over a "grey" child; setIsButtonDisable then hides the "normal" child
  // while disabled.
  bool m_bOwnGreyChild = false;
};

}  // namespace vortlane

#endif
