/*
 * Maps names to animations through one shared instance, created on first use, which sprites read
 * to pick a frame by animation name. A null name is ignored on storing and removal and finds
 * nothing on lookup.
 */
#include "crane2d/sprite_nodes/CCAnimationCache.h"

namespace crane2d {
namespace {

CCAnimationCache* g_sharedAnimationCache = nullptr;

}  // namespace

CCAnimationCache::CCAnimationCache() : m_pAnimations(new CCMutableDictionary<std::string, CCAnimation*>()) {}

CCAnimationCache::~CCAnimationCache() { m_pAnimations->release(); }

CCAnimationCache* CCAnimationCache::sharedAnimationCache() {
  if (!g_sharedAnimationCache) g_sharedAnimationCache = new CCAnimationCache();
  return g_sharedAnimationCache;
}

void CCAnimationCache::purgeSharedAnimationCache() {
  if (!g_sharedAnimationCache) return;
  g_sharedAnimationCache->release();
  // Clearing the pointer makes the next sharedAnimationCache call build a new cache instead of
  // returning the released one.
  g_sharedAnimationCache = nullptr;
}

void CCAnimationCache::addAnimation(CCAnimation* animation, const char* name) {
  if (!animation || !name) return;
  m_pAnimations->setObject(animation, name);
}

void CCAnimationCache::removeAnimationByName(const char* name) {
  if (name) m_pAnimations->removeObjectForKey(name);
}

CCAnimation* CCAnimationCache::animationByName(const char* name) {
  return name ? m_pAnimations->objectForKey(name) : nullptr;
}

}  // namespace crane2d
