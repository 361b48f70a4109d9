/*
 * Declares actions that turn progress into a node's visibility, opacity or colour. The duration
 * belongs to the interval base; the classes add only their end values or deltas and, where the
 * start matters, the values read from the target in startWithTarget. An action therefore holds
 * state for one target at a time, and running it on several nodes takes a copy for each.
 */
#ifndef CRANE2D_ACTIONS_CCACTIONCOLOR_H
#define CRANE2D_ACTIONS_CCACTIONCOLOR_H

// Interval actions on a node's visibility, opacity and colour. Fades and
// tints act only on nodes with colour (CCRGBAProtocol); on others they do
// nothing. Colour values are held to 0..255.
#include "crane2d/actions/CCActionInterval.h"

namespace crane2d {

class CCBlink : public CCActionInterval {
 public:
  static CCBlink* actionWithDuration(ccTime duration, unsigned int blinks);
  bool initWithDuration(ccTime duration, unsigned int blinks);

  CCObject* copyWithZone(CCZone* zone) override;
  // Leaves the visibility alone once the action is done.
  void update(ccTime t) override;
  // Gives a new action with the same duration and count.
  CCActionInterval* reverse() override;

 protected:
  unsigned int m_nTimes = 0;
};

// Runs over the full range from 0 to 255 and ignores the node's present opacity.
class CCFadeIn : public CCActionInterval {
 public:
  static CCFadeIn* actionWithDuration(ccTime duration);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

class CCFadeOut : public CCActionInterval {
 public:
  static CCFadeOut* actionWithDuration(ccTime duration);

  CCObject* copyWithZone(CCZone* zone) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;
};

// Fades from the opacity found at the start to a fixed one. It does not override reverse().
class CCFadeTo : public CCActionInterval {
 public:
  static CCFadeTo* actionWithDuration(ccTime duration, GLubyte opacity);
  bool initWithDuration(ccTime duration, GLubyte opacity);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  GLubyte m_toOpacity = 0;
  // Overwritten at each start on a target with colour; copies do not take it over.
  GLubyte m_fromOpacity = 0;
};

class CCTintTo : public CCActionInterval {
 public:
  static CCTintTo* actionWithDuration(ccTime duration, GLubyte red, GLubyte green, GLubyte blue);
  bool initWithDuration(ccTime duration, GLubyte red, GLubyte green, GLubyte blue);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;

 protected:
  ccColor3B m_to = {0, 0, 0};
  ccColor3B m_from = {0, 0, 0};
};

// Shifts the colour by signed amounts, so unlike CCTintTo it can be reversed without knowing the
// starting colour.
class CCTintBy : public CCActionInterval {
 public:
  static CCTintBy* actionWithDuration(ccTime duration, GLshort deltaRed, GLshort deltaGreen,
                                      GLshort deltaBlue);
  bool initWithDuration(ccTime duration, GLshort deltaRed, GLshort deltaGreen, GLshort deltaBlue);

  CCObject* copyWithZone(CCZone* zone) override;
  void startWithTarget(CCNode* target) override;
  void update(ccTime t) override;
  CCActionInterval* reverse() override;

 protected:
  GLshort m_deltaR = 0, m_deltaG = 0, m_deltaB = 0;
  // Hold 0..255, but as shorts so that they share a type with the deltas.
  GLshort m_fromR = 0, m_fromG = 0, m_fromB = 0;
};

}  // namespace crane2d

#endif
