#ifndef TESTS_SUPPORT_CRANE2D_POOLDRAIN_H
#define TESTS_SUPPORT_CRANE2D_POOLDRAIN_H

namespace testsupport {

// Destroys every engine object released or autoreleased so far (the current
// autorelease pool is emptied), leaving a pool in place for the rest of the test.
void drainPool();

}  // namespace testsupport

#endif
