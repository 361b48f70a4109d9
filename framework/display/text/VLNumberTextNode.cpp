/*
 * Adds a timed roll to the number label. setTheNum with roll set fixes the target and speed and
 * schedules updates; each update shows a value between the old number and the target, and
 * unscheduleUpdate ends the roll on the exact target.
 */
#include "framework/display/text/VLNumberTextNode.h"

#include "crane2d/cocoa/CCAutoreleased.h"

using crane2d::CCSize;

namespace vortlane {

template <typename Init>
VLNumberTextNode* VLNumberTextNode::made(float number, Init init) {
  VLNumberTextNode* node = crane2d::autoreleasedIfInit(new VLNumberTextNode(), init);
  // The base init sets only the shown number. Without this line, an unscheduleUpdate before the
  // first setTheNum would change the label to 0.
  if (node) node->m_fFinalNum = number;
  return node;
}

VLNumberTextNode* VLNumberTextNode::node(float number, const CCSize& box, int code, const char* fntFile, float fontSize,
                                         float fntOwnSize) {
  return made(number, [&](VLNumberTextNode* n) {
    return n->initWithStringVL(number, box, code, fntFile, fontSize, fntOwnSize);
  });
}

VLNumberTextNode* VLNumberTextNode::node(float number, const CCSize& box, int code, const char* fntFile,
                                         float fontSize) {
  return made(number, [&](VLNumberTextNode* n) { return n->initWithStringVL(number, box, code, fntFile, fontSize); });
}

VLNumberTextNode* VLNumberTextNode::node(float number, const char* fntFile, float fontSize) {
  return made(number, [&](VLNumberTextNode* n) { return n->initWithStringVL(number, fntFile, fontSize); });
}

void VLNumberTextNode::setTheNum(float number, bool roll, int decimals) {
  m_fFinalNum = number;
  if (!roll) {
    VLBaseNumberTextNode::setTheNum(number, decimals);
    return;
  }
  m_fRollElapsed = 0;
  // Going from 0 to 30 with a duration of 0.3 gives a speed of 100; a falling number gives a
  // negative speed.
  m_fRollSpeed = (number - m_fNumber) / m_fMaxRollDuration;
  if (decimals >= 0) setFormatByRemainnDigit(decimals);
  scheduleUpdate();
}

void VLNumberTextNode::setTheInt(int number, bool roll) { setTheNum(static_cast<float>(number), roll, 0); }

void VLNumberTextNode::update(crane2d::ccTime dt) { setCurrentRollNum(static_cast<float>(dt)); }

// Takes a time step, not a number. The value is worked back from the target: with speed 100,
// target 30 and 0.1 of 0.3 elapsed, it shows 30 - 0.2 * 100 = 10.
void VLNumberTextNode::setCurrentRollNum(float dt) {
  m_fRollElapsed += dt;
  if (m_fRollElapsed < m_fMaxRollDuration) {
    // Kept as the number shown: a new roll starts from it.
    m_fNumber = m_fFinalNum - (m_fMaxRollDuration - m_fRollElapsed) * m_fRollSpeed;
    setString(convertNumberToStr(m_sFormat, m_fNumber).c_str());
    return;
  }
  unscheduleUpdate();
}

void VLNumberTextNode::unscheduleUpdate() {
  CCNode::unscheduleUpdate();
  // Stopping early also jumps to the target. Setting it directly removes any rounding left by the
  // roll, and -1 keeps the current decimals.
  VLBaseNumberTextNode::setTheNum(m_fFinalNum, -1);
}

}  // namespace vortlane
