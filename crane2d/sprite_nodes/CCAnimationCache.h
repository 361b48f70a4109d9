#ifndef CRANE2D_SPRITE_NODES_CCANIMATIONCACHE_H
#define CRANE2D_SPRITE_NODES_CCANIMATIONCACHE_H

#include <string>

#include "crane2d/cocoa/CCMutableDictionary.h"
#include "crane2d/sprite_nodes/CCAnimation.h"

namespace crane2d {

// The application's animations by name; a name keeps the first animation
// stored under it.
class CCAnimationCache : public CCObject {
 public:
  CCAnimationCache();
  ~CCAnimationCache() override;

  static CCAnimationCache* sharedAnimationCache();
  static void purgeSharedAnimationCache();

  void addAnimation(CCAnimation* animation, const char* name);
  void removeAnimationByName(const char* name);
  CCAnimation* animationByName(const char* name);

 private:
  CCMutableDictionary<std::string, CCAnimation*>* m_pAnimations;
};

}  // namespace crane2d

#endif
