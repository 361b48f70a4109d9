#include "tests/support/crane2d/PoolDrain.h"

#include "crane2d/cocoa/CCAutoreleasePool.h"

namespace testsupport {

void drainPool() {
  // pop() empties the current pool (and drops it unless it is the last one).
  crane2d::CCPoolManager::getInstance()->pop();
  crane2d::CCPoolManager::getInstance()->push();
}

}  // namespace testsupport
