#ifndef CRANE2D_SPRITE_NODES_CCANIMATION_H
#define CRANE2D_SPRITE_NODES_CCANIMATION_H

#include <string>

#include "crane2d/cocoa/CCGeometry.h"
#include "crane2d/cocoa/CCMutableArray.h"
#include "crane2d/sprite_nodes/CCSpriteFrame.h"

namespace crane2d {

class CCTexture2D;

// A named list of sprite frames shown one after the other, each for `delay`
// seconds.
class CCAnimation : public CCObject {
 public:
  CCAnimation() = default;
  ~CCAnimation() override;

  static CCAnimation* animation();
  // The animation holds a new array of the same frames (null: none).
  static CCAnimation* animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames);
  static CCAnimation* animationWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay);
  bool init();
  bool initWithFrames(CCMutableArray<CCSpriteFrame*>* frames, float delay);

  void addFrame(CCSpriteFrame* frame);
  // Rect in points.
  void addFrameWithTexture(CCTexture2D* texture, const CCRect& rect);
  // A frame covering the whole image; nothing when it cannot be loaded.
  void addFrameWithFileName(const char* fileName);

  const std::string& getName() const { return m_nameStr; }
  void setName(const char* name) { m_nameStr = name ? name : ""; }
  float getDelay() const { return m_fDelay; }
  void setDelay(float delay) { m_fDelay = delay; }
  CCMutableArray<CCSpriteFrame*>* getFrames() const { return m_pobFrames; }
  // Retains the new array, releases the old one (null: an empty one).
  void setFrames(CCMutableArray<CCSpriteFrame*>* frames);

 private:
  std::string m_nameStr;
  float m_fDelay = 0.0f;
  CCMutableArray<CCSpriteFrame*>* m_pobFrames = nullptr;
};

}  // namespace crane2d

#endif
