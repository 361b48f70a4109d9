#include "crane2d/cocoa/CCAutoreleasePool.h"

namespace crane2d {

bool CCAutoreleasePool::isPoolClearing = false;

CCAutoreleasePool::CCAutoreleasePool()
    : m_pManagedObjectArray(new CCMutableArray<CCObject*>()) {}

CCAutoreleasePool::~CCAutoreleasePool() { m_pManagedObjectArray->release(); }

void CCAutoreleasePool::addObject(CCObject* object) {
  m_pManagedObjectArray->addObject(object);
  object->release();
}

void CCAutoreleasePool::removeObject(CCObject* object) {
  m_pManagedObjectArray->removeObject(object, false);
}

void CCAutoreleasePool::clear() {
  if (m_pManagedObjectArray->count() == 0) return;
  for (auto it = m_pManagedObjectArray->rbegin(); it != m_pManagedObjectArray->rend(); ++it) {
    (*it)->m_bManaged = false;
  }
  isPoolClearing = true;
  // The count is read again each time: destructors may autorelease more.
  // Those late entries leave the pool in this drain too, so they are
  // unmarked before their release: dying, they must not remove themselves
  // from the array being walked, and surviving, they must not look pooled.
  for (unsigned int i = 0; i < m_pManagedObjectArray->count(); ++i) {
    CCObject* object = m_pManagedObjectArray->getObjectAtIndex(i);
    object->m_bManaged = false;
    object->release();
  }
  m_pManagedObjectArray->removeAllObjects(false);
  isPoolClearing = false;
}

namespace {

// Releases done while tearing pools down must destroy, not park in a pool.
class DestroyingScope {
 public:
  DestroyingScope() : m_bWasClearing(CCAutoreleasePool::isPoolClearing) {
    CCAutoreleasePool::isPoolClearing = true;
  }
  ~DestroyingScope() { CCAutoreleasePool::isPoolClearing = m_bWasClearing; }

 private:
  bool m_bWasClearing;
};

// The manager outlives every other static (objects parked by late destructors
// still find it); this guard drains the pools at exit.
struct ExitDrain {
  ~ExitDrain() { CCPoolManager::getInstance()->finalize(); }
} s_exitDrain;

}  // namespace

CCPoolManager::CCPoolManager()
    : m_pReleasePoolStack(new CCMutableArray<CCAutoreleasePool*>()), m_pCurReleasePool(nullptr) {}

CCPoolManager* CCPoolManager::getInstance() {
  static CCPoolManager* g_PoolManager = new CCPoolManager();
  return g_PoolManager;
}

void CCPoolManager::finalize() {
  for (CCAutoreleasePool* pool : *m_pReleasePoolStack) pool->clear();
}

void CCPoolManager::push() {
  auto* pool = new CCAutoreleasePool();
  m_pCurReleasePool = pool;
  m_pReleasePoolStack->addObject(pool);
  pool->release();
}

void CCPoolManager::pop() {
  if (!m_pCurReleasePool) return;
  m_pCurReleasePool->clear();
  unsigned int count = m_pReleasePoolStack->count();
  if (count <= 1) return;
  m_pCurReleasePool = m_pReleasePoolStack->getObjectAtIndex(count - 2);
  DestroyingScope destroying;
  m_pReleasePoolStack->removeObjectAtIndex(count - 1);
}

void CCPoolManager::addObject(CCObject* object) {
  if (!m_pCurReleasePool) push();
  m_pCurReleasePool->addObject(object);
}

void CCPoolManager::removeObject(CCObject* object) {
  if (!object || !m_pCurReleasePool) return;
  m_pCurReleasePool->removeObject(object);
}

}  // namespace crane2d
