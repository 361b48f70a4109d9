#ifndef CRANE2D_COCOA_CCAUTORELEASEPOOL_H
#define CRANE2D_COCOA_CCAUTORELEASEPOOL_H

#include "crane2d/cocoa/CCMutableArray.h"

namespace crane2d {

class CCAutoreleasePool : public CCObject {
 public:
  CCAutoreleasePool();
  ~CCAutoreleasePool() override;

  void addObject(CCObject* object);
  void removeObject(CCObject* object);
  // Releases every entry once; objects reaching zero meanwhile die at once.
  void clear();

  // True exactly while some pool drains.
  static bool isPoolClearing;

 private:
  CCMutableArray<CCObject*>* m_pManagedObjectArray;
};

// The stack of pools. One instance, made on first use and never destroyed;
// its pools are drained at exit.
class CCPoolManager {
 public:
  CCPoolManager();

  static CCPoolManager* getInstance();

  void push();
  void pop();
  void addObject(CCObject* object);
  void removeObject(CCObject* object);
  void finalize();

  CCAutoreleasePool* getCurReleasePool() const { return m_pCurReleasePool; }

 private:
  CCMutableArray<CCAutoreleasePool*>* m_pReleasePoolStack;
  CCAutoreleasePool* m_pCurReleasePool;
};

}  // namespace crane2d

#endif
