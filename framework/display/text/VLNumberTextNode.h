/*
 * Declares the rolling number label. The shown number lives in the base class and the target here;
 * the two differ while a roll is under way.
 */
#ifndef FRAMEWORK_DISPLAY_TEXT_VLNUMBERTEXTNODE_H
#define FRAMEWORK_DISPLAY_TEXT_VLNUMBERTEXTNODE_H

#include "framework/display/text/VLBaseNumberTextNode.h"

namespace vortlane {

// A number label that rolls from the shown value to a new one.
class VLNumberTextNode : public VLBaseNumberTextNode {
 public:
  static VLNumberTextNode* node(float number, const crane2d::CCSize& box, int code, const char* fntFile, float fontSize,
                                float fntOwnSize);
  static VLNumberTextNode* node(float number, const crane2d::CCSize& box, int code, const char* fntFile,
                                float fontSize);
  static VLNumberTextNode* node(float number, const char* fntFile, float fontSize);

  using VLBaseNumberTextNode::setTheNum;
  // The three-argument form can roll; the two-argument one from the base class sets the number at
  // once.
  virtual void setTheNum(float number, bool roll, int decimals);
  virtual void setTheInt(int number, bool roll);
  virtual void unscheduleUpdate();
  void update(crane2d::ccTime dt) override;
  void setCurrentRollNum(float dt);

  float getFinalNum() const { return m_fFinalNum; }
  float getMaxRollDuration() const { return m_fMaxRollDuration; }
  // Set this before starting a roll, because the speed is worked out from it at that moment.
  void setMaxRollDuration(float duration) { m_fMaxRollDuration = duration; }

 private:
  // Defined in the .cpp file, so it can be used only there.
  template <typename Init>
  static VLNumberTextNode* made(float number, Init init);

  float m_fMaxRollDuration = 0.3f;
  float m_fRollElapsed = 0;
  // Change of the number per unit of update time, negative when rolling down.
  float m_fRollSpeed = 0;
  float m_fFinalNum = 0;
};

}  // namespace vortlane

#endif
